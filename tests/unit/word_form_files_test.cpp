// Word-form files as a damaged or hand-made pack can hold them: each either loads or is refused with a reason,
// and stemming afterwards neither crashes nor reads outside its memory (the sanitizer build runs this too).
#include "forms/word_stemmer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// One suffix class S that adds "s" with nothing stripped, so "house/S" yields "houses" and
// "walk/S" yields "walks".
const std::string Affixes = "SET UTF-8\nSFX S Y 1\nSFX S 0 s .\n";
// The word list's first line is its word count, here matching the two entries.
const std::string Words = "2\nhouse/S\nwalk/S\n";

// Reads a file's bytes whole and unchanged; a file that cannot be opened gives an empty string,
// which Load then refuses with a reason.
std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Exact match only: case and accents must agree.
bool Has(const std::vector<std::u16string>& forms, std::u16string_view form)
{
    return std::find(forms.begin(), forms.end(), form) != forms.end();
}

enum class Outcome { Stems, Loads, Refused };

// Each case is loaded with an empty third field, so no exception list takes part and every answer
// comes from the two Hunspell files.
TEST(WordFormFiles, DamagedFilesLoadOrAreRefusedAndStemmingStaysSound)
{
    // Both lengths pass 260: the strip is 300 bytes, and longWord is 299 'a's plus "s", 300 units,
    // long enough to reach those strips when stemmed.
    const std::string longStrip(300, 'a');
    const std::u16string longWord = std::u16string(299, u'a') + u"s";
    const struct {
        const char* what;
        std::string affixes;
        std::string words;
        // Stems: loads and "houses" still has "house"; Loads: loads, stems not asked for; Refused: null.
        Outcome outcome;
        // For a refusal: words the reason must hold, such as the number of the bad line.
        std::string reasonHolds = "";
    } cases[] = {
        {"the plain files", Affixes, Words, Outcome::Stems},
        {"a suffix strip longer than 260 bytes", Affixes + "SFX L Y 1\nSFX L " + longStrip + " s .\n",
         "3\nhouse/S\nwalk/S\n" + longStrip + "/L\n", Outcome::Stems},
        {"a prefix strip longer than 260 bytes", Affixes + "PFX P Y 1\nPFX P " + longStrip + " x .\n",
         "3\nhouse/S\nwalk/S\n" + longStrip + "/P\n", Outcome::Stems},
        {"ICONV 1 whose line lacks its second field", Affixes + "ICONV 1\nICONV a\n", Words, Outcome::Stems},
        {"OCONV 2 followed by one line", Affixes + "OCONV 2\nOCONV a b\n", Words, Outcome::Stems},
        {"REP 3 followed by one line", Affixes + "REP 3\nREP a e\n", Words, Outcome::Stems},
        {"MAP 2 followed by nothing", Affixes + "MAP 2\n", Words, Outcome::Stems},
        {"AF 2 followed by one line", "SET UTF-8\nAF 2\nAF S\nSFX S Y 1\nSFX S 0 s .\n", "2\nhouse/1\nwalk/2\n",
         Outcome::Loads},
        {"a suffix table claiming a billion lines", "SET UTF-8\nSFX S Y 999999999\nSFX S 0 s .\n", Words,
         Outcome::Stems},
        {"a suffix count with letters after its digits", "SET UTF-8\nSFX S Y 999999999M%P\nSFX S 0 s .\n", Words,
         Outcome::Stems},
        {"tables told by how their lines begin, with signed counts",
         Affixes + "MAPX +99999999999\nREPLACE 99999999\nAF\t888888888\n", Words, Outcome::Stems},
        {"BREAK and COMPOUNDRULE claiming more lines than the file has",
         Affixes + "BREAK 4000000000\nCOMPOUNDRULE 99999999999999999999\n", Words, Outcome::Stems},
        {"a word list claiming a billion words", Affixes, "1000000000\nhouse/S\nwalk/S\n", Outcome::Stems},
        {"a word list counting fewer words than it has", Affixes, "1\nhouse/S\nwalk/S\n", Outcome::Stems},
        {"a suffix count after a vertical tab", "SET UTF-8\nSFX S Y \v999999999\nSFX S 0 s .\n", Words,
         Outcome::Stems},
        {"a suffix count after a form feed", "SET UTF-8\nSFX S Y \f999999999\nSFX S 0 s .\n", Words, Outcome::Stems},
        {"a suffix count after a carriage return", "SET UTF-8\nSFX S Y \r+999999999\nSFX S 0 s .\n", Words,
         Outcome::Stems},
        {"ICONV, REP, MAP and AF counts after a vertical tab, form feed and carriage return",
         Affixes + "ICONV \v1073741825\nICONV a b\nREP \f1073741825\nREP a e\nMAP \r1073741825\nMAP ae\n"
                   "AF \v\f\r1073741825\nAF S\n",
         Words, Outcome::Stems},
        {"a word list whose count follows a vertical tab", Affixes, "\v1000000000\nhouse/S\nwalk/S\n", Outcome::Refused},
        {"a word list whose count follows a form feed", Affixes, "\f1000000000\nhouse/S\nwalk/S\n", Outcome::Refused},
        {"a word list whose count follows a carriage return", Affixes, "\r1000000000\nhouse/S\nwalk/S\n",
         Outcome::Refused},
        {"an affix file that is not UTF-8", Affixes + "SFX T Y 1\nSFX T 0 \xE9 .\n", Words, Outcome::Refused,
         "line 5 of the affix file"},
        {"a word list that is not UTF-8", Affixes, "2\nhouse/S\nw\xC3\x28lk/S\n", Outcome::Refused,
         "line 3 of the word list"},
        {"a word list with a NUL", Affixes, std::string("2\nhouse/S\nwa\0lk/S\n", 18), Outcome::Refused,
         "line 3 of the word list"},
        {"numeric flags that the words do not follow", "SET UTF-8\nFLAG num\nSFX 1 Y 1\nSFX 1 0 s .\n",
         "2\nhouse/S\nwalk/xy\n", Outcome::Loads},
        {"long flags that the words do not follow", "SET UTF-8\nFLAG long\nSFX Ss Y 1\nSFX Ss 0 s .\n",
         "2\nhouse/S\nwalk/Ssx\n", Outcome::Loads},
        {"an affix file of nothing but headers", "SET UTF-8\nPFX\nSFX\nREP\nAF\nICONV\nOCONV\nMAP\n", Words,
         Outcome::Loads},
    };
    for (const auto& test : cases) {
        std::string reason;
        // A non-null stemmer and an empty reason are not tied together here; only refusals check
        // the reason.
        const std::unique_ptr<WordStemmer> stemmer = WordStemmer::Load({test.affixes, test.words, ""}, reason);
        if (test.outcome == Outcome::Refused) {
            EXPECT_EQ(stemmer, nullptr) << test.what;
            EXPECT_FALSE(reason.empty()) << test.what;
            // With no reasonHolds given, find of an empty string returns 0, so such cases check
            // only that some reason was written.
            EXPECT_NE(reason.find(test.reasonHolds), std::string::npos)
                << test.what << ": expected the reason to hold \"" << test.reasonHolds << "\", saw \"" << reason << "\"";
            continue;
        }
        // ASSERT ends the test at the first case that should load but does not, printing the
        // loader's reason.
        ASSERT_NE(stemmer, nullptr) << test.what << ": " << reason;
        // The answers are thrown away: these probes only have to return, under the sanitizer
        // build, for each damaged table; "xhouse" can reach the P prefix and longWord the long
        // strips.
        for (const std::u16string_view word : {std::u16string_view(u"walks"), std::u16string_view(u"aab"),
                                               std::u16string_view(u"xhouse"), std::u16string_view(longWord)})
            stemmer->BaseFormsOf(word);
        // Loads cases are not asked for "houses": their flags are aliases, numbers or long flags
        // that "house/S" does not use as class S.
        if (test.outcome == Outcome::Stems) {
            EXPECT_TRUE(Has(stemmer->BaseFormsOf(u"houses"), u"house")) << test.what;
        }
    }
}

