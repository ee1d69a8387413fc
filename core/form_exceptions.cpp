// The exception list of irregular word forms, read once and searched by halves.
#include "core/form_exceptions.h"

#include <algorithm>
#include <optional>

#include "core/text_lines.h"
#include "core/utf8_text.h"

namespace {

// A carriage return counts as a blank, so the CR of a CR LF line ends the last word instead of
// joining it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The next blank-separated word of `line` from `position`, which moves past it; empty at the end.
std::string_view NextWord(std::string_view line, size_t& position)
{
    while (position < line.size() && IsBlank(line[position]))
        ++position;
    const size_t start = position;
    while (position < line.size() && !IsBlank(line[position]))
        ++position;
    return line.substr(start, position - start);
}

// Orders by form alone, the same key the constructor sorts by, so lower_bound in BasesOf can
// compare a stored pair with a bare form.
bool FormBefore(const std::pair<std::u16string, std::u16string>& pair, std::u16string_view form)
{
    return pair.first < form;
}

}  // namespace

FormExceptions::FormExceptions(std::string_view text)
{
    TextLines lines(text);
    std::string_view line;
    while (lines.Next(line)) {
        size_t position = 0;
        const std::string_view form = NextWord(line, position);
        const std::string_view base = NextWord(line, position);
        const std::string_view extra = NextWord(line, position);
        // A line with no words is passed over without being counted as skipped.
        if (form.empty() && base.empty())
            continue;
        std::optional<std::u16string> form16 = Utf16FromUtf8(form);
        std::optional<std::u16string> base16 = Utf16FromUtf8(base);
        // A line with one word alone, a third word, or invalid UTF-8 in either word is counted and
        // not stored: "went" or "went go gone" each add one to skipped_.
        if (base.empty() || !extra.empty() || !form16 || !base16) {
            ++skipped_;
            continue;
        }
        pairs_.emplace_back(std::move(*form16), std::move(*base16));
    }
    std::stable_sort(pairs_.begin(), pairs_.end(),
                     [](const auto& left, const auto& right) { return left.first < right.first; });
}

std::vector<std::u16string> FormExceptions::BasesOf(std::u16string_view form) const
{
    std::vector<std::u16string> bases;
    // lower_bound finds the first pair whose form is not less than `form`, and the loop takes
    // pairs while the form is equal, so a form with no entry gives an empty vector.
    for (auto pair = std::lower_bound(pairs_.begin(), pairs_.end(), form, FormBefore);
         pair != pairs_.end() && pair->first == form; ++pair)
        bases.push_back(pair->second);
    return bases;
}
