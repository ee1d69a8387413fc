// Article file bytes: the shift that stores UTF-16 text, and the block that holds a loaded file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A file byte is the plain UTF-16LE byte plus 2, modulo 256.
void DecodeArticleBytes(uint8_t* bytes, size_t count);
// The plain decoder that targets without SSE2 run; every build we ship has SSE2, so on them only the
// tests, the fuzzers and the benchmarks call this.
void DecodeArticleBytesPortable(uint8_t* bytes, size_t count);
void EncodeArticleBytes(uint8_t* bytes, size_t count);
std::string EncodeArticleText(std::u16string_view text);

// Size of the zero-filled block that holds a file of `fileSize` bytes and then a whole zero unit
// at the first even offset at or after it; 0 when that size cannot be allocated on this platform.
size_t ArticleBlockSize(uint32_t fileSize);

// The decoded text of a block filled as above: its units up to the first zero unit.
std::u16string_view ArticleTextView(const char16_t* units, uint32_t fileSize);
