// Benchmarks of decoding, the headword scans, the headword index and whole keystrokes, timed beside glibc memmem and memcpy on the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/bench_texts.h"
#include "core/capture/captured_word.h"
#include "core/articles/article_codec.h"
#include "core/articles/article_text.h"
#include "core/articles/headword_index.h"
#include "core/articles/user_articles.h"

namespace {

using Clock = std::chrono::steady_clock;
// Times the dictionary's text work (headword scans, decoding, the headword index, whole
// keystrokes, captures and the user's records) against C library baselines or the decoded copy on
// the same text. main strips its own --dictionary= argument, builds a synthetic text and
// optionally one read from a file, and RegisterText picks an early, a late and a missing word in
// each and registers every case. Before registering, each case checks that its result agrees with
// the baseline's and exits with status 1 on any difference. The registered lambdas hold views and
// pointers into each BenchText, which main keeps alive until the run ends. SummaryReporter gathers
// the runs and prints one table afterwards.
constexpr size_t npos = std::u16string_view::npos;
// 200 << 20 is 209,715,200, the size asked of MakeSyntheticText.
constexpr size_t SyntheticBytes = size_t{200} << 20;

double SecondsSince(Clock::time_point start)
{
    // duration<double> keeps fractions of a second, so microsecond runs do not round to zero.
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The units memmem looks for: the record prefix, the search text and, for an exact match, the closing bar.
std::u16string PatternOf(std::u16string_view search, HeadwordMatch match)
{
    // Every record starts with a newline and a bar. For "cat" the exact pattern is "\n|cat|" (six
    // units) and the prefix pattern is "\n|cat".
    std::u16string pattern = u"\n|";
    pattern += search;
    if (match == HeadwordMatch::Exact)
        pattern += u'|';
    return pattern;
}

// Headword offset of the first byte match of `pattern`; the setup checks that it agrees with FindHeadword.
size_t FindWithMemmem(std::u16string_view text, std::u16string_view pattern)
{
    // memmem counts bytes, so both lengths are doubled because a char16_t unit is two bytes.
    const void* found = memmem(text.data(), text.size() * 2, pattern.data(), pattern.size() * 2);
    if (!found)
        return npos;
    // The byte offset is halved to units and moved past the two units of "\n|". A match at byte
    // 100 gives unit 50, so the headword is at unit 52.
    return static_cast<size_t>(static_cast<const char*>(found) - reinterpret_cast<const char*>(text.data())) / 2 + 2;
}

// Runs `ours` and `baseline` in turn on every iteration, swapping which goes first, so that a busy neighbour
// or a change of clock weighs on both alike; the figures are taken over the totals of the whole run.
template <class Ours, class Baseline>
void TimeAgainst(benchmark::State& state, double bytes, Ours ours, Baseline baseline, bool ratioOfSpeeds)
{
    // Times one call of `run` in seconds.
    const auto timeOf = [](auto& run) {
        const Clock::time_point start = Clock::now();
        run();
        return SecondsSince(start);
    };
    double oursTotal = 0;
    double baselineTotal = 0;
    // The starting value is above any real run, so the first iteration always sets both bests.
    double oursBest = 1e30;
    double baselineBest = 1e30;
    bool baselineFirst = false;
    for (auto _ : state) {
        double oursSeconds = 0;
        double baselineSeconds = 0;
        if (baselineFirst) {
            baselineSeconds = timeOf(baseline);
            oursSeconds = timeOf(ours);
        } else {
            oursSeconds = timeOf(ours);
            baselineSeconds = timeOf(baseline);
        }
        // Alternates the order on each iteration, so neither side always runs on a warm cache.
        baselineFirst = !baselineFirst;
        oursTotal += oursSeconds;
        baselineTotal += baselineSeconds;
        oursBest = std::min(oursBest, oursSeconds);
        baselineBest = std::min(baselineBest, baselineSeconds);
        // Only our time is reported as the iteration's time. The baseline shows only in the
        // counters below.
        state.SetIterationTime(oursSeconds);
    }
    // The fastest single run shows what the code can do when the machine leaves it alone.
    const double runs = static_cast<double>(state.iterations());
    // Bytes per second over the totals. For example, 1e9 bytes over 10 runs that take 5 s in all
    // gives 2 GB/s.
    state.counters["GBps"] = bytes * runs / oursTotal / 1e9;
    state.counters["baseGBps"] = bytes * runs / baselineTotal / 1e9;
    // With ratioOfSpeeds the ratio is baseline time over ours, so above 1 means ours is faster.
    // Without it, as for decoding, it is ours over memcpy's.
    state.counters["ratio"] = ratioOfSpeeds ? baselineTotal / oursTotal : oursTotal / baselineTotal;
    state.counters["bestGBps"] = bytes / oursBest / 1e9;
    state.counters["baseBestGBps"] = bytes / baselineBest / 1e9;
}

using Finder = size_t (*)(std::u16string_view, std::u16string_view, HeadwordMatch, size_t);

// Gives FindHeadword the Finder signature, so it can be passed like FindHeadwordPortable.
size_t FindHeadwordFromStart(std::u16string_view text, std::u16string_view search, HeadwordMatch match, size_t from)
{
    return FindHeadword(text, search, match, from);
}

void RegisterScan(const BenchText& bench, const char* caseName, std::u16string_view search, HeadwordMatch match,
                  Finder find, const char* variant)
{
    const std::u16string_view text = bench.text;
    const std::u16string pattern = PatternOf(search, match);
    // Both searches run once at registration. Only this check uses their results.
    const size_t ours = find(text, search, match, 0);
    const size_t theirs = FindWithMemmem(text, pattern);
    const std::string name = bench.name + (match == HeadwordMatch::Prefix ? "/prefix/" : "/exact/") + caseName +
                             variant + " vs memmem";
    // A disagreement ends the program before anything is measured.
    if (ours != theirs) {
        std::fprintf(stderr, "%s: FindHeadword gave %zu, memmem %zu\n", name.c_str(), ours, theirs);
        std::exit(1);
    }
    // The bytes a scan covers: the whole text on a miss, otherwise the text up to the end of the
    // matched pattern. A record at unit 50 with a six-unit pattern gives (50 + 6) × 2 = 112 bytes.
    const double bytes = 2.0 * static_cast<double>(ours == npos ? text.size() : ours - 2 + pattern.size());
    // The search text is copied into the lambda, since the view passed in need not outlive
    // registration.
    benchmark::RegisterBenchmark(name.c_str(), [=, search = std::u16string(search)](benchmark::State& state) {
        TimeAgainst(
            state, bytes, [&] { benchmark::DoNotOptimize(find(text, search, match, 0)); },
            [&] { benchmark::DoNotOptimize(FindWithMemmem(text, pattern)); }, true);
    })->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// How fast this machine reads the text at all: glibc's memchr for a byte value the text does not hold.
void RegisterReadSpeed(const BenchText& bench)
{
    // The text is read as raw bytes, two a unit.
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(bench.text.data());
    const size_t size = bench.text.size() * 2;
    bool seen[256] = {};
    // Marks every byte value that occurs, so that memchr can be given one that never matches and
    // must read the whole buffer.
    for (size_t i = 0; i < size; ++i)
        seen[bytes[i]] = true;
    const int absent = static_cast<int>(std::find(std::begin(seen), std::end(seen), false) - std::begin(seen));
    // If all 256 byte values occur, there is no absent byte and the case is not registered.
    if (absent == 256)
        return;
    benchmark::RegisterBenchmark((bench.name + "/read speed (memchr)").c_str(), [=](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(std::memchr(bytes, absent, size));
        // kIsIterationInvariantRate gives size × iterations ÷ seconds. Dividing by 1e9 then turns
        // this into GB/s.
        state.counters["GBps"] =
            benchmark::Counter(static_cast<double>(size), benchmark::Counter::kIsIterationInvariantRate);
        state.counters["GBps"].value /= 1e9;
    })->Unit(benchmark::kMicrosecond);
}

using Decoder = void (*)(uint8_t*, size_t);

void RegisterDecode(BenchText& bench, Decoder decode, const char* variant)
{
    // The decoder works in place on the file bytes the BenchText holds.
    uint8_t* bytes = reinterpret_cast<uint8_t*>(bench.fileBytes.data());
    const size_t size = bench.fileBytes.size();
    const std::string name = bench.name + "/decode" + variant + " vs memcpy";
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        // Touched once beforehand, so that memcpy is not charged for first-touch page faults.
        std::vector<uint8_t> copy(bytes, bytes + size);
        TimeAgainst(
            state, static_cast<double>(size),
            [&] {
                decode(bytes, size);
                benchmark::ClobberMemory();
            },
            [&] {
                std::memcpy(copy.data(), bytes, size);
                benchmark::ClobberMemory();
            },
            false);
    })->UseManualTime()->Unit(benchmark::kMillisecond);
}

// What one keystroke costs the program: the list from the first headword that begins with the text, the
// article of the headword equal to it, and the copies of both into the buffers the window controls take.
// With an index, both lookups go through it, as they do once the program has built it.
template <class Text>
size_t RunKeystroke(const Text& text, std::u16string_view search, const HeadwordIndex* index = nullptr)
{
    // The buffers are static and one unit longer than the limit, to hold the terminator the
    // controls need. Every call shares them.
    static char16_t listed[ListedHeadwordLimit + 1];
    static char16_t article[ArticleLimit + 1];
    const size_t first = FindHeadwordWith(index, text, search, HeadwordMatch::Prefix);
    WordList words;
    // With no prefix match the list stays empty, so the loop below does nothing.
    if (first != npos)
        words = ListHeadwordsFrom(text, first);
    size_t shown = 0;
    for (size_t i = 0; i < words.count; ++i) {
        *std::copy(words.headwords[i].begin(), words.headwords[i].end(), listed) = u'\0';
        benchmark::ClobberMemory();
        shown += words.headwords[i].size();
    }
    const ArticleLookup lookup = LookUpArticleFrom(
        text, search, HeadwordStart{index ? FindHeadwordWith(index, text, search, HeadwordMatch::Exact) : first});
    if (lookup.found) {
        *std::copy(lookup.article.begin(), lookup.article.end(), article) = u'\0';
        benchmark::ClobberMemory();
        shown += lookup.article.size();
    }
    // The total of the units copied is returned so that DoNotOptimize holds on to all the work.
    return shown;
}

// The same lookup on the file as the program holds it now, mapped (ours), beside the decoded copy it held before
// (the baseline), interleaved as TimeAgainst runs them; the ratio is the decoded time over the mapped time.
template <class Mapped, class Decoded>
void RegisterMappedAgainstDecoded(const BenchText& bench, const std::string& caseName, double bytes, Mapped mapped,
                                  Decoded decoded)
{
    const std::string name = bench.name + "/mapped " + caseName + " vs decoded";
    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
        TimeAgainst(state, bytes, mapped, decoded, true);
    })->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void RegisterMapped(BenchText& bench, std::u16string_view early, std::u16string_view late, std::u16string_view miss)
{
    const std::u16string_view text = bench.text;
    const PieceText* mapped = &bench.mapped;
    // substr(0) yields the whole mapped text. Every mapped case depends on it reading the same as
    // the decoded copy.
    if (mapped->substr(0) != text) {
        std::fprintf(stderr, "%s: the mapped file reads otherwise than the decoded copy\n", bench.name.c_str());
        std::exit(1);
    }
    const struct {
        const char* name;
        std::u16string word;
    } words[] = {{"early", std::u16string(early)}, {"late", std::u16string(late)}, {"miss", std::u16string(miss)}};
    for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
        for (const auto& word : words) {
            const size_t found = FindHeadword(text, word.word, match);
            // The mapped scan must land on the same record as the decoded scan for every word and
            // both match kinds.
            if (mapped->FindHeadword(word.word, match) != found) {
                std::fprintf(stderr, "%s: the mapped scan for %s finds another record\n", bench.name.c_str(), word.name);
                std::exit(1);
            }
            // As in RegisterScan, this counts bytes up to the found record, or the whole text on a
            // miss.
            const double bytes = 2.0 * static_cast<double>(found == npos ? text.size() : found);
            RegisterMappedAgainstDecoded(
                bench, std::string(match == HeadwordMatch::Prefix ? "prefix " : "exact ") + word.name, bytes,
                [=, search = word.word] { benchmark::DoNotOptimize(mapped->FindHeadword(search, match)); },
                [=, search = word.word] { benchmark::DoNotOptimize(FindHeadword(text, search, match)); });
        }
    }
    for (const auto& word : words) {
        // Keystroke cases pass 0 bytes, so their GB/s counters are zero. Only the time and the
        // ratio mean anything for them.
        RegisterMappedAgainstDecoded(
            bench, std::string("keystroke, scanned, ") + word.name, 0,
            [=, search = word.word] { benchmark::DoNotOptimize(RunKeystroke(*mapped, search)); },
            [=, search = word.word] { benchmark::DoNotOptimize(RunKeystroke(text, search)); });
    }
    // The mapped index is stored in the BenchText, so the raw pointer the lambdas capture stays
    // valid for the run.
    bench.mappedIndex = HeadwordIndex::Build(bench.mapped);
    // If either index could not be built, the indexed and build comparisons are skipped.
    if (!bench.index || !bench.mappedIndex)
        return;
    const HeadwordIndex* mappedIndex = bench.mappedIndex.get();
    const HeadwordIndex* index = bench.index.get();
    std::printf("%s: index of the mapped file %.1f MB, of the decoded copy %.1f MB\n", bench.name.c_str(),
                static_cast<double>(mappedIndex->MemoryBytes()) / 1e6, static_cast<double>(index->MemoryBytes()) / 1e6);
    for (const auto& word : words) {
        RegisterMappedAgainstDecoded(
            bench, std::string("keystroke, indexed, ") + word.name, 0,
            [=, search = word.word] { benchmark::DoNotOptimize(RunKeystroke(*mapped, search, mappedIndex)); },
            [=, search = word.word] { benchmark::DoNotOptimize(RunKeystroke(text, search, index)); });
    }
    benchmark::RegisterBenchmark((bench.name + "/mapped index build vs decoded").c_str(), [=](benchmark::State& state) {
        TimeAgainst(
            state, 0, [=] { benchmark::DoNotOptimize(HeadwordIndex::Build(*mapped)); },
            [=] { benchmark::DoNotOptimize(HeadwordIndex::Build(text)); }, true);
    })->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(4);
}

