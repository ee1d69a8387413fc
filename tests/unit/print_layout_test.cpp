// Layout of a printed article: name, margins, font size, wrapped lines and pages.
#include "core/articles/print_layout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Gives a LineFit that takes one unit per character, up to `units`, so every width in the wrap
// cases is a count of UTF-16 units.
LineFit FixedWidth(size_t units)
{
    return [units](std::u16string_view text) { return std::min(text.size(), units); };
}

// Copies each view into an owned string so gtest can compare it with the expected vectors and
// print both; the views point into the article, which must still be alive here.
std::vector<std::u16string> Owned(const std::vector<std::u16string_view>& lines)
{
    return {lines.begin(), lines.end()};
}

TEST(PrintLayout, DocumentNameIsTheProgramAndTheHeadword)
{
    // The name is the fixed program name, a spaced hyphen, then the headword unchanged, blanks and
    // accented letters included.
    EXPECT_EQ(PrintDocumentName(u"house"), u"Wordmere - house");
    EXPECT_EQ(PrintDocumentName(u"ice cream"), u"Wordmere - ice cream");
    EXPECT_EQ(PrintDocumentName(u"perch\u00e9"), u"Wordmere - perch\u00e9");
}

TEST(PrintLayout, TextAreaLiesTwoCentimetresInsideTheSheetAndWithinWhatIsPrintable)
{
    // Tracing the first case: the 236-dot margin less the 75-dot unreachable edge gives 161 left
    // and top, the right is 2480 − 236 − 75 = 2169 and the bottom 3508 − 236 − 75 = 3197. When the
    // edge passes the margin or the sheet is narrower than two margins, the sides clamp to 0 and
    // to the printable size.
    const struct {
        const char* name;
        PaperMetrics paper;
        TextArea area;
    } cases[] = {
        // A4 at 300 dpi with a quarter inch the printer cannot reach: 2 cm are 236 dots.
        {"A4 300 dpi", {300, 300, 2480, 3508, 75, 75, 2329, 3358}, {161, 161, 2169, 3197}},
        {"A4 600 dpi, no unprintable edge", {600, 600, 4961, 7016, 0, 0, 4961, 7016}, {472, 472, 4489, 6544}},
        {"different resolutions across and down", {300, 600, 2480, 7016, 0, 0, 2480, 7016}, {236, 472, 2244, 6544}},
        {"unprintable edge wider than the margin", {300, 300, 2480, 3508, 300, 400, 1880, 2708}, {0, 0, 1880, 2708}},
        // Without a sheet size the unprintable edge is taken to be as wide on both sides.
        {"sheet size not reported", {300, 300, 0, 0, 75, 75, 2329, 3358}, {161, 161, 2168, 3197}},
        {"sheet narrower than both margins", {300, 300, 400, 3508, 0, 0, 400, 3508}, {0, 0, 400, 3508}},
        {"no printable part", {300, 300, 2480, 3508, 0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // With no sheet size the width becomes 75 + 2329 + 75 = 2479, so the right side is 2479 −
        // 236 − 75 = 2168.
        const TextArea area = PageTextArea(c.paper);
        EXPECT_EQ(area, c.area) << c.name << ": got " << area.left << ", " << area.top << ", " << area.right << ", "
                                << area.bottom;
    }
}

TEST(PrintLayout, FontHeightScalesWithTheResolutionAndKeepsItsSign)
{
    // The height is scaled by new over old resolution and rounded to nearest, not truncated: −11 ×
    // 600 / 96 = −68.75 gives −69, and 13 × 300 / 96 = 40.625 gives 41. A zero resolution on
    // either side leaves the height unchanged.
    const struct {
        int height, from, to, scaled;
    } cases[] = {
        {-11, 96, 300, -34}, {-11, 96, 600, -69}, {13, 96, 300, 41}, {0, 96, 300, 0},
        {-11, 96, 96, -11},  {-11, 0, 300, -11},  {-11, 96, 0, -11}, {-16, 120, 300, -40},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ScaleFontHeight(c.height, c.from, c.to), c.scaled) << c.height << " from " << c.from << " to " << c.to;
}

TEST(PrintLayout, LinesBreakWhereTheArticleDoesAndWrapAtBlanks)
{
    // CR, LF and CR LF each end a line, a final line end adds no empty line, and CR CR LF is two
    // ends. A line breaks at a blank and drops the blanks there, but leading blanks stay and
    // count, as in "   ab"; a tab is no break point, and a run without blanks is cut at the width.
    // At width 3 the line stops at "ab" rather than split the pair; at width 1 a whole pair still
    // takes a line.
    const struct {
        std::u16string_view article;
        size_t width;
        std::vector<std::u16string> lines;
    } cases[] = {
        {u"", 10, {}},
        {u"house", 10, {u"house"}},
        {u"house", 5, {u"house"}},
        {u"casa\nabitazione", 20, {u"casa", u"abitazione"}},
        {u"casa\r\nabitazione", 20, {u"casa", u"abitazione"}},
        {u"casa\rabitazione", 20, {u"casa", u"abitazione"}},
        {u"casa\n\nabitazione", 20, {u"casa", u"", u"abitazione"}},
        {u"casa\r\r\n", 20, {u"casa", u""}},
        {u"casa\n", 20, {u"casa"}},
        {u"\n", 20, {u""}},
        {u"one two three", 7, {u"one two", u"three"}},
        {u"one two three", 6, {u"one", u"two", u"three"}},
        {u"ab   cd", 3, {u"ab", u"cd"}},
        {u"  indented line", 20, {u"  indented line"}},
        {u"   abcdefgh", 5, {u"   ab", u"cdefg", u"h"}},
        {u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}},
        {u"a\tb c", 3, {u"a\tb", u"c"}},
        // Nothing fits: still one character a line, so the text is never lost.
        {u"abc", 0, {u"a", u"b", u"c"}},
        // A surrogate pair stays whole on one line.
        {u"ab\U0001F600cd", 3, {u"ab", u"\U0001F600c", u"d"}},
        {u"\U0001F600\U0001F600", 1, {u"\U0001F600", u"\U0001F600"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Owned(WrapArticleLines(c.article, FixedWidth(c.width))), c.lines)
            << "article \"" << testing::PrintToString(std::u16string(c.article)) << "\" at width " << c.width;
}

TEST(PrintLayout, ALongArticleLosesNothingAndKeepsItsOrder)
{
    // 49,999 units of numbered words in lines of varying length, as long as the article view takes.
    std::u16string article;
    // Each word is "w" and its number in decimal, built by inserting digits at position 1 from the
    // lowest: 42 becomes "w2" then "w42", and word 0 stays "w". Every 17th word ends with CR LF,
    // the others with a blank.
    for (int word = 0; article.size() < 49'999; ++word) {
        std::u16string text = u"w";
        for (int n = word; n != 0; n /= 10)
            text.insert(1, 1, static_cast<char16_t>(u'0' + n % 10));
        article += text + (word % 17 == 16 ? u"\r\n" : u" ");
    }
    article.resize(49'999);
    const std::vector<std::u16string_view> lines = WrapArticleLines(article, FixedWidth(60));

    std::u16string printed;
    for (const std::u16string_view line : lines) {
        EXPECT_LE(line.size(), 60u);
        printed += line;
    }
    // Blanks may vanish at breaks and line ends become breaks, so both sides drop them; since the
    // printed side drops only blanks, a CR or LF left inside a line would show up as a difference.
    std::u16string expected = article;
    std::erase_if(expected, [](char16_t unit) { return unit == u' ' || unit == u'\r' || unit == u'\n'; });
    std::erase_if(printed, [](char16_t unit) { return unit == u' '; });
    EXPECT_EQ(printed, expected);
}

TEST(PrintLayout, PagesTakeTheLinesInOrderWithRoomForTheHeadingOnTheFirst)
{
    const struct {
        size_t lineCount, firstPageLines, otherPageLines;
        std::vector<PageLines> pages;
    } cases[] = {
        {0, 10, 20, {{0, 0}}},
        {5, 10, 20, {{0, 5}}},
        {10, 10, 20, {{0, 10}}},
        {11, 10, 20, {{0, 10}, {10, 1}}},
        {55, 10, 20, {{0, 10}, {10, 20}, {30, 20}, {50, 5}}},
        {3, 0, 0, {{0, 1}, {1, 1}, {2, 1}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitIntoPages(c.lineCount, c.firstPageLines, c.otherPageLines), c.pages)
            << c.lineCount << " lines, " << c.firstPageLines << " then " << c.otherPageLines << " a page";
}

TEST(PrintLayout, FootTextNumbersThePage)
{
    EXPECT_EQ(PageFootText(1, 1), u"Page 1 of 1");
    EXPECT_EQ(PageFootText(2, 13), u"Page 2 of 13");
    EXPECT_EQ(PageFootText(10, 100), u"Page 10 of 100");
}

TEST(PrintLayout, PageRangeIsCutToTheDocument)
{
    // Pages count from 1: a start of 0 is raised to 1 and an end past the document is cut to its
    // last page; a start past the last page, a start after the end, or no pages give no span.
    const struct {
        size_t from, to, pageCount;
        std::optional<PageSpan> span;
    } cases[] = {
        {1, 65535, 3, PageSpan{1, 3}}, {2, 2, 3, PageSpan{2, 2}}, {2, 3, 3, PageSpan{2, 3}},
        {0, 2, 3, PageSpan{1, 2}},     {4, 9, 3, std::nullopt},   {3, 1, 5, std::nullopt},
        {1, 1, 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PagesToPrint(c.from, c.to, c.pageCount), c.span) << c.from << " to " << c.to << " of " << c.pageCount;
}

}  // namespace
