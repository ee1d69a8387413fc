// The Languages dialog of the open-folder button: listing, switching, adding a language's files, the
// stored choice and the autostart value, in the real program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>

#include "core/articles/article_codec.h"
#include "core/languages/install_journal.h"
#include "foreign_application.h"
#include "program_driver.h"
#include "web_fixtures.h"
#include "resources/resource.h"

namespace fs = std::filesystem;

namespace {

// The same Run key the installer uses; autostart values are looked for under it in both the
// machine's and the user's hive.
const wchar_t RunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// In the order the Languages list is expected to show the two languages.
const std::vector<std::wstring> BothLanguages = {L"Greek", L"Italian"};

// The same headwords in both languages, so either can be the one discovery finds.
const std::map<std::wstring, std::pair<std::vector<FixtureRecord>, std::vector<FixtureRecord>>> Dictionaries = {
    {L"Italian", {{{u"cat", u"gatto"}, {u"house", u"casa"}}, {{u"casa", u"house"}, {u"gatto", u"cat"}}}},
    {L"Greek",
     {{{u"cat", u"\u03B3\u03AC\u03C4\u03B1"}, {u"house", u"\u03C3\u03C0\u03AF\u03C4\u03B9"}},
      {{u"\u03B3\u03AC\u03C4\u03B1", u"cat"}, {u"\u03C3\u03C0\u03AF\u03C4\u03B9", u"house"}}}},
};

// The English-to-language article of "house", the second record of both first lists, with the line
// end the article view adds: HouseIn(L"Italian") is L"casa\n". Copying char16_t to wchar_t one
// unit at a time works because both are 16-bit on Windows.
std::wstring HouseIn(const std::wstring& language)
{
    const std::u16string& article = Dictionaries.at(language).first[1].article;
    return std::wstring(article.begin(), article.end()) + L"\n";
}

// TitleFor(L"Greek") names English to Greek and Greek to English, the title the program is
// expected to show for that pair.
std::wstring TitleFor(const std::wstring& language)
{
    return L"Wordmere English to " + language + L", " + language + L" to English Talking Dictionary";
}

// Only meaningful for the two languages of Dictionaries: anything but Italian gives Italian.
std::wstring OtherThan(const std::wstring& language)
{
    return language == L"Italian" ? L"Greek" : L"Italian";
}

// Whole file as raw bytes with "\r\n" kept; a file that cannot be opened gives an empty string.
std::string FileBytes(const std::wstring& path)
{
    std::ifstream file{fs::path(path), std::ios::binary};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Both directions of a language from Dictionaries; an unknown language throws from at().
void WriteDictionary(const Installation& installation, const std::wstring& language)
{
    const auto& records = Dictionaries.at(language);
    installation.WriteDictionary(language, records.first, records.second);
}

// Every file and folder under Articles with its bytes, to show that a failed Add changed nothing.
std::map<std::wstring, std::string> ArticlesContent(const Installation& installation)
{
    std::map<std::wstring, std::string> content;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(installation.Folder()) / L"Articles"))
        content[entry.path().filename().wstring()] = entry.is_regular_file() ? FileBytes(entry.path().wstring()) : "(folder)";
    return content;
}

