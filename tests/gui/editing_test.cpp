// Adding, editing and deleting articles through the blank-page button's dialog, and what that leaves on disk:
// the user's own file changes, the dictionary's never does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/articles/article_codec.h"
#include "foreign_application.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace fs = std::filesystem;

namespace {

// Sorted headwords with close neighbours: "hour", "house" and "housing" share a prefix, as do
// "zebra" and "zebras", so the tests can check where an added word lands in the list and which
// word is selected after a deletion.
const std::vector<FixtureRecord> English = {
    {u"apple", u"mela"},       {u"hour", u"ora"},     {u"house", u"casa"},
    {u"housing", u"alloggio"}, {u"zebra", u"zebra"}, {u"zebras", u"zebre"},
};
// The second direction's records, written alongside so the dictionary has both of its files.
const std::vector<FixtureRecord> Italian = {{u"casa", u"house"}, {u"mela", u"apple"}};
// Both paths are relative to the installation folder; the user's file sits beside the dictionary's
// file, and the tests expect it to appear only after a save.
const wchar_t EnglishFile[] = L"Articles\\Articles_English_Italian.dat";
const wchar_t UserFile[] = L"Articles\\MyArticles_English_Italian.dat";
// The editor dialog is found by this caption.
const wchar_t EditorCaption[] = L"English to Italian: add or edit an article";

std::string FileBytes(const std::wstring& path)
{
    // A file that cannot be opened reads as an empty string, so a missing file and an empty one
    // compare alike.
    std::ifstream file(fs::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The records of an article file as written in the layout the compiler uses, read without the program's
// code: each byte less 2, then "\r\n|" before every record and after the last. A deleted word's record has
// its headword after one blank.
std::vector<FixtureRecord> DecodedRecords(const std::string& bytes)
{
    std::u16string text;
    // Each pair of bytes, each less 2 with wraparound through uint8_t, gives one UTF-16 unit, low
    // byte first: bytes 0x0F 0x02 become 0x0D 0x00, a carriage return. A trailing odd byte is left
    // out here and refused by the size check below.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        text.push_back(static_cast<char16_t>(static_cast<uint8_t>(bytes[i] - 2) | static_cast<uint8_t>(bytes[i + 1] - 2) << 8));
    std::vector<FixtureRecord> records;
    const std::u16string_view separator = u"\r\n|";
    // An empty file fails here too, since its text does not start with the separator.
    if (bytes.size() % 2 != 0 || !text.starts_with(separator) || !text.ends_with(separator)) {
        ADD_FAILURE() << "not in the compiled layout";
        return records;
    }
    // The text ends with a separator, so each search from a record's start finds one; the loop
    // ends when the position lands exactly on the text's end, and a file holding only "\r\n|"
    // yields no records.
    for (size_t at = separator.size(); at < text.size();) {
        const size_t end = text.find(separator, at);
        const std::u16string record = text.substr(at, end - at);
        // The record splits at its first bar, the headword before it and the article after, so a
        // deleted word's " house|" gives headword " house" and an empty article.
        const size_t bar = record.find(u'|');
        if (bar == std::u16string::npos) {
            ADD_FAILURE() << "a record without its bar";
            return records;
        }
        records.push_back({record.substr(0, bar), record.substr(bar + 1)});
        at = end + separator.size();
    }
    return records;
}

std::string Printable(const std::vector<FixtureRecord>& records)
{
    // Records are joined into one string, each as headword|article; with CR and LF written out as
    // \r and \n, so a mismatch prints readably in a failure message.
    std::string out;
    for (const FixtureRecord& record : records) {
        for (char16_t unit : record.headword + u"|" + record.article + u";")
            out += unit == u'\r' ? std::string("\\r") : unit == u'\n' ? std::string("\\n") : std::string(1, static_cast<char>(unit));
    }
    return out;
}

// article_compiler --check, the native build's, on a file; gives its exit code and report.
std::pair<DWORD, std::string> CheckWithCompiler(const std::wstring& path)
{
    // The process id in the name keeps two test processes from sharing one report file.
    const ScratchFile report = ScratchFileNamed(L"wordmere-gui-check-" + std::to_wstring(GetCurrentProcessId()) + L".txt");
    // The command runs in the Unix shell with both paths in single quotes; the checker's output
    // and errors both go to the report, and its exit code is returned as it stands.
    const DWORD code = RunUnixCommand(std::wstring(WORDMERE_ARTICLE_COMPILER) + L" --check '" + UnixPathOf(path) +
                                      L"' >'" + report.unixPath + L"' 2>&1");
    std::string text = FileBytes(report.windowsPath);
    // The report is read before its file is deleted, so its text survives the cleanup.
    DeleteFileW(report.windowsPath.c_str());
    return {code, text};
}

std::wstring SystemMessage(DWORD error)
{
    wchar_t text[512] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                        text, static_cast<DWORD>(std::size(text)), nullptr);
    // Only the characters FormatMessageW wrote are kept, and the trailing line break and blanks
    // are stripped so the words can be found inside a message box's text.
    std::wstring words(text, length);
    while (!words.empty() && (words.back() == L'\n' || words.back() == L'\r' || words.back() == L' '))
        words.pop_back();
    return words;
}

// WM_GETTEXTLENGTH and WM_GETTEXT carry text across processes; GetWindowTextLengthW under Wine does not.
std::wstring WindowText(HWND window)
{
    DWORD_PTR length = 0;
    // The timeout with SMTO_ABORTIFHUNG keeps a hung program from stalling the test; if the call
    // fails, length stays 0 and an empty string comes back.
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    // One more unit for the terminator WM_GETTEXT writes; the resize below drops it by keeping
    // only the count copied.
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG,
                        5000, &copied);
    text.resize(copied);
    return text;
}

// A message box found by Editor::WaitForBox; box is null and text empty when none appeared in
// time.
struct ShownBox {
    HWND box = nullptr;
    std::wstring text;
};

// The editor dialog as a user drives it.
class Editor {
public:
    explicit Editor(HWND dialog) : dialog_(dialog)
    {
        // The dialog's process id lets OwnedBox tell this program's message boxes from every other
        // window.
        GetWindowThreadProcessId(dialog, &processId_);
    }

