// UTF-8 and UTF-16 conversions.
#include "core/text/utf8_text.h"

#include "core/text/surrogates.h"

namespace {

// One to four bytes by the size of the code point: U+00E9 gives 0xC3 0xA9.
void AppendUtf8(std::string& out, char32_t codePoint)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// UTF-8 of `text`, with `replacement` for an unpaired surrogate; false, at the first one, without a replacement.
bool AppendUtf8FromUtf16(std::u16string_view text, std::optional<char32_t> replacement, std::string& out)
{
    // One byte per unit is the least the text needs, so room is made once up front.
    out.reserve(out.size() + text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            // ++i consumes the low half, so the pair is written as one code point.
            unit = 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            if (!replacement)
                return false;
            unit = *replacement;
        }
        AppendUtf8(out, unit);
    }
    return true;
}

}  // namespace

size_t AppendUtf16FromUtf8(std::string_view utf8, std::u16string& out)
{
    // The least code point each sequence length may hold; a smaller one is an overlong form, so C0
    // 80, which decodes to 0, is refused.
    static const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Written through a pointer into room made once: a UTF-8 byte never gives more than one unit.
    const size_t start = out.size();
    out.resize(start + utf8.size());
    char16_t* next = out.data() + start;
    // Cuts `out` back to the units written, so on failure it holds only what came before the bad
    // sequence.
    const auto finish = [&](size_t result) {
        out.resize(static_cast<size_t>(next - out.data()));
        return result;
    };
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            *next++ = lead;
            ++i;
            continue;
        }
        // 110xxxxx starts 2 bytes, 1110xxxx 3 and 11110xxx 4; a continuation byte or a byte from
        // F8 up as lead gives 0.
        const size_t length = (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
        // A sequence cut off by the end of the bytes fails at its lead's index.
        if (length == 0 || length > utf8.size() - i)
            return finish(i);
        // 0x7F >> length keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
        char32_t code = lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) {
            const unsigned char continuation = static_cast<unsigned char>(utf8[i + k]);
            if ((continuation & 0xC0) != 0x80)
                return finish(i);
            code = (code << 6) | (continuation & 0x3F);
        }
        if (code < smallest[length] || code > 0x10FFFF || IsHighSurrogate(code) || IsLowSurrogate(code))
            return finish(i);
        // Above U+FFFF two units are written: U+1F600 gives D83D DE00.
        if (code >= 0x10000) {
            *next++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *next++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            *next++ = static_cast<char16_t>(code);
        }
        i += length;
    }
    return finish(Utf8Valid);
}

std::optional<std::u16string> Utf16FromUtf8(std::string_view bytes)
{
    std::u16string out;
    // Any failure index discards the partial text.
    if (AppendUtf16FromUtf8(bytes, out) != Utf8Valid)
        return std::nullopt;
    return out;
}

std::optional<std::string> Utf8FromUtf16(std::u16string_view text)
{
    std::string out;
    if (!AppendUtf8FromUtf16(text, std::nullopt, out))
        return std::nullopt;
    return out;
}

std::string Utf8FromUtf16Replacing(std::u16string_view text)
{
    std::string out;
    // With a replacement the call never fails, so its result is not checked.
    AppendUtf8FromUtf16(text, U'\uFFFD', out);
    return out;
}