// Names of all values under the Run key of one hive; an empty list when the key cannot be opened.
std::vector<std::wstring> RunValueNames(HKEY root)
{
    std::vector<std::wstring> names;
    HKEY run = nullptr;
    if (RegOpenKeyExW(root, RunKey, 0, KEY_QUERY_VALUE, &run) != ERROR_SUCCESS)
        return names;
    wchar_t name[256];
    for (DWORD i = 0;; ++i) {
        // Reset on every round, since RegEnumValueW replaces it with the length of the name it
        // returned.
        DWORD length = static_cast<DWORD>(std::size(name));
        if (RegEnumValueW(run, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        // Built from the returned length rather than from the buffer's terminator.
        names.emplace_back(name, length);
    }
    RegCloseKey(run);
    return names;
}

// The program's autostart values of any pair, in both Run keys; only those that start it (not emptied).
std::vector<std::wstring> AutostartValues()
{
    std::vector<std::wstring> values;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        for (const std::wstring& name : RunValueNames(root)) {
            wchar_t data[1024] = {};
            DWORD size = sizeof data;
            // Only names of the pair pattern, English…Dictionary; a value that is not REG_SZ or is
            // too long fails to read and is left out.
            if (name.starts_with(L"English") && name.ends_with(L"Dictionary") &&
                RegGetValueW(root, RunKey, name.c_str(), RRF_RT_REG_SZ, nullptr, data, &size) == ERROR_SUCCESS &&
                data[0] != L'\0')
                values.push_back(name);
        }
    return values;
}

// Deletes every English…Dictionary value in both hives whatever its data, so the autostart test
// starts and ends without one.
void ClearAutostartValues()
{
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        for (const std::wstring& name : RunValueNames(root))
            if (name.starts_with(L"English") && name.ends_with(L"Dictionary"))
                RegDeleteKeyValueW(root, RunKey, name.c_str());
}

// Up to 4095 characters of a window's text; an empty string for a window without text.
std::wstring WindowText(HWND window)
{
    wchar_t text[4096] = {};
    GetWindowTextW(window, text, static_cast<int>(std::size(text)));
    return text;
}

// The longest static text of a message box: its message.
std::wstring BoxMessage(HWND box)
{
    std::wstring longest;
    // Each child of the box in turn; an icon is a Static with no text, so the longest Static text
    // is the message.
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[32] = {};
        GetClassNameW(child, className, static_cast<int>(std::size(className)));
        const std::wstring text = WindowText(child);
        if (_wcsicmp(className, L"Static") == 0 && text.size() > longest.size())
            longest = text;
    }
    return longest;
}

// Posted with BN_CLICKED and the button's handle, as a click notifies; posting rather than sending
// keeps the test from blocking when the button opens a modal window.
void Press(HWND dialog, int id)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// The button of a question that Enter presses; 0 when neither Yes nor No is the default.
int DefaultButton(HWND question)
{
    // Yes is checked before No; BS_TYPEMASK keeps only the button-type bits of the style.
    for (const int id : {IDYES, IDNO})
        if ((GetWindowLongW(GetDlgItem(question, id), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return id;
    return 0;
}

void WaitUntilClosed(HWND window)
{
    // Polls until the window is destroyed; the WM_NULL posted on each poll wakes the window's
    // thread, and posting to a window already gone does nothing.
    EXPECT_TRUE(WaitUntil([window] {
        PostMessageW(window, WM_NULL, 0, 0);
        return !IsWindow(window);
    })) << "a window stayed open";
}

// The next "Info Message" box: its text, after closing it with OK.
std::wstring TakeInfoMessage(RunningProgram& program)
{
    // Null when no box with this caption appears within WaitForDialog's time; "(no message)" then
    // fails the caller's text check with a readable text.
    const HWND box = program.WaitForDialog(L"Info Message");
    if (!box)
        return L"(no message)";
    const std::wstring text = BoxMessage(box);
    Press(box, IDOK);
    // Waits for the box to go, so the next step cannot find it again.
    WaitUntilClosed(box);
    return text;
}

// The question box over the Languages dialog, which has the same caption.
HWND WaitForQuestion(HWND dialog)
{
    // Stays null when no question appears, which the callers assert against.
    HWND question = nullptr;
    WaitUntil([&] {
        // All top-level windows in z order; the question has the dialog's own caption, so it is
        // told apart by being visible, owned by the dialog and not the dialog itself.
        for (HWND window = GetTopWindow(nullptr); window && !question; window = GetWindow(window, GW_HWNDNEXT))
            if (window != dialog && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == dialog &&
                WindowText(window) == L"Languages")
                question = window;
        return question != nullptr;
    });
    return question;
}

// Handles of the Languages dialog and its list box in the program's process; every read and change
// goes through window messages.
struct LanguagesDialog {
    HWND window;
    HWND list;

    std::vector<std::wstring> Items() const
    {
        std::vector<std::wstring> items;
        // The count at the moment of the call, so Items() shows the list as it is then, including
        // items added while the dialog is open.
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            wchar_t text[256] = {};
            // Carried across processes by the system, as for combo boxes.
            SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            items.emplace_back(text);
        }
        return items;
    }
    std::wstring Selected() const
    {
        // LB_ERR when no item is selected, reported as "(none)".
        const LRESULT index = SendMessageW(list, LB_GETCURSEL, 0, 0);
        return index == LB_ERR ? L"(none)" : Items().at(static_cast<size_t>(index));
    }
    void Select(const std::wstring& language) const
    {
        const std::vector<std::wstring> items = Items();
        const auto found = std::find(items.begin(), items.end(), language);
        // An ASSERT in a member function only returns from Select; the test goes on, and its later
        // checks then fail.
        ASSERT_NE(found, items.end()) << "no " << testing::PrintToString(language) << " in the list";
        // LB_SETCURSEL sends the dialog no selection notification; the tests follow it with OK or
        // Cancel.
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(found - items.begin()), 0);
    }
    // Add..., then the chosen path typed into the open-file dialog and confirmed.
    void Add(RunningProgram& program, const std::wstring& path) const
    {
        Press(window, IDC_ADD_LANGUAGE_FILE);
        const HWND open = program.WaitForDialog(L"Add a language");
        ASSERT_NE(open, nullptr);
        // The file name box: a combo box (cmb13) on newer systems, an edit (edt1) on older ones.
        HWND name = GetDlgItem(open, 1148);
        if (!name)
            name = GetDlgItem(open, 1152);
        ASSERT_NE(name, nullptr) << "no file name box in the open-file dialog";
        // The full path goes into the name box, so OK opens that file whatever folder the dialog
        // shows.
        SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        Press(open, IDOK);
        // Waits until the open-file dialog has gone, so the program has the chosen path before the
        // test looks for its answer.
        WaitUntilClosed(open);
    }
};

// IDT_ADD_LANGUAGE is the open-folder button's command; both handles are null when no dialog shows
// in time.
LanguagesDialog OpenLanguages(RunningProgram& program)
{
    program.PostCommand(IDT_ADD_LANGUAGE);
    const HWND dialog = program.WaitForDialog(L"Languages");
    return {dialog, GetDlgItem(dialog, IDC_LANGUAGE_LIST)};
}

std::wstring Article(RunningProgram& program, int direction)
{
    return WithPlainLineEnds(program.Text(program.ArticleView(direction)));
}

// The language the title names.
std::wstring TitleLanguage(RunningProgram& program)
{
    for (const std::wstring& language : BothLanguages)
        if (program.Title() == TitleFor(language))
            return language;
    return L"(title: " + program.Title() + L")";
}

void Exit(RunningProgram& program)
{
    program.PostCommand(IDM_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST(Languages, ListsSwitchesAtOnceAndTheChoiceLasts)
{
    // A fresh installation folder named after the test.
    Installation installation(CurrentTestName());
    WriteDictionary(installation, L"Italian");
    WriteDictionary(installation, L"Greek");
    // One direction alone is no language (the one discovery does not look at, so that it finds Italian or Greek).
    installation.WriteArticleFile(L"German", L"English", ArticleTextOf({{u"Haus", u"house"}}));
    std::wstring discovered;
    {
        RunningProgram program(installation);
        program.WaitUntilIdle();
        // Discovery takes the first file the folder gives; the test switches to the other language.
        discovered = TitleLanguage(program);
        // Either language may be found first, depending on the order the folder lists its files.
        ASSERT_TRUE(discovered == L"Italian" || discovered == L"Greek") << testing::PrintToString(discovered);
        const std::wstring chosen = OtherThan(discovered);
        program.TypeIntoSearchBox(0, L"house");
        // The article before the switch, to show that the switch replaces it without typing again.
        ASSERT_TRUE(WaitUntil([&] { return Article(program, 0) == HouseIn(discovered); }, 5s));

        const LanguagesDialog dialog = OpenLanguages(program);
        // Owned by the main window, so it stays above it.
        EXPECT_EQ(GetWindow(dialog.window, GW_OWNER), program.MainWindow());
        // German, with one direction only, is not listed.
        EXPECT_EQ(dialog.Items(), BothLanguages);
        // The dialog opens with the language in use selected.
        EXPECT_EQ(dialog.Selected(), discovered);
        dialog.Select(chosen);
        Press(dialog.window, IDOK);
        WaitUntilClosed(dialog.window);

        // OK alone switches; the title follows within 5 seconds.
        EXPECT_TRUE(WaitUntil([&] { return program.Title() == TitleFor(chosen); }, 5s)) << program.Title();
        EXPECT_EQ(program.TabLabels(), (std::vector<std::wstring>{L"English " + chosen, chosen + L" English"}));
        // The search box keeps its text, and both panels show the new language at once.
        EXPECT_EQ(program.Text(program.SearchBox(0)), L"house");
        EXPECT_EQ(Article(program, 0), HouseIn(chosen));
        EXPECT_EQ(program.ListItems(0), (std::vector<std::wstring>{L"house"}));
        // Both headwords of the new language's reverse dictionary, in file order, are listed in
        // the second panel without anything typed there.
        const auto& reverse = Dictionaries.at(chosen).second;
        EXPECT_EQ(program.ListItems(1), (std::vector<std::wstring>{std::wstring(reverse[0].headword.begin(), reverse[0].headword.end()),
                                                                   std::wstring(reverse[1].headword.begin(), reverse[1].headword.end())}));
        EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());

        // Check for Updates asks for the new language's download.
        RecordShellOpens();
        // RecordShellOpens, above, collects what the program asks the shell to open; exactly one
        // open is expected.
        program.PostCommand(IDM_CHECK_UPDATES);
        EXPECT_TRUE(WaitUntil([] { return ShellOpens().size() == 1; }));
        std::wstring lowered = chosen;
        // The download address uses the language's name with a lower-case first letter: "Greek"
        // gives "greek".
        lowered[0] = static_cast<wchar_t>(towlower(lowered[0]));
        EXPECT_EQ(ShellOpens(), std::vector<std::wstring>{L"http://www.wordmere.com/download_" + lowered +
                                                          L"?client=DesktopVersion_1.4.7 "});

        // The About box names the new pair.
        program.PostCommand(IDM_ABOUT);
        const HWND about = program.WaitForDialog(L"About");
        EXPECT_NE(WindowText(GetDlgItem(about, 65535)).find(chosen), std::wstring::npos)
            << testing::PrintToString(WindowText(GetDlgItem(about, 65535)));
        Press(about, IDOK);
        WaitUntilClosed(about);

        // Opened again, the dialog selects the new language.
        const LanguagesDialog again = OpenLanguages(program);
        // The choice is kept while the program runs.
        EXPECT_EQ(again.Selected(), chosen);
        Press(again.window, IDCANCEL);
        WaitUntilClosed(again.window);
        Exit(program);
    }
    // After exit, Language names the chosen language; converting it to narrow text by units holds
    // for names in plain ASCII letters such as these.
    const std::string configuration = FileBytes(installation.Folder() + L"\\Configuration.dat");
    const std::wstring chosen = OtherThan(discovered);
    EXPECT_EQ(configuration, "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=" +
                                 std::string(chosen.begin(), chosen.end()) + "\r\n");

    // The next start opens in the chosen language although discovery would find the other one.
    RunningProgram program(installation);
    program.WaitUntilIdle();
    EXPECT_EQ(TitleLanguage(program), chosen);
    program.TypeIntoSearchBox(0, L"house");
    EXPECT_TRUE(WaitUntil([&] { return Article(program, 0) == HouseIn(chosen); }, 5s)) << Article(program, 0);
    Exit(program);
}

TEST(Languages, StoredLanguageWithoutItsFilesStartsWithDiscovery)
{
    // Stored values that name no usable pair: one whose files are absent, one with a single
    // direction, and one that is a path.
    const struct {
        const char* name;
        std::string stored;
    } cases[] = {
        {"files gone", "Greek"},
        {"one file left", "German"},
        {"a path instead of a name", "..\\Articles\\Articles_English_Italian"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation(CurrentTestName());
        WriteDictionary(installation, L"Italian");
        // Only the direction discovery does not look at, so that discovery can find nothing but Italian.
        installation.WriteArticleFile(L"German", L"English", ArticleTextOf({{u"Haus", u"house"}}));
        installation.WriteFile(L"Configuration.dat",
                               "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=" + c.stored + "\r\n");
        RunningProgram program(installation);
        program.WaitUntilIdle();
        // The stored value is dropped and discovery finds Italian.
        EXPECT_EQ(program.Title(), TitleFor(L"Italian"));
        // Dropping the stored value shows no message.
        EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
        Exit(program);
    }
}

TEST(Languages, AddCopiesBothFilesNoticesAndWordFormsFromAnotherFolder)
{
    Installation installation(CurrentTestName());
    WriteDictionary(installation, L"Italian");
    // No Language line, so discovery picks Italian.
    installation.WriteFile(L"Configuration.dat", "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n");
    // A pack unzipped somewhere else, with its notices.
    const auto& greek = Dictionaries.at(L"Greek");
    // Seven files, both article files, two article notices, two Hunspell files and their notice,
    // all expected to be copied into Articles.
    const std::map<std::wstring, std::string> pack = {
        {L"Articles_English_Greek.dat", EncodeArticleText(ArticleTextOf(greek.first))},
        {L"Articles_Greek_English.dat", EncodeArticleText(ArticleTextOf(greek.second))},
        {L"Notice_English_Greek.txt", "English-Greek notice\n"},
        {L"Notice_Greek_English.txt", "Greek-English notice\n"},
        {L"Forms_Greek.aff", "SET UTF-8\n"},
        {L"Forms_Greek.dic", "1\n\u03BF\u03AF\u03BA\u03BF\u03C2\n"},
        {L"Notice_Forms_Greek.txt", "Greek word forms notice\n"},
    };
    for (const auto& [name, bytes] : pack)
        installation.WriteFile(L"Downloads\\Articles\\" + name, bytes);
    // A notice of another naming that is expected not to be copied, as the comparison with pack
    // below shows.
    installation.WriteFile(L"Downloads\\Articles\\FreeDict-eng-ell.txt", "not the language's notice\n");

    RunningProgram program(installation);
    program.WaitUntilIdle();
    const LanguagesDialog dialog = OpenLanguages(program);
    EXPECT_EQ(dialog.Items(), std::vector<std::wstring>{L"Italian"});
    // The file of either direction brings its partner.
    dialog.Add(program, installation.Folder() + L"\\Downloads\\Articles\\Articles_Greek_English.dat");
    // The added language appears in the open dialog's list within 5 seconds.
    EXPECT_TRUE(WaitUntil([&] { return dialog.Items() == BothLanguages; }, 5s));
    // The added language is selected.
    EXPECT_EQ(dialog.Selected(), L"Greek");
    // Articles must hold exactly the pack and the untouched Italian files, with no temporary files
    // left.
    std::map<std::wstring, std::string> expected = pack;
    for (const std::wstring italian : {L"Articles_English_Italian.dat", L"Articles_Italian_English.dat"})
        expected[italian] = FileBytes(installation.Folder() + L"\\Articles\\" + italian);
    EXPECT_EQ(ArticlesContent(installation), expected);

    // Installed again: replaced only once the user agrees; No leaves the files alone.
    installation.WriteFile(L"Downloads\\Articles\\Articles_English_Greek.dat",
                           EncodeArticleText(ArticleTextOf({{u"house", u"\u03BF\u03AF\u03BA\u03BF\u03C2"}})));
    dialog.Add(program, installation.Folder() + L"\\Downloads\\Articles\\Articles_English_Greek.dat");
    // Add found Greek already installed and asks before replacing.
    HWND question = WaitForQuestion(dialog.window);
    ASSERT_NE(question, nullptr) << "no question before replacing";
    EXPECT_EQ(BoxMessage(question), L"Greek is installed already. Replace its files with the chosen ones?");
    Press(question, IDNO);
    WaitUntilClosed(question);
    EXPECT_EQ(ArticlesContent(installation), expected);

    // The same Add, answered Yes this time.
    dialog.Add(program, installation.Folder() + L"\\Downloads\\Articles\\Articles_English_Greek.dat");
    question = WaitForQuestion(dialog.window);
    ASSERT_NE(question, nullptr);
    Press(question, IDYES);
    WaitUntilClosed(question);
    // Only the English–Greek file differs; the other pack files are copied again with the same
    // bytes.
    expected[L"Articles_English_Greek.dat"] = FileBytes(installation.Folder() + L"\\Downloads\\Articles\\Articles_English_Greek.dat");
    // Only names and sizes while the program works: a file the test holds open could not be renamed.
    const fs::path articles = fs::path(installation.Folder()) / L"Articles";
    EXPECT_TRUE(WaitUntil([&] {
        std::error_code error;
        const bool settled = std::none_of(fs::directory_iterator(articles), fs::directory_iterator(), [](const auto& entry) {
            const std::wstring name = entry.path().filename().wstring();
            return name.ends_with(L".partial") || name.ends_with(L".previous");
        });
        // Settled means no .partial or .previous file is left and the replaced file has its new
        // size.
        return settled && fs::file_size(articles / L"Articles_English_Greek.dat", error) ==
                              expected[L"Articles_English_Greek.dat"].size();
    }, 5s));
    EXPECT_EQ(ArticlesContent(installation), expected);

    Press(dialog.window, IDCANCEL);
    WaitUntilClosed(dialog.window);
    // Cancel switches nothing and stores nothing.
    EXPECT_EQ(program.Title(), TitleFor(L"Italian"));
    // Nor does it write Configuration.dat.
    EXPECT_EQ(FileBytes(installation.Folder() + L"\\Configuration.dat"),
              "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n");
    Exit(program);
}

// The same bytes on every run: seed 1234 and the low 8 bits of each generator output.
std::string RandomBytes(size_t count)
{
    std::mt19937 random(1234);
    std::string bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

TEST(Languages, AddRefusesWhatItCannotInstallAndLeavesArticlesAsItWas)
{
    const std::string greekFromEnglish = EncodeArticleText(ArticleTextOf(Dictionaries.at(L"Greek").first));
    const std::string greekToEnglish = EncodeArticleText(ArticleTextOf(Dictionaries.at(L"Greek").second));
    const struct {
        const char* name;
        std::map<std::wstring, std::string> source;
        std::wstring chosen;
        bool blockCopy;
        std::wstring message;
    } cases[] = {
        {"missing partner",
         {{L"Articles_English_Greek.dat", greekFromEnglish}},
         L"Articles_English_Greek.dat",
         false,
         L"Articles_Greek_English.dat is missing beside Articles_English_Greek.dat. A language needs the article "
         L"files of both directions in the same folder."},
        {"random bytes",
         {{L"Articles_English_Greek.dat", greekFromEnglish}, {L"Articles_Greek_English.dat", RandomBytes(4096)}},
         L"Articles_English_Greek.dat",
         false,
         L"Articles_Greek_English.dat is not an article file: it does not decode to dictionary records."},
        {"a name that is no article file's",
         {{L"Greek.dat", greekFromEnglish}},
         L"Greek.dat",
         false,
         L"Greek.dat is not named as an article file. A language's files are named Articles_English_<Language>.dat "
         L"and Articles_<Language>_English.dat."},
        {"word-form files Hunspell cannot use",
         {{L"Articles_English_Greek.dat", greekFromEnglish}, {L"Articles_Greek_English.dat", greekToEnglish},
          {L"Forms_Greek.aff", "SET UTF-8\nSFX A Y 1\nSFX A 0 \xCE .\n"}, {L"Forms_Greek.dic", "1\nhouse/A\n"}},
         L"Articles_Greek_English.dat",
         false,
         L"Forms_Greek.aff and Forms_Greek.dic cannot be used: line 3 of the affix file is not UTF-8 text. Greek was "
         L"not added."},
        {"failed copy",
         {{L"Articles_English_Greek.dat", greekFromEnglish}, {L"Articles_Greek_English.dat", greekToEnglish},
          {L"Notice_English_Greek.txt", "notice\n"}},
         L"Articles_English_Greek.dat",
         true,
         L"could not be copied into"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation(CurrentTestName());
        WriteDictionary(installation, L"Italian");
        // Each case's files go into a Source folder beside Articles.
        for (const auto& [name, bytes] : c.source)
            installation.WriteFile(L"Source\\" + name, bytes);
        // Something in the way of the second file's temporary copy makes the copy fail half-way.
        if (c.blockCopy)
            fs::create_directories(fs::path(installation.Folder()) / L"Articles" / L"Articles_Greek_English.dat.partial");
        // Taken after any blocking folder is made, so that folder is part of the expected state.
        const auto before = ArticlesContent(installation);

        RunningProgram program(installation);
        program.WaitUntilIdle();
        const LanguagesDialog dialog = OpenLanguages(program);
        dialog.Add(program, installation.Folder() + L"\\Source\\" + c.chosen);
        // The refusal shows in an Info Message box, closed here with OK.
        const std::wstring message = TakeInfoMessage(program);
        // Only a part of the message is fixed per case; for the failed copy it is "could not be
        // copied into", wherever the path stands.
        EXPECT_NE(message.find(c.message), std::wstring::npos) << testing::PrintToString(message);
        if (c.blockCopy) {
            EXPECT_NE(message.find(L"Nothing was changed."), std::wstring::npos) << testing::PrintToString(message);
        }
        // Articles has the same files and bytes as before, so any half-done copy was taken away.
        EXPECT_EQ(ArticlesContent(installation), before);
        // Nothing was added to the list.
        EXPECT_EQ(dialog.Items(), std::vector<std::wstring>{L"Italian"});
        Press(dialog.window, IDCANCEL);
        WaitUntilClosed(dialog.window);
        Exit(program);
    }
}

TEST(Languages, AFailedSwitchKeepsTheLanguageAndSaysWhy)
{
    Installation installation(CurrentTestName());
    WriteDictionary(installation, L"Italian");
    installation.WriteArticleFile(L"English", L"Greek", ArticleTextOf(Dictionaries.at(L"Greek").first));
    // Random bytes as Greek–English, so Greek is listed yet cannot load.
    installation.WriteFile(L"Articles\\Articles_Greek_English.dat", RandomBytes(4096));
    const std::string threeLines = "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=Italian\r\n";
    installation.WriteFile(L"Configuration.dat", threeLines);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    ASSERT_EQ(program.Title(), TitleFor(L"Italian"));
    program.TypeIntoSearchBox(0, L"house");
    ASSERT_TRUE(WaitUntil([&] { return Article(program, 0) == HouseIn(L"Italian"); }, 5s));

    const LanguagesDialog dialog = OpenLanguages(program);
    // Greek is listed by its two file names, whatever their content.
    EXPECT_EQ(dialog.Items(), BothLanguages);
    dialog.Select(L"Greek");
    Press(dialog.window, IDOK);
    EXPECT_EQ(TakeInfoMessage(program), L"Greek could not be loaded: Articles_Greek_English.dat is not an article "
                                        L"file. The dictionary stays English\u2013Italian.");
    EXPECT_EQ(program.Title(), TitleFor(L"Italian"));
    EXPECT_EQ(program.TabLabels(), (std::vector<std::wstring>{L"English Italian", L"Italian English"}));
    // The Italian dictionary still answers after the failed switch.
    program.TypeIntoSearchBox(0, L"cat");
    EXPECT_TRUE(WaitUntil([&] { return Article(program, 0) == L"gatto\n"; }, 5s)) << Article(program, 0);
    // The failed choice is not stored.
    EXPECT_EQ(FileBytes(installation.Folder() + L"\\Configuration.dat"), threeLines);
    Exit(program);
}

// A file that reads short at a switch is named. A dictionary file keeps the pair in use; the user's own file
// fails alone: the switch goes ahead and the dictionary is shown without the user's articles.
TEST(Languages, AShortReadNamesTheFileAndKeepsTheLanguageUnlessOnlyTheUserFileFailed)
{
    const struct {
        std::wstring file;
        std::wstring messageStart;
        std::wstring messagePart;
        std::wstring shownLanguage;
    } cases[] = {
        {L"Articles_Greek_English.dat", L"Greek could not be loaded: Articles_Greek_English.dat could not be read: ",
         L" The dictionary stays English\u2013Italian.", L"Italian"},
        {L"MyArticles_English_Greek.dat", L"Your own articles could not be read from ",
         L"Save and Delete are refused until the file can be read", L"Greek"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.file));
        // Separate folders for the two cases: the file's first two letters give "-Ar" and "-My".
        Installation installation(CurrentTestName() + L"-" + c.file.substr(0, 2));
        WriteDictionary(installation, L"Italian");
        WriteDictionary(installation, L"Greek");
        // The helper must succeed, or the case cannot show a short read.
        ASSERT_TRUE(LinkShortReadingFile(installation.Folder() + L"\\Articles\\" + c.file));
        const std::string stored =
            "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=Italian\r\n";
        installation.WriteFile(L"Configuration.dat", stored);
        RunningProgram program(installation);
        program.WaitUntilIdle();
        ASSERT_EQ(program.Title(), TitleFor(L"Italian"));

        const LanguagesDialog dialog = OpenLanguages(program);
        dialog.Select(L"Greek");
        Press(dialog.window, IDOK);
        const std::wstring message = TakeInfoMessage(program);
        // rfind(..., 0) == 0 checks that the message starts with the case's text.
        EXPECT_EQ(message.rfind(c.messageStart, 0), 0u) << message;
        EXPECT_NE(message.find(c.file), std::wstring::npos) << message;
        EXPECT_NE(message.find(c.messagePart), std::wstring::npos) << message;
        // Italian when a dictionary file failed, Greek when only the user's file failed.
        EXPECT_EQ(program.Title(), TitleFor(c.shownLanguage));
        // The settings are checked only when the switch did not happen.
        if (c.shownLanguage == L"Italian") {
            EXPECT_EQ(FileBytes(installation.Folder() + L"\\Configuration.dat"), stored);
        }
        Exit(program);
    }
}

// The user's own articles belong to their pair, not to its files: a new pack copied over the dictionary, a
// restart, a switch to another language and back all show them, and no dictionary file is written.
TEST(Languages, UserArticlesSurviveANewPackARestartAndASwitch)
{
    Installation installation(CurrentTestName());
    WriteDictionary(installation, L"Italian");
    WriteDictionary(installation, L"Greek");
    installation.WriteFile(L"Configuration.dat",
                           "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=Italian\r\n");
    // The user changed "house", added "zebra crossing" and deleted "cat", as the editor records them.
    installation.WriteFile(L"Articles\\MyArticles_English_Italian.dat",
                           EncodeArticleText(u"\r\n| cat|\r\n|house|dimora\r\n|zebra crossing|strisce\r\n|"));
    // A new pack: "hotel" added, "house" changed and "cat" kept by its makers.
    installation.WriteArticleFile(L"English", L"Italian",
                                  ArticleTextOf({{u"cat", u"gatto"}, {u"hotel", u"albergo"}, {u"house", u"casa"}}));
    // Taken before the first start, as the state both starts must leave.
    const std::map<std::wstring, std::string> pack = ArticlesContent(installation);
    const auto expectUserArticles = [](RunningProgram& program) {
        // "h" lists the pack's hotel and house and the user's zebra crossing, and no cat.
        program.TypeIntoSearchBox(0, L"h");
        EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0) == std::vector<std::wstring>{L"hotel", L"house",
                                                                                              L"zebra crossing"}; },
                              5s))
            << testing::PrintToString(program.ListItems(0));
        program.TypeIntoSearchBox(0, L"house");
        // The user's "house", not the pack's "casa".
        EXPECT_TRUE(WaitUntil([&] { return Article(program, 0) == L"dimora\n"; }, 5s)) << Article(program, 0);
        program.TypeIntoSearchBox(0, L"cat");
        // The deleted "cat" is not at the top of the list.
        EXPECT_TRUE(WaitUntil([&] { return program.ListItems(0).empty() || program.ListItems(0)[0] != L"cat"; }, 5s));
        EXPECT_EQ(Article(program, 0), L"");
    };
    // Two starts; on the second the program switches to Greek and back before checking again.
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start == 0 ? "first start" : "restart");
        RunningProgram program(installation);
        program.WaitUntilIdle();
        ASSERT_EQ(program.Title(), TitleFor(L"Italian"));
        expectUserArticles(program);
        if (start == 1) {
            for (const std::wstring language : {L"Greek", L"Italian"}) {
                const LanguagesDialog dialog = OpenLanguages(program);
                dialog.Select(language);
                Press(dialog.window, IDOK);
                WaitUntilClosed(dialog.window);
                // Each switch finishes before the next one opens the dialog.
                ASSERT_TRUE(WaitUntil([&] { return program.Title() == TitleFor(language); }, 5s));
            }
            expectUserArticles(program);
        }
        Exit(program);
    }
    // Only the settings changed; every file of Articles is as it was.
    EXPECT_EQ(ArticlesContent(installation), pack);
}

