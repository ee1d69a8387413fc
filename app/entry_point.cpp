// Entry point: owns the dictionary and the main window's record for the run, registers the window's class and
// runs the message loop between start-up and the end.
#include <windows.h>

#include <iterator>

#include "app/main_window.h"
#include "app/startup.h"
#include "app/window_procedure.h"
#include "dictionary/bilingual_dictionary.h"
#include "resources/resource.h"

namespace {

void RegisterMainWindowClass(HINSTANCE instance, const wchar_t* className)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = MainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_MAIN_ICON));
    // LoadIconW would pick the large image and shrink it; ask for the small one by size.
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IDI_SMALL_ICON), IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
    windowClass.lpszClassName = className;
    RegisterClassExW(&windowClass);
}

int RunMessageLoop(HINSTANCE instance)
{
    const HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_ACCELERATORS));
    MSG message = {};
    // GetMessageW gives -1 on a broken queue; looping on it would spin forever.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (!TranslateAcceleratorW(message.hwnd, accelerators, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return static_cast<int>(message.wParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // The one dictionary and the window's record live as long as the message loop runs; the window keeps the
    // record's address, and whatever needs either is handed it from there.
    BilingualDictionary dictionary;
    PrepareStart(dictionary);
    wchar_t title[100];
    wchar_t className[100];
    LoadStringW(instance, IDS_APP_TITLE, title, static_cast<int>(std::size(title)));
    LoadStringW(instance, IDS_WINDOW_CLASS, className, static_cast<int>(std::size(className)));
    RegisterMainWindowClass(instance, className);
    DictionaryWindow record(dictionary);
    if (!StartProgram(instance, showCommand, className, title, record))
        return 0;
    return RunMessageLoop(instance);
}
