// The setup program and its uninstaller, run silently as a user or an administrator's script runs them: what they
// put in place, what they keep, and the installed program at work.
#include <gtest/gtest.h>

#include <shlobj.h>
#include <shobjidl.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include "core/articles/article_codec.h"
#include "program_driver.h"
#include "resources/resource.h"

namespace fs = std::filesystem;

namespace {

// The program's entry in the installed-apps list, kept per user under HKEY_CURRENT_USER; the setup
// creates it, and its disappearance is how the uninstall test learns that the uninstaller has
// finished.
const wchar_t UninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Wordmere";
// Values under this key start programs at sign-in, in HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE
// alike; RunValues puts test values under both and checks which ones the uninstaller deletes.
const wchar_t RunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// What the setup program puts in the installation folder; the uninstaller removes each.
const std::vector<std::wstring> ProgramFiles = {
    L"wordmere.exe",
    L"README.txt",
    L"Hunspell.txt",
    L"uninstall.exe",
    L"Help\\Help.EN.html",
    L"Articles\\Articles_English_Italian.dat",
    L"Articles\\Articles_Italian_English.dat",
    L"Articles\\FreeDict-eng-ita.txt",
    L"Articles\\FreeDict-ita-eng.txt",
    L"Articles\\Forms_English.exc",
    L"Articles\\Forms_English.lem",
    L"Articles\\Notice_Forms_English.txt",
    L"Articles\\Forms_Italian.aff",
    L"Articles\\Forms_Italian.dic",
    L"Articles\\Forms_Italian.exc",
    L"Articles\\Notice_Forms_Italian.txt",
};

// What a user adds over time: settings choosing an added language pack and the second tab, that pack, and an
// article of their own which replaces the pack's "house".
const std::string Settings = "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\nLanguage=Serbian\r\n";
// Exactly the files LayOutUserFiles writes: installing over them must leave their bytes unchanged,
// and the uninstaller keeps them unless it is given /REMOVEUSERDATA.
const std::vector<std::wstring> UserFiles = {
    L"Configuration.dat",
    L"Articles\\MyArticles_English_Serbian.dat",
    L"Articles\\Articles_English_Serbian.dat",
    L"Articles\\Articles_Serbian_English.dat",
    L"Articles\\Notice_eng-srp.txt",
};

void LayOutUserFiles(const Installation& installation)
{
    // Language=Serbian picks the added pack and DefaultLanguageId=1 the second tab, which
    // ExpectUserFilesInUse sees as a title naming Serbian and SelectedTab() returning 1.
    installation.WriteFile(L"Configuration.dat", Settings);
    // The pack's own article for "house"; the user's file below replaces it, so seeing this
    // article instead of "my own house" would mean the user's file was ignored.
    installation.WriteDictionary(L"Serbian", {{u"house", u"ku\u0107a"}}, {{u"ku\u0107a", u"house"}});
    installation.WriteFile(L"Articles\\Notice_eng-srp.txt", "FreeDict English-Serbian: GNU GPL 2 or later\r\n");
    // Encoded with the same codec as the article files, so the program can read the user's
    // replacement article of "house".
    installation.WriteFile(L"Articles\\MyArticles_English_Serbian.dat",
                           EncodeArticleText(ArticleTextOf({{u"house", u"my own house"}})));
}

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty string, so a
// comparison with expected contents fails instead of throwing.
std::string FileBytes(const std::wstring& path)
{
    // Binary mode keeps "\r\n" as two bytes, so the comparison with bytes recorded earlier is
    // exact.
    std::ifstream file{fs::path(path), std::ios::binary};
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Path of a shell known folder for the current user, or an empty string when the shell cannot give
// it.
std::wstring KnownFolder(REFKNOWNFOLDERID id)
{
    PWSTR path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(SHGetKnownFolderPath(id, 0, nullptr, &path)))
        folder = path;
    // Freed whether or not the call succeeded, as the shell requires; freeing a null pointer does
    // nothing.
    CoTaskMemFree(path);
    return folder;
}

// The Programs folder under the user's local application data, where the silent setup is expected
// to install.
std::wstring InstalledFolder()
{
    return KnownFolder(FOLDERID_LocalAppData) + L"\\Programs\\Wordmere";
}

std::wstring ShortcutPath()
{
    return KnownFolder(FOLDERID_Programs) + L"\\Wordmere.lnk";
}

// The file a shortcut starts, read through the shell as Explorer reads it.
std::wstring ShortcutTarget(const std::wstring& shortcut)
{
    // Balanced by CoUninitialize before returning; the shell link object below needs COM on this
    // thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::wstring target;
    IShellLinkW* link = nullptr;
    // The shell's own link object reads the .lnk, so the test sees the target as the shell
    // resolves it rather than by parsing the file itself.
    if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                   reinterpret_cast<void**>(&link)))) {
        IPersistFile* file = nullptr;
        if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
            // Zeroed so that a failed Load or GetPath leaves the target empty, which then fails
            // the comparison with the installed exe path.
            wchar_t path[MAX_PATH] = {};
            if (SUCCEEDED(file->Load(shortcut.c_str(), STGM_READ)) &&
                SUCCEEDED(link->GetPath(path, static_cast<int>(std::size(path)), nullptr, 0)))
                target = path;
            file->Release();
        }
        link->Release();
    }
    CoUninitialize();
    return target;
}

