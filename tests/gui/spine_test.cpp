// Start-up, language discovery, article file loading, panels, layout and ending, seen from outside the program.
#include <gtest/gtest.h>

#include <algorithm>

#include "foreign_application.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace {

// This is the exact, whole text of the box shown when an article file is not found.
const std::wstring MissingFileText =
    L"Dictionary article file not found, please try reinstall application or download latest version from "
    L"http://www.wordmere.com/";

// The headwords are in sorted order, and "a" comes first, which the first panel is expected to
// show at start.
const std::vector<FixtureRecord> EnglishItalian = {
    {u"a", u"un, una"}, {u"ant", u"formica"}, {u"apple", u"mela"}, {u"apricot", u"albicocca"},
    {u"banana", u"banana"}, {u"house", u"casa"},
};
const std::vector<FixtureRecord> ItalianEnglish = {
    {u"albicocca", u"apricot"}, {u"casa", u"house"}, {u"mela", u"apple"},
};

// An ASSERT here returns only from this helper. Each box must match the caption, the text and the
// owning window.
void ExpectMissingFileBoxes(const std::vector<InfoBox>& boxes, size_t count, HWND owner)
{
    ASSERT_EQ(boxes.size(), count);
    for (const InfoBox& box : boxes) {
        EXPECT_EQ(box.caption, L"Info Message");
        EXPECT_EQ(box.text, MissingFileText);
        EXPECT_EQ(box.owner, owner) << "the box must be owned by the main window";
    }
}

