// Headword index: building the sorted record prefixes and their range minima, and answering lookups from them.
#include "core/articles/headword_index.h"

#include <algorithm>
#include <bit>

#include "core/text/letter_case.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

constexpr size_t npos = std::u16string_view::npos;
// Entries of the sorted records per block of the range minima: a lookup reads at most two blocks one by one.
constexpr size_t BlockSize = 32;
// Units read between two looks at the stop and fault flags: about a millisecond.
constexpr size_t StopCheckUnits = size_t{1} << 20;
// Units one comparison or headword reads between two looks: a text of zero pages has no bar to end them.
constexpr size_t StopCheckStride = size_t{1} << 12;

// Thrown out of the sort when the builder is asked to stop, and caught where it was started.
struct BuildStopped {};

}  // namespace

// What ends a build early: the owner's stop, and the fault handler's flag, after which the text may read as
// zeros to its end. Every reader counts the units it reads here, so that it looks at both about every
// millisecond however the text reads.
class HeadwordBuildStops {
public:
    HeadwordBuildStops(const std::atomic<bool>* stop, const std::atomic<bool>* fault) : stop_(stop), fault_(fault) {}

    void Check() const
    {
        if ((stop_ && stop_->load(std::memory_order_relaxed)) || (fault_ && fault_->load(std::memory_order_relaxed)))
            throw BuildStopped{};
    }
    void Count(size_t units)
    {
        work_ += units;
        if (work_ >= StopCheckUnits) {
            work_ = 0;
            Check();
        }
    }

private:
    const std::atomic<bool>* stop_;
    const std::atomic<bool>* fault_;
    size_t work_ = 0;
};

namespace {

// Calls `visit` with the offset of every line feed followed by a bar, in text order, in units as stored.
template <class Visit>
void ForEachRecordPrefix(const std::vector<PieceText::Run>& runs, const HeadwordBuildStops& stops, Visit visit)
{
    char16_t before = 0;
    for (const PieceText::Run& run : runs) {
        const char16_t* units = run.stored.data();
        // A prefix whose line feed ends the run before.
        if (before == StoredLineFeed && units[0] == StoredBar)
            visit(run.start - 1);
        before = units[run.stored.size() - 1];
        if (run.stored.size() < 2)
            continue;
        const size_t end = run.stored.size() - 1;
        size_t at = 0;
        while (at < end) {
            const size_t stretchEnd = end - at > StopCheckUnits ? at + StopCheckUnits : end;
#ifdef __SSE2__
            const __m128i lineFeed = _mm_set1_epi16(static_cast<short>(StoredLineFeed));
            const __m128i bar = _mm_set1_epi16(static_cast<short>(StoredBar));
            // Eight starts at a time read up to the unit after the last of them, which is still in the run.
            for (; stretchEnd - at >= 8; at += 8) {
                const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at));
                const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + at + 1));
                const __m128i both = _mm_and_si128(_mm_cmpeq_epi16(first, lineFeed), _mm_cmpeq_epi16(second, bar));
                // One bit of each lane's two.
                unsigned lanes = static_cast<unsigned>(_mm_movemask_epi8(both)) & 0x5555u;
                for (; lanes != 0; lanes &= lanes - 1)
                    visit(run.start + at + static_cast<size_t>(std::countr_zero(lanes)) / 2);
            }
#endif
            for (; at < stretchEnd; ++at) {
                if (units[at] == StoredLineFeed && units[at + 1] == StoredBar)
                    visit(run.start + at);
            }
            stops.Check();
        }
    }
}

// Stored units of a text held in one run, read from a place on; past the run's end a stored bar, as
// PieceText::Reader gives, which ends every headword.
struct RunReader {
    const char16_t* at;
    const char16_t* end;
    char16_t Next() { return at < end ? *at++ : StoredBar; }
};

struct OneRun {
    std::u16string_view units;
    RunReader At(size_t position) const
    {
        const char16_t* end = units.data() + units.size();
        return {position < units.size() ? units.data() + position : end, end};
    }
};

