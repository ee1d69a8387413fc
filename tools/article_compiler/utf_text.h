// UTF-8 and UTF-16 conversions of the compiler, and reading whole files.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

constexpr size_t Utf8Valid = std::string_view::npos;

// Appends the UTF-16 form of `utf8` to `out`; returns the byte index of the first invalid sequence
// (and leaves `out` with what came before it), or Utf8Valid.
size_t AppendUtf16FromUtf8(std::string_view utf8, std::u16string& out);

// UTF-8 of `text` for messages; an unpaired surrogate becomes U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

// A short, printable quotation of `text` for messages: control characters escaped, long texts cut.
std::string QuoteForMessage(std::u16string_view text);

// Reads the whole file into `bytes`; on failure returns false and sets `reason`.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& reason);

// The lines of a text file, each with its number counted from 1: a line feed ends a line, a carriage
// return before it is dropped, and empty lines are counted but not given.
struct TextLine {
    std::string_view text;
    size_t number = 0;
};
class TextLineReader {
public:
    explicit TextLineReader(std::string_view text, size_t start = 0) : text_(text), start_(start) {}
    bool Next(TextLine& line);

private:
    std::string_view text_;
    size_t start_;
    size_t number_ = 0;
};
