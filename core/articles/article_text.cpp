// Records of article text: finding a headword from a place, walking the word list and cutting an article.
#include "core/articles/article_text.h"

#include <algorithm>

#include "core/articles/article_codec.h"
#include "core/text/surrogates.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

// Where the scan for records whose headword starts at or after `headword` begins.
size_t RecordFrom(HeadwordStart headword)
{
    return headword.offset < 2 ? 0 : headword.offset - 2;
}

// The `length` units from `from` as plain text, cut to `limit` as CutToLimit cuts them.
void CopyCut(const PieceText& text, size_t from, size_t length, size_t limit, std::u16string& out)
{
    text.CopyTo(from, std::min(length, limit), out);
    // A high surrogate left at the end would show as a broken character.
    if (length > limit && !out.empty() && IsHighSurrogate(out.back()))
        out.pop_back();
}

ArticleLookup ArticleOf(const PieceText& text, std::u16string_view searchText, size_t headword)
{
    if (headword == npos)
        return {};
    // The article starts after the bar that ends the headword, which for a search text holding a bar is that
    // bar, not the one after the whole search text.
    const size_t bar = searchText.find(RecordBar);
    const size_t start = headword + (bar == npos ? searchText.size() : bar) + 1;
    const size_t end = text.find(RecordBar, start);
    ArticleLookup lookup{true, {}};
    if (end != npos) {
        CopyCut(text, start, end - start, ArticleLimit, lookup.article);
    } else {
        // The last record's article runs to the end of the text, which only the copy finds.
        text.CopyTo(start, ArticleLimit + 1, lookup.article);
        lookup.article.resize(CutToLimit(lookup.article, ArticleLimit).size());
    }
    return lookup;
}

}  // namespace

std::u16string_view CutToLimit(std::u16string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t keep = limit;
    // A high surrogate left at the end would show as a broken character.
    if (keep > 0 && IsHighSurrogate(text[keep - 1]))
        --keep;
    return text.substr(0, keep);
}

size_t FindHeadwordFrom(const PieceText& text, std::u16string_view searchText, HeadwordMatch match,
                        HeadwordStart from)
{
    if (from.offset == npos)
        return npos;
    return text.FindHeadword(searchText, match, RecordFrom(from));
}

WordList ListHeadwordsFrom(const PieceText& text, size_t position)
{
    WordList list;
    // One block for all of them, on the heap from the start so that moving the list keeps the views valid.
    list.units.reserve(512);
    std::array<size_t, WordListCapacity + 1> ends{};
    while (list.count < WordListCapacity) {
        const size_t headwordEnd = text.find(RecordBar, position);
        // A final record prefix with no headword ends the walk like the end of the text.
        if (headwordEnd == npos)
            break;
        const size_t length = headwordEnd - position;
        text.AppendStored(position, std::min(length, ListedHeadwordLimit), list.units);
        // A high surrogate left at the end would show as a broken character.
        if (length > ListedHeadwordLimit && IsHighSurrogate(PlainUnit(list.units.back())))
            list.units.pop_back();
        ends[++list.count] = list.units.size();
        const size_t articleEnd = text.find(RecordBar, headwordEnd + 1);
        if (articleEnd == npos)
            break;
        position = articleEnd + 1;
    }
    DecodeArticleBytes(reinterpret_cast<uint8_t*>(list.units.data()), list.units.size() * sizeof(char16_t));
    for (size_t i = 0; i < list.count; ++i)
        list.headwords[i] = std::u16string_view(list.units).substr(ends[i], ends[i + 1] - ends[i]);
    return list;
}

ArticleLookup LookUpArticle(const PieceText& text, std::u16string_view searchText, size_t from)
{
    return ArticleOf(text, searchText, text.FindHeadword(searchText, HeadwordMatch::Exact, from));
}

ArticleLookup LookUpArticleFrom(const PieceText& text, std::u16string_view searchText, HeadwordStart from)
{
    return ArticleOf(text, searchText, FindHeadwordFrom(text, searchText, HeadwordMatch::Exact, from));
}

// The plain text's own scans, as the program made them when it held the decoded text: the tools and the
// benchmarks use them, and the tests hold the stored text's answers to theirs.
namespace {

ArticleLookup PlainArticleOf(std::u16string_view text, std::u16string_view searchText, size_t headword)
{
    if (headword == npos)
        return {};
    const size_t bar = searchText.find(RecordBar);
    const size_t start = headword + (bar == npos ? searchText.size() : bar) + 1;
    const size_t end = FindUnit(text, start, RecordBar);
    const size_t length = (end == npos ? text.size() : end) - start;
    return {true, std::u16string(CutToLimit(text.substr(start, length), ArticleLimit))};
}

}  // namespace

size_t FindHeadwordFrom(std::u16string_view text, std::u16string_view searchText, HeadwordMatch match,
                        HeadwordStart from)
{
    if (from.offset == npos)
        return npos;
    return FindHeadword(text, searchText, match, RecordFrom(from));
}

WordList ListHeadwordsFrom(std::u16string_view text, size_t position)
{
    WordList list;
    while (list.count < WordListCapacity) {
        const size_t headwordEnd = FindUnit(text, position, RecordBar);
        if (headwordEnd == npos)
            break;
        list.headwords[list.count++] = CutToLimit(text.substr(position, headwordEnd - position), ListedHeadwordLimit);
        const size_t articleEnd = FindUnit(text, headwordEnd + 1, RecordBar);
        if (articleEnd == npos)
            break;
        position = articleEnd + 1;
    }
    return list;
}

ArticleLookup LookUpArticle(std::u16string_view text, std::u16string_view searchText, size_t from)
{
    return PlainArticleOf(text, searchText, FindHeadword(text, searchText, HeadwordMatch::Exact, from));
}

ArticleLookup LookUpArticleFrom(std::u16string_view text, std::u16string_view searchText, HeadwordStart from)
{
    return PlainArticleOf(text, searchText, FindHeadwordFrom(text, searchText, HeadwordMatch::Exact, from));
}

namespace {

// Whether the text starts as an article file does: a record prefix, then a headword the editor could save.
bool StartsAsArticleText(std::u16string_view units)
{
    size_t position = !units.empty() && units.front() == u'\r' ? 1 : 0;
    if (units.substr(position, 2) != u"\n|")
        return false;
    position += 2;
    const size_t bar = units.find(RecordBar, position);
    return bar != std::u16string_view::npos && bar > position && bar - position <= PickedHeadwordLimit;
}

// Units from the start that StartsAsArticleText reads at most.
constexpr size_t ArticleStartUnits = 3 + PickedHeadwordLimit + 1;

}  // namespace

bool IsArticleText(std::u16string_view units, size_t fileSize)
{
    if (fileSize % 2 != 0 || units.size() != fileSize / 2)
        return false;
    return !HoldsZeroUnit(units) && StartsAsArticleText(units);
}

bool IsArticleText(const PieceText& text, size_t fileSize)
{
    // The text ends at its first zero unit, so one inside leaves it shorter than the file.
    if (fileSize % 2 != 0 || text.size() != fileSize / 2)
        return false;
    return StartsAsArticleText(text.substr(0, ArticleStartUnits));
}
