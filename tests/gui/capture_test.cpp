// Ctrl+Insert in another application, the clipboard viewer chain, and Cut, Copy and Paste, through real X input.
#include <gtest/gtest.h>

#include <filesystem>

#include "foreign_application.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace {

// The first direction's headwords with their articles. The expected lists below show the list
// starting at the first headword not before the search text and running to the end: "house" lists
// house, household and how; "hou" lists hour onward.
const std::vector<FixtureRecord> Houses = {
    {u"a", u"un"}, {u"hour", u"ora"}, {u"house", u"casa"}, {u"household", u"famiglia"}, {u"how", u"come"},
};
// The second direction holds a single record, so a lookup there lists casa alone.
const std::vector<FixtureRecord> Case = {{u"casa", u"house"}};

// The first direction's article after WithPlainLineEnds, compared with expectations written with
// \n line ends; empty when no headword matches.
std::wstring Article(RunningProgram& program)
{
    return WithPlainLineEnds(program.Text(program.ArticleView(0)));
}

TEST(Capture, CtrlInsertLooksUpTheSelectionOfAnotherApplication)
{
    Started started(Houses, Case);
    RunningProgram& program = started.program;
    ForeignApplication other;
    // Blanks and line ends around the selection are trimmed. A selection of blanks alone leaves
    // the box empty, lists all five headwords and shows no article. "hou" is no headword, so no
    // article is shown, though the list starts at hour.
    const struct {
        const wchar_t* selection;
        const wchar_t* searchText;
        std::vector<std::wstring> listed;
        const wchar_t* article;
    } cases[] = {
        {L"  house  ", L"house", {L"house", L"household", L"how"}, L"casa\n"},
        {L"house\r\n", L"house", {L"house", L"household", L"how"}, L"casa\n"},
        {L"   ", L"", {L"a", L"hour", L"house", L"household", L"how"}, L""},
        {L" hou", L"hou", {L"hour", L"house", L"household", L"how"}, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.selection)));
        // Minimised on each pass, so the check that the window is restored and in front proves it
        // was this capture that brought it up.
        program.Minimise();
        other.ShowSelection(c.selection, 0, -1);
        PressKeysThroughX(L"ctrl+Insert");
        // The capture arrives after the key chord is sent, so each expectation polls until it
        // holds or WaitUntil gives up.
        EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(0)) == c.searchText; }))
            << "search box holds " << testing::PrintToString(program.Text(program.SearchBox(0)));
        EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0) == c.listed && Article(program) == c.article; }));
        EXPECT_TRUE(WaitUntil([&] { return program.IsInFront(); })) << "the window was not restored and in front";
    }
}

TEST(Capture, PunctuationLineBreaksAndSentenceCapitalsAreForgiven)
{
    Started started(Houses, Case);
    RunningProgram& program = started.program;
    ForeignApplication other;
    const std::vector<std::wstring> fromHouse = {L"house", L"household", L"how"};
    const struct {
        const wchar_t* selection;
        const wchar_t* searchText;
        std::vector<std::wstring> listed;
        const wchar_t* article;
    } cases[] = {
        {L"House.", L"house", fromHouse, L"casa\n"},
        {L"house\r\n", L"house", fromHouse, L"casa\n"},
        {L"(\"HOUSE.\"),\r\n", L"house", fromHouse, L"casa\n"},
        {L"\u201CHow\u201D", L"how", {L"how"}, L"come\n"},
        {L"Hou!", L"Hou", {}, L""},
        {L"...", L"", {L"a", L"hour", L"house", L"household", L"how"}, L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.selection)));
        program.Minimise();
        other.ShowSelection(c.selection, 0, -1);
        PressKeysThroughX(L"ctrl+Insert");
        EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(0)) == c.searchText; }))
            << "search box holds " << testing::PrintToString(program.Text(program.SearchBox(0)));
        EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0) == c.listed && Article(program) == c.article; }))
            << "listed " << testing::PrintToString(program.ListItems(0)) << ", article "
            << testing::PrintToString(Article(program));
        EXPECT_TRUE(WaitUntil([&] { return program.IsInFront(); })) << "the window was not restored and in front";
    }
}

