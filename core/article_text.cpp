// Records of decoded article text: finding a headword from a place, walking the word list and cutting an article.
#include "core/article_text.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

// Where the scan for records whose headword starts at or after `headword` begins.
size_t RecordFrom(HeadwordStart headword)
{
    return headword.offset < 2 ? 0 : headword.offset - 2;
}

ArticleLookup ArticleOf(std::u16string_view text, std::u16string_view searchText, size_t headword)
{
    if (headword == npos)
        return {};
    // The article starts after the bar that ends the headword, which for a search text holding a bar is that
    // bar, not the one after the whole search text.
    const size_t bar = searchText.find(RecordBar);
    const size_t start = headword + (bar == npos ? searchText.size() : bar) + 1;
    const size_t end = FindUnit(text, start, RecordBar);
    const size_t length = (end == npos ? text.size() : end) - start;
    return {true, CutToLimit(text.substr(start, length), ArticleLimit)};
}

}  // namespace

std::u16string_view CutToLimit(std::u16string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t keep = limit;
    // A high surrogate left at the end would show as a broken character.
    if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF)
        --keep;
    return text.substr(0, keep);
}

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
        // A final record prefix with no headword ends the walk like the end of the text.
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
    return ArticleOf(text, searchText, FindHeadword(text, searchText, HeadwordMatch::Exact, from));
}

ArticleLookup LookUpArticleFrom(std::u16string_view text, std::u16string_view searchText, HeadwordStart from)
{
    return ArticleOf(text, searchText, FindHeadwordFrom(text, searchText, HeadwordMatch::Exact, from));
}
