// The word list's remembered scan position, kept so that it is never used with another text than its own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/articles/article_text.h"

// Where the last word list started, for the exact lookup of the same keystroke: an exact match is also
// a prefix match, so that lookup starts there, and looks nowhere when the list found nothing. Each side of
// the dictionary keeps its own; the offset belongs to one generation of that side's text (the program
// changes the generation whenever it replaces the text); with any other text it is not used.
class PrefixScanMemory {
public:
    void Remember(uint32_t generation, std::u16string_view searchText, size_t first);
    // LookUpArticle in `text` from the remembered start when it was made for this generation and search text,
    // and from the start of the text otherwise.
    ArticleLookup LookUp(uint32_t generation, const PieceText& text, std::u16string_view searchText) const;

private:
    bool remembered_ = false;
    uint32_t generation_ = 0;
    size_t length_ = 0;
    std::array<char16_t, SearchTextLimit> units_{};
    HeadwordStart first_{std::u16string_view::npos};
};
