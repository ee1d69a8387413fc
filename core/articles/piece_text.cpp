// Pieces of stored units: scans in each piece and in the runs kept where pieces meet, the lazily found end,
// and splices that change the list of pieces, never the units of a file.
#include "core/articles/piece_text.h"

#include <algorithm>

#include "core/articles/article_codec.h"

namespace {

// Each call makes a fresh allocation, so its pointer equals no other live identity; SameText
// compares only these pointers, and the character inside plays no part.
std::shared_ptr<const char> NewIdentity()
{
    return std::make_shared<const char>('\0');
}

}  // namespace

std::u16string StoredText(std::u16string_view plain)
{
    std::u16string stored(plain.size(), u'\0');
    std::transform(plain.begin(), plain.end(), stored.begin(), StoredUnit);
    return stored;
}

// Up to SeamUnits units go into the array inside the object and the view points there. That is why
// copying is deleted: a copy's view would still point into the original's array.
StoredSearch::StoredSearch(std::u16string_view plain)
{
    if (plain.size() <= SeamUnits) {
        std::transform(plain.begin(), plain.end(), units_, StoredUnit);
        view_ = std::u16string_view(units_, plain.size());
    } else {
        longer_ = StoredText(plain);
        view_ = longer_;
    }
}

// An empty view gives no runs, size 0 and no end search. Otherwise size_ is first the whole view,
// and end_ lets lookups cut it at the first stored zero only as far as they reach.
PieceText PieceText::OfStored(std::u16string_view stored, std::shared_ptr<const void> keeper)
{
    PieceText text;
    text.identity_ = NewIdentity();
    text.keeper_ = std::move(keeper);
    if (stored.empty())
        return text;
    text.runs_.push_back({0, stored});
    text.size_ = stored.size();
    text.end_ = std::make_shared<EndSearch>();
    return text;
}

PieceText PieceText::OfPlain(std::u16string_view plain)
{
    // The view in the run points into the heap string, so moving the shared_ptr into owned_ leaves
    // it valid. With no end_, the text is all of `plain`, even a zero unit in it.
    auto stored = std::make_shared<const std::u16string>(StoredText(plain));
    PieceText text;
    text.identity_ = NewIdentity();
    if (!stored->empty())
        text.runs_.push_back({0, *stored});
    text.size_ = stored->size();
    text.owned_.push_back(std::move(stored));
    return text;
}

void PieceText::Reach(size_t want) const
{
    if (!end_)
        return;
    // Copies share end_. A zero already stored by any copy is used without scanning. Otherwise
    // only the units between what is known to be clear and `want` are scanned.
    const std::u16string_view units = runs_[0].stored;
    size_t zero = end_->zero.load(std::memory_order_acquire);
    if (zero == npos) {
        const size_t checked = end_->checked.load(std::memory_order_acquire);
        if (want <= checked)
            return;
        const size_t upTo = std::min(want, units.size());
        zero = FindUnit(units.substr(0, upTo), checked, StoredZero);
        if (zero == npos && upTo < units.size()) {
            // Each copy looks from what any of them knew; the first zero is the same whoever finds it.
            size_t known = checked;
            // The loop only raises `checked`. On failure, compare_exchange_weak reloads `known`,
            // so it stops once another copy has already gone past upTo.
            while (known < upTo && !end_->checked.compare_exchange_weak(known, upTo, std::memory_order_acq_rel))
                ;
            return;
        }
        if (zero == npos)
            zero = units.size();
        end_->zero.store(zero, std::memory_order_release);
    }
    // A zero at 0 leaves no runs, the same as an empty text from OfStored. Resetting end_ makes
    // every later Reach return at once. Example: 100 units with a zero at 40. Reach(10) scans
    // [0,10), finds none, sets checked to 10 and keeps size_ 100. Reach(50) scans [10,50), finds
    // 40 and cuts the run and size_ to 40.
    if (zero == 0)
        runs_.clear();
    else
        runs_[0].stored = units.substr(0, zero);
    size_ = zero;
    end_.reset();
}

size_t PieceText::size() const
{
    Reach(npos);
    return size_;
}

bool PieceText::empty() const
{
    // Only the first unit needs to be known not to be the end.
    Reach(1);
    return size_ == 0;
}

