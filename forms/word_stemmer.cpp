// One language's base forms through its exception list and Hunspell, loaded from memory.
#include "forms/word_stemmer.h"

#include <filemgr.hxx>
#include <hunspell.hxx>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/text/letter_case.h"
#include "core/text/text_lines.h"
#include "core/text/utf8_text.h"

namespace {

// The lines of `text`, split as Hunspell's reader splits them.
std::vector<std::string_view> LinesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    TextLines split(text);
    for (std::string_view line; split.Next(line);)
        lines.push_back(line);
    return lines;
}

// The value of the affix file's SET line, or empty when it has none.
std::string_view DeclaredEncoding(std::string_view affixes)
{
    TextLines lines(affixes);
    for (std::string_view line; lines.Next(line);) {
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

// The fields of a line as Hunspell splits it: at spaces and tabs only.
std::vector<std::string_view> FieldsOf(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
            ++at;
        const size_t start = at;
        while (at < line.size() && line[at] != ' ' && line[at] != '\t')
            ++at;
        if (at > start)
            fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

// The digits that atoi reads of `field`: after white space as the C locale knows it (a field holds no space or
// tab, but may begin with a vertical tab, form feed, carriage return or line feed) and an optional sign, up to
// the first other character. A "-" count is refused by Hunspell itself; its digits are lowered all the same.
std::string_view CountDigits(std::string_view field)
{
    while (!field.empty() && (field[0] == ' ' || (field[0] >= '\t' && field[0] <= '\r')))
        field.remove_prefix(1);
    if (!field.empty() && (field[0] == '+' || field[0] == '-'))
        field.remove_prefix(1);
    size_t digits = 0;
    while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9')
        ++digits;
    return field.substr(0, digits);
}

// `text` with the count `digits` lowered to `limit` when it claims more. Hunspell reserves room for the whole
// count before it reads a line of it, so a damaged count would ask for gigabytes.
void ClampCount(std::string& text, std::string_view digits, size_t limit)
{
    const size_t significant = digits.find_first_not_of('0');
    const std::string_view value = significant == std::string_view::npos ? std::string_view() : digits.substr(significant);
    const std::string limitText = std::to_string(limit);
    if (value.size() < limitText.size() || (value.size() == limitText.size() && value <= limitText))
        return;
    text.replace(static_cast<size_t>(digits.data() - text.data()), digits.size(), limitText);
}

// Which field of an affix file's line Hunspell takes as the count of the lines that follow, as it tells tables
// by how their lines begin; 0 for a line that starts none.
size_t CountFieldOf(std::string_view line)
{
    static const std::string_view tables[] = {"REP", "MAP", "ICONV", "OCONV", "BREAK", "PHONE", "COMPOUNDRULE",
                                              "CHECKCOMPOUNDPATTERN"};
    if (line.substr(0, 3) == "PFX" || line.substr(0, 3) == "SFX")
        return 3;
    if ((line.substr(0, 2) == "AF" || line.substr(0, 2) == "AM") && line.size() > 2 &&
        std::isspace(static_cast<unsigned char>(line[2])))
        return 1;
    for (const std::string_view table : tables)
        if (line.substr(0, table.size()) == table)
            return 1;
    return 0;
}

}  // namespace

// A line inside a table that looks like a table's first is lowered too: Hunspell reads such a file twice, in
// two ways, and no real file has one.
std::string ClampedAffixes(const std::string& affixes)
{
    std::string clamped = affixes;
    // From the end, so that a replacement leaves the positions of earlier lines as they were.
    const std::vector<std::string_view> lines = LinesOf(clamped);
    for (size_t i = lines.size(); i-- > 0;) {
        const size_t field = CountFieldOf(lines[i]);
        const std::vector<std::string_view> fields = FieldsOf(lines[i]);
        if (field > 0 && field < fields.size())
            ClampCount(clamped, CountDigits(fields[field]), lines.size() - i - 1);
    }
    return clamped;
}

namespace {

// The word list with its count of words no larger than its lines: Hunspell makes its table that large first.
std::string ClampedWords(const std::string& words)
{
    std::string clamped = words;
    const size_t lines = std::max<size_t>(1, std::count(words.begin(), words.end(), '\n'));
    size_t digits = 0;
    while (digits < words.size() && std::isdigit(static_cast<unsigned char>(words[digits])))
        ++digits;
    ClampCount(clamped, std::string_view(clamped).substr(0, digits), lines);
    return clamped;
}

// The 1-based number of the first line of `text` that is not valid UTF-8 or holds a NUL, or 0.
size_t FirstBadLine(std::string_view text)
{
    TextLines lines(text);
    for (std::string_view line; lines.Next(line);)
        if (line.find('\0') != std::string_view::npos || !Utf16FromUtf8(line))
            return lines.Count();
    return 0;
}

// The words of the first lines of the word list that have no flags and no data: Hunspell knows every such word
// as written once it has read the list.
std::vector<std::string> FirstWords(std::string_view words, size_t wanted)
{
    std::vector<std::string> first;
    // Past the count line, and only as far as the words wanted: a word list has tens of thousands of lines.
    TextLines lines(words);
    std::string_view line;
    lines.Next(line);
    while (first.size() < wanted && lines.Next(line)) {
        std::string word;
        for (size_t at = 0; at < line.size(); ++at) {
            const char c = line[at];
            if (c == '\\' && at + 1 < line.size() && line[at + 1] == '/') {
                word += '/';
                ++at;
            } else if ((c == '/' && at > 0) || c == '\t' || c == ' ' || c == '\r') {
                if (c != '\r')
                    word.clear();
                break;
            } else {
                word += c;
            }
        }
        if (!word.empty())
            first.push_back(std::move(word));
    }
    return first;
}

// The path by which Hunspell's reader reads `bytes` where they lie.
std::string MemoryPath(const std::string& bytes)
{
    char path[64];
    std::snprintf(path, sizeof path, "%s%llx:%llx", FILEMGR_MEMORY_PREFIX,
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(bytes.data())),
                  static_cast<unsigned long long>(bytes.size()));
    return path;
}

// `lemma` with the case of the letters it shares with the start of `word` ("Sundays", "sunday": "Sunday").
std::u16string InCaseOf(std::u16string_view word, std::u16string lemma)
{
    for (size_t i = 0; i < word.size() && i < lemma.size() && LowerLetter(word[i]) == lemma[i]; ++i)
        lemma[i] = word[i];
    return lemma;
}

void AddOnce(std::vector<std::u16string>& forms, std::u16string form, std::u16string_view word)
{
    if (!form.empty() && form != word && std::find(forms.begin(), forms.end(), form) == forms.end())
        forms.push_back(std::move(form));
}

}  // namespace

WordStemmer::WordStemmer(std::unique_ptr<Hunspell> hunspell, FormExceptions exceptions, EnglishLemmas lemmas)
    : hunspell_(std::move(hunspell)), exceptions_(std::move(exceptions)), lemmas_(std::move(lemmas))
{
}

WordStemmer::~WordStemmer() = default;

std::unique_ptr<WordStemmer> WordStemmer::Load(const WordFormFiles& files, std::string& reason)
{
    if (files.affixes.empty() && files.words.empty())
        return std::unique_ptr<WordStemmer>(
            new WordStemmer(nullptr, FormExceptions(files.exceptions), EnglishLemmas(files.lemmas)));
    if (DeclaredEncoding(files.affixes) != "UTF-8") {
        reason = "the affix file does not declare SET UTF-8";
        return nullptr;
    }
    if (!StartsWithCount(files.words)) {
        reason = "the word list does not start with its count of words";
        return nullptr;
    }
    if (const size_t line = FirstBadLine(files.affixes)) {
        reason = "line " + std::to_string(line) + " of the affix file is not UTF-8 text";
        return nullptr;
    }
    if (const size_t line = FirstBadLine(files.words)) {
        reason = "line " + std::to_string(line) + " of the word list is not UTF-8 text";
        return nullptr;
    }
    const std::string affixes = ClampedAffixes(files.affixes);
    const std::string words = ClampedWords(files.words);
    auto hunspell = std::make_unique<Hunspell>(MemoryPath(affixes).c_str(), MemoryPath(words).c_str());
    // Hunspell says nothing when it cannot read a file but knows none of its words; a word list of which none
    // of the first plain words is known was not read.
    const std::vector<std::string> first = FirstWords(words, 100);
    if (!first.empty() &&
        std::none_of(first.begin(), first.end(), [&](const std::string& word) { return hunspell->spell(word); })) {
        reason = "Hunspell could not read the affix file and word list together";
        return nullptr;
    }
    return std::unique_ptr<WordStemmer>(new WordStemmer(std::move(hunspell), FormExceptions(files.exceptions),
                                                       EnglishLemmas(files.lemmas)));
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

    const std::u16string lower = LowerAllLetters(word);
    std::vector<std::u16string> stems;
    // Without Hunspell's list, a word WordNet lists is a word of its own.
    bool ownWord = !hunspell_ && lemmas_.PartsOf(lower) != 0;
    for (const std::string& stemBytes : hunspell_ ? hunspell_->stem(*utf8) : std::vector<std::string>()) {
        std::optional<std::u16string> stem = Utf16FromUtf8(stemBytes);
        if (!stem || stem->empty())
            continue;
        if (*stem == word)
            ownWord = true;
        // Inflection changes a word's end; a stem that begins otherwise came from taking a prefix off
        // ("remember": member, "resolved": solve, "unfinished": finished), a word of another meaning.
        else if (LowerLetter((*stem)[0]) == LowerLetter(word[0]))
            stems.push_back(std::move(*stem));
    }

    if (ownWord)
        forms.emplace_back(word);
    for (std::u16string& base : exceptions_.BasesOf(word))
        AddOnce(forms, std::move(base), word);
    const std::vector<std::u16string> lemmas = lemmas_.LemmasOf(lower, exceptions_);
    // WordNet lists names and days in lower case ("sunday"): a capitalised word's lemma also in its own case.
    for (const std::u16string& lemma : lemmas) {
        AddOnce(forms, lemma, word);
        AddOnce(forms, InCaseOf(word, lemma), word);
    }
    // A word of its own whose stem is the word with its end cut off is mostly another word that happens to end
    // so, not a form of the stem.
    for (std::u16string& stem : stems) {
        if (ownWord && word.substr(0, stem.size()) == stem)
            continue;
        AddOnce(forms, std::move(stem), word);
    }
    return forms;
}
