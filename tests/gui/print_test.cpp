// Printing the shown article through the print dialog onto the test session's own CUPS queue, read back as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "foreign_application.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace {

namespace fs = std::filesystem;

// Records for the Italian dictionary: a three-line article for "house" in one direction and a
// one-line article for "casa" in the other.
const std::vector<FixtureRecord> Words = {{u"house", u"/haus/\ncasa\nabitazione"}};
const std::vector<FixtureRecord> Parole = {{u"casa", u"house"}};

// The dialog's printer list, as comdlg32's template numbers it.
constexpr int PrinterComboId = 1139;

// One completed print job: the title read from its .title file with trailing line ends stripped,
// and the job's text.
struct PrintJob {
    std::wstring documentName;
    std::wstring text;  // pages apart by form feeds
};

// The buffer is sized to the byte count, which is enough because UTF-8 never yields more UTF-16
// units than bytes. MultiByteToWideChar returns 0 on failure and for empty input, so both give an
// empty string.
std::wstring FromUtf8(const std::string& bytes)
{
    std::wstring text(bytes.size(), L'\0');
    const int length = MultiByteToWideChar(CP_UTF8, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(),
                                           static_cast<int>(text.size()));
    text.resize(static_cast<size_t>(std::max(length, 0)));
    return text;
}

// A missing file yields no bytes and therefore an empty string.
std::wstring FileText(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return FromUtf8(bytes.str());
}

// The print server of the Wine session this test runs in: each session, run beside others, has its own.
std::wstring PrintState()
{
    const wchar_t* state = _wgetenv(L"WORDMERE_PRINT_STATE");
    EXPECT_TRUE(state) << "WORDMERE_PRINT_STATE is not set: run the tests through tests/wine_session.sh";
    // When the variable is unset, the failure is recorded and an empty path is returned, so the
    // print server commands then receive ''.
    return state ? state : L"";
}

std::wstring PrintServerCommand(std::wstring_view step)
{
    // The state path is wrapped in single quotes for the Unix shell; for the step "jobs" this
    // gives the server script, then jobs, then the quoted path.
    return std::wstring(WORDMERE_PRINT_SERVER) + L" " + std::wstring(step) + L" '" + PrintState() + L"'";
}

// The jobs the session's queue has completed, by job number, as text.
std::map<int, PrintJob> CompletedJobs()
{
    // The server's jobs step must succeed first; its output is then read from the state folder
    // through Wine's Z: drive, which maps the Unix root.
    EXPECT_EQ(RunUnixCommand(PrintServerCommand(L"jobs")), 0u) << "the print server's jobs step failed";
    std::map<int, PrintJob> jobs;
    const fs::path folder = fs::path(L"Z:" + PrintState()) / L"jobs";
    // Each job is a .txt file whose stem is its job number, with a .title file beside it.
    // std::stoi throws on a stem that is not a number, and the int map keeps job 10 after job 9.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != L".txt")
            continue;
        fs::path title = entry.path();
        title.replace_extension(L".title");
        std::wstring name = FileText(title);
        while (!name.empty() && (name.back() == L'\n' || name.back() == L'\r'))
            name.pop_back();
        jobs[std::stoi(entry.path().stem().wstring())] = {name, FileText(entry.path())};
    }
    return jobs;
}

// Returns the highest completed job number, or 0 when none exist. Tests take it before starting
// the program so that jobs left by earlier tests in the session are excluded.
int LastJobNumber()
{
    const std::map<int, PrintJob> jobs = CompletedJobs();
    return jobs.empty() ? 0 : jobs.rbegin()->first;
}

// Returns the jobs numbered above jobNumber, in ascending number order because the map is ordered.
std::vector<PrintJob> JobsAfter(int jobNumber)
{
    std::vector<PrintJob> later;
    for (const auto& [number, job] : CompletedJobs())
        if (number > jobNumber)
            later.push_back(job);
    return later;
}