    HWND Dialog() const { return dialog_; }
    // A destroyed dialog and a hidden one both count as closed.
    bool IsOpen() const { return IsWindow(dialog_) && IsWindowVisible(dialog_); }
    std::wstring Headword() const { return WindowText(GetDlgItem(dialog_, IDC_EDITOR_HEADWORD)); }
    std::wstring Article() const { return WindowText(GetDlgItem(dialog_, IDC_EDITOR_ARTICLE)); }
    // The tests expect Delete to be enabled only while the headword names an existing word.
    bool CanDelete() const { return IsWindowEnabled(GetDlgItem(dialog_, IDC_EDITOR_DELETE)); }

    // Key by key, as typed: the field changes with every key.
    void TypeHeadword(std::wstring_view text, bool replace = true) { Type(IDC_EDITOR_HEADWORD, text, replace); }
    void TypeArticle(std::wstring_view text, bool replace = true) { Type(IDC_EDITOR_ARTICLE, text, replace); }
    // As a paste puts it there at once.
    void PutHeadword(const std::wstring& text) { Put(IDC_EDITOR_HEADWORD, text); }
    void PutArticle(const std::wstring& text) { Put(IDC_EDITOR_ARTICLE, text); }

    // BM_CLICK is posted, so this returns before the dialog acts; callers then wait for a box or
    // for the dialog to close.
    void Click(int button) { PostMessageW(GetDlgItem(dialog_, button), BM_CLICK, 0, 0); }

    // The message box the dialog shows next, left open.
    ShownBox WaitForBox()
    {
        ShownBox shown;
        // Polls for up to 10 seconds; on time-out the failure is recorded and the returned box
        // stays null, so text is read only from a box that was found.
        EXPECT_TRUE(WaitUntil([&] { return (shown.box = OwnedBox()) != nullptr; }, 10s)) << "no message box came";
        if (shown.box)
            shown.text = LongestStatic(shown.box);
        return shown;
    }

    // Presses a button of the box and waits until it is gone.
    void Answer(const ShownBox& shown, int button)
    {
        // A BN_CLICKED command carrying the button's identifier ends the box as a click on that
        // button would; IDOK, IDYES and IDNO are the identifiers the tests use.
        PostMessageW(shown.box, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(shown.box, button)));
        // Wine's modal loop hides an ended box at once but leaves only when its next message arrives.
        EXPECT_TRUE(WaitUntil([&] {
            PostMessageW(shown.box, WM_NULL, 0, 0);
            return !IsWindow(shown.box);
        })) << "the message box stayed open";
    }

    bool WaitUntilClosed()
    {
        // The same WM_NULL nudge as in Answer lets the dialog's own modal loop notice that it has
        // ended; the result says whether the window was destroyed before WaitUntil gave up.
        return WaitUntil([&] {
            PostMessageW(dialog_, WM_NULL, 0, 0);
            return !IsWindow(dialog_);
        });
    }

private:
    void Type(int control, std::wstring_view text, bool replace)
    {
        const HWND field = GetDlgItem(dialog_, control);
        // The expected text is taken before any key is posted, from the field's current text when
        // appending.
        const std::wstring expected = (replace ? L"" : WindowText(field)) + std::wstring(text);
        // Typing over the whole text replaces it; after its end, adds to it.
        const WPARAM start = replace ? 0 : WindowText(field).size();
        // A selection from start to -1 reaches the end of the text: from 0 it covers everything,
        // from the length it is empty and leaves the caret at the end.
        PostMessageW(field, EM_SETSEL, start, -1);
        // Typing no characters over the selection would leave it in place, so one backspace erases
        // it; without this an empty replace would keep the old text.
        if (replace && text.empty())
            PostMessageW(field, WM_CHAR, VK_BACK, 1);
        // A line end is sent as the Return key, which the multiline field stores in its own form,
        // hence the comparison below runs both sides through WithPlainLineEnds.
        for (wchar_t unit : text)
            PostMessageW(field, WM_CHAR, unit == L'\n' ? VK_RETURN : unit, 1);
        // Inside a void helper this ASSERT returns from Type only; the test goes on after the
        // failure is recorded.
        ASSERT_TRUE(WaitUntil([&] { return WithPlainLineEnds(WindowText(field)) == WithPlainLineEnds(expected); }))
            << "the field did not take the typed text";
    }

