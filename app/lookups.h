// Lookups in the active panel, as typing, a double click, a capture and start-up ask for them.
#pragma once

#include <string>

// The word list for the search box's text, then its article.
void LookUpInActivePanel();
void PickActiveListedWord();
// Puts the word a capture meant into the active panel's search box and looks it up: the captured text
// without the punctuation around it, or with a capital lowered, when the dictionary has the word so.
void LookupCapturedText(const std::wstring& text);
// Puts `word` as it is into the search box of `direction`'s panel and looks it up there.
void LookUpWordInPanel(int direction, const std::wstring& word);
void ShowInitialWords();
