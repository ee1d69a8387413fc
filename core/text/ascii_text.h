// Letter case of A to Z alone: language and file names compared, and lowered into web addresses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Other units stay as they are, so the result is the same on every system whatever its locale.
constexpr char16_t LowerAsciiLetter(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// Only A to Z are lowered: the result goes into a web address, not a display text.
std::u16string LowerAsciiLetters(std::u16string_view text);

bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);

// A count in the digits 0 to 9, without grouping, as file lines and messages write it.
std::u16string DecimalText(uint64_t value);
