// The exception list of a language's irregular word forms ("went go", "children child"), which stemming rules
// cannot find; no window code here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

class FormExceptions {
public:
    FormExceptions() = default;
    // From UTF-8 text of "form base" lines, one pair a line, LF or CR LF; a line that is not two words
    // separated by blanks, or not valid UTF-8, is skipped and counted.
    explicit FormExceptions(std::string_view text);

    // The base forms listed for `form`, exactly as written, in the order of the file.
    std::vector<std::u16string> BasesOf(std::u16string_view form) const;

    size_t PairCount() const { return pairs_.size(); }
    size_t SkippedLines() const { return skipped_; }

private:
    // Sorted by form, stable, so a form's bases keep the file's order.
    std::vector<std::pair<std::u16string, std::u16string>> pairs_;
    size_t skipped_ = 0;
};