// Changes the session's print queue for one test and puts it back afterwards.
class QueueChange {
public:
    // The change runs at construction and the undo in the destructor, so the queue is restored
    // even when an ASSERT ends the test early. Copying is deleted so the undo runs only once.
    QueueChange(std::wstring_view change, std::wstring_view undo) : undo_(undo)
    {
        EXPECT_EQ(RunUnixCommand(PrintServerCommand(change)), 0u) << "could not change the print queue";
    }
    ~QueueChange() { EXPECT_EQ(RunUnixCommand(PrintServerCommand(undo_)), 0u) << "could not restore the print queue"; }
    QueueChange(const QueueChange&) = delete;
    QueueChange& operator=(const QueueChange&) = delete;

private:
    std::wstring undo_;
};

void InstallBundledDictionary(const Installation& installation)
{
    // Copies both compiled article files from the build tree into the installation's Articles
    // folder, creating that folder first.
    for (const wchar_t* name : {L"Articles_English_Italian.dat", L"Articles_Italian_English.dat"}) {
        const fs::path compiled = fs::path(WORDMERE_DICTIONARY_DIR) / name;
        ASSERT_TRUE(fs::exists(compiled)) << compiled << " is missing: build the native tree first";
        fs::create_directories(fs::path(installation.Folder()) / L"Articles");
        fs::copy_file(compiled, fs::path(installation.Folder()) / L"Articles" / name);
    }
}

// Clicks the button's centre with real pointer input through X rather than with messages.
// GetWindowRect gives screen coordinates; a rectangle from 100 to 180 across and 200 to 224 down
// is clicked at (140, 212).
void ClickDialogButton(HWND dialog, int id)
{
    const HWND button = GetDlgItem(dialog, id);
    ASSERT_TRUE(button) << "the dialog has no button " << id;
    RECT rect = {};
    GetWindowRect(button, &rect);
    ClickThroughX({(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2});
}

// Waits until the program's GUI thread takes messages again: whatever it printed has gone to the spooler.
void WaitUntilResponsive(RunningProgram& program)
{
    DWORD_PTR result = 0;
    // SendMessageTimeoutW returns nonzero only after the GUI thread has handled the WM_NULL; it
    // gives up after 60 s.
    EXPECT_TRUE(SendMessageTimeoutW(program.MainWindow(), WM_NULL, 0, 0, SMTO_NORMAL, 60000, &result))
        << "the program did not come back from printing";
}

// Opens the print dialog with the printer button, as a user does, and gives it.
HWND OpenPrintDialog(RunningProgram& program)
{
    // Posted like the toolbar's print command; the dialog is then found by the caption "Print".
    program.PostCommand(IDT_PRINT);
    return program.WaitForDialog(L"Print");
}

// Splits at line feeds, strips form feeds and CRs from the ends, and drops lines left empty, so
// page breaks and blank lines do not count. L"\fhouse\r\n\r\ncasa\f" gives "\fhouse\r", "\r" and
// "casa\f", which become {house, casa}.
std::vector<std::wstring> Lines(const std::wstring& text)
{
    std::vector<std::wstring> lines;
    std::wistringstream stream(text);
    for (std::wstring line; std::getline(stream, line);) {
        while (!line.empty() && (line.back() == L'\f' || line.back() == L'\r'))
            line.pop_back();
        while (!line.empty() && line.front() == L'\f')
            line.erase(line.begin());
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// Splits at each form feed, keeping even empty pieces between feeds. The piece after the last feed
// is kept only if it holds something besides CR and LF: L"a\fb\f\r\n" gives {a, b}, and empty text
// gives no pages.
std::vector<std::wstring> Pages(const std::wstring& text)
{
    std::vector<std::wstring> pages;
    size_t start = 0;
    for (size_t feed; (feed = text.find(L'\f', start)) != std::wstring::npos; start = feed + 1)
        pages.push_back(text.substr(start, feed - start));
    if (text.find_first_not_of(L"\r\n", start) != std::wstring::npos)
        pages.push_back(text.substr(start));
    return pages;
}

TEST(Printing, HouseGoesThroughTheDialogAsOneJobWithItsHeadingAndTranslation)
{
    Installation installation(CurrentTestName());
    InstallBundledDictionary(installation);
    // Taken before the program starts, so the job found later is this test's own.
    const int before = LastJobNumber();
    RunningProgram program(installation);
    program.WaitUntilIdle();
    program.TypeIntoSearchBox(0, L"house");
    ASSERT_TRUE(WaitUntil([&] {
        return WithPlainLineEnds(program.Text(program.ArticleView(0))).find(L"casa") != std::wstring::npos;
    }));

    const HWND dialog = OpenPrintDialog(program);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), program.MainWindow()) << "the print dialog belongs to the main window";
    // The printer list must already show the session's test queue as the default, without any
    // choice in the dialog.
    EXPECT_EQ(program.Text(GetDlgItem(dialog, PrinterComboId)), L"Wordmere_Test_Printer")
        << "the default printer is not the one chosen";
    ClickDialogButton(dialog, IDOK);

    // Up to 30 s for the queue to complete the job; after that the program must become responsive
    // again without showing any message.
    ASSERT_TRUE(WaitUntil([&] { return !JobsAfter(before).empty(); }, 30s)) << "no job reached the print queue";
    WaitUntilResponsive(program);
    EXPECT_TRUE(program.DismissMessageBoxes(1000ms).empty()) << "printing said something";
    const std::vector<PrintJob> jobs = JobsAfter(before);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].documentName, L"Wordmere - house");
    const std::vector<std::wstring> lines = Lines(jobs[0].text);
    ASSERT_FALSE(lines.empty()) << "the job holds no text";
    EXPECT_EQ(lines.front(), L"house") << "the heading is not first: " << testing::PrintToString(jobs[0].text);
    EXPECT_NE(jobs[0].text.find(L"casa"), std::wstring::npos) << testing::PrintToString(jobs[0].text);
    // The article's own lines come first, then a one-page foot as the last non-empty line.
    EXPECT_EQ(lines.back(), L"Page 1 of 1") << testing::PrintToString(jobs[0].text);
    EXPECT_EQ(Pages(jobs[0].text).size(), 1u);
    EXPECT_EQ(program.Text(program.SearchBox(0)), L"house") << "the window changed";
}

