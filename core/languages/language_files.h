// Languages as files: the names of a language's article files and notices, which languages a folder holds,
// and whether a file's text is an article file the program can use.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/languages/direction.h"

// A name the program can put into file names and read back from them: letters and the like, no "_"
// (names are read from the last "_"), nothing Windows refuses in a file name, and not English itself.
bool IsUsableLanguageName(std::u16string_view name);

// "Articles_<from>_<to>.dat" and "Notice_<from>_<to>.txt".
std::u16string ComposeArticleFileName(std::u16string_view fromLanguage, std::u16string_view toLanguage);
// "MyArticles_<from>_<to>.dat": the user's own articles of a direction, which no language's files match.
std::u16string ComposeUserArticlesFileName(std::u16string_view fromLanguage, std::u16string_view toLanguage);
std::u16string ComposeNoticeFileName(std::u16string_view fromLanguage, std::u16string_view toLanguage);
// The word-form files of a language, as its pack carries them: "Forms_<language>.aff", ".dic" and ".exc"
// (only English has the exception list), and their notice, "Notice_Forms_<language>.txt".
std::u16string ComposeWordFormFileName(std::u16string_view language, std::u16string_view extension);
std::vector<std::u16string> WordFormFileNames(std::u16string_view language);

// The language and direction of an article file's name, in any
// letter case as Windows matches names; nothing for other names.
struct ArticleFileNameParts {
    std::u16string language;
    Direction direction = Direction::FromEnglish;
};
std::optional<ArticleFileNameParts> ReadArticleFileName(std::u16string_view fileName);

// The languages with both article files among `fileNames`, named as the English-to-language file spells
// them, sorted and each once.
std::vector<std::u16string> InstalledLanguages(const std::vector<std::u16string>& fileNames);