TEST(Languages, SwitchingMovesTheAutostartValueToTheNewPair)
{
    Installation installation(CurrentTestName());
    WriteDictionary(installation, L"Italian");
    WriteDictionary(installation, L"Greek");
    // LoadOnStart=true asks for an autostart value for the pair in use.
    installation.WriteFile(L"Configuration.dat",
                           "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=Italian\r\n");
    // Any earlier value would spoil the expected lists.
    ClearAutostartValues();
    RunningProgram program(installation);
    program.WaitUntilIdle();
    ASSERT_EQ(program.Title(), TitleFor(L"Italian"));
    EXPECT_EQ(AutostartValues(), std::vector<std::wstring>{L"EnglishItalianDictionary"});

    const LanguagesDialog dialog = OpenLanguages(program);
    dialog.Select(L"Greek");
    Press(dialog.window, IDOK);
    WaitUntilClosed(dialog.window);
    ASSERT_TRUE(WaitUntil([&] { return program.Title() == TitleFor(L"Greek"); }, 5s));
    // After the switch only the Greek pair's value starts the program; an Italian value left with
    // empty data would not be listed.
    EXPECT_EQ(AutostartValues(), std::vector<std::wstring>{L"EnglishGreekDictionary"});
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    // The new value sits in the machine's Run key, with the program's path as its data.
    ASSERT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, RunKey, L"EnglishGreekDictionary", RRF_RT_REG_SZ, nullptr, data, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(std::wstring(data), installation.ProgramPath());
    // Language changes to Greek and LoadOnStart stays true.
    EXPECT_EQ(FileBytes(installation.Folder() + L"\\Configuration.dat"),
              "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=Greek\r\n");
    Exit(program);
    // Removes the values the test made.
    ClearAutostartValues();
}

