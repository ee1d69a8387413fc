// Figures, not checks: start-up and keystroke times and committed memory of the real program on a large dictionary
// beside the bundled one.
// Run by tools/measure_wine.sh, which compiles the large dictionary; disabled in the ordinary test run.
#include <gtest/gtest.h>
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "foreign_application.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace {

double MillisecondsSince(LARGE_INTEGER start)
{
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return 1000.0 * static_cast<double>(now.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// The words typed key by key: each key of a miss, of a word found early in the file and of one found late.
struct TypedWords {
    const char* kind;
    std::vector<const wchar_t*> words;
};
const TypedWords Typed[] = {
    {"miss", {L"qqqqq", L"xqzzy", L"zzqqx"}},
    {"early hit", {L"abandon", L"about", L"accept"}},
    {"late hit", {L"zebra", L"young", L"yellow"}},
};

struct KeystrokeTimes {
    std::vector<double> milliseconds;
    double Median() const { return milliseconds[milliseconds.size() / 2]; }
};

// Each keystroke is sent, not posted: the call returns once the edit field, the list and the article view
// have all been updated.
KeystrokeTimes TimeKeystrokes(RunningProgram& program, const TypedWords& typed)
{
    const HWND edit = FindWindowExW(program.SearchBox(0), nullptr, L"Edit", nullptr);
    KeystrokeTimes times;
    for (const wchar_t* word : typed.words) {
        SendMessageW(edit, EM_SETSEL, 0, -1);
        for (const wchar_t* unit = word; *unit; ++unit) {
            LARGE_INTEGER keystroke;
            QueryPerformanceCounter(&keystroke);
            SendMessageW(edit, WM_CHAR, *unit, 1);
            times.milliseconds.push_back(MillisecondsSince(keystroke));
        }
    }
    std::sort(times.milliseconds.begin(), times.milliseconds.end());
    return times;
}

// Common words and beginnings of them, looked up over and over once the indexes are built.
const wchar_t* const LookedUp[] = {
    L"house", L"hou", L"water", L"wat", L"time", L"ti", L"people", L"peo", L"world", L"wor",
    L"little", L"lit", L"place", L"pla", L"number", L"num", L"child", L"chi", L"right", L"ri",
};
constexpr int LookupCount = 1000;

void LookUpCommonWords(RunningProgram& program)
{
    TypedWords typed{"lookup", {}};
    for (int i = 0; i < LookupCount; ++i)
        typed.words.push_back(LookedUp[i % std::size(LookedUp)]);
    TimeKeystrokes(program, typed);
}

// PagefileUsage: Wine leaves PrivateUsage at 0.
double CommittedMegabytes(HANDLE process, HWND window)
{
    // Once a message has gone through the queue, what was sent before it is done.
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &ignored);
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    EXPECT_TRUE(GetProcessMemoryInfo(process, &counters, sizeof counters)) << "error " << GetLastError();
    return static_cast<double>(counters.PagefileUsage) / (1024.0 * 1024.0);
}

struct PairFigures {
    double windowShown = 0;
    double answering = 0;  // the window has taken a message sent to it
    double firstList = 0;
    double readBoth = 0;
    std::vector<KeystrokeTimes> beforeIndex;
    std::vector<KeystrokeTimes> indexed;
    std::vector<double> saves;  // a new word, then a changed one, each from Save pressed to the dialog closed
    // Ctrl+Insert on an inflected word, from the key sent through X to its base form in the search box: the
    // first reads the English word-form files, the second finds them loaded.
    double firstStemCapture = 0;
    double laterStemCapture = 0;
    // The same on the second language's tab, whose first capture also reads its full-form lexicon, and on the
    // Italian tab a word written without its accents; with the committed memory before the first capture of
    // all, after the English ones, and after the second language's.
    double committedBeforeCaptures = 0;
    double committedAfterEnglish = 0;
    double firstItalianCapture = 0;
    double laterItalianCapture = 0;
    double foldedCapture = 0;
    double committedBeforeItalian = 0;
    double committedAfterItalian = 0;
    // Private committed memory in MB when the first word list shows, once indexed, and after the lookups.
    double committedAtFirstList = 0;
    double committedIndexed = 0;
    double committedAfterLookups = 0;
};

double TimeCapture(RunningProgram& program, ForeignApplication& other, const wchar_t* selection,
                   const wchar_t* headword, int tab = 0)
{
    program.Minimise();
    other.ShowSelection(selection, 0, -1);
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    PressKeysThroughX(L"ctrl+Insert");
    while (program.Text(program.SearchBox(tab)) != headword && MillisecondsSince(start) < 60000)
        Sleep(1);
    return MillisecondsSince(start);
}

// Save in the editor, from the click posted to the dialog hidden: the program hides it once it has written
// what it writes. A sent click would not do: under Wine a message sent from another process that ends a
// dialog returns only some two seconds later, whatever the dialog did.
double TimeSave(RunningProgram& program, const wchar_t* headword, const wchar_t* article)
{
    program.TypeIntoSearchBox(0, headword);
    program.PostCommand(IDT_NEW_ARTICLE);
    const HWND editor = program.WaitForDialog(L"English to " + program.TabLabels().at(0).substr(8) + L": add or edit an article");
    SendMessageW(GetDlgItem(editor, IDC_EDITOR_ARTICLE), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(article));
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    PostMessageW(editor, WM_COMMAND, MAKEWPARAM(IDC_EDITOR_SAVE, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(editor, IDC_EDITOR_SAVE)));
    while (IsWindow(editor) && IsWindowVisible(editor) && MillisecondsSince(start) < 60000)
        Sleep(0);
    const double milliseconds = MillisecondsSince(start);
    WaitUntil([&] { return !IsWindow(editor); }, 30s);
    return milliseconds;
}

// Reads the two files the way the program does, once, to show what reading alone costs.
double TimeReading(const std::filesystem::path& articles)
{
    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    for (const auto& entry : std::filesystem::directory_iterator(articles)) {
        if (entry.path().extension() != L".dat")
            continue;
        const HANDLE file = CreateFileW(entry.path().c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                                        nullptr);
        const DWORD size = GetFileSize(file, nullptr);
        void* block = GlobalAlloc(GPTR, size + 2);
        DWORD read = 0;
        ReadFile(file, block, size, &read, nullptr);
        GlobalFree(block);
        CloseHandle(file);
    }
    return MillisecondsSince(start);
}

PairFigures MeasurePair(const std::wstring& name, const std::filesystem::path& articles)
{
    Installation installation(CurrentTestName() + L"." + name);
    const std::filesystem::path installed = std::filesystem::path(installation.Folder()) / L"Articles";
    std::filesystem::create_directories(installed);
    for (const auto& entry : std::filesystem::directory_iterator(articles))
        std::filesystem::copy_file(entry.path(), installed / entry.path().filename());
    for (const wchar_t* name : {L"Forms_English.exc", L"Forms_English.lem"})
        std::filesystem::copy_file(std::filesystem::path(WORDMERE_DICTIONARY_DIR) / name, installed / name,
                                   std::filesystem::copy_options::skip_existing);
    PairFigures figures;
    figures.readBoth = TimeReading(installed);

    LARGE_INTEGER start;
    QueryPerformanceCounter(&start);
    RunningProgram program(installation);
    const HWND window = program.MainWindow();
    while (!IsWindowVisible(window) && MillisecondsSince(start) < 120000)
        Sleep(1);
    figures.windowShown = MillisecondsSince(start);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 120000, &ignored);
    figures.answering = MillisecondsSince(start);
    const HWND list = program.WordList(0);
    while (SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) == 0 && MillisecondsSince(start) < 120000)
        Sleep(1);
    figures.firstList = MillisecondsSince(start);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    EXPECT_TRUE(process) << "could not open the program's process, error " << GetLastError();
    figures.committedAtFirstList = CommittedMegabytes(process, window);
    // At once, while the indexes are still being built, and again once they surely are.
    for (const TypedWords& typed : Typed)
        figures.beforeIndex.push_back(TimeKeystrokes(program, typed));
    Sleep(8000);
    for (const TypedWords& typed : Typed)
        figures.indexed.push_back(TimeKeystrokes(program, typed));
    figures.committedIndexed = CommittedMegabytes(process, window);
    LookUpCommonWords(program);
    figures.committedAfterLookups = CommittedMegabytes(process, window);
    figures.saves.push_back(TimeSave(program, L"zebra crossing", L"a new word"));
    figures.saves.push_back(TimeSave(program, L"house", L"a changed article"));
    ForeignApplication other;
    figures.committedBeforeCaptures = CommittedMegabytes(process, window);
    figures.firstStemCapture = TimeCapture(program, other, L"goes", L"go");
    figures.laterStemCapture = TimeCapture(program, other, L"selves", L"self");
    figures.committedAfterEnglish = CommittedMegabytes(process, window);
    // A form only the second language's lexicon or rules find, then another, then one without its accents.
    const struct {
        const wchar_t* language;
        const wchar_t* first[2];
        const wchar_t* later[2];
        const wchar_t* folded[2];
    } secondTabs[] = {
        {L"Italian", {L"dissero", L"dire"}, {L"uova", L"uovo"}, {L"universita", L"universit\u00E0"}},
        {L"German", {L"sch\u00F6nsten", L"sch\u00F6n"}, {L"Hauses", L"Haus"}, {nullptr, nullptr}},
        {L"Polish", {L"kobiety", L"kobieta"}, {L"domy", L"dom"}, {nullptr, nullptr}},
    };
    for (const auto& tab : secondTabs) {
        if (program.TabLabels().at(1).find(tab.language) == std::wstring::npos)
            continue;
        program.ClickTab(1);
        figures.committedBeforeItalian = CommittedMegabytes(process, window);
        figures.firstItalianCapture = TimeCapture(program, other, tab.first[0], tab.first[1], 1);
        figures.committedAfterItalian = CommittedMegabytes(process, window);
        figures.laterItalianCapture = TimeCapture(program, other, tab.later[0], tab.later[1], 1);
        if (tab.folded[0])
            figures.foldedCapture = TimeCapture(program, other, tab.folded[0], tab.folded[1], 1);
    }
    CloseHandle(process);
    program.PostCommand(IDM_EXIT);
    program.WaitForExit(30s);
    return figures;
}

