// A capture's base forms: the exception list and Hunspell's stems of the shipped English files, tried in order
// against a small dictionary once the captured forms are not headwords.
#include "core/form_exceptions.h"
#include "core/utf8_text.h"
#include "core/word_forms.h"
#include "forms/word_stemmer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

WordFormFiles ShippedFiles(const std::string& language)
{
    const std::string base = std::string(WORDMERE_DICTIONARY_DIR) + "/Forms_" + language;
    return {ReadFile(base + ".aff"), ReadFile(base + ".dic"), ReadFile(base + ".exc")};
}

WordStemmer& EnglishStemmer()
{
    static std::unique_ptr<WordStemmer> stemmer = [] {
        std::string reason;
        auto loaded = WordStemmer::Load(ShippedFiles("English"), reason);
        EXPECT_NE(loaded, nullptr) << reason;
        return loaded;
    }();
    return *stemmer;
}

std::string Shown(std::u16string_view text)
{
    return testing::PrintToString(std::u16string(text));
}

TEST(WordForms, CaptureTakesTheFirstBaseFormThatIsAHeadword)
{
    const std::set<std::u16string> small = {u"axis", u"child", u"city", u"go", u"house", u"walk"};
    const struct {
        std::u16string_view captured;
        std::set<std::u16string> headwords;
        std::u16string_view searchText;
        bool stemsAsked;
    } cases[] = {
        {u"houses", small, u"house", true},
        {u"cities", small, u"city", true},
        {u"walked", small, u"walk", true},
        {u"went", small, u"go", true},
        {u"children", small, u"child", true},
        {u"Houses.", small, u"house", true},
        {u"(Went)", small, u"go", true},
        {u"WALKED", small, u"walk", true},
        // "axes" lists ax, axe and axis: the first that is a headword.
        {u"axes", small, u"axis", true},
        // A prefix taken off is another word, not a base form.
        {u"remember", {u"member", u"solve"}, u"remember", true},
        {u"resolved", {u"member", u"solve"}, u"resolved", true},
        // Stems that are not headwords: the text as today, cleaned.
        {u"dogs.", small, u"dogs", true},
        {u"xqzvb", small, u"xqzvb", true},
        // A form that is itself a headword is taken as it is, and no stem is asked for.
        {u"houses", {u"house", u"houses"}, u"houses", false},
        {u"Children,", {u"child", u"children"}, u"children", false},
        {u"went", {u"go", u"went"}, u"went", false},
        // Nothing to stem.
        {u"", small, u"", false},
        {u" (.) ", small, u"", false},
    };
    for (const auto& test : cases) {
        bool stemsAsked = false;
        const std::u16string chosen = ChooseCapturedOrBaseForm(
            test.captured, [&](std::u16string_view text) { return test.headwords.count(std::u16string(text)) > 0; },
            [&](std::u16string_view word) {
                stemsAsked = true;
                return EnglishStemmer().BaseFormsOf(word);
            });
        EXPECT_EQ(chosen, test.searchText) << "captured " << Shown(test.captured) << ": expected "
                                           << Shown(test.searchText) << ", chosen " << Shown(chosen);
        EXPECT_EQ(stemsAsked, test.stemsAsked) << "captured " << Shown(test.captured);
    }
}

TEST(WordForms, BaseFormsAreTriedInOrderOnceEachWithinTheLimit)
{
    // Base forms per word asked; what is looked up is recorded.
    const struct {
        std::u16string_view captured;
        std::vector<std::pair<std::u16string, std::vector<std::u16string>>> bases;
        std::vector<std::u16string> expectedLookups;
    } cases[] = {
        // The cleaned word's bases, then those of it lowered; repeats and the word's own forms skipped.
        {u"Abc",
         {{u"Abc", {u"Abc", u"p", u"q"}}, {u"abc", {u"q", u"r", u"abc"}}},
         {u"Abc", u"abc", u"p", u"q", u"r"}},
        // The first letter lowered is asked before all of it.
        {u"ABc",
         {{u"aBc", {u"p"}}, {u"abc", {u"q"}}},
         {u"ABc", u"aBc", u"abc", u"p", u"q"}},
        // No more than the limit of base forms.
        {u"w",
         {{u"w", {u"b1", u"b2", u"b3", u"b4", u"b5", u"b6", u"b7", u"b8"}}},
         {u"w", u"b1", u"b2", u"b3", u"b4", u"b5", u"b6"}},
        // Empty bases are never looked up.
        {u"w", {{u"w", {u"", u"b"}}}, {u"w", u"b"}},
    };
    for (const auto& test : cases) {
        std::vector<std::u16string> lookups;
        const std::u16string chosen = ChooseCapturedOrBaseForm(
            test.captured,
            [&](std::u16string_view text) {
                lookups.emplace_back(text);
                return false;
            },
            [&](std::u16string_view word) {
                for (const auto& [asked, bases] : test.bases)
                    if (asked == word)
                        return bases;
                return std::vector<std::u16string>{};
            });
        EXPECT_EQ(chosen, std::u16string(test.captured));
        EXPECT_EQ(lookups, test.expectedLookups) << "captured " << Shown(test.captured);
    }
}