// Types `word` one unit at a time, or only its last keystroke when `wholeWord` is false.
void RegisterKeystrokes(const BenchText& bench, const char* caseName, std::u16string_view word, bool wholeWord,
                        const HeadwordIndex* index = nullptr)
{
    const std::u16string_view text = bench.text;
    const std::string name = bench.name + (index ? "/indexed keystroke/" : "/keystroke/") + caseName;
    benchmark::RegisterBenchmark(name.c_str(), [=, word = std::u16string(word)](benchmark::State& state) {
        // When typing the whole word, lengths run from 1 to its size; otherwise only the full
        // length runs. "house" gives 5 keystrokes or 1.
        const size_t firstLength = wholeWord ? 1 : word.size();
        const size_t keystrokes = word.size() - firstLength + 1;
        for (auto _ : state) {
            const Clock::time_point start = Clock::now();
            for (size_t length = firstLength; length <= word.size(); ++length)
                benchmark::DoNotOptimize(RunKeystroke(text, std::u16string_view(word).substr(0, length), index));
            // The reported time is per keystroke, not per word.
            state.SetIterationTime(SecondsSince(start) / static_cast<double>(keystrokes));
        }
        state.counters["keystrokes"] = static_cast<double>(keystrokes);
    })->UseManualTime()->Unit(benchmark::kMicrosecond);
}

