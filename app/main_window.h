// The main window as one record: the tab control with a tab per direction, each owning its panel's controls,
// the side of the dictionary it searches and its own flags; the toolbar; layout, painting and teardown.
#pragma once

#include <windows.h>

#include <optional>

#include "dictionary/bilingual_dictionary.h"
#include "program/direction_panel.h"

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

// One tab: a direction's panel and the side of the dictionary it searches.
struct DirectionTab {
    DirectionTab(Direction direction, DictionarySide& side) : direction(direction), side(side) {}
    DirectionTab(const DirectionTab&) = delete;
    DirectionTab& operator=(const DirectionTab&) = delete;

    const Direction direction;
    DictionarySide& side;
    DirectionPanel panel;
    // Searched while the pair was still being read: answered once it is in, as a start that read the pair at
    // once would have shown it.
    bool searchedBeforeRead = false;
};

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
    // WM_DESTROY's work, in the order the program ends in.
    void TearDown();
    // The tab labels from the language pair.
    void LabelTabs(const LanguagePair& pair);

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
