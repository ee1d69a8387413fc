// UTF-8 and UTF-16 conversions for the word-form files, which are UTF-8; no window code here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// UTF-8 of `text`; nothing for an unpaired surrogate, which no word of a word-form file has.
std::optional<std::string> Utf8FromUtf16(std::u16string_view text);

// UTF-16 of `bytes`; nothing when they are not valid UTF-8 (overlong forms and encoded surrogates included).
std::optional<std::u16string> Utf16FromUtf8(std::string_view bytes);
