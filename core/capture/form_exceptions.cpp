// The exception list of irregular word forms, read once and searched by halves.
#include "core/capture/form_exceptions.h"

#include <algorithm>
#include <optional>

#include "core/text/text_lines.h"
#include "core/text/utf8_text.h"

namespace {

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

// Whether a word is UTF-8, without converting the plain ASCII of most words of a lexicon.
bool IsUtf8(std::string_view word)
{
    return std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
           Utf16FromUtf8(word).has_value();
}

}  // namespace

FormExceptions::FormExceptions(std::string_view text) : text_(text)
{
    const std::string_view all = text_;
    TextLines lines(all);
    for (std::string_view line; lines.Next(line);) {
        const size_t offset = static_cast<size_t>(line.data() - all.data());
        size_t position = 0;
        const std::string_view form = NextWord(line, position);
        const std::string_view base = NextWord(line, position);
        const std::string_view extra = NextWord(line, position);
        if (form.empty() && base.empty())
            continue;
        const bool fits = offset + line.size() <= UINT32_MAX && form.size() <= UINT16_MAX && base.size() <= UINT16_MAX;
        if (base.empty() || !extra.empty() || !fits || !IsUtf8(form) || !IsUtf8(base)) {
            ++skipped_;
            continue;
        }
        pairs_.push_back({static_cast<uint32_t>(offset + (form.data() - line.data())),
                          static_cast<uint32_t>(offset + (base.data() - line.data())),
                          static_cast<uint16_t>(form.size()), static_cast<uint16_t>(base.size())});
    }
    pairs_.shrink_to_fit();
    // Valid UTF-8 sorts by bytes as its text sorts by code points, which is all a lookup needs. A lexicon
    // written in this order is not sorted again.
    const auto formBefore = [this](const Pair& left, const Pair& right) { return FormOf(left) < FormOf(right); };
    if (!std::is_sorted(pairs_.begin(), pairs_.end(), formBefore))
        std::stable_sort(pairs_.begin(), pairs_.end(), formBefore);
}

std::vector<std::u16string> FormExceptions::BasesOf(std::u16string_view form) const
{
    std::vector<std::u16string> bases;
    const std::optional<std::string> form8 = Utf8FromUtf16(form);
    if (!form8 || form8->empty())
        return bases;
    const std::string_view wanted = *form8;
    for (auto pair = std::partition_point(pairs_.begin(), pairs_.end(),
                                          [&](const Pair& pair) { return FormOf(pair) < wanted; });
         pair != pairs_.end() && FormOf(*pair) == wanted; ++pair)
        bases.push_back(*Utf16FromUtf8(BaseOf(*pair)));
    return bases;
}
