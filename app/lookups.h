// Lookups in the active panel, as typing, a double click, a capture and start-up ask for them.
#pragma once

#include <string>

// The word list for the search box's text, then its article.
void LookUpInActivePanel();
void PickActiveListedWord();
// Puts captured text into the active panel's search box and looks it up.
void LookupCapturedText(const std::wstring& text);
void ShowInitialWords();
