// One tab of the main window: a direction's panel, the side of the dictionary it searches, and what the tab shows.
#pragma once

#include <windows.h>

#include <string>

#include "dictionary/bilingual_dictionary.h"

// A direction panel: the four controls of one tab.
struct DirectionPanel {
    HWND searchBox = nullptr;
    HWND pronounceButton = nullptr;
    HWND wordList = nullptr;
    HWND articleView = nullptr;
};

// The side is the dictionary's; the view of it (the controls, the headword shown, whether it waits for the pair)
// is the tab's alone.
struct DirectionTab {
    DirectionTab(Direction direction, DictionarySide& side) : direction(direction), side(side) {}
    DirectionTab(const DirectionTab&) = delete;
    DirectionTab& operator=(const DirectionTab&) = delete;

    const Direction direction;
    DictionarySide& side;
    DirectionPanel panel;
    // The headword whose article the panel shows; empty when it shows none.
    std::u16string shownHeadword;
    // Searched while the pair was still being read: answered once it is in, as a start that read the pair at
    // once would have shown it.
    bool searchedBeforeRead = false;
};
