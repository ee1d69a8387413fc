// A capture's base forms: the shipped English lists (WordNet's exceptions and lemmas) and Italian files, tried
// in order against a small dictionary once the captured forms are not headwords.
#include "core/capture/english_lemmas.h"
#include "core/capture/form_exceptions.h"
#include "core/text/letter_case.h"
#include "core/capture/word_forms.h"
#include "forms/word_stemmer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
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
    return {ReadFile(base + ".aff"), ReadFile(base + ".dic"), ReadFile(base + ".exc"), ReadFile(base + ".lem")};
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

WordStemmer& ItalianStemmer()
{
    static std::unique_ptr<WordStemmer> stemmer = [] {
        std::string reason;
        auto loaded = WordStemmer::Load(ShippedFiles("Italian"), reason);
        EXPECT_NE(loaded, nullptr) << reason;
        return loaded;
    }();
    return *stemmer;
}

TEST(WordForms, CaptureTakesTheFirstBaseFormThatIsAHeadword)
{
    const std::set<std::u16string> small = {u"axis", u"child", u"city", u"go", u"house", u"walk"};
    // Words that rules or Hunspell could reach from forms of other words: doe (does), new (news), corn (corner).
    const std::set<std::u16string> english = {u"John", u"can", u"child", u"clock", u"corn", u"do", u"doe",
                                              u"new", u"recover", u"refuse", u"rock", u"teacher", u"they", u"will"};
    const std::set<std::u16string> italian = {u"acqua", u"anno",   u"bella",  u"bello", u"dire",  u"e",
                                              u"fare",  u"fatto",  u"mano",   u"ora",   u"perch\u00E9",
                                              u"pi\u00F9", u"prendere", u"pu\u00F2", u"uomo", u"universit\u00E0",
                                              u"uovo",  u"venire", u"volere", u"\u00E8"};
    enum Files { None, English, Italian };
    const struct {
        std::u16string_view captured;
        std::set<std::u16string> headwords;
        std::u16string_view searchText;
        bool stemsAsked;
        std::u16string_view language = u"English";
        Files files = English;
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

        // English possessives and contractions: the word before them, then its base forms.
        {u"John's", english, u"John", false},
        {u"JOHN\u2019S", english, u"John", true},
        {u"children's", english, u"child", true},
        {u"teachers'", english, u"teacher", true},
        {u"they're", english, u"they", false},
        {u"can't", english, u"can", false},
        {u"Won\u2019t", english, u"will", false},
        // Hunspell gives does only doe, of another meaning; a contraction of it is do, and WordNet's
        // lemmatiser finds do for does too, its verb being far the more common.
        {u"doesn't", english, u"do", false},
        {u"does", english, u"do", true},
        // Participles Hunspell has as words of their own find their verb through WordNet.
        {u"attached", {u"attach"}, u"attach", true},
        {u"interested", {u"interest"}, u"interest", true},
        {u"married", {u"marry"}, u"marry", true},
        {u"blessed", {u"bless"}, u"bless", true},
        {u"learned", {u"learn"}, u"learn", true},
        // Plurals of "-ing" nouns: the noun, and never the verb or another word Hunspell's "-ings" rule gives.
        {u"paintings", {u"paint", u"painting"}, u"painting", true},
        {u"Paintings", {u"paint"}, u"Paintings", true},
        {u"settings", {u"set", u"sett", u"setting"}, u"setting", true},
        {u"settings", {u"set", u"sett"}, u"settings", true},
        {u"rings", {u"re"}, u"rings", true},
        {u"things", {u"the", u"thing"}, u"thing", true},
        {u"wings", {u"w"}, u"wings", true},
        // WordNet's rules where Hunspell gives only a prefix taken off ("fuse", "cover").
        {u"refused", english, u"refuse", true},
        {u"Recovered", english, u"recover", true},
        // Wrong-answer guards: a word of its own gets neither Hunspell's nor a rule's ending taken off...
        {u"news", english, u"news", true},
        {u"corner", english, u"corner", true},
        // ...but an "-ing" noun of the list still finds its verb, as the dictionaries mostly lack such nouns.
        {u"running", {u"run"}, u"run", true},
        // The whole word first, and with a typographic apostrophe as the dictionary writes it.
        {u"o'clock", {u"o'clock", u"clock"}, u"o'clock", false},
        {u"O\u2019clock", {u"o'clock", u"clock"}, u"o'clock", false},
        {u"rock'n'roll", english, u"rock'n'roll", true},
        // Elision is for the languages that elide.
        {u"l'acqua", {u"acqua"}, u"l'acqua", true},

        // Italian elision: the word after the article, then its base forms.
        {u"l'acqua", italian, u"acqua", false, u"Italian", Italian},
        {u"L\u2019acqua", italian, u"acqua", false, u"Italian", Italian},
        {u"dell'anno,", italian, u"anno", false, u"Italian", Italian},
        {u"un'ora", italian, u"ora", false, u"Italian", Italian},
        {u"quell'uomo", italian, u"uomo", false, u"Italian", Italian},
        {u"dell'acque", italian, u"acqua", true, u"Italian", Italian},
        {u"l'acqua", {u"l'acqua", u"acqua"}, u"l'acqua", false, u"Italian", Italian},
        // Accents typed as apostrophes, only when no other form is a headword.
        {u"perche'", italian, u"perch\u00E9", true, u"Italian", Italian},
        {u"Piu'", italian, u"pi\u00F9", true, u"Italian", Italian},
        {u"puo\u2019", italian, u"pu\u00F2", true, u"Italian", Italian},
        {u"e'", italian, u"e", false, u"Italian", Italian},
        // Italian irregular verbs and participles, feminine and plural forms, from the full-form lexicon.
        {u"vuole", italian, u"volere", true, u"Italian", Italian},
        {u"dissero", italian, u"dire", true, u"Italian", Italian},
        {u"presa", italian, u"prendere", true, u"Italian", Italian},
        {u"venga", italian, u"venire", true, u"Italian", Italian},
        {u"uova", italian, u"uovo", true, u"Italian", Italian},
        {u"mani", italian, u"mano", true, u"Italian", Italian},
        {u"nell'uova", italian, u"uovo", true, u"Italian", Italian},
        // Wrong-answer guards: the adjective before the noun of its feminine, the noun before the verb of its
        // participle, and a headword as written before any of its base forms.
        {u"belle", italian, u"bello", true, u"Italian", Italian},
        {u"fatti", italian, u"fatto", true, u"Italian", Italian},
        {u"bella", italian, u"bella", false, u"Italian", Italian},
        // Accents left out: the one headword that the word is with accents and case ignored.
        {u"perche", italian, u"perch\u00E9", true, u"Italian", Italian},
        {u"Universita.", italian, u"universit\u00E0", true, u"Italian", Italian},
        {u"dell'universita", italian, u"universit\u00E0", true, u"Italian", Italian},
        {u"citta", {u"citt\u00E0", u"Citt\u00E0"}, u"citt\u00E0", true, u"Italian", Italian},
        {u"Citta", {u"citt\u00E0", u"Citt\u00E0"}, u"Citt\u00E0", true, u"Italian", Italian},
        {u"cafe", {u"caf\u00E9"}, u"caf\u00E9", true},
        {u"caf\u00E8", {u"cafe"}, u"cafe", true},
        // Ambiguous without its accents (French p\u00EAche, p\u00E9ch\u00E9): nothing is guessed.
        {u"peche", {u"p\u00EAche", u"p\u00E9ch\u00E9"}, u"peche", false, u"French", None},
        {u"PECHE", {u"p\u00EAche", u"P\u00EAche", u"p\u00E9ch\u00E9"}, u"PECHE", false, u"French", None},
        // French elision, in a language without word-form files.
        {u"qu'il", {u"il"}, u"il", false, u"French", None},
        {u"jusqu\u2019ici", {u"ici"}, u"ici", false, u"French", None},
    };
    for (const auto& test : cases) {
        bool stemsAsked = false;
        const BaseFormSource stems = [&](std::u16string_view word) {
            stemsAsked = true;
            return (test.files == Italian ? ItalianStemmer() : EnglishStemmer()).BaseFormsOf(word);
        };
        const FoldedHeadwordSource folded = [&](std::u16string_view word) {
            std::vector<std::u16string> found;
            for (const std::u16string& headword : test.headwords)
                if (FoldedLetters(headword) != headword && FoldedLetters(headword) == word)
                    found.push_back(headword);
            return found;
        };
        const std::u16string chosen = ChooseCapturedOrBaseForm(
            test.captured, [&](std::u16string_view text) { return test.headwords.count(std::u16string(text)) > 0; },
            test.files == None ? BaseFormSource() : stems, test.language, folded);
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
        std::u16string_view language = u"";
    } cases[] = {
        // Every step in order: the captured forms, the shortened word with its apostrophe made typewriter and
        // as it stands, their base forms, rules detached from the words all lower, accents.
        {u"Dell\u2019Acque'",
         {{u"acque", {u"acqua"}}},
         {u"Dell\u2019Acque'", u"Dell\u2019Acque", u"dell\u2019Acque'", u"dell\u2019Acque", u"dell\u2019acque'",
          u"dell\u2019acque", u"Dell'Acque", u"dell'Acque", u"dell'acque", u"Acque", u"acque", u"acqua",
          u"Dell\u2019Acqu\u00E8", u"Dell\u2019Acqu\u00E9", u"dell\u2019Acqu\u00E8", u"dell\u2019Acqu\u00E9",
          u"dell\u2019acqu\u00E8", u"dell\u2019acqu\u00E9"},
         u"Italian"},
        {u"Refused", {}, {u"Refused", u"refused", u"refuse", u"refus"}, u"English"},
        // A word its source names as a word of its own gets no rule.
        {u"news", {{u"news", {u"news", u"new"}}}, {u"news", u"new"}, u"English"},
        // Rules are English only.
        {u"refused", {}, {u"refused"}, u"Italian"},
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
            },
            test.language);
        EXPECT_EQ(chosen, ChooseCapturedSearchText(test.captured, [](std::u16string_view) { return false; }));
        EXPECT_EQ(lookups, test.expectedLookups) << "captured " << Shown(test.captured);
    }
}