TEST(Capture, ACapitalisedWordOfTheSecondLanguageIsFoundOnItsTab)
{
    Started started(Houses, Case);
    RunningProgram& program = started.program;
    ForeignApplication other;
    // The tab is selected first, and the panel is awaited, so the capture goes to the second
    // direction. The guillemets and the trailing comma are stripped, and the capital is lowered.
    program.ClickTab(1);
    ASSERT_TRUE(WaitUntil([&] { return program.OnlyPanelVisible(1); }));
    other.ShowSelection(L"\u00ABCasa\u00BB, ", 0, -1);
    PressKeysThroughX(L"ctrl+Insert");
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(1)) == L"casa"; }))
        << "search box holds " << testing::PrintToString(program.Text(program.SearchBox(1)));
    EXPECT_TRUE(WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(1))) == L"house\n"; }));
    EXPECT_EQ(program.ListItems(1), std::vector<std::wstring>{L"casa"});
}

// The bundled English-Italian dictionary with the word-form files the installation carries: a word that is
// no headword as captured is looked up through its base form, from the exception lists or Hunspell's Italian
// stems; English plurals, participles and names through WordNet's lemmas, an elided Italian word through the word after its
// article, an accent typed as an apostrophe as that
// accent, and a word written without its accents through the one headword it can be.
TEST(Capture, AnInflectedWordShowsTheArticleOfItsBaseForm)
{
    Installation installation(CurrentTestName());
    // The real dictionary and word-form files are copied from the build tree into the
    // installation's Articles folder; a missing one stops the test with a hint to build first.
    const std::filesystem::path articles = std::filesystem::path(installation.Folder()) / L"Articles";
    std::filesystem::create_directories(articles);
    for (const wchar_t* name : {L"Articles_English_Italian.dat", L"Articles_Italian_English.dat", L"Forms_English.exc",
                                L"Forms_English.lem", L"Forms_Italian.aff", L"Forms_Italian.dic", L"Forms_Italian.exc"}) {
        const std::filesystem::path built = std::filesystem::path(WORDMERE_DICTIONARY_DIR) / name;
        ASSERT_TRUE(std::filesystem::exists(built)) << built << " is missing: build the native tree first";
        std::filesystem::copy_file(built, articles / name);
    }
    RunningProgram program(installation);
    program.WaitUntilIdle();
    ForeignApplication other;
    // Each case gives the tab, the captured text, the base form expected in the search box, and a
    // word the base form's article must contain.
    const struct {
        int tab;
        const wchar_t* selection;
        const wchar_t* searchText;
        const wchar_t* inArticle;
    } cases[] = {
        {0, L"went", L"go", L"andare"},
        // Through WordNet's lemma list, mapped: the "-ing" noun, not Hunspell's paint; a participle of its own.
        {0, L"Paintings", L"painting", L"pittura"},
        {0, L"attached", L"attach", L"affigere"},
        // WordNet's lemma, in the case of the capture.
        {0, L"Sundays", L"Sunday", L"domenica"},
        {1, L"Gatti,", L"gatto", L"cat"},
        {1, L"dissero", L"dire", L"say"},
        {1, L"dell\u2019anno", L"anno", L"year"},
        {1, L"citta'", L"citt\u00E0", L"city"},
        {1, L"universita", L"universit\u00E0", L"university"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.selection)));
        program.ClickTab(c.tab);
        ASSERT_TRUE(WaitUntil([&] { return program.OnlyPanelVisible(c.tab); }));
        program.Minimise();
        other.ShowSelection(c.selection, 0, -1);
        PressKeysThroughX(L"ctrl+Insert");
        EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(c.tab)) == c.searchText; }))
            << "search box holds " << testing::PrintToString(program.Text(program.SearchBox(c.tab)));
        EXPECT_TRUE(WaitUntil([&] {
            return WithPlainLineEnds(program.Text(program.ArticleView(c.tab))).find(c.inArticle) != std::wstring::npos;
        })) << "article " << testing::PrintToString(program.Text(program.ArticleView(c.tab)));
        // The base form is also the first listed headword. at(0) throws, failing the test, when
        // the list is empty.
        EXPECT_EQ(program.ListItems(c.tab).at(0), c.searchText);
    }
}