struct ManyRuns {
    const PieceText* text;
    PieceText::Reader At(size_t position) const { return PieceText::Reader(*text, position); }
};

// Orders records by headword in code-unit order, a headword before the longer ones it begins, and equal
// headwords by position. Every headword compared here was closed by a bar, which ends each comparison; once
// the view is lost and reads as zeros, the text's end does.
// Units are compared as stored, which keeps equality; order is that of the plain units.
template <class Units>
class HeadwordOrder {
public:
    HeadwordOrder(Units units, HeadwordBuildStops* stops) : units_(units), stops_(stops) {}

    bool operator()(uint32_t a, uint32_t b)
    {
        auto x = units_.At(a + 2);
        auto y = units_.At(b + 2);
        char16_t ux = x.Next();
        char16_t uy = y.Next();
        size_t read = 1;
        while (ux == uy && ux != StoredBar) {
            ux = x.Next();
            uy = y.Next();
            if (++read % StopCheckStride == 0)
                stops_->Check();
        }
        stops_->Count(read);
        if (ux == uy)
            return a < b;
        if (ux == StoredBar || uy == StoredBar)
            return ux == StoredBar;
        return PlainUnit(ux) < PlainUnit(uy);
    }

private:
    Units units_;
    HeadwordBuildStops* stops_;
};

// Below zero when the headword of `record` sorts before every headword that begins with `search` (stored),
// zero when it begins with it, above zero when it sorts after them. `search` holds no bar, so the comparison
// ends at the headword's closing bar at the latest.
template <class Units>
int CompareHeadword(const Units& units, uint32_t record, std::u16string_view search)
{
    auto headword = units.At(record + 2);
    for (size_t i = 0; i < search.size(); ++i) {
        const char16_t unit = headword.Next();
        if (unit != search[i])
            return unit == StoredBar || PlainUnit(unit) < PlainUnit(search[i]) ? -1 : 1;
    }
    return 0;
}

template <class Units>
char16_t UnitAfter(const Units& units, uint32_t record, size_t headwordUnits)
{
    auto at = units.At(record + 2 + headwordUnits);
    return at.Next();
}

// FNV-1a over the folded headword's units: equal keys meet, and a lookup reads the few that share a hash.
uint32_t FoldedHash(std::u16string_view folded)
{
    uint32_t hash = 2166136261u;
    for (const char16_t unit : folded) {
        hash = (hash ^ (unit & 0xFFu)) * 16777619u;
        hash = (hash ^ (unit >> 8)) * 16777619u;
    }
    return hash;
}

// Whether folding can change the headword: plain lower-case ASCII, most of an English side, it cannot.
bool MayFold(std::u16string_view headword)
{
    return std::any_of(headword.begin(), headword.end(),
                       [](char16_t unit) { return unit >= 0x80 || (unit >= u'A' && unit <= u'Z'); });
}

uint32_t MinimumOf(const uint32_t* begin, const uint32_t* end)
{
    return *std::min_element(begin, end);
}

}  // namespace

