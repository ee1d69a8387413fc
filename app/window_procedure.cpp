// The main window's procedure: one case a message, each handing its work to the part that does it.
#include "app/window_procedure.h"

#include <commctrl.h>

#include <optional>
#include <string>

#include "app/commands.h"
#include "app/lookups.h"
#include "app/main_window.h"
#include "desktop/hotkey_capture.h"
#include "desktop/tray_icon.h"
#include "dictionary/bilingual_dictionary.h"
#include "resources/resource.h"

namespace {

constexpr DWORD ArticleFilesReadWaitMilliseconds = 1000;

LRESULT CreateMainWindow(HWND window)
{
    CreateMainWindowControls(window, Dictionary.Pair());
    CreateToolbar(window);
    return 0;
}

LRESULT NotifyMainWindow(WPARAM wParam, LPARAM lParam)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    if (wParam == IDC_TAB_CONTROL && header->code == static_cast<UINT>(TCN_SELCHANGE))
        ShowActivePanel();
    else if ((wParam == IDC_WORD_LIST || wParam == IDC_WORD_LIST + 1) && header->code == static_cast<UINT>(NM_DBLCLK))
        PickActiveListedWord();
    return 0;
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return CreateMainWindow(window);
    case WM_DESTROY:
        TearDownMainWindow();
        return 0;
    case ARTICLE_FILES_READ_MESSAGE:
        // The reader posts this as its last step, so its end is a moment away; should it not come, ask again.
        if (!TakeArticleFilesOnceRead(ArticleFilesReadWaitMilliseconds) && Dictionary.Loading())
            PostMessageW(window, ARTICLE_FILES_READ_MESSAGE, 0, 0);
        return 0;
    case WM_PAINT:
        return PaintMainWindow(window);
    case WM_CLOSE:
        // The close box only minimises; the program ends through an Exit command.
        ShowWindow(window, SW_MINIMIZE);
        return 0;
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {250, 210};
        return 0;
    case WM_NOTIFY:
        return NotifyMainWindow(wParam, lParam);
    case WM_COMMAND:
        return DispatchCommand(window, wParam, lParam);
    case WM_DRAWCLIPBOARD:
        if (const std::optional<std::wstring> captured = HandleClipboardChange(wParam, lParam))
            LookupCapturedText(*captured);
        return 0;
    case WM_CHANGECBCHAIN:
        return HandleClipboardChainChange(wParam, lParam);
    case WM_HOTKEY:
        return HandleCaptureHotkey(wParam);
    case TRAY_CALLBACK_MESSAGE:
        return HandleTrayCallback(window, wParam, lParam);
    case WM_SIZE:
    case WM_SIZING:
    case WM_KEYUP:
        return 0;
    default:
        if (RestoreTrayIcon(message))
            return 0;
        return DefWindowProcW(window, message, wParam, lParam);
    }
}
