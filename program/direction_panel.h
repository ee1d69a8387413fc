// A direction panel: the four controls of one tab, and the directions that name them.
#pragma once

#include <windows.h>

// 0 from English to the second language (the first tab), 1 the reverse.
constexpr int DirectionCount = 2;

constexpr bool IsDirection(int index)
{
    return index == 0 || index == 1;
}

struct DirectionPanel {
    HWND searchBox = nullptr;
    HWND pronounceButton = nullptr;
    HWND wordList = nullptr;
    HWND articleView = nullptr;
};
