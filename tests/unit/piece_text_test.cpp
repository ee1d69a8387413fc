// The text as the program holds a dictionary: a mapped file's stored units, ended by their first zero unit, with
// the user's records laid over them as pieces that answer every lookup as the merged copy did.
#include "core/articles/piece_text.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/articles/article_text.h"
#include "core/articles/headword_index.h"
#include "core/articles/user_articles.h"

namespace {

using namespace std::string_literals;

constexpr size_t npos = std::u16string_view::npos;

// `plain` as a file stores it, kept alive by the text as a mapping is.
PieceText Mapped(const std::u16string& plain)
{
    const auto stored = std::make_shared<const std::u16string>(StoredText(plain));
    return PieceText::OfStored(*stored, stored);
}

std::vector<std::u16string> Listed(const WordList& list)
{
    return {list.headwords.begin(), list.headwords.begin() + static_cast<std::ptrdiff_t>(list.count)};
}

const std::u16string Dictionary = u"\r\n|ant|formica\r\n|apple|mela\r\n|banana|banana\r\n|house|casa\r\n|zebra|zebra\r\n|";

TEST(PieceText, UserRecordsAsPiecesAnswerAsTheMergedCopy)
{
    // An article longer than the units kept where pieces meet, so that a piece is scanned on its own too.
    const std::u16string longArticle = u"frutto " + std::u16string(2 * SeamUnits, u'x') + u" fine";
    const std::vector<UserRecord> records = {
        {u"ant", u"", true},
        {u"apple", longArticle, false},
        {u"avocado", u"avocado", false},
        {u"house", u"dimora", false},
        {u"zucchini", u"zucchina", false},
    };
    std::u16string merged = Dictionary;
    ApplyUserRecords(merged, records);
    PieceText pieces = Mapped(Dictionary);
    ApplyUserRecords(pieces, records);
    ASSERT_EQ(pieces.substr(0), merged);
    ASSERT_GT(pieces.Runs().size(), 4u) << "the records should have cut the text into pieces";

    const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(pieces);
    ASSERT_TRUE(index);
    const std::u16string searches[] = {
        u"", u"a", u"ant", u"apple", u"av", u"avocado", u"b", u"banana", u"house", u"zebra", u"zucchini", u"z",
        // Search texts holding a bar run on into the article, across the place where a user's piece begins
        // or ends.
        u"apple|frutto", u"avocado|avocado\r", u"house|dimora\r\n", u"banana|banana\r\n",
        u"apple|frutto " + std::u16string(SeamUnits - 20, u'x'),
        // Longer than the units kept where pieces meet, so matched piece by piece.
        u"apple|frutto " + std::u16string(SeamUnits, u'x'),
    };
    for (const std::u16string& search : searches) {
        SCOPED_TRACE(std::string(search.begin(), search.begin() + std::min<size_t>(search.size(), 20)));
        for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
            const size_t expected = FindHeadword(merged, search, match);
            EXPECT_EQ(pieces.FindHeadword(search, match), expected);
            EXPECT_EQ(FindHeadwordWith(index.get(), pieces, search, match), expected);
        }
        const ArticleLookup lookup = LookUpArticle(pieces, search);
        const ArticleLookup expected = LookUpArticle(merged, search);
        EXPECT_EQ(lookup.found, expected.found);
        EXPECT_EQ(lookup.article, expected.article);
        const size_t first = FindHeadword(merged, search, HeadwordMatch::Prefix);
        if (first != npos) {
            EXPECT_EQ(Listed(ListHeadwordsFrom(pieces, first)), Listed(ListHeadwordsFrom(merged, first)));
        }
    }
    EXPECT_EQ(LookUpArticle(pieces, u"apple").article, longArticle + u"\r\n");
    EXPECT_FALSE(LookUpArticle(pieces, u"ant").found);
}

TEST(PieceText, AMappedTextEndsAtItsFirstZeroUnit)
{
    const std::u16string file = u"\r\n|ant|formica\r\n|apple|mela\0\r\n|zebra|zebra\r\n|"s;
    const size_t zero = file.find(u'\0');
    {
        // Found by a lookup that runs past it, before anything asked for the size.
        const PieceText text = Mapped(file);
        EXPECT_EQ(text.FindHeadword(u"zebra", HeadwordMatch::Exact), npos);
        EXPECT_EQ(text.size(), zero);
    }
    {
        // A copy that found the end tells the others, as the index builder's copy tells the program's.
        const PieceText text = Mapped(file);
        const PieceText copy = text;
        EXPECT_EQ(copy.size(), zero);
        EXPECT_EQ(text.find(u'|', zero - 1), npos);
        EXPECT_EQ(LookUpArticle(text, u"apple").article, u"mela");
    }
    {
        const PieceText text = Mapped(u"\0\r\n|ant|formica"s);
        EXPECT_TRUE(text.empty());
        EXPECT_EQ(ListHeadwordsFrom(text, 0).count, 0u);
    }
    EXPECT_EQ(Mapped(u"\r\n|ant|formica").size(), 14u);
}

TEST(PieceText, SplicesKeepOnlyWhatTheTextStillShows)
{
    PieceText text = Mapped(Dictionary);
    const PieceText before = text;
    const std::u16string article(10000, u'x');
    text.Splice(23, 27, article);
    const size_t once = text.OwnedBytes();
    // The same article saved again and again replaces its piece; nothing of the earlier ones stays.
    for (int i = 0; i < 50; ++i) {
        const size_t from = text.FindHeadword(u"apple", HeadwordMatch::Exact) + 6;
        text.Splice(from, text.find(u'\r', from), article);
    }
    EXPECT_LE(text.OwnedBytes(), once + 4096);
    EXPECT_FALSE(text.SameText(before));
    EXPECT_EQ(before.substr(0), Dictionary);
}

}  // namespace
