// Lower case and joining characters: binary searches over generated range tables.
#include "core/text/letter_case.h"

#include <algorithm>
#include <cstdint>

#include "core/text/ascii_text.h"
#include "core/text/surrogates.h"

namespace {

// A run of capitals from first to last: every step-th unit counted from first lowers by adding
// difference, and the units between stay as they are.
struct LowerRange {
    char16_t first;
    char16_t last;
    int32_t difference;
    uint8_t step;
};

// An inclusive range of code points that join the character before them.
struct JoiningRange {
    char32_t first;
    char32_t last;
};

struct UnaccentedLetter {
    char16_t letter;
    char16_t base;
};

// Combining diacritical marks, which decomposed text writes its accents with.
bool IsCombiningAccent(char16_t unit) { return unit >= 0x0300 && unit <= 0x036F; }

#include "core/text/letter_tables.inc"

}  // namespace

char16_t LowerLetter(char16_t unit)
{
    // Most captured text is ASCII; no search for it.
    if (unit < 0x80)
        return LowerAsciiLetter(unit);
    // The first range whose last is not below the unit; the ranges must be sorted and apart.
    // Example, with first 0x100, step 2 and difference 1: 0x102 lowers to 0x103, and 0x103, off
    // the step, stays.
    const auto* range = std::lower_bound(std::begin(LowerRanges), std::end(LowerRanges), unit,
                                         [](const LowerRange& r, char16_t u) { return r.last < u; });
    if (range == std::end(LowerRanges) || unit < range->first || (unit - range->first) % range->step != 0)
        return unit;
    return static_cast<char16_t>(unit + range->difference);
}

std::u16string LowerFirstLetter(std::u16string_view text)
{
    std::u16string lowered(text);
    if (!lowered.empty())
        lowered[0] = LowerLetter(lowered[0]);
    return lowered;
}

std::u16string LowerAllLetters(std::u16string_view text)
{
    std::u16string lowered(text);
    for (char16_t& unit : lowered)
        unit = LowerLetter(unit);
    return lowered;
}

char16_t WithoutAccent(char16_t unit)
{
    // Below U+00C0 no search is made, so every such unit stays as it is.
    if (unit < 0xC0)
        return unit;
    const auto* letter = std::lower_bound(std::begin(UnaccentedLetters), std::end(UnaccentedLetters), unit,
                                          [](const UnaccentedLetter& l, char16_t u) { return l.letter < u; });
    return letter != std::end(UnaccentedLetters) && letter->letter == unit ? letter->base : unit;
}

std::u16string WithoutAccents(std::u16string_view text)
{
    std::u16string plain;
    // The text's length is an upper bound: dropped combining accents make the result shorter.
    plain.reserve(text.size());
    for (const char16_t unit : text) {
        if (!IsCombiningAccent(unit))
            plain += WithoutAccent(unit);
    }
    return plain;
}

std::u16string FoldedLetters(std::u16string_view text)
{
    return LowerAllLetters(WithoutAccents(text));
}

bool JoinsPrecedingCharacter(char32_t codePoint)
{
    const auto* range = std::lower_bound(std::begin(JoiningRanges), std::end(JoiningRanges), codePoint,
                                         [](const JoiningRange& r, char32_t c) { return r.last < c; });
    return range != std::end(JoiningRanges) && codePoint >= range->first;
}

char32_t CodePointAt(std::u16string_view text, size_t position)
{
    // A surrogate pair combines: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600; an
    // unpaired half comes back as the unit itself. `position` must lie inside the text.
    const char16_t unit = text[position];
    if (IsHighSurrogate(unit) && position + 1 < text.size()) {
        const char16_t next = text[position + 1];
        if (IsLowSurrogate(next))
            return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (next - 0xDC00);
    }
    return unit;
}

bool JoinsPrecedingCharacterAt(std::u16string_view text, size_t position)
{
    // The position check comes first because CodePointAt does not check.
    return position < text.size() && JoinsPrecedingCharacter(CodePointAt(text, position));
}
