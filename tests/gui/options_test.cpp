// The settings file at start-up, the options dialog, start with Windows and always on top, in the real program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "program_driver.h"
#include "resources/resource.h"

namespace {

// Path of the Run key below whichever root the helpers are given; every call in this file passes
// HKEY_LOCAL_MACHINE.
const wchar_t RunKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
// The caption that WaitForDialog matches to find the options dialog once IDM_OPTIONS has been
// posted.
const wchar_t OptionsCaption[] = L"Application options dialog";

// Returns std::nullopt when the value cannot be read, which includes a missing key, a missing
// value, and data too large for the buffer. A value that is present but empty comes back as an
// empty string, so callers can tell "emptied" from "absent". RRF_RT_ANY accepts any type so the
// read itself succeeds, and the EXPECT then fails the test on a type other than REG_SZ.
std::optional<std::wstring> RunValue(HKEY root, const wchar_t* name)
{
    wchar_t data[1024] = {};
    // The size is in bytes: 1024 wide characters give 2048.
    DWORD size = sizeof data;
    DWORD type = 0;
    if (RegGetValueW(root, RunKey, name, RRF_RT_ANY, &type, data, &size) != ERROR_SUCCESS)
        return std::nullopt;
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    return std::wstring(data);
}

// The result is ignored, so deleting a value that is not there simply leaves nothing to delete.
void DeleteRunValue(HKEY root, const wchar_t* name)
{
    RegDeleteKeyValueW(root, RunKey, name);
}

// Reads in binary mode so that CR LF pairs stay as written and comparisons are exact to the byte.
// A file that cannot be opened gives an empty string.
std::string FileBytes(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// A fixture holding a fresh installation named after the current test, with one Italian dictionary
// and an optional settings file, and the program started on it. program is optional so that
// Restart can end one run and begin another on the same installation.
struct StartedWithSettings {
    Installation installation;
    std::optional<RunningProgram> program;

    // An empty configuration writes no settings file, and the attributes apply only when a file is
    // written. The file and its attributes are set, and the autostart value removed, before
    // Restart, so the program reads exactly this state at start and any Run value seen later was
    // written by this run.
    explicit StartedWithSettings(std::string_view configuration = {}, DWORD attributes = FILE_ATTRIBUTE_NORMAL)
        : installation(CurrentTestName())
    {
        installation.WriteDictionary(L"Italian", {{u"a", u"un"}}, {{u"casa", u"house"}});
        if (!configuration.empty()) {
            installation.WriteFile(L"Configuration.dat", configuration);
            SetFileAttributesW(ConfigurationPath().c_str(), attributes);
        }
        DeleteRunValue(HKEY_LOCAL_MACHINE, L"EnglishItalianDictionary");
        Restart();
    }
    // Resets the attributes so that a read-only file set up by a case does not stay read-only once
    // the fixture ends.
    ~StartedWithSettings() { SetFileAttributesW(ConfigurationPath().c_str(), FILE_ATTRIBUTE_NORMAL); }

    // On the first call program is empty, so this only starts. Later calls end the running copy
    // through IDM_EXIT and expect exit code 0 before starting a new one. WaitUntilIdle lets the
    // new copy finish its start-up before the test touches it.
    void Restart()
    {
        if (program) {
            program->PostCommand(IDM_EXIT);
            EXPECT_EQ(program->WaitForExit(), 0u);
        }
        program.emplace(installation);
        program->WaitUntilIdle();
    }
    std::wstring ConfigurationPath() const { return installation.Folder() + L"\\Configuration.dat"; }
    std::string Configuration() const { return FileBytes(ConfigurationPath()); }
    // The command is posted, not sent, so the test thread is not held inside the modal dialog's
    // loop. The dialog is then found by its caption.
    HWND OpenOptions()
    {
        program->PostCommand(IDM_OPTIONS);
        return program->WaitForDialog(OptionsCaption);
    }
    // Reads the main window's extended style; WS_EX_TOPMOST is how the always-on-top state shows.
    bool Topmost() { return (GetWindowLongW(program->MainWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; }
    // Opens the View menu through its 'v' mnemonic, reads the check marks of its text lines, and
    // closes the menu before checking, so a failed check does not leave the menu open. The result
    // is true only when exactly two lines exist, the second (Always on Top) is checked and the
    // first is not. A stray check on the first line therefore also reads as false.
    bool AlwaysOnTopChecked()
    {
        const std::vector<bool> checked = program->CheckedTextLines(program->OpenMenu(L'v'));
        program->CloseMenu();
        EXPECT_EQ(checked.size(), 2u) << "the View menu shows Change Locale and Always on Top";
        return checked.size() == 2 && checked[1] && !checked[0];
    }
};

// Posts the same BN_CLICKED notification a real click sends, with the button's handle as lParam,
// then polls until the dialog window is gone. Each poll posts a no-op WM_NULL to the dialog so
// that messages keep arriving while it is still open.
void Press(HWND dialog, int button)
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, button)));
    EXPECT_TRUE(WaitUntil([dialog] {
        PostMessageW(dialog, WM_NULL, 0, 0);
        return !IsWindow(dialog);
    })) << "the dialog did not close";
}

