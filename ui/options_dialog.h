// The options dialog: the tab at start, start with Windows, always on top.
#pragma once

#include <windows.h>

#include <optional>

INT_PTR CALLBACK OptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Runs the dialog owned by `owner`. After Save, gives the direction whose tab is to be selected now, when
// the saved choice names one.
std::optional<int> ShowOptionsDialog(HWND owner);