TEST(WordForms, ExceptionListKeepsWellFormedPairsInFileOrder)
{
    // A line that begins with a lone continuation byte (0x80) is no ASCII.
    const FormExceptions exceptions("went go\r\naxes ax\naxes axe\n\n  bad\nthree words here\n\xC3\x28 x\n"
                                    "\x80 x\naxes axis\nm\xC3\xA4nner mann");
    EXPECT_EQ(exceptions.PairCount(), 5u);
    EXPECT_EQ(exceptions.SkippedLines(), 4u);
    EXPECT_EQ(exceptions.BasesOf(u"axes"), (std::vector<std::u16string>{u"ax", u"axe", u"axis"}));
    EXPECT_EQ(exceptions.BasesOf(u"went"), (std::vector<std::u16string>{u"go"}));
    EXPECT_EQ(exceptions.BasesOf(u"m\u00E4nner"), (std::vector<std::u16string>{u"mann"}));
    EXPECT_TRUE(exceptions.BasesOf(u"Went").empty());
    EXPECT_TRUE(exceptions.BasesOf(u"").empty());
}

TEST(WordForms, StemmerRefusesFilesItCannotReadAndOddWords)
{
    const WordFormFiles italian = ShippedFiles("Italian");
    const struct {
        WordFormFiles files;
        const char* why;
    } refused[] = {
        {{"", italian.words, ""}, "empty affix file"},
        {{"SET ISO8859-1\n", italian.words, ""}, "not UTF-8"},
        {{italian.affixes, "", ""}, "empty word list"},
        {{italian.affixes, "casa\n", ""}, "no count"},
    };
    for (const auto& test : refused) {
        std::string reason;
        EXPECT_EQ(WordStemmer::Load(test.files, reason), nullptr) << test.why;
        EXPECT_FALSE(reason.empty()) << test.why;
    }
    // Neither Hunspell file, as English ships: the lists alone.
    std::string reason;
    const auto listsAlone = WordStemmer::Load({"", "", "went go\n"}, reason);
    ASSERT_NE(listsAlone, nullptr) << reason;
    EXPECT_EQ(listsAlone->BaseFormsOf(u"went"), std::vector<std::u16string>{u"go"});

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
            EXPECT_EQ(bases, std::vector<std::u16string>{std::u16string(test.word)})
                << Shown(test.word) << " is a base form itself";
        else
            EXPECT_NE(std::find(bases.begin(), bases.end(), test.base), bases.end())
                << Shown(test.word) << ": expected " << Shown(test.base) << " among its base forms";
    }
}

