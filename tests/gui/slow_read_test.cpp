// A pair whose read takes longer than start-up waits: commands that need it say so and work once it is in,
// a capture waits for it without holding the window, and the panels end as they would had the pair been read
// at once.
#include <gtest/gtest.h>

#include <functional>

#include "foreign_application.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace {

// Kept in sorted order, so "how" is the last headword; a search for it lists only itself.
const std::vector<FixtureRecord> Houses = {
    {u"a", u"un"}, {u"hour", u"ora"}, {u"house", u"casa"}, {u"household", u"famiglia"}, {u"how", u"come"},
};
// The reverse direction, needed so the program reads a complete pair.
const std::vector<FixtureRecord> Case = {{u"casa", u"house"}, {u"come", u"how"}, {u"ora", u"hour"}};

// While this file exists, the read of the article file it is named after is held. Removing the
// file lets the read go on.
const wchar_t StallFile[] = L"Articles\\Articles_English_Italian.dat.stall";
// The exact text of the box a command shows while the pair is still being read.
const wchar_t NotReadYet[] = L"The dictionary files are still being read. Try again in a moment.";

// The preloaded library that holds reads exists only for 64-bit Wine processes.
bool ReadsCanStall()
{
#ifdef WORDMERE_READS_CAN_STALL
    return true;
#else
    return false;
#endif
}

// A snapshot of one panel. The defaulted equality compares all three fields, so whole snapshots
// can be compared.
struct PanelState {
    std::wstring searchText;
    std::vector<std::wstring> listed;
    std::wstring article;
    bool operator==(const PanelState&) const = default;
};

// gtest finds this function by argument-dependent lookup and uses it to print snapshots in failure
// messages.
void PrintTo(const PanelState& state, std::ostream* out)
{
    *out << testing::PrintToString(state.searchText) << " listing " << testing::PrintToString(state.listed)
         << " showing " << testing::PrintToString(state.article);
}

// Takes snapshots of panels 0 and 1 in that order, with the article's line ends made plain as in
// the search tests.
std::vector<PanelState> Panels(RunningProgram& program)
{
    std::vector<PanelState> panels;
    for (int direction = 0; direction < 2; ++direction)
        panels.push_back({program.Text(program.SearchBox(direction)), program.ListItems(direction),
                          WithPlainLineEnds(program.Text(program.ArticleView(direction)))});
    return panels;
}

// While the read is held, each command must answer with a box instead of waiting in silence. After
// the read, the same commands must open their dialogs.
TEST(SlowRead, CommandsThatNeedThePairSaySoUntilItIsReadThenWork)
{
    if (!ReadsCanStall())
        GTEST_SKIP() << "reads can be held only in 64-bit Wine processes, where the test library is preloaded";
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", Houses, Case);
    installation.WriteFile(StallFile, "");
    RunningProgram program(installation);
    // Start-up finishes with the read still held, so the panels stay empty.
    program.WaitUntilIdle();

    const struct {
        const char* name;
        std::function<void()> invoke;
        // What the command shows once the pair is in.
        std::function<bool()> answered;
    } commands[] = {
        {"the article editor", [&] { program.PostCommand(IDT_NEW_ARTICLE); },
         [&] { return program.WaitForDialog(L"English to Italian: add or edit an article") != nullptr; }},
        {"Languages", [&] { program.PostCommand(IDT_ADD_LANGUAGE); },
         [&] { return program.WaitForDialog(L"Languages") != nullptr; }},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        command.invoke();
        // The box must be owned by the main window and appear within 15 seconds.
        const std::optional<InfoBox> box = program.TakeBoxOwnedBy(program.MainWindow(), 15s);
        ASSERT_TRUE(box) << "the command waited without a word";
        EXPECT_EQ(box->text, NotReadYet);
        // An empty list shows the read is still held, so the box came from the held read and not
        // from a finished one.
        EXPECT_TRUE(program.ListItems(0).empty()) << "something was listed before the pair was read";
    }

    // Releases the read. The first listed item is the sign that the pair has come in.
    installation.RemoveFile(StallFile);
    ASSERT_TRUE(WaitUntil([&] { return !program.ListItems(0).empty(); })) << "the pair never came in";
    for (const auto& command : commands) {
        SCOPED_TRACE(command.name);
        command.invoke();
        EXPECT_TRUE(WaitUntil(command.answered)) << "the command did not work once the pair was read";
        // The dialogs close with Escape, as a user closes them.
        for (const wchar_t* caption : {L"English to Italian: add or edit an article", L"Languages"})
            if (const HWND dialog = FindWindowW(nullptr, caption))
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        EXPECT_TRUE(WaitUntil([&] {
            return !FindWindowW(nullptr, L"English to Italian: add or edit an article") &&
                   !FindWindowW(nullptr, L"Languages");
        }));
    }
    // Nothing must be left over, such as a late "not read yet" box.
    EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
}

