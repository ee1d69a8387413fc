// Letter case of A to Z alone: names the program compares or lowers the way Windows and web addresses do.
#pragma once

#include <string>
#include <string_view>

// Other units stay as they are: a language or file name is matched as Windows matches it, not by a language's rules.
constexpr char16_t LowerAsciiLetter(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

// Only A to Z are lowered: the result goes into a web address, not a display text.
std::u16string LowerAsciiLetters(std::u16string_view text);

bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b);