TEST(LanguageDiscovery, TitleAndTabsNameTheLanguageOfTheFirstArticleFile)
{
    // A name made of several words yields only its last word ("Portuguese"). A file not named from
    // English leaves the title and tabs on the Italian pair.
    const struct {
        const wchar_t* articleFile;
        const wchar_t* title;
        std::vector<std::wstring> tabs;
    } cases[] = {
        {L"Articles_English_Greek.dat", L"Wordmere English to Greek, Greek to English Talking Dictionary",
         {L"English Greek", L"Greek English"}},
        {L"Articles_English_Brazilian_Portuguese.dat",
         L"Wordmere English to Portuguese, Portuguese to English Talking Dictionary",
         {L"English Portuguese", L"Portuguese English"}},
        {L"Articles_Greek_English.dat", L"Wordmere English to Italian, Italian to English Talking Dictionary",
         {L"English Italian", L"Italian English"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.articleFile);
        // Each case gets a fresh installation, since every one is named after the same test.
        Installation installation(CurrentTestName());
        // Only the file's name matters. The boxes that the empty dictionary brings are dismissed
        // without checks.
        installation.WriteFile(std::wstring(L"Articles\\") + c.articleFile, "");
        RunningProgram program(installation);
        program.DismissMessageBoxes();
        EXPECT_EQ(program.Title(), c.title);
        EXPECT_EQ(program.TabLabels(), c.tabs);
    }
}

TEST(ArticleFiles, MissingFirstFileIsReportedOnceThenByEachSearch)
{
    Installation installation(CurrentTestName());
    // Only the Italian-to-English file is written, so the English-to-Italian file that loading
    // tries first is missing.
    installation.WriteArticleFile(L"Italian", L"English", ArticleTextOf(ItalianEnglish));
    RunningProgram program(installation);
    // One box from loading, which does not try the second file, then one from each initial search.
    ExpectMissingFileBoxes(program.DismissMessageBoxes(), 3, program.MainWindow());
    EXPECT_EQ(program.Title(), L"Wordmere English to Italian, Italian to English Talking Dictionary");

    // The keystroke goes to the Edit child inside the search box, where typed text arrives.
    const HWND edit = FindWindowExW(program.SearchBox(0), nullptr, L"Edit", nullptr);
    // One typed character brings two more boxes.
    PostMessageW(edit, WM_CHAR, L'x', 1);
    ExpectMissingFileBoxes(program.DismissMessageBoxes(), 2, program.MainWindow());
    EXPECT_TRUE(program.ListItems(0).empty());
}

TEST(ArticleFiles, MissingSecondFileLeavesBothDirectionsUnloaded)
{
    Installation installation(CurrentTestName());
    installation.WriteArticleFile(L"English", L"Italian", ArticleTextOf(EnglishItalian));
    RunningProgram program(installation);
    // The same three boxes as when the first file is missing.
    ExpectMissingFileBoxes(program.DismissMessageBoxes(), 3, program.MainWindow());
    EXPECT_TRUE(program.ListItems(0).empty()) << "the first file's data must not be used";
    EXPECT_EQ(program.Text(program.ArticleView(0)), L"");
}

TEST(ArticleFiles, AShortReadIsALoadFailureThatNamesTheFile)
{
    Installation installation(CurrentTestName());
    installation.WriteArticleFile(L"English", L"Italian", ArticleTextOf(EnglishItalian));
    // The second file is replaced by one whose read comes up short, so loading must fail and name
    // the path.
    ASSERT_TRUE(LinkShortReadingFile(installation.Folder() + L"\\Articles\\Articles_Italian_English.dat"));
    RunningProgram program(installation);
    const std::vector<InfoBox> boxes = program.DismissMessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    // An rfind at position 0 that returns 0 is a starts-with test. What stands inside the
    // parentheses varies, so only the text before and after it is checked.
    EXPECT_EQ(boxes[0].text.rfind(L"Dictionary article file " + installation.Folder() +
                                      L"\\Articles\\Articles_Italian_English.dat could not be read (",
                                  0),
              0u)
        << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(L"), please try reinstall application or download latest version from "
                                 L"http://www.wordmere.com/"),
              std::wstring::npos)
        << boxes[0].text;
    // Nothing was loaded from it: each search says the dictionary is missing, and the list stays empty.
    ExpectMissingFileBoxes({boxes[1], boxes[2]}, 2, program.MainWindow());
    EXPECT_TRUE(program.ListItems(0).empty());
    program.PostCommand(IDM_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

// A dictionary whose medium fails, or that is shortened from outside while mapped: the lookup that meets it
// shows nothing it read, names the file once, and the program goes on; the other direction keeps answering.
TEST(ArticleFiles, AFileShortenedWhileMappedIsNamedOnceAndTheOtherDirectionKeepsAnswering)
{
    Installation installation(CurrentTestName());
    // Pages of records before "house", so that its record lies in pages the shortened file no longer has.
    std::vector<FixtureRecord> fromEnglish = EnglishItalian;
    // 2000 extra headwords take three letters from i % 26, i / 26 % 26 and i / 676. For example, i
    // = 27 gives "fillerbba". Each i below 2000 gives a different name.
    for (int i = 0; i < 2000; ++i)
        fromEnglish.push_back({u"filler" + std::u16string(1, static_cast<char16_t>(u'a' + i % 26)) +
                                   std::u16string(1, static_cast<char16_t>(u'a' + i / 26 % 26)) +
                                   std::u16string(1, static_cast<char16_t>(u'a' + i / 676)),
                               u"riempitivo"});
    // "filler…" sorts before "house", so the record for "house" comes after all 2000 fillers.
    std::sort(fromEnglish.begin(), fromEnglish.end(),
              [](const FixtureRecord& a, const FixtureRecord& b) { return a.headword < b.headword; });
    installation.WriteDictionary(L"Italian", fromEnglish, ItalianEnglish);
    const std::wstring path = installation.Folder() + L"\\Articles\\Articles_English_Italian.dat";
    RunningProgram program(installation);
    // The article "un, una" shows the file was mapped and readable before it is shortened.
    EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
    program.WaitUntilIdle();
    ASSERT_EQ(program.Text(program.ArticleView(0)).substr(0, 7), L"un, una");

    // Windows programs cannot shorten it while it is mapped; a Linux one can, as a failing medium would.
    ASSERT_EQ(RunUnixCommand(L"/usr/bin/truncate -s 4096 '" + UnixPathOf(path) + L"'"), 0u);
    // Looking up "house" now reaches into pages beyond the file's new end.
    program.TypeIntoSearchBox(0, L"house");
    program.WaitUntilIdle();
    const std::vector<InfoBox> boxes = program.DismissMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind(L"Dictionary article file " + path + L" could not be read (", 0), 0u) << boxes[0].text;
    EXPECT_EQ(boxes[0].owner, program.MainWindow());
    // Nothing read from the damaged file is shown, neither in the list nor in the article.
    EXPECT_TRUE(program.ListItems(0).empty());
    EXPECT_EQ(program.Text(program.ArticleView(0)), L"");

    program.ClickTab(1);
    // The result of WaitUntil is ignored here; a wrong panel would show up as a failed lookup
    // below.
    WaitUntil([&] { return program.OnlyPanelVisible(1); }, 5s);
    program.TypeIntoSearchBox(1, L"casa");
    program.WaitUntilIdle();
    EXPECT_EQ(program.Text(program.ArticleView(1)).substr(0, 5), L"house");
    // Said once: the lost direction stays empty, silently, until the pair is loaded again.
    program.ClickTab(0);
    WaitUntil([&] { return program.OnlyPanelVisible(0); }, 5s);
    // A later lookup in the damaged direction brings no new box and leaves the list empty.
    program.TypeIntoSearchBox(0, L"apple");
    program.WaitUntilIdle();
    EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
    EXPECT_TRUE(program.ListItems(0).empty());
    program.PostCommand(IDM_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST(ArticleFiles, EmptyFileIsNotReportedByLoadingButByTheSearches)
{
    Installation installation(CurrentTestName());
    // The first file exists but is empty. Loading says nothing, and each of the two initial
    // searches brings a box.
    installation.WriteArticleFile(L"English", L"Italian", u"");
    installation.WriteArticleFile(L"Italian", L"English", ArticleTextOf(ItalianEnglish));
    RunningProgram program(installation);
    ExpectMissingFileBoxes(program.DismissMessageBoxes(), 2, program.MainWindow());
}

TEST(ArticleFiles, BothFilesLoadAndTheFirstPanelStartsFromA)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", EnglishItalian, ItalianEnglish);
    RunningProgram program(installation);
    EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
    program.WaitUntilIdle();
    // The first panel starts with "a" in its search box and every headword listed.
    EXPECT_EQ(program.Text(program.SearchBox(0)), L"a");
    EXPECT_EQ(program.ListItems(0),
              (std::vector<std::wstring>{L"a", L"ant", L"apple", L"apricot", L"banana", L"house"}));
    EXPECT_EQ(program.Text(program.ArticleView(0)).substr(0, 7), L"un, una");
    // The second list stays empty until its tab has been shown.
    EXPECT_TRUE(program.ListItems(1).empty());
}

// A pair of tens of megabytes, read while the window already answers: "house" near the end of each file.
std::u16string LargeArticleText(std::u16string_view lastHeadword, std::u16string_view lastArticle)
{
    // Writes 1.5 million records, each preceded by CRLF. For example, i = 0 gives "\r\n|w0|some
    // article text". The chosen last record and a closing "\r\n|" follow.
    std::u16string text;
    for (int i = 0; i < 1500000; ++i) {
        const std::string digits = std::to_string(i);
        // The digits are appended through char iterators, so each ASCII digit widens to a
        // char16_t.
        text.append(u"\r\n|w").append(digits.begin(), digits.end()).append(u"|some article text");
    }
    return text.append(u"\r\n|").append(lastHeadword).append(u"|").append(lastArticle).append(u"\r\n|");
}

void WriteLargePair(const Installation& installation)
{
    // Both directions are written, so the program reads two large files.
    installation.WriteArticleFile(L"English", L"Italian", LargeArticleText(u"house", u"casa"));
    installation.WriteArticleFile(L"Italian", L"English", LargeArticleText(u"casa", u"house"));
}

// Whether or not the files are still being read when the typing comes, it is answered, and no search
// reports the files missing meanwhile.
TEST(ArticleFiles, WhatIsTypedWhileALargePairIsReadIsAnsweredOnceItIsIn)
{
    Installation installation(CurrentTestName());
    WriteLargePair(installation);
    RunningProgram program(installation);
    program.MainWindow();
    program.TypeIntoSearchBox(0, L"house");
    // Allows up to 60 s for both large files to be read and the typed word answered.
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.ArticleView(0)).substr(0, 4) == L"casa"; }, 60s))
        << "the article of the word typed while reading did not come";
    const std::vector<std::wstring> listed = program.ListItems(0);
    // Only "house" is listed, because no other headword in the large file starts with it.
    EXPECT_EQ(listed, std::vector<std::wstring>{L"house"});
    EXPECT_EQ(program.Text(program.SearchBox(0)), L"house") << "the typed text must not be replaced";
    EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
    program.PostCommand(IDM_EXIT);
    // Allows up to 30 s for the program to end after File > Exit.
    EXPECT_EQ(program.WaitForExit(30s), 0u);
}