    void Put(int control, const std::wstring& text)
    {
        // SendMessageW waits for the field to handle WM_SETTEXT, so the text is in place when Put
        // returns, with no keys posted however long it is.
        SendMessageW(GetDlgItem(dialog_, control), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    }

    HWND OwnedBox() const
    {
        // Filled in by the enumeration callback through the LPARAM, since the callback cannot
        // capture.
        struct Search {
            DWORD processId;
            HWND owner;
            HWND found;
        } search{processId_, dialog_, nullptr};
        // Walks the top-level windows, where message boxes appear, rather than the dialog's
        // children.
        EnumWindows(
            [](HWND window, LPARAM parameter) CALLBACK -> BOOL {
                auto* search = reinterpret_cast<Search*>(parameter);
                DWORD process = 0;
                GetWindowThreadProcessId(window, &process);
                wchar_t name[16] = {};
                GetClassNameW(window, name, static_cast<int>(std::size(name)));
                // A window qualifies only if it belongs to the program's process, is owned by the
                // editor dialog, has the standard dialog class "#32770" and is visible; returning
                // FALSE stops the walk at the first match.
                if (process != search->processId || GetWindow(window, GW_OWNER) != search->owner ||
                    wcscmp(name, L"#32770") != 0 || !IsWindowVisible(window))
                    return TRUE;
                search->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }

    static std::wstring LongestStatic(HWND box)
    {
        std::wstring longest;
        // The longest Static child is taken as the message, so short or empty statics in the box
        // are passed over; the class name compares without regard to case.
        for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            wchar_t name[16] = {};
            GetClassNameW(child, name, static_cast<int>(std::size(name)));
            std::wstring text = WindowText(child);
            if (_wcsicmp(name, L"Static") == 0 && text.size() > longest.size())
                longest = std::move(text);
        }
        return longest;
    }

    HWND dialog_;
    // Zero until the constructor fills it.
    DWORD processId_ = 0;
};

struct Started {
    // Declared before program, so the installation is built first and destroyed last.
    Installation installation;
    RunningProgram program;
    // The comma expression in the initialiser writes the dictionary before the running program is
    // constructed on the installation, so the program starts with its files in place.
    explicit Started(const std::wstring& name)
        : installation(name), program((installation.WriteDictionary(L"Italian", English, Italian), installation))
    {
        program.WaitUntilIdle();
    }

    std::wstring FilePath() const { return installation.Folder() + L"\\" + EnglishFile; }
    std::wstring UserFilePath() const { return installation.Folder() + L"\\" + UserFile; }
    // A missing user's file reads as empty, which DecodedRecords reports as a failure and turns
    // into no records.
    std::string UserRecords() const { return Printable(DecodedRecords(FileBytes(UserFilePath()))); }

    // Line ends are normalised, so expected articles are written with \n; the tests expect a shown
    // article to end with one.
    std::wstring ShownArticle() { return WithPlainLineEnds(program.Text(program.ArticleView(0))); }

    // Types into the search box, then opens the editor with the blank-page button.
    Editor Open(std::wstring_view searchText)
    {
        program.TypeIntoSearchBox(0, searchText);
        // The blank-page button opens the editor on the search box's text.
        program.PostCommand(IDT_NEW_ARTICLE);
        // The editor is found by its caption.
        return Editor(program.WaitForDialog(EditorCaption));
    }

    // The article the search box shows for `headword` typed into it.
    bool Shows(std::wstring_view headword, std::wstring_view article)
    {
        program.TypeIntoSearchBox(0, headword);
        // Gives false after 5 seconds without that article, so callers wrap it in EXPECT_TRUE.
        return WaitUntil([&] { return ShownArticle() == article; }, 5s);
    }

    std::vector<std::wstring> ArticlesFolder() const
    {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(installation.Folder() + L"\\Articles"))
            names.push_back(entry.path().filename().wstring());
        // Sorted, since directory order is not fixed.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST(Editing, AddedArticleIsListedInOrderAndStored)
{
    Started started(CurrentTestName());
    const std::string original = FileBytes(started.FilePath());
    // The blanks around the search text are dropped from the headword; Delete starts disabled
    // because the dictionary has no such word.
    Editor editor = started.Open(L"  zebra crossing ");
    EXPECT_EQ(editor.Headword(), L"zebra crossing");
    EXPECT_EQ(editor.Article(), L"");
    EXPECT_FALSE(editor.CanDelete());
    // The line end typed here is stored as \r\n, as the record checked below shows.
    editor.TypeArticle(L"strisce pedonali\nattraversamento");
    editor.Click(IDC_EDITOR_SAVE);
    ASSERT_TRUE(editor.WaitUntilClosed()) << "the dialog stayed open after Save";

    RunningProgram& program = started.program;
    // After Save the search box holds the new headword.
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(0)) == L"zebra crossing"; }));
    EXPECT_TRUE(WaitUntil([&] { return started.ShownArticle() == L"strisce pedonali\nattraversamento\n"; }))
        << testing::PrintToString(started.ShownArticle());
    // The list starts at the selected word, so only the new word and the one after it are listed.
    EXPECT_EQ(program.ListItems(0), (std::vector<std::wstring>{L"zebra crossing", L"zebras"}));
    program.TypeIntoSearchBox(0, L"zebra");
    // A blank sorts before 's', so "zebra crossing" lands between "zebra" and "zebras".
    EXPECT_TRUE(WaitUntil([&] {
        return program.ListItems(0) == std::vector<std::wstring>{L"zebra", L"zebra crossing", L"zebras"};
    }));

    // Only the new article goes into the user's file, while the dictionary's file keeps its bytes.
    EXPECT_EQ(started.UserRecords(), Printable({{u"zebra crossing", u"strisce pedonali\r\nattraversamento"}}));
    const auto [code, report] = CheckWithCompiler(started.UserFilePath());
    EXPECT_EQ(code, 0u) << report;
    // The compiler's own check must find one record, in order and with no problems, so the user's
    // file is in the layout the compiler reads.
    EXPECT_NE(report.find("records: 1\norder: ok\nproblems: none\n"), std::string::npos) << report;
    EXPECT_EQ(FileBytes(started.FilePath()), original);
    EXPECT_EQ(started.ArticlesFolder(), (std::vector<std::wstring>{L"Articles_English_Italian.dat",
                                                                   L"Articles_Italian_English.dat",
                                                                   L"MyArticles_English_Italian.dat"}));

    // The next start lays the user's file over the dictionary again.
    started.program.PostCommand(IDM_EXIT);
    // The program must have exited before a second one starts on the same installation.
    ASSERT_EQ(started.program.WaitForExit(), 0u);
    RunningProgram restarted(started.installation);
    restarted.WaitUntilIdle();
    restarted.TypeIntoSearchBox(0, L"zebra");
    EXPECT_TRUE(WaitUntil([&] {
        return restarted.ListItems(0) == std::vector<std::wstring>{L"zebra", L"zebra crossing", L"zebras"};
    }));
    restarted.TypeIntoSearchBox(0, L"zebra crossing");
    EXPECT_TRUE(WaitUntil([&] {
        return WithPlainLineEnds(restarted.Text(restarted.ArticleView(0))) == L"strisce pedonali\nattraversamento\n";
    }));
}