TEST(WordForms, WordsOfTheirOwnComeFirstAndKeepOnlyStemsThatChangeThem)
{
    const struct {
        bool english;
        std::u16string_view word;
        std::vector<std::u16string> bases;
    } cases[] = {
        // WordNet lists these as words of their own, and nothing that only lacks their ending.
        {true, u"news", {u"news"}},
        {true, u"corner", {u"corner"}},
        // A word of its own keeps what the lemmatiser finds, in the order of its senses' use.
        {true, u"attached", {u"attached", u"attach"}},
        {true, u"running", {u"running", u"run"}},
        {true, u"going", {u"going", u"go"}},
        {true, u"forth", {u"forth"}},
        // No word of its own: do before doe.
        {true, u"does", {u"do", u"doe"}},
        {true, u"doing", {u"do"}},
        // The exception list counts for a word of its own as for any.
        {true, u"found", {u"found", u"find"}},
        {true, u"houses", {u"house"}},
        // WordNet lists names in lower case: the lemma also in the capture's case.
        {true, u"Sundays", {u"sunday", u"Sunday"}},
        {true, u"ABCs", {u"ABCs", u"abc", u"ABC"}},
        // A stem that changes the word is kept: the participle fatto of fare.
        {false, u"fatto", {u"fatto", u"fare"}},
        {false, u"gatti", {u"gatto"}},
    };
    for (const auto& test : cases) {
        WordStemmer& stemmer = test.english ? EnglishStemmer() : ItalianStemmer();
        EXPECT_EQ(stemmer.BaseFormsOf(test.word), test.bases) << Shown(test.word);
    }
}