// Every count Hunspell reads with atoi, after each white space atoi skips and a sign, is lowered to the lines
// that follow: Hunspell reserves room for the whole count first (4 bytes for a billion entries once the size
// wraps on 32 bits, gigabytes on 64).
TEST(WordFormFiles, EveryTableCountIsLoweredAsHunspellReadsIt)
{
    // countField is the index of the count among the header's space-split fields: 3 for PFX and
    // SFX after the name, class and cross-product mark, 1 elsewhere.
    const struct {
        const char* header;
        size_t countField;
        const char* line;  // One line of the table.
    } tables[] = {
        {"PFX P Y", 3, "PFX P 0 x ."},        {"SFX S Y", 3, "SFX S 0 s ."},
        {"REP", 1, "REP a e"},                {"MAP", 1, "MAP ae"},
        {"ICONV", 1, "ICONV a b"},            {"OCONV", 1, "OCONV a b"},
        {"AF", 1, "AF S"},                    {"AM", 1, "AM po:x"},
        {"PHONE", 1, "PHONE A B"},            {"BREAK", 1, "BREAK -"},
        {"COMPOUNDRULE", 1, "COMPOUNDRULE AB"}, {"CHECKCOMPOUNDPATTERN", 1, "CHECKCOMPOUNDPATTERN a b"},
    };
    // Each lead is white space or a sign that atoi passes over before the digits, so the clamp
    // must read counts the way atoi does.
    const char* leads[] = {"", "\v", "\f", "\r", "\v+", "\f\r\v+", "+"};
    for (const auto& table : tables) {
        for (const char* lead : leads) {
            // 1073741825 times 4 bytes is 4294967300, which wraps to 4 on 32 bits; only one table
            // line follows it.
            const std::string affixes =
                "SET UTF-8\n" + std::string(table.header) + " " + lead + "1073741825\n" + table.line + "\n";
            const std::string what = testing::PrintToString(affixes);
            const std::string lowered = ClampedAffixes(affixes);
            // Skips the SET line, so the header under test is the second line.
            const size_t start = lowered.find('\n') + 1;
            std::vector<std::string> fields;
            // The header is split on single spaces only, so a lead such as "\v+" stays inside the
            // count field for atoi to skip again.
            std::istringstream header(lowered.substr(start, lowered.find('\n', start) - start));
            for (std::string field; std::getline(header, field, ' ');)
                fields.push_back(field);
            ASSERT_GT(fields.size(), table.countField) << what;
            // The count must read as 1, the number of table lines that actually follow.
            EXPECT_EQ(std::atoi(fields[table.countField].c_str()), 1) << what << " became " << testing::PrintToString(lowered);
            std::string reason;
            // Load gets the unlowered text and its result is not checked; the case passes as long
            // as loading returns.
            WordStemmer::Load({affixes, Words, ""}, reason);
        }
    }
}

