// The options dialog: the tab at start, start with Windows, always on top.
#pragma once

#include <windows.h>

#include <optional>

#include "core/languages/language_pair.h"

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog owned by `owner` for the directions of `pair`. After Save, gives the direction whose tab is to be selected now, when
// the saved choice names one.
std::optional<Direction> ShowOptionsDialog(HWND owner, const LanguagePair& pair);
