// The main window's procedure: one case a message, each handing its work to the part that does it.
#include "app/window_procedure.h"

#include <commctrl.h>

#include <optional>
#include <string>
#include <utility>

#include "app/commands.h"
#include "app/lookups.h"
#include "app/main_window.h"
#include "app/startup.h"
#include "desktop/hotkey_capture.h"
#include "desktop/tray_icon.h"
#include "resources/resource.h"

namespace {

constexpr DWORD ArticleFilesReadWaitMilliseconds = 1000;

LRESULT CreateMainWindow(DictionaryWindow& window)
{
    window.CreateControls();
    window.TakeToolbar(CreateToolbar(window.Handle()));
    return 0;
}

LRESULT NotifyMainWindow(DictionaryWindow& window, WPARAM wParam, LPARAM lParam)
{
    const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
    const std::optional<PanelControlOf> from = FindPanelControl(static_cast<int>(wParam));
    if (wParam == IDC_TAB_CONTROL && header->code == static_cast<UINT>(TCN_SELCHANGE))
        window.ShowActivePanel();
    else if (from && from->control == PanelControl::WordList && header->code == static_cast<UINT>(NM_DBLCLK))
        PickActiveListedWord(window);
    return 0;
}

LRESULT HandleMessage(DictionaryWindow& window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE:
        return CreateMainWindow(window);
    case WM_DESTROY:
        EndProgram(window);
        return 0;
    case ARTICLE_FILES_READ_MESSAGE:
        // The reader posts this as its last step, so its end is a moment away; should it not come, ask again.
        if (!TakeArticleFilesOnceRead(window, ArticleFilesReadWaitMilliseconds) && window.Dictionary().Loading())
            PostMessageW(window.Handle(), ARTICLE_FILES_READ_MESSAGE, 0, 0);
        return 0;
    case WM_PAINT:
        return window.Paint();
    case WM_CLOSE:
        // The close box only minimises; the program ends through an Exit command.
        ShowWindow(window.Handle(), SW_MINIMIZE);
        return 0;
    case WM_NOTIFY:
        return NotifyMainWindow(window, wParam, lParam);
    case WM_COMMAND:
        return DispatchCommand(window, wParam, lParam);
    case WM_DRAWCLIPBOARD:
        if (std::optional<std::u16string> captured = HandleClipboardChange(window.Handle(), wParam, lParam))
            LookupCapturedText(window, std::move(*captured));
        return 0;
    case WM_CHANGECBCHAIN:
        return HandleClipboardChainChange(wParam, lParam);
    case WM_HOTKEY:
        return HandleCaptureHotkey(wParam);
    case TRAY_CALLBACK_MESSAGE:
        return HandleTrayCallback(window.Handle(), wParam, lParam);
    case WM_SIZE:
    case WM_SIZING:
    case WM_KEYUP:
        return 0;
    default:
        if (RestoreTrayIcon(message))
            return 0;
        return DefWindowProcW(window.Handle(), message, wParam, lParam);
    }
}

}  // namespace

LRESULT CALLBACK MainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        DictionaryWindow::KeepIn(window, *reinterpret_cast<const CREATESTRUCTW*>(lParam));
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_GETMINMAXINFO:
        // Asked before WM_NCCREATE too, when the window has no record yet.
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {250, 210};
        return 0;
    }
    if (DictionaryWindow* record = DictionaryWindow::Of(window))
        return HandleMessage(*record, message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}