TEST(WordForms, ShortenedAndDetachedForms)
{
    const struct {
        std::u16string_view word;
        std::u16string_view language;
        std::vector<std::u16string> shortened;
    } shortened[] = {
        {u"children's", u"English", {u"children"}},
        {u"we\u2019ll", u"English", {u"we"}},
        {u"I'm", u"English", {u"I"}},
        {u"shan't", u"English", {u"shall"}},
        {u"Can't", u"English", {u"Can"}},
        {u"DOESN'T", u"English", {u"DOES", u"do"}},
        {u"'s", u"English", {}},
        {u"o'clock", u"English", {}},
        {u"nell'isola", u"Italian", {u"isola"}},
        {u"C'\u00E8", u"Italian", {u"\u00E8"}},
        {u"l'", u"Italian", {}},
        {u"'acqua", u"Italian", {}},
        {u"rock'n'roll", u"Italian", {}},
        {u"d'accord", u"French", {u"accord"}},
        {u"d'accord", u"German", {}},
    };
    for (const auto& test : shortened)
        EXPECT_EQ(ShortenedForms(test.word, test.language), test.shortened) << Shown(test.word);

    // In the lemmatiser's order, nouns, verbs, adjectives, each candidate once.
    const struct {
        std::u16string_view word;
        std::vector<std::u16string> detached;
    } detached[] = {
        {u"boxes", {u"boxe", u"box"}},
        {u"churches", {u"churche", u"church"}},
        {u"women", {u"woman"}},
        {u"flies", {u"flie", u"fly", u"fli"}},
        {u"hoping", {u"hope", u"hop"}},
        {u"biggest", {u"bigg", u"bigge"}},
        {u"s", {}},
        {u"", {}},
    };
    for (const auto& test : detached)
        EXPECT_EQ(DetachedForms(test.word), test.detached) << Shown(test.word);
}

