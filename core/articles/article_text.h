// Records of decoded article text: the word list walked from a headword, and the article of a headword.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include <string>

#include "core/articles/headword_scan.h"
#include "core/articles/piece_text.h"

// Fixed buffers of the word search, counted in units without their terminator.
constexpr size_t SearchTextLimit = 494;
constexpr size_t ListedHeadwordLimit = 999;
constexpr size_t PickedHeadwordLimit = 199;
constexpr size_t ArticleLimit = 49999;
constexpr size_t WordListCapacity = 25;

// Rules a record meets for the program to show it whole: the editor refuses what breaks them, the compiler's
// check reports it. A headword is one line of the word list.
constexpr bool HoldsLineBreak(std::u16string_view text)
{
    return text.find_first_of(u"\r\n") != std::u16string_view::npos;
}

// The program's text ends at its first zero unit: one stored would hide every record after it.
constexpr bool HoldsZeroUnit(std::u16string_view text)
{
    return text.find(u'\0') != std::u16string_view::npos;
}

// Cuts `text` to at most `limit` units without splitting a surrogate pair.
std::u16string_view CutToLimit(std::u16string_view text, size_t limit);

// A headword offset as FindHeadword returns it, npos included, to scan on from. An exact match is also a
// prefix match, so the exact lookup can start at the first prefix match and finds nothing when that is npos.
struct HeadwordStart {
    size_t offset;
};

// As FindHeadword, looking at records whose headword starts at or after `from.offset`; npos for npos.
size_t FindHeadwordFrom(const PieceText& text, std::u16string_view searchText, HeadwordMatch match,
                        HeadwordStart from);

// Up to 25 headwords walked in file order from the headword that starts at `position`, as plain text;
// headwords longer than the list takes are cut. The views point into the plain text a lookup was given, or
// into `units`, which holds the decoded headwords of a stored text one after another: a list may be moved,
// never copied.
struct WordList {
    WordList() = default;
    WordList(WordList&&) = default;
    WordList& operator=(WordList&&) = default;
    WordList(const WordList&) = delete;
    WordList& operator=(const WordList&) = delete;

    std::array<std::u16string_view, WordListCapacity> headwords;
    size_t count = 0;
    std::u16string units;
};
WordList ListHeadwordsFrom(const PieceText& text, size_t position);

// The article of the first record whose headword equals `searchText`, as plain text; it runs to the next bar,
// or to the end of the text for the last record, and is cut to what the article view takes.
struct ArticleLookup {
    bool found = false;
    std::u16string article;
};
ArticleLookup LookUpArticle(const PieceText& text, std::u16string_view searchText, size_t from = 0);
ArticleLookup LookUpArticleFrom(const PieceText& text, std::u16string_view searchText, HeadwordStart from);

// The same on a plain text held whole, as the tools and tests give it.
size_t FindHeadwordFrom(std::u16string_view text, std::u16string_view searchText, HeadwordMatch match,
                        HeadwordStart from);
WordList ListHeadwordsFrom(std::u16string_view text, size_t position);
ArticleLookup LookUpArticle(std::u16string_view text, std::u16string_view searchText, size_t from = 0);
ArticleLookup LookUpArticleFrom(std::u16string_view text, std::u16string_view searchText, HeadwordStart from);

// Whether the decoded units of a whole file are an article file's text: an even size, no zero unit (the
// program would stop reading there), and a first record of line feed, bar, headword and bar.
bool IsArticleText(std::u16string_view units, size_t fileSize);
// The same for a file's stored text, which ends at its first zero unit.
bool IsArticleText(const PieceText& text, size_t fileSize);
