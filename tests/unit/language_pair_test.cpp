// The language found in article file names, the texts built from the pair, and paths beside the executable.
#include "core/languages/language_pair.h"

#include <gtest/gtest.h>

namespace {

// The language is taken as the text after the last underscore, with a trailing .dat dropped when
// present, so Brazilian_Portuguese yields Portuguese and an empty last part yields the empty
// string. No validity check is made here.
TEST(LanguagePair, LanguageIsTheLastPartOfTheFileName)
{
    const struct {
        std::u16string_view fileName;
        std::u16string_view language;
    } cases[] = {
        {u"Articles_English_Greek.dat", u"Greek"},
        {u"Articles_English_Brazilian_Portuguese.dat", u"Portuguese"},
        {u"Articles_English_Old.Norse.dat", u"Old.Norse"},
        {u"Articles_English_Greek", u"Greek"},
        {u"Articles_English_.dat", u""},
        {u"Articles_English_\u0395\u03BB\u03BB.dat", u"\u0395\u03BB\u03BB"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LanguageFromArticleFileName(c.fileName), c.language);
}

// Only A to Z are lowered; Latin-1 and Greek capitals pass through unchanged.
TEST(LanguagePair, OnlyAsciiLettersAreLowered)
{
    EXPECT_EQ(LowerAsciiLetters(u"GrEEk"), u"greek");
    EXPECT_EQ(LowerAsciiLetters(u"\u00C0Z-9 \u0395"), u"\u00C0z-9 \u0395");
    EXPECT_EQ(LowerAsciiLetters(u""), u"");
}

TEST(LanguagePair, TitleTabsAndFileNames)
{
    EXPECT_EQ(ComposeMainWindowTitle(u"Italian"), u"Wordmere English to Italian, Italian to English Talking Dictionary");
    EXPECT_EQ(ComposeDirectionLabel(u"English", u"Greek"), u"English Greek");
    EXPECT_EQ(ComposeArticleFileSuffix(u"Greek", u"English"), u"\\Articles\\Articles_Greek_English.dat");
    EXPECT_EQ(SourceLanguage, u"English");
}

// The result is the module path up to its last backslash, followed by the suffix. When there is no
// backslash, the suffix stands alone. When the result does not fit the buffer, the empty string
// comes back.
TEST(LanguagePair, PathsBesideTheExecutable)
{
    // 3 + 500 folder units plus a 38-unit suffix gives 541 units, over the 520-unit buffer, so the
    // expected path is empty.
    const std::u16string longFolder = u"C:\\" + std::u16string(500, u'd');
    const struct {
        std::u16string modulePath;
        std::u16string_view suffix;
        std::u16string expected;
    } cases[] = {
        {u"C:\\Tools\\Dict\\wordmere.exe", u"\\Help\\Help.EN.html", u"C:\\Tools\\Dict\\Help\\Help.EN.html"},
        {u"C:\\wordmere.exe", u"\\Articles\\x.dat", u"C:\\Articles\\x.dat"},
        {longFolder + u"\\wordmere.exe", u"\\Articles\\Articles_English_Italian.dat", u""},
        {u"wordmere.exe", u"\\Configuration.dat", u"\\Configuration.dat"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ComposePathBesideModule(c.modulePath, c.suffix, 520), c.expected);
    // The composed path and its terminator must fit the buffer exactly.
    const std::u16string folder(510, u'f');
    // 510 folder units plus the 10-unit suffix make 520 units, so they need 521 with the
    // terminator: they fit a 521-unit buffer but not a 520-unit one.
    EXPECT_EQ(ComposePathBesideModule(folder + u"\\a.exe", u"\\123456789", 521).size(), 520u);
    EXPECT_EQ(ComposePathBesideModule(folder + u"\\a.exe", u"\\123456789", 520), u"");
}

}  // namespace

// Tab 0 is the English-first direction and tab 1 is its reverse. From and To place English on the
// side the direction names and the pair's second language on the other. A default pair starts with
// Italian as its second language.
TEST(LanguagePair, DirectionsTabsAndTheirLanguages)
{
    LanguagePair pair;
    EXPECT_EQ(pair.second, u"Italian") << "the second language before any is found";
    pair.second = u"Greek";
    const struct {
        Direction direction;
        int tab;
        Direction other;
        std::u16string_view from;
        std::u16string_view to;
    } cases[] = {
        {Direction::FromEnglish, 0, Direction::ToEnglish, u"English", u"Greek"},
        {Direction::ToEnglish, 1, Direction::FromEnglish, u"Greek", u"English"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TabIndexOf(c.direction), c.tab);
        EXPECT_EQ(DirectionAtTab(c.tab), c.direction);
        EXPECT_EQ(OtherDirection(c.direction), c.other);
        EXPECT_EQ(pair.From(c.direction), c.from);
        EXPECT_EQ(pair.To(c.direction), c.to);
    }
    // Any index other than 0 or 1 yields no direction.
    for (const int noTab : {-1, 2, 5})
        EXPECT_FALSE(DirectionAtTab(noTab).has_value()) << noTab;
}