// Text of a REG_SZ value, or nullopt when the key or value is missing, has another type, or does
// not fit the buffer.
std::optional<std::wstring> RegistryText(HKEY root, const wchar_t* key, const std::wstring& name)
{
    wchar_t text[1024] = {};
    // RegGetValueW takes the size in bytes, here 2048 for 1024 wide characters.
    DWORD size = sizeof text;
    if (RegGetValueW(root, key, name.c_str(), RRF_RT_REG_SZ, nullptr, text, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return std::wstring(text);
}

// A REG_DWORD value, or nullopt when it is absent or of another type; EXPECT_EQ against 1u then
// compares the optional with the number.
std::optional<DWORD> RegistryNumber(HKEY root, const wchar_t* key, const wchar_t* name)
{
    DWORD number = 0;
    DWORD size = sizeof number;
    if (RegGetValueW(root, key, name, RRF_RT_REG_DWORD, nullptr, &number, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return number;
}

// Checks only that the key can be opened; its values are not read.
bool UninstallEntryExists()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, UninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// Starts a Windows program and waits for it to end; its exit code, or STILL_ACTIVE when it did not end.
DWORD RunAndWait(const std::wstring& program, const std::wstring& arguments)
{
    // The child receives this whole line, so its own quoted path comes first and the arguments,
    // such as "/S", after it; the quotes keep a path with spaces as one argument.
    std::wstring commandLine = L"\"" + program + L"\" " + arguments;
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command-line buffer, hence the string's writable data()
    // rather than c_str().
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
        ADD_FAILURE() << "could not start " << fs::path(program) << ", error " << GetLastError();
        // -1 as a DWORD matches neither 0 nor 3, so the caller's exit-code expectation fails as
        // well.
        return static_cast<DWORD>(-1);
    }
    DWORD code = STILL_ACTIVE;
    // Waits up to 90 seconds; a program still running then is terminated so it cannot outlive the
    // test, and code stays STILL_ACTIVE.
    if (WaitForSingleObject(process.hProcess, 90000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return code;
}

// A window of the program's class that ignores File > Exit, as a hung Wordmere would, on a thread of its own.
class StubbornWindow {
public:
    // thread_ is declared after threadId_ and ready_, so both atomics exist before Run starts on
    // the new thread; the constructor then waits up to 5 seconds for the window.
    StubbornWindow() : thread_([this] { Run(); })
    {
        EXPECT_TRUE(WaitUntil([this] { return ready_.load(); }, 5s)) << "the stand-in window did not show";
    }
    // WM_QUIT makes GetMessageW return 0 in Run, which ends its loop, destroys the window and lets
    // join return.
    ~StubbornWindow()
    {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }
    // The thread holds this object's address, so copies are forbidden.
    StubbornWindow(const StubbornWindow&) = delete;
    StubbornWindow& operator=(const StubbornWindow&) = delete;

private:
    void Run()
    {
        WNDCLASSW windowClass = {};
        // DefWindowProcW does nothing with WM_COMMAND, so a posted File > Exit leaves this window
        // in place.
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"WIN32VERSION_10";
        RegisterClassW(&windowClass);
        const HWND window = CreateWindowW(windowClass.lpszClassName, L"Wordmere", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                                          nullptr, nullptr, windowClass.hInstance, nullptr);
        // Stored before ready_ is set, so once the constructor sees ready_ the destructor has a
        // thread id to post WM_QUIT to.
        threadId_ = GetCurrentThreadId();
        ready_ = window != nullptr;
        MSG message;
        // GetMessageW returns 0 for WM_QUIT and -1 on error; both end the loop.
        while (GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchMessageW(&message);
        // Destroyed on the thread that created it; the class can be unregistered only once no
        // window of it is left.
        DestroyWindow(window);
        UnregisterClassW(windowClass.lpszClassName, windowClass.hInstance);
    }

    // Atomic because the window thread writes these while the test thread reads them.
    std::atomic<DWORD> threadId_{0};
    std::atomic<bool> ready_{false};
    std::thread thread_;
};

// "Load on System start" values: the program's own for this installation, which the uninstaller removes, and
// others it must leave alone.
struct RunValue {
    // Which hive's Run key holds the value.
    HKEY root;
    std::wstring name;
    std::wstring data;  // empty: the installed wordmere.exe
    // Whether the uninstaller is expected to delete the value.
    bool removed;
};
// Expected deleted only when the name is one of the program's pairs and the data is the installed
// exe: EnglishGermanDictionary fits the name but points at another folder, and Backup points at
// the installed exe under an unrelated name, so both must stay.
const std::vector<RunValue> RunValues = {
    {HKEY_CURRENT_USER, L"EnglishSerbianDictionary", L"", true},
    {HKEY_CURRENT_USER, L"EnglishItalianDictionary", L"", true},
    {HKEY_LOCAL_MACHINE, L"EnglishItalianDictionary", L"", true},
    {HKEY_CURRENT_USER, L"EnglishGermanDictionary", L"C:\\Tools\\Wordmere\\wordmere.exe", false},
    {HKEY_CURRENT_USER, L"Backup", L"", false},
};

// The tests install for the current user and write machine-wide Run values, so each test starts
// and ends with no installation, shortcut, entry or test Run value left.
class Installer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Wine's menu builder would copy the setup's Start menu shortcut into the Linux desktop's menus, outside
        // the prefix; the setup program and what it starts inherit this.
        wchar_t overrides[512] = {};
        GetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides, static_cast<DWORD>(std::size(overrides)));
        // Kept so that TearDown can put the earlier value back.
        overrides_ = overrides;
        SetEnvironmentVariableW(L"WINEDLLOVERRIDES", (overrides_ + L";winemenubuilder.exe=d").c_str());
        // Cleared before the test too, in case an earlier run stopped before its TearDown.
        RemoveEarlierInstallation();
        // An ASSERT in SetUp ends the test before its body when the built setup program is
        // missing.
        ASSERT_TRUE(fs::exists(WORDMERE_SETUP))
            << "no setup program at " << fs::path(WORDMERE_SETUP)
            << ": the setup_program test builds it (with tools/setup.sh's nsis and the native tree's dictionary)";
    }
    void TearDown() override
    {
        RemoveEarlierInstallation();
        SetEnvironmentVariableW(L"WINEDLLOVERRIDES", overrides_.c_str());
    }

    std::wstring overrides_;

    // The setup's exit code, STILL_ACTIVE if it ran past 90 seconds, or -1 if it did not start.
    static DWORD Setup(const std::wstring& arguments) { return RunAndWait(WORDMERE_SETUP, arguments); }

    // Error codes and return values are ignored, so missing files, keys and values are not
    // failures.
    static void RemoveEarlierInstallation()
    {
        std::error_code ignored;
        fs::remove_all(InstalledFolder(), ignored);
        fs::remove(ShortcutPath(), ignored);
        RegDeleteTreeW(HKEY_CURRENT_USER, UninstallKey);
        for (const RunValue& value : RunValues)
            RegDeleteKeyValueW(value.root, RunKey, value.name.c_str());
    }

    // The installed program shows what the user's files choose: the added pack's language, the second tab at
    // start, and the user's own article over the pack's.
    static void ExpectUserFilesInUse(const Installation& installed)
    {
        RunningProgram program(installed);
        ASSERT_TRUE(program.MainWindow()) << "the installed program showed no window";
        program.WaitUntilIdle();
        EXPECT_EQ(program.Title(), L"Wordmere English to Serbian, Serbian to English Talking Dictionary");
        EXPECT_EQ(program.SelectedTab(), 1);
        // Keys reach only the panel of the selected tab, so the first tab is selected before
        // typing into its search box.
        program.ClickTab(0);
        program.TypeIntoSearchBox(0, L"house");
        // "my own house" rather than the pack's article means the user's MyArticles file took
        // precedence.
        EXPECT_TRUE(WaitUntil([&] { return WithPlainLineEnds(program.Text(program.ArticleView(0))) == L"my own house\n"; }))
            << "article of house: " << fs::path(program.Text(program.ArticleView(0)));
        program.PostCommand(IDM_EXIT);
        EXPECT_EQ(program.WaitForExit(), 0u);
    }
};

TEST_F(Installer, SilentInstallPutsFilesShortcutAndEntryInPlaceAndTheProgramLooksUpWords)
{
    // /S runs the setup without its pages; 0 is its success code.
    ASSERT_EQ(Setup(L"/S"), 0u);
    const std::wstring folder = InstalledFolder();
    const std::wstring exe = folder + L"\\wordmere.exe";
    // Sum of the installed files' sizes for the EstimatedSize check; a missing file adds nothing
    // and is already reported by the expectation above.
    std::uintmax_t bytes = 0;
    for (const std::wstring& file : ProgramFiles) {
        EXPECT_TRUE(fs::is_regular_file(folder + L"\\" + file)) << "not installed: " << fs::path(file);
        bytes += fs::is_regular_file(folder + L"\\" + file) ? fs::file_size(folder + L"\\" + file) : 0;
    }
    // With no settings file, the first start uses the program's defaults, as the title check below
    // shows.
    EXPECT_FALSE(fs::exists(folder + L"\\Configuration.dat")) << "the setup program wrote settings";

    EXPECT_EQ(ShortcutTarget(ShortcutPath()), exe) << "the Start menu shortcut " << fs::path(ShortcutPath());

    const struct {
        const wchar_t* name;
        std::wstring expected;
    } texts[] = {
        {L"DisplayName", L"Wordmere"},
        {L"Publisher", L"Wordmere"},
        {L"DisplayVersion", L"1.4.7"},
        {L"DisplayIcon", exe + L",0"},
        {L"InstallLocation", folder},
        {L"UninstallString", L"\"" + folder + L"\\uninstall.exe\""},
        {L"QuietUninstallString", L"\"" + folder + L"\\uninstall.exe\" /S"},
    };
    // A missing value reads as "(none)", so the failure shows that the value is absent rather than
    // an empty text.
    for (const auto& text : texts)
        EXPECT_EQ(RegistryText(HKEY_CURRENT_USER, UninstallKey, text.name).value_or(L"(none)"), text.expected)
            << "installed-apps entry " << fs::path(text.name);
    // NoModify and NoRepair set to 1 leave only Uninstall in the installed-apps list.
    EXPECT_EQ(RegistryNumber(HKEY_CURRENT_USER, UninstallKey, L"NoModify"), 1u);
    EXPECT_EQ(RegistryNumber(HKEY_CURRENT_USER, UninstallKey, L"NoRepair"), 1u);
    // The folder's size in KB, as the installed-apps list shows it.
    const double size = RegistryNumber(HKEY_CURRENT_USER, UninstallKey, L"EstimatedSize").value_or(0);
    // One KB of tolerance per installed file, since the size is rounded: with the 16 files of
    // ProgramFiles, any EstimatedSize within 16 of bytes/1024 passes, and a missing value reads as
    // 0.
    EXPECT_NEAR(size, static_cast<double>(bytes) / 1024, static_cast<double>(ProgramFiles.size()));

    // Existing wraps the folder the setup made, so the program runs from its installed location.
    RunningProgram program(Installation::Existing(folder));
    ASSERT_TRUE(program.MainWindow()) << "the installed program showed no window";
    program.WaitUntilIdle();
    EXPECT_EQ(program.Title(), L"Wordmere English to Italian, Italian to English Talking Dictionary");
    program.TypeIntoSearchBox(0, L"house");
    // Looks only for "casa" somewhere in the article, since the shipped dictionary's exact text is
    // not fixed here.
    EXPECT_TRUE(WaitUntil([&] { return program.Text(program.ArticleView(0)).find(L"casa") != std::wstring::npos; }))
        << "article of house: " << fs::path(program.Text(program.ArticleView(0)));
    program.PostCommand(IDM_EXIT);
    EXPECT_EQ(program.WaitForExit(), 0u);
}

TEST_F(Installer, InstallOverARunningInstallationKeepsSettingsUserArticlesAndLanguagePacks)
{
    ASSERT_EQ(Setup(L"/S"), 0u);
    const Installation installed = Installation::Existing(InstalledFolder());
    LayOutUserFiles(installed);
    std::vector<std::string> before;
    // Bytes taken before the second install, to compare after it.
    for (const std::wstring& file : UserFiles)
        before.push_back(FileBytes(installed.Folder() + L"\\" + file));
    installed.WriteFile(L"README.txt", "an older README");
    // An older version's Hunspell files for English, which the program would load.
    installed.WriteFile(L"Articles\\Forms_English.aff", "SET UTF-8\n");
    installed.WriteFile(L"Articles\\Forms_English.dic", "1\nhouse\n");

    // A program running during the install: the setup must end it to replace its files.
    RunningProgram running(installed);
    ASSERT_TRUE(running.MainWindow()) << "the installed program showed no window";
    running.WaitUntilIdle();
    ASSERT_EQ(Setup(L"/S"), 0u);
    // The program must have ended within 1 second of the setup returning; STILL_ACTIVE means it
    // was left running.
    EXPECT_NE(running.WaitForExit(1s), STILL_ACTIVE) << "the setup program left the running Wordmere running";

    for (size_t i = 0; i < UserFiles.size(); ++i)
        EXPECT_EQ(FileBytes(installed.Folder() + L"\\" + UserFiles[i]), before[i])
            << fs::path(UserFiles[i]) << " changed by installing over it";
    EXPECT_NE(FileBytes(installed.Folder() + L"\\README.txt"), "an older README") << "README.txt was not replaced";
    // English word-form files the installation no longer ships (it ships .exc and .lem) must be
    // removed, or the program would load them.
    for (const wchar_t* old : {L"\\Articles\\Forms_English.aff", L"\\Articles\\Forms_English.dic"})
        EXPECT_FALSE(fs::exists(installed.Folder() + old)) << fs::path(old) << " of an older version was left";
    // The program after the second install still reads the kept settings, pack and user article.
    ExpectUserFilesInUse(installed);
}

TEST_F(Installer, SilentInstallEndsWithCodeThreeAndInstallsNothingWhenWordmereDoesNotEnd)
{
    // Lives for the whole setup run and is closed only when the test ends.
    StubbornWindow stubborn;
    // The setup is expected to give up with exit code 3 while this window does not go away.
    EXPECT_EQ(Setup(L"/S"), 3u);
    EXPECT_FALSE(fs::exists(InstalledFolder() + L"\\wordmere.exe"));
    EXPECT_FALSE(UninstallEntryExists());
}

TEST_F(Installer, SilentUninstallRemovesTheProgramAndItsRunValuesAndKeepsUserFilesUnlessAsked)
{
    const struct {
        const char* name;
        std::wstring arguments;
        bool userFilesKept;
    } cases[] = {
        {"/S keeps the user's files", L"/S", true},
        {"/REMOVEUSERDATA removes them", L"/S /REMOVEUSERDATA", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the first case's kept user files and Notes.txt before the second case installs
        // again.
        RemoveEarlierInstallation();
        ASSERT_EQ(Setup(L"/S"), 0u);
        const Installation installed = Installation::Existing(InstalledFolder());
        // Taken before the uninstall, as the data of the Run values that point at the installed
        // program.
        const std::wstring exe = installed.ProgramPath();
        LayOutUserFiles(installed);
        // A file of the user's that neither the setup nor the program made stays in every case.
        installed.WriteFile(L"Notes.txt", "my notes");
        for (const RunValue& value : RunValues) {
            const std::wstring data = value.data.empty() ? exe : value.data;
            // The size is in bytes and includes the terminating null: a path of 8 characters gives
            // 18 bytes.
            ASSERT_EQ(RegSetKeyValueW(value.root, RunKey, value.name.c_str(), REG_SZ, data.c_str(),
                                      static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))),
                      ERROR_SUCCESS);
        }

        // The uninstaller runs a copy of itself from the temporary folder and ends at once; the entry goes last.
        RunAndWait(installed.Folder() + L"\\uninstall.exe", c.arguments);
        // The uninstaller's own run ends at once, so the test waits up to 60 seconds for the
        // entry, which goes last, to disappear.
        EXPECT_TRUE(WaitUntil([] { return !UninstallEntryExists(); }, 60s)) << "the installed-apps entry is still there";

        for (const std::wstring& file : ProgramFiles)
            EXPECT_FALSE(fs::exists(installed.Folder() + L"\\" + file)) << "not removed: " << fs::path(file);
        EXPECT_FALSE(fs::exists(ShortcutPath())) << "the Start menu shortcut is still there";
        // A user file is present afterwards exactly when the case keeps user files.
        for (const std::wstring& file : UserFiles)
            EXPECT_EQ(fs::exists(installed.Folder() + L"\\" + file), c.userFilesKept) << fs::path(file);
        EXPECT_EQ(FileBytes(installed.Folder() + L"\\Notes.txt"), "my notes");
        // A Run value is present afterwards exactly when it was not expected to be removed.
        for (const RunValue& value : RunValues)
            EXPECT_EQ(RegistryText(value.root, RunKey, value.name).has_value(), !value.removed)
                << "Run value " << fs::path(value.name) << (value.root == HKEY_LOCAL_MACHINE ? " of the machine" : "");
    }
}

}  // namespace
