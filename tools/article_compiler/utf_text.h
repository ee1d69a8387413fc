// The compiler's text helpers: quoting for messages, reading whole files and their numbered lines; the UTF-8
// conversions are the core's.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/text/text_lines.h"
#include "core/text/utf8_text.h"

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
    explicit TextLineReader(std::string_view text, size_t start = 0) : lines_(text, start) {}
    bool Next(TextLine& line);

private:
    TextLines lines_;
};
