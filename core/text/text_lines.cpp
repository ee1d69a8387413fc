// Splitting a text into its lines.
#include "core/text/text_lines.h"

bool TextLines::Next(std::string_view& line)
{
    if (next_ >= text_.size())
        return false;
    size_t end = text_.find('\n', next_);
    if (end == std::string_view::npos)
        end = text_.size();
    line = text_.substr(next_, end - next_);
    next_ = end + 1;
    ++count_;
    return true;
}