// File > Exit at once: the reading stops and the program ends as usual.
TEST(ArticleFiles, ExitWhileALargePairIsReadEndsAtOnce)
{
    Installation installation(CurrentTestName());
    WriteLargePair(installation);
    RunningProgram program(installation);
    // Exit is posted at once, while both files are still being read.
    program.PostCommand(IDM_EXIT);
    EXPECT_EQ(program.WaitForExit(20s), 0u) << "the program did not end within 20 s of File > Exit";
    // Only boxes already open are collected, with no wait.
    EXPECT_TRUE(program.DismissMessageBoxes(0ms).empty());
}

TEST(MainWindow, OnlyTheSelectedPanelIsVisible)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", EnglishItalian, ItalianEnglish);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    EXPECT_EQ(program.SelectedTab(), 0);
    EXPECT_TRUE(program.OnlyPanelVisible(0));

    program.ClickTab(1);
    EXPECT_TRUE(WaitUntil([&] { return program.SelectedTab() == 1 && program.OnlyPanelVisible(1); }))
        << "after a click on the second tab only its panel shows";
    program.ClickTab(0);
    EXPECT_TRUE(WaitUntil([&] { return program.SelectedTab() == 0 && program.OnlyPanelVisible(0); }));
    // The hidden panel keeps both its search text and all six listed headwords.
    EXPECT_EQ(program.Text(program.SearchBox(0)), L"a") << "the hidden panel keeps what it showed";
    EXPECT_EQ(program.ListItems(0).size(), 6u);
}

