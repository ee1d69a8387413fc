// The compiler's text helpers: quoting for messages, reading whole files and their numbered lines.
#include "tools/article_compiler/utf_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

// Escapes each unit below 0x20, and 0x7F, as a backslash-x and two hex digits, and keeps at most
// the first 40 units. A 100-unit text comes out as those 40 units in quotes, then "... (100
// units)". The cut at 40 may fall inside a surrogate pair.
std::string QuoteForMessage(std::u16string_view text)
{
    constexpr size_t shown = 40;
    std::u16string escaped;
    for (size_t i = 0; i < text.size() && i < shown; ++i) {
        const char16_t unit = text[i];
        if (unit < 0x20 || unit == 0x7F) {
            static const char hex[] = "0123456789ABCDEF";
            escaped += u"\\x";
            escaped.push_back(static_cast<char16_t>(hex[unit >> 4]));
            escaped.push_back(static_cast<char16_t>(hex[unit & 0xF]));
        } else {
            escaped.push_back(unit);
        }
    }
    std::string quoted = "\"";
    quoted += Utf8FromUtf16Replacing(escaped);
    quoted += '"';
    if (text.size() > shown)
        quoted += "... (" + std::to_string(text.size()) + " units)";
    return quoted;
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& reason)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        reason = std::strerror(errno);
        return false;
    }
    // Cleared only after the open succeeds, so a failed open leaves the caller's earlier bytes in
    // place.
    bytes.clear();
    char buffer[1 << 16];
    size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, got);
    // A folder opens on Linux and fails only at the first read.
    const bool failed = std::ferror(file) != 0;
    // Taken before fclose, which may change errno.
    const int error = errno;
    std::fclose(file);
    if (failed) {
        reason = std::strerror(error);
        return false;
    }
    return true;
}

bool TextLineReader::Next(TextLine& line)
{
    for (std::string_view text; lines_.Next(text);) {
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        if (!text.empty()) {
            line = {text, lines_.Count()};
            return true;
        }
    }
    return false;
}
