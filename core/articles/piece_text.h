// The text a dictionary side searches: an article file's units as the file stores them, with the user's records
// laid over them as pieces of their own, never as a merged or decoded copy. Positions and units given and taken
// are those of the plain text. No window code here.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/articles/headword_scan.h"

// Units on each side of a place where two pieces meet that are also kept in one run, so that a scan finds a
// pattern of up to this many units across the meeting place. The longest pattern the program scans for is a
// search text cut to its limit with the record prefix and a closing bar; longer ones take a slow path.
constexpr size_t SeamUnits = 512;

// `plain` as an article file stores it.
std::u16string StoredText(std::u16string_view plain);

// A search text as stored, for the lookups of a keystroke: on the stack up to SeamUnits units, so that they
// allocate nothing.
class StoredSearch {
public:
    explicit StoredSearch(std::u16string_view plain);
    StoredSearch(const StoredSearch&) = delete;
    StoredSearch& operator=(const StoredSearch&) = delete;
    std::u16string_view View() const { return view_; }

private:
    char16_t units_[SeamUnits];
    std::u16string longer_;
    std::u16string_view view_;
};

class PieceText {
public:
    static constexpr size_t npos = std::u16string_view::npos;

    PieceText() = default;
    // The units of an article file as stored, which `keeper` keeps in memory for as long as any copy of the text
    // lives. The text ends at the first zero unit, looked for only as far as the lookups reach.
    static PieceText OfStored(std::u16string_view stored, std::shared_ptr<const void> keeper);
    // A text of its own holding `plain` whole.
    static PieceText OfPlain(std::u16string_view plain);

    // The number of units; looks for the end first where it is not known yet.
    size_t size() const;
    bool empty() const;
    char16_t operator[](size_t at) const;

    // As FindHeadword on the plain text.
    size_t FindHeadword(std::u16string_view searchText, HeadwordMatch match, size_t from = 0) const;
    // As std::u16string_view's find and rfind of one unit.
    size_t find(char16_t unit, size_t from = 0) const;
    size_t rfind(char16_t unit) const;
    // The plain units from `from`, at most `count` of them, in `out` (cleared first; its room is reused).
    void CopyTo(size_t from, size_t count, std::u16string& out) const;
    // The same units as stored, appended to `out`, for a caller that decodes several runs at once.
    void AppendStored(size_t from, size_t count, std::u16string& out) const;
    std::u16string substr(size_t from, size_t count = npos) const;
    bool ends_with(std::u16string_view plain) const;

    // The units from `from` up to `to` give way to `insert`, which becomes a piece of its own. The text is a new
    // one: SameText no longer holds with its earlier copies.
    void Splice(size_t from, size_t to, std::u16string_view insert);
    // Several splices at once, each given in positions of the text before any of them, in order and apart (one
    // may end where the next begins); the pieces and the runs where they meet are made once for all of them.
    struct Change {
        size_t from;
        size_t to;
        std::u16string_view insert;
    };
    void SpliceAll(const std::vector<Change>& changes);
    // Whether `other` is this text or a copy of it, with no splice made to either since.
    bool SameText(const PieceText& other) const { return identity_ == other.identity_; }

    // The stored units in order, each run with the position of its first unit; the end is found first.
    struct Run {
        size_t start;
        std::u16string_view stored;
    };
    const std::vector<Run>& Runs() const;
    // Memory the text holds of its own: the user's pieces and the runs kept where pieces meet.
    size_t OwnedBytes() const;

    // Reads stored units one after another from a place, across pieces; past the end it gives a stored bar,
    // which ends every headword.
    class Reader {
    public:
        Reader(const PieceText& text, size_t at);
        char16_t Next()
        {
            if (at_ == end_ && !NextRun())
                return StoredBar;
            return *at_++;
        }

    private:
        bool NextRun();
        const std::vector<Run>* runs_;
        size_t run_;
        const char16_t* at_ = nullptr;
        const char16_t* end_ = nullptr;
    };

private:
    struct EndSearch {
        std::atomic<size_t> checked{0};
        std::atomic<size_t> zero{npos};
    };
    struct Seam {
        size_t start;
        std::u16string stored;
    };

    // Makes sure the units before `want` are known to hold no zero unit, cutting the text at the first one found.
    void Reach(size_t want) const;
    size_t RunOf(size_t at) const;
    size_t FindPrefix(std::u16string_view storedSearch, HeadwordMatch match, size_t from) const;
    size_t FindPrefixSlowly(std::u16string_view searchText, HeadwordMatch match, size_t from) const;
    void CopyStored(size_t from, size_t to, std::u16string& out) const;
    void MakeSeams();

    // Mutable for the end found on the way; a text is used by one thread at a time, each with a copy of its own.
    mutable std::vector<Run> runs_;
    mutable size_t size_ = 0;
    // Shared by the copies of a stored text whose end is not known yet.
    mutable std::shared_ptr<EndSearch> end_;
    std::shared_ptr<const void> keeper_;
    std::vector<std::shared_ptr<const std::u16string>> owned_;
    std::shared_ptr<const std::vector<Seam>> seams_;
    std::shared_ptr<const char> identity_;
};