TEST(MainWindow, CloseBoxOnlyMinimisesAndExitEndsWithCodeZero)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", EnglishItalian, ItalianEnglish);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    // WM_SYSCOMMAND with SC_CLOSE is what the close box sends.
    PostMessageW(program.MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsIconic(program.MainWindow()) != FALSE; })) << "the window was not minimised";
    // WaitForExit returns STILL_ACTIVE when the process is still running after the wait.
    EXPECT_EQ(program.WaitForExit(1s), static_cast<DWORD>(STILL_ACTIVE)) << "the close box ended the program";

    program.PostCommand(IDM_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST(MainWindow, CannotBeMadeSmallerThanItsMinimum)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", EnglishItalian, ItalianEnglish);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    // Asks for 100 by 100 pixels. The program holds the outer size at its 250 by 210 minimum.
    SetWindowPos(program.MainWindow(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    RECT rect = {};
    GetWindowRect(program.MainWindow(), &rect);
    EXPECT_EQ(rect.right - rect.left, 250);
    EXPECT_EQ(rect.bottom - rect.top, 210);
}

TEST(MainWindow, ControlsFollowTheLayoutAfterAResize)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", EnglishItalian, ItalianEnglish);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    SetWindowPos(program.MainWindow(), nullptr, 0, 0, 640, 480, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // A control counts as placed only if all four edges match exactly.
    const auto placed = [&](HWND control, RECT expected) {
        const RECT seen = program.Placement(control);
        return seen.left == expected.left && seen.top == expected.top && seen.right == expected.right &&
               seen.bottom == expected.bottom;
    };
    const HWND tab = GetDlgItem(program.MainWindow(), IDC_TAB_CONTROL);
    // Which controls stand where the layout puts them for the current client size; the program places
    // them one after another while this test looks, so the whole set is waited for.
    const auto misplaced = [&] {
        RECT client = {};
        GetClientRect(program.MainWindow(), &client);
        // The expected rectangles follow from the client size. For example, a width of 600 puts
        // the Pronounce button from 494 to 594.
        const LONG w = client.right, h = client.bottom;
        std::vector<std::string> wrong;
        // A client width under 600 means the resize to 640 wide has not arrived yet.
        if (w < 600)
            wrong.push_back("the window was not resized");
        // The tab control runs from x = -1 to w + 3, one pixel past the left edge and three past
        // the right, and starts 30 pixels down.
        if (!placed(tab, {-1, 30, -1 + w + 4, 30 + h - 28}))
            wrong.push_back("tab control");
        const RECT toolbar = program.Placement(GetDlgItem(program.MainWindow(), IDC_TOOLBAR));
        // Only the toolbar's left, top and right edges are checked; its height is not.
        if (toolbar.left != 0 || toolbar.top != 0 || toolbar.right != w)
            wrong.push_back("toolbar");
        for (int direction = 0; direction < 2; ++direction) {
            const char which = static_cast<char>('0' + direction);
            const RECT search = program.Placement(program.SearchBox(direction));
            // The search box's height is not checked. Its width is w - 119, so a width of 600
            // gives 481.
            if (search.left != 7 || search.top != 65 || search.right - search.left != w - 119)
                wrong.push_back(std::string("search box ") + which);
            if (!placed(program.PronounceButton(direction), {w - 106, 63, w - 106 + 100, 63 + 22}))
                wrong.push_back(std::string("Pronounce button ") + which);
            if (!placed(program.WordList(direction), {7, 92, 7 + 148, 92 + h - 98}))
                wrong.push_back(std::string("word list ") + which);
            if (!placed(program.ArticleView(direction), {158, 59, 158 + w - 164, 59 + h - 96}))
                wrong.push_back(std::string("article view ") + which);
        }
        return wrong;
    };
    // The failure message calls misplaced again, so it reports the state at that moment.
    EXPECT_TRUE(WaitUntil([&] { return misplaced().empty(); }))
        << "not where the layout puts them: " << testing::PrintToString(misplaced());
}

}  // namespace
