// Letter case of A to Z alone, without window code so it is tested natively.
#include "core/text/ascii_text.h"

#include <algorithm>

std::u16string LowerAsciiLetters(std::u16string_view text)
{
    std::u16string lowered(text);
    for (char16_t& unit : lowered)
        unit = LowerAsciiLetter(unit);
    return lowered;
}

bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return LowerAsciiLetter(x) == LowerAsciiLetter(y);
           });
}

std::u16string DecimalText(uint64_t value)
{
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}