// Only BST_CHECKED counts; an indeterminate box reads as unchecked.
bool Checked(HWND dialog, int box)
{
    return SendDlgItemMessageW(dialog, box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// CB_GETCURSEL gives the selected index, or CB_ERR (-1) when nothing is selected; the tests
// compare against -1 for that case.
int Selected(HWND dialog)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, IDC_DIRECTION_LIST, CB_GETCURSEL, 0, 0));
}

// A dialog procedure that handles nothing, so the default dialog handling does everything. It
// serves the local copy of the template, which exists only to be measured.
INT_PTR CALLBACK IgnoreEverything(HWND, UINT, WPARAM, LPARAM)
{
    return FALSE;
}

// Checks the dialog's owner, frame styles, default button and first focus, then walks its children
// in order and compares each one against the table by class, id, text, style bits and pixel place.
TEST(OptionsDialog, ControlsAsTabled)
{
    StartedWithSettings started;
    RunningProgram& program = *started.program;
    const HWND dialog = started.OpenOptions();
    EXPECT_EQ(GetWindow(dialog, GW_OWNER), program.MainWindow());
    // Only these four bits are masked out, so other style bits may also be set.
    EXPECT_EQ(GetWindowLongW(dialog, GWL_STYLE) & (WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME),
              static_cast<LONG>(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
    EXPECT_EQ(LOWORD(SendMessageW(dialog, DM_GETDEFID, 0, 0)), IDCANCEL) << "Cancel, not Save, is the default button";
    EXPECT_EQ(program.FocusedControl(), GetDlgItem(dialog, IDC_DIRECTION_LIST)) << "the list has the first focus";

    // The same template laid out here gives the pixel places the dialog units stand for.
    const HMODULE module = LoadLibraryExW(started.installation.ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    // Looks up the IDD_OPTIONS template in the program's executable, which is loaded as a data
    // file so none of its code runs in the test process.
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(IDD_OPTIONS), MAKEINTRESOURCEW(5));
    ASSERT_TRUE(resource) << "no dialog resource " << IDD_OPTIONS;
    // Builds the same template in the test process with no parent. Its font and base units then
    // give MapDialogRect the unit-to-pixel scale the program's copy uses.
    const HWND local = CreateDialogIndirectParamW(GetModuleHandleW(nullptr),
                                                  static_cast<LPCDLGTEMPLATEW>(LockResource(LoadResource(module, resource))),
                                                  nullptr, IgnoreEverything, 0);
    ASSERT_TRUE(local);

    // Rows follow the order the dialog creates its controls. units keeps x, y, width and height in
    // the left, top, right and bottom fields of a RECT.
    const struct {
        const wchar_t* className;
        int id;
        const wchar_t* text;
        LONG style;
        RECT units;  // x, y, width, height
    } controls[] = {
        {L"Static", 65535, L"Default Language", SS_LEFT | SS_NOPREFIX, {25, 20, 60, 8}},
        // The combo box passes WS_VSCROLL on to its list; its text is the selected entry's.
        {L"ComboBox", 420, L"English Italian", CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT | WS_TABSTOP, {107, 18, 85, 86}},
        {L"Button", 65535, L"Application start", BS_GROUPBOX, {7, 7, 196, 88}},
        {L"Button", 421, L"Load on System start", BS_AUTOCHECKBOX | WS_TABSTOP, {25, 40, 135, 8}},
        {L"Button", 422, L"Always on Top", BS_AUTOCHECKBOX | WS_TABSTOP, {25, 55, 130, 8}},
        {L"Button", IDCANCEL, L"Cancel", BS_DEFPUSHBUTTON | BS_CENTER | BS_VCENTER | WS_GROUP | WS_TABSTOP, {17, 75, 80, 12}},
        {L"Button", 423, L"Save", BS_PUSHBUTTON | BS_CENTER | BS_VCENTER | WS_GROUP | WS_TABSTOP, {112, 75, 80, 12}},
    };
    // GW_CHILD followed by GW_HWNDNEXT visits dialog controls in creation order, which is the
    // order of the table.
    HWND child = GetWindow(dialog, GW_CHILD);
    for (const auto& c : controls) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(child) << "fewer controls than tabled";
        wchar_t className[64] = {};
        GetClassNameW(child, className, 64);
        // Class names are compared without regard to case, so a class whose name differs from the
        // table only in letter case still matches.
        EXPECT_EQ(_wcsicmp(className, c.className), 0) << "class " << testing::PrintToString(std::wstring(className));
        EXPECT_EQ(GetDlgCtrlID(child), c.id);
        EXPECT_EQ(program.Text(child), c.text);
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        // Each tabled bit must be set; any further style bits are allowed.
        EXPECT_EQ(style & c.style, c.style);
        EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), static_cast<LONG>(WS_CHILD | WS_VISIBLE));
        // The dialog manager converts the place and the size each on its own.
        RECT expected = {c.units.left, c.units.top, c.units.right, c.units.bottom};
        // After mapping, right and bottom hold a pixel width and height rather than edges, which
        // is why the checks below compare them with the differences of the seen edges.
        MapDialogRect(local, &expected);
        const RECT seen = program.Placement(child);
        EXPECT_EQ(seen.left, expected.left);
        EXPECT_EQ(seen.top, expected.top);
        EXPECT_EQ(seen.right - seen.left, expected.right);
        // A closed drop-down list is shorter than its tabled height.
        if (c.id != IDC_DIRECTION_LIST) {
            EXPECT_EQ(seen.bottom - seen.top, expected.bottom);
        }
        child = GetWindow(child, GW_HWNDNEXT);
    }
    // Every table row has taken one child; any control left over fails here.
    EXPECT_FALSE(child) << "more controls than tabled";
    // The local copy and the data-file module are released before the program's own dialog is
    // closed.
    DestroyWindow(local);
    FreeLibrary(module);
    Press(dialog, IDCANCEL);
}

