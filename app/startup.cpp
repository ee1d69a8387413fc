// Entry point: finds the language pair, creates the main window, runs start-up in order and the message loop.
#include "app/startup.h"

#include "app/commands.h"
#include "app/language_switch.h"
#include "app/lookups.h"
#include "app/main_window.h"
#include "app/window_procedure.h"
#include "desktop/hotkey_capture.h"
#include "desktop/tray_icon.h"
#include "dictionary/article_files.h"
#include "dictionary/bilingual_dictionary.h"
#include "dictionary/language_install.h"
#include "info/usage_notifications.h"
#include "core/languages/language_pair.h"
#include "core/messages/user_messages.h"
#include "program/info_message.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "resources/resource.h"
#include "settings/always_on_top.h"
#include "settings/settings_file.h"

namespace {

// A small pair is read well within this even on a loaded machine; unnoticed at start-up.
constexpr DWORD QuickReadMilliseconds = 250;

wchar_t TitleBuffer[100];
wchar_t ClassNameBuffer[100];

}  // namespace

void DiscoverLanguagePair()
{
    // A language chosen in the Languages dialog comes before the one the files would give.
    LoadSettings();
    if (const std::optional<std::u16string> found = FindSecondLanguage(Options.language))
        Dictionary.SetSecondLanguage(*found);
}

void RegisterMainWindowClass(HINSTANCE instance)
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
    windowClass.lpszClassName = ClassNameBuffer;
    RegisterClassExW(&windowClass);
}

bool InitializeMainWindow(HINSTANCE instance, int showCommand, DictionaryWindow& record)
{
    AppInstance = instance;
    const HWND window = CreateWindowExW(0, ClassNameBuffer, TitleBuffer, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, 0, 380,
                                        323, nullptr, nullptr, instance, &record);
    if (!window)
        return false;
    MainWindow = window;
    RegisterCaptureHotkey();
    LoadSettings();
    // The first change the followers are told of: the title, the tab labels and the autostart value follow the
    // pair from here on. The files are read while the rest of the window is made ready.
    FollowTheDictionary(record);
    Dictionary.StartLoading(window);

    ShowWindow(MainWindow, showCommand);
    UpdateWindow(MainWindow);
    const Direction startDirection = StartDirection(Options);
    record.SelectTab(startDirection);
    record.ShowPanelOf(startDirection);
    JoinClipboardViewerChain();
    StartStartNotification(Dictionary.Pair().second);

    GrayUnusedFileItems();
    // A small pair shows its first list before the window takes input, as it always did; a large one is
    // taken when read, while the window answers.
    const DictionaryLoadReport load = Dictionary.TakeLoaded(Dictionary.LoadingIsQuick() ? QuickReadMilliseconds : 0);
    ShowInitialWords(record);
    if (load.outcome != DictionaryLoad::NotYet)
        Dictionary.StartIndexing();
    return true;
}

namespace {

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

void FinishInterruptedInstall()
{
    const std::wstring articles = ArticlesFolder();
    if (articles.empty())
        return;
    const InstallRecovery recovery = FinishUnfinishedInstall(articles);
    if (recovery.outcome != InstallRecovery::Outcome::Failed)
        return;
    // Before the main window exists, so the box has no owner.
    ShowInfoMessage(InterruptedInstallMessage(ToU16(articles), ToU16(InstallFaultText(recovery.fault))),
                    InfoIcon::Warning);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // Before any article file is looked for: an interrupted installation may have left either pair.
    FinishInterruptedInstall();
    DiscoverLanguagePair();
    LoadStringW(instance, IDS_APP_TITLE, TitleBuffer, static_cast<int>(std::size(TitleBuffer)));
    LoadStringW(instance, IDS_WINDOW_CLASS, ClassNameBuffer, static_cast<int>(std::size(ClassNameBuffer)));
    RegisterMainWindowClass(instance);
    // The window's record lives as long as the message loop runs; the window keeps its address.
    DictionaryWindow record(Dictionary);
    if (!InitializeMainWindow(instance, showCommand, record))
        return 0;
    AddTrayIcon(instance);
    ApplyAlwaysOnTopSetting();
    return RunMessageLoop(instance);
}