TEST(SlowRead, ACaptureDuringTheReadIsLookedUpOnceThePairIsIn)
{
    if (!ReadsCanStall())
        GTEST_SKIP() << "reads can be held only in 64-bit Wine processes, where the test library is preloaded";
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", Houses, Case);
    installation.WriteFile(StallFile, "");
    RunningProgram program(installation);
    program.WaitUntilIdle();
    ForeignApplication other;
    // The second capture replaces the first: only the word captured last is looked up.
    for (const wchar_t* selection : {L"house", L"How."}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(selection)));
        // Minimising first means that only the capture can bring the window to the front.
        program.Minimise();
        other.ShowSelection(selection, 0, -1);
        // The key combination that makes the program capture the selection in the foreground
        // application.
        PressKeysThroughX(L"ctrl+Insert");
        EXPECT_TRUE(WaitUntil([&] { return program.IsInFront(); })) << "the window did not come up";
        // A window that waited for the read would not answer for seconds.
        DWORD_PTR answer = 0;
        // WM_NULL does nothing, but SendMessageTimeoutW returns zero if the window is hung or does
        // not answer within 2000 ms. A nonzero result therefore means the window kept answering
        // during the held read.
        EXPECT_NE(SendMessageTimeoutW(program.MainWindow(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 2000, &answer), 0)
            << "the window does not answer while the pair is being read";
        EXPECT_FALSE(program.TakeBoxOwnedBy(program.MainWindow(), 1s)) << "a box came instead of waiting";
    }
    // Neither capture listed anything yet, so the lookup must be pending rather than done.
    EXPECT_TRUE(program.ListItems(0).empty()) << "something was listed before the pair was read";

    installation.RemoveFile(StallFile);
    // "How." arrives as "how", and its article is "come". "house", captured first, must not be the
    // word left standing.
    EXPECT_TRUE(WaitUntil([&] {
        return program.Text(program.SearchBox(0)) == L"how" &&
               WithPlainLineEnds(program.Text(program.ArticleView(0))) == L"come\n";
    })) << "search box " << testing::PrintToString(program.Text(program.SearchBox(0))) << ", article "
        << testing::PrintToString(WithPlainLineEnds(program.Text(program.ArticleView(0))));
    EXPECT_EQ(program.ListItems(0), std::vector<std::wstring>{L"how"});
    EXPECT_TRUE(program.IsInFront());
    EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
}