// A capture as Ctrl+Insert makes it: the exact lookups of the forms the capture tries, then the keystroke for
// the text it chose.
void RegisterCapture(const BenchText& bench, const char* caseName, std::u16string_view captured)
{
    const std::u16string_view text = bench.text;
    const std::string name = bench.name + "/capture/" + caseName;
    benchmark::RegisterBenchmark(name.c_str(), [=, captured = std::u16string(captured)](benchmark::State& state) {
        size_t lookups = 0;
        // Counts each exact lookup the capture asks for. The form is cut to SearchTextLimit, as a
        // search box would hold it.
        const HeadwordTest isHeadword = [&](std::u16string_view form) {
            ++lookups;
            return LookUpArticle(text, CutToLimit(form, SearchTextLimit)).found;
        };
        for (auto _ : state) {
            // Reset on every iteration, so the counter shows the lookups of one capture.
            lookups = 0;
            const Clock::time_point start = Clock::now();
            benchmark::DoNotOptimize(RunKeystroke(text, ChooseCapturedSearchText(captured, isHeadword)));
            state.SetIterationTime(SecondsSince(start));
        }
        state.counters["lookups"] = static_cast<double>(lookups);
    })->UseManualTime()->Unit(benchmark::kMillisecond);
}

// The word with an upper-case first letter, or all upper case, in ASCII.
std::u16string Capitalised(std::u16string word, bool whole)
{
    // The bound is the whole word, or at most its first unit.
    for (size_t i = 0; i < (whole ? word.size() : std::min<size_t>(word.size(), 1)); ++i)
        if (word[i] >= u'a' && word[i] <= u'z')
            word[i] = static_cast<char16_t>(word[i] - 32);
    return word;
}