TEST(WordForms, ExceptionListKeepsWellFormedPairsInFileOrder)
{
    const FormExceptions exceptions("went go\r\naxes ax\naxes axe\n\n  bad\nthree words here\n\xC3\x28 x\n"
                                    "axes axis\nm\xC3\xA4nner mann");
    EXPECT_EQ(exceptions.PairCount(), 5u);
    EXPECT_EQ(exceptions.SkippedLines(), 3u);
    EXPECT_EQ(exceptions.BasesOf(u"axes"), (std::vector<std::u16string>{u"ax", u"axe", u"axis"}));
    EXPECT_EQ(exceptions.BasesOf(u"went"), (std::vector<std::u16string>{u"go"}));
    EXPECT_EQ(exceptions.BasesOf(u"m\u00E4nner"), (std::vector<std::u16string>{u"mann"}));
    EXPECT_TRUE(exceptions.BasesOf(u"Went").empty());
    EXPECT_TRUE(exceptions.BasesOf(u"").empty());
}

TEST(WordForms, StemmerRefusesFilesItCannotReadAndOddWords)
{
    const WordFormFiles english = ShippedFiles("English");
    const struct {
        WordFormFiles files;
        const char* why;
    } refused[] = {
        {{"", english.words, ""}, "empty affix file"},
        {{"SET ISO8859-1\n", english.words, ""}, "not UTF-8"},
        {{english.affixes, "", ""}, "empty word list"},
        {{english.affixes, "house\n", ""}, "no count"},
    };
    for (const auto& test : refused) {
        std::string reason;
        EXPECT_EQ(WordStemmer::Load(test.files, reason), nullptr) << test.why;
        EXPECT_FALSE(reason.empty()) << test.why;
    }

    const std::u16string_view odd[] = {u"", u"two words", u"\xD800x", std::u16string_view(u"\0s", 2),
                                       u"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaahouses"};
    for (const std::u16string_view word : odd)
        EXPECT_TRUE(EnglishStemmer().BaseFormsOf(word).empty()) << Shown(word);
}

TEST(WordForms, ItalianPluralsStemToTheirSingular)
{
    std::string reason;
    WordFormFiles italian = ShippedFiles("Italian");
    italian.exceptions.clear();
    const auto stemmer = WordStemmer::Load(italian, reason);
    ASSERT_NE(stemmer, nullptr) << reason;
    const struct {
        std::u16string_view word;
        std::u16string_view base;
    } cases[] = {{u"gatti", u"gatto"}, {u"Gatti", u"gatto"}, {u"parlavo", u"parlare"}, {u"citt\u00E0", u""}};
    for (const auto& test : cases) {
        const std::vector<std::u16string> bases = stemmer->BaseFormsOf(test.word);
        if (test.base.empty())
            EXPECT_TRUE(bases.empty()) << Shown(test.word) << " is a base form itself";
        else
            EXPECT_NE(std::find(bases.begin(), bases.end(), test.base), bases.end())
                << Shown(test.word) << ": expected " << Shown(test.base) << " among its base forms";
    }
}

TEST(WordForms, Utf8RoundTripsAndRefusesMalformedText)
{
    const std::u16string_view texts[] = {u"", u"house", u"citt\u00E0", u"\u4E2D\u6587", u"\U0001F600x"};
    for (const std::u16string_view text : texts) {
        const std::optional<std::string> utf8 = Utf8FromUtf16(text);
        ASSERT_TRUE(utf8) << Shown(text);
        EXPECT_EQ(Utf16FromUtf8(*utf8), std::u16string(text)) << Shown(text);
    }
    EXPECT_FALSE(Utf8FromUtf16(u"\xDC00"));
    const std::string_view malformed[] = {"\x80", "\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xFF"};
    for (const std::string_view bytes : malformed)
        EXPECT_FALSE(Utf16FromUtf8(bytes)) << testing::PrintToString(std::string(bytes));
}

}  // namespace
