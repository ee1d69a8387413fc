// The endurance session: each kind of action taken as a user takes it, shuffled together, with memory samples
// and checks that the program still answers.
#include "endurance_run.h"

#include <gtest/gtest.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>

#include "foreign_application.h"
#include "resources/resource.h"

// Each further dialog is one more row.
const std::vector<DialogVisit> EnduranceDialogs = {
    {L"About", IDM_ABOUT, L"About", IDOK, false},
    {L"Options, Cancel", IDM_OPTIONS, L"Application options dialog", IDCANCEL, false},
    {L"Options, Save", IDM_OPTIONS, L"Application options dialog", IDC_SAVE_OPTIONS, false},
    {L"Print, Cancel", IDT_PRINT, L"Print", IDCANCEL, true},
    {L"Article editor, Cancel", IDT_NEW_ARTICLE, L": add or edit an article", IDCANCEL, false},
    {L"Languages, Cancel", IDT_ADD_LANGUAGE, L"Languages", IDCANCEL, false},
};

namespace {

enum class Action { Keystroke, Capture, DoubleClick, Dialog, TabSwitch, MinimiseCycle, TopmostToggle, Count };
const char* const ActionNames[] = {"keystroke", "capture", "double click", "dialog", "tab switch", "minimise/restore",
                                   "always on top"};

// Polls more often than WaitUntil: tens of thousands of actions each wait for their effect.
bool Await(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        Sleep(5);
    }
    return true;
}

// A message sent into the program; false when it did not answer within `timeout`.
bool SendInto(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR* result = nullptr,
              std::chrono::milliseconds timeout = 5s)
{
    DWORD_PTR ignored = 0;
    return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, static_cast<UINT>(timeout.count()),
                               result ? result : &ignored) != 0;
}

std::string Narrow(std::wstring_view text)
{
    return testing::PrintToString(std::wstring(text));
}

