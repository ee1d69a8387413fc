// Decoding, encoding and the headword and article scans over small texts, the scans also through the headword index.
#include "core/articles/article_codec.h"
#include "core/articles/article_text.h"
#include "core/articles/headword_index.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Lets the tests write bytes as plain numbers from 0x00 to 0xFF; each one is pushed as a single
// char.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int value : values)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

// Takes the bytes by value, so decoding in place leaves the caller's string as it was.
std::u16string DecodeToUnits(std::string bytes)
{
    DecodeArticleBytes(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    std::u16string units;
    // Pairs the decoded bytes low byte first, so 0x0A then 0x00 gives the line feed unit 0x000A. A
    // final odd byte has no partner and is dropped.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
    return units;
}

TEST(ArticleDecoding, ExampleBytesDecodeToOneRecord)
{
    // Decoding subtracts 2 from each byte. For example, 0x0C, 0x02 becomes 0x0A, 0x00, which is a
    // line feed, and 0x7E, 0x02 becomes 0x7C, 0x00, which is a bar. So the ten bytes give the five
    // units of one record: headword a, article b.
    const std::u16string text = DecodeToUnits(Bytes({0x0C, 0x02, 0x7E, 0x02, 0x63, 0x02, 0x7E, 0x02, 0x64, 0x02}));
    EXPECT_EQ(text, u"\n|a|b");
    // An empty prefix search matches the first record, so the list starts at its headword.
    const WordList list = ListHeadwordsFrom(text, FindHeadword(text, u"", HeadwordMatch::Prefix));
    ASSERT_EQ(list.count, 1u);
    EXPECT_EQ(list.headwords[0], u"a");
    const ArticleLookup lookup = LookUpArticle(text, u"a");
    EXPECT_TRUE(lookup.found);
    EXPECT_EQ(lookup.article, u"b");
}

TEST(ArticleDecoding, ShiftWrapsAroundEveryByte)
{
    std::string all;
    for (int value = 0; value < 256; ++value)
        all.push_back(static_cast<char>(value));
    std::string decoded = all;
    DecodeArticleBytes(reinterpret_cast<uint8_t*>(decoded.data()), decoded.size());
    // The subtraction wraps modulo 256: 0x00 becomes 0xFE, 0x01 becomes 0xFF, and 0x02 becomes
    // 0x00.
    EXPECT_EQ(static_cast<uint8_t>(decoded[0]), 0xFE);
    EXPECT_EQ(static_cast<uint8_t>(decoded[1]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(decoded[2]), 0x00);
    // Encoding adds the 2 back, so the round trip over all 256 values must restore every byte.
    EncodeArticleBytes(reinterpret_cast<uint8_t*>(decoded.data()), decoded.size());
    EXPECT_EQ(decoded, all);
}

// Both decoders must change exactly the bytes of the run they are given and none of its
// neighbours, whatever the run's start and length.
TEST(ArticleDecoding, EveryLengthAndStartDecodesOnlyItsBytes)
{
    std::string all;
    for (int i = 0; i < 300; ++i)
        all.push_back(static_cast<char>(i * 37 + 11));
    const struct {
        const char* name;
        void (*decode)(uint8_t*, size_t);
    } decoders[] = {{"DecodeArticleBytes", DecodeArticleBytes}, {"DecodeArticleBytesPortable", DecodeArticleBytesPortable}};
    for (const auto& d : decoders) {
        // Starts 0 through 17 move the run's first byte against the start of the buffer.
        for (size_t start = 0; start <= 17; ++start) {
            // Lengths go one by one up to 80, then in steps of 37 (80, 117, 154 and so on) while
            // the run still fits in the 300 bytes.
            for (size_t length = 0; start + length <= all.size(); length += length < 80 ? 1 : 37) {
                std::string bytes = all;
                d.decode(reinterpret_cast<uint8_t*>(bytes.data()) + start, length);
                for (size_t i = 0; i < all.size(); ++i) {
                    const bool inside = i >= start && i < start + length;
                    // Inside the run a byte must drop by 2 with wraparound; for example byte 0,
                    // value 11, becomes 9. Outside the run it must stay as it was.
                    const uint8_t expected = static_cast<uint8_t>(static_cast<uint8_t>(all[i]) - (inside ? 2 : 0));
                    ASSERT_EQ(static_cast<uint8_t>(bytes[i]), expected)
                        << d.name << ", byte " << i << " of a run of " << length << " from " << start;
                }
            }
        }
    }
}

TEST(ArticleDecoding, EncodedTextDecodesBack)
{
    // The text mixes CR LF, record bars, units above 0xFF and a surrogate pair, so the round trip
    // covers both bytes of each unit.
    const std::u16string text = u"\r\n|\u00E8\u20AC|\U0001F600 x\r\n|";
    EXPECT_EQ(DecodeToUnits(EncodeArticleText(text)), text);
    // Encoding the text of the first test must give back the exact bytes that test decodes.
    EXPECT_EQ(EncodeArticleText(u"\n|a|b"), Bytes({0x0C, 0x02, 0x7E, 0x02, 0x63, 0x02, 0x7E, 0x02, 0x64, 0x02}));
}

// The expected block is the file size rounded up to even, plus 2 for a whole zero unit: 1 gives 2
// + 2 = 4, 3 gives 4 + 2 = 6, and 0xFFFFFFFD gives 0xFFFFFFFE + 2 = 0x100000000.
TEST(ArticleDecoding, BlockHoldsFileAndWholeZeroUnitAtEvenOffset)
{
    const struct {
        uint32_t fileSize;
        uint64_t blockSize;
    } cases[] = {{0, 2}, {1, 4}, {2, 4}, {3, 6}, {10, 12}, {0xFFFFFFFDu, 0x100000000ull}, {0xFFFFFFFEu, 0x100000000ull}};
    for (const auto& c : cases) {
        // Where size_t cannot hold the block size, as on a 32-bit build with the last two cases,
        // the function must return 0.
        const uint64_t expected = c.blockSize > SIZE_MAX ? 0 : c.blockSize;
        EXPECT_EQ(ArticleBlockSize(c.fileSize), expected) << "file size " << c.fileSize;
    }
}

// The scans of a mapped file look for units as the file stores them: every unit, shifted both ways.
TEST(ArticleDecoding, StoredUnitsAreAUnitsFileBytes)
{
    // The loop covers all 65536 units. ASSERT stops at the first failure instead of reporting
    // thousands of them.
    for (uint32_t value = 0; value <= 0xFFFF; ++value) {
        const auto unit = static_cast<char16_t>(value);
        const std::string bytes = EncodeArticleText(std::u16string_view(&unit, 1));
        // The stored unit is the two encoded bytes read low byte first; for example, 'a' (0x0061)
        // encodes to 0x63, 0x02 and is stored as 0x0263.
        const auto stored = static_cast<char16_t>(static_cast<uint8_t>(bytes[0]) | static_cast<uint8_t>(bytes[1]) << 8);
        ASSERT_EQ(StoredUnit(unit), stored) << value;
        ASSERT_EQ(PlainUnit(stored), unit) << value;
    }
}

TEST(ArticleDecoding, TextEndsAtFirstZeroUnitOrAtTerminator)
{
    const std::u16string block = u"\n|a|b\0\n|c|d"s;
    // The size is given in bytes, two per unit. The view must stop at the zero unit and never
    // reach the record after it.
    EXPECT_EQ(ArticleTextView(block.data(), static_cast<uint32_t>(block.size() * 2)), u"\n|a|b");
    // An odd size: the last byte pairs with the terminator's first zero byte.
    const char16_t odd[] = {u'\n', u'|', 0x0061, 0};
    EXPECT_EQ(ArticleTextView(odd, 5), std::u16string_view(odd, 3));
    // A null block of size zero gives an empty view.
    EXPECT_EQ(ArticleTextView(nullptr, 0), u"");
}

// Four records, each opened by CR LF and a bar. The last one has no record prefix after it, so its
// article runs to the end of the text.
const std::u16string Fruit = u"\r\n|ant|insect\r\n|apple|fruit\r\n|apricot|stone fruit\r\n|banana|yellow";
const std::u16string FruitWithFinalPrefix = Fruit + u"\r\n|";

// Headwords are w followed by 'A' + i, so 30 records run from wA to w^, each with the article x.
std::u16string ManyRecords(int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += u"\n|w" + std::u16string(1, static_cast<char16_t>(u'A' + i)) + u"|x";
    return text;
}

// `listed` is the word list a prefix search shows. `articleFound` and `article` are what an exact
// lookup of the same search text gives.
struct ScanCase {
    const char* name;
    std::u16string text;
    std::u16string search;
    std::vector<std::u16string> listed;
    bool articleFound;
    std::u16string article;
};

// The word list from the headword at `first`, as a keystroke shows it, from the plain text or the stored one.
template <class Text>
std::vector<std::u16string> ListedFrom(const Text& text, size_t first)
{
    std::vector<std::u16string> words;
    // A failed search gives npos, which means no list at all, so ListHeadwordsFrom is not called.
    if (first == std::u16string_view::npos)
        return words;
    const WordList list = ListHeadwordsFrom(text, first);
    for (size_t i = 0; i < list.count; ++i)
        words.emplace_back(list.headwords[i]);
    return words;
}

// The text as the program holds a dictionary: its units as the file stores them, mapped, with a zero unit and a
// record after it that must never be seen; then the same units cut into pieces, as the user's records cut them,
// at places around the scans' blocks and in the middle of records.
std::vector<std::pair<std::string, PieceText>> MappedForms(const std::u16string& text)
{
    // The zero unit and the record holding apple after it check that no scan reads past the end. A
    // search for apple in a text without it would otherwise find that record.
    const auto stored = std::make_shared<const std::u16string>(StoredText(text + u"\0\n|apple|after the end\n|"s));
    std::vector<std::pair<std::string, PieceText>> forms;
    forms.emplace_back("mapped", PieceText::OfStored(*stored, stored));
    // Cuts near the start, at 7 and 33, and in the middle place the piece edges inside and across
    // the scans' blocks.
    for (const size_t cut : {size_t{1}, size_t{2}, size_t{3}, size_t{7}, size_t{33}, text.size() / 2}) {
        // A cut at or past the end cannot split the text, so an empty text gets only the mapped
        // form.
        if (cut >= text.size())
            continue;
        PieceText pieces = PieceText::OfStored(*stored, stored);
        // Units given way to themselves leave the text as it was, in three pieces; an empty splice cuts one more.
        pieces.Splice(cut, std::min(text.size(), cut + 3), text.substr(cut, 3));
        pieces.Splice(text.size() - 1, text.size() - 1, u"");
        forms.emplace_back("pieces cut at " + std::to_string(cut), std::move(pieces));
    }
    return forms;
}

// Searches by prefix and lists from the first match, as a keystroke does.
std::vector<std::u16string> Listed(const std::u16string& text, const std::u16string& search)
{
    return ListedFrom(text, FindHeadword(text, search, HeadwordMatch::Prefix));
}

// Builds the headwords ManyRecords makes, starting at the given letter.
std::vector<std::u16string> LettersFrom(char16_t first, int count)
{
    std::vector<std::u16string> words;
    for (int i = 0; i < count; ++i)
        words.push_back(u"w" + std::u16string(1, static_cast<char16_t>(first + i)));
    return words;
}

// `records` after `count` units of filler, to put a match at any place in or across the scans' blocks.
std::u16string Padded(size_t count, std::u16string_view records)
{
    return std::u16string(count, u'x') + std::u16string(records);
}

TEST(ArticleScans, TableOfCases)
{
    // The articles show that an article runs from after the headword's closing bar up to the bar
    // of the next record prefix, so it keeps the CR LF. With no prefix after it, the article runs
    // to the end. In ManyRecords(30), wZ lists only wZ, w[, w\, w] and w^, the five that remain.
    const ScanCase cases[] = {
        {"prefix walks on past the matches", Fruit, u"ap", {u"apple", u"apricot", u"banana"}, false, u""},
        {"whole headword shows its article with the next line end", Fruit, u"apple",
         {u"apple", u"apricot", u"banana"}, true, u"fruit\r\n"},
        {"empty search lists from the first record", Fruit, u"", {u"ant", u"apple", u"apricot", u"banana"}, false, u""},
        {"case matters", Fruit, u"Apple", {}, false, u""},
        {"no headword begins with the text", Fruit, u"cherry", {}, false, u""},
        {"last record without final prefix shows its article to the end", Fruit, u"banana", {u"banana"}, true,
         u"yellow"},
        {"last record before a final prefix", FruitWithFinalPrefix, u"banana", {u"banana"}, true, u"yellow\r\n"},
        {"walk reaching a final prefix keeps what it found", FruitWithFinalPrefix, u"apr", {u"apricot", u"banana"},
         false, u""},
        {"repeated headwords show the first", u"\n|a|first\n|a|second\n|b|x", u"a", {u"a", u"a", u"b"}, true,
         u"first\n"},
        {"byte-order mark before the first record", u"\uFEFF\n|ant|x\n|bee|y", u"ant", {u"ant", u"bee"}, true, u"x\n"},
        {"text beginning with a bar hides its first record", u"|ant|x\n|bee|y", u"ant", {}, false, u""},
        {"text beginning with a bar still lists the rest", u"|ant|x\n|bee|y", u"", {u"bee"}, false, u""},
        {"a bar without a line feed is no record", u"\n|a|x|ab|y", u"ab", {}, false, u""},
        {"a search text holding a bar shows the article after the headword", u"\n|a|b|c\n|d|e", u"a|b",
         {u"a", u"c\n"}, true, u"b"},
        {"empty headword found by empty search", u"\n||empty\n|b|x", u"", {u"", u"b"}, true, u"empty\n"},
        {"headword without closing bar ends the walk", u"\n|ant|x\n|be", u"a", {u"ant"}, false, u""},
        {"only an unterminated headword matches", u"\n|ant|x\n|be", u"b", {}, false, u""},
        {"text of a final prefix alone", u"\n|", u"", {}, false, u""},
        {"empty text", u"", u"", {}, false, u""},
        {"search text longer than the text", u"\n|a|b", u"abcdef", {}, false, u""},
        {"25 of many records", ManyRecords(30), u"wA", LettersFrom(u'A', 25), true, u"x\n"},
        {"fewer than 25 records at the end", ManyRecords(30), u"wZ", LettersFrom(u'Z', 5), true, u"x\n"},
        {"text shorter than a block of the scan", u"\n|ab|c", u"ab", {u"ab"}, true, u"c"},
        {"record across the edge of the first block", Padded(6, u"\n|apple|fruit\n|b|y"), u"apple", {u"apple", u"b"},
         true, u"fruit\n"},
        {"record across the edge of a block of 32", Padded(30, u"\n|apple|fruit\n|b|y"), u"apple",
         {u"apple", u"b"}, true, u"fruit\n"},
        {"record just past a block of 32", Padded(33, u"\n|apple|fruit\n|b|y"), u"apple", {u"apple", u"b"}, true,
         u"fruit\n"},
        {"whole headword in the last starts, after the blocks", Padded(70, u"\n|apple|"), u"apple", {u"apple"}, true,
         u""},
        {"match after many blocks", Padded(1000, u"\n|apple|fruit"), u"apple", {u"apple"}, true, u"fruit"},
        {"near misses that agree at the first, second and last units", u"\n|axxxe|x\n|appla|x\n|apple|fruit",
         u"apple", {u"apple"}, true, u"fruit"},
        {"units that agree only in their low byte", u"\n|\u01E4pfel|x\n|\u00E4pfel|y", u"\u00E4pfel",
         {u"\u00E4pfel"}, true, u"y"},
        {"search text holding a record prefix", u"\n|a\n|b|x", u"a\n|b", {u"a\n"}, true, u"b"},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Listed(c.text, c.search), c.listed);
        const ArticleLookup lookup = LookUpArticle(c.text, c.search);
        EXPECT_EQ(lookup.found, c.articleFound);
        EXPECT_EQ(std::u16string(lookup.article), c.article);
        // Looked up from where the prefix scan found its first headword, as a keystroke does, the same article.
        const size_t first = FindHeadword(c.text, c.search, HeadwordMatch::Prefix);
        // With npos as the start, that is after a failed prefix scan, the lookup must find
        // nothing.
        const ArticleLookup fromFirst = LookUpArticleFrom(c.text, c.search, HeadwordStart{first});
        EXPECT_EQ(fromFirst.found, c.articleFound);
        EXPECT_EQ(std::u16string(fromFirst.article), c.article);
        // Any exact match also begins with the search text, so no match of either kind can lie
        // before the first prefix match. Starting there must give the same offset as a scan of the
        // whole text, and the portable scan must agree.
        for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
            const size_t found = FindHeadword(c.text, c.search, match);
            EXPECT_EQ(FindHeadwordFrom(c.text, c.search, match, HeadwordStart{first}), found);
            EXPECT_EQ(FindHeadwordPortable(c.text, c.search, match), found);
        }

        // The same keystroke through the headword index, which answers every search text without a bar or a
        // line feed itself and leaves the others to the scan.
        const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(c.text);
        ASSERT_TRUE(index);
        // Only these search texts may get an answer from the index itself.
        const bool indexable = c.search.find_first_of(u"|\n") == std::u16string::npos;
        const size_t indexedFirst = FindHeadwordWith(index.get(), c.text, c.search, HeadwordMatch::Prefix);
        EXPECT_EQ(ListedFrom(c.text, indexedFirst), c.listed);
        const size_t indexedExact = FindHeadwordWith(index.get(), c.text, c.search, HeadwordMatch::Exact);
        // The lookup from the exact match's offset must give the article of the whole-text lookup,
        // whether the index or the scan found that offset.
        const ArticleLookup indexed = LookUpArticleFrom(c.text, c.search, HeadwordStart{indexedExact});
        EXPECT_EQ(indexed.found, c.articleFound);
        EXPECT_EQ(std::u16string(indexed.article), c.article);
        for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
            // Find gives no value for a search with a bar or a line feed, and any value it gives
            // must equal the scan's.
            const std::optional<size_t> answer = index->Find(c.search, match);
            EXPECT_EQ(answer.has_value(), indexable);
            if (answer) {
                EXPECT_EQ(*answer, FindHeadword(c.text, c.search, match));
            }
        }

        // The same answers from the text as mapped and as pieces, scanned and through their own index.
        for (const auto& [form, text] : MappedForms(c.text)) {
            SCOPED_TRACE(form);
            EXPECT_EQ(ListedFrom(text, text.FindHeadword(c.search, HeadwordMatch::Prefix)), c.listed);
            const ArticleLookup mapped = LookUpArticle(text, c.search);
            EXPECT_EQ(mapped.found, c.articleFound);
            EXPECT_EQ(mapped.article, c.article);
            const std::unique_ptr<HeadwordIndex> ownIndex = HeadwordIndex::Build(text);
            ASSERT_TRUE(ownIndex);
            for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
                // The expected offsets come from the plain text, so the hidden record after the
                // zero unit and the piece edges must not change any answer.
                const size_t found = FindHeadword(c.text, c.search, match);
                EXPECT_EQ(text.FindHeadword(c.search, match), found);
                EXPECT_EQ(FindHeadwordWith(ownIndex.get(), text, c.search, match), found);
            }
            // The whole text read back from the stored units and pieces must equal the plain text
            // and must stop before the zero unit.
            EXPECT_EQ(text.substr(0), c.text);
        }
    }
}