TEST(Editing, EditAndDeleteAnExistingArticle)
{
    Started started(CurrentTestName());
    RunningProgram& program = started.program;
    const std::string original = FileBytes(started.FilePath());
    Editor editor = started.Open(L"house");
    EXPECT_EQ(editor.Headword(), L"house");
    // An existing word's article fills the field and Delete is enabled.
    EXPECT_EQ(editor.Article(), L"casa");
    EXPECT_TRUE(editor.CanDelete());
    // TypeArticle replaces by default, so the article becomes two lines.
    editor.TypeArticle(L"casa\nabitazione");
    editor.Click(IDC_EDITOR_SAVE);
    ASSERT_TRUE(editor.WaitUntilClosed());
    EXPECT_TRUE(WaitUntil([&] { return started.ShownArticle() == L"casa\nabitazione\n"; }))
        << testing::PrintToString(started.ShownArticle());
    // The edited word goes into the user's file as a record of its own; the dictionary's file is
    // untouched.
    EXPECT_EQ(started.UserRecords(), Printable({{u"house", u"casa\r\nabitazione"}}));
    // Kept to prove that answering No leaves the user's file as it was.
    const std::string edited = FileBytes(started.UserFilePath());
    EXPECT_EQ(FileBytes(started.FilePath()), original);

    // Delete asks first; No keeps everything.
    Editor again = started.Open(L"house");
    // The reopened editor shows the edited article from the user's file, not the dictionary's
    // "casa".
    EXPECT_EQ(WithPlainLineEnds(again.Article()), L"casa\nabitazione");
    again.Click(IDC_EDITOR_DELETE);
    ShownBox question = again.WaitForBox();
    // The question quotes the headword.
    EXPECT_NE(question.text.find(L"\"house\""), std::wstring::npos) << testing::PrintToString(question.text);
    again.Answer(question, IDNO);
    // After No the editor stays open.
    EXPECT_TRUE(again.IsOpen());
    EXPECT_EQ(FileBytes(started.UserFilePath()), edited);

    again.Click(IDC_EDITOR_DELETE);
    question = again.WaitForBox();
    again.Answer(question, IDYES);
    ASSERT_TRUE(again.WaitUntilClosed());
    // The neighbours of the deleted word: the one before it is searched for, the one after follows it.
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.SearchBox(0)) == L"hour"; }));
    EXPECT_TRUE(WaitUntil([&] {
        return program.ListItems(0) == std::vector<std::wstring>{L"hour", L"housing", L"zebra", L"zebras"};
    }));
    // The selected neighbour "hour" shows its own article.
    EXPECT_EQ(started.ShownArticle(), L"ora\n");
    // Deleted, the word is a record of its own: the user's article went, and the dictionary's with it.
    EXPECT_EQ(started.UserRecords(), Printable({{u" house", u""}}));
    EXPECT_EQ(FileBytes(started.FilePath()), original);
    // Looking up the deleted word shows no article, though the dictionary's file still holds it.
    EXPECT_TRUE(started.Shows(L"house", L""));
    EXPECT_TRUE(started.Shows(L"housing", L"alloggio\n"));
}

