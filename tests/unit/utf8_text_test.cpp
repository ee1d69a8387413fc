// UTF-8 and UTF-16 conversions: round trips, where a malformed text is first found, and what stands in for an
// unpaired surrogate.
#include "core/text/utf8_text.h"

#include <gtest/gtest.h>

namespace {

std::string Shown(std::u16string_view text)
{
    return testing::PrintToString(std::u16string(text));
}

TEST(Utf8Text, WholeTextsRoundTrip)
{
    const std::u16string_view texts[] = {u"", u"house", u"citt\u00E0", u"\u4E2D\u6587", u"\U0001F600x",
                                         u"\u007F\u0080\u07FF\u0800\uFFFF\U00010000\U0010FFFF"};
    for (const std::u16string_view text : texts) {
        const std::optional<std::string> utf8 = Utf8FromUtf16(text);
        ASSERT_TRUE(utf8) << Shown(text);
        EXPECT_EQ(Utf16FromUtf8(*utf8), std::u16string(text)) << Shown(text);
        EXPECT_EQ(Utf8FromUtf16Replacing(text), *utf8) << Shown(text);
    }
}

TEST(Utf8Text, DecodingStopsAtTheFirstMalformedSequence)
{
    const struct {
        std::string_view utf8;
        size_t firstBad;
        std::u16string_view before;
    } cases[] = {
        {"", Utf8Valid, u""},
        {"caf\xC3\xA9", Utf8Valid, u"caf\u00E9"},
        {"\xF0\x9F\x98\x80", Utf8Valid, u"\U0001F600"},
        {"\x80", 0, u""},
        {"ab\xC3", 2, u"ab"},
        {"a\xC0\xAF", 1, u"a"},                 // overlong "/"
        {"\xE0\x80\x80", 0, u""},               // overlong NUL in three bytes
        {"x\xED\xA0\x80y", 1, u"x"},            // an encoded surrogate
        {"x\xED\xB0\x80y", 1, u"x"},            // an encoded low surrogate
        {"\xF4\x90\x80\x80", 0, u""},           // past U+10FFFF
        {"\xF8\x88\x80\x80\x80", 0, u""},       // a five-byte lead
        {"\xFF", 0, u""},
        {"ok\xE2\x82", 2, u"ok"},               // cut short at the end
        {"\xC3\xA9\xC3(", 2, u"\u00E9"},        // a continuation that is not one
    };
    for (const auto& test : cases) {
        std::u16string out = u"<";
        EXPECT_EQ(AppendUtf16FromUtf8(test.utf8, out), test.firstBad) << testing::PrintToString(std::string(test.utf8));
        EXPECT_EQ(out, u"<" + std::u16string(test.before)) << testing::PrintToString(std::string(test.utf8));
        EXPECT_EQ(Utf16FromUtf8(test.utf8).has_value(), test.firstBad == Utf8Valid)
            << testing::PrintToString(std::string(test.utf8));
    }
}

TEST(Utf8Text, UnpairedSurrogatesAreRefusedOrReplaced)
{
    const struct {
        std::u16string_view text;
        std::string_view replaced;
    } cases[] = {
        {u"\xDC00", "\xEF\xBF\xBD"},
        {u"a\xD800", "a\xEF\xBF\xBD"},
        {u"\xD800" u"b", "\xEF\xBF\xBD" "b"},
        {u"\xDC00\xD800", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& test : cases) {
        EXPECT_FALSE(Utf8FromUtf16(test.text)) << Shown(test.text);
        EXPECT_EQ(Utf8FromUtf16Replacing(test.text), test.replaced) << Shown(test.text);
    }
}

}  // namespace
