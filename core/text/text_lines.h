// Splitting a text into its lines, the one way every reader of lines does it: the word-form files, the article
// compiler's sources, the settings file and a printed article's paragraphs.
#pragma once

#include <cstddef>
#include <string_view>

// Which line ends a text has. FeedOnly: a line ends at its line feed, and a carriage return before the feed stays
// in the line (Hunspell's reader keeps it too). Any: a line ends at CR LF, at LF and at CR alone, none of which
// stays in the line (a rich edit ends its paragraphs with a lone CR).
enum class LineEnds { FeedOnly, Any };

// The lines of a text, each without the end that ends it; a text that ends with a line end has no empty line
// after it, and a last line without an end is a line all the same.
template <typename Char>
class BasicTextLines {
public:
    explicit BasicTextLines(std::basic_string_view<Char> text, size_t start = 0, LineEnds ends = LineEnds::FeedOnly)
        : text_(text), next_(start), ends_(ends)
    {
    }

    // The next line in `line`; false once the text is read to its end.
    bool Next(std::basic_string_view<Char>& line);
    // How many lines Next has given, which is the number of the last one counted from 1.
    size_t Count() const { return count_; }
    // Whether the last line Next gave had a line end after it; false for a last line without one.
    bool Ended() const { return ended_; }

private:
    std::basic_string_view<Char> text_;
    size_t next_;
    LineEnds ends_;
    size_t count_ = 0;
    bool ended_ = false;
};

extern template class BasicTextLines<char>;
extern template class BasicTextLines<char16_t>;

// The bytes of a file, as read.
using TextLines = BasicTextLines<char>;
// UTF-16 text, as a window holds it.
using TextLines16 = BasicTextLines<char16_t>;
