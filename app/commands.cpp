// Toolbar buttons and the WM_COMMAND dispatch of the main window.
#include "app/commands.h"

#include <commctrl.h>

#include "app/language_switch.h"
#include "app/lookups.h"
#include "app/main_window.h"
#include "desktop/hotkey_capture.h"
#include "desktop/speech.h"
#include "core/languages/web_links.h"
#include "dictionary/bilingual_dictionary.h"
#include "ui/about_box.h"
#include "ui/article_editor.h"
#include "ui/article_printing.h"
#include "ui/word_search.h"
#include "program/program_handles.h"
#include "resources/resource.h"
#include "settings/always_on_top.h"
#include "ui/options_dialog.h"

namespace {

// For the two separators the image field is their width in pixels.
const TBBUTTON ToolbarButtons[] = {
    {0, IDT_NEW_ARTICLE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {1, IDT_ADD_LANGUAGE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {2, IDT_SAVE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {3, IDT_PRINT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {4, 14, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
    {4, IDT_CUT, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {5, IDT_COPY, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {6, IDT_PASTE, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
    {7, IDT_HELP, TBSTATE_ENABLED, TBSTYLE_SEP, {}, 0, 0},
    {7, IDT_HELP, TBSTATE_ENABLED, TBSTYLE_BUTTON, {}, 0, 0},
};

const UINT UnusedFileItems[] = {IDM_NEW, IDM_OPEN, IDM_PRINT, IDM_PRINT_PREVIEW};

// The notification codes of a search box edit (CBN_EDITCHANGE) and selection (CBN_SELCHANGE);
// every accelerator command carries 1 as well.
bool RefreshesSearch(WORD notificationCode)
{
    return notificationCode == CBN_SELCHANGE || notificationCode == CBN_EDITCHANGE;
}

void ChangeLocale(DictionaryWindow& window)
{
    const std::optional<Direction> selected = window.SelectedDirection();
    // With no tab selected, `other` stays empty, no tab is selected, and ShowPanelOf hides both
    // panels, since no tab's direction equals an empty optional.
    const std::optional<Direction> other = selected ? std::optional(OtherDirection(*selected)) : std::nullopt;
    if (other)
        window.SelectTab(*other);
    // Selecting a tab by message sends no TCN_SELCHANGE.
    window.ShowPanelOf(other);
}

// The tab shows the edit once the dictionary has it: the saved headword, or a neighbour of the deleted one.
void EditArticles(DictionaryWindow& window)
{
    // An edit is made on the whole text, so it must be there.
    if (!WaitForArticleFiles(window))
        return;
    // ShownTab is null when the tab control has no selection; the edit is then skipped.
    if (DirectionTab* tab = window.ShownTab())
        EditArticles(window.Handle(), *tab);
}

void ShowMainWindow(HWND window)
{
    // SW_SHOWNORMAL shows a hidden window and also restores a minimised one; the foreground call
    // then puts it in front of other programs.
    ShowWindow(window, SW_SHOWNORMAL);
    SetForegroundWindow(window);
}

void PrintActiveArticle(DictionaryWindow& window)
{
    if (const DirectionTab* tab = window.ShownTab())
        PrintShownArticle(window.Handle(), *tab);
}

void Pronounce(HWND window, const DirectionTab& tab)
{
    // The word comes from the tab and is spoken in that tab's from-language, so each direction
    // pronounces its own side.
    PronounceWord(window, WordToPronounce(tab), tab.side.FromLanguage());
}

// A command from a panel's own control, which says its direction: a Pronounce button.
bool DispatchPanelCommand(DictionaryWindow& window, int id)
{
    const std::optional<PanelControlOf> from = FindPanelControl(id);
    // Any other panel control, or an id that belongs to no panel, returns false and is left to the
    // switch in DispatchCommand.
    if (!from || from->control != PanelControl::PronounceButton)
        return false;
    Pronounce(window.Handle(), window.Tab(from->direction));
    return true;
}

void ShowOptions(DictionaryWindow& window)
{
    // Only a returned direction changes the view; its tab is selected and its panel shown
    // directly, because selecting by message sends no change notice.
    if (const std::optional<Direction> direction = ShowOptionsDialog(window.Handle(), window.Dictionary().Pair())) {
        window.SelectTab(*direction);
        window.ShowPanelOf(direction);
    }
}

}  // namespace

HWND CreateToolbar(HWND window)
{
    // The toolbar is created with height 0; LayoutPanels later sizes it to the client width and 30
    // pixels.
    const HWND toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT, 0, 0, 500,
                                         0, window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_TOOLBAR)),
                                         AppInstance, nullptr);
    // The structure size must be set before TB_ADDBUTTONSW, so the control can read the button
    // array that follows.
    SendMessageW(toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    // The bitmap is cut into 16-pixel-wide images; the buttons' image fields 0 to 7 index into
    // this list.
    const HIMAGELIST images = ImageList_LoadImageW(AppInstance, MAKEINTRESOURCEW(IDB_TOOLBAR), 16, 0, CLR_NONE,
                                                   IMAGE_BITMAP, LR_CREATEDIBSECTION);
    SendMessageW(toolbar, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images));
    SendMessageW(toolbar, TB_ADDBUTTONSW, std::size(ToolbarButtons), reinterpret_cast<LPARAM>(ToolbarButtons));
    return toolbar;
}

void GrayUnusedFileItems(HWND window)
{
    const HMENU menu = GetMenu(window);
    // Items are found by command id, so their positions in the menu do not matter.
    for (UINT item : UnusedFileItems)
        EnableMenuItem(menu, item, MF_BYCOMMAND | MF_GRAYED);
}

LRESULT DispatchCommand(DictionaryWindow& window, WPARAM wParam, LPARAM lParam)
{
    // A search box change first refreshes the lookup; the id is still dispatched afterwards.
    if (RefreshesSearch(HIWORD(wParam)))
        LookUpTypedText(window);
    // Panel control ids are computed per tab rather than fixed, so they are matched before the
    // switch on constant ids.
    if (DispatchPanelCommand(window, LOWORD(wParam)))
        return 0;
    switch (LOWORD(wParam)) {
    case IDM_EXIT:
    case IDM_TRAY_EXIT:
        DestroyWindow(window.Handle());
        return 0;
    case IDM_TRAY_SHOW:
        ShowMainWindow(window.Handle());
        return 0;
    case IDM_CHANGE_LOCALE:
        ChangeLocale(window);
        return 0;
    case IDM_ABOUT_KEY:
    case IDM_ABOUT:
        // The about box is given the pair's second language.
        ShowAboutBox(window.Handle(), window.Dictionary().Pair().second);
        return 0;
    case IDM_HELP_SEARCH:
    case IDM_HELP_CONTENTS:
    case IDT_HELP:
        OpenWithShell(HelpFilePath());
        return 0;
    case IDM_CHECK_UPDATES:
        // The link depends on the current pair, so it follows a language switch.
        OpenWebLink(DownloadUrlOf(window.Dictionary().Pair()));
        return 0;
    case IDM_TECHNICAL_SUPPORT:
        OpenWebLink(WebLinks.ContactUrl);
        return 0;
    case IDM_ALWAYS_ON_TOP:
        // Each use flips the current topmost state.
        SetAlwaysOnTop(window.Handle(), !TopmostFlag);
        return 0;
    case IDM_OPTIONS:
        ShowOptions(window);
        return 0;
    case IDM_CUT:
    case IDT_CUT:
        // The menu item and its toolbar button share a case, so both send the same chord.
        SendCtrlChord(L'X');
        return 0;
    case IDM_COPY:
    case IDT_COPY:
        SendCtrlChord(L'C');
        return 0;
    case IDM_PASTE:
    case IDT_PASTE:
        SendCtrlChord(L'V');
        return 0;
    case IDT_PRINT:
        PrintActiveArticle(window);
        return 0;
    case IDT_NEW_ARTICLE:
        // EditArticles returns without editing while the article files are still being read.
        EditArticles(window);
        return 0;
    case IDT_ADD_LANGUAGE:
        OpenLanguagesDialog(window);
        return 0;
    // Saving is not part of this program yet.
    case IDT_SAVE:
        return 0;
    default:
        // Ids matched by none of the cases above are passed to the default window procedure.
        return DefWindowProcW(window.Handle(), WM_COMMAND, wParam, lParam);
    }
}