const std::vector<PieceText::Run>& PieceText::Runs() const
{
    Reach(npos);
    return runs_;
}

size_t PieceText::RunOf(size_t at) const
{
    // The run holding `at` is the one before the first run starting after it. Example: starts 0,
    // 10, 25 and at 10; upper_bound gives index 2, so run 1.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), at,
                                        [](size_t position, const Run& run) { return position < run.start; });
    return static_cast<size_t>(after - runs_.begin()) - 1;
}

char16_t PieceText::operator[](size_t at) const
{
    Reach(at + 1);
    const Run& run = runs_[RunOf(at)];
    return PlainUnit(run.stored[at - run.start]);
}

size_t PieceText::FindHeadword(std::u16string_view searchText, HeadwordMatch match, size_t from) const
{
    // The two units of the record prefix, the search text, and for Exact the closing bar. A match
    // longer than SeamUnits could cross a meeting place that no seam covers whole, so the slow
    // path is taken.
    const size_t patternSize = searchText.size() + (match == HeadwordMatch::Exact ? 3 : 2);
    if (runs_.size() > 1 && patternSize > SeamUnits)
        return FindPrefixSlowly(searchText, match, from);
    const StoredSearch storedSearch(searchText);
    const size_t prefix = FindPrefix(storedSearch.View(), match, from);
    if (prefix == npos)
        return npos;
    // Where the end is not known yet, a pattern found past it is not in the text, and neither is any other.
    Reach(prefix + patternSize);
    // Example: "ab" exact is 5 units. A prefix at 100 needs 105 <= size_ and returns 102, the
    // headword's first unit.
    return prefix + patternSize <= size_ ? prefix + 2 : npos;
}

// The first record prefix at or after `from` that the pattern follows, in a piece or across a meeting place.
size_t PieceText::FindPrefix(std::u16string_view storedSearch, HeadwordMatch match, size_t from) const
{
    // Runs and seams are both in position order. Once a piece starts at or after the best prefix
    // so far, no later piece can give an earlier one. A match seen in both a run and its seam is
    // kept once by the min.
    size_t best = npos;
    const auto scan = [&](size_t start, std::u16string_view stored) {
        const size_t end = start + stored.size();
        if (end <= from || start >= best)
            return;
        // FindStoredHeadword returns the headword's offset within the piece; minus 2 gives the
        // prefix.
        const size_t found = FindStoredHeadword(stored, storedSearch, match, from > start ? from - start : 0);
        if (found != npos)
            best = std::min(best, start + found - 2);
    };
    for (const Run& run : runs_) {
        if (run.start >= best)
            break;
        scan(run.start, run.stored);
    }
    if (seams_) {
        for (const Seam& seam : *seams_) {
            if (seam.start >= best)
                break;
            scan(seam.start, seam.stored);
        }
    }
    return best;
}

size_t PieceText::FindPrefixSlowly(std::u16string_view searchText, HeadwordMatch match, size_t from) const
{
    // This pattern is plain because CopyTo decodes. It costs one copy for each line feed from
    // `from`. A copy cut short by the end never equals the pattern.
    std::u16string pattern;
    pattern.append(1, RecordLineFeed).append(1, RecordBar).append(searchText);
    if (match == HeadwordMatch::Exact)
        pattern.append(1, RecordBar);
    std::u16string units;
    for (size_t at = find(RecordLineFeed, from); at != npos; at = find(RecordLineFeed, at + 1)) {
        CopyTo(at, pattern.size(), units);
        if (units == pattern)
            return at + 2;
    }
    return npos;
}

size_t PieceText::find(char16_t unit, size_t from) const
{
    if (runs_.empty() || from >= size_)
        return npos;
    const char16_t stored = StoredUnit(unit);
    // The direct scan is only for a single run with a known end. Otherwise a found unit must be
    // checked against the end.
    if (runs_.size() == 1 && !end_)
        return FindUnit(runs_[0].stored, from, stored);
    for (size_t r = RunOf(from); r < runs_.size(); ++r) {
        const Run& run = runs_[r];
        const size_t found = FindUnit(run.stored, from > run.start ? from - run.start : 0, stored);
        if (found != npos) {
            // If the zero comes before the found unit, the text ends there and holds no such unit.
            Reach(run.start + found + 1);
            return run.start + found < size_ ? run.start + found : npos;
        }
    }
    return npos;
}