// With no settings file the list selects its first entry and both boxes are clear. Saving then
// writes the three keys in a fixed order with CR LF line ends, and creates the autostart value,
// but empty.
TEST(OptionsDialog, WithoutSettingsFileShowsFirstEntryAndSaveWritesTheDefaults)
{
    StartedWithSettings started;
    RunningProgram& program = *started.program;
    const HWND dialog = started.OpenOptions();
    EXPECT_EQ(program.ComboItems(GetDlgItem(dialog, IDC_DIRECTION_LIST)),
              (std::vector<std::wstring>{L"English Italian", L"Italian English"}));
    EXPECT_EQ(Selected(dialog), 0);
    EXPECT_FALSE(Checked(dialog, IDC_LOAD_ON_START));
    EXPECT_FALSE(Checked(dialog, IDC_ALWAYS_ON_TOP));
    Press(dialog, IDC_SAVE_OPTIONS);
    EXPECT_EQ(started.Configuration(), "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n");
    EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE, L"EnglishItalianDictionary"), std::wstring())
        << "the autostart value is created empty";
}

// CB_SETCURSEL changes the selection without sending CBN_SELCHANGE, so the new entry takes effect
// only when Save reads the list. BM_CLICK toggles the auto check box as a click would.
TEST(OptionsDialog, SecondEntrySavedSwitchesTheTabNowAndAtTheNextStart)
{
    StartedWithSettings started;
    const HWND dialog = started.OpenOptions();
    SendDlgItemMessageW(dialog, IDC_DIRECTION_LIST, CB_SETCURSEL, 1, 0);
    SendDlgItemMessageW(dialog, IDC_LOAD_ON_START, BM_CLICK, 0, 0);
    Press(dialog, IDC_SAVE_OPTIONS);
    // Polled, because the tab switch happens in the program's own thread after the dialog closes.
    EXPECT_TRUE(WaitUntil([&] { return started.program->SelectedTab() == 1 && started.program->OnlyPanelVisible(1); }));
    EXPECT_EQ(started.Configuration(), "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n");
    // Worked count: 18 bytes for "LoadOnStart=true\r\n", plus 19 for "AlwaysOnTop=false\r\n", plus
    // 21 for "DefaultLanguageId=1\r\n", gives 58.
    EXPECT_EQ(started.Configuration().size(), 58u);
    EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE, L"EnglishItalianDictionary"), started.installation.ProgramPath());

    // A fresh run reads the saved index and opens on the second tab.
    started.Restart();
    EXPECT_EQ(started.program->SelectedTab(), 1);
    EXPECT_TRUE(started.program->OnlyPanelVisible(1));
}

