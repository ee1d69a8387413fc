// The headword index against the headword scans: odd texts, many records across its blocks, stopping and memory.
#include "core/articles/headword_index.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using namespace std::string_literals;

namespace {

constexpr size_t npos = std::u16string_view::npos;

// Where the headword of `record`, which is once in `text`, starts; npos for none.
size_t HeadwordOfRecord(const std::u16string& text, const std::optional<std::u16string>& record)
{
    if (!record)
        return npos;
    const size_t at = text.find(*record);
    EXPECT_NE(at, npos) << "the case's record is not in its text";
    EXPECT_EQ(text.find(*record, at + 1), npos) << "the case's record is in its text twice";
    return at == npos ? npos : at + 2;
}

TEST(HeadwordIndex, AnswersAsTheScansDo)
{
    const std::u16string longer(1000, u'h');
    const std::u16string limit(999, u'h');
    const std::u16string longHeadwords = u"\n|" + longer + u"|first\n|" + limit + u"|second";
    const struct {
        const char* name;
        std::u16string text;
        std::u16string search;
        // The records, each once in the text, whose headwords the prefix and the exact lookup find.
        std::optional<std::u16string> prefix;
        std::optional<std::u16string> exact;
    } cases[] = {
        {"unsorted: the first in text order wins", u"\n|apricot|1\n|apple|2\n|ap|3", u"ap", u"\n|apricot|1",
         u"\n|ap|3"},
        {"unsorted: a later record that sorts first loses", u"\n|b|1\n|ab|2\n|a|3", u"a", u"\n|ab|2", u"\n|a|3"},
        {"repeated headwords: the first", u"\n|b|1\n|a|2\n|b|3\n|a|4", u"a", u"\n|a|2", u"\n|a|2"},
        {"repeated headwords: the first, found late", u"\n|b|1\n|a|2\n|b|3\n|a|4", u"b", u"\n|b|1", u"\n|b|1"},
        {"text starting with a bar", u"|a|1\n|a|2", u"a", u"\n|a|2", u"\n|a|2"},
        {"text starting with a record", u"\n|a|1", u"a", u"\n|a|1", u"\n|a|1"},
        {"headword closed at the very end", u"\n|b|1\n|a|", u"a", u"\n|a|", u"\n|a|"},
        {"open last headword: a prefix match, never an exact one", u"\n|b|1\n|a", u"a", u"\n|a", std::nullopt},
        {"open last headword longer than the search", u"\n|b|1\n|abc", u"ab", u"\n|abc", std::nullopt},
        {"open last headword shorter than the search", u"\n|b|1\n|ab", u"abc", std::nullopt, std::nullopt},
        {"open last headword after an earlier match", u"\n|ab|1\n|a", u"a", u"\n|ab|1", std::nullopt},
        {"final prefix alone: the empty search", u"x|1\n|", u"", u"\n|", std::nullopt},
        {"final prefix alone: any other search", u"x|1\n|", u"x", std::nullopt, std::nullopt},
        {"text ending in a line feed", u"\n|a|1\n", u"", u"\n|a|1", std::nullopt},
        {"text ending in a bar", u"\n|a|1|", u"a", u"\n|a|1|", u"\n|a|1|"},
        {"empty headwords", u"\n|b|x\n||y\n||z", u"", u"\n|b|x", u"\n||y"},
        {"stray bars in an article", u"\n|a|x|b|y\n|b|z", u"b", u"\n|b|z", u"\n|b|z"},
        {"stray prefix in an article begins a headword with a line feed", u"\n|a|x\n|b\n|c|y", u"b", u"\n|b\n|c",
         std::nullopt},
        {"stray prefix in an article is a record of its own", u"\n|a|x\n|b\n|c|y", u"c", u"\n|c|y", u"\n|c|y"},
        {"headword of a line feed before a record", u"\n|\n|a|", u"a", u"\n|a|", u"\n|a|"},
        {"code-unit order, not the alphabet", u"\n|\u00E9|1\n|z|2\n|E|3\n|\uFFFF|4\n|e|5", u"\uFFFF", u"\n|\uFFFF|4",
         u"\n|\uFFFF|4"},
        {"surrogate pairs", u"\n|\U0001F600a|1\n|\U0001F600|2\n|\uE000|3", u"\U0001F600", u"\n|\U0001F600a|1",
         u"\n|\U0001F600|2"},
        {"a lone high surrogate", u"\n|\U0001F600a|1\n|\U0001F600|2", u"\xD83D", u"\n|\U0001F600a|1", std::nullopt},
        {"a headword with unit zero after the search sorts after it", u"\n|a\0b|1\n|a|2\n|a\1|3"s, u"a", u"\n|a\0b|1"s, u"\n|a|2"},
        {"search longer than every headword", u"\n|a|b", u"abcdef", std::nullopt, std::nullopt},
        {"empty text", u"", u"", std::nullopt, std::nullopt},
        {"one unit", u"\n", u"", std::nullopt, std::nullopt},
        {"headwords of 1000 and 999 units, the longer first", longHeadwords, limit,
         u"\n|" + longer + u"|first", u"\n|" + limit + u"|second"},
        {"a search cut at 494 units in a long headword", longHeadwords, std::u16string(494, u'h'),
         u"\n|" + longer + u"|first", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(c.text);
        ASSERT_TRUE(index);
        const size_t prefix = HeadwordOfRecord(c.text, c.prefix);
        const size_t exact = HeadwordOfRecord(c.text, c.exact);
        EXPECT_EQ(FindHeadword(c.text, c.search, HeadwordMatch::Prefix), prefix) << "the scan disagrees with the case";
        EXPECT_EQ(FindHeadword(c.text, c.search, HeadwordMatch::Exact), exact) << "the scan disagrees with the case";
        EXPECT_EQ(index->Find(c.search, HeadwordMatch::Prefix), std::optional<size_t>(prefix));
        EXPECT_EQ(index->Find(c.search, HeadwordMatch::Exact), std::optional<size_t>(exact));
    }
}

TEST(HeadwordIndex, LeavesSearchesWithABarOrALineFeedToTheScan)
{
    const std::u16string text = u"\n|a\n|b|x\n|a|y|z";
    const struct {
        std::u16string search;
        size_t prefix;
        size_t exact;
    } cases[] = {
        {u"a\n|b", 2, 2},
        {u"a|y", 10, 10},
        {u"\n", npos, npos},
        {u"|", npos, npos},
    };
    const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(text);
    ASSERT_TRUE(index);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "search of " << c.search.size() << " units");
        EXPECT_EQ(index->Find(c.search, HeadwordMatch::Prefix), std::nullopt);
        EXPECT_EQ(index->Find(c.search, HeadwordMatch::Exact), std::nullopt);
        EXPECT_EQ(FindHeadwordWith(index.get(), text, c.search, HeadwordMatch::Prefix), c.prefix);
        EXPECT_EQ(FindHeadwordWith(index.get(), text, c.search, HeadwordMatch::Exact), c.exact);
    }
}