// The read fails after the capture. The captured word still stands in the search box, and the
// read's failure messages are the only boxes shown.
TEST(SlowRead, ACaptureDuringAReadThatFailsStandsInTheBoxBesideTheReadsOwnMessage)
{
    if (!ReadsCanStall())
        GTEST_SKIP() << "reads can be held only in 64-bit Wine processes, where the test library is preloaded";
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", Houses, Case);
    installation.WriteFile(StallFile, "");
    RunningProgram program(installation);
    program.WaitUntilIdle();
    ForeignApplication other;
    program.Minimise();
    other.ShowSelection(L"house", 0, -1);
    PressKeysThroughX(L"ctrl+Insert");
    EXPECT_TRUE(WaitUntil([&] { return program.IsInFront(); })) << "the window did not come up";
    EXPECT_FALSE(program.TakeBoxOwnedBy(program.MainWindow(), 1s)) << "a box came instead of waiting";

    // The first file is held in its read; the second is gone by the time the reader comes to it.
    installation.RemoveFile(L"Articles\\Articles_Italian_English.dat");
    installation.RemoveFile(StallFile);
    // Collects and closes every box that appears within three seconds.
    const std::vector<InfoBox> boxes = program.DismissMessageBoxes(3s);
    ASSERT_FALSE(boxes.empty()) << "the failed read said nothing";
    // rfind with position 0 checks that the text starts with this prefix.
    for (const InfoBox& box : boxes)
        EXPECT_EQ(box.text.rfind(L"Dictionary article file not found", 0), 0u) << testing::PrintToString(box.text);
    // The capture survives the failed read: its text is in the box, but nothing is listed and no
    // article is shown.
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(0)) == L"house"; }))
        << "search box " << testing::PrintToString(program.Text(program.SearchBox(0)));
    EXPECT_TRUE(program.ListItems(0).empty());
    EXPECT_TRUE(program.Text(program.ArticleView(0)).empty());
    EXPECT_TRUE(program.IsRunning());
}

// Each case is run twice in separate installations: first with the pair read at once, to record
// the expected panels, then with the read held. The held run must end in the same state.
TEST(SlowRead, APairReadAfterStartUpLeavesThePanelsAsAStartThatReadItAtOnce)
{
    if (!ReadsCanStall())
        GTEST_SKIP() << "reads can be held only in 64-bit Wine processes, where the test library is preloaded";
    const struct {
        const char* name;
        const char* configuration;
        // Done once the window answers: with the pair read at once, or while it is being read.
        std::function<void(RunningProgram&)> meanwhile;
    } cases[] = {
        {"first tab at start", "", [](RunningProgram&) {}},
        {"second tab at start", "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n",
         [](RunningProgram&) {}},
        {"the box emptied meanwhile", "",
         [](RunningProgram& program) {
             program.TypeIntoSearchBox(0, L"hou");
             program.TypeIntoSearchBox(0, L"");
         }},
        {"the other tab searched meanwhile", "",
         [](RunningProgram& program) {
             program.ClickTab(1);
             program.TypeIntoSearchBox(1, L"ora");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<PanelState> atOnce;
        // The order false, then true, matters: the at-once run fills atOnce before the held run
        // compares against it.
        for (const bool stalled : {false, true}) {
            // The suffix gives each run its own folder.
            Installation installation(CurrentTestName() + (stalled ? L"-stalled" : L"-at-once"));
            installation.WriteDictionary(L"Italian", Houses, Case);
            // An empty configuration writes no file, so the program starts with its defaults.
            if (*c.configuration)
                installation.WriteFile(L"Configuration.dat", c.configuration);
            if (stalled)
                installation.WriteFile(StallFile, "");
            RunningProgram program(installation);
            program.WaitUntilIdle();
            // In the held run, the case's actions happen while the pair is still unread.
            c.meanwhile(program);
            if (!stalled) {
                // Typing is answered as each key is handled; the state is settled once the window is idle.
                program.WaitUntilIdle();
                atOnce = Panels(program);
                continue;
            }
            // Checked before release, so that neither run's result can come from an early read.
            EXPECT_TRUE(program.ListItems(0).empty() && program.ListItems(1).empty())
                << "something was listed before the pair was read";
            installation.RemoveFile(StallFile);
            // Polls until both panels match the at-once snapshot, which includes box text, list
            // and article.
            EXPECT_TRUE(WaitUntil([&] { return Panels(program) == atOnce; }))
                << "after the read: " << testing::PrintToString(Panels(program)) << "\nread at once: "
                << testing::PrintToString(atOnce);
            // A short wait is enough here: any box would have come with the read that has just
            // finished.
            EXPECT_TRUE(program.DismissMessageBoxes(500ms).empty());
        }
    }
}

}  // namespace