// Every control is changed before each way of closing, and afterwards the file must be
// byte-for-byte as stored, including its Extra line. Nothing may change in the tabs, the topmost
// state or the Run key either.
TEST(OptionsDialog, CancelEscapeEnterAndTheCloseBoxChangeNothing)
{
    const std::string stored = "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nExtra=kept\r\n";
    StartedWithSettings started(stored);
    RunningProgram& program = *started.program;
    // Escape is sent to the list and Enter to a check box. Enter counts as a way of changing
    // nothing because Cancel is the default button, as the layout test checks.
    const std::function<void(HWND)> closers[] = {
        [](HWND dialog) { Press(dialog, IDCANCEL); },
        [](HWND dialog) { PostMessageW(GetDlgItem(dialog, IDC_DIRECTION_LIST), WM_KEYDOWN, VK_ESCAPE, 0); },
        [](HWND dialog) { PostMessageW(GetDlgItem(dialog, IDC_LOAD_ON_START), WM_KEYDOWN, VK_RETURN, 0); },
        [](HWND dialog) { PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); },
    };
    // The dialog is reopened for each closer; the checks show the previous round left no state
    // behind.
    for (size_t i = 0; i < std::size(closers); ++i) {
        SCOPED_TRACE(i);
        const HWND dialog = started.OpenOptions();
        SendDlgItemMessageW(dialog, IDC_DIRECTION_LIST, CB_SETCURSEL, 1, 0);
        SendDlgItemMessageW(dialog, IDC_LOAD_ON_START, BM_CLICK, 0, 0);
        SendDlgItemMessageW(dialog, IDC_ALWAYS_ON_TOP, BM_CLICK, 0, 0);
        closers[i](dialog);
        EXPECT_TRUE(WaitUntil([dialog] {
            PostMessageW(dialog, WM_NULL, 0, 0);
            return !IsWindow(dialog);
        })) << "the dialog stayed open";
        EXPECT_EQ(started.Configuration(), stored);
        EXPECT_EQ(program.SelectedTab(), 0);
        EXPECT_FALSE(started.Topmost());
        EXPECT_FALSE(RunValue(HKEY_LOCAL_MACHINE, L"EnglishItalianDictionary").has_value());
    }
}

