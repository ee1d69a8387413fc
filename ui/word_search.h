// Word list and article display of a direction panel.
#pragma once

#include <string_view>

#include "program/direction_panel.h"

// Reads the panel's search box and fills its word list from the first headword that begins with it.
void RefreshWordList(const DirectionPanel& panel, int direction);

enum class ArticleShown { NotLookedUp, LookedUp };
// Shows the article of the search box's text, or empties the view; NotLookedUp when there was nothing
// to look in (no dictionary, or no such direction).
ArticleShown ShowArticle(const DirectionPanel& panel, int direction);

// Takes the word list's selected word into the search box; false when none is selected.
bool PickListedWord(const DirectionPanel& panel, int direction);

// Whether `text`, cut as a search text is, is a headword of the direction's dictionary: one exact lookup,
// as a keystroke makes. False when there is no dictionary or no such direction.
bool IsHeadword(int direction, std::u16string_view text);

// The headword whose article the panel of `direction` shows; empty when it shows none.
std::u16string_view ShownHeadword(int direction);