// Word-form files that Hunspell cannot use: the first capture that needs them names them once, and captures go
// on, each word looked up as written.
TEST(Capture, UnusableWordFormFilesAreNamedOnceAndCapturesGoOn)
{
    Installation installation(CurrentTestName());
    const std::filesystem::path articles = std::filesystem::path(installation.Folder()) / L"Articles";
    std::filesystem::create_directories(articles);
    // Only the article files are copied, so the word-form files are only the two written below.
    for (const wchar_t* name : {L"Articles_English_Italian.dat", L"Articles_Italian_English.dat"})
        std::filesystem::copy_file(std::filesystem::path(WORDMERE_DICTIONARY_DIR) / name, articles / name);
    installation.WriteFile(L"Articles\\Forms_Italian.aff", "SET UTF-8\nSFX A Y 1\nSFX A o i\xCE .\n");
    installation.WriteFile(L"Articles\\Forms_Italian.dic", "1\ngatto/A\n");
    RunningProgram program(installation);
    program.WaitUntilIdle();
    ForeignApplication other;
    program.ClickTab(1);
    ASSERT_TRUE(WaitUntil([&] { return program.OnlyPanelVisible(1); }));
    for (const wchar_t* selection : {L"gatti", L"gatte", L"casa"}) {
        SCOPED_TRACE(testing::PrintToString(std::wstring(selection)));
        program.Minimise();
        other.ShowSelection(selection, 0, -1);
        PressKeysThroughX(L"ctrl+Insert");
        // DismissMessageBoxes closes and returns the boxes that come up within 3 seconds. Only the
        // first capture gets one; the others get none, and each still puts its word in the search
        // box unchanged.
        const std::vector<InfoBox> boxes = program.DismissMessageBoxes(3s);
        if (selection == std::wstring(L"gatti")) {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text.rfind(L"The word-form files ", 0), 0u) << testing::PrintToString(boxes[0].text);
            EXPECT_NE(boxes[0].text.find(L"\\Forms_Italian.aff and Forms_Italian.dic cannot be used: line 3 of the "
                                         L"affix file is not UTF-8 text. Captured words are looked up as they are "
                                         L"written."),
                      std::wstring::npos)
                << testing::PrintToString(boxes[0].text);
        } else {
            EXPECT_TRUE(boxes.empty()) << "a second message";
        }
        EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(1)) == selection; }))
            << "search box holds " << testing::PrintToString(program.Text(program.SearchBox(1)));
    }
    // casa is a headword, so looking it up as written still finds its article.
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.ArticleView(1)).find(L"house") != std::wstring::npos; }))
        << "article " << testing::PrintToString(program.Text(program.ArticleView(1)));
}

TEST(Capture, TypedCapitalsStillFindOnlyWhatTheyMatch)
{
    Started started(Houses, Case);
    RunningProgram& program = started.program;
    // Unlike a capture, typed text keeps its capital: "House" lists nothing and shows no article.
    program.TypeIntoSearchBox(0, L"House");
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(0)) == L"House"; }));
    program.WaitUntilIdle();
    EXPECT_EQ(program.ListItems(0), std::vector<std::wstring>{});
    EXPECT_EQ(Article(program), L"");
}

TEST(Capture, TextGoesToTheSelectedTab)
{
    Started started(Houses, Case);
    RunningProgram& program = started.program;
    ForeignApplication other;
    program.ClickTab(1);
    ASSERT_TRUE(WaitUntil([&] { return program.OnlyPanelVisible(1); }));
    other.ShowSelection(L"casa", 0, -1);
    PressKeysThroughX(L"ctrl+Insert");
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(1)) == L"casa"; }));
    EXPECT_TRUE(WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(1))) == L"house\n"; }));
    // The first tab's box keeps "a", as at start-up: the capture went only to the selected tab.
    EXPECT_EQ(program.Text(program.SearchBox(0)), L"a");
}

TEST(Capture, NothingSelectedShowsNothingAndALaterCopyIsNoCapture)
{
    Started started(Houses, Case);
    RunningProgram& program = started.program;
    ForeignApplication other;
    program.Minimise();
    // An empty selection (0 to 0) gives the chord nothing to copy.
    other.ShowSelection(L"house", 0, 0);
    PressKeysThroughX(L"ctrl+Insert");
    // After 3.5 s the window is still minimised. A clipboard change 1.5 s later must not count as
    // the hotkey's copy either, and the search box keeps its start-up "a".
    Sleep(3500);
    EXPECT_TRUE(IsIconic(program.MainWindow())) << "the window came up without a copy";
    PutTextOnClipboard(L"house");
    Sleep(1500);
    EXPECT_TRUE(IsIconic(program.MainWindow())) << "a copy long after the hotkey was taken for a capture";
    EXPECT_EQ(program.Text(program.SearchBox(0)), L"a");
}

