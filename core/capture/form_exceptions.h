// Full-form lists searched where they lie: the exception list of a language's irregular word forms ("went go",
// "children child") and its full-form lexicon, which stemming rules cannot find; no window code here.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Text that stays where it lies (a mapped file's view, kept by `keeper`), or a copy of its own.
class HeldText {
public:
    HeldText() = default;
    HeldText(std::string text);
    HeldText(const char* text) : HeldText(std::string(text)) {}
    HeldText(std::string_view view, std::shared_ptr<const void> keeper) : view_(view), keeper_(std::move(keeper)) {}

    std::string_view View() const { return view_; }
    bool empty() const { return view_.empty(); }
    void clear() { *this = HeldText(); }

private:
    std::string_view view_;
    std::shared_ptr<const void> keeper_;
};

// The lines of a text sorted bytewise by their first field (the bytes before the first blank), found by halves
// over the text itself: no index. Text in that order is searched where it lies; other text is copied sorted,
// and the copy is held like the text, so it stays put when the lines are moved.
class SortedLines {
public:
    SortedLines() = default;
    explicit SortedLines(HeldText text);

    std::string_view Text() const { return text_.View(); }
    // The memory held of its own: none when the text lies where it was given.
    size_t CopyBytes() const { return copyBytes_; }
    // The lines whose first field is `key`, in the text's order, without their line ends.
    std::vector<std::string_view> LinesOf(std::string_view key) const;
    // Whether every line's first field is no smaller than the one before.
    static bool IsSorted(std::string_view text);
    // The text's lines stably sorted by their first field, LF-ended.
    static std::string Sorted(std::string_view text);

private:
    HeldText text_;
    size_t copyBytes_ = 0;
};

// The blank-separated fields of a line, at most `limit`; a CR at its end is no field.
std::vector<std::string_view> FieldsOfLine(std::string_view line, size_t limit);

class FormExceptions {
public:
    FormExceptions() = default;
    // From UTF-8 text of "form base" lines, one pair a line, LF or CR LF; a line that is not two words
    // separated by blanks, or not valid UTF-8, is skipped and counted. Text sorted by form is searched where it
    // lies; other text is copied sorted.
    explicit FormExceptions(HeldText text);

    // The base forms listed for `form`, exactly as written, in the order of the file.
    std::vector<std::u16string> BasesOf(std::u16string_view form) const;

    size_t PairCount() const { return pairs_; }
    size_t SkippedLines() const { return skipped_; }
    // The memory the list holds of its own: none when it lies in a mapped file.
    size_t MemoryBytes() const { return lines_.CopyBytes(); }

private:
    SortedLines lines_;
    size_t pairs_ = 0;
    size_t skipped_ = 0;
};