size_t PieceText::rfind(char16_t unit) const
{
    // Units past the first zero are not in the text, so the end must be known before searching
    // backwards.
    Reach(npos);
    const char16_t stored = StoredUnit(unit);
    for (size_t r = runs_.size(); r-- > 0;) {
        const size_t found = runs_[r].stored.rfind(stored);
        if (found != npos)
            return runs_[r].start + found;
    }
    return npos;
}

void PieceText::CopyStored(size_t from, size_t to, std::u16string& out) const
{
    // A `from` at or past the end starts past the last run, so nothing is copied. `to` is taken to
    // be at most size_.
    for (size_t r = from < size_ ? RunOf(from) : runs_.size(); r < runs_.size() && runs_[r].start < to; ++r) {
        const Run& run = runs_[r];
        const size_t begin = std::max(from, run.start) - run.start;
        const size_t end = std::min(to, run.start + run.stored.size()) - run.start;
        out.append(run.stored.substr(begin, end - begin));
    }
}

void PieceText::AppendStored(size_t from, size_t count, std::u16string& out) const
{
    // Saturates, so count npos (substr's default) cannot overflow. Example: from 5, count npos
    // gives to npos, which reads to the end.
    const size_t to = count > npos - from ? npos : from + count;
    Reach(to);
    if (from >= size_)
        return;
    if (runs_.size() == 1)
        out.append(runs_[0].stored.substr(from, std::min(to, size_) - from));
    else
        CopyStored(from, std::min(to, size_), out);
}

void PieceText::CopyTo(size_t from, size_t count, std::u16string& out) const
{
    out.clear();
    AppendStored(from, count, out);
    // The same shift as a file's bytes, so the same vector pass as decoding a whole file.
    DecodeArticleBytes(reinterpret_cast<uint8_t*>(out.data()), out.size() * sizeof(char16_t));
}

std::u16string PieceText::substr(size_t from, size_t count) const
{
    std::u16string out;
    CopyTo(from, count, out);
    return out;
}

bool PieceText::ends_with(std::u16string_view plain) const
{
    const size_t units = size();
    return units >= plain.size() && substr(units - plain.size()) == plain;
}

void PieceText::Splice(size_t from, size_t to, std::u16string_view insert)
{
    SpliceAll({{from, to, insert}});
}

void PieceText::SpliceAll(const std::vector<Change>& changes)
{
    // Positions are clamped to size_ and the last keep runs to size_, so the end must be known
    // first.
    Reach(npos);
    // Every insert in one piece of its own, so that ten thousand records are one allocation, not ten thousand.
    size_t insertUnits = 0;
    for (const Change& change : changes)
        insertUnits += change.insert.size();
    std::shared_ptr<const std::u16string> stored;
    if (insertUnits > 0) {
        std::u16string joined;
        joined.reserve(insertUnits);
        for (const Change& change : changes)
            joined.append(change.insert);
        stored = std::make_shared<const std::u16string>(StoredText(joined));
    }
    std::vector<Run> runs;
    runs.reserve(runs_.size() + 2 * changes.size());
    // Keeps the old units from `from` up to `to` as runs at their new places.
    size_t r = 0;
    // `shift` is the total size change of the changes already applied. It moves each kept unit to
    // its new position. Example: 100 units and {10, 20, "abc"}. [0,10) stays at 0, the insert goes
    // at 10, shift becomes 3 - 10 = -7, [20,100) moves to 13, and the size becomes 93.
    ptrdiff_t shift = 0;
    const auto keep = [&](size_t from, size_t to) {
        // Changes come in order, so `r` only moves forward and each run is passed once.
        while (r < runs_.size() && runs_[r].start + runs_[r].stored.size() <= from)
            ++r;
        for (size_t k = r; k < runs_.size() && runs_[k].start < to; ++k) {
            const Run& run = runs_[k];
            const size_t begin = std::max(from, run.start);
            const size_t end = std::min(to, run.start + run.stored.size());
            // Only non-empty runs are pushed. No run is ever empty, which Reader::Next relies on.
            if (end > begin)
                runs.push_back({static_cast<size_t>(static_cast<ptrdiff_t>(begin) + shift),
                                run.stored.substr(begin - run.start, end - begin)});
        }
    };
    size_t kept = 0;
    size_t used = 0;
    for (const Change& change : changes) {
        const size_t to = std::min(change.to, size_);
        // Clamping to `kept` and `to` stops a change that starts before the previous one ended
        // from keeping units twice.
        const size_t from = std::min(std::max(change.from, kept), to);
        keep(kept, from);
        if (!change.insert.empty()) {
            runs.push_back({static_cast<size_t>(static_cast<ptrdiff_t>(from) + shift),
                            std::u16string_view(*stored).substr(used, change.insert.size())});
            used += change.insert.size();
        }
        shift += static_cast<ptrdiff_t>(change.insert.size()) - static_cast<ptrdiff_t>(to - from);
        kept = std::max(kept, to);
    }
    keep(kept, size_);
    runs_ = std::move(runs);
    if (stored)
        owned_.push_back(std::move(stored));
    // A piece that no run shows any more, such as an article saved again, goes.
    std::erase_if(owned_, [&](const std::shared_ptr<const std::u16string>& piece) {
        return std::none_of(runs_.begin(), runs_.end(), [&](const Run& run) {
            // A piece stays while any run's view starts inside it. File units are held by keeper_,
            // not here.
            return run.stored.data() >= piece->data() && run.stored.data() < piece->data() + piece->size();
        });
    });
    size_ = static_cast<size_t>(static_cast<ptrdiff_t>(size_) + shift);
    identity_ = NewIdentity();
    MakeSeams();
}