// A word the dictionary lacks, added and deleted, leaves nothing in the user's file: a new pack that brings the
// word (here its file, put in place with the program closed) shows the pack's article.
TEST(Editing, AnAddedWordDeletedLeavesANewPacksArticleForIt)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", English, Italian);
    const std::wstring userPath = installation.Folder() + L"\\" + UserFile;
    {
        RunningProgram program(installation);
        program.WaitUntilIdle();
        program.TypeIntoSearchBox(0, L"photobomb");
        program.PostCommand(IDT_NEW_ARTICLE);
        Editor added(program.WaitForDialog(EditorCaption));
        added.TypeArticle(L"mine");
        added.Click(IDC_EDITOR_SAVE);
        ASSERT_TRUE(added.WaitUntilClosed());
        // The search box still holds "photobomb" after the save, so the editor opens on the user's
        // new word, whose Delete is enabled.
        program.PostCommand(IDT_NEW_ARTICLE);
        Editor deleting(program.WaitForDialog(EditorCaption));
        ASSERT_TRUE(deleting.CanDelete());
        deleting.Click(IDC_EDITOR_DELETE);
        const ShownBox question = deleting.WaitForBox();
        deleting.Answer(question, IDYES);
        ASSERT_TRUE(deleting.WaitUntilClosed());
        // Deleting a word only the user added leaves the file empty or absent, which FileBytes
        // reads alike.
        EXPECT_EQ(FileBytes(userPath), "") << "the user's own word left a record behind";
        program.PostCommand(IDM_EXIT);
        // Only that the program ended is checked here, not its exit code.
        ASSERT_NE(program.WaitForExit(), static_cast<DWORD>(STILL_ACTIVE));
    }
    std::vector<FixtureRecord> pack = English;
    // Index 4 puts "photobomb" after "housing" and before "zebra", keeping the pack sorted.
    pack.insert(pack.begin() + 4, {u"photobomb", u"fotobomba"});
    installation.WriteDictionary(L"Italian", pack, Italian);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    program.TypeIntoSearchBox(0, L"photobomb");
    // The article comes from the new pack, since nothing of the deleted word is left in the user's
    // file.
    EXPECT_TRUE(WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(0))) == L"fotobomba\n"; }, 5s))
        << testing::PrintToString(program.Text(program.ArticleView(0)));
}

TEST(Editing, ArticleFieldFollowsTheHeadword)
{
    Started started(CurrentTestName());
    // "hou" is no word of the dictionary, so the editor opens with an empty article and Delete
    // disabled.
    Editor editor = started.Open(L"hou");
    EXPECT_EQ(editor.Article(), L"");
    EXPECT_FALSE(editor.CanDelete());
    // Appending "se" makes the headword "house", so the article field fills with its article and
    // Delete becomes enabled.
    editor.TypeHeadword(L"se", false);
    EXPECT_TRUE(WaitUntil([&] { return editor.Article() == L"casa" && editor.CanDelete(); }, 5s));
    // Appending "s" gives "houses", which is no word.
    editor.TypeHeadword(L"s", false);
    EXPECT_TRUE(WaitUntil([&] { return editor.Article().empty() && !editor.CanDelete(); }, 5s))
        << "an article shown for another headword should go";
    editor.TypeArticle(L"mine");
    // Changing the headword to another unknown word keeps the article the user typed.
    editor.TypeHeadword(L"zebu");
    EXPECT_EQ(editor.Article(), L"mine") << "what the user typed stays";
    // A known headword replaces even a typed article with its own.
    editor.TypeHeadword(L"hour");
    EXPECT_TRUE(WaitUntil([&] { return editor.Article() == L"ora" && editor.CanDelete(); }, 5s));
    editor.Click(IDCANCEL);
    ASSERT_TRUE(editor.WaitUntilClosed());
    // Cancel writes nothing: the dictionary's file still holds the encoding of the fixture
    // records, and no user's file exists.
    EXPECT_EQ(FileBytes(started.FilePath()), EncodeArticleText(ArticleTextOf(English)));
    EXPECT_FALSE(fs::exists(started.UserFilePath()));
}

// `count` lines of `length` letters, each with its line end: the edit control wraps one long line slowly.
std::wstring ManyLines(size_t count, size_t length)
{
    std::wstring text;
    for (size_t i = 0; i < count; ++i)
        text.append(length, L'a').append(L"\r\n");
    return text;
}