// A lookup through the index beside one memmem pass that finds the same record (the whole text for a miss).
void RegisterIndexedLookup(const BenchText& bench, const HeadwordIndex& index, const char* caseName,
                           std::u16string_view search, HeadwordMatch match)
{
    const std::u16string_view text = bench.text;
    const std::u16string pattern = PatternOf(search, match);
    const std::optional<size_t> ours = index.Find(search, match);
    // The index answer is checked against one memmem pass before the case is registered.
    const size_t theirs = FindWithMemmem(text, pattern);
    const std::string name = bench.name + (match == HeadwordMatch::Prefix ? "/indexed prefix/" : "/indexed exact/") +
                             caseName + " vs memmem";
    if (ours != std::optional<size_t>(theirs)) {
        std::fprintf(stderr, "%s: the index gave %zu, memmem %zu\n", name.c_str(), ours.value_or(npos), theirs);
        std::exit(1);
    }
    benchmark::RegisterBenchmark(name.c_str(), [=, &index, search = std::u16string(search)](benchmark::State& state) {
        // memmem once per lookup would take the run thousands of times longer; a few passes give its time.
        constexpr int MemmemRuns = 5;
        const Clock::time_point memmemStart = Clock::now();
        for (int run = 0; run < MemmemRuns; ++run)
            benchmark::DoNotOptimize(FindWithMemmem(text, pattern));
        // The average of the few memmem passes, measured once before the timed loop.
        const double memmemSeconds = SecondsSince(memmemStart) / MemmemRuns;
        const Clock::time_point start = Clock::now();
        for (auto _ : state)
            benchmark::DoNotOptimize(index.Find(search, match));
        const double seconds = SecondsSince(start) / static_cast<double>(state.iterations());
        // memmem time over index time, so 1000 means the index lookup took a thousandth of the
        // time.
        state.counters["ratio"] = memmemSeconds / seconds;
        state.counters["memmemMs"] = memmemSeconds * 1e3;
    })->Unit(benchmark::kMicrosecond);
}

