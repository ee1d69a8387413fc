// The main window's record: builds the tab control and a panel per tab, lays them out, switches them and tears down.
#include "app/main_window.h"

#include <commctrl.h>
#include <richedit.h>

#include <algorithm>

#include "core/articles/article_text.h"
#include "core/languages/language_pair.h"
#include "dictionary/bilingual_dictionary.h"
#include "program/program_handles.h"
#include "program/wide_text.h"
#include "resources/resource.h"

namespace {

struct PanelControlLayout {
    PanelControl control;
    const wchar_t* className;
    const wchar_t* text;
    int firstId;
    DWORD style;
    DWORD extendedStyle;
    RECT bounds;  // left, top, width, height as created
    HWND DirectionPanel::*handle;
};

// Creation order within a panel; the article view lives on the tab control, so its notifications
// stay away from the main window and its position is relative to the tab control. The search box
// scrolls its text: without that an edit field refuses whatever does not fit its width, and a long
// phrase could be neither typed nor pasted.
const PanelControlLayout PanelControls[] = {
    {PanelControl::SearchBox, WC_COMBOBOXW, L"", IDC_SEARCH_BOX, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0,
     {5, 62, 248, 150}, &DirectionPanel::searchBox},
    {PanelControl::PronounceButton, WC_BUTTONW, L"Pronounce", IDC_PRONOUNCE, WS_CHILD, 0, {258, 63, 100, 22},
     &DirectionPanel::pronounceButton},
    {PanelControl::WordList, WC_LISTVIEWW, L"", IDC_WORD_LIST,
     WS_CHILD | WS_VISIBLE | WS_VSCROLL | LVS_NOCOLUMNHEADER | LVS_SINGLESEL, WS_EX_CLIENTEDGE, {7, 92, 200, 171},
     &DirectionPanel::wordList},
    {PanelControl::ArticleView, L"RichEdit20W", L"", IDC_ARTICLE_VIEW,
     WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL | ES_READONLY | ES_MULTILINE, 0,
     {158, 59, 200, 173}, &DirectionPanel::articleView},
};

const PanelControlLayout& LayoutOf(PanelControl control)
{
    return *std::find_if(std::begin(PanelControls), std::end(PanelControls),
                         [control](const PanelControlLayout& layout) { return layout.control == control; });
}

}  // namespace

// The second tab's controls take the identifiers that follow the first tab's.
int PanelControlId(Direction direction, PanelControl control)
{
    return LayoutOf(control).firstId + TabIndexOf(direction);
}

std::optional<PanelControlOf> FindPanelControl(int id)
{
    for (const Direction direction : BothDirections)
        for (const PanelControlLayout& layout : PanelControls)
            if (PanelControlId(direction, layout.control) == id)
                return PanelControlOf{direction, layout.control};
    return std::nullopt;
}

namespace {

void SetDefaultFont(HWND control)
{
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

void PrepareWordList(HWND list)
{
    SetWindowLongW(list, GWL_STYLE, GetWindowLongW(list, GWL_STYLE) | LVS_REPORT);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    wchar_t heading[] = L"One";
    LVCOLUMNW column = {};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT;
    column.fmt = LVCFMT_LEFT;
    column.cx = 130;
    column.pszText = heading;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
}

// The orders in which a repaint and a change of tab hide and show a panel's controls.
using PanelControlOrder = HWND DirectionPanel::*const[4];
constexpr PanelControlOrder RepaintOrder = {&DirectionPanel::pronounceButton, &DirectionPanel::searchBox,
                                            &DirectionPanel::wordList, &DirectionPanel::articleView};
constexpr PanelControlOrder TabChangeOrder = {&DirectionPanel::searchBox, &DirectionPanel::pronounceButton,
                                              &DirectionPanel::wordList, &DirectionPanel::articleView};

void ShowPanel(const DirectionPanel& panel, const PanelControlOrder& order, int showCommand)
{
    for (HWND DirectionPanel::*control : order)
        ShowWindow(panel.*control, showCommand);
}

LRESULT CALLBACK ClickOnEnterProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // Bit 30 of lParam marks a key held down: one press, one click.
    if (message == WM_KEYDOWN && wParam == VK_RETURN && !(lParam & (1 << 30))) {
        SendMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                     reinterpret_cast<LPARAM>(button));
        return 0;
    }
    if (message == WM_NCDESTROY)
        RemoveWindowSubclass(button, ClickOnEnterProc, 0);
    return DefSubclassProc(button, message, wParam, lParam);
}

// A push button outside a dialog clicks on Space but not on Enter; this makes Enter click it too.
void ClickOnEnter(HWND button)
{
    SetWindowSubclass(button, ClickOnEnterProc, 0, 0);
}

}  // namespace

DictionaryWindow::DictionaryWindow(BilingualDictionary& dictionary)
    : dictionary_(dictionary),
      tabs_{{Direction::FromEnglish, dictionary.Side(Direction::FromEnglish)},
            {Direction::ToEnglish, dictionary.Side(Direction::ToEnglish)}}
{
}

DictionaryWindow* DictionaryWindow::Of(HWND window)
{
    return reinterpret_cast<DictionaryWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

void DictionaryWindow::KeepIn(HWND window, const CREATESTRUCTW& creation)
{
    auto* record = static_cast<DictionaryWindow*>(creation.lpCreateParams);
    record->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(record));
}

std::optional<Direction> DictionaryWindow::SelectedDirection() const
{
    return DirectionAtTab(static_cast<int>(SendMessageW(tabControl_, TCM_GETCURSEL, 0, 0)));
}

