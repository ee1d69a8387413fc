// The main window as one record: the tab control with a tab per direction (ui/direction_tab.h), the toolbar, a
// capture waiting for the pair; layout, painting and the controls' teardown.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "dictionary/bilingual_dictionary.h"
#include "ui/direction_tab.h"

// The four controls of a panel, in the order a panel is created.
enum class PanelControl { SearchBox, PronounceButton, WordList, ArticleView };

// The control identifier of a direction's control; every identifier of the panels is made here.
int PanelControlId(Direction direction, PanelControl control);
struct PanelControlOf {
    Direction direction;
    PanelControl control;
};
// The direction and control an identifier names; nothing for an identifier no panel has.
std::optional<PanelControlOf> FindPanelControl(int id);

// The main window. Its address is kept in the window itself (GWLP_USERDATA) from WM_NCCREATE on, so that the
// window procedure and every handler it calls reach the record through the window.
class DictionaryWindow {
public:
    explicit DictionaryWindow(BilingualDictionary& dictionary);
    DictionaryWindow(const DictionaryWindow&) = delete;
    DictionaryWindow& operator=(const DictionaryWindow&) = delete;

    // The record a window was created with; null before WM_NCCREATE has kept it.
    static DictionaryWindow* Of(HWND window);
    // WM_NCCREATE's work: keeps the record given to CreateWindowExW in the window.
    static void KeepIn(HWND window, const CREATESTRUCTW& creation);

    HWND Handle() const { return window_; }
    BilingualDictionary& Dictionary() const { return dictionary_; }
    DirectionTab& Tab(Direction direction) { return tabs_[TabIndexOf(direction)]; }
    // The tab shown, as the tab control has it selected; null when no tab is selected.
    DirectionTab* ShownTab();

    // The direction of the tab shown, as the tab control has it selected; nothing when no tab is selected.
    std::optional<Direction> SelectedDirection() const;
    // Selects a tab without the change notification a click would send.
    void SelectTab(Direction direction);
    // Shows the panel of `shown`, the selected tab's direction, and hides the other; both hidden for none.
    void ShowPanelOf(std::optional<Direction> shown);
    // The same for the tab selected now, as a change of tab needs it.
    void ShowActivePanel();

    // WM_CREATE's work: the rich edit library, the tab control with a tab and a panel for each direction, and
    // the toolbar.
    void CreateControls();
    void TakeToolbar(HWND toolbar) { toolbar_ = toolbar; }
    LRESULT Paint();
    // The program's end: the panels' controls that must go before the rich edit library, and the library.
    void DestroyControls();
    // The tab labels from the language pair.
    void LabelTabs(const LanguagePair& pair);

    // A capture made while the pair was being read, answered once it is in; a later capture replaces it.
    std::optional<std::u16string> pendingCapture;

private:
    void CreatePanel(DirectionTab& tab);
    void LayoutPanels();

    BilingualDictionary& dictionary_;
    HWND window_ = nullptr;
    HWND tabControl_ = nullptr;
    HWND toolbar_ = nullptr;
    HMODULE richEditModule_ = nullptr;
    DirectionTab tabs_[2];
    // The direction whose panel the last repaint showed.
    Direction paintedDirection_ = Direction::FromEnglish;
};
