// The one box that tells the user something: caption "Info Message" and an OK button.
#pragma once

#include <windows.h>

#include <string_view>

enum class InfoIcon { None, Information, Warning };

// Shows `text` and returns once the box is closed. The box is owned by `owner` when a dialog shows it over
// itself, otherwise by the main window (by none before the main window exists). Without memory for the text
// the box is skipped rather than taking the program down.
void ShowInfoMessage(std::wstring_view text, InfoIcon icon, HWND owner = nullptr);
void ShowInfoMessage(std::u16string_view text, InfoIcon icon, HWND owner = nullptr);