// The expected results are these: a value starting with "true" counts even with trailing
// characters, "True" with a capital does not, and spaces around the equals sign do not match
// either. After the View toggle, both the window state and the menu check flip, while the file
// keeps its single original line.
TEST(AlwaysOnTop, StoredOptionAtStartAndTheViewToggle)
{
    const struct {
        const char* line;
        bool topmost;
    } cases[] = {{"AlwaysOnTop=true\r\n", true}, {"AlwaysOnTop=trueX", true}, {"AlwaysOnTop=True\r\n", false},
                 {"AlwaysOnTop = true\r\n", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        StartedWithSettings started(c.line);
        EXPECT_EQ(started.Topmost(), c.topmost);
        EXPECT_EQ(started.AlwaysOnTopChecked(), c.topmost);
        started.program->PostCommand(IDM_ALWAYS_ON_TOP);
        // The toggle is posted, so its effect is polled for.
        EXPECT_TRUE(WaitUntil([&] { return started.Topmost() != c.topmost; }));
        EXPECT_EQ(started.AlwaysOnTopChecked(), !c.topmost);
        EXPECT_EQ(started.Configuration(), c.line) << "the toggle does not write the settings";
    }
}

// The window is made topmost through the menu only, so the stored option stays false. Saving the
// dialog's clear box therefore applies false and ends the menu's topmost state along with its
// check mark.
TEST(AlwaysOnTop, SavingTheClearedBoxEndsTheToggledState)
{
    StartedWithSettings started;
    started.program->PostCommand(IDM_ALWAYS_ON_TOP);
    ASSERT_TRUE(WaitUntil([&] { return started.Topmost(); }));
    const HWND dialog = started.OpenOptions();
    EXPECT_FALSE(Checked(dialog, IDC_ALWAYS_ON_TOP)) << "the box shows the stored option, not the window";
    Press(dialog, IDC_SAVE_OPTIONS);
    EXPECT_TRUE(WaitUntil([&] { return !started.Topmost(); }));
    EXPECT_FALSE(started.AlwaysOnTopChecked());
}

// The fixture removed the value before start, so finding the program path shows that start-up
// writes it when LoadOnStart is true. Turning the option off keeps the value but empties it.
TEST(Autostart, WrittenAtStartWhileOnAndEmptiedWhenTurnedOff)
{
    StartedWithSettings started("LoadOnStart=true\r\n");
    EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE, L"EnglishItalianDictionary"), started.installation.ProgramPath());
    const HWND dialog = started.OpenOptions();
    EXPECT_TRUE(Checked(dialog, IDC_LOAD_ON_START));
    SendDlgItemMessageW(dialog, IDC_LOAD_ON_START, BM_CLICK, 0, 0);
    Press(dialog, IDC_SAVE_OPTIONS);
    EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE, L"EnglishItalianDictionary"), std::wstring())
        << "the value stays, emptied";
}

// Works without the fixture because it needs a Greek dictionary rather than the Italian one. The
// value's name follows the language pair, here EnglishGreekDictionary, so that name is removed
// before start.
TEST(Autostart, AnotherLanguagePairWritesAValueOfItsOwnName)
{
    Installation installation(CurrentTestName());
    installation.WriteDictionary(L"Greek", {{u"a", u"ena"}}, {{u"ena", u"a"}});
    installation.WriteFile(L"Configuration.dat", "LoadOnStart=true\r\n");
    DeleteRunValue(HKEY_LOCAL_MACHINE, L"EnglishGreekDictionary");
    RunningProgram program(installation);
    program.WaitUntilIdle();
    EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE, L"EnglishGreekDictionary"), installation.ProgramPath());
}

