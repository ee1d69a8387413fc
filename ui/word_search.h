// Word list and article display of a direction panel, and the message that says the dictionary is missing.
#pragma once

#include <string>

#include "dictionary/bilingual_dictionary.h"
#include "program/direction_panel.h"

// Reads the panel's search box and fills its word list from the first headword of `side` that begins with it.
void RefreshWordList(const DirectionPanel& panel, DictionarySide& side);

enum class ArticleShown { NotLookedUp, LookedUp };
// Shows the article of the search box's text, or empties the view; NotLookedUp when there was nothing
// to look in (no dictionary).
ArticleShown ShowArticle(const DirectionPanel& panel, DictionarySide& side);

// Takes the word list's selected word into the search box; false when none is selected.
bool PickListedWord(const DirectionPanel& panel);

// The word the Pronounce button says: the shown headword, else the search text without the white space
// around it.
std::u16string WordToPronounce(const DirectionPanel& panel, const DictionarySide& side);

// Says, in a box over the main window, that the dictionary's files could not be loaded (Missing, Unsized or
// Unreadable); nothing for other outcomes.
void ShowDictionaryLoadMessage(const DictionaryLoadReport& load);