TEST(Printing, ArticleOfTheLargestSizePrintsOnSeveralPagesInOrderToItsLastLine)
{
    // Numbered lines, every tenth one long enough to wrap, filling the article view to its last unit.
    std::u16string article;
    int numbered = 0;
    while (true) {
        std::string line = "Line " + std::to_string(100000 + ++numbered).substr(1) + " of the long article";
        if (numbered % 10 == 0)
            for (int word = 0; word < 40; ++word)
                line += " word" + std::to_string(word);
        // The loop stops before a line that would leave fewer than 40 units free. With at most
        // 49,959 units used and 35 needed for the newline and last line, the dot filler below is
        // always at least 5 long.
        if (article.size() + line.size() + 1 + 40 > 49'999)
            break;
        article += std::u16string(line.begin(), line.end()) + u"\n";
    }
    // The counter was advanced for the line that was not added, so it is stepped back to the count
    // of lines actually in the article.
    --numbered;
    const std::u16string lastLine = u"The last line of the long article.";
    // Dots fill the article so that, with a newline and the last line, it comes to exactly 49,999
    // units.
    article += std::u16string(49'999 - article.size() - lastLine.size() - 1, u'.') + u"\n";
    article += lastLine;
    ASSERT_EQ(article.size(), 49'999u);

    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", {{u"house", u"casa"}, {u"long", article}}, Parole);
    const int before = LastJobNumber();
    RunningProgram program(installation);
    program.WaitUntilIdle();
    program.TypeIntoSearchBox(0, L"long");
    ASSERT_TRUE(WaitUntil([&] {
        return WithPlainLineEnds(program.Text(program.ArticleView(0))).find(L"The last line") != std::wstring::npos;
    })) << "the article view does not show the whole article";
    ClickDialogButton(OpenPrintDialog(program), IDOK);

    // A longer wait than for one-page jobs, since this job spans several pages.
    ASSERT_TRUE(WaitUntil([&] { return !JobsAfter(before).empty(); }, 60s)) << "no job reached the print queue";
    const std::vector<PrintJob> jobs = JobsAfter(before);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].documentName, L"Wordmere - long");
    const std::vector<std::wstring> pages = Pages(jobs[0].text);
    ASSERT_GE(pages.size(), 3u) << "a 49,999-unit article fits on fewer pages than expected";
    // Every page must carry a foot with its own number out of the total page count.
    for (size_t page = 0; page < pages.size(); ++page) {
        const std::wstring foot =
            L"Page " + std::to_wstring(page + 1) + L" of " + std::to_wstring(pages.size());
        EXPECT_NE(pages[page].find(foot), std::wstring::npos) << "page " << page + 1 << " has no foot " << foot;
    }
    EXPECT_EQ(Lines(pages[0]).front(), L"long") << "the heading is not first";
    std::vector<size_t> starts;
    // Each numbered tag is searched for from the previous tag's position, so a missing line or one
    // printed out of order fails here.
    for (int line = 1; line <= numbered; ++line) {
        const std::wstring tag = L"Line " + std::to_wstring(100000 + line).substr(1) + L" of";
        const size_t found = jobs[0].text.find(tag, starts.empty() ? 0 : starts.back());
        ASSERT_NE(found, std::wstring::npos) << tag << " is missing or out of order";
        starts.push_back(found);
    }
    // The text length closes the last numbered line's slice, so starts[n] always ends line n's
    // printed text.
    starts.push_back(jobs[0].text.size());
    // Each tenth line is the one that wraps; its slice up to the next line's start must still hold
    // its final word.
    for (int line = 10; line <= numbered; line += 10) {
        const std::wstring printed = jobs[0].text.substr(starts[line - 1], starts[line] - starts[line - 1]);
        EXPECT_NE(printed.find(L"word39"), std::wstring::npos) << "line " << line << " lost the end of its wrapped text";
    }
    const std::vector<std::wstring> lastPage = Lines(pages.back());
    ASSERT_GE(lastPage.size(), 2u);
    // The last line on the last page is the foot, so the article's last line has to be the one
    // just before it.
    EXPECT_EQ(lastPage[lastPage.size() - 2], std::wstring(lastLine.begin(), lastLine.end()))
        << "the article's last line is not last on the last page";
}

TEST(Printing, ACaptureWhileTheDialogIsOpenLeavesTheJobToTheWordShownAtPrint)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", {{u"hour", u"ora"}, {u"house", u"/haus/\ncasa"}}, Parole);
    const int before = LastJobNumber();
    RunningProgram program(installation);
    program.WaitUntilIdle();
    program.TypeIntoSearchBox(0, L"house");
    ASSERT_TRUE(WaitUntil([&] {
        return WithPlainLineEnds(program.Text(program.ArticleView(0))).find(L"casa") != std::wstring::npos;
    }));
    const HWND dialog = OpenPrintDialog(program);
    ASSERT_TRUE(dialog);

    // The dialog's own message loop takes the hotkey: the window shows another word while the job waits.
    ForeignApplication other;
    // ctrl+Insert then captures the word selected in the other application while the print dialog
    // is open.
    other.ShowSelection(L"hour", 0, -1);
    PressKeysThroughX(L"ctrl+Insert");
    ASSERT_TRUE(WaitUntil([&] {
        return program.Text(program.SearchBox(0)) == L"hour" &&
               WithPlainLineEnds(program.Text(program.ArticleView(0))) == L"ora\n";
    })) << "the capture was not taken while the print dialog was open";
    // The capture must change the window but leave the dialog open; the job must still print
    // "house", the word shown when printing began.
    ASSERT_TRUE(IsWindow(dialog)) << "the capture closed the print dialog";
    ClickDialogButton(dialog, IDOK);

    ASSERT_TRUE(WaitUntil([&] { return !JobsAfter(before).empty(); }, 30s)) << "no job reached the print queue";
    WaitUntilResponsive(program);
    const std::vector<PrintJob> jobs = JobsAfter(before);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].documentName, L"Wordmere - house");
    const std::vector<std::wstring> lines = Lines(jobs[0].text);
    ASSERT_FALSE(lines.empty()) << "the job holds no text";
    EXPECT_EQ(lines.front(), L"house") << testing::PrintToString(jobs[0].text);
    EXPECT_NE(jobs[0].text.find(L"casa"), std::wstring::npos) << testing::PrintToString(jobs[0].text);
    EXPECT_EQ(jobs[0].text.find(L"ora"), std::wstring::npos) << "the captured word's article was printed";
}