TEST(HeadwordIndex, AnIndexOfAnotherTextIsNotAsked)
{
    const std::u16string indexed = u"\n|a|1\n|b|2";
    const std::u16string other = u"\n|b|2\n|a|1";
    const std::u16string shorter = indexed.substr(0, 5);
    const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(indexed);
    ASSERT_TRUE(index);
    EXPECT_EQ(FindHeadwordWith(index.get(), indexed, u"b", HeadwordMatch::Exact), 7u);
    EXPECT_EQ(FindHeadwordWith(index.get(), other, u"b", HeadwordMatch::Exact), 2u);
    EXPECT_EQ(FindHeadwordWith(index.get(), std::u16string_view(indexed).substr(0, 5), u"b", HeadwordMatch::Prefix),
              npos);
    EXPECT_EQ(FindHeadwordWith(nullptr, other, u"a", HeadwordMatch::Prefix), 7u);
    EXPECT_EQ(FindHeadwordWith(nullptr, shorter, u"a", HeadwordMatch::Exact), 2u);
}

// splitmix64, so the texts are the same on every run.
struct Random {
    uint64_t state;
    uint64_t Next()
    {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    size_t Below(size_t bound) { return static_cast<size_t>(Next() % bound); }
};

// Every string of the letters `letters` up to `length` units long, the empty one included.
std::vector<std::u16string> AllWords(std::u16string_view letters, size_t length)
{
    std::vector<std::u16string> words{u""};
    for (size_t begin = 0, end = 1, size = 1; size <= length; ++size) {
        for (size_t i = begin; i < end; ++i) {
            for (const char16_t letter : letters)
                words.push_back(words[i] + letter);
        }
        begin = end;
        end = words.size();
    }
    return words;
}

enum class RecordOrder { Random, Ascending, Descending };

// `count` records of short headwords of three letters in `order`; now and then a stray prefix or bar in an
// article, and, for `openEnd`, a last headword that no bar closes.
std::u16string ManyRecords(size_t count, RecordOrder order, bool openEnd)
{
    Random random{count * 8 + static_cast<size_t>(order) * 2 + openEnd};
    std::vector<std::u16string> headwords(count);
    for (std::u16string& headword : headwords) {
        for (size_t length = random.Below(6); length > 0; --length)
            headword += u"abc"[random.Below(3)];
    }
    if (order == RecordOrder::Ascending)
        std::sort(headwords.begin(), headwords.end());
    if (order == RecordOrder::Descending)
        std::sort(headwords.rbegin(), headwords.rend());
    std::u16string text;
    for (size_t i = 0; i < count; ++i) {
        text += u"\n|" + headwords[i];
        if (!openEnd || i + 1 < count)
            text += random.Below(50) == 0 ? u"\n|x|" : random.Below(50) == 0 ? u"b|a|" : u"|z";
    }
    return text;
}

TEST(HeadwordIndex, ManyRecordsInEveryOrderAcrossItsBlocks)
{
    // Few letters and short headwords, so that searches match many records, in runs of every length at every
    // place of the sorted order. In descending order the first record in the text is the last of its run.
    const std::vector<std::u16string> searches = AllWords(u"abc", 4);
    for (const size_t records : {1, 31, 32, 33, 64, 65, 97, 200, 3000}) {
        for (const RecordOrder order : {RecordOrder::Random, RecordOrder::Ascending, RecordOrder::Descending}) {
            for (const bool openEnd : {false, true}) {
                const std::u16string text = ManyRecords(records, order, openEnd);
                const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(text);
                ASSERT_TRUE(index);
                for (const std::u16string& search : searches) {
                    for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
                        const std::optional<size_t> found = index->Find(search, match);
                        const size_t scanned = FindHeadword(text, search, match);
                        if (found != std::optional<size_t>(scanned)) {
                            ADD_FAILURE() << records << " records in order " << static_cast<int>(order)
                                          << ", open end " << openEnd << ", search of " << search.size()
                                          << " units, " << (match == HeadwordMatch::Exact ? "exact" : "prefix")
                                          << ": the scan found " << scanned << ", the index "
                                          << (found ? std::to_string(*found) : "nothing");
                            return;
                        }
                    }
                }
            }
        }
    }
}