// Building the index as the program does after start-up, with what it keeps per record.
void RegisterIndexBuild(const BenchText& bench, const HeadwordIndex& index)
{
    const std::u16string_view text = bench.text;
    // The record count and memory come from the index built in RegisterText, not from the builds
    // timed below.
    const double records = static_cast<double>(index.RecordCount());
    const double bytes = static_cast<double>(index.MemoryBytes());
    benchmark::RegisterBenchmark((bench.name + "/index build").c_str(), [=](benchmark::State& state) {
        for (auto _ : state)
            benchmark::DoNotOptimize(HeadwordIndex::Build(text));
        state.counters["records"] = records;
        state.counters["bytesPerRecord"] = bytes / records;
        state.counters["indexMB"] = bytes / 1e6;
    })->Unit(benchmark::kMillisecond)->Iterations(5);
}

void RegisterIndex(const BenchText& bench, const HeadwordIndex& index, std::u16string_view early,
                   std::u16string_view late, std::u16string_view miss)
{
    RegisterIndexBuild(bench, index);
    for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
        RegisterIndexedLookup(bench, index, "early", early, match);
        RegisterIndexedLookup(bench, index, "late", late, match);
        RegisterIndexedLookup(bench, index, "miss", miss, match);
    }
    RegisterKeystrokes(bench, "typing the early word", early, true, &index);
    RegisterKeystrokes(bench, "typing the late word", late, true, &index);
    RegisterKeystrokes(bench, "last key of the miss", miss, false, &index);
}

