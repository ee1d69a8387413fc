// Lower case and joining characters from the compact tables.
#include "core/text/letter_case.h"

#include <gtest/gtest.h>

namespace {

TEST(LetterCase, LowersCapitalsOfTheCoveredScripts)
{
    const struct {
        char16_t unit;
        char16_t lowered;
    } cases[] = {
        {u'A', u'a'}, {u'Z', u'z'}, {u'a', u'a'}, {u'@', u'@'}, {u'[', u'['}, {u'1', u'1'},
        {u'\u00C0', u'\u00E0'}, {u'\u00DE', u'\u00FE'}, {u'\u00D7', u'\u00D7'}, {u'\u00DF', u'\u00DF'},
        {u'\u0100', u'\u0101'}, {u'\u0101', u'\u0101'}, {u'\u0130', u'i'}, {u'\u0131', u'\u0131'},
        {u'\u0139', u'\u013A'}, {u'\u0178', u'\u00FF'}, {u'\u017D', u'\u017E'}, {u'\u0181', u'\u0253'},
        {u'\u01C4', u'\u01C6'}, {u'\u01C5', u'\u01C6'}, {u'\u01C6', u'\u01C6'}, {u'\u0218', u'\u0219'},
        {u'\u023A', u'\u2C65'}, {u'\u0386', u'\u03AC'}, {u'\u0391', u'\u03B1'}, {u'\u03A3', u'\u03C3'},
        {u'\u03C2', u'\u03C2'}, {u'\u03A9', u'\u03C9'}, {u'\u0401', u'\u0451'}, {u'\u0410', u'\u0430'},
        {u'\u042F', u'\u044F'}, {u'\u0462', u'\u0463'}, {u'\u04C1', u'\u04C2'}, {u'\u0531', u'\u0561'},
        {u'\u1E00', u'\u1E01'}, {u'\u1EA0', u'\u1EA1'}, {u'\u1E9E', u'\u00DF'}, {u'\uFF21', u'\uFF41'},
        {u'\u10A0', u'\u10A0'}, {u'\u1F08', u'\u1F08'}, {u'\u2160', u'\u2160'}, {char16_t{0xD801}, char16_t{0xD801}},
        {char16_t{0xDC00}, char16_t{0xDC00}}, {u'\u20AC', u'\u20AC'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LowerLetter(c.unit), c.lowered) << "U+" << std::hex << static_cast<unsigned>(c.unit);
}

// The counter is char32_t because a char16_t counter would wrap at 0xFFFF and the loop would never
// end. Every unit must lower to a fixed point, and surrogates must map only to surrogates.
TEST(LetterCase, LoweringIsStableAndLeavesSurrogatesAlone)
{
    int lowered = 0;
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const char16_t once = LowerLetter(static_cast<char16_t>(unit));
        const bool surrogate = unit >= 0xD800 && unit <= 0xDFFF;
        if (once != unit)
            ++lowered;
        EXPECT_EQ(LowerLetter(once), once) << "U+" << std::hex << static_cast<unsigned>(unit);
        EXPECT_EQ(surrogate, once >= 0xD800 && once <= 0xDFFF) << "U+" << std::hex << static_cast<unsigned>(unit);
    }
    // ASCII, Latin-1 and Extended-A alone have 26 + 30 + 64 capitals; the table covers more.
    EXPECT_GT(lowered, 600);
}

// LowerFirstLetter lowers only the first unit, so text that starts with a quote or a supplementary
// character stays unchanged. A combining accent after the first letter is kept, not lowered or
// dropped.
TEST(LetterCase, FirstOrAllLettersAreLowered)
{
    const struct {
        std::u16string_view text;
        std::u16string_view first;
        std::u16string_view all;
    } cases[] = {
        {u"House", u"house", u"house"},
        {u"HOUSE", u"hOUSE", u"house"},
        {u"\"House\"", u"\"House\"", u"\"house\""},
        {u"", u"", u""},
        {u"\U00010400A", u"\U00010400A", u"\U00010400a"},
        {u"E\u0301COLE", u"e\u0301COLE", u"e\u0301cole"},
        {u"\u0394\u039F\u039C", u"\u03B4\u039F\u039C", u"\u03B4\u03BF\u03BC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LowerFirstLetter(c.text), c.first);
        EXPECT_EQ(LowerAllLetters(c.text), c.all);
    }
}

// Joining characters include code points above 0xFFFF. Spacing accents, the zero width space, a
// lone surrogate and emoji do not join.
TEST(LetterCase, JoiningCharactersAreMarksSelectorsAndJoiners)
{
    for (char32_t joining : {0x0300u, 0x0301u, 0x036Fu, 0x0483u, 0x05B0u, 0x064Bu, 0x093Eu, 0x1DC0u, 0x200Cu, 0x200Du,
                             0x20D0u, 0x3099u, 0xFE00u, 0xFE0Fu, 0xFE20u, 0x1D165u, 0xE0100u})
        EXPECT_TRUE(JoinsPrecedingCharacter(joining)) << "U+" << std::hex << static_cast<unsigned>(joining);
    for (char32_t other : {0x0000u, 0x0020u, 0x0041u, 0x00B4u, 0x02CAu, 0x200Bu, 0x2019u, 0xD800u, 0x1F600u, 0x10FFFFu})
        EXPECT_FALSE(JoinsPrecedingCharacter(other)) << "U+" << std::hex << static_cast<unsigned>(other);
}

// At the start of a surrogate pair the whole code point comes back, while an index on its low
// half, or on an unpaired high half at the end, returns that unit alone.
TEST(LetterCase, CodePointsAreReadWholeOrAsLoneUnits)
{
    const std::u16string_view text = u"a\U0001F600\xD83D";
    EXPECT_EQ(CodePointAt(text, 0), U'a');
    EXPECT_EQ(CodePointAt(text, 1), U'\U0001F600');
    EXPECT_EQ(CodePointAt(text, 2), char32_t{0xDE00});
    EXPECT_EQ(CodePointAt(text, 3), char32_t{0xD83D});
}

}  // namespace

// FoldedLetters lowers case and strips accents, whether they are precomposed or combining. Letters
// without a decomposition are only lowered.
TEST(LetterCase, FoldingIgnoresAccentsAndCaseOfLatinAndGreekOnly)
{
    const struct {
        std::u16string text;
        std::u16string folded;
    } cases[] = {
        {u"Perch\u00E9", u"perche"},
        // The first and the last accented capitals of Latin-1.
        {u"\u00C0 \u00DD", u"a y"},
        {u"\u00DCBER", u"uber"},
        {u"Vi\u1EC7t", u"viet"},
        {u"citta\u0300", u"citta"},
        {u"\u0386\u03B8\u03AE\u03BD\u03B1", u"\u03B1\u03B8\u03B7\u03BD\u03B1"},
        // Letters of their own stay: Cyrillic \u0439, the sharp s, \u00F8 (no decomposition).
        {u"\u0419\u043E\u0434", u"\u0439\u043E\u0434"},
        {u"Stra\u00DFe", u"stra\u00DFe"},
        {u"\u00D8l", u"\u00F8l"},
        {u"", u""},
    };
    for (const auto& test : cases)
        EXPECT_EQ(FoldedLetters(test.text), test.folded) << testing::PrintToString(test.text);
}
