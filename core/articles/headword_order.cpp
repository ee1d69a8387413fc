// Dictionary order of headwords: case-insensitive over Latin letters first, then by code units.
#include "core/articles/headword_order.h"

#include <algorithm>

#include "core/text/ascii_text.h"

char16_t FoldHeadwordUnit(char16_t unit)
{
    if (unit < 0xC0)
        return LowerAsciiLetter(unit);
    if (unit <= 0xDE)
        return unit == 0xD7 ? unit : static_cast<char16_t>(unit + 0x20);
    if (unit < 0x100 || unit > 0x17F)
        return unit;
    if (unit == 0x130)
        return u'i';
    if (unit == 0x178)
        return 0xFF;
    // Latin Extended-A pairs an upper-case letter with the lower-case one after it; the pairs start on
    // even units up to U+0137 and from U+014A, on odd units in U+0139-U+0148 and U+0179-U+017E.
    if (unit <= 0x137 || (unit >= 0x14A && unit <= 0x177))
        return static_cast<char16_t>(unit | 1);
    if ((unit >= 0x139 && unit <= 0x148) || (unit >= 0x179 && unit <= 0x17E))
        return (unit & 1) ? static_cast<char16_t>(unit + 1) : unit;
    return unit;
}

int CompareHeadwords(std::u16string_view a, std::u16string_view b)
{
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const char16_t foldedA = FoldHeadwordUnit(a[i]);
        const char16_t foldedB = FoldHeadwordUnit(b[i]);
        if (foldedA != foldedB)
            return foldedA < foldedB ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    const int raw = a.compare(b);
    return raw < 0 ? -1 : raw > 0 ? 1 : 0;
}