// A user's file of `count` words the dictionary lacks, spread over the whole text, as the user's own articles
// mostly are; every tenth a changed article of a dictionary word and every tenth a deleted one.
std::vector<UserRecord> UserRecordsOver(std::u16string_view text, size_t count)
{
    std::vector<UserRecord> records;
    for (size_t i = 0; i < count; ++i) {
        // Picks evenly spaced positions by cutting the text into count + 1 slices. With 1,100,000
        // units and count 10 the step is 100,000, giving positions 100,000 to 1,000,000.
        const std::u16string word = WordHeadwordAt(text, text.size() / (count + 1) * (i + 1));
        // A position whose headword is not one plain word gives an empty string and is skipped, so
        // fewer than `count` records can result.
        if (word.empty())
            continue;
        // Of every ten records, the fourth changes a dictionary article and the eighth deletes
        // one. The rest add the headword with "qzq" appended.
        if (i % 10 == 3)
            records.push_back({word, u"changed article", false});
        else if (i % 10 == 7)
            records.push_back({word, {}, true});
        else
            records.push_back({word + u"qzq", u"article of the user's own\r\nsecond line", false});
    }
    // As the file holds them: read back from its text, in dictionary order.
    return ReadUserRecords(FormatUserRecords(records));
}

// The user's records laid over the mapped file at a load, in one pass and (up to 1,000 records) one at a time as
// before; and a save that finds the file changed by another instance, which lays them all again and adds one.
void RegisterUserRecords(const BenchText& bench)
{
    const PieceText* mapped = &bench.mapped;
    for (const size_t count : {size_t{10}, size_t{100}, size_t{1000}, size_t{10000}}) {
        // Held in a shared_ptr, so each registered lambda copies a pointer rather than the
        // records.
        const auto records = std::make_shared<const std::vector<UserRecord>>(UserRecordsOver(bench.text, count));
        const std::string rows = bench.name + "/user records " + std::to_string(count);
        // The one-pass and one-at-a-time results are compared once, at 100 records.
        if (count == 100) {
            PieceText onePass = *mapped;
            ApplyUserRecords(onePass, *records);
            PieceText inTurn = *mapped;
            ApplyUserRecordsInTurn(inTurn, *records);
            if (onePass.substr(0) != inTurn.substr(0)) {
                std::fprintf(stderr, "%s: the user's records laid in one pass differ from one at a time\n",
                             bench.name.c_str());
                std::exit(1);
            }
        }
        benchmark::RegisterBenchmark((rows + " load").c_str(), [=](benchmark::State& state) {
            for (auto _ : state) {
                // Each iteration lays the records on a fresh copy of the mapped text, so no
                // iteration sees another's changes.
                PieceText text = *mapped;
                ApplyUserRecords(text, *records);
                benchmark::DoNotOptimize(text.size());
            }
        })->Unit(benchmark::kMillisecond)->Iterations(count >= 1000 ? 3 : 10);
        benchmark::RegisterBenchmark((rows + " save, file changed").c_str(), [=](benchmark::State& state) {
            const std::u16string file = FormatUserRecords(*records);
            // The edit is prepared once, outside the timed loop.
            const ArticleEdit edit = PrepareArticleEdit(u"zzzqzq", u"one more");
            for (auto _ : state) {
                std::vector<UserRecord> read = ReadUserRecords(file);
                PieceText text = *mapped;
                // Timed as a save after another instance changed the file: re-read it, lay the
                // records again, splice in the one article and record it.
                ApplyUserRecords(text, read);
                const RecordSplice splice = SaveRecordSplice(text, edit);
                text.Splice(splice.from, splice.to, splice.insert);
                RecordSavedArticle(read, edit);
                benchmark::DoNotOptimize(FormatUserRecords(read).size());
            }
        })->Unit(benchmark::kMillisecond)->Iterations(count >= 1000 ? 3 : 10);
        // Above 1,000 records the one-at-a-time load is not measured.
        if (count > 1000)
            continue;
        benchmark::RegisterBenchmark((rows + " load, one at a time (before)").c_str(), [=](benchmark::State& state) {
            for (auto _ : state) {
                PieceText text = *mapped;
                ApplyUserRecordsInTurn(text, *records);
                benchmark::DoNotOptimize(text.size());
            }
        })->Unit(benchmark::kMillisecond)->Iterations(1);
    }
}

