// White-space trimming of captured text and the time a capture stays pending.
#include "core/capture/capture_text.h"

#include <gtest/gtest.h>

namespace {

TEST(CaptureText, WhiteSpaceIsTrimmedFromBothEnds)
{
    const struct {
        std::u16string_view captured;
        std::u16string_view trimmed;
    } cases[] = {
        {u"  house  ", u"house"},
        {u"house", u"house"},
        {u"house\r\n", u"house"},
        {u" \thouse\t ", u"house"},
        {u"   ", u""},
        {u"", u""},
        {u" ice cream ", u"ice cream"},
        {u"\u00A0house\u00A0", u"house"},
        {u"\u000B\u000C\u0085\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000house\u180E\u200B\u2060\uFEFF", u"house"},
        {u"\r\n\t \u00A0\u3000", u""},
        {u"ice\u00A0cream\r\n", u"ice\u00A0cream"},
        // Not white space: the joiners belong to letters, and the hyphen and underscore to words.
        {u"\u200Dhouse\u200C", u"\u200Dhouse\u200C"},
        {u"-house_", u"-house_"},
        // A space carrying a combining mark is a character of its own and keeps its mark.
        {u" \u0301house", u" \u0301house"},
        {u"\t \u0301house\t", u" \u0301house"},
        {u"house \u0301", u"house \u0301"},
        {u"\U0001F600\r\n", u"\U0001F600"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TrimWhiteSpace(c.captured), c.trimmed) << "captured \"" << testing::PrintToString(std::u16string(c.captured)) << "\"";
}

TEST(CaptureText, ACaptureIsPendingForThreeSeconds)
{
    const struct {
        uint64_t hotkey;
        uint64_t now;
        bool pending;
    } cases[] = {
        {1000, 1000, true}, {1000, 3999, true}, {1000, 4000, true}, {1000, 4001, false},
        {1000, 3'600'000, false}, {5000, 4000, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CaptureStillPending(c.hotkey, c.now), c.pending) << c.hotkey << " then " << c.now;
}

}  // namespace
