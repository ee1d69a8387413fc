// The remembered scan position: used for its own text alone, never with a text an edit put in its place.
#include "core/articles/prefix_scan_memory.h"

#include <gtest/gtest.h>

#include <string>

#include "core/articles/article_editing.h"

namespace {

constexpr size_t npos = std::u16string_view::npos;

const std::u16string Dictionary = u"\r\n|ant|formica\r\n|apple|mela\r\n|hour|ora\r\n|house|casa\r\n|house|"
                                  u"second house\r\n|housing|alloggio\r\n|zebra|zebra\r\n|zebras|zebre\r\n|";

std::u16string Saved(std::u16string_view headword, std::u16string_view article)
{
    return SaveArticleRecord(Dictionary, PrepareArticleEdit(headword, article)).text;
}

std::u16string Deleted(std::u16string_view headword)
{
    return DeleteArticleRecord(Dictionary, headword).text;
}

TEST(PrefixScanMemory, UsedForItsOwnGenerationAndSearchAlone)
{
    // Nothing listed for "house": the lookup of the same keystroke then looks nowhere, which shows
    // whether the remembered start was used.
    PrefixScanMemory memory;
    memory.Remember(7, u"house", npos);
    EXPECT_FALSE(memory.LookUp(7, PieceText::OfPlain(Dictionary), u"house").found) << "the remembered start should be used";
    const struct {
        const char* name;
        uint32_t generation;
        std::u16string search;
    } others[] = {
        {"other generation", 8, u"house"},
        {"earlier generation", 6, u"house"},
        {"other search text", 7, u"hour"},
        {"longer search text", 7, u"housex"},
    };
    for (const auto& other : others) {
        SCOPED_TRACE(other.name);
        const ArticleLookup lookup = memory.LookUp(other.generation, PieceText::OfPlain(Dictionary), other.search);
        EXPECT_EQ(lookup.found, LookUpArticle(Dictionary, other.search).found);
        EXPECT_EQ(lookup.article, LookUpArticle(Dictionary, other.search).article);
    }
}

TEST(PrefixScanMemory, SearchTextLongerThanKeptIsNotRemembered)
{
    PrefixScanMemory memory;
    const std::u16string longSearch(SearchTextLimit + 1, u'h');
    memory.Remember(1, longSearch, npos);
    const std::u16string text = u"\r\n|" + longSearch + u"|long\r\n|";
    EXPECT_EQ(memory.LookUp(1, PieceText::OfPlain(text), longSearch).article, u"long\r\n");
}

// A side's memory before its first word list: an empty search of the first generation, which a remembered
// start of nothing found would answer with nothing, looks from the start of the text.
TEST(PrefixScanMemory, NothingRememberedLooksFromTheStart)
{
    const std::u16string text = u"\r\n||empty headword\r\n|ant|formica\r\n|";
    ASSERT_TRUE(LookUpArticle(text, u"").found) << "the case needs a text where the empty search finds a record";
    const PrefixScanMemory memory;
    EXPECT_EQ(memory.LookUp(0, PieceText::OfPlain(text), u"").article, u"empty headword\r\n");
    EXPECT_EQ(memory.LookUp(0, PieceText::OfPlain(text), u"ant").article, u"formica\r\n");
}

// The word list remembers where its prefix scan stopped; then the text is replaced by an edit before
// that place. Looking the same search text up in the new text gives its own article, where the old
// offset would give none or the wrong one.
TEST(PrefixScanMemory, EditsBeforeTheRememberedRecordNeverUseTheOldOffset)
{
    const struct {
        const char* name;
        std::u16string search;
        std::u16string edited;
        bool found;
        std::u16string article;
        bool oldOffsetWrong;
    } cases[] = {
        {"record before deleted", u"house", Deleted(u"apple"), true, u"casa\r\n", true},
        {"first record deleted", u"housing", Deleted(u"ant"), true, u"alloggio\r\n", true},
        {"record just before deleted", u"house", Deleted(u"hour"), true, u"casa\r\n", true},
        {"article before shortened", u"house", Saved(u"apple", u"m"), true, u"casa\r\n", true},
        {"article before emptied", u"zebra", Saved(u"housing", u""), true, u"zebra\r\n", true},
        {"record before inserted", u"house", Saved(u"aardvark", u"oritteropo"), true, u"casa\r\n", false},
        {"record just before inserted", u"house", Saved(u"hound", u"segugio"), true, u"casa\r\n", false},
        {"article before lengthened", u"house", Saved(u"apple", u"mela, melo"), true, u"casa\r\n", false},
        {"record inserted where nothing was listed", u"zebra crossing", Saved(u"zebra crossing", u"strisce"), true,
         u"strisce\r\n", true},
        {"searched record inserted before its prefix match", u"hous", Saved(u"hous", u"x"), true, u"x\r\n", false},
        {"searched record deleted", u"housing", Deleted(u"housing"), false, u"", false},
        {"first of repeated records deleted", u"house", Deleted(u"house"), true, u"second house\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t first = FindHeadword(Dictionary, c.search, HeadwordMatch::Prefix);
        PrefixScanMemory memory;
        memory.Remember(1, c.search, first);
        const ArticleLookup lookup = memory.LookUp(2, PieceText::OfPlain(c.edited), c.search);
        EXPECT_EQ(lookup.found, c.found);
        EXPECT_EQ(lookup.article, c.article);
        // The case is worth its place: with the old offset the answer differs where that is claimed.
        const ArticleLookup stale = LookUpArticleFrom(c.edited, c.search, HeadwordStart{first});
        EXPECT_EQ(stale.found != c.found || stale.article != c.article, c.oldOffsetWrong);
    }
}

}  // namespace
