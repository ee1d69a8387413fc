// Article file bytes: the shift that stores UTF-16 text, and the block that holds a file after loading.
#include "core/articles/article_codec.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "core/articles/headword_scan.h"

void DecodeArticleBytes(uint8_t* bytes, size_t count)
{
    size_t done = 0;
#ifdef __SSE2__
    const __m128i two = _mm_set1_epi8(2);
    // Four 16-byte blocks per pass. Testing the rest as `count - done` cannot overflow, because
    // done never passes count. Fewer than 16 leftover bytes go to the portable loop.
    for (; count - done >= 64; done += 64) {
        __m128i* block = reinterpret_cast<__m128i*>(bytes + done);
        const __m128i a = _mm_loadu_si128(block);
        const __m128i b = _mm_loadu_si128(block + 1);
        const __m128i c = _mm_loadu_si128(block + 2);
        const __m128i d = _mm_loadu_si128(block + 3);
        _mm_storeu_si128(block, _mm_sub_epi8(a, two));
        _mm_storeu_si128(block + 1, _mm_sub_epi8(b, two));
        _mm_storeu_si128(block + 2, _mm_sub_epi8(c, two));
        _mm_storeu_si128(block + 3, _mm_sub_epi8(d, two));
    }
    for (; count - done >= 16; done += 16) {
        __m128i* block = reinterpret_cast<__m128i*>(bytes + done);
        _mm_storeu_si128(block, _mm_sub_epi8(_mm_loadu_si128(block), two));
    }
#endif
    DecodeArticleBytesPortable(bytes + done, count - done);
}

void DecodeArticleBytesPortable(uint8_t* bytes, size_t count)
{
    // A word at a time: with each byte's top bit set first, no borrow crosses into the next byte.
    constexpr size_t Ones = ~size_t{0} / 0xFF;
    // Ones holds 0x01 in every byte and Tops holds 0x80 in every byte.
    constexpr size_t Tops = Ones * 0x80;
    size_t done = 0;
    for (; count - done >= sizeof(size_t); done += sizeof(size_t)) {
        size_t word;
        std::memcpy(&word, bytes + done, sizeof word);
        // Example: byte 0x01 becomes 0x81, minus 2 gives 0x7F, and the XOR sets the top bit back
        // to give 0xFF, which is 1 − 2 mod 256. A byte whose top bit was already set stays as the
        // subtraction leaves it.
        word = ((word | Tops) - Ones * 2) ^ (~word & Tops);
        std::memcpy(bytes + done, &word, sizeof word);
    }
    // These are the bytes left over, fewer than a word's size.
    for (; done < count; ++done)
        bytes[done] = static_cast<uint8_t>(bytes[done] - 2);
}

void EncodeArticleBytes(uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(bytes[i] + 2);
}

std::string EncodeArticleText(std::u16string_view text)
{
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i) {
        // The low byte goes first, as UTF-16LE stores it.
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    EncodeArticleBytes(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    return bytes;
}

size_t ArticleBlockSize(uint32_t fileSize)
{
    // The sum is done in 64 bits so that 0xFFFFFFFF + 1 cannot wrap. Size 5 rounds up to 6, then
    // becomes 8 with the zero unit.
    const uint64_t even = (static_cast<uint64_t>(fileSize) + 1) & ~uint64_t{1};
    const uint64_t total = even + sizeof(char16_t);
    // This can only happen where size_t is narrower than 64 bits.
    if (total > SIZE_MAX)
        return 0;
    return static_cast<size_t>(total);
}

std::u16string_view ArticleTextView(const char16_t* units, uint32_t fileSize)
{
    if (!units)
        return {};
    // An odd file's last byte shares a unit with the block's zero byte, so 5 bytes give 3 units.
    const size_t available = (static_cast<size_t>(fileSize) + 1) / 2;
    // When the file itself holds no zero unit, the view takes every available unit.
    const size_t end = FindUnit(std::u16string_view(units, available), 0, u'\0');
    return std::u16string_view(units, end == std::u16string_view::npos ? available : end);
}