// In Fruit, ant's prefix is CR at 0, line feed at 1 and bar at 2, with ant at 3; apple's prefix
// has its line feed at 14 and bar at 15, with apple at 16. The rows show that a record is seen
// only if its line feed lies at or after the offset.
TEST(ArticleScans, SearchesLookOnlyAtRecordsFromTheGivenOffset)
{
    constexpr size_t npos = std::u16string_view::npos;
    const struct {
        const char* name;
        std::u16string search;
        HeadwordMatch match;
        size_t from;
        size_t found;
        std::u16string article;
    } cases[] = {
        {"from the start", u"a", HeadwordMatch::Prefix, 0, 3, u""},
        {"from the line feed of the prefix", u"a", HeadwordMatch::Prefix, 1, 3, u""},
        {"from the bar of the prefix", u"a", HeadwordMatch::Prefix, 2, 16, u""},
        {"from the next line feed", u"apple", HeadwordMatch::Exact, 14, 16, u"fruit\r\n"},
        {"past the next prefix", u"apple", HeadwordMatch::Exact, 15, npos, u""},
        {"from the last unit", u"", HeadwordMatch::Prefix, Fruit.size() - 1, npos, u""},
        {"from the end", u"", HeadwordMatch::Prefix, Fruit.size(), npos, u""},
        {"from npos", u"", HeadwordMatch::Prefix, npos, npos, u""},
        {"from npos, exact", u"ant", HeadwordMatch::Exact, npos, npos, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // From 2 the first record's line feed is behind the offset, so the prefix search for a
        // skips ant and finds apple at 16. From 15 no apple record is left, so the exact search
        // gives npos.
        EXPECT_EQ(FindHeadword(Fruit, c.search, c.match, c.from), c.found);
        if (c.match == HeadwordMatch::Exact) {
            // The lookup takes the same offset and must fail exactly where the search found
            // nothing.
            const ArticleLookup lookup = LookUpArticle(Fruit, c.search, c.from);
            EXPECT_EQ(lookup.found, c.found != npos);
            EXPECT_EQ(std::u16string(lookup.article), c.article);
        }
    }
}

TEST(ArticleScans, SearchesFromAHeadwordLookAtThatHeadwordOn)
{
    constexpr size_t npos = std::u16string_view::npos;
    // Headwords "apple" start at 16 and 68 (record prefixes at 14 and 66).
    const std::u16string text = Fruit + u"\r\n|apple|again";
    const struct {
        const char* name;
        size_t from;
        size_t found;
    } cases[] = {
        {"from the start", 0, 16},          {"from the first unit of the text", 1, 16},
        {"from the headword's line feed", 14, 16}, {"from the headword itself", 16, 16},
        {"from just past the headword", 17, 68},   {"from the second headword", 68, 68},
        {"past the second headword", 69, npos},   {"from the end", text.size(), npos},
        {"from npos, a failed prefix scan", npos, npos},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlike a plain offset, a HeadwordStart at 16 finds the headword that begins there. Only
        // a start past 16 moves on to 68.
        EXPECT_EQ(FindHeadwordFrom(text, u"apple", HeadwordMatch::Exact, HeadwordStart{c.from}), c.found);
        EXPECT_EQ(FindHeadwordFrom(text, u"apple", HeadwordMatch::Prefix, HeadwordStart{c.from}), c.found);
        const ArticleLookup lookup = LookUpArticleFrom(text, u"apple", HeadwordStart{c.from});
        EXPECT_EQ(lookup.found, c.found != npos);
        // The first apple's article stops before the bar of the next prefix. The second apple's
        // article runs to the end of the text.
        EXPECT_EQ(std::u16string(lookup.article), c.found == 16 ? u"fruit\r\n" : c.found == 68 ? u"again" : u"");
    }
}

TEST(ArticleScans, EveryPlaceAroundTheScansBlocks)
{
    constexpr size_t npos = std::u16string_view::npos;
    // Filler of near misses that pass the vector scan's filter and fail only on the other units, cut at
    // every length: none of its cuts completes into a match with the record after it.
    const std::u16string decoys = u"\n|axxxe|\n|axxxx|x|apple|";
    const struct {
        const char* name;
        std::u16string_view record;
        bool found;
    } records[] = {
        {"whole record", u"\n|apple|fruit", true},
        {"record at the very end", u"\n|apple|", true},
        {"last unit differs", u"\n|applf|fruit", false},
        {"line feed missing", u"x|apple|fruit", false},
    };
    for (const auto& r : records) {
        for (size_t pad = 0; pad <= 80; ++pad) {
            std::u16string filler;
            // Repeating the decoys and then cutting them to `pad` gives filler of every length
            // from 0 to 80.
            while (filler.size() < pad)
                filler += decoys;
            filler.resize(pad);
            const std::u16string text = filler + std::u16string(r.record);
            SCOPED_TRACE(testing::Message() << r.name << ", after " << pad << " units");
            for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
                const size_t found = FindHeadword(text, u"apple", match);
                // A match lies two units past the filler, after the line feed and the bar.
                EXPECT_EQ(found, r.found ? pad + 2 : npos);
                EXPECT_EQ(FindHeadwordPortable(text, u"apple", match), found);
                // From every seventh offset up to the end, the two scans must give the same
                // answer.
                for (size_t from = 0; from <= text.size(); from += 7)
                    EXPECT_EQ(FindHeadword(text, u"apple", match, from), FindHeadwordPortable(text, u"apple", match, from));
            }
        }
    }
}

