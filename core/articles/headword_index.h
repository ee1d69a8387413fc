// Headword index: a text's record prefixes sorted by headword, answering the headword scans' lookups in a few probes.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/articles/headword_scan.h"
#include "core/articles/piece_text.h"

// Positions are kept in 32 bits, so texts of this many units or more are not indexed.
constexpr size_t IndexedTextLimit = size_t{1} << 31;

class HeadwordBuildStops;

class HeadwordIndex {
public:
    // The index of `text`, of which it keeps a copy. Null when the text is too long, memory runs out, or `stop`
    // or `fault` (set when the text's view was lost and reads as zeros) becomes true while it is built, within
    // about a millisecond of work of either; never throws. Every read stops at the text's end.
    static std::unique_ptr<HeadwordIndex> Build(const PieceText& text, const std::atomic<bool>* stop = nullptr,
                                                const std::atomic<bool>* fault = nullptr) noexcept;
    // The same for a plain text held whole, which must stay alive and unchanged while the index is used.
    static std::unique_ptr<HeadwordIndex> Build(std::u16string_view text, const std::atomic<bool>* stop = nullptr,
                                                const std::atomic<bool>* fault = nullptr) noexcept;

    // What FindHeadword(Text(), searchText, match) returns, or nothing for a search text holding a bar or a
    // line feed, which the index does not answer: the caller scans instead.
    std::optional<size_t> Find(std::u16string_view searchText, HeadwordMatch match) const;

    // The headwords that are `folded` once their accents and case are ignored (FoldedLetters), each once, in
    // the order of the text, at most `limit` of them. Only headwords that folding changes are kept for this: one
    // that it leaves as it is ("citta") is looked up exactly.
    std::vector<std::u16string> HeadwordsFoldedAs(std::u16string_view folded, size_t limit) const;

    // How many headwords the folded lookups keep, 8 bytes each.
    size_t FoldedHeadwordCount() const { return folded_.size(); }

    const PieceText& Text() const { return text_; }
    size_t RecordCount() const;
    size_t MemoryBytes() const;

private:
    HeadwordIndex() = default;
    size_t MinimumPosition(size_t begin, size_t end) const;
    std::u16string HeadwordAt(uint32_t record, HeadwordBuildStops* stops = nullptr) const;
    void FoldHeadwords(HeadwordBuildStops& stops);
    template <class Units>
    size_t FindIn(const Units& units, std::u16string_view searchText, HeadwordMatch match) const;
    friend size_t FindHeadwordWith(const HeadwordIndex*, std::u16string_view, std::u16string_view, HeadwordMatch);

    PieceText text_;
    // The plain text a plain build was given, which the plain lookups check they are asked about.
    std::u16string_view plain_;
    // Prefixes whose headword a bar closes, by headword in code-unit order, equal headwords by position.
    std::vector<uint32_t> records_;
    // minima_[k][b]: the smallest position in blocks b to b + 2^k - 1 of records_.
    std::vector<std::vector<uint32_t>> minima_;
    // For the headwords that folding changes: the hash of the folded headword above, the record's prefix
    // below, sorted; about a tenth of the records in English, more in languages with accents or capitals.
    std::vector<uint64_t> folded_;
    // The one prefix whose headword runs to the end of the text with no bar after it, if there is one.
    std::optional<uint32_t> openRecord_;
};

// The index's answer when it has one for this very text, the scan's otherwise: what
// FindHeadword(text, searchText, match) returns. `index` may be null.
size_t FindHeadwordWith(const HeadwordIndex* index, const PieceText& text, std::u16string_view searchText,
                        HeadwordMatch match);
size_t FindHeadwordWith(const HeadwordIndex* index, std::u16string_view text, std::u16string_view searchText,
                        HeadwordMatch match);
