// Memory over a long mixed session: a short one in every test run, and the full one tools/endurance.sh runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "endurance_run.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace fs = std::filesystem;

namespace {

void CopyArticleFiles(const Installation& installation, const fs::path& folder)
{
    const fs::path articles = fs::path(installation.Folder()) / L"Articles";
    fs::create_directories(articles);
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == L".dat")
            fs::copy_file(entry.path(), articles / entry.path().filename());
    ASSERT_FALSE(fs::is_empty(articles)) << "no article files in " << folder << ": build the native tree first";
}

// Words typed and captured in each direction: listed ones, some beyond ASCII, and misses.
const std::vector<std::wstring> EnglishWords = {L"house", L"water", L"tree", L"housqx", L"book", L"dog", L"school",
                                                L"friend", L"mountain", L"qqzxv", L"night", L"yellow", L"abandon",
                                                L"zzyzx"};

EnduranceWorkload ItalianWords()
{
    EnduranceWorkload workload;
    workload.words[0] = EnglishWords;
    workload.words[1] = {L"casa", L"acqua", L"albero", L"casqx", L"libro", L"cane", L"città", L"scuola",
                         L"amico", L"qqzxv", L"montagna", L"perché", L"notte", L"zzyzx"};
    workload.known[0] = {L"house", L"casa"};
    workload.known[1] = {L"casa", L"house"};
    return workload;
}

EnduranceWorkload GermanWords()
{
    EnduranceWorkload workload;
    workload.words[0] = EnglishWords;
    workload.words[1] = {L"Haus", L"Wasser", L"Baum", L"Hausqx", L"Buch", L"Hund", L"Käse", L"Schule",
                         L"Freund", L"qqzxv", L"Berg", L"Straße", L"Nacht", L"zzyzx"};
    workload.known[0] = {L"house", L"Haus"};
    workload.known[1] = {L"Haus", L"house"};
    return workload;
}

void EndProgram(RunningProgram& program)
{
    program.PostCommand(IDM_EXIT);
    EXPECT_EQ(program.WaitForExit(30s), 0u);
}

std::wstring Environment(const wchar_t* name)
{
    const wchar_t* value = _wgetenv(name);
    return value ? value : L"";
}

// Hundreds of actions of most kinds; dialogs cost about 2 s each under Wine, so fewer of them.
TEST(Endurance, ShortSessionKeepsCommittedMemoryFlat)
{
    Installation installation(CurrentTestName());
    CopyArticleFiles(installation, WORDMERE_DICTIONARY_DIR);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    EnduranceWorkload workload = ItalianWords();
    workload.keystrokes = 400;
    workload.captures = 40;
    workload.doubleClicks = 80;
    workload.openingsPerDialog = 15;
    workload.tabSwitches = 80;
    workload.minimiseCycles = 25;
    workload.topmostToggles = 40;
    workload.sampleEvery = 50;
    const std::vector<MemorySample> samples = RunEndurance(program, workload);
    printf("%s", SampleTable(samples).c_str());
    // Measured in three runs: committed memory grows by 220-600 KB over the first 200 actions (first
    // dialogs, first captures, the list's first growth), then by 8, 16 and 84 KB over the remaining 525, in
    // steps of 4 KB pages and once one of 52 KB. 192 KB is over twice the largest drift; over the actions after
    // the warm-up it fails on a leak of about 500 bytes per lookup (keystrokes, captures, double clicks and the
    // checks all look up), 3 KB per tab switch or double click, 4.5 KB per dialog, 6.5 KB per capture. With
    // 1 KB leaked per lookup it grew by 440 KB and failed.
    // Since the editor and the Languages dialog joined, in five runs of six committed memory rose once by
    // 320-324 KB between two samples, anywhere from action 250 to 690 and after a keystroke, a dialog or a
    // double click alike, and stayed flat after: a one-off, not growth per action, which shows at every
    // sample. So the one largest rise is left out of the drift, and must itself stay under 512 KB.
    constexpr int WarmUp = 200;
    constexpr long long Margin = 192 * 1024;
    constexpr long long OneOffLimit = 512 * 1024;
    const long long growth = CommittedGrowthAfter(samples, WarmUp);
    const long long oneOff = LargestCommittedStepAfter(samples, WarmUp);
    printf("committed memory after %d actions grew by %lld KB, %lld KB of it at once\n", WarmUp, growth / 1024,
           oneOff / 1024);
    EXPECT_LT(growth - oneOff, Margin) << SampleTable(samples);
    EXPECT_LT(oneOff, OneOffLimit) << SampleTable(samples);
    EndProgram(program);
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
                       L"EnglishItalianDictionary");
}

// Set WORDMERE_ENDURANCE_ARTICLES to a folder with the two English-German article files;
// WORDMERE_ENDURANCE_PERCENT scales every count; WORDMERE_ENDURANCE_CSV names the file for the samples.
TEST(Endurance, DISABLED_FullSessionOnEnglishGerman)
{
    const std::wstring articles = Environment(L"WORDMERE_ENDURANCE_ARTICLES");
    ASSERT_FALSE(articles.empty()) << "set WORDMERE_ENDURANCE_ARTICLES";
    const std::wstring percentText = Environment(L"WORDMERE_ENDURANCE_PERCENT");
    const int percent = percentText.empty() ? 100 : _wtoi(percentText.c_str());
    const auto scaled = [percent](int count) { return count * percent / 100; };

    Installation installation(CurrentTestName());
    CopyArticleFiles(installation, articles);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    // The large pair is read while the window already answers; the session starts once the first list is in.
    ASSERT_TRUE(WaitUntil([&] { return !program.ListItems(0).empty(); }, 120s)) << "the first word list never came";
    EnduranceWorkload workload = GermanWords();
    workload.keystrokes = scaled(20000);
    workload.captures = scaled(1000);
    workload.doubleClicks = scaled(300);
    workload.openingsPerDialog = scaled(200);
    workload.tabSwitches = scaled(200);
    workload.minimiseCycles = scaled(100);
    workload.topmostToggles = scaled(100);
    // A row every 1,000 actions of the full run: as many rows for a smaller one.
    workload.sampleEvery = std::max(scaled(1000), 50);
    const std::vector<MemorySample> samples = RunEndurance(program, workload);
    printf("%s", SampleTable(samples).c_str());
    const std::wstring csv = Environment(L"WORDMERE_ENDURANCE_CSV");
    if (!csv.empty())
        std::ofstream(fs::path(csv), std::ios::binary) << SampleCsv(samples);
    // 2,000 actions of the full run, in proportion for a smaller one.
    const int WarmUp = scaled(2000);
    const long long growth = CommittedGrowthAfter(samples, WarmUp);
    printf("committed memory grew by %lld KB from the end of the warm-up, action %d, to action %d\n",
           growth / 1024, WarmUp, samples.empty() ? 0 : samples.back().actions);
    EXPECT_LT(growth, 1024 * 1024);
    EndProgram(program);
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run",
                       L"EnglishGermanDictionary");
}

}  // namespace