TEST(Capture, ClipboardWithoutTextStillBringsTheWindowUp)
{
    Started started(Houses, Case);
    RunningProgram& program = started.program;
    ForeignApplication other;
    program.TypeIntoSearchBox(0, L"how");
    program.Minimise();
    // The other application answers the chord by putting a picture, not text, on the clipboard.
    other.ShowSelection(L"", 0, 0);
    PressKeysThroughX(L"ctrl+Insert");
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    SetClipboardData(CF_BITMAP, CreateBitmap(4, 4, 1, 32, nullptr));
    CloseClipboard();
    // The window still comes to the front, while the typed "how" and its list stay as they were.
    EXPECT_TRUE(WaitUntil([&] { return program.IsInFront(); }));
    EXPECT_EQ(program.Text(program.SearchBox(0)), L"how");
    EXPECT_EQ(program.ListItems(0), std::vector<std::wstring>{L"how"});
}

TEST(Capture, AnEarlierClipboardViewerStillHearsOfEveryChange)
{
    // The viewer joins the chain before the program starts, so it sits after the program and hears
    // of a change only if the program passes it on.
    ForeignApplication viewer(ClipboardChain::Join);
    Started started(Houses, Case);
    RunningProgram& program = started.program;
    Sleep(500);
    const int before = viewer.ClipboardChanges();
    PutTextOnClipboard(L"one");
    PutTextOnClipboard(L"two");
    EXPECT_TRUE(WaitUntil([&] { return viewer.ClipboardChanges() == before + 2; }))
        << "the viewer after the program heard of " << viewer.ClipboardChanges() - before << " of 2 changes";

    // Once the program has exited with code 0, a third change must still reach the viewer, so the
    // program's leaving must keep the chain joined.
    program.PostCommand(IDM_EXIT);
    ASSERT_EQ(program.WaitForExit(), 0u);
    PutTextOnClipboard(L"three");
    EXPECT_TRUE(WaitUntil([&] { return viewer.ClipboardChanges() == before + 3; }))
        << "the chain was broken when the program left it";
}

TEST(EditCommands, CutCopyAndPasteActOnTheFocusedSearchBox)
{
    Started started(Houses, Case);
    RunningProgram& program = started.program;
    program.TypeIntoSearchBox(0, L"house");
    RECT box = {};
    GetWindowRect(program.SearchBox(0), &box);
    // The click focuses the search box and brings the main window to the foreground; the commands
    // below act on the focused control.
    ClickThroughX({box.left + 20, (box.top + box.bottom) / 2});
    const HWND edit = FindWindowExW(program.SearchBox(0), nullptr, L"Edit", nullptr);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == program.MainWindow(); }));

    // Menu and toolbar identifiers are both tried, and each case starts from the text the one
    // before left. Cut of 0 to 3 in "house" leaves "se" with "hou" on the clipboard; pasting "hou"
    // at 0 gives "house" back; cut of 0 to -1 takes the whole text, and the paste after it
    // restores it.
    const struct {
        int command;
        int selectionStart, selectionEnd;
        const wchar_t* clipboard;
        const wchar_t* searchText;
    } cases[] = {
        {IDM_COPY, 0, 3, L"hou", L"house"},
        {IDT_COPY, 1, 4, L"ous", L"house"},
        {IDM_CUT, 0, 3, L"hou", L"se"},
        {IDM_PASTE, 0, 0, L"hou", L"house"},
        {IDT_CUT, 0, -1, L"house", L""},
        {IDT_PASTE, 0, 0, L"house", L"house"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Before a copy or cut, "unchanged" is put on the clipboard, so the expected text can only
        // come from the command itself. The paste cases put their own text on the clipboard first.
        PutTextOnClipboard(c.command == IDM_PASTE ? L"hou" : c.command == IDT_PASTE ? L"house" : L"unchanged");
        PostMessageW(edit, EM_SETSEL, c.selectionStart, c.selectionEnd);
        program.PostCommand(c.command);
        EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == c.clipboard; }, 5s))
            << "clipboard holds " << testing::PrintToString(ClipboardText());
        EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(0)) == c.searchText; }, 5s))
            << "search box holds " << testing::PrintToString(program.Text(program.SearchBox(0)));
    }
    // Paste is a typed change: the list follows it. Copy looked nothing up.
    EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0) == std::vector<std::wstring>{L"house", L"household", L"how"}; }));
}

}  // namespace
