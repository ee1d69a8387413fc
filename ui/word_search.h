// Word list and article display of a tab, and the messages that say the dictionary's files are missing or unreadable.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "dictionary/bilingual_dictionary.h"
#include "ui/direction_tab.h"

// A search box's text as the searches take it, read once for all of them. The box holds any length; only
// what the searches take is read, so a huge paste costs nothing, and one unit more, so that the cut sees a
// surrogate pair across the limit.
class SearchText {
public:
    std::u16string_view View() const;

private:
    friend SearchText ReadSearchText(const DirectionTab& tab);
    wchar_t units_[SearchTextLimit + 2];
    size_t read_ = 0;
};
SearchText ReadSearchText(const DirectionTab& tab);
// What the searches take of `text`: the search box's limit, without half a surrogate pair.
std::u16string_view SearchableText(std::u16string_view text);
// Puts `text` into the tab's search box as it is, where the user sees it.
void PutSearchText(const DirectionTab& tab, std::u16string_view text);

// Fills the tab's word list from the first headword of its side that begins with `searchText`.
void RefreshWordList(DirectionTab& tab, std::u16string_view searchText);

enum class ArticleShown { NotLookedUp, LookedUp };
// Shows the article of `searchText` and keeps it as the tab's shown headword, or empties the view; NotLookedUp
// when there was nothing to look in (no dictionary).
ArticleShown ShowArticle(DirectionTab& tab, std::u16string_view searchText);

// Takes the word list's selected word into the search box and gives it; nothing when none is selected.
std::optional<std::u16string> PickListedWord(const DirectionTab& tab);

// The word the Pronounce button says: the shown headword, else the search text without the white space
// around it.
std::u16string WordToPronounce(const DirectionTab& tab);

// The window a tab's panel is in, which owns what the tab says.
HWND WindowOf(const DirectionTab& tab);

// The messages of a dictionary file that is not there or could not be read whole, over `owner`.
void ShowMissingArticleFileMessage(HWND owner);
void ShowUnsizedArticleFileMessage(HWND owner);
void ShowUnreadableArticleFileMessage(HWND owner, const std::wstring& path, DWORD error);