DirectionTab* DictionaryWindow::ShownTab()
{
    const std::optional<Direction> shown = SelectedDirection();
    return shown ? &Tab(*shown) : nullptr;
}

void DictionaryWindow::SelectTab(Direction direction)
{
    SendMessageW(tabControl_, TCM_SETCURSEL, static_cast<WPARAM>(TabIndexOf(direction)), 0);
}

void DictionaryWindow::ShowPanelOf(std::optional<Direction> shown)
{
    for (const DirectionTab& tab : tabs_)
        ShowPanel(tab.panel, TabChangeOrder, tab.direction == shown ? SW_SHOWNORMAL : SW_HIDE);
}

void DictionaryWindow::ShowActivePanel()
{
    ShowPanelOf(SelectedDirection());
}

void DictionaryWindow::CreatePanel(DirectionTab& tab)
{
    for (const PanelControlLayout& layout : PanelControls) {
        const HWND parent = layout.control == PanelControl::ArticleView ? tabControl_ : window_;
        const HWND control = CreateWindowExW(
            layout.extendedStyle, layout.className, layout.text, layout.style, layout.bounds.left, layout.bounds.top,
            layout.bounds.right, layout.bounds.bottom, parent,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(PanelControlId(tab.direction, layout.control))), AppInstance,
            nullptr);
        tab.panel.*layout.handle = control;
        if (layout.control == PanelControl::WordList)
            PrepareWordList(control);
        SetDefaultFont(control);
        if (layout.control == PanelControl::ArticleView) {
            SendMessageW(control, EM_SETBKGNDCOLOR, 0, RGB(255, 249, 189));
            // A rich edit holds 32,767 units unless told otherwise, less than the longest article.
            SendMessageW(control, EM_EXLIMITTEXT, 0, ArticleLimit + 1);
        }
    }
}

// The tabs are labelled when the dictionary names its pair, before the window is first shown.
void DictionaryWindow::CreateControls()
{
    richEditModule_ = LoadLibraryW(L"RICHED20.DLL");
    InitCommonControls();
    tabControl_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_TABCONTROLW, L"", WS_CHILD | WS_VISIBLE, -1, 30, 367, 269,
                                  window_, reinterpret_cast<HMENU>(IDC_TAB_CONTROL), AppInstance, nullptr);
    for (DirectionTab& tab : tabs_) {
        CreatePanel(tab);
        ClickOnEnter(tab.panel.pronounceButton);
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = const_cast<wchar_t*>(L"");
        SendMessageW(tabControl_, TCM_INSERTITEMW, static_cast<WPARAM>(TabIndexOf(tab.direction)),
                     reinterpret_cast<LPARAM>(&item));
    }
    SetDefaultFont(tabControl_);
    ShowWindow(Tab(paintedDirection_).panel.pronounceButton, SW_SHOW);
}

LRESULT DictionaryWindow::Paint()
{
    LayoutPanels();
    // No selected tab names no panel; the one shown stays. Hiding the shown panel only to show
    // it again would make every repaint flicker.
    if (const std::optional<Direction> selected = SelectedDirection()) {
        if (*selected != paintedDirection_)
            ShowPanel(Tab(paintedDirection_).panel, RepaintOrder, SW_HIDE);
        paintedDirection_ = *selected;
        ShowPanel(Tab(paintedDirection_).panel, RepaintOrder, SW_SHOW);
    }
    PAINTSTRUCT paint;
    BeginPaint(window_, &paint);
    EndPaint(window_, &paint);
    return 0;
}

void DictionaryWindow::DestroyControls()
{
    for (const DirectionTab& tab : tabs_) {
        DestroyWindow(tab.panel.searchBox);
        DestroyWindow(tab.panel.articleView);
    }
    FreeLibrary(richEditModule_);
}

void DictionaryWindow::LayoutPanels()
{
    RECT client;
    GetClientRect(window_, &client);
    const int width = client.right;
    const int height = client.bottom;
    // A minimised window has no client area; sizes below zero mean nothing to SetWindowPos.
    const auto atLeastZero = [](int value) { return std::max(0, value); };
    SetWindowPos(toolbar_, nullptr, 0, 0, width, 30, SWP_NOZORDER);
    SetWindowPos(tabControl_, nullptr, 0, 0, width + 4, atLeastZero(height - 28), SWP_NOMOVE | SWP_NOZORDER);
    for (const DirectionTab& tab : tabs_) {
        const DirectionPanel& panel = tab.panel;
        SetWindowPos(panel.searchBox, HWND_TOP, 7, 65, atLeastZero(width - 119), 150, 0);
        SetWindowPos(panel.pronounceButton, nullptr, width - 106, 63, 100, 22, SWP_NOZORDER);
        SetWindowPos(panel.wordList, nullptr, 7, 92, 148, atLeastZero(height - 98), SWP_NOZORDER);
        SetWindowPos(panel.articleView, nullptr, 158, 59, atLeastZero(width - 164), atLeastZero(height - 96),
                     SWP_NOZORDER);
    }
}

void DictionaryWindow::LabelTabs(const LanguagePair& pair)
{
    for (const DirectionTab& tab : tabs_) {
        std::wstring label = ToWide(ComposeDirectionLabel(pair.From(tab.direction), pair.To(tab.direction)));
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = label.data();
        SendMessageW(tabControl_, TCM_SETITEMW, static_cast<WPARAM>(TabIndexOf(tab.direction)),
                     reinterpret_cast<LPARAM>(&item));
    }
}
