// Splitting a text into its lines.
#include "core/text/text_lines.h"

template <typename Char>
bool BasicTextLines<Char>::Next(std::basic_string_view<Char>& line)
{
    // A text that ends with its line end leaves next_ at its size, so no empty line follows it.
    if (next_ >= text_.size())
        return false;
    constexpr Char Ends[] = {Char('\n'), Char('\r')};
    const std::basic_string_view<Char> ends(Ends, ends_ == LineEnds::Any ? 2 : 1);
    size_t end = text_.find_first_of(ends, next_);
    if (end == std::basic_string_view<Char>::npos)
        end = text_.size();
    line = text_.substr(next_, end - next_);
    ended_ = end < text_.size();
    next_ = end + 1;
    // In Any mode CR LF is one end: "a\r\nb" gives "a" then "b", where FeedOnly gives "a\r" then
    // "b".
    if (ends_ == LineEnds::Any && end + 1 < text_.size() && text_[end] == Char('\r') && text_[end + 1] == Char('\n'))
        ++next_;
    ++count_;
    return true;
}

template class BasicTextLines<char>;
template class BasicTextLines<char16_t>;
