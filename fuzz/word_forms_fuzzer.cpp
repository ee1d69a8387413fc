// Fuzz target: the base forms of any word through the shipped English and Italian word-form files (the
// exception lists and Hunspell), and a capture's choice among them and its shortened, detached, accented and
// folded forms, against the properties they must have.
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/text/letter_case.h"
#include "core/capture/word_forms.h"
#include "forms/word_stemmer.h"
#include "fuzz/fuzz_check.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Loaded once: the files take a second to read, and a capture reads them once too.
WordStemmer& StemmerOf(bool english)
{
    static const auto load = [](const char* language) {
        const std::string base = std::string(WORDMERE_DICTIONARY_DIR) + "/Forms_" + language;
        std::string reason;
        auto stemmer = WordStemmer::Load(
            {ReadFile(base + ".aff"), ReadFile(base + ".dic"), ReadFile(base + ".exc"), ReadFile(base + ".lem")}, reason);
        if (!stemmer) {
            std::fprintf(stderr, "cannot load %s: %s\n", base.c_str(), reason.c_str());
            std::abort();
        }
        return stemmer;
    };
    static std::unique_ptr<WordStemmer> english_ = load("English");
    static std::unique_ptr<WordStemmer> italian_ = load("Italian");
    return english ? *english_ : *italian_;
}

bool IsValidUtf16(std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] >= 0xDC00 && text[i] <= 0xDFFF)
            return false;
        if (text[i] >= 0xD800 && text[i] <= 0xDBFF && (++i == text.size() || text[i] < 0xDC00 || text[i] > 0xDFFF))
            return false;
    }
    return true;
}

void CheckBaseForms(std::u16string_view word, const std::vector<std::u16string>& forms)
{
    for (size_t i = 0; i < forms.size(); ++i) {
        CheckThat(!forms[i].empty(), "an empty base form");
        CheckThat(i == 0 || forms[i] != word, "a base form equal to the word but the first");
        CheckThat(IsValidUtf16(forms[i]), "a base form that is not whole UTF-16");
        CheckThat(std::find(forms.begin() + i + 1, forms.end(), forms[i]) == forms.end(), "a base form twice");
    }
    if (word.size() > WordStemmer::WordLengthLimit)
        CheckThat(forms.empty(), "base forms of a word over the length limit");
}

// Headwords that fold to `folded`: it with an accent on its first vowel, and that as a capital, as many as
// `count` asks.
std::vector<std::u16string> AccentedHeadwords(std::u16string_view folded, size_t count)
{
    static constexpr std::u16string_view Vowels = u"aeiou";
    static constexpr std::u16string_view Accented = u"\u00E0\u00E8\u00EC\u00F2\u00F9";
    std::vector<std::u16string> headwords;
    const size_t at = folded.find_first_of(Vowels);
    if (at == std::u16string_view::npos || count == 0)
        return headwords;
    std::u16string accented(folded);
    accented[at] = Accented[Vowels.find(folded[at])];
    headwords.push_back(accented);
    if (count > 1 && accented[0] >= u'a' && accented[0] <= u'z') {
        accented[0] = static_cast<char16_t>(accented[0] - u'a' + u'A');
        headwords.push_back(accented);
    }
    return headwords;
}

// A dictionary that has whatever is looked up at lookup `found` (none when past the limits), and `folded` of
// the headwords that fold to each folded word asked for.
void CheckChoice(WordStemmer& stemmer, std::u16string_view language, std::u16string_view captured, size_t found,
                 size_t folded)
{
    std::vector<std::u16string> asked;
    std::vector<std::u16string> offered;
    size_t foldedAsks = 0;
    std::u16string lastFolded;
    const FoldedHeadwordSource foldedHeadwordsOf = [&](std::u16string_view word) {
        ++foldedAsks;
        lastFolded = word;
        CheckSameUnits(FoldedLetters(word), word, "a folded lookup of a word that folding changes");
        std::vector<std::u16string> headwords = AccentedHeadwords(word, folded);
        offered.insert(offered.end(), headwords.begin(), headwords.end());
        return headwords;
    };
    const std::u16string chosen = ChooseCapturedOrBaseForm(
        captured,
        [&](std::u16string_view form) {
            asked.emplace_back(form);
            return asked.size() == found + 1;
        },
        [&](std::u16string_view word) {
            std::vector<std::u16string> forms = stemmer.BaseFormsOf(word);
            CheckBaseForms(word, forms);
            return forms;
        },
        language, foldedHeadwordsOf);
    CheckThat(asked.size() <= CaptureLookupLimit, "more lookups than the limits allow");
    CheckThat(foldedAsks <= FoldedFormTryLimit, "more folded lookups than the limit allows");
    for (size_t i = 0; i < asked.size(); ++i)
        CheckThat(std::find(asked.begin(), asked.begin() + i, asked[i]) == asked.begin() + i, "a lookup made twice");
    for (const std::u16string& form : asked)
        CheckThat(!form.empty(), "an empty lookup");
    const std::u16string cleaned = ChooseCapturedSearchText(captured, [](std::u16string_view) { return false; });
    // A folded word found as a headword is no choice when headwords with accents fold to it too.
    const bool ambiguousFold = asked.size() == found + 1 && asked.back() == lastFolded && !offered.empty();
    if (asked.size() == found + 1 && !ambiguousFold)
        CheckSameUnits(chosen, asked.back(), "the choice is not the headword found");
    else if (std::find(offered.begin(), offered.end(), chosen) == offered.end())
        CheckSameUnits(chosen, cleaned, "with no headword found, the choice is not the cleaned capture");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitReader reader(data, size);
    // The first unit picks the word-form files and language (its low bit: English, else Italian, or French
    // with Italian's files when its next bit is set too), how many headwords each folded word has (its top two
    // bits) and the lookup that finds a headword; the rest is the capture, as its own exactly sized block.
    const char16_t header = reader.TakeUnit();
    const ExactCopy captured = CopyExactly(ExpandRuns(reader.TakeUnits(reader.UnitsLeft())));
    const bool english = header & 1;
    const std::u16string_view language = english ? u"English" : (header & 2) ? u"French" : u"Italian";
    WordStemmer& stemmer = StemmerOf(english);
    CheckBaseForms(captured.view, stemmer.BaseFormsOf(captured.view));
    CheckChoice(stemmer, language, captured.view, ((header >> 2) & 0xFFF) % (CaptureLookupLimit + 2), header >> 14);
    return 0;
}