TEST(Printing, CancelInTheDialogPrintsNothing)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", Words, Parole);
    const int before = LastJobNumber();
    RunningProgram program(installation);
    program.WaitUntilIdle();
    program.TypeIntoSearchBox(0, L"house");
    ASSERT_TRUE(WaitUntil([&] { return !program.Text(program.ArticleView(0)).empty(); }));
    const HWND dialog = OpenPrintDialog(program);
    ASSERT_TRUE(dialog);
    ClickDialogButton(dialog, IDCANCEL);
    // Cancel must close the dialog and leave no job and no message, with the program still
    // running.
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << "the dialog stayed open";
    WaitUntilResponsive(program);
    EXPECT_TRUE(program.DismissMessageBoxes(1000ms).empty()) << "Cancel said something";
    EXPECT_TRUE(JobsAfter(before).empty()) << "Cancel printed a job";
    EXPECT_TRUE(program.IsRunning());
}

TEST(Printing, NoArticleShownSaysSoAndPrintsNothing)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", Words, Parole);
    const int before = LastJobNumber();
    RunningProgram program(installation);
    program.WaitUntilIdle();
    // The word is not in the dictionary, so the article view stays empty and the print command
    // must show one box, owned by the main window, instead of a dialog.
    program.TypeIntoSearchBox(0, L"zebra");
    ASSERT_TRUE(WaitUntil([&] { return program.Text(program.ArticleView(0)).empty(); }));
    program.PostCommand(IDT_PRINT);
    const std::vector<InfoBox> boxes = program.DismissMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "expected one message and no print dialog";
    EXPECT_EQ(boxes[0].caption, L"Info Message");
    EXPECT_EQ(boxes[0].text, L"Look a word up first, then print its article.");
    EXPECT_EQ(boxes[0].owner, program.MainWindow());
    WaitUntilResponsive(program);
    EXPECT_TRUE(JobsAfter(before).empty()) << "a job was printed without an article";
}