TEST(WordForms, FullFormListsAreSearchedWhereTheyLie)
{
    // Sorted by form: a view kept by its owner, searched by halves, with no copy of its own.
    const auto text = std::make_shared<const std::string>("ax axe\naxes ax\r\naxes axis\nb c\nbad\nwent go\nz y");
    const FormExceptions held(HeldText(*text, text));
    EXPECT_EQ(held.MemoryBytes(), 0u);
    EXPECT_EQ(held.PairCount(), 6u);
    EXPECT_EQ(held.SkippedLines(), 1u);
    const struct {
        std::u16string_view form;
        std::vector<std::u16string> bases;
    } cases[] = {
        {u"ax", {u"axe"}}, {u"axes", {u"ax", u"axis"}}, {u"b", {u"c"}}, {u"bad", {}}, {u"went", {u"go"}},
        {u"z", {u"y"}},    {u"a", {}},                  {u"axe", {}},   {u"zz", {}},  {u"", {}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(held.BasesOf(test.form), test.bases) << Shown(test.form);
    // Not sorted: searched in a sorted copy of its own.
    const FormExceptions unsorted("went go\nax axe\n");
    EXPECT_GT(unsorted.MemoryBytes(), 0u);
    EXPECT_EQ(unsorted.BasesOf(u"ax"), std::vector<std::u16string>{u"axe"});
    EXPECT_EQ(unsorted.BasesOf(u"went"), std::vector<std::u16string>{u"go"});
    // A copy short enough to sit inside its string object still holds once the list is moved, as a stemmer's is.
    FormExceptions moved(FormExceptions("b c\na d\n"));
    const FormExceptions movedAgain(std::move(moved));
    EXPECT_EQ(movedAgain.BasesOf(u"a"), std::vector<std::u16string>{u"d"});
    EXPECT_EQ(movedAgain.BasesOf(u"b"), std::vector<std::u16string>{u"c"});

    const auto lemmaText = std::make_shared<const std::string>(
        "basic a4\nbe v1\ndo n0 v13\ndoe n0\nnews n3\nprobable a2\nquick a5 r1\nready a4 v1\nsticky a2\n");
    const EnglishLemmas lemmas(HeldText(*lemmaText, lemmaText));
    EXPECT_EQ(lemmas.PartsOf(u"do"), Noun | Verb);
    EXPECT_EQ(lemmas.PartsOf(u"quick"), Adjective | Adverb);
    EXPECT_EQ(lemmas.PartsOf(u"new"), 0);
    // Each rule once, confirmed in the part of speech it makes; beyond morphy's own, -ied, -ier and -iest of a
    // word in -y, and -ly adverbs of their adjective.
    const struct {
        std::u16string_view word;
        std::vector<std::u16string> lemmas;
    } lemmaCases[] = {
        {u"does", {u"do", u"doe"}}, {u"news", {}},             {u"readied", {u"ready"}},
        {u"stickiest", {u"sticky"}}, {u"quickly", {u"quick"}}, {u"basically", {u"basic"}},
        {u"probably", {u"probable"}}, {u"doers", {}},           {u"quick", {}},
    };
    for (const auto& test : lemmaCases)
        EXPECT_EQ(lemmas.LemmasOf(test.word, FormExceptions()), test.lemmas) << Shown(test.word);
}

TEST(WordForms, GermanComparisonsGenitivesAndSpellings)
{
    // The lexicon's forms in -e of the adjectives here.
    const BaseFormSource lexicon = [](std::u16string_view word) {
        const std::map<std::u16string, std::u16string> forms = {
            {u"gro\u00DFe", u"gro\u00DF"}, {u"sch\u00F6ne", u"sch\u00F6n"}, {u"alte", u"alt"},
            {u"kluge", u"klug"},          {u"muss", u"m\u00FCssen"}};
        const auto form = forms.find(std::u16string(word));
        return form == forms.end() ? std::vector<std::u16string>{} : std::vector<std::u16string>{form->second};
    };
    const struct {
        std::u16string_view word;
        std::vector<std::u16string> forms;
    } detached[] = {
        {u"gr\u00F6\u00DFeren", {u"gro\u00DF"}}, {u"gr\u00F6\u00DFten", {u"gro\u00DF"}},
        {u"sch\u00F6nsten", {u"sch\u00F6n"}},   {u"\u00E4ltesten", {u"alt"}},
        {u"kl\u00FCgste", {u"klug"}},           {u"Hauses", {u"Haus", u"Hause"}},
        {u"Jahrs", {u"Jahr"}},                   {u"lauter", {}},
        {u"Ost", {}},                            {u"", {}},
    };
    for (const auto& test : detached)
        EXPECT_EQ(GermanDetachedForms(test.word, lexicon), test.forms) << Shown(test.word);

    const struct {
        std::u16string_view word;
        std::u16string_view respelled;
    } spellings[] = {
        {u"mu\u00DF", u"muss"},   {u"Schloss", u"Schlo\u00DF"}, {u"Stra\u00DFe", u"Strasse"},
        {u"Haus", u""},           {u"", u""},
    };
    for (const auto& test : spellings)
        EXPECT_EQ(RespelledSharpS(test.word), test.respelled) << Shown(test.word);

    // The other spelling only when the word as written finds nothing, through every try.
    const struct {
        std::u16string_view captured;
        std::set<std::u16string> headwords;
        std::u16string_view searchText;
    } captures[] = {
        {u"mu\u00DF", {u"m\u00FCssen"}, u"m\u00FCssen"},
        {u"Schlo\u00DF.", {u"Schloss"}, u"Schloss"},
        {u"Schloss", {u"Schlo\u00DF"}, u"Schlo\u00DF"},
        {u"da\u00DF", {u"da\u00DF", u"dass"}, u"da\u00DF"},
        {u"Gr\u00F6\u00DFeren", {u"gro\u00DF"}, u"gro\u00DF"},
        {u"Fl\u00FCsse", {u"Fluss"}, u"Fl\u00FCsse"},
    };
    for (const auto& test : captures) {
        const std::u16string chosen = ChooseCapturedOrBaseForm(
            test.captured, [&](std::u16string_view text) { return test.headwords.count(std::u16string(text)) > 0; },
            lexicon, u"German");
        EXPECT_EQ(chosen, test.searchText) << "captured " << Shown(test.captured);
    }
}

}  // namespace