void RegisterText(BenchText& bench)
{
    const std::u16string_view text = bench.text;
    // The early word is taken at unit 32,768. The late word is at 97% of the text, so at unit
    // 970,000 for a text of 1,000,000 units.
    const std::u16string early = WordHeadwordAt(text, 32 * 1024);
    const std::u16string late = WordHeadwordAt(text, text.size() / 100 * 97);
    // Both words must exist, since every case below searches for them.
    if (early.empty() || late.empty()) {
        std::printf("%s: no headword of one plain word to search for; not measured\n", bench.name.c_str());
        return;
    }
    std::u16string miss = late + u"qxq";
    // Appends 'q' until no record starts with the text, so the miss always scans the whole text.
    while (FindWithMemmem(text, PatternOf(miss, HeadwordMatch::Prefix)) != npos)
        miss += u'q';
    std::printf("%s: %.1f MB of text (%zu units); early \"%s\" at %zu, late \"%s\" at %zu, miss \"%s\"\n",
                bench.name.c_str(), 2.0 * static_cast<double>(text.size()) / 1e6, text.size(), ToUtf8(early).c_str(),
                FindHeadword(text, early, HeadwordMatch::Prefix), ToUtf8(late).c_str(),
                FindHeadword(text, late, HeadwordMatch::Prefix), ToUtf8(miss).c_str());
    RegisterReadSpeed(bench);
    for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
        RegisterScan(bench, "early", early, match, FindHeadwordFromStart, "");
        RegisterScan(bench, "late", late, match, FindHeadwordFromStart, "");
        RegisterScan(bench, "miss", miss, match, FindHeadwordFromStart, "");
    }
    // The plain scan, which only targets without SSE2 run: every build we ship has SSE2.
    for (const HeadwordMatch match : {HeadwordMatch::Prefix, HeadwordMatch::Exact}) {
        RegisterScan(bench, "late", late, match, FindHeadwordPortable, " portable");
        RegisterScan(bench, "miss", miss, match, FindHeadwordPortable, " portable");
    }
    RegisterDecode(bench, DecodeArticleBytes, "");
    RegisterDecode(bench, DecodeArticleBytesPortable, " portable");
    RegisterKeystrokes(bench, "typing the early word", early, true);
    RegisterKeystrokes(bench, "typing the late word", late, true);
    RegisterKeystrokes(bench, "last key of the miss", miss, false);
    RegisterCapture(bench, "late word as captured", late);
    RegisterCapture(bench, "late word, first letter capital", Capitalised(late, false) + u".\r\n");
    RegisterCapture(bench, "late word all capitals, quoted", u"(\"" + Capitalised(late, true) + u".\")");
    RegisterCapture(bench, "miss, every lookup", u"(\"" + Capitalised(miss, true) + u".\")");
    // The index is kept in the BenchText, because the lambdas RegisterIndex registers hold a
    // reference to it.
    bench.index = HeadwordIndex::Build(text);
    if (bench.index)
        RegisterIndex(bench, *bench.index, early, late, miss);
    else
        std::printf("%s: the headword index could not be built; not measured\n", bench.name.c_str());
    // Runs after the index is built, because it compares the mapped index with this one.
    RegisterMapped(bench, early, late, miss);
    // Runs last; its timed load and save cases lay the user's records on copies of the mapped
    // text.
    RegisterUserRecords(bench);
}

