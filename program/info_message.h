// The one box that tells the user something: caption "Info Message" and an OK button.
#pragma once

#include <windows.h>

#include <string_view>

enum class InfoIcon { None, Information, Warning, Error };

// Shows `text` over `owner` (the main window, or the dialog that asks; none before the main window exists) and
// returns once the box is closed. Without memory for the text the box is skipped rather than taking the
// program down.
void ShowInfoMessage(HWND owner, std::wstring_view text, InfoIcon icon);
void ShowInfoMessage(HWND owner, std::u16string_view text, InfoIcon icon);
