// Language pair: English and the second language, the second language read from an article file's name, and
// the texts built from the pair.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/text/ascii_text.h"
#include "core/languages/direction.h"

// The first language is fixed; the second is found at start-up.
extern const std::u16string SourceLanguage;

// English and the second language, which stays Italian when start-up finds nothing else.
struct LanguagePair {
    std::u16string second = u"Italian";
    // Whether an article file or a choice named the second language, rather than the default.
    bool named = false;

    std::u16string_view From(Direction direction) const
    {
        return direction == Direction::FromEnglish ? std::u16string_view(SourceLanguage) : second;
    }
    std::u16string_view To(Direction direction) const
    {
        return direction == Direction::FromEnglish ? second : std::u16string_view(SourceLanguage);
    }
};
constexpr std::u16string_view ArticleFilePattern = u"\\Articles\\Articles_English_*.dat";

// The text after the name's last "_", cut at its last "." when it has one.
std::u16string LanguageFromArticleFileName(std::u16string_view fileName);

std::u16string ComposeMainWindowTitle(std::u16string_view targetLanguage);
std::u16string ComposeDirectionLabel(std::u16string_view fromLanguage, std::u16string_view toLanguage);
std::u16string ComposeArticleFileSuffix(std::u16string_view fromLanguage, std::u16string_view toLanguage);

// The folder of `modulePath` (the text before its last backslash) followed by `suffix`; empty when
// the result and its terminator would not fit in `capacity` units.
std::u16string ComposePathBesideModule(std::u16string_view modulePath, std::u16string_view suffix, size_t capacity);