// The console output as usual, then one table of the figures that matter.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;

    // Keeps only plain iteration runs for the summary. Mean and other aggregate rows are left out.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration)
                rows_.push_back(run);
        }
    }

    void PrintSummary() const
    {
        std::printf("\n%-46s %14s %9s %9s %7s %9s %9s\n", "case", "time", "GB/s", "base GB/s", "ratio", "best GB/s",
                    "base best");
        for (const Run& run : rows_) {
            const auto counter = [&](const char* key) {
                const auto found = run.counters.find(key);
                return found == run.counters.end() ? 0.0 : found->second.value;
            };
            std::string name = run.benchmark_name();
            // Strips the "/manual_time" suffix that UseManualTime adds to the names.
            name = name.substr(0, name.find("/manual_time"));
            char time[32];
            std::snprintf(time, sizeof time, "%.3f %s", run.GetAdjustedRealTime(), benchmark::GetTimeUnitString(run.time_unit));
            // Indexed lookups are tested first because they also carry "ratio" but have no GB/s
            // counters.
            if (run.counters.count("memmemMs"))
                std::printf("%-46s %14s %9s %9s %7.0f   memmem %.2f ms\n", name.c_str(), time, "", "", counter("ratio"),
                            counter("memmemMs"));
            else if (run.counters.count("ratio"))
                std::printf("%-46s %14s %9.2f %9.2f %7.2f %9.2f %9.2f\n", name.c_str(), time, counter("GBps"),
                            counter("baseGBps"), counter("ratio"), counter("bestGBps"), counter("baseBestGBps"));
            else if (run.counters.count("bytesPerRecord"))
                std::printf("%-46s %14s %9.0f records, %.2f bytes a record, %.1f MB\n", name.c_str(), time,
                            counter("records"), counter("bytesPerRecord"), counter("indexMB"));
            else if (run.counters.count("GBps"))
                std::printf("%-46s %14s %9.2f\n", name.c_str(), time, counter("GBps"));
            else
                std::printf("%-46s %14s\n", name.c_str(), time);
        }
        std::printf("ratio: memmem time / scan time for the scans and the indexed lookups (at least 1 is as fast or\n"
                    "faster), decode time / memcpy time for decoding, both over all interleaved runs; best: the fastest\n"
                    "single run. Indexed lookups and keystrokes go through the headword index. \"mapped ... vs\n"
                    "decoded\": the file mapped and searched as stored beside the decoded copy the program held before;\n"
                    "ratio: decoded time / mapped time (at least 1 is as fast or faster).\n");
    }

private:
    std::vector<Run> rows_;
};

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments;
    std::string dictionaryPath;
    for (int i = 0; i < argc; ++i) {
        // 13 is the length of "--dictionary=". The option is kept out of the arguments passed on,
        // so the benchmark library does not report it as unrecognised.
        if (std::strncmp(argv[i], "--dictionary=", 13) == 0)
            dictionaryPath = argv[i] + 13;
        else
            arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    // Initialize removes the flags it knows and lowers the count to match.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;

    // Each BenchText sits behind a unique_ptr, so its address stays fixed while lambdas point into
    // it, even as the vector grows.
    std::vector<std::unique_ptr<BenchText>> texts;
    texts.push_back(std::make_unique<BenchText>(MakeSyntheticText(SyntheticBytes)));
    if (!dictionaryPath.empty()) {
        auto dictionary = std::make_unique<BenchText>();
        // The file name without folder and extension becomes the case name, so "/data/en-de.dict"
        // gives "en-de".
        std::string name = dictionaryPath.substr(dictionaryPath.find_last_of('/') + 1);
        name = name.substr(0, name.find('.'));
        if (LoadArticleFile(name, dictionaryPath, *dictionary))
            texts.push_back(std::move(dictionary));
        else
            std::printf("%s: cannot be read; only the synthetic text is measured\n", dictionaryPath.c_str());
    }
    for (const auto& text : texts)
        RegisterText(*text);

    SummaryReporter reporter(benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The table is printed only after every benchmark has run and been collected.
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