class Session {
public:
    Session(RunningProgram& program, const EnduranceWorkload& workload);
    ~Session() { CloseHandle(process_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::vector<MemorySample> Run();

private:
    // Where one direction's typing stands: the word being typed, how much of it, and backspaces to come.
    struct Typist {
        size_t nextWord = 0;
        std::wstring target;
        size_t typed = 0;
        int erasing = 0;
        void StartOver() { typed = target.size(), erasing = 0; }
    };

    std::vector<Action> Schedule() const;
    void Take(Action action);
    void Keystroke();
    void Capture();
    void DoubleClick();
    void VisitDialog();
    void SwitchTab();
    void MinimiseAndRestore();
    void ToggleTopmost();
    void CheckAnswers(int actions);
    MemorySample Sample(int actions);

    HWND Edit(int direction) { return FindWindowExW(program_.SearchBox(direction), nullptr, L"Edit", nullptr); }
    void TypeOver(int direction, std::wstring_view text);
    int ListCount(int direction);
    std::wstring ListItemText(int direction, int item);
    HWND FindDialog(std::wstring_view caption);
    bool Topmost() { return (GetWindowLongW(window_, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }

    RunningProgram& program_;
    const EnduranceWorkload& workload_;
    HWND window_;
    DWORD processId_ = 0;
    HANDLE process_;
    ForeignApplication other_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    Typist typists_[2];
    size_t captureTurn_ = 0;
    size_t clickTurn_ = 0;
    size_t dialogTurn_ = 0;
    int captureRetries_ = 0;
    // How many of each kind were taken, and the seconds they took.
    int taken_[static_cast<int>(Action::Count)] = {};
    double seconds_[static_cast<int>(Action::Count)] = {};
};

Session::Session(RunningProgram& program, const EnduranceWorkload& workload)
    : program_(program), workload_(workload), window_(program.MainWindow())
{
    GetWindowThreadProcessId(window_, &processId_);
    process_ = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                           processId_);
    EXPECT_TRUE(process_) << "could not open the program's process, error " << GetLastError();
}

std::vector<Action> Session::Schedule() const
{
    std::vector<Action> actions;
    const auto add = [&](Action action, int count) { actions.insert(actions.end(), std::max(count, 0), action); };
    add(Action::Keystroke, workload_.keystrokes);
    add(Action::Capture, workload_.captures);
    add(Action::DoubleClick, workload_.doubleClicks);
    const int dialogs = workload_.openingsPerDialog * static_cast<int>(EnduranceDialogs.size());
    // Each dialog once at the start: a first opening loads code and fills caches for good (the print
    // dialog about 100 KB), which belongs to the warm-up, not to growth.
    const int firstOpenings = std::min(dialogs, static_cast<int>(EnduranceDialogs.size()));
    add(Action::Dialog, dialogs - firstOpenings);
    add(Action::TabSwitch, workload_.tabSwitches);
    add(Action::MinimiseCycle, workload_.minimiseCycles);
    add(Action::TopmostToggle, workload_.topmostToggles);
    // A fixed seed: every run takes the same actions in the same order, so runs compare.
    std::mt19937 random(19);
    std::shuffle(actions.begin(), actions.end(), random);
    actions.insert(actions.begin(), std::max(firstOpenings, 0), Action::Dialog);
    return actions;
}

std::vector<MemorySample> Session::Run()
{
    std::vector<MemorySample> samples;
    if (!process_ || !window_)
        return samples;
    const std::vector<Action> actions = Schedule();
    samples.push_back(Sample(0));
    int taken = 0;
    for (Action action : actions) {
        const auto before = std::chrono::steady_clock::now();
        Take(action);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - before;
        taken_[static_cast<int>(action)] += 1;
        seconds_[static_cast<int>(action)] += took.count();
        ++taken;
        if (taken % workload_.checkEvery == 0)
            CheckAnswers(taken);
        if (taken % workload_.sampleEvery == 0 || taken == static_cast<int>(actions.size()))
            samples.push_back(Sample(taken));
        // One failure is enough to look into; going on would only wait out time-outs.
        if (testing::Test::HasFailure() || !program_.IsRunning()) {
            ADD_FAILURE() << "stopped after " << taken << " of " << actions.size() << " actions";
            break;
        }
    }
    for (int kind = 0; kind < static_cast<int>(Action::Count); ++kind)
        printf("%6d x %-16s %8.1f ms each\n", taken_[kind], ActionNames[kind],
               taken_[kind] ? 1000 * seconds_[kind] / taken_[kind] : 0.0);
    printf("captures tried a second time: %d\n", captureRetries_);
    return samples;
}

void Session::Take(Action action)
{
    switch (action) {
    case Action::Keystroke:
        return Keystroke();
    case Action::Capture:
        return Capture();
    case Action::DoubleClick:
        return DoubleClick();
    case Action::Dialog:
        return VisitDialog();
    case Action::TabSwitch:
        return SwitchTab();
    case Action::MinimiseCycle:
        return MinimiseAndRestore();
    case Action::TopmostToggle:
        return ToggleTopmost();
    case Action::Count:
        return;
    }
}

// Types the direction's words one key at a time: each word whole, then a few backspaces, then the next
// word over the selected text. The keys are sent, not posted: each returns once the list and article
// view have followed it, as at a user's typing speed.
void Session::Keystroke()
{
    const int direction = program_.SelectedTab();
    ASSERT_TRUE(direction == 0 || direction == 1) << "no tab is selected";
    Typist& typist = typists_[direction];
    const HWND edit = Edit(direction);
    wchar_t key = VK_BACK;
    if (typist.erasing > 0) {
        --typist.erasing;
    } else {
        if (typist.typed == typist.target.size()) {
            const std::vector<std::wstring>& words = workload_.words[direction];
            typist.target = words[typist.nextWord++ % words.size()];
            typist.typed = 0;
            SendInto(edit, EM_SETSEL, 0, -1);
        }
        key = typist.target[typist.typed++];
    }
    EXPECT_TRUE(SendInto(edit, WM_CHAR, key, 1)) << "a keystroke went unanswered";
    if (key != VK_BACK && typist.typed == typist.target.size()) {
        EXPECT_EQ(program_.Text(program_.SearchBox(direction)), typist.target) << "the typed word did not arrive whole";
        typist.erasing = static_cast<int>(typist.nextWord % 4);
    }
}

// Ctrl+Insert through the X server in another application, its selection blank-padded every other time.
// The program drops a copy that comes more than 3 s after the hotkey; on a busy machine the other
// application's copy can take that long, so a capture that does not arrive is tried once more.
void Session::Capture()
{
    const int direction = program_.SelectedTab();
    const std::vector<std::wstring>& words = workload_.words[direction];
    const std::wstring& word = words[captureTurn_ % words.size()];
    const std::wstring selection = captureTurn_++ % 2 ? L"  " + word + L" " : word;
    typists_[direction].StartOver();
    for (int attempt = 0; attempt < 2; ++attempt) {
        other_.ShowSelection(selection, 0, -1);
        PressKeysThroughX(L"ctrl+Insert");
        // A sentence capital may be dropped where the dictionary has the word in lower case.
        if (Await([&] { return _wcsicmp(program_.Text(program_.SearchBox(direction)).c_str(), word.c_str()) == 0; }))
            return;
        ++captureRetries_;
    }
    ADD_FAILURE() << "the capture of " << Narrow(selection) << " did not reach the search box, which holds "
                  << Narrow(program_.Text(program_.SearchBox(direction)));
}

// A double click on one of the first listed words, which must then fill the search box.
void Session::DoubleClick()
{
    const int direction = program_.SelectedTab();
    if (ListCount(direction) == 0) {
        // A miss lists nothing; a first letter lists words again.
        TypeOver(direction, workload_.words[direction].front().substr(0, 1));
        EXPECT_TRUE(Await([&] { return ListCount(direction) > 0; })) << "a first letter listed nothing";
    }
    const std::wstring before = program_.Text(program_.SearchBox(direction));
    // The first few rows are in view whatever the window's size.
    const int shown = std::min(ListCount(direction), 6);
    int item = -1;
    std::wstring text;
    for (int tried = 0; tried < shown && (item < 0 || text == before); ++tried) {
        item = static_cast<int>(clickTurn_++ % static_cast<size_t>(shown));
        text = ListItemText(direction, item);
    }
    ASSERT_GE(item, 0) << "no word listed to double-click";
    program_.DoubleClickListItem(direction, item);
    EXPECT_TRUE(Await([&] { return program_.Text(program_.SearchBox(direction)) == text; }))
        << "double-clicking " << Narrow(text) << " left " << Narrow(program_.Text(program_.SearchBox(direction)))
        << " in the search box";
    typists_[direction].StartOver();
}

void Session::VisitDialog()
{
    const DialogVisit& visit = EnduranceDialogs[dialogTurn_++ % EnduranceDialogs.size()];
    if (visit.needsArticle) {
        const int direction = program_.SelectedTab();
        TypeOver(direction, workload_.known[direction].word);
        ASSERT_TRUE(Await([&] { return !program_.Text(program_.ArticleView(direction)).empty(); }))
            << Narrow(workload_.known[direction].word) << " shows no article";
    }
    program_.PostCommand(visit.command);
    HWND dialog = nullptr;
    ASSERT_TRUE(Await([&] { return (dialog = FindDialog(visit.caption)) != nullptr; }))
        << Narrow(visit.name) << ": the dialog did not open";
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(visit.closeButton, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, visit.closeButton)));
    // Wine's modal loop leaves only when its next message arrives.
    EXPECT_TRUE(Await([&] {
        PostMessageW(dialog, WM_NULL, 0, 0);
        return !IsWindow(dialog);
    })) << Narrow(visit.name) << ": the dialog did not close";
}

void Session::SwitchTab()
{
    const int target = 1 - program_.SelectedTab();
    program_.ClickTab(target);
    EXPECT_TRUE(Await([&] { return program_.SelectedTab() == target && program_.OnlyPanelVisible(target); }))
        << "the click did not bring tab " << target << " and only its panel";
}

// Minimised as the close box does, restored as the notification icon's Show does.
void Session::MinimiseAndRestore()
{
    program_.Minimise();
    program_.PostCommand(IDM_TRAY_SHOW);
    EXPECT_TRUE(Await([&] { return !IsIconic(window_) && IsWindowVisible(window_); })) << "Show did not restore the window";
}

void Session::ToggleTopmost()
{
    const bool before = Topmost();
    program_.PostCommand(IDM_ALWAYS_ON_TOP);
    EXPECT_TRUE(Await([&] { return Topmost() != before; })) << "Always on Top did not change the window";
}

// The window answers within 2 s, and the known word of the shown tab still shows its article.
void Session::CheckAnswers(int actions)
{
    EXPECT_TRUE(SendInto(window_, WM_NULL, 0, 0, nullptr, 2s)) << "no answer within 2 s after " << actions << " actions";
    const int direction = program_.SelectedTab();
    const KnownWord& known = workload_.known[direction];
    TypeOver(direction, known.word);
    EXPECT_TRUE(Await([&] { return program_.Text(program_.ArticleView(direction)).find(known.fragment) != std::wstring::npos; },
                      2s))
        << "after " << actions << " actions " << Narrow(known.word) << " shows "
        << Narrow(program_.Text(program_.ArticleView(direction)));
}

MemorySample Session::Sample(int actions)
{
    // Once a message has gone through the queue, the actions before it are done.
    SendInto(window_, WM_NULL, 0, 0);
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    EXPECT_TRUE(GetProcessMemoryInfo(process_, &counters, sizeof counters)) << "error " << GetLastError();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
    const MemorySample sample{actions, counters.PagefileUsage, counters.WorkingSetSize, elapsed.count()};
    // Progress for whoever watches a long run.
    printf("%8d actions  %8zu KB committed  %8zu KB working set  %7.0f s\n", sample.actions,
           static_cast<size_t>(sample.committed / 1024), static_cast<size_t>(sample.workingSet / 1024), sample.seconds);
    fflush(stdout);
    return sample;
}

void Session::TypeOver(int direction, std::wstring_view text)
{
    const HWND edit = Edit(direction);
    SendInto(edit, EM_SETSEL, 0, -1);
    for (wchar_t unit : text)
        SendInto(edit, WM_CHAR, unit, 1);
    typists_[direction].StartOver();
}

int Session::ListCount(int direction)
{
    DWORD_PTR count = 0;
    SendInto(program_.WordList(direction), LVM_GETITEMCOUNT, 0, 0, &count);
    return static_cast<int>(count);
}

std::wstring Session::ListItemText(int direction, int item)
{
    constexpr size_t Capacity = 512;
    const size_t size = sizeof(LVITEMW) + Capacity * sizeof(wchar_t);
    auto* remote = static_cast<char*>(VirtualAllocEx(process_, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    if (!remote)
        return {};
    LVITEMW request = {};
    request.pszText = reinterpret_cast<wchar_t*>(remote + sizeof request);
    request.cchTextMax = Capacity;
    WriteProcessMemory(process_, remote, &request, sizeof request, nullptr);
    DWORD_PTR length = 0;
    SendInto(program_.WordList(direction), LVM_GETITEMTEXTW, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(remote),
             &length);
    std::wstring text(std::min<size_t>(length, Capacity), L'\0');
    ReadProcessMemory(process_, remote + sizeof request, text.data(), text.size() * sizeof(wchar_t), nullptr);
    VirtualFreeEx(process_, remote, 0, MEM_RELEASE);
    return text;
}

struct DialogSearch {
    DWORD processId;
    std::wstring_view caption;
    HWND found = nullptr;
};

HWND Session::FindDialog(std::wstring_view caption)
{
    DialogSearch search{processId_, caption};
    EnumWindows(
        [](HWND window, LPARAM parameter) CALLBACK -> BOOL {
            auto* search = reinterpret_cast<DialogSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            wchar_t className[16] = {};
            wchar_t text[128] = {};
            GetClassNameW(window, className, static_cast<int>(std::size(className)));
            if (owner != search->processId || wcscmp(className, L"#32770") != 0 || !IsWindowVisible(window))
                return TRUE;
            GetWindowTextW(window, text, static_cast<int>(std::size(text)));
            // The editor's caption begins with the direction it edits.
            const std::wstring_view shown(text);
            if (shown.size() < search->caption.size() ||
                shown.substr(shown.size() - search->caption.size()) != search->caption)
                return TRUE;
            search->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

}  // namespace

long long CommittedGrowthAfter(const std::vector<MemorySample>& samples, int warmUp)
{
    const auto base = std::find_if(samples.begin(), samples.end(), [&](const MemorySample& s) { return s.actions >= warmUp; });
    if (base == samples.end())
        return 0;
    return static_cast<long long>(samples.back().committed) - static_cast<long long>(base->committed);
}

long long LargestCommittedStepAfter(const std::vector<MemorySample>& samples, int warmUp)
{
    long long largest = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (samples[i - 1].actions >= warmUp)
            largest = std::max(largest, static_cast<long long>(samples[i].committed) -
                                            static_cast<long long>(samples[i - 1].committed));
    return largest;
}

std::string SampleTable(const std::vector<MemorySample>& samples)
{
    std::string table = " actions  committed KB  working set KB  seconds\n";
    char row[96];
    for (const MemorySample& s : samples) {
        snprintf(row, sizeof row, "%8d  %12zu  %14zu  %7.0f\n", s.actions, static_cast<size_t>(s.committed / 1024),
                 static_cast<size_t>(s.workingSet / 1024), s.seconds);
        table += row;
    }
    return table;
}

std::string SampleCsv(const std::vector<MemorySample>& samples)
{
    std::string csv = "actions,committed_bytes,working_set_bytes,seconds\n";
    char row[96];
    for (const MemorySample& s : samples) {
        snprintf(row, sizeof row, "%d,%zu,%zu,%.1f\n", s.actions, static_cast<size_t>(s.committed), static_cast<size_t>(s.workingSet), s.seconds);
        csv += row;
    }
    return csv;
}

std::vector<MemorySample> RunEndurance(RunningProgram& program, const EnduranceWorkload& workload)
{
    Session session(program, workload);
    return session.Run();
}
