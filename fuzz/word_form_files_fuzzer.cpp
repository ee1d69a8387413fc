// Fuzz target: a language's word-form files made from the input, as a damaged or hand-made pack could hold them.
// The input is the affix file, a NUL, then the word list. Loading either refuses them with a reason or gives a
// stemmer, whose base forms of a few words, some taken from the list itself, must have the properties they
// always have.
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/text/utf8_text.h"
#include "forms/word_stemmer.h"
#include "fuzz/fuzz_check.h"

namespace {

// Up to three words of the list's lines after its count, with an inflection-like ending added to each.
std::vector<std::u16string> WordsToStem(const std::string& words)
{
    std::vector<std::u16string> picked = {u"houses", u"\u00DCberuhrgro\u00DFvater", u"aaaaaaaaaaaaaaaaaaaas"};
    size_t start = words.find('\n');
    for (int taken = 0; start != std::string::npos && taken < 3; ++taken) {
        const size_t end = std::min(words.find('\n', start + 1), words.size());
        const std::string line = words.substr(start + 1, end - start - 1);
        const std::string word = line.substr(0, std::min(line.find('/'), line.size()));
        if (std::optional<std::u16string> utf16 = Utf16FromUtf8(word)) {
            picked.push_back(*utf16);
            picked.push_back(*utf16 + u"s");
            picked.push_back(*utf16 + u"en");
        }
        start = end < words.size() ? end : std::string::npos;
    }
    return picked;
}

void CheckBaseForms(std::u16string_view word, const std::vector<std::u16string>& forms)
{
    for (size_t i = 0; i < forms.size(); ++i) {
        CheckThat(!forms[i].empty(), "an empty base form");
        // The word itself comes first when the list has it as a word of its own, and nowhere else.
        CheckThat(i == 0 || forms[i] != word, "a base form equal to the word but the first");
        CheckThat(Utf8FromUtf16(forms[i]).has_value(), "a base form that is not whole UTF-16");
        CheckThat(std::find(forms.begin() + i + 1, forms.end(), forms[i]) == forms.end(), "a base form twice");
    }
    if (word.size() > WordStemmer::WordLengthLimit)
        CheckThat(forms.empty(), "base forms of a word over the length limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    const char* separator = static_cast<const char*>(std::memchr(bytes, '\0', size));
    const size_t affixSize = separator ? static_cast<size_t>(separator - bytes) : size;
    WordFormFiles files;
    files.affixes.assign(bytes, affixSize);
    if (separator)
        files.words.assign(separator + 1, size - affixSize - 1);

    std::string reason;
    const std::unique_ptr<WordStemmer> stemmer = WordStemmer::Load(files, reason);
    if (!stemmer) {
        CheckThat(!reason.empty(), "refused without a reason");
        return 0;
    }
    for (const std::u16string& word : WordsToStem(files.words))
        CheckBaseForms(word, stemmer->BaseFormsOf(word));
    return 0;
}