TEST(Printing, NoPrinterInstalledSaysSoAndPrintsNothing)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", Words, Parole);
    const int before = LastJobNumber();
    // The queue is removed before the program starts and put back by the destructor at the end of
    // the test.
    const QueueChange noQueue(L"remove-queue", L"add-queue");
    RunningProgram program(installation);
    program.WaitUntilIdle();
    program.TypeIntoSearchBox(0, L"house");
    ASSERT_TRUE(WaitUntil([&] { return !program.Text(program.ArticleView(0)).empty(); }));
    program.PostCommand(IDT_PRINT);
    const std::vector<InfoBox> boxes = program.DismissMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "expected one message and no print dialog";
    EXPECT_EQ(boxes[0].caption, L"Info Message");
    EXPECT_EQ(boxes[0].text, L"No printer is installed, so the article of \"house\" cannot be printed. "
                             L"Add a printer in Windows, then print again.");
    WaitUntilResponsive(program);
    EXPECT_TRUE(JobsAfter(before).empty()) << "a job was printed without a printer";
}

TEST(Printing, RefusedJobSaysSoAndLeavesNothingPrinted)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", Words, Parole);
    const int before = LastJobNumber();
    RunningProgram program(installation);
    program.WaitUntilIdle();
    program.TypeIntoSearchBox(0, L"house");
    ASSERT_TRUE(WaitUntil([&] { return !program.Text(program.ArticleView(0)).empty(); }));
    // The queue refuses only after the lookup, so the dialog opens normally and the refusal comes
    // with the job.
    const QueueChange refusing(L"refuse", L"accept");
    ClickDialogButton(OpenPrintDialog(program), IDOK);
    const std::vector<InfoBox> boxes = program.DismissMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"Info Message");
    EXPECT_EQ(boxes[0].text, L"The printer did not accept the article of \"house\", so nothing was printed. "
                             L"Check the printer, then print again.");
    WaitUntilResponsive(program);
    EXPECT_TRUE(JobsAfter(before).empty()) << "a refused job was printed";
    // The refusal leaves the article view as it was, compared with plain line ends.
    EXPECT_EQ(WithPlainLineEnds(program.Text(program.ArticleView(0))), L"/haus/\ncasa\nabitazione\n");
}

}  // namespace