TEST(Editing, BadInputIsRefusedWithItsMessage)
{
    Started started(CurrentTestName());
    const std::string original = FileBytes(started.FilePath());
    Editor editor = started.Open(L"house");
    // Each case sets both fields, saves and expects its message; blanks alone count as an empty
    // headword, the headword may have 199 characters and the article 49,997.
    const struct {
        const char* name;
        std::wstring headword;
        std::wstring article;
        std::wstring message;
    } cases[] = {
        {"empty headword", L"", L"casa", L"The headword is empty"},
        {"only blanks", L"   ", L"casa", L"The headword is empty"},
        {"bar in headword", L"ho|use", L"casa", L"The headword cannot hold \"|\""},
        {"headword over 199", std::wstring(200, L'h'), L"x", L"The headword is 200 characters long; it can have at most 199."},
        {"bar in article", L"house", L"casa|home", L"The article cannot hold \"|\""},
        {"article over the limit", L"house", ManyLines(1000, 48),
         L"The article is 50,000 characters long; it can have at most 49,997."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Put rather than Type, since 50,000 posted keys into a wrapping field would be slow.
        editor.PutHeadword(c.headword);
        editor.PutArticle(c.article);
        editor.Click(IDC_EDITOR_SAVE);
        const ShownBox box = editor.WaitForBox();
        EXPECT_NE(box.text.find(c.message), std::wstring::npos) << testing::PrintToString(box.text.substr(0, 200));
        // OK dismisses the refusal; the dialog must stay open holding the refused text.
        editor.Answer(box, IDOK);
        EXPECT_TRUE(editor.IsOpen());
        EXPECT_EQ(editor.Headword(), c.headword);
        EXPECT_EQ(editor.Article(), c.article);
        EXPECT_EQ(FileBytes(started.FilePath()), original);
        // No user's file may appear after a refused save.
        EXPECT_EQ(started.ArticlesFolder(),
                  (std::vector<std::wstring>{L"Articles_English_Italian.dat", L"Articles_Italian_English.dat"}));
    }
    editor.Click(IDCANCEL);
    ASSERT_TRUE(editor.WaitUntilClosed());
    // After Cancel the dictionary still answers with the old article.
    EXPECT_TRUE(started.Shows(L"house", L"casa\n"));
}

// Makes the Articles folder unwritable for as long as it lives, root included (the tests may run as root).
class UnwritableFolder {
public:
    explicit UnwritableFolder(const std::wstring& folder) : path_(UnixPathOf(folder))
    {
        // chmod takes away the write bits, and chattr +i marks the folder immutable, which holds
        // against root too; the commands' exit codes are not checked here, so the test probes the
        // folder itself.
        RunUnixCommand(L"chmod a-w '" + path_ + L"'; chattr +i '" + path_ + L"'");
    }
    // The immutable flag goes first, since chmod is refused on an immutable folder; only the
    // owner's write bit is given back.
    ~UnwritableFolder() { RunUnixCommand(L"chattr -i '" + path_ + L"'; chmod u+w '" + path_ + L"'"); }
    // Not copyable, so one destructor alone restores the folder.
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

private:
    std::wstring path_;
};

// A failed write: the message with the system's reason, the dialog still open with its text, the files and
// the folder as they were, and lookups answering from the old text.
void ExpectFailedSaveChangesNothing(Started& started, DWORD error)
{
    // Taken before the save to compare after it; a missing user's file reads as empty both times.
    const std::string original = FileBytes(started.FilePath());
    const std::string user = FileBytes(started.UserFilePath());
    const std::vector<std::wstring> folder = started.ArticlesFolder();
    Editor editor = started.Open(L"house");
    editor.TypeArticle(L"abitazione");
    editor.Click(IDC_EDITOR_SAVE);
    const ShownBox box = editor.WaitForBox();
    // The box must give the program's own sentence and the system's text for the expected error.
    EXPECT_NE(box.text.find(L"The dictionary was not changed"), std::wstring::npos) << testing::PrintToString(box.text);
    EXPECT_NE(box.text.find(SystemMessage(error)), std::wstring::npos)
        << "expected the system's words " << testing::PrintToString(SystemMessage(error)) << " in "
        << testing::PrintToString(box.text);
    editor.Answer(box, IDOK);
    EXPECT_TRUE(editor.IsOpen());
    EXPECT_EQ(editor.Headword(), L"house");
    EXPECT_EQ(editor.Article(), L"abitazione");
    EXPECT_EQ(FileBytes(started.FilePath()), original);
    EXPECT_EQ(FileBytes(started.UserFilePath()), user);
    EXPECT_EQ(started.ArticlesFolder(), folder);
    editor.Click(IDCANCEL);
    ASSERT_TRUE(editor.WaitUntilClosed());
    // Lookups still give the dictionary's article, not the refused one.
    EXPECT_TRUE(started.Shows(L"house", L"casa\n"));
    EXPECT_TRUE(started.Shows(L"housing", L"alloggio\n"));
}

TEST(Editing, ReadOnlyArticlesFolderChangesNothing)
{
    Started started(CurrentTestName());
    // Lives to the end of the test, so the folder is restored only after the failed save has been
    // checked.
    const UnwritableFolder unwritable(started.installation.Folder() + L"\\Articles");
    const std::wstring probe = started.installation.Folder() + L"\\Articles\\probe";
    // Creating a new file in the folder must fail; if it works, the folder is still writable and a
    // failed save would prove nothing, so the test stops.
    const HANDLE created = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_EQ(created, INVALID_HANDLE_VALUE) << "the folder could not be made read-only";
    ExpectFailedSaveChangesNothing(started, ERROR_ACCESS_DENIED);
}

// Held open by another program for longer than a save waits: the user's file with an earlier entry in it.
TEST(Editing, LockedUserFileChangesNothing)
{
    Started started(CurrentTestName());
    // The user's file starts with one earlier entry, so an unchanged file shows more than an empty
    // one would.
    started.installation.WriteFile(UserFile, EncodeArticleText(u"\r\n|hound|segugio\r\n|"));
    // A share mode of 0 refuses every other open of the file while this handle lives, so the
    // program's save meets a sharing violation.
    const HANDLE locked =
        CreateFileW(started.UserFilePath().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(locked, INVALID_HANDLE_VALUE);
    ExpectFailedSaveChangesNothing(started, ERROR_SHARING_VIOLATION);
    // Closed only after the checks, so the file stays locked for the whole save.
    CloseHandle(locked);
}

// A user's file that reads short (a sysfs file linked into place claims 4,096 bytes and gives a few): the
// dictionary answers without it, one message names the user's file, Save is refused with that message, and
// the file is as it was.
TEST(Editing, AnUnreadableUserFileLeavesTheDictionaryWorkingAndRefusesSave)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", English, Italian);
    const std::wstring userPath = installation.Folder() + L"\\" + UserFile;
    // The link is made on the Linux side; the test cannot go on if that fails.
    ASSERT_EQ(RunUnixCommand(L"ln -s /sys/devices/system/cpu/possible '" + UnixPathOf(userPath) + L"'"), 0u);
    // The bytes as read now, to prove later that the file was left alone.
    const std::string before = FileBytes(userPath);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    // Exactly one box must appear at start-up, naming the user's file and saying that Save and
    // Delete are refused.
    const std::vector<InfoBox> boxes = program.DismissMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "expected one message about the user's file";
    EXPECT_NE(boxes[0].text.find(L"MyArticles_English_Italian.dat"), std::wstring::npos)
        << testing::PrintToString(boxes[0].text);
    EXPECT_NE(boxes[0].text.find(L"Save and Delete are refused"), std::wstring::npos)
        << testing::PrintToString(boxes[0].text);
    program.TypeIntoSearchBox(0, L"house");
    // The dictionary's own words still answer.
    EXPECT_TRUE(WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(0))) == L"casa\n"; }, 5s));

    // The editor opens on "house", taken from the search box.
    program.PostCommand(IDT_NEW_ARTICLE);
    Editor editor(program.WaitForDialog(EditorCaption));
    editor.TypeArticle(L"abitazione");
    editor.Click(IDC_EDITOR_SAVE);
    const ShownBox box = editor.WaitForBox();
    // Save is refused with the same message as at start-up, and the editor stays open.
    EXPECT_NE(box.text.find(L"MyArticles_English_Italian.dat"), std::wstring::npos) << testing::PrintToString(box.text);
    EXPECT_NE(box.text.find(L"Save and Delete are refused"), std::wstring::npos) << testing::PrintToString(box.text);
    editor.Answer(box, IDOK);
    EXPECT_TRUE(editor.IsOpen());
    editor.Click(IDCANCEL);
    ASSERT_TRUE(editor.WaitUntilClosed());
    // Wine shows the link as a plain file; the Linux side tells whether it is still the link.
    EXPECT_EQ(RunUnixCommand(L"test -L '" + UnixPathOf(userPath) + L"'"), 0u) << "the user's file was replaced";
    // The content reads as it did before the program started.
    EXPECT_EQ(FileBytes(userPath), before);
    program.TypeIntoSearchBox(0, L"housing");
    EXPECT_TRUE(
        WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(0))) == L"alloggio\n"; }, 5s));
}

