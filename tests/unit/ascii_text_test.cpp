// Letter case of A to Z alone: the units lowered and the names that count as the same.
#include "core/text/ascii_text.h"

#include <gtest/gtest.h>

namespace {

std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

// The expected values show that only 'A' to 'Z' move, each by 32: 'M' (0x4D) becomes 'm' (0x6D).
// '@' sits just before 'A', '[' just after 'Z', '`' just before 'a' and '{' just after 'z', so
// they catch an off-by-one at either end of the range.
TEST(AsciiText, OnlyAToZAreLowered)
{
    const struct {
        char16_t unit;
        char16_t lowered;
    } cases[] = {
        {u'A', u'a'}, {u'Z', u'z'}, {u'M', u'm'}, {u'a', u'a'}, {u'z', u'z'},
        // The neighbours of A and Z, and letters with a case of their own beyond ASCII.
        {u'@', u'@'}, {u'[', u'['}, {u'`', u'`'}, {u'{', u'{'}, {u'\u00C0', u'\u00C0'}, {u'\u0395', u'\u0395'},
        {u'\uFF21', u'\uFF21'}, {u'\0', u'\0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LowerAsciiLetter(c.unit), c.lowered) << "unit " << static_cast<unsigned>(c.unit);
}

TEST(AsciiText, NamesAreTheSameWhateverTheCaseOfAToZ)
{
    const struct {
        std::u16string_view a;
        std::u16string_view b;
        bool same;
    } cases[] = {
        {u"English", u"english", true},
        {u"ENGLISH", u"English", true},
        {u"", u"", true},
        {u"Greek", u"Greek", true},
        {u"Greek", u"Greeks", false},
        {u"Greek", u"Gree", false},
        {u"", u"a", false},
        {u"\u00C0rabic", u"\u00E0rabic", false},
        {u"\u0395", u"\u03B5", false},
        {u"[", u"{", false},
        {u"@", u"`", false},
    };
    for (const auto& c : cases) {
        // Each pair is checked in both orders, so the comparison must be symmetric. "[" and "{"
        // differ by 32, as a case pair does, but they are not letters and must compare different.
        EXPECT_EQ(SameIgnoringAsciiCase(c.a, c.b), c.same) << Narrow(c.a) << " and " << Narrow(c.b);
        EXPECT_EQ(SameIgnoringAsciiCase(c.b, c.a), c.same) << Narrow(c.b) << " and " << Narrow(c.a);
    }
}

// UINT64_MAX is the widest value, at 20 digits, and 0 checks that a lone digit is still written.
TEST(AsciiText, CountsInDecimalDigits)
{
    const struct {
        uint64_t value;
        std::u16string_view text;
    } cases[] = {
        {0, u"0"}, {7, u"7"}, {10, u"10"}, {49997, u"49997"}, {UINT64_MAX, u"18446744073709551615"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalText(c.value), c.text) << c.value;
}

}  // namespace
