// Splitting a text into lines: where lines end at CR, LF and CR LF in either kind of line end, what a last line
// without an end and a last line end do, and the count.
#include "core/text/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives TextLines to the end, checking after each line that Count equals the lines given so far;
// once Next has said false, a further call must say false too. Start defaults to 0 and line ends
// to LF only.
std::vector<std::string> LinesOf(std::string_view text, size_t start = 0, LineEnds ends = LineEnds::FeedOnly)
{
    std::vector<std::string> lines;
    TextLines split(text, start, ends);
    for (std::string_view line; split.Next(line);) {
        lines.emplace_back(line);
        EXPECT_EQ(split.Count(), lines.size()) << testing::PrintToString(std::string(text));
    }
    std::string_view after;
    EXPECT_FALSE(split.Next(after)) << "a split text gave a line again";
    return lines;
}

TEST(TextLines, TableOfCases)
{
    // With LF-only ends a CR stays in the line, a final LF adds no empty line and zero bytes stay
    // as text. start skips that many bytes, as 3 skips the UTF-8 byte-order mark, and a start at
    // or past the end gives no lines.
    const struct {
        std::string_view text;
        size_t start;
        std::vector<std::string> lines;
    } cases[] = {
        {"", 0, {}},
        {"\n", 0, {""}},
        {"one", 0, {"one"}},
        {"one\n", 0, {"one"}},
        {"one\ntwo", 0, {"one", "two"}},
        {"one\n\ntwo\n", 0, {"one", "", "two"}},
        {"one\r\ntwo\r\n", 0, {"one\r", "two\r"}},
        {"one\rtwo", 0, {"one\rtwo"}},
        {"\n\n", 0, {"", ""}},
        {std::string_view("a\0b\nc", 5), 0, {std::string("a\0b", 3), "c"}},
        {"\xEF\xBB\xBFone\ntwo", 3, {"one", "two"}},
        {"one", 3, {}},
        {"one", 7, {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(LinesOf(test.text, test.start), test.lines) << testing::PrintToString(std::string(test.text));
}

// The same texts with both kinds of line end: only CR differs.
TEST(TextLines, CarriageReturnsByKindOfLineEnd)
{
    // With any line end, CR, LF and CR LF each close one line, so CR LF is one end while LF CR and
    // CR CR are two, with an empty line between.
    const struct {
        std::string_view text;
        std::vector<std::string> feedOnly;
        std::vector<std::string> any;
    } cases[] = {
        {"one\ntwo", {"one", "two"}, {"one", "two"}},
        {"one\r\ntwo", {"one\r", "two"}, {"one", "two"}},
        {"one\rtwo", {"one\rtwo"}, {"one", "two"}},
        {"one\r\n", {"one\r"}, {"one"}},
        {"one\r", {"one\r"}, {"one"}},
        {"one\n\rtwo", {"one", "\rtwo"}, {"one", "", "two"}},
        {"one\r\rtwo", {"one\r\rtwo"}, {"one", "", "two"}},
        {"one\r\n\r\ntwo", {"one\r", "\r", "two"}, {"one", "", "two"}},
        {"\r\n", {"\r"}, {""}},
        {"\r", {"\r"}, {""}},
        {"last line without an end", {"last line without an end"}, {"last line without an end"}},
        {"", {}, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(test.text)));
        EXPECT_EQ(LinesOf(test.text, 0, LineEnds::FeedOnly), test.feedOnly);
        EXPECT_EQ(LinesOf(test.text, 0, LineEnds::Any), test.any);
    }
}

TEST(TextLines, EndedTellsALastLineWithoutAnEnd)
{
    // Ended tells whether the line just returned was closed by a line end: false for a last line
    // that stops at the end of the text, and with LF-only ends a final CR is no line end.
    const struct {
        std::string_view text;
        LineEnds ends;
        std::vector<bool> ended;
    } cases[] = {
        {"one\ntwo", LineEnds::FeedOnly, {true, false}},
        {"one\ntwo\n", LineEnds::FeedOnly, {true, true}},
        {"one\r", LineEnds::FeedOnly, {false}},
        {"one\r", LineEnds::Any, {true}},
        {"one\r\ntwo", LineEnds::Any, {true, false}},
        {"\n", LineEnds::FeedOnly, {true}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(test.text)));
        TextLines split(test.text, 0, test.ends);
        std::vector<bool> ended;
        for (std::string_view line; split.Next(line);)
            ended.push_back(split.Ended());
        EXPECT_EQ(ended, test.ended);
    }
}

TEST(TextLines, UnitsOfUtf16SplitAsBytes)
{
    // TextLines16 splits UTF-16 units by the same rules; a surrogate pair holds no CR or LF unit,
    // so it comes through whole.
    const std::u16string_view text = u"h\u00E9\r\n\U0001F600\rend";
    TextLines16 split(text, 0, LineEnds::Any);
    std::vector<std::u16string> lines;
    for (std::u16string_view line; split.Next(line);)
        lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"h\u00E9", u"\U0001F600", u"end"}));
    EXPECT_EQ(split.Count(), 3u);
}

}  // namespace