TEST(Languages, ANameTheSettingsCannotKeepIsRefusedBeforeTheSwitch)
{
    // Greek spelt in its own letters, beyond what the settings file holds.
    const std::wstring ownName = L"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC";
    Installation installation(CurrentTestName());
    WriteDictionary(installation, L"Italian");
    const auto& greek = Dictionaries.at(L"Greek");
    // Greek's files under that name, so the list offers it.
    installation.WriteDictionary(ownName, greek.first, greek.second);
    const std::string stored = "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=Italian\r\n";
    installation.WriteFile(L"Configuration.dat", stored);
    RunningProgram program(installation);
    program.WaitUntilIdle();
    ASSERT_EQ(program.Title(), TitleFor(L"Italian"));

    const LanguagesDialog dialog = OpenLanguages(program);
    dialog.Select(ownName);
    Press(dialog.window, IDOK);
    const std::wstring message = TakeInfoMessage(program);
    // The message must start with the refusal; its rest is not fixed here.
    EXPECT_EQ(message.rfind(ownName + L" cannot be chosen: the settings file keeps only names in Western European "
                                      L"letters", 0), 0u) << message;
    EXPECT_EQ(program.Title(), TitleFor(L"Italian"));
    EXPECT_EQ(FileBytes(installation.Folder() + L"\\Configuration.dat"), stored);
    Exit(program);
}