TEST(Editing, SameSearchAfterAnEditBeforeItShowsItsArticle)
{
    Started started(CurrentTestName());
    ASSERT_TRUE(started.Shows(L"housing", L"alloggio\n"));
    // The editor opened from "housing" is turned into a new word, "hound", which sorts just before
    // it.
    Editor insert = started.Open(L"housing");
    insert.TypeHeadword(L"hound");
    insert.TypeArticle(L"segugio");
    insert.Click(IDC_EDITOR_SAVE);
    ASSERT_TRUE(insert.WaitUntilClosed());
    // The word after the inserted one must still show its own article, not its neighbour's.
    EXPECT_TRUE(started.Shows(L"housing", L"alloggio\n"));
    EXPECT_TRUE(started.Shows(L"hound", L"segugio\n"));

    // "apple" is the first word, so its deletion shifts every word after it.
    Editor remove = started.Open(L"apple");
    remove.Click(IDC_EDITOR_DELETE);
    remove.Answer(remove.WaitForBox(), IDYES);
    ASSERT_TRUE(remove.WaitUntilClosed());
    EXPECT_TRUE(started.Shows(L"housing", L"alloggio\n"));
    EXPECT_TRUE(started.Shows(L"zebras", L"zebre\n"));
    // The deleted word shows no article.
    EXPECT_TRUE(started.Shows(L"apple", L""));
}

}  // namespace