// In every case the program must start on tab 0 with only that panel shown and without topmost.
// The dialog's always-on-top box must be clear; the list selection and autostart box differ by
// case. A read-only file is not read at all. An index of 5 names no entry, so the list shows none
// (-1). "abc" reads as 0, "trueish" reads as true, and LF-only line ends are accepted.
TEST(SettingsFile, UnusableOrOddSettingsLeaveTheDefaults)
{
    const struct {
        const char* name;
        const char* configuration;
        DWORD attributes;
        int listSelection;
        bool loadOnStart;
    } cases[] = {
        {"read-only file loads nothing", "DefaultLanguageId=1\r\nAlwaysOnTop=true\r\nLoadOnStart=true\r\n",
         FILE_ATTRIBUTE_READONLY, 0, false},
        {"an index naming no tab", "DefaultLanguageId=5\r\n", FILE_ATTRIBUTE_NORMAL, -1, false},
        {"no digits read as 0", "DefaultLanguageId=abc\nLoadOnStart=trueish\n", FILE_ATTRIBUTE_NORMAL, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedWithSettings started(c.configuration, c.attributes);
        EXPECT_EQ(started.program->SelectedTab(), 0);
        EXPECT_TRUE(started.program->OnlyPanelVisible(0));
        EXPECT_FALSE(started.Topmost());
        const HWND dialog = started.OpenOptions();
        EXPECT_EQ(Selected(dialog), c.listSelection);
        EXPECT_EQ(Checked(dialog, IDC_LOAD_ON_START), c.loadOnStart);
        EXPECT_FALSE(Checked(dialog, IDC_ALWAYS_ON_TOP));
        Press(dialog, IDCANCEL);
    }
}

// Index 5 leaves the list unselected, and the tab is moved to 1 by IDM_CHANGE_LOCALE. Saving with
// nothing selected writes CB_ERR's -1 and leaves the current tab as it is.
TEST(SettingsFile, SavingWithNoEntrySelectedStoresMinusOneAndKeepsTheTab)
{
    StartedWithSettings started("DefaultLanguageId=5\r\n");
    started.program->PostCommand(IDM_CHANGE_LOCALE);
    ASSERT_TRUE(WaitUntil([&] { return started.program->SelectedTab() == 1; }));
    Press(started.OpenOptions(), IDC_SAVE_OPTIONS);
    EXPECT_EQ(started.Configuration(), "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=-1\r\n");
    EXPECT_EQ(started.program->SelectedTab(), 1);
    EXPECT_TRUE(started.program->OnlyPanelVisible(1));
}

}  // namespace