// Italian as installed, and the pack that replaces it; the sizes differ, as the journal's record needs.
const std::vector<FixtureRecord> OldItalianFromEnglish = {{u"cat", u"gatto"}, {u"house", u"casa"}};
// "casa" is only in the installed pair.
const std::vector<FixtureRecord> OldItalianToEnglish = {{u"casa", u"house"}, {u"gatto", u"cat"}};
const std::vector<FixtureRecord> NewItalianFromEnglish = {{u"cat", u"micio"}, {u"house", u"dimora"}};
// "tetto" is only in the new pair, whose three records make its size differ from the installed
// two.
const std::vector<FixtureRecord> NewItalianToEnglish = {{u"dimora", u"house"}, {u"micio", u"cat"}, {u"tetto", u"roof"}};
const wchar_t ItalianFromEnglishName[] = L"Articles_English_Italian.dat";
const wchar_t ItalianToEnglishName[] = L"Articles_Italian_English.dat";

// The journal text as the file holds it: each UTF-16 unit as its two bytes in memory order, so a
// text of 10 units gives 20 bytes.
std::string JournalBytes(InstallStage stage, const std::vector<InstallFileRecord>& files)
{
    const std::u16string text = ComposeInstallJournal({stage, files});
    return std::string(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

// What a user sees of the Italian pair: the English-Italian article of "house", and the Italian-English
// articles of "casa", which only the installed pair has, and "tetto", which only the new one has.
struct ShownItalian {
    // English-to-Italian article of "house", read on the first tab.
    std::wstring house;
    // Italian-to-English articles of "casa" and "tetto", read on the second tab; empty when the
    // pair lacks the word.
    std::wstring casa;
    std::wstring tetto;
    bool operator==(const ShownItalian&) const = default;
};
// Lets gtest print a mismatch as the three articles.
void PrintTo(const ShownItalian& shown, std::ostream* out)
{
    *out << testing::PrintToString(std::vector<std::wstring>{shown.house, shown.casa, shown.tetto});
}

const ShownItalian OldItalianShown = {L"casa\n", L"house\n", L""};
const ShownItalian NewItalianShown = {L"dimora\n", L"", L"roof\n"};

std::wstring ArticleOnceTyped(RunningProgram& program, int direction, const std::wstring& word)
{
    // Keys reach only the panel of the selected tab.
    program.ClickTab(direction);
    // The result is not checked; a panel that stays hidden shows in the returned article.
    WaitUntil([&] { return program.OnlyPanelVisible(direction); }, 5s);
    program.TypeIntoSearchBox(direction, word);
    // The lookup finishes before the article is read.
    program.WaitUntilIdle();
    return Article(program, direction);
}

ShownItalian ShownItalianOf(RunningProgram& program)
{
    // A braced list is evaluated left to right, so tab 0 is typed into first and then tab 1 twice,
    // leaving "tetto" in tab 1's search box.
    return {ArticleOnceTyped(program, 0, L"house"), ArticleOnceTyped(program, 1, L"casa"),
            ArticleOnceTyped(program, 1, L"tetto")};
}

TEST(Languages, AStartAfterACrashInAddFinishesOrUndoesTheInstallation)
{
    const std::string oldFrom = EncodeArticleText(ArticleTextOf(OldItalianFromEnglish));
    const std::string oldTo = EncodeArticleText(ArticleTextOf(OldItalianToEnglish));
    const std::string newFrom = EncodeArticleText(ArticleTextOf(NewItalianFromEnglish));
    const std::string newTo = EncodeArticleText(ArticleTextOf(NewItalianToEnglish));
    const std::string newNotice = "new notice\n";
    // While copying, the journal records no sizes yet: 0 and no earlier size.
    const std::vector<InstallFileRecord> copying = {
        {u"Articles_English_Italian.dat", 0, std::nullopt},
        {u"Notice_English_Italian.txt", 0, std::nullopt},
        {u"Articles_Italian_English.dat", 0, std::nullopt}};
    // Once staged, each file's new size and, where a file is replaced, its earlier size; the
    // notice had none.
    const std::vector<InstallFileRecord> staged = {
        {u"Articles_English_Italian.dat", newFrom.size(), oldFrom.size()},
        {u"Notice_English_Italian.txt", newNotice.size(), std::nullopt},
        {u"Articles_Italian_English.dat", newTo.size(), oldTo.size()}};
    // Half of the new Italian–English file, as a cut copy leaves it.
    const std::string half = newTo.substr(0, newTo.size() / 2);
    const std::map<std::wstring, std::string> oldPair = {{ItalianFromEnglishName, oldFrom}, {ItalianToEnglishName, oldTo}};
    const std::map<std::wstring, std::string> newPair = {
        {ItalianFromEnglishName, newFrom}, {ItalianToEnglishName, newTo}, {L"Notice_English_Italian.txt", newNotice}};
    // What a crash left at each step, and whether the start is to finish or undo the installation.
    // In the power-cut case the journal says Replacing, yet the staged Italian–English copy is
    // half its recorded size, so the start undoes: oldFrom comes back from .previous, the notice
    // goes, and oldPair is expected.
    const struct {
        const char* name;
        std::map<std::wstring, std::string> left;  // in Articles, beside the user's own articles file
        bool installed;                             // the new pair, or the old one
    } cases[] = {
        {"while the journal was written",
         {{ItalianFromEnglishName, oldFrom}, {ItalianToEnglishName, oldTo}, {L"Install.journal.partial", "Wordm"}},
         false},
        {"while the first file was copied",
         {{ItalianFromEnglishName, oldFrom}, {ItalianToEnglishName, oldTo}, {L"Install.journal", JournalBytes(InstallStage::Copying, copying)},
          {L"Articles_English_Italian.dat.partial", newFrom.substr(0, 9)}},
         false},
        {"while the last file was copied",
         {{ItalianFromEnglishName, oldFrom}, {ItalianToEnglishName, oldTo}, {L"Install.journal", JournalBytes(InstallStage::Copying, copying)},
          {L"Articles_English_Italian.dat.partial", newFrom}, {L"Articles_English_Italian.dat.previous", oldFrom},
          {L"Notice_English_Italian.txt.partial", newNotice}, {L"Articles_Italian_English.dat.partial", half}},
         false},
        {"after every copy, before the record of it",
         {{ItalianFromEnglishName, oldFrom}, {ItalianToEnglishName, oldTo}, {L"Install.journal", JournalBytes(InstallStage::Copying, copying)},
          {L"Articles_English_Italian.dat.partial", newFrom}, {L"Articles_English_Italian.dat.previous", oldFrom},
          {L"Notice_English_Italian.txt.partial", newNotice}, {L"Articles_Italian_English.dat.partial", newTo},
          {L"Articles_Italian_English.dat.previous", oldTo}},
         false},
        {"after the record of the staged files, before the first move",
         {{ItalianFromEnglishName, oldFrom}, {ItalianToEnglishName, oldTo}, {L"Install.journal", JournalBytes(InstallStage::Replacing, staged)},
          {L"Articles_English_Italian.dat.partial", newFrom}, {L"Articles_English_Italian.dat.previous", oldFrom},
          {L"Notice_English_Italian.txt.partial", newNotice}, {L"Articles_Italian_English.dat.partial", newTo},
          {L"Articles_Italian_English.dat.previous", oldTo}},
         true},
        {"between the moves of the two article files",
         {{ItalianFromEnglishName, newFrom}, {ItalianToEnglishName, oldTo}, {L"Notice_English_Italian.txt", newNotice},
          {L"Install.journal", JournalBytes(InstallStage::Replacing, staged)},
          {L"Articles_English_Italian.dat.previous", oldFrom}, {L"Articles_Italian_English.dat.partial", newTo},
          {L"Articles_Italian_English.dat.previous", oldTo}},
         true},
        {"after the moves, before the kept copies went",
         {{ItalianFromEnglishName, newFrom}, {ItalianToEnglishName, newTo}, {L"Notice_English_Italian.txt", newNotice},
          {L"Install.journal", JournalBytes(InstallStage::Replacing, staged)},
          {L"Articles_Italian_English.dat.previous", oldTo}},
         true},
        {"before the journal went",
         {{ItalianFromEnglishName, newFrom}, {ItalianToEnglishName, newTo}, {L"Notice_English_Italian.txt", newNotice},
          {L"Install.journal", JournalBytes(InstallStage::Replacing, staged)}},
         true},
        {"a staged file cut short by a power cut, the first file moved in",
         {{ItalianFromEnglishName, newFrom}, {ItalianToEnglishName, oldTo}, {L"Notice_English_Italian.txt", newNotice},
          {L"Install.journal", JournalBytes(InstallStage::Replacing, staged)},
          {L"Articles_English_Italian.dat.previous", oldFrom}, {L"Articles_Italian_English.dat.partial", half},
          {L"Articles_Italian_English.dat.previous", oldTo}},
         false},
        {"while a failed move was being undone",
         {{ItalianFromEnglishName, oldFrom}, {ItalianToEnglishName, newTo}, {L"Notice_English_Italian.txt", newNotice},
          {L"Install.journal", JournalBytes(InstallStage::Undoing, staged)},
          {L"Articles_Italian_English.dat.previous", oldTo}},
         false},
    };
    // One user article, written after each case's leftovers, laid over whichever pair remains.
    const std::string myArticles = EncodeArticleText(ArticleTextOf({{u"house", u"my own article"}}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation(CurrentTestName());
        for (const auto& [name, bytes] : c.left)
            installation.WriteFile(L"Articles\\" + name, bytes);
        installation.WriteFile(L"Articles\\MyArticles_English_Italian.dat", myArticles);
        {
            // The program's scope ends before Articles is read, so its files are closed.
            RunningProgram program(installation);
            program.WaitUntilIdle();
            // A start that finishes or undoes the work says nothing.
            EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
            // The user's own article of "house" is laid over whichever pair the start leaves.
            ShownItalian shown = c.installed ? NewItalianShown : OldItalianShown;
            shown.house = L"my own article\n";
            EXPECT_EQ(ShownItalianOf(program), shown);
            Exit(program);
        }
        // Afterwards Articles holds only the expected pair and the user's file: no journal,
        // .partial or .previous is left.
        std::map<std::wstring, std::string> expected = c.installed ? newPair : oldPair;
        expected[L"MyArticles_English_Italian.dat"] = myArticles;
        EXPECT_EQ(ArticlesContent(installation), expected);
    }
}

TEST(Languages, AnInstallationStartUpCannotFinishIsNamedAndLeftAsItIs)
{
    const std::string newFrom = EncodeArticleText(ArticleTextOf(NewItalianFromEnglish));
    const std::string oldTo = EncodeArticleText(ArticleTextOf(OldItalianToEnglish));
    // Recorded sizes that no file on disk matches: English–Italian's earlier size is 7 bytes more
    // than newFrom, with no .previous copy present, and Italian–English's new size is 5 bytes more
    // than the file there.
    const std::vector<InstallFileRecord> staged = {
        {u"Articles_English_Italian.dat", newFrom.size(), newFrom.size() + 7},
        {u"Articles_Italian_English.dat", oldTo.size() + 5, oldTo.size()}};
    const struct {
        const char* name;
        std::string journal;
        std::wstring message;
    } cases[] = {
        {"the kept copy of a moved-in file is gone", JournalBytes(InstallStage::Undoing, staged),
         L"Articles_English_Italian.dat.previous could not be moved back: "},
        {"a damaged journal", JournalBytes(InstallStage::Undoing, staged).substr(0, 60),
         L"Install.journal is not a whole installation record"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Installation installation(CurrentTestName());
        installation.WriteFile(L"Articles\\Articles_English_Italian.dat", newFrom);
        installation.WriteFile(L"Articles\\Articles_Italian_English.dat", oldTo);
        installation.WriteFile(L"Articles\\Install.journal", c.journal);
        // The state before the start, expected again after exit with the journal included.
        const auto before = ArticlesContent(installation);
        RunningProgram program(installation);
        // Exactly one box within 3 seconds, closed by the driver.
        const std::vector<InfoBox> boxes = program.DismissMessageBoxes(3s);
        ASSERT_EQ(boxes.size(), 1u);
        // The message's start, middle and end are fixed; the reason in between depends on the
        // case.
        EXPECT_EQ(boxes[0].text.rfind(L"An installation of language files in ", 0), 0u) << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(L" was interrupted, and the program could not finish it: "), std::wstring::npos)
            << boxes[0].text;
        EXPECT_NE(boxes[0].text.find(c.message), std::wstring::npos) << boxes[0].text;
        EXPECT_TRUE(boxes[0].text.ends_with(L"To go on, add the language again from its pack with Languages > Add..., "
                                            L"which offers to discard the unfinished installation and then installs "
                                            L"the pack."))
            << boxes[0].text;
        program.WaitUntilIdle();
        Exit(program);
        EXPECT_EQ(ArticlesContent(installation), before);
    }
}

TEST(Languages, AddOffersToDiscardAnInstallationStartUpCannotFinish)
{
    const std::string newFrom = EncodeArticleText(ArticleTextOf(NewItalianFromEnglish));
    const std::string oldTo = EncodeArticleText(ArticleTextOf(OldItalianToEnglish));
    const std::string newTo = EncodeArticleText(ArticleTextOf(NewItalianToEnglish));
    // English–Italian's recorded earlier size is 7 bytes more than newFrom, while its kept copy
    // below is 3 bytes, so that copy cannot be moved back.
    const std::vector<InstallFileRecord> staged = {
        {u"Articles_English_Italian.dat", newFrom.size(), newFrom.size() + 7},
        {u"Articles_Italian_English.dat", newTo.size(), oldTo.size()}};
    Installation installation(CurrentTestName());
    installation.WriteFile(L"Articles\\Articles_English_Italian.dat", newFrom);
    installation.WriteFile(L"Articles\\Articles_Italian_English.dat", oldTo);
    // The kept copy of the moved-in file is cut short, so nothing can bring it back; the other file's staged
    // copy is still beside it.
    installation.WriteFile(L"Articles\\Articles_English_Italian.dat.previous", "cut");
    // Nine bytes of the new file, where the journal records all of newTo.
    installation.WriteFile(L"Articles\\Articles_Italian_English.dat.partial", newTo.substr(0, 9));
    installation.WriteFile(L"Articles\\Install.journal", JournalBytes(InstallStage::Undoing, staged));
    installation.WriteFile(L"Pack\\Articles\\Articles_English_Italian.dat", newFrom);
    installation.WriteFile(L"Pack\\Articles\\Articles_Italian_English.dat", newTo);
    // The stuck state, expected back after No.
    const auto stuck = ArticlesContent(installation);
    {
        RunningProgram program(installation);
        const std::vector<InfoBox> boxes = program.DismissMessageBoxes(3s);
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].text.find(L"with Languages > Add..., which offers to discard"), std::wstring::npos)
            << boxes[0].text;
        program.WaitUntilIdle();
        const LanguagesDialog dialog = OpenLanguages(program);
        // First declined, then accepted, in the same dialog.
        for (const bool discard : {false, true}) {
            SCOPED_TRACE(discard ? "Yes" : "No");
            dialog.Add(program, installation.Folder() + L"\\Pack\\Articles\\Articles_English_Italian.dat");
            HWND question = WaitForQuestion(dialog.window);
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(BoxMessage(question), L"Italian is installed already. Replace its files with the chosen ones?");
            // Yes to replacing Italian leads to a second question, about the unfinished
            // installation.
            Press(question, IDYES);
            WaitUntilClosed(question);
            question = WaitForQuestion(dialog.window);
            ASSERT_NE(question, nullptr) << "no offer to discard the unfinished installation";
            // Enter must not discard.
            EXPECT_EQ(DefaultButton(question), IDNO) << "Enter would discard the unfinished installation";
            const std::wstring offer = BoxMessage(question);
            EXPECT_EQ(offer.rfind(L"An earlier installation in ", 0), 0u) << offer;
            EXPECT_NE(offer.find(L"Articles_English_Italian.dat.previous could not be moved back: "), std::wstring::npos)
                << offer;
            // Names each copy left behind, in this order.
            EXPECT_TRUE(offer.ends_with(L" stay as they are, among them the copies it left: "
                                        L"Articles_English_Italian.dat.previous, Articles_Italian_English.dat.partial."))
                << offer;
            Press(question, discard ? IDYES : IDNO);
            WaitUntilClosed(question);
            if (!discard) {
                program.WaitUntilIdle();
                EXPECT_EQ(ArticlesContent(installation), stuck) << "No changed Articles";
            }
        }
        // Only names and sizes while the program works: a file the test holds open could not be renamed.
        const fs::path articles = fs::path(installation.Folder()) / L"Articles";
        // After Yes, the leftovers and the journal are gone and the new Italian–English file is in
        // place.
        EXPECT_TRUE(WaitUntil([&] {
            std::error_code error;
            const bool settled = std::none_of(fs::directory_iterator(articles), fs::directory_iterator(), [](const auto& entry) {
                const std::wstring name = entry.path().filename().wstring();
                return name.ends_with(L".partial") || name.ends_with(L".previous") || name == L"Install.journal";
            });
            return settled && fs::file_size(articles / ItalianToEnglishName, error) == newTo.size();
        }, 5s)) << "the pack was not installed after the discard";
        EXPECT_EQ(dialog.Selected(), L"Italian");
        Press(dialog.window, IDCANCEL);
        WaitUntilClosed(dialog.window);
        EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
        EXPECT_EQ(ShownItalianOf(program), NewItalianShown);
        Exit(program);
    }
    // Only the pack's two files remain.
    const std::map<std::wstring, std::string> installed = {{ItalianFromEnglishName, newFrom}, {ItalianToEnglishName, newTo}};
    EXPECT_EQ(ArticlesContent(installation), installed);
    // The next start finds no journal and says nothing.
    RunningProgram program(installation);
    // Two seconds pass without any box.
    EXPECT_TRUE(program.DismissMessageBoxes(2s).empty());
    program.WaitUntilIdle();
    EXPECT_EQ(ShownItalianOf(program), NewItalianShown);
    Exit(program);
}

TEST(Languages, ReplacingTheActiveLanguageShowsTheNewWordsAtOnce)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Italian", OldItalianFromEnglish, OldItalianToEnglish);
    installation.WriteFile(L"Pack\\Articles\\Articles_English_Italian.dat",
                           EncodeArticleText(ArticleTextOf(NewItalianFromEnglish)));
    installation.WriteFile(L"Pack\\Articles\\Articles_Italian_English.dat",
                           EncodeArticleText(ArticleTextOf(NewItalianToEnglish)));
    RunningProgram program(installation);
    program.WaitUntilIdle();
    ASSERT_EQ(ShownItalianOf(program), OldItalianShown);
    // The files in use are mapped: another program cannot overwrite them, as Windows refuses, and the program
    // keeps showing them whole. Add... lets go of them first.
    const std::wstring inUse = installation.Folder() + L"\\Articles\\Articles_English_Italian.dat";
    const std::string before = FileBytes(inUse);
    // Copying over the mapped file fails, and the file stays whole.
    EXPECT_FALSE(CopyFileW((installation.Folder() + L"\\Pack\\Articles\\Articles_English_Italian.dat").c_str(),
                           inUse.c_str(), FALSE));
    EXPECT_EQ(FileBytes(inUse), before);
    EXPECT_EQ(ShownItalianOf(program), OldItalianShown);

    const LanguagesDialog dialog = OpenLanguages(program);
    // Adding by the Italian–English file brings its partner too.
    dialog.Add(program, installation.Folder() + L"\\Pack\\Articles\\Articles_Italian_English.dat");
    const HWND question = WaitForQuestion(dialog.window);
    ASSERT_NE(question, nullptr);
    // Yes to replacing Italian, the language in use.
    Press(question, IDYES);
    WaitUntilClosed(question);
    // Shown while the dialog is still open: nothing waits for OK. The search boxes keep "house" and "tetto".
    EXPECT_TRUE(WaitUntil([&] { return Article(program, 0) == NewItalianShown.house && Article(program, 1) == NewItalianShown.tetto; }, 5s))
        << testing::PrintToString(Article(program, 0)) << " " << testing::PrintToString(Article(program, 1));
    EXPECT_EQ(dialog.Selected(), L"Italian");
    Press(dialog.window, IDCANCEL);
    WaitUntilClosed(dialog.window);
    EXPECT_TRUE(program.DismissMessageBoxes(1s).empty());
    // With the tabs clicked and the words typed again, the new pair shows throughout.
    EXPECT_EQ(ShownItalianOf(program), NewItalianShown);
    Exit(program);
}

}  // namespace
