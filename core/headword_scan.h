// The headword scan: finds a record prefix followed by a search text in decoded article text, in one pass.
#pragma once

#include <cstddef>
#include <string_view>

constexpr char16_t RecordLineFeed = u'\n';
constexpr char16_t RecordBar = u'|';

enum class HeadwordMatch { Prefix, Exact };

// Offset of the first unit of the first headword that begins with (or equals) `searchText`,
// looking at records whose prefix starts at or after `from`; npos when there is none.
size_t FindHeadword(std::u16string_view text, std::u16string_view searchText, HeadwordMatch match,
                    size_t from = 0);
// The plain scan that targets without SSE2 run; every build we ship has SSE2, so on them only the tests,
// the fuzzers and the benchmarks call this, to keep it right and to compare the two.
size_t FindHeadwordPortable(std::u16string_view text, std::u16string_view searchText, HeadwordMatch match,
                            size_t from = 0);

// Offset of the first `unit` at or after `from`; npos when there is none.
size_t FindUnit(std::u16string_view text, size_t from, char16_t unit);
