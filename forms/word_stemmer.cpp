// One language's base forms through its exception list and Hunspell, loaded from memory.
#include "forms/word_stemmer.h"

#include <hunspell.hxx>

#include <algorithm>
#include <cctype>
#include <cstring>

#include "core/letter_case.h"
#include "core/utf8_text.h"

namespace {

// The value of the affix file's SET line, or empty when it has none.
std::string_view DeclaredEncoding(std::string_view affixes)
{
    size_t lineStart = 0;
    while (lineStart < affixes.size()) {
        size_t lineEnd = affixes.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = affixes.size();
        std::string_view line = affixes.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.substr(0, 4) != "SET " && line.substr(0, 4) != "SET\t")
            continue;
        line.remove_prefix(4);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
            line.remove_prefix(1);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.remove_suffix(1);
        return line;
    }
    return {};
}

bool StartsWithCount(std::string_view words)
{
    size_t digits = 0;
    while (digits < words.size() && std::isdigit(static_cast<unsigned char>(words[digits])))
        ++digits;
    return digits > 0 && (digits == words.size() || std::isspace(static_cast<unsigned char>(words[digits])));
}

void AddOnce(std::vector<std::u16string>& forms, std::u16string form, std::u16string_view word)
{
    if (!form.empty() && form != word && std::find(forms.begin(), forms.end(), form) == forms.end())
        forms.push_back(std::move(form));
}

}  // namespace

WordStemmer::WordStemmer(std::unique_ptr<Hunspell> hunspell, FormExceptions exceptions)
    : hunspell_(std::move(hunspell)), exceptions_(std::move(exceptions))
{
}

WordStemmer::~WordStemmer() = default;

std::unique_ptr<WordStemmer> WordStemmer::Load(const WordFormFiles& files, std::string& reason)
{
    if (DeclaredEncoding(files.affixes) != "UTF-8") {
        reason = "the affix file does not declare SET UTF-8";
        return nullptr;
    }
    if (!StartsWithCount(files.words)) {
        reason = "the word list does not start with its count of words";
        return nullptr;
    }
    // Hunspell reads the texts up to their first NUL; a std::string always has one at its end.
    auto hunspell = std::make_unique<Hunspell>(files.affixes.c_str(), files.words.c_str(), nullptr, true);
    return std::unique_ptr<WordStemmer>(new WordStemmer(std::move(hunspell), FormExceptions(files.exceptions)));
}

std::vector<std::u16string> WordStemmer::BaseFormsOf(std::u16string_view word)
{
    std::vector<std::u16string> forms;
    if (word.empty() || word.size() > WordLengthLimit)
        return forms;
    if (std::any_of(word.begin(), word.end(), [](char16_t unit) { return unit <= u' ' || unit == u'\u00A0'; }))
        return forms;
    const std::optional<std::string> utf8 = Utf8FromUtf16(word);
    if (!utf8)
        return forms;

    for (std::u16string& base : exceptions_.BasesOf(word))
        AddOnce(forms, std::move(base), word);

    char** stems = nullptr;
    const int count = hunspell_->stem(&stems, utf8->c_str());
    for (int i = 0; i < count; ++i) {
        std::optional<std::u16string> stem = Utf16FromUtf8(stems[i]);
        // Inflection changes a word's end; a stem that begins otherwise came from taking a prefix off
        // ("remember": member, "resolved": solve, "unfinished": finished), a word of another meaning.
        if (stem && !stem->empty() && LowerLetter((*stem)[0]) == LowerLetter(word[0]))
            AddOnce(forms, std::move(*stem), word);
    }
    hunspell_->free_list(&stems, count);
    return forms;
}
