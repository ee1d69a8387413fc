// UTF-8 and UTF-16 conversions, for the word-form files and the article compiler's sources; no window code here.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What AppendUtf16FromUtf8 gives for text that is UTF-8 throughout.
constexpr size_t Utf8Valid = std::string_view::npos;

// Appends the UTF-16 of `utf8` to `out`; gives the byte index of the first sequence that is not UTF-8 (overlong
// forms, encoded surrogates and values past U+10FFFF included), with `out` holding what came before it, or
// Utf8Valid.
size_t AppendUtf16FromUtf8(std::string_view utf8, std::u16string& out);

// UTF-16 of `bytes`; nothing when they are not valid UTF-8.
std::optional<std::u16string> Utf16FromUtf8(std::string_view bytes);

// UTF-8 of `text`; nothing for an unpaired surrogate, which no word of a word-form file has.
std::optional<std::string> Utf8FromUtf16(std::u16string_view text);

// UTF-8 of `text` for messages, where an unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16Replacing(std::u16string_view text);
