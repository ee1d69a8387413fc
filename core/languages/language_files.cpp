// Languages as files, without window code so it is tested natively.
#include "core/languages/language_files.h"

#include <algorithm>

#include "core/text/ascii_text.h"

namespace {

// English is compared in any ASCII letter case wherever it is used below, so "ENGLISH" is refused
// as a second language and is found on either side of an article file's name.
constexpr std::u16string_view English = u"English";
constexpr std::u16string_view ArticlePrefix = u"Articles_";
constexpr std::u16string_view ArticleExtension = u".dat";
// Far above any language's name, and short enough for every path the program composes from it.
constexpr size_t LanguageNameLimit = 60;

// The size check comes first, so substr never asks for more than the text holds; "Art" against
// "Articles_" is false without any comparison.
bool StartsIgnoringCase(std::u16string_view text, std::u16string_view start)
{
    return text.size() >= start.size() && SameIgnoringAsciiCase(text.substr(0, start.size()), start);
}

// With text "a.DAT" and end ".dat", the tail starts at 5 - 4 = 1, and ".DAT" matches ".dat" under
// ASCII folding.
bool EndsIgnoringCase(std::u16string_view text, std::u16string_view end)
{
    return text.size() >= end.size() && SameIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

bool IsUsableLanguageName(std::u16string_view name)
{
    // A name longer than LanguageNameLimit (60 units) is refused outright, so any name that passes
    // is short enough for the paths composed from it.
    if (name.empty() || name.size() > LanguageNameLimit || SameIgnoringAsciiCase(name, English))
        return false;
    // Windows drops a trailing dot or blank from a file name, which would change the name read back.
    if (name.front() == u' ' || name.back() == u' ' || name.back() == u'.')
        return false;
    // The underscore is refused so that ReadArticleFileName, which splits at the first "_" after
    // the prefix, and LanguageFromArticleFileName, which splits at the last, both read the name
    // back whole; "Old_Norse" fails here, while "Italian" passes every check and reaches the final
    // true.
    for (char16_t unit : name)
        if (unit < 0x20 || unit == 0x7F || std::u16string_view(u"_\\/:*?\"<>|").find(unit) != std::u16string_view::npos)
            return false;
    return true;
}

std::u16string ComposeArticleFileName(std::u16string_view fromLanguage, std::u16string_view toLanguage)
{
    // The names go in unchecked: ("English", "Italian") gives "Articles_English_Italian.dat".
    std::u16string name(ArticlePrefix);
    name.append(fromLanguage).append(u"_").append(toLanguage).append(ArticleExtension);
    return name;
}

std::u16string ComposeUserArticlesFileName(std::u16string_view fromLanguage, std::u16string_view toLanguage)
{
    // The "My" in front means the name no longer starts with "Articles_", so ReadArticleFileName
    // rejects it and InstalledLanguages never counts it.
    return u"My" + ComposeArticleFileName(fromLanguage, toLanguage);
}

std::u16string ComposeWordFormFileName(std::u16string_view language, std::u16string_view extension)
{
    return u"Forms_" + std::u16string(language) + std::u16string(extension);
}

std::vector<std::u16string> WordFormFileNames(std::u16string_view language)
{
    // The order is fixed: affix, words, exceptions, then the notice, which for "German" is
    // "Notice_Forms_German.txt".
    return {ComposeWordFormFileName(language, u".aff"), ComposeWordFormFileName(language, u".dic"),
            ComposeWordFormFileName(language, u".exc"), u"Notice_" + ComposeWordFormFileName(language, u".txt")};
}

std::u16string ComposeNoticeFileName(std::u16string_view fromLanguage, std::u16string_view toLanguage)
{
    std::u16string name(u"Notice_");
    name.append(fromLanguage).append(u"_").append(toLanguage).append(u".txt");
    return name;
}

std::optional<ArticleFileNameParts> ReadArticleFileName(std::u16string_view fileName)
{
    // Prefix and extension match in any case, so "articles_english_italian.DAT" is read like the
    // usual spelling.
    if (!StartsIgnoringCase(fileName, ArticlePrefix) || !EndsIgnoringCase(fileName, ArticleExtension))
        return std::nullopt;
    // The prefix holds no ".", so a name that starts with the prefix and ends with the extension
    // cannot have them overlap, and the subtraction cannot wrap; "Articles_.dat" gives an empty
    // pair, which the "_" check below rejects.
    const std::u16string_view pair =
        fileName.substr(ArticlePrefix.size(), fileName.size() - ArticlePrefix.size() - ArticleExtension.size());
    // For "English_Italian" the split gives "English" and "Italian"; for "English_Old_Norse" it
    // leaves "Old_Norse", which IsUsableLanguageName then refuses.
    const size_t underscore = pair.find(u'_');
    if (underscore == std::u16string_view::npos)
        return std::nullopt;
    const std::u16string_view from = pair.substr(0, underscore);
    const std::u16string_view to = pair.substr(underscore + 1);
    ArticleFileNameParts parts;
    // Exactly one side must be English. "English_English" fails both branches because English is
    // never a usable name. The language keeps the file's own spelling.
    if (SameIgnoringAsciiCase(from, English) && IsUsableLanguageName(to))
        parts = {std::u16string(to), Direction::FromEnglish};
    else if (SameIgnoringAsciiCase(to, English) && IsUsableLanguageName(from))
        parts = {std::u16string(from), Direction::ToEnglish};
    else
        return std::nullopt;
    return parts;
}

// A language counts only when both of its directions are present; a name with only one of its two
// files is dropped.
std::vector<std::u16string> InstalledLanguages(const std::vector<std::u16string>& fileNames)
{
    std::vector<std::u16string> fromEnglish;
    std::vector<std::u16string> toEnglish;
    for (const std::u16string& fileName : fileNames) {
        const std::optional<ArticleFileNameParts> parts = ReadArticleFileName(fileName);
        if (parts)
            (parts->direction == Direction::FromEnglish ? fromEnglish : toEnglish).push_back(parts->language);
    }
    std::vector<std::u16string> languages;
    // The FromEnglish list is the one walked, so its spelling is the one kept; none_of drops a
    // second FromEnglish file whose name differs only in letter case.
    for (const std::u16string& language : fromEnglish) {
        const auto same = [&](const std::u16string& other) { return SameIgnoringAsciiCase(language, other); };
        if (std::any_of(toEnglish.begin(), toEnglish.end(), same) && std::none_of(languages.begin(), languages.end(), same))
            languages.push_back(language);
    }
    // The sort compares code units, so capitals come first: "Zulu" sorts before "italian".
    std::sort(languages.begin(), languages.end());
    return languages;
}