// Debian's German dictionary as the German pack holds it, with made-up compounds that once made Hunspell read
// affix fields it had never set.
TEST(WordFormFiles, GermanCompoundsWithUberStem)
{
    std::string reason;
    // Both files come from the build's Hunspell directory; the third field is empty, so no
    // exception list is used.
    const std::unique_ptr<WordStemmer> german = WordStemmer::Load(
        {ReadFile(WORDMERE_HUNSPELL_DIR "/de_DE.aff"), ReadFile(WORDMERE_HUNSPELL_DIR "/de_DE.dic"), ""}, reason);
    ASSERT_NE(german, nullptr) << reason;
    const struct {
        std::u16string_view word;
        std::u16string_view base;  // Empty: no base form asked for, only a sound answer.
    } cases[] = {
        {u"\u00DCberuhrgro\u00DFvater", u""},
        {u"\u00DCberuhrgro\u00DFv\u00E4ter", u""},
        {u"\u00DCberuhrgro\u00DFvaters", u""},
        {u"\u00DCbergro\u00DFmutterh\u00E4user", u""},
        {u"\u00DCberh\u00E4user", u""},
        {u"\u00DCberraschungen", u""},
        {u"H\u00E4user", u"Haus"},
        {u"Kinder", u"Kind"},
    };
    // Every word is stemmed, so each compound must return; only words with a base are checked for
    // it.
    for (const auto& test : cases) {
        const std::vector<std::u16string> bases = german->BaseFormsOf(test.word);
        if (!test.base.empty()) {
            EXPECT_TRUE(Has(bases, test.base)) << testing::PrintToString(std::u16string(test.word));
        }
    }
}

}  // namespace