TEST(Measure, DISABLED_StartUpAndKeystrokesOnALargeDictionary)
{
    const wchar_t* folder = _wgetenv(L"WORDMERE_MEASURE_ARTICLES");
    ASSERT_TRUE(folder) << "set WORDMERE_MEASURE_ARTICLES to a folder with the two article files";
    const wchar_t* language = _wgetenv(L"WORDMERE_MEASURE_LANGUAGE");
    // The small pair first and the large one right after, in the same prefix and display.
    const PairFigures small = MeasurePair(L"small", WORDMERE_DICTIONARY_DIR);
    const PairFigures large = MeasurePair(L"large", folder);
    const auto print = [](const char* name, const PairFigures& figures) {
        printf("dictionary: %s\n", name);
        printf("  start-up: window shown %.0f ms, answering %.0f ms, first word list %.0f ms (reading both files "
               "alone: %.0f ms)\n",
               figures.windowShown, figures.answering, figures.firstList, figures.readBoth);
        for (size_t i = 0; i < std::size(Typed); ++i)
            printf("  keystroke, %-9s: median %7.2f ms, slowest %7.2f ms while indexing; median %7.2f ms, "
                   "slowest %7.2f ms indexed (%zu keystrokes)\n",
                   Typed[i].kind, figures.beforeIndex[i].Median(), figures.beforeIndex[i].milliseconds.back(),
                   figures.indexed[i].Median(), figures.indexed[i].milliseconds.back(),
                   figures.indexed[i].milliseconds.size());
        printf("  save in the editor: new word %.0f ms, changed article %.0f ms\n", figures.saves[0], figures.saves[1]);
        printf("  capture needing base forms (key sent through X to the base form shown): first, reading the "
               "English word-form files, %.0f ms; next %.0f ms\n",
               figures.firstStemCapture, figures.laterStemCapture);
        if (figures.firstItalianCapture > 0)
            printf("  capture on the second tab: first, reading its word-form files and lexicon, %.0f ms "
                   "(committed memory %.1f MB before, %.1f MB after); next %.0f ms; without its accents %.0f ms\n",
                   figures.firstItalianCapture, figures.committedBeforeItalian, figures.committedAfterItalian,
                   figures.laterItalianCapture, figures.foldedCapture);
        if (figures.firstItalianCapture > 0)
            printf("  word forms' committed memory (MB): before the first capture %.1f, after the English captures "
               "%.1f (+%.1f), after both tabs' %.1f (+%.1f)\n",
               figures.committedBeforeCaptures, figures.committedAfterEnglish,
               figures.committedAfterEnglish - figures.committedBeforeCaptures, figures.committedAfterItalian,
               figures.committedAfterItalian - figures.committedBeforeCaptures);
        printf("  private committed memory (MB): first list %.1f, indexed %.1f, after %d lookups %.1f\n",
               figures.committedAtFirstList, figures.committedIndexed, LookupCount, figures.committedAfterLookups);
    };
    print("English-Italian (bundled)", small);
    char large_name[128];
    snprintf(large_name, sizeof large_name, "%ls", language ? language : L"(unnamed)");
    print(large_name, large);
    printf("large / small: window answering %.2f, first word list %.2f; indexed keystroke medians: miss %.2f, "
           "early hit %.2f, late hit %.2f\n",
           large.answering / small.answering, large.firstList / small.firstList, large.indexed[0].Median() / small.indexed[0].Median(),
           large.indexed[1].Median() / small.indexed[1].Median(), large.indexed[2].Median() / small.indexed[2].Median());
    printf("large - small private committed memory (MB): first list %.1f, indexed %.1f, after %d lookups %.1f\n",
           large.committedAtFirstList - small.committedAtFirstList, large.committedIndexed - small.committedIndexed,
           LookupCount, large.committedAfterLookups - small.committedAfterLookups);
}

}  // namespace
