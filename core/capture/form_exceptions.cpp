// Full-form lists sorted by form and searched by halves where they lie.
#include "core/capture/form_exceptions.h"

#include <algorithm>
#include <optional>

#include "core/text/text_lines.h"
#include "core/text/utf8_text.h"

namespace {

// CR is a blank, so the CR of a CR LF line end never becomes part of the last field.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The first field of a line: its bytes before the first blank.
std::string_view KeyOf(std::string_view line)
{
    size_t end = 0;
    // A line that begins with a blank has an empty key.
    while (end < line.size() && !IsBlank(line[end]))
        ++end;
    return line.substr(0, end);
}

// The line that begins at `start`, without its line end.
std::string_view LineAt(std::string_view text, size_t start)
{
    const size_t end = text.find('\n', start);
    // The last line may have no LF; it then runs to the end of the text.
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

size_t NextLineStart(std::string_view text, size_t start)
{
    const size_t end = text.find('\n', start);
    // With no LF left, this gives the text's size, which ends every loop over lines.
    return end == std::string_view::npos ? text.size() : end + 1;
}

// Whether a word is UTF-8, without converting the plain ASCII of most words of a lexicon.
bool IsUtf8(std::string_view word)
{
    // ASCII passes without being converted; anything else must convert to UTF-16.
    return std::all_of(word.begin(), word.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
           Utf16FromUtf8(word).has_value();
}

}  // namespace

HeldText::HeldText(std::string text)
{
    // The string lives on the heap behind the shared pointer, so the view stays valid when keeper_
    // or this HeldText is moved or copied.
    auto owned = std::make_shared<const std::string>(std::move(text));
    view_ = *owned;
    keeper_ = std::move(owned);
}

std::vector<std::string_view> FieldsOfLine(std::string_view line, size_t limit)
{
    std::vector<std::string_view> fields;
    size_t at = 0;
    // Trailing blanks add no field. With a limit of 3, "a b c d" gives a, b, c, so a count of 3
    // tells callers there are more than two words.
    while (at < line.size() && fields.size() < limit) {
        while (at < line.size() && IsBlank(line[at]))
            ++at;
        const size_t start = at;
        while (at < line.size() && !IsBlank(line[at]))
            ++at;
        if (at > start)
            fields.push_back(line.substr(start, at - start));
    }
    return fields;
}

SortedLines::SortedLines(HeldText text) : text_(std::move(text))
{
    // Valid UTF-8 sorts by bytes as its text sorts by code points, which is all a lookup needs.
    if (!IsSorted(text_.View())) {
        // copyBytes_ is set only here. Text that is already sorted keeps a count of 0.
        std::string sorted = Sorted(text_.View());
        copyBytes_ = sorted.size();
        text_ = HeldText(std::move(sorted));
    }
}

std::vector<std::string_view> SortedLines::LinesOf(std::string_view key) const
{
    const std::string_view text = text_.View();
    // The first line whose key is no smaller than `key`: `low` is always a line's start.
    size_t low = 0;
    size_t high = text.size();
    while (low < high) {
        // The middle may fall inside a line, so the search moves back to that line's start. The
        // start is never below low, because low is always a line start.
        const size_t middle = low + (high - low) / 2;
        // When the middle equals low, low is already a line start. Then middle - 1 would reach the
        // line before it, or wrap around at 0.
        const size_t newline = middle == low ? std::string_view::npos : text.rfind('\n', middle - 1);
        const size_t start = newline == std::string_view::npos || newline < low ? low : newline + 1;
        // Every line up to this one has a smaller key, so low moves past it. Otherwise high drops
        // to this line's start; start is at most the middle, so the range always shrinks.
        if (KeyOf(LineAt(text, start)) < key)
            low = NextLineStart(text, start);
        else
            high = start;
    }
    std::vector<std::string_view> lines;
    // Lines with the same key are adjacent in sorted text, so collecting stops at the first line
    // with a different key.
    for (size_t start = low; start < text.size(); start = NextLineStart(text, start)) {
        const std::string_view line = LineAt(text, start);
        if (KeyOf(line) != key)
            break;
        lines.push_back(line);
    }
    return lines;
}

bool SortedLines::IsSorted(std::string_view text)
{
    std::string_view previous;
    TextLines lines(text);
    for (std::string_view line; lines.Next(line);) {
        const std::string_view key = KeyOf(line);
        // The empty previous key lets any first line pass.
        if (key < previous)
            return false;
        previous = key;
    }
    return true;
}

std::string SortedLines::Sorted(std::string_view text)
{
    std::vector<std::string_view> all;
    TextLines lines(text);
    for (std::string_view line; lines.Next(line);)
        all.push_back(line);
    // The sort is stable, so lines with the same key keep their file order, and BasesOf returns
    // bases in that order.
    std::stable_sort(all.begin(), all.end(),
                     [](std::string_view left, std::string_view right) { return KeyOf(left) < KeyOf(right); });
    std::string sorted;
    // The extra byte is for the LF added to a last line that had none.
    sorted.reserve(text.size() + 1);
    for (const std::string_view line : all)
        sorted.append(line).push_back('\n');
    return sorted;
}

FormExceptions::FormExceptions(HeldText text) : lines_(std::move(text))
{
    TextLines lines(lines_.Text());
    for (std::string_view line; lines.Next(line);) {
        const std::vector<std::string_view> fields = FieldsOfLine(line, 3);
        if (fields.empty())
            continue;
        // A line that begins with a blank is rejected. Its key would be empty, not its first word,
        // so lookups could never find it.
        if (fields.size() != 2 || KeyOf(line) != fields[0] || !IsUtf8(fields[0]) || !IsUtf8(fields[1]))
            ++skipped_;
        else
            ++pairs_;
    }
}

std::vector<std::u16string> FormExceptions::BasesOf(std::u16string_view form) const
{
    std::vector<std::u16string> bases;
    const std::optional<std::string> form8 = Utf8FromUtf16(form);
    // An empty or unconvertible form returns no bases, so the empty key is never looked up.
    if (!form8 || form8->empty())
        return bases;
    for (const std::string_view line : lines_.LinesOf(*form8)) {
        const std::vector<std::string_view> fields = FieldsOfLine(line, 3);
        if (fields.size() != 2)
            continue;
        // A base that does not convert to UTF-16 is left out.
        if (std::optional<std::u16string> base = Utf16FromUtf8(fields[1]))
            bases.push_back(std::move(*base));
    }
    return bases;
}