namespace {

// Two instances on one installation, one save each: a save reads the user's file afresh under its lock, so
// neither loses the other's entry, and the second shows the first one's from its save on.
TEST(Editing, TwoInstancesKeepEachOthersEntries)
{
    Started first(CurrentTestName());
    const std::string dictionary = FileBytes(first.FilePath());
    RunningProgram second(first.installation);
    // The second instance has loaded the files before either save.
    second.WaitUntilIdle();

    Editor alpha = first.Open(L"alpha");
    alpha.TypeArticle(L"alfa");
    alpha.Click(IDC_EDITOR_SAVE);
    ASSERT_TRUE(alpha.WaitUntilClosed());

    // The second instance saves after the first, though it started before "alpha" was in the
    // user's file.
    second.TypeIntoSearchBox(0, L"beta");
    second.PostCommand(IDT_NEW_ARTICLE);
    Editor beta(second.WaitForDialog(EditorCaption));
    beta.TypeArticle(L"beta");
    beta.Click(IDC_EDITOR_SAVE);
    ASSERT_TRUE(beta.WaitUntilClosed());
    // Both entries are kept, in sorted order.
    EXPECT_EQ(first.UserRecords(), Printable({{u"alpha", u"alfa"}, {u"beta", u"beta"}}));
    second.TypeIntoSearchBox(0, L"alpha");
    // The second instance shows the first one's entry once its own save has been made.
    EXPECT_TRUE(WaitUntil([&] { return WithPlainLineEnds(second.Text(second.ArticleView(0))) == L"alfa\n"; }, 5s));

    // Both must exit with code 0 before a third start.
    for (RunningProgram* program : {&first.program, &second}) {
        program->PostCommand(IDM_EXIT);
        EXPECT_EQ(program->WaitForExit(), 0u);
    }
    EXPECT_EQ(FileBytes(first.FilePath()), dictionary);
    RunningProgram restarted(first.installation);
    restarted.WaitUntilIdle();
    // From "a" on, the list holds the user's two words merged in order with the dictionary's.
    restarted.TypeIntoSearchBox(0, L"a");
    EXPECT_TRUE(WaitUntil([&] {
        return restarted.ListItems(0) ==
               std::vector<std::wstring>{L"alpha", L"apple", L"beta", L"hour", L"house", L"housing", L"zebra", L"zebras"};
    })) << testing::PrintToString(restarted.ListItems(0));
}

}  // namespace

namespace {

// What a save killed at each of its steps leaves beside the user's file: its lock file, not held any more, and
// the new file half written or whole but not moved in. The next start shows the entries of the file as it
// was, and the next save takes the lock, writes its file and leaves nothing else behind.
TEST(Editing, ASaveCutShortAtAnyStepLeavesEveryEarlierEntry)
{
    // lock leaves an empty lock file beside the user's file; a non-empty partial leaves a file
    // named with ".partial", either cut off inside its second record or whole with a changed
    // article for "house".
    const struct {
        const char* name;
        bool lock;
        std::string partial;
    } cases[] = {
        {"killed holding the lock", true, ""},
        {"killed writing", true, EncodeArticleText(u"\r\n|hound|segugio\r\n|hou")},
        {"killed before the move", false, EncodeArticleText(u"\r\n|hound|segugio\r\n|house|dimora\r\n|")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The case index, from the pointer difference, gives each case its own installation
        // folder.
        Installation installation(CurrentTestName() + L"-" + std::to_wstring(&c - cases));
        installation.WriteDictionary(L"Italian", English, Italian);
        installation.WriteFile(UserFile, EncodeArticleText(u"\r\n|hound|segugio\r\n|"));
        if (c.lock)
            installation.WriteFile(std::wstring(UserFile) + L".lock", "");
        if (!c.partial.empty())
            installation.WriteFile(std::wstring(UserFile) + L".partial", c.partial);
        const std::string dictionary = FileBytes(installation.Folder() + L"\\" + EnglishFile);

        RunningProgram program(installation);
        program.WaitUntilIdle();
        // "hound" from the user's earlier file is listed among the dictionary's words, so neither
        // leftover file kept it from being read.
        program.TypeIntoSearchBox(0, L"hou");
        EXPECT_TRUE(WaitUntil([&] {
            return program.ListItems(0) ==
                   std::vector<std::wstring>{L"hound", L"hour", L"house", L"housing", L"zebra", L"zebras"};
        }, 5s)) << testing::PrintToString(program.ListItems(0));
        program.TypeIntoSearchBox(0, L"house");
        // "house" still shows the dictionary's "casa", not the "dimora" of the whole partial file.
        EXPECT_TRUE(WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(0))) == L"casa\n"; }, 5s));

        program.PostCommand(IDT_NEW_ARTICLE);
        Editor editor(program.WaitForDialog(EditorCaption));
        editor.TypeArticle(L"abitazione");
        editor.Click(IDC_EDITOR_SAVE);
        // The save succeeds in spite of the leftover lock file.
        ASSERT_TRUE(editor.WaitUntilClosed());
        const std::wstring user = installation.Folder() + L"\\" + UserFile;
        // The new file keeps the earlier "hound" entry and adds "house" with its new article;
        // nothing comes from the partial file.
        EXPECT_EQ(Printable(DecodedRecords(FileBytes(user))),
                  Printable({{u"hound", u"segugio"}, {u"house", u"abitazione"}}));
        // Neither leftover file remains after the save.
        EXPECT_FALSE(fs::exists(user + L".partial"));
        EXPECT_FALSE(fs::exists(user + L".lock"));
        EXPECT_EQ(FileBytes(installation.Folder() + L"\\" + EnglishFile), dictionary);
        program.PostCommand(IDM_EXIT);
        EXPECT_EQ(program.WaitForExit(), 0u);
    }
}

}  // namespace