std::unique_ptr<HeadwordIndex> HeadwordIndex::Build(const PieceText& text, const std::atomic<bool>* stop,
                                                    const std::atomic<bool>* fault) noexcept
{
    try {
        HeadwordBuildStops stops(stop, fault);
        // The whole text is read here, its end included, on the builder's thread.
        if (text.size() >= IndexedTextLimit)
            return nullptr;
        std::unique_ptr<HeadwordIndex> index(new HeadwordIndex());
        index->text_ = text;
        const std::vector<PieceText::Run>& runs = index->text_.Runs();
        // A prefix's own bar is the last bar of the text exactly when no bar closes its headword.
        const size_t lastBar = index->text_.rfind(RecordBar);
        size_t closed = 0;
        ForEachRecordPrefix(runs, stops, [&](size_t at) {
            if (at + 1 == lastBar)
                index->openRecord_ = static_cast<uint32_t>(at);
            else
                ++closed;
        });
        std::vector<uint32_t>& records = index->records_;
        records.reserve(closed);
        ForEachRecordPrefix(runs, stops, [&](size_t at) {
            if (at + 1 != lastBar)
                records.push_back(static_cast<uint32_t>(at));
        });
        // Merging reads each run's headwords in text order, which suits a text that is nearly sorted already.
        if (runs.size() == 1)
            std::stable_sort(records.begin(), records.end(), HeadwordOrder(OneRun{runs[0].stored}, &stops));
        else
            std::stable_sort(records.begin(), records.end(), HeadwordOrder(ManyRuns{&index->text_}, &stops));

        const size_t blocks = (records.size() + BlockSize - 1) / BlockSize;
        std::vector<std::vector<uint32_t>>& minima = index->minima_;
        if (blocks > 0) {
            minima.reserve(static_cast<size_t>(std::bit_width(blocks)));
            minima.emplace_back(blocks);
            for (size_t b = 0; b < blocks; ++b) {
                const size_t begin = b * BlockSize;
                minima[0][b] = MinimumOf(records.data() + begin,
                                         records.data() + std::min(begin + BlockSize, records.size()));
            }
            for (size_t span = 2; span <= blocks; span *= 2) {
                const std::vector<uint32_t>& below = minima.back();
                std::vector<uint32_t> level(blocks - span + 1);
                for (size_t b = 0; b < level.size(); ++b)
                    level[b] = std::min(below[b], below[b + span / 2]);
                minima.push_back(std::move(level));
            }
        }
        index->FoldHeadwords(stops);
        stops.Check();
        return index;
    } catch (...) {
        // Out of memory, or BuildStopped: no index, and the scans go on answering.
        return nullptr;
    }
}

std::unique_ptr<HeadwordIndex> HeadwordIndex::Build(std::u16string_view text, const std::atomic<bool>* stop,
                                                    const std::atomic<bool>* fault) noexcept
{
    if (text.size() >= IndexedTextLimit)
        return nullptr;
    try {
        std::unique_ptr<HeadwordIndex> index = Build(PieceText::OfPlain(text), stop, fault);
        if (index)
            index->plain_ = text;
        return index;
    } catch (...) {
        return nullptr;
    }
}

std::u16string HeadwordIndex::HeadwordAt(uint32_t record, HeadwordBuildStops* stops) const
{
    std::u16string headword;
    PieceText::Reader reader(text_, record + 2);
    for (char16_t unit = reader.Next(); unit != StoredBar; unit = reader.Next()) {
        headword += PlainUnit(unit);
        if (stops && headword.size() % StopCheckStride == 0)
            stops->Check();
    }
    if (stops)
        stops->Count(headword.size() + 1);
    return headword;
}

void HeadwordIndex::FoldHeadwords(HeadwordBuildStops& stops)
{
    std::u16string previous;
    for (size_t i = 0; i < records_.size(); ++i) {
        // Equal headwords sit side by side: one entry answers for all of them.
        std::u16string headword = HeadwordAt(records_[i], &stops);
        if (i > 0 && headword == previous)
            continue;
        previous.swap(headword);
        if (!MayFold(previous))
            continue;
        const std::u16string folded = FoldedLetters(previous);
        if (folded != previous)
            folded_.push_back(uint64_t{FoldedHash(folded)} << 32 | records_[i]);
    }
    folded_.shrink_to_fit();
    std::sort(folded_.begin(), folded_.end());
}

std::vector<std::u16string> HeadwordIndex::HeadwordsFoldedAs(std::u16string_view folded, size_t limit) const
{
    std::vector<std::u16string> headwords;
    const uint64_t hash = uint64_t{FoldedHash(folded)} << 32;
    for (auto entry = std::lower_bound(folded_.begin(), folded_.end(), hash);
         entry != folded_.end() && (*entry & ~uint64_t{0xFFFFFFFFu}) == hash && headwords.size() < limit; ++entry) {
        std::u16string headword = HeadwordAt(static_cast<uint32_t>(*entry));
        if (FoldedLetters(headword) == folded && std::find(headwords.begin(), headwords.end(), headword) == headwords.end())
            headwords.push_back(std::move(headword));
    }
    return headwords;
}