namespace {

// The file is read again at each save: known keys are rewritten in a fixed order with their
// effective values, other lines are dropped, and a Language line is kept at the end. Compare the
// cancel test, where Extra survives only because nothing is written.
TEST(SettingsFile, EverySaveReadsTheFileAfreshAndWritesEveryValue)
{
    const struct {
        const char* name;
        std::string atStart;    // empty: no file
        std::string meanwhile;  // written by another copy of the program while this one runs; empty: nothing
        std::string saved;
    } cases[] = {
        {"a file without the keys", "Other=1\r\n", "",
         "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n"},
        {"extra lines dropped, the chosen language kept", "LoadOnStart=true\r\nExtra=x\r\nLanguage=Greek\r\n", "",
         "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=Greek\r\n"},
        {"empty values written as what they read as", "LoadOnStart=\r\nAlwaysOnTop=\r\nDefaultLanguageId=\r\n", "",
         "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n"},
        {"another copy's language choice kept", "", "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=Greek\r\n",
         "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\nLanguage=Greek\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedWithSettings started(c.atStart);
        // Written after the program has started, so only a save that rereads the file can carry
        // this file's Language line into the result.
        if (!c.meanwhile.empty())
            started.installation.WriteFile(L"Configuration.dat", c.meanwhile);
        Press(started.OpenOptions(), IDC_SAVE_OPTIONS);
        // A save that works shows no message box.
        EXPECT_TRUE(started.program->DismissMessageBoxes(300ms).empty());
        EXPECT_EQ(started.Configuration(), c.saved);
    }
}

TEST(SettingsFile, AFailedSaveSaysSoAndTheChoiceHoldsForTheRun)
{
    StartedWithSettings started("LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n",
                                FILE_ATTRIBUTE_READONLY);
    const HWND dialog = started.OpenOptions();
    SendDlgItemMessageW(dialog, IDC_DIRECTION_LIST, CB_SETCURSEL, 1, 0);
    // Posted directly rather than through Press, whose wait for the dialog to close would run
    // while the dialog stays up under its message box.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_SAVE_OPTIONS, BN_CLICKED), 0);
    // The dialog that saved says so, over itself.
    const std::optional<InfoBox> box = started.program->TakeBoxOwnedBy(dialog, 5s);
    ASSERT_TRUE(box.has_value()) << "no message said that the options were not saved";
    EXPECT_NE(box->text.find(L"The options could not be saved in " + started.ConfigurationPath()), std::wstring::npos)
        << box->text;
    // The dialog closes only after its message box has been taken.
    EXPECT_TRUE(WaitUntil([dialog] {
        PostMessageW(dialog, WM_NULL, 0, 0);
        return !IsWindow(dialog);
    }));
    EXPECT_TRUE(started.program->DismissMessageBoxes(300ms).empty());
    // The read-only file keeps its bytes, yet the chosen entry still switches the tab and is shown
    // again when the dialog reopens.
    EXPECT_EQ(started.Configuration(), "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n");
    EXPECT_TRUE(WaitUntil([&] { return started.program->SelectedTab() == 1; }));
    const HWND again = started.OpenOptions();
    EXPECT_EQ(Selected(again), 1) << "the choice holds until the program ends";
    Press(again, IDCANCEL);
}

// Another copy of the program saving its options holds the lock beside the file: a save waits for it, and
// when it is not let go in time, says so and leaves the file as the other copy will leave it.
TEST(SettingsFile, ASaveWaitsForAnotherCopysLockAndSaysSoWhenItIsNotLetGo)
{
    // Each case starts from this file; a save that works changes only DefaultLanguageId to 1.
    const std::string atStart = "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n";
    const struct {
        const char* name;
        std::chrono::milliseconds heldFor;
        bool saved;
    } cases[] = {
        {"let go within the wait", 1000ms, true},
        {"held for longer than a save waits", 8000ms, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartedWithSettings started(atStart);
        const std::wstring lockPath = started.ConfigurationPath() + L".lock";
        // Share mode 0 holds the file exclusively, in the way another copy would hold it, and
        // FILE_FLAG_DELETE_ON_CLOSE removes it when the handle closes.
        const HANDLE lock = CreateFileW(lockPath.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                                        FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        ASSERT_NE(lock, INVALID_HANDLE_VALUE);
        const HWND dialog = started.OpenOptions();
        SendDlgItemMessageW(dialog, IDC_DIRECTION_LIST, CB_SETCURSEL, 1, 0);
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_SAVE_OPTIONS, BN_CLICKED), 0);
        // The test thread blocks while the program's save waits. One second must be within the
        // save's wait and eight seconds beyond it.
        std::this_thread::sleep_for(c.heldFor);
        CloseHandle(lock);
        // When the lock outlasts the wait, the box may already be up by the time the handle
        // closes; it is taken here, within 5 s.
        if (!c.saved) {
            // The dialog that saved says so, over itself.
            const std::optional<InfoBox> box = started.program->TakeBoxOwnedBy(dialog, 5s);
            ASSERT_TRUE(box.has_value()) << "no message said that the options were not saved";
            EXPECT_NE(box->text.find(L"The options could not be saved in " + started.ConfigurationPath()),
                      std::wstring::npos)
                << box->text;
        }
        EXPECT_TRUE(WaitUntil([dialog] {
            PostMessageW(dialog, WM_NULL, 0, 0);
            return !IsWindow(dialog);
        }));
        EXPECT_TRUE(started.program->DismissMessageBoxes(300ms).empty());
        EXPECT_EQ(started.Configuration(),
                  c.saved ? "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n" : atStart);
        // The test's own lock file is gone because of its delete-on-close flag, so any file still
        // at this path means the program left one.
        EXPECT_EQ(GetFileAttributesW(lockPath.c_str()), INVALID_FILE_ATTRIBUTES) << "the lock file is left behind";
    }
}

}  // namespace
