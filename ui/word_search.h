// Word list and article display of a direction panel, and the message that says the dictionary is missing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/bilingual_dictionary.h"
#include "program/direction_panel.h"

// A search box's text as the searches take it, read once for all of them. The box holds any length; only
// what the searches take is read, so a huge paste costs nothing, and one unit more, so that the cut sees a
// surrogate pair across the limit.
class SearchText {
public:
    std::u16string_view View() const;

private:
    friend SearchText ReadSearchText(const DirectionPanel& panel);
    wchar_t units_[SearchTextLimit + 2];
    size_t read_ = 0;
};
SearchText ReadSearchText(const DirectionPanel& panel);
// What the searches take of `text`: the search box's limit, without half a surrogate pair.
std::u16string_view SearchableText(std::u16string_view text);
// Puts `text` into the panel's search box as it is, where the user sees it.
void PutSearchText(const DirectionPanel& panel, std::u16string_view text);

// Fills the panel's word list from the first headword of `side` that begins with `searchText`.
void RefreshWordList(const DirectionPanel& panel, DictionarySide& side, std::u16string_view searchText);

enum class ArticleShown { NotLookedUp, LookedUp };
// Shows the article of `searchText`, or empties the view; NotLookedUp when there was nothing to look in (no
// dictionary).
ArticleShown ShowArticle(const DirectionPanel& panel, DictionarySide& side, std::u16string_view searchText);

// Takes the word list's selected word into the search box and gives it; nothing when none is selected.
std::optional<std::u16string> PickListedWord(const DirectionPanel& panel);

// The word the Pronounce button says: the shown headword, else the search text without the white space
// around it.
std::u16string WordToPronounce(const DirectionPanel& panel, const DictionarySide& side);

// Says, in a box over the main window, that the dictionary's files could not be loaded (Missing, Unsized or
// Unreadable); nothing for other outcomes.
void ShowDictionaryLoadMessage(const DictionaryLoadReport& load);
