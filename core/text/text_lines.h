// Splitting a text into its lines at line feeds, as the word-form files and the compiler's sources are read.
#pragma once

#include <cstddef>
#include <string_view>

// The lines of a text, each up to its line feed, which it does not hold: a carriage return before the feed
// stays in the line (Hunspell's reader keeps it too), and a text that ends with a line feed has no empty line
// after it.
class TextLines {
public:
    explicit TextLines(std::string_view text, size_t start = 0) : text_(text), next_(start) {}

    // The next line in `line`; false once the text is read to its end.
    bool Next(std::string_view& line);
    // How many lines Next has given, which is the number of the last one counted from 1.
    size_t Count() const { return count_; }

private:
    std::string_view text_;
    size_t next_;
    size_t count_ = 0;
};
