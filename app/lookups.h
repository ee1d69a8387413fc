// Lookups in the tabs, as typing, a double click, a capture, start-up and the dictionary's changes ask for them.
#pragma once

#include <windows.h>

#include <string>

#include "app/main_window.h"

// A keystroke or a choice in the search box: the tab shown is asked once, its search box read once, and that
// text fills the word list and then shows its article.
void LookUpTypedText(DictionaryWindow& window);
void PickActiveListedWord(DictionaryWindow& window);
// Puts the word a capture meant into the shown tab's search box and looks it up: the captured text without the
// white space and punctuation around it, or with a capital lowered, when the dictionary has the word so. While
// the pair is being read it is kept in the window's record, in place of any capture kept before, and answered
// from the Loaded notice.
void LookupCapturedText(DictionaryWindow& window, std::u16string captured);
// Start-up's first search: "a" in the first tab's search box, and the tab shown looked up.
void ShowInitialWords(DictionaryWindow& window);
// The tabs' part in every change of the dictionary's texts: what was searched or captured while the pair was
// read is answered once it is in; both tabs are searched again after a switch or a reload that read the files,
// and an edited tab shows the headword the edit left.
void FollowDictionaryInTabs(DictionaryWindow& window, const DictionaryChange& change);
// Takes the article files once read (waiting up to `milliseconds`), which tells the dictionary's followers, and
// starts indexing them. False while they are still being read.
bool TakeArticleFilesOnceRead(DictionaryWindow& window, DWORD milliseconds);
// For commands that need the whole text: waits a few seconds at most, with the wait cursor, while the files
// are still being read; false, after saying so, when they are still not read.
bool WaitForArticleFiles(DictionaryWindow& window);