TEST(ArticleScans, LongTextsAreCutToWhatTheViewsTake)
{
    const std::u16string longHeadword(1500, u'h');
    const std::u16string longArticle(60000, u'a');
    // The text holds one record with a 1500-unit headword and a 60000-unit article, then a short
    // record z with an empty article.
    const std::u16string text = u"\n|" + longHeadword + u"|" + longArticle + u"\n|z|";
    const std::vector<std::u16string> listed = Listed(text, u"hhh");
    // The prefix hhh matches the long headword, and the walk goes on to z, so the list holds two
    // words.
    ASSERT_EQ(listed.size(), 2u);
    // The long headword has no surrogates, so its cut comes out exactly at the limit.
    EXPECT_EQ(listed[0].size(), ListedHeadwordLimit);
    const ArticleLookup lookup = LookUpArticle(text, longHeadword);
    EXPECT_TRUE(lookup.found);
    EXPECT_EQ(lookup.article.size(), ArticleLimit);
}

TEST(ArticleScans, CutsNeverSplitASurrogatePair)
{
    // Three x units, then one surrogate pair, gives five units with the pair at 3 and 4.
    const std::u16string pairAtEdge = std::u16string(3, u'x') + u"\U0001F600";
    const struct {
        std::u16string_view text;
        size_t limit;
        std::u16string_view cut;
    } cases[] = {
        {pairAtEdge, 4, u"xxx"},
        {pairAtEdge, 5, pairAtEdge},
        {u"abc", 10, u"abc"},
        {u"abc", 0, u""},
        // The pair ends exactly at the limit, with more after it: the cut falls after it and keeps it whole.
        {u"\U0001F600y", 2, u"\U0001F600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CutToLimit(c.text, c.limit), c.cut)
            << "limit " << c.limit << ", text of " << c.text.size() << " units";
}

TEST(ArticleRecords, LineBreaksAndZeroUnitsAreFound)
{
    const struct {
        std::u16string_view text;
        bool lineBreak;
        bool zeroUnit;
    } cases[] = {
        {u"house", false, false},
        {u"", false, false},
        {u"ho\nuse", true, false},
        {u"house\r", true, false},
        {u"\r\n", true, false},
        {std::u16string_view(u"ho\0use", 6), false, true},
        {std::u16string_view(u"\0", 1), false, true},
        {std::u16string_view(u"a\r\0", 3), true, true},
        // Other line separators and the bar are no line break; "0" is no zero unit.
        {u"a\u2028b\u0085c|d\v0", false, false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        // The cases show that only CR and LF count as a line break, and only the unit U+0000
        // counts as a zero unit.
        EXPECT_EQ(HoldsLineBreak(cases[i].text), cases[i].lineBreak) << "case " << i;
        EXPECT_EQ(HoldsZeroUnit(cases[i].text), cases[i].zeroUnit) << "case " << i;
    }
}

TEST(ArticleText, WholeFilesThatAreArticleText)
{
    // The file size is given in bytes, two per unit.
    const auto sized = [](std::u16string_view units) { return units.size() * 2; };
    // One CR may come before the first record prefix, and a final CR is accepted.
    const std::u16string compiled = u"\r\n|a|one\r\n|house|casa\r";
    const std::u16string plain = u"\n|house|casa";
    // These two texts show where the headword limit lies: 199 units are accepted, 200 are
    // rejected.
    const std::u16string longHeadword = u"\n|" + std::u16string(199, u'h') + u"|x";
    const std::u16string tooLongHeadword = u"\n|" + std::u16string(200, u'h') + u"|x";
    const struct {
        const char* name;
        std::u16string units;
        size_t fileSize;
        bool sound;
    } cases[] = {
        {"compiled text", compiled, sized(compiled), true},
        {"without the leading CR", plain, sized(plain), true},
        {"longest headword", longHeadword, sized(longHeadword), true},
        {"headword too long to pick", tooLongHeadword, sized(tooLongHeadword), false},
        {"odd size", plain, sized(plain) + 1, false},
        {"zero unit inside", u"\n|house|ca\0sa"s, 26, false},
        {"text shorter than the file", plain, sized(plain) + 2, false},
        {"empty", u"", 0, false},
        {"no record prefix", u"house|casa", 20, false},
        {"two CRs before the prefix", u"\r\r\n|a|b", 14, false},
        {"empty headword", u"\n||casa", 14, false},
        {"headword never closed", u"\n|house", 14, false},
        {"plain text", u"Hello, world\n", 26, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A file is accepted only if its size equals twice its units, it holds no zero unit, it
        // opens with a record prefix (one CR at most before it), and its headword is non-empty and
        // closed by a bar.
        EXPECT_EQ(IsArticleText(c.units, c.fileSize), c.sound);
    }
}

}  // namespace