size_t HeadwordIndex::MinimumPosition(size_t begin, size_t end) const
{
    if (begin >= end)
        return npos;
    const uint32_t* records = records_.data();
    const size_t firstBlock = begin / BlockSize;
    const size_t lastBlock = (end - 1) / BlockSize;
    if (lastBlock - firstBlock < 2)
        return MinimumOf(records + begin, records + end);
    const size_t wholeFirst = firstBlock + 1;
    const size_t wholeCount = lastBlock - wholeFirst;
    const size_t level = static_cast<size_t>(std::bit_width(wholeCount)) - 1;
    const std::vector<uint32_t>& minima = minima_[level];
    const uint32_t whole = std::min(minima[wholeFirst], minima[wholeFirst + wholeCount - (size_t{1} << level)]);
    return std::min({whole, MinimumOf(records + begin, records + wholeFirst * BlockSize),
                     MinimumOf(records + lastBlock * BlockSize, records + end)});
}

std::optional<size_t> HeadwordIndex::Find(std::u16string_view searchText, HeadwordMatch match) const
{
    if (searchText.find_first_of(u"|\n") != npos)
        return std::nullopt;
    const std::vector<PieceText::Run>& runs = text_.Runs();
    return runs.size() == 1 ? FindIn(OneRun{runs[0].stored}, searchText, match)
                            : FindIn(ManyRuns{&text_}, searchText, match);
}

template <class Units>
size_t HeadwordIndex::FindIn(const Units& units, std::u16string_view searchText, HeadwordMatch match) const
{
    const StoredSearch storedSearch(searchText);
    const std::u16string_view stored = storedSearch.View();
    const auto sortsBefore = [&](uint32_t record) { return CompareHeadword(units, record, stored) < 0; };
    const auto beginsWith = [&](uint32_t record) { return CompareHeadword(units, record, stored) == 0; };
    // Among the headwords that begin with the search text, those equal to it come first.
    const auto equals = [&](uint32_t record) {
        return beginsWith(record) && UnitAfter(units, record, stored.size()) == StoredBar;
    };
    const auto first = std::partition_point(records_.begin(), records_.end(), sortsBefore);
    const auto end = match == HeadwordMatch::Prefix ? std::partition_point(first, records_.end(), beginsWith)
                                                    : std::partition_point(first, records_.end(), equals);
    size_t found = MinimumPosition(static_cast<size_t>(first - records_.begin()),
                                   static_cast<size_t>(end - records_.begin()));
    if (match == HeadwordMatch::Prefix && openRecord_ && text_.substr(*openRecord_ + 2, searchText.size()) == searchText)
        found = std::min<size_t>(found, *openRecord_);
    return found == npos ? npos : found + 2;
}

size_t HeadwordIndex::RecordCount() const
{
    return records_.size() + (openRecord_ ? 1 : 0);
}

size_t HeadwordIndex::MemoryBytes() const
{
    size_t bytes = sizeof(*this) + records_.capacity() * sizeof(uint32_t) + folded_.capacity() * sizeof(uint64_t) +
                   minima_.capacity() * sizeof(std::vector<uint32_t>);
    for (const std::vector<uint32_t>& level : minima_)
        bytes += level.capacity() * sizeof(uint32_t);
    return bytes;
}

size_t FindHeadwordWith(const HeadwordIndex* index, const PieceText& text, std::u16string_view searchText,
                        HeadwordMatch match)
{
    if (index && index->Text().SameText(text)) {
        if (const std::optional<size_t> found = index->Find(searchText, match))
            return *found;
    }
    return text.FindHeadword(searchText, match);
}

size_t FindHeadwordWith(const HeadwordIndex* index, std::u16string_view text, std::u16string_view searchText,
                        HeadwordMatch match)
{
    if (index && index->plain_.data() == text.data() && index->plain_.size() == text.size()) {
        if (const std::optional<size_t> found = index->Find(searchText, match))
            return *found;
    }
    return FindHeadword(text, searchText, match);
}
