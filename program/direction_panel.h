// A direction panel: the four controls of one tab.
#pragma once

#include <windows.h>

struct DirectionPanel {
    HWND searchBox = nullptr;
    HWND pronounceButton = nullptr;
    HWND wordList = nullptr;
    HWND articleView = nullptr;
};
