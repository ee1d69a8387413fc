// Lookups in the panels, as typing, a double click, a capture and start-up ask for them.
#pragma once

#include <windows.h>

#include <string>

#include "core/language_pair.h"

// The word list for the active panel's search box text, then its article.
void LookUpInActivePanel();
void PickActiveListedWord();
// Puts the word a capture meant into the active panel's search box and looks it up: the captured text
// without the punctuation around it, or with a capital lowered, when the dictionary has the word so. While
// the pair is being read it is kept, in place of any capture kept before, and looked up once the pair is in.
void LookupCapturedText(const std::wstring& text);
// Puts `word` as it is into the search box of `direction`'s panel and looks it up there.
void LookUpWordInPanel(Direction direction, const std::wstring& word);
void ShowInitialWords();
// Both panels searched again for what their boxes hold, now that the texts changed.
void LookUpBothPanelsAgain();
// Takes the article files once read (waiting up to `milliseconds`), says why when there are none, answers
// what was searched or captured meanwhile and starts indexing them. False while they are still being read.
bool TakeArticleFilesOnceRead(DWORD milliseconds);
// For commands that need the whole text: waits a few seconds at most, with the wait cursor, while the files
// are still being read; false, after saying so, when they are still not read.
bool WaitForArticleFiles();
