// Names of a language's files, the languages a folder holds, and the test of an article file's text.
#include "core/languages/language_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// The name rules as the cases fix them: dots, inner spaces and non-ASCII letters are accepted, and
// the length limit falls between 60 and 61 units. Rejected names are the empty name, English in
// any letter case, any name holding an underscore (the separator in the composed file names), path
// separators, a drive colon, wildcards, quotes, angle brackets, the bar, control characters and an
// embedded zero unit, and any name that starts with a space or ends with a dot or space.
TEST(LanguageFiles, UsableNames)
{
    const struct {
        std::u16string name;
        bool usable;
    } cases[] = {
        {u"Greek", true},
        {u"Portuguese", true},
        {u"Old.Norse", true},
        {u"Norwegian Nynorsk", true},
        {u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC", true},
        {std::u16string(60, u'x'), true},
        {std::u16string(61, u'x'), false},
        {u"", false},
        {u"English", false},
        {u"eNGLISH", false},
        {u"Brazilian_Portuguese", false},
        {u"..\\..\\Windows", false},
        {u"a/b", false},
        {u"C:", false},
        {u"Gr*k", false},
        {u"Gr?k", false},
        {u"\"Greek\"", false},
        {u"<Greek>", false},
        {u"Gr|k", false},
        {u"Greek\r\n", false},
        {u"Gr\0k"s, false},
        {u"Greek.", false},
        {u"Greek ", false},
        {u" Greek", false},
    };
    for (const auto& c : cases) {
        // The trace copies each UTF-16 unit into a char, so the failure report names ASCII cases
        // readably.
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        EXPECT_EQ(IsUsableLanguageName(c.name), c.usable);
    }
}

// The language written first in an article file name is the side being looked up, so the
// English-first name belongs to the FromEnglish direction. ComposeWordFormFileName takes the
// extension with its dot, and WordFormFileNames lists the four word form files in this order, the
// notice last.
TEST(LanguageFiles, ComposedNames)
{
    EXPECT_EQ(ComposeArticleFileName(u"English", u"Greek"), u"Articles_English_Greek.dat");
    EXPECT_EQ(ComposeArticleFileName(u"Greek", u"English"), u"Articles_Greek_English.dat");
    EXPECT_EQ(ComposeNoticeFileName(u"Greek", u"English"), u"Notice_Greek_English.txt");
    EXPECT_EQ(ComposeUserArticlesFileName(u"English", u"Greek"), u"MyArticles_English_Greek.dat");
    EXPECT_EQ(ComposeWordFormFileName(u"English", u".exc"), u"Forms_English.exc");
    EXPECT_EQ(WordFormFileNames(u"Greek"), (std::vector<std::u16string>{u"Forms_Greek.aff", u"Forms_Greek.dic",
                                                                        u"Forms_Greek.exc", u"Notice_Forms_Greek.txt"}));
}

// ReadArticleFileName matches the prefix, English and the extension without regard to ASCII letter
// case, but returns the language as the file spells it. English in the second part gives
// FromEnglish, and English in the third gives ToEnglish. A name is refused when both parts are
// English, neither is English, a part is empty, the language holds an underscore, the extension
// differs or anything follows .dat, or the prefix is not exactly Articles.
TEST(LanguageFiles, ReadFileNames)
{
    const struct {
        std::u16string fileName;
        bool read;
        std::u16string language;
        Direction direction;
    } cases[] = {
        {u"Articles_English_Greek.dat", true, u"Greek", Direction::FromEnglish},
        {u"Articles_Greek_English.dat", true, u"Greek", Direction::ToEnglish},
        {u"articles_english_greek.DAT", true, u"greek", Direction::FromEnglish},
        {u"Articles_ENGLISH_Old.Norse.dat", true, u"Old.Norse", Direction::FromEnglish},
        {u"Articles_English_English.dat", false, u"", Direction::FromEnglish},
        {u"Articles_English_Brazilian_Portuguese.dat", false, u"", Direction::FromEnglish},
        {u"Articles_Greek_German.dat", false, u"", Direction::FromEnglish},
        {u"Articles_English_.dat", false, u"", Direction::FromEnglish},
        {u"Articles__English.dat", false, u"", Direction::FromEnglish},
        {u"Articles_English_Greek.txt", false, u"", Direction::FromEnglish},
        {u"Articles_English_Greek.dat.partial", false, u"", Direction::FromEnglish},
        {u"MyArticles_English_Greek.dat", false, u"", Direction::FromEnglish},
        {u"Notice_English_Greek.txt", false, u"", Direction::FromEnglish},
        {u"Articles_EnglishGreek.dat", false, u"", Direction::FromEnglish},
        {u"Articles_.dat", false, u"", Direction::FromEnglish},
        {u".dat", false, u"", Direction::FromEnglish},
        {u"", false, u"", Direction::FromEnglish},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.fileName.begin(), c.fileName.end()));
        const auto parts = ReadArticleFileName(c.fileName);
        // The assert guards the reads below, and a mismatch ends the whole test rather than only
        // this case.
        ASSERT_EQ(parts.has_value(), c.read);
        if (parts) {
            EXPECT_EQ(parts->language, c.language);
            EXPECT_EQ(parts->direction, c.direction);
        }
    }
}

// InstalledLanguages lists a language only when both of its direction files are present, ignores
// files that are not article files, and sorts the result by name. Files that differ only in letter
// case count as one, and the entry is spelled as an English-first file spells it.
TEST(LanguageFiles, InstalledLanguagesHaveBothFiles)
{
    const struct {
        const char* name;
        std::vector<std::u16string> fileNames;
        std::vector<std::u16string> languages;
    } cases[] = {
        {"empty folder", {}, {}},
        {"one pair", {u"Articles_English_Italian.dat", u"Articles_Italian_English.dat"}, {u"Italian"}},
        {"sorted by name, whatever the order of files",
         {u"Articles_Italian_English.dat", u"Articles_Greek_English.dat", u"Articles_English_Italian.dat",
          u"FreeDict-eng-ita.txt", u"Articles_English_Greek.dat"},
         {u"Greek", u"Italian"}},
        {"a lone direction is not installed",
         {u"Articles_English_Greek.dat", u"Articles_German_English.dat", u"Articles_English_Italian.dat",
          u"Articles_Italian_English.dat"},
         {u"Italian"}},
        {"letter case of Windows names; the English-first file names the language",
         {u"ARTICLES_GREEK_ENGLISH.DAT", u"Articles_English_Greek.dat", u"articles_english_greek.dat"},
         {u"Greek"}},
        {"temporary and unusable names are not languages",
         {u"Articles_English_Greek.dat.partial", u"Articles_Greek_English.dat.partial",
          u"Articles_English_Old_Norse.dat", u"Articles_Old_Norse_English.dat"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(InstalledLanguages(c.fileNames), c.languages);
    }
}

}  // namespace
