// The headword scan: finds a record prefix followed by a search text in article text, plain or as a file stores it, in one pass.
#pragma once

#include <cstddef>
#include <string_view>

constexpr char16_t RecordLineFeed = u'\n';
constexpr char16_t RecordBar = u'|';

// A unit as an article file stores it: each of its bytes plus 2, modulo 256. The shift is one to one, so a
// pattern shifted the same way is found at the same places as in the plain text.
// Both bytes at once: with each byte's top bit put aside (or set) first, no carry or borrow crosses into the other.
constexpr char16_t StoredUnit(char16_t unit)
{
    return static_cast<char16_t>(((unit & 0x7F7F) + 0x0202) ^ (unit & 0x8080));
}
constexpr char16_t PlainUnit(char16_t stored)
{
    return static_cast<char16_t>(((stored | 0x8080) - 0x0202) ^ (~stored & 0x8080));
}
constexpr char16_t StoredLineFeed = StoredUnit(RecordLineFeed);
constexpr char16_t StoredBar = StoredUnit(RecordBar);
constexpr char16_t StoredZero = StoredUnit(u'\0');

enum class HeadwordMatch { Prefix, Exact };

// Offset of the first unit of the first headword that begins with (or equals) `searchText`,
// looking at records whose prefix starts at or after `from`; npos when there is none.
size_t FindHeadword(std::u16string_view text, std::u16string_view searchText, HeadwordMatch match,
                    size_t from = 0);
// The same on units as an article file stores them, the search text stored the same way.
size_t FindStoredHeadword(std::u16string_view storedText, std::u16string_view storedSearchText, HeadwordMatch match,
                          size_t from = 0);
// The plain scan that targets without SSE2 run; every build we ship has SSE2, so on them only the tests,
// the fuzzers and the benchmarks call this, to keep it right and to compare the two.
size_t FindHeadwordPortable(std::u16string_view text, std::u16string_view searchText, HeadwordMatch match,
                            size_t from = 0);

// Offset of the first `unit` at or after `from`; npos when there is none.
size_t FindUnit(std::u16string_view text, size_t from, char16_t unit);
