// The exception list of a language's irregular word forms ("went go", "children child"), which stemming rules
// cannot find; no window code here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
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
    size_t MemoryBytes() const { return text_.capacity() + pairs_.capacity() * sizeof(Pair); }

private:
    // A full-form lexicon holds hundreds of thousands of pairs: they stay in the file's own UTF-8, each known
    // by where its form and base begin and how long they are, rather than as two strings a pair.
    struct Pair {
        uint32_t form;
        uint32_t base;
        uint16_t formBytes;
        uint16_t baseBytes;
    };
    std::string_view FormOf(const Pair& pair) const { return {text_.data() + pair.form, pair.formBytes}; }
    std::string_view BaseOf(const Pair& pair) const { return {text_.data() + pair.base, pair.baseBytes}; }

    std::string text_;
    // Sorted by form, stable, so a form's bases keep the file's order.
    std::vector<Pair> pairs_;
    size_t skipped_ = 0;
};