TEST(HeadwordIndex, CountsEveryRecordPrefixAndKeepsToTwelveBytesARecord)
{
    std::u16string text;
    for (int i = 0; i < 20000; ++i)
        text += u"\n|w" + std::u16string(1, static_cast<char16_t>(u'A' + i % 50)) + u"|x";
    text += u"y|\n|\n|open";
    const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(text);
    ASSERT_TRUE(index);
    EXPECT_EQ(index->RecordCount(), 20002u);
    EXPECT_LE(index->MemoryBytes(), 12 * index->RecordCount());
    EXPECT_GE(index->MemoryBytes(), 4 * index->RecordCount());
    EXPECT_EQ(index->Text().substr(0), text);
}

TEST(HeadwordIndex, StopsWhenAsked)
{
    std::u16string text;
    for (int i = 0; i < 1000; ++i)
        text += u"\n|a|x";
    std::atomic<bool> stop{true};
    EXPECT_EQ(HeadwordIndex::Build(text, &stop), nullptr);
    stop = false;
    EXPECT_NE(HeadwordIndex::Build(text, &stop), nullptr);
}

// Stored units laid out in fresh pages so that they end where a page that faults on any read begins, as a
// mapped file's view ends; the pages can be swapped for zeros, as the fault handler does with a lost view.
class GuardedText {
public:
    explicit GuardedText(const std::u16string& stored)
    {
        const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        const size_t bytes = stored.size() * sizeof(char16_t);
        textBytes_ = (bytes + page - 1) / page * page;
        base_ = static_cast<char*>(
            mmap(nullptr, textBytes_ + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
        EXPECT_NE(base_, MAP_FAILED);
        units_ = reinterpret_cast<char16_t*>(base_ + textBytes_ - bytes);
        std::memcpy(units_, stored.data(), bytes);
        size_ = stored.size();
        EXPECT_EQ(mprotect(base_ + textBytes_, page, PROT_NONE), 0);
    }
    ~GuardedText() { munmap(base_, textBytes_ + static_cast<size_t>(sysconf(_SC_PAGESIZE))); }

    PieceText Text() const { return PieceText::OfStored(std::u16string_view(units_, size_), nullptr); }
    // Zero pages at the same addresses in one step, as MAP_FIXED gives them.
    void SwapInZeros()
    {
        EXPECT_EQ(mmap(base_, textBytes_, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0),
                  static_cast<void*>(base_));
    }

private:
    char* base_ = nullptr;
    size_t textBytes_ = 0;
    char16_t* units_ = nullptr;
    size_t size_ = 0;
};

// A view that turned to zeros has no bar after its headwords: every reader must stop at the text's end (the
// page after it faults) and the build must end soon after its stop or the fault flag, though with zeros each
// comparison reads to the end and the whole build would take hours. A million records, swapped for zeros
// 50 ms into the build: the stop set 200 ms later, or the fault flag set at once.
TEST(HeadwordIndex, ReadersStopAtTheEndOfAViewThatTurnedToZeros)
{
    Random random{7};
    std::u16string records;
    for (int i = 0; i < 1000000; ++i) {
        records += u"\n|";
        for (size_t length = 3 + random.Below(6); length > 0; --length)
            records += u"abcdefghij"[random.Below(10)];
        records += u"|x";
    }
    const std::u16string stored = StoredText(records);
    for (const bool faultFlag : {false, true}) {
        SCOPED_TRACE(faultFlag ? "the fault flag set at the swap" : "stopped 200 ms after the swap");
        GuardedText guarded(stored);
        std::atomic<bool> stop{false};
        std::atomic<bool> fault{false};
        std::atomic<bool> swapped{false};
        std::thread swapper([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            guarded.SwapInZeros();
            swapped = true;
            if (faultFlag) {
                fault = true;
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                stop = true;
            }
        });
        const std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(guarded.Text(), &stop, &fault);
        const bool builtBeforeTheSwap = !swapped.load();
        swapper.join();
        ASSERT_FALSE(builtBeforeTheSwap) << "the index was built within 50 ms; the text is too small to test this";
        // Records found before the swap have no headword left to sort; with none found the build may end first.
        if (faultFlag) {
            EXPECT_EQ(index, nullptr);
        }
    }
}

}  // namespace

TEST(HeadwordIndex, FindsHeadwordsWithAccentsAndCaseIgnored)
{
    // Two pieces, so that headwords are read across runs too; "citt\u00E0" twice, answered once.
    const std::u16string text = u"\n|citt\u00E0|1\n|Citt\u00E0|2\n|cafe|3\n|p\u00EAche|4\n|p\u00E9ch\u00E9|5"
                                u"\n|citt\u00E0|6\n|universita\u0300|7\n|\u00DCber|8\n|uber|9\n|Zoo|10";
    const auto index = HeadwordIndex::Build(text);
    ASSERT_NE(index, nullptr);
    const struct {
        std::u16string folded;
        size_t limit;
        std::vector<std::u16string> headwords;
    } cases[] = {
        {u"citta", 5, {u"citt\u00E0", u"Citt\u00E0"}},
        {u"citta", 1, {u"citt\u00E0"}},
        {u"peche", 5, {u"p\u00EAche", u"p\u00E9ch\u00E9"}},
        // Decomposed accents fold as precomposed ones do.
        {u"universita", 5, {u"universita\u0300"}},
        // A headword that folding leaves as it is is no folded one: the caller looks it up exactly.
        {u"uber", 5, {u"\u00DCber"}},
        // Z, the last capital, is folded as the others are.
        {u"zoo", 5, {u"Zoo"}},
        {u"cafe", 5, {}},
        {u"Citta", 5, {}},
        {u"", 5, {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(index->HeadwordsFoldedAs(test.folded, test.limit), test.headwords)
            << testing::PrintToString(test.folded);
}