void PieceText::MakeSeams()
{
    std::vector<Seam> seams;
    size_t seamEnd = 0;
    for (size_t r = 1; r < runs_.size(); ++r) {
        const size_t meeting = runs_[r].start;
        // A pattern of up to SeamUnits units crossing the meeting place lies within SeamUnits on
        // each side. Windows that overlap or touch merge. Example: meetings at 600 and 1000 give
        // [88,1112) and [488,1512), which merge into [88,1512).
        const size_t start = meeting > SeamUnits ? meeting - SeamUnits : 0;
        const size_t end = std::min(size_, meeting + SeamUnits);
        if (seams.empty() || start > seamEnd)
            seams.push_back({start, {}});
        seamEnd = std::max(seamEnd, end);
        // This first pass only sizes the strings to record each seam's end. The second pass fills
        // them.
        seams.back().stored.resize(seamEnd - seams.back().start);
    }
    for (Seam& seam : seams) {
        const size_t end = seam.start + seam.stored.size();
        seam.stored.clear();
        CopyStored(seam.start, end, seam.stored);
    }
    seams_ = seams.empty() ? nullptr : std::make_shared<const std::vector<Seam>>(std::move(seams));
}

size_t PieceText::OwnedBytes() const
{
    // Counts capacity, not size. The file units held by keeper_ are not included.
    size_t bytes = runs_.capacity() * sizeof(Run);
    for (const std::shared_ptr<const std::u16string>& piece : owned_)
        bytes += piece->capacity() * sizeof(char16_t);
    if (seams_) {
        for (const Seam& seam : *seams_)
            bytes += seam.stored.capacity() * sizeof(char16_t);
    }
    return bytes;
}

PieceText::Reader::Reader(const PieceText& text, size_t at) : runs_(&text.runs_), run_(0)
{
    // The Reader keeps a pointer to runs_ and raw pointers into the pieces. The end must be final
    // first, and the text must stay alive and unspliced while reading.
    text.Reach(npos);
    if (text.runs_.empty() || at >= text.size_) {
        // Past the end, at_ equals end_ and NextRun fails, so Next gives the stored bar.
        run_ = text.runs_.size();
        return;
    }
    run_ = text.RunOf(at);
    const Run& run = text.runs_[run_];
    at_ = run.stored.data() + (at - run.start);
    end_ = run.stored.data() + run.stored.size();
}

bool PieceText::Reader::NextRun()
{
    // No run is empty, so each run this moves to has a unit for Next.
    if (run_ + 1 >= runs_->size())
        return false;
    const Run& run = (*runs_)[++run_];
    at_ = run.stored.data();
    end_ = at_ + run.stored.size();
    return true;
}
