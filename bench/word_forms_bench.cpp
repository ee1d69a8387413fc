// Benchmarks of captures that need base forms: the English word-form files loaded once (the load is timed and
// printed), then each capture's lookups and stems on an English side, through its headword index.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bench_texts.h"
#include "core/articles/article_text.h"
#include "core/articles/headword_index.h"
#include "core/capture/word_forms.h"
#include "forms/word_stemmer.h"

namespace {

// A capture as Ctrl+Insert makes it once the files are loaded: the captured forms' lookups, the base forms
// and their lookups, then the article of the choice.
void RegisterCapture(const BenchText& bench, WordStemmer& stemmer, const char* caseName, std::u16string captured)
{
    // A benchmark per dictionary and case, such as "<name>/capture needing stems/plural
    // \"selves\"".
    const std::string name = bench.name + "/capture needing stems/" + caseName;
    // bench and stemmer are captured by reference, so both must outlive RunSpecifiedBenchmarks;
    // main keeps them until it returns.
    benchmark::RegisterBenchmark(name.c_str(), [&bench, &stemmer, captured](benchmark::State& state) {
        const std::u16string_view text = bench.text;
        const HeadwordIndex* index = bench.index.get();
        size_t lookups = 0;
        // Counts each headword lookup a capture makes.
        const HeadwordTest isHeadword = [&](std::u16string_view form) {
            ++lookups;
            return FindHeadwordWith(index, text, CutToLimit(form, SearchTextLimit), HeadwordMatch::Exact) !=
                   std::u16string_view::npos;
        };
        const BaseFormSource baseFormsOf = [&](std::u16string_view word) { return stemmer.BaseFormsOf(word); };
        std::u16string chosen;
        for (auto _ : state) {
            // Reset on every iteration, so the counter reports the lookups of one capture and not
            // a running total.
            lookups = 0;
            chosen = ChooseCapturedOrBaseForm(captured, isHeadword, baseFormsOf);
            // Keeps the article lookup from being optimized away, since its result is otherwise
            // unused.
            benchmark::DoNotOptimize(LookUpArticle(text, CutToLimit(chosen, SearchTextLimit)));
        }
        state.counters["lookups"] = static_cast<double>(lookups);
        state.SetLabel("chose \"" + ToUtf8(chosen) + "\"");
    })->Unit(benchmark::kMicrosecond);
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> arguments;
    std::string dictionaryPath;
    std::string formsBase;
    // The two options of this program are taken out before the benchmark library sees the
    // arguments, so it does not report them as unrecognized; argv[0] stays first.
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--dictionary=", 13) == 0)
            dictionaryPath = argv[i] + 13;
        else if (std::strncmp(argv[i], "--forms=", 8) == 0)
            formsBase = argv[i] + 8;
        else
            arguments.push_back(argv[i]);
    }
    int count = static_cast<int>(arguments.size());
    // Initialize removes the flags it knows and lowers count to what is left.
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data()))
        return 1;
    if (dictionaryPath.empty() || formsBase.empty()) {
        std::fprintf(stderr, "usage: word_forms_bench --dictionary=Articles_English_X.dat --forms=.../Forms_English\n");
        return 2;
    }

    BenchText bench;
    // Keeps the file name without its directory or anything from the first '.':
    // "/x/Articles_English_A.dat" gives "Articles_English_A", and a path without '/' is taken
    // whole.
    bench.name = dictionaryPath.substr(dictionaryPath.find_last_of('/') + 1);
    bench.name = bench.name.substr(0, bench.name.find('.'));
    if (!LoadArticleFile(bench.name, dictionaryPath, bench)) {
        std::fprintf(stderr, "%s: cannot be read\n", dictionaryPath.c_str());
        return 1;
    }
    bench.index = HeadwordIndex::Build(bench.text);

    // The time covers reading the files as well as building the stemmer.
    const auto start = std::chrono::steady_clock::now();
    std::string reason;
    // Only the .aff, .dic and .exc files are read here.
    std::unique_ptr<WordStemmer> stemmer =
        WordStemmer::Load({ReadFileBytes(formsBase + ".aff"), ReadFileBytes(formsBase + ".dic"), ReadFileBytes(formsBase + ".exc")},
                          reason);
    if (!stemmer) {
        std::fprintf(stderr, "%s: %s\n", formsBase.c_str(), reason.c_str());
        return 1;
    }
    std::printf("English word-form files read and loaded in %.0f ms (once, on the thread that loads them)\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());

    RegisterCapture(bench, *stemmer, "irregular \"went\"", u"went");
    RegisterCapture(bench, *stemmer, "\"Goes.\" at a sentence start", u"Goes.");
    RegisterCapture(bench, *stemmer, "plural \"selves\"", u"selves");
    // No lookup finds this word, so every try runs.
    RegisterCapture(bench, *stemmer, "miss \"(Xqzvbs.)\", every lookup", u"(Xqzvbs.)");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
