// The driver behind the tests under Wine: installations, process control and cross-process control reading.
#include "program_driver.h"

#include <commctrl.h>
#include <gtest/gtest.h>
#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "core/articles/article_codec.h"
#include "core/articles/article_text.h"
#include "resources/resource.h"

namespace fs = std::filesystem;

namespace {

// Memory inside the program's process, for the control messages that take a pointer.
class RemoteMemory {
public:
    // Reserves and commits read-write pages inside the target process. The address is valid only
    // there, so this side reaches the memory solely through Write and Read, and Address hands it
    // over as a message parameter.
    RemoteMemory(HANDLE process, size_t size)
        : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE))
    {
    }
    // Size 0 with MEM_RELEASE frees the whole region that VirtualAllocEx reserved in the
    // constructor.
    ~RemoteMemory() { VirtualFreeEx(process_, address_, 0, MEM_RELEASE); }
    RemoteMemory(const RemoteMemory&) = delete;
    RemoteMemory& operator=(const RemoteMemory&) = delete;

    // Callers lay a struct out at offset 0 and its text buffer right after it, at offset sizeof
    // the struct. Address(offset) gives a pointer into that layout, as the program's process sees
    // it.
    LPARAM Address(size_t offset = 0) const { return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset); }
    void Write(const void* data, size_t size, size_t offset = 0) const
    {
        WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr);
    }
    void Read(void* data, size_t size, size_t offset = 0) const
    {
        ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, nullptr);
    }

private:
    HANDLE process_;
    void* address_;
};

// Counted in characters, not bytes. TabLabels and ListItems each allocate their struct plus 2048
// wide characters, that is 4096 more bytes.
constexpr size_t RemoteTextCapacity = 2048;

void WaitUntilIconsOfEndedWindowsAreGone()
{
    // A program that ends without deleting its icon, killed or crashed, leaves it to Wine's explorer, which
    // removes it when it handles the destroy notice that the server posted to the desktop window for each of the
    // program's windows, some time after the process has ended. A notice posted after those, for a window of
    // ours owning a hidden icon, is handled after them: once that icon is gone, so are the program's.
    const HWND marker = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    NOTIFYICONDATAW icon = {};
    icon.cbSize = sizeof icon;
    icon.hWnd = marker;
    icon.uID = 1;
    icon.uFlags = NIF_ICON | NIF_STATE;
    icon.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    // Hidden, so the marker icon is never shown while the wait runs.
    icon.dwState = NIS_HIDDEN;
    icon.dwStateMask = NIS_HIDDEN;
    const bool added = Shell_NotifyIconW(NIM_ADD, &icon);
    DestroyWindow(marker);
    // No notification area, nothing to wait for. Modifying answers false once the icon is gone.
    if (added) {
        EXPECT_TRUE(WaitUntil([&] { return !Shell_NotifyIconW(NIM_MODIFY, &icon); }))
            << "Wine's explorer did not remove the icons of ended windows";
    }
}

// The buffer holds 127 characters and a terminator, so a longer class name comes back cut. That is
// enough for the fixed class names compared in this file.
std::wstring ClassOf(HWND window)
{
    wchar_t name[128] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

struct WindowSearch {
    DWORD processId;
    std::function<bool(HWND)> accept;
    HWND found = nullptr;
};

// Gives the first top-level window, in EnumWindows order, that belongs to `processId` and passes
// `accept`, or null if none does. The callback returns FALSE on the match, which stops the
// enumeration there.
HWND FindTopLevelWindow(DWORD processId, std::function<bool(HWND)> accept)
{
    WindowSearch search{processId, std::move(accept)};
    EnumWindows(
        [](HWND window, LPARAM parameter) CALLBACK -> BOOL {
            auto* search = reinterpret_cast<WindowSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner != search->processId || !search->accept(window))
                return TRUE;
            search->found = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::wstring WindowText(HWND window)
{
    // WM_GETTEXT crosses processes; the length first, so long texts come back whole.
    DWORD_PTR length = 0;
    // If this call times out or fails, `length` stays 0 and the buffer holds just the terminator,
    // so the text comes back empty.
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 5000, &length);
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    // wParam is the buffer size counting the terminator. The reply counts the copied characters
    // without it, so the resize drops the terminator and anything not filled.
    SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 5000,
                        &copied);
    text.resize(copied);
    return text;
}

// Reads a message box's message. Only children of class Static count, compared ignoring case. The
// longest text wins, so an empty static never displaces one that has text.
std::wstring LongestStaticText(HWND box)
{
    std::wstring longest;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (_wcsicmp(ClassOf(child).c_str(), L"Static") != 0)
            continue;
        std::wstring text = WindowText(child);
        if (text.size() > longest.size())
            longest = std::move(text);
    }
    return longest;
}

std::wstring TestsRoot()
{
    // GetTempPathW's result ends in a backslash, so the folder name is appended directly.
    wchar_t temp[MAX_PATH];
    GetTempPathW(static_cast<DWORD>(std::size(temp)), temp);
    return std::wstring(temp) + L"wordmere-tests";
}

}  // namespace

// Each record becomes CR LF, bar, headword, bar, article, and a closing CR LF bar ends the text.
// For example {a, x}, {b, y} gives "\r\n|a|x\r\n|b|y\r\n|", and no records give just "\r\n|".
std::u16string ArticleTextOf(const std::vector<FixtureRecord>& records)
{
    std::u16string text;
    for (const FixtureRecord& record : records)
        text += u"\r\n|" + record.headword + u"|" + record.article;
    return text + u"\r\n|";
}

// Valid only while a test runs, since current_test_info() is null outside one. Each byte of the
// name is widened to one wchar_t, which is exact for ASCII names.
std::wstring CurrentTestName()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    return std::wstring(name.begin(), name.end());
}

// A lone CR and a CR LF pair each become one LF, and a lone LF is kept. For example "a\r\nb\rc\nd"
// gives "a\nb\nc\nd".
std::wstring WithPlainLineEnds(std::wstring_view text)
{
    std::wstring plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r') {
            plain += L'\n';
            if (i + 1 < text.size() && text[i + 1] == L'\n')
                ++i;
        } else {
            plain += text[i];
        }
    }
    return plain;
}

// Checks every 50 ms. Past the deadline it asks once more, so a condition that came true during
// the last sleep still counts as met.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return condition();
        std::this_thread::sleep_for(50ms);
    }
    return true;
}

// The old folder goes first, and a missing one is not an error. Creating the folder or copying the
// executable throws on failure, which fails the test.
Installation::Installation(std::wstring_view name) : folder_(TestsRoot() + L"\\" + std::wstring(name))
{
    std::error_code ignored;
    fs::remove_all(folder_, ignored);
    fs::create_directories(folder_);
    fs::copy_file(WORDMERE_EXE, ProgramPath(), fs::copy_options::overwrite_existing);
}

// Uses the private default constructor, so nothing in `folder` is removed or copied.
Installation Installation::Existing(std::wstring_view folder)
{
    Installation installation;
    installation.folder_ = folder;
    return installation;
}

std::wstring Installation::ProgramPath() const
{
    return folder_ + L"\\wordmere.exe";
}

// Missing parent folders are made first. The file is truncated, so writing it again replaces its
// old bytes. The ASSERT, inside a void function, ends only this function on failure.
void Installation::WriteFile(std::wstring_view relativePath, std::string_view bytes) const
{
    const fs::path path = fs::path(folder_) / fs::path(relativePath);
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file.good()) << "could not write " << path;
}

// For example English and Italian give Articles\Articles_English_Italian.dat, holding the text as
// EncodeArticleText encodes it.
void Installation::WriteArticleFile(std::wstring_view fromLanguage, std::wstring_view toLanguage,
                                    std::u16string_view plainText) const
{
    WriteFile(L"Articles\\Articles_" + std::wstring(fromLanguage) + L"_" + std::wstring(toLanguage) + L".dat",
              EncodeArticleText(plainText));
}

// Writes two files: English to `targetLanguage` from `fromEnglish`, and the reverse direction from
// `toEnglish`.
void Installation::WriteDictionary(std::wstring_view targetLanguage, const std::vector<FixtureRecord>& fromEnglish,
                                   const std::vector<FixtureRecord>& toEnglish) const
{
    WriteArticleFile(L"English", targetLanguage, ArticleTextOf(fromEnglish));
    WriteArticleFile(targetLanguage, L"English", ArticleTextOf(toEnglish));
}

// A file that is not there only makes fs::remove return false. Other failures throw.
void Installation::RemoveFile(std::wstring_view relativePath) const
{
    fs::remove(fs::path(folder_) / fs::path(relativePath));
}

namespace {

// The search for '=' starts at index 1 because Windows keeps hidden entries whose names begin with
// '=', such as "=C:=C:\\". Names are upper-cased so comparison ignores case, as Windows does.
std::wstring EnvironmentName(const std::wstring& entry)
{
    std::wstring name = entry.substr(0, entry.find(L'=', 1));
    for (wchar_t& unit : name)
        unit = towupper(unit);
    return name;
}

// The test's environment with `changes` applied, as a block for CreateProcessW.
std::wstring EnvironmentBlock(const std::vector<std::wstring>& changes)
{
    std::vector<std::wstring> entries;
    const LPWCH own = GetEnvironmentStringsW();
    for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1)
        entries.emplace_back(entry);
    FreeEnvironmentStringsW(own);
    // Each change drops every entry of the same name and is then appended. If `changes` names a
    // variable twice, the later entry wins.
    for (const std::wstring& change : changes) {
        std::erase_if(entries, [&](const std::wstring& entry) { return EnvironmentName(entry) == EnvironmentName(change); });
        entries.push_back(change);
    }
    // Each entry ends in a null, and one more null ends the block.
    std::wstring block;
    for (const std::wstring& entry : entries)
        block.append(entry).push_back(L'\0');
    block.push_back(L'\0');
    return block;
}

}  // namespace

// The block is wide, hence CREATE_UNICODE_ENVIRONMENT. Handles are not inherited.
RunningProgram::RunningProgram(const Installation& installation, const std::vector<std::wstring>& environment)
{
    std::wstring block = EnvironmentBlock(environment);
    // The path is quoted so folders with spaces stay one argument. CreateProcessW may write into
    // the command line, hence a mutable string passed by data().
    std::wstring commandLine = L"\"" + installation.ProgramPath() + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    // Started from another folder: the program must find its files beside itself, not in the current one.
    const std::wstring elsewhere = TestsRoot();
    // An installation made by a setup program lies outside it, and the folder may not be made yet.
    std::error_code ignored;
    fs::create_directories(elsewhere, ignored);
    const BOOL started =
        CreateProcessW(installation.ProgramPath().c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                       CREATE_UNICODE_ENVIRONMENT, block.data(), elsewhere.c_str(), &startup, &process_);
    // On failure `process_` stays zeroed. The destructor checks hProcess for that case.
    EXPECT_TRUE(started) << "could not start " << fs::path(installation.ProgramPath()) << ", error " << GetLastError();
}

RunningProgram::~RunningProgram()
{
    // Nothing was started, so there are no handles to close and no icons to wait for.
    if (!process_.hProcess)
        return;
    if (IsRunning()) {
        // Exit code 99 marks an end forced here. The wait of up to 5 s lets the process be gone
        // before its handles are closed.
        TerminateProcess(process_.hProcess, 99);
        WaitForSingleObject(process_.hProcess, 5000);
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
    // Runs on every end, forced or not. Icons the program left must be gone before anything reads
    // the notification area again.
    WaitUntilIconsOfEndedWindowsAreGone();
}

bool RunningProgram::IsRunning() const
{
    return WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

DWORD RunningProgram::WaitForExit(std::chrono::milliseconds timeout)
{
    WaitForSingleObject(process_.hProcess, static_cast<DWORD>(timeout.count()));
    // If the process still runs after `timeout`, GetExitCodeProcess leaves STILL_ACTIVE in `code`.
    DWORD code = STILL_ACTIVE;
    GetExitCodeProcess(process_.hProcess, &code);
    return code;
}

HWND RunningProgram::MainWindow()
{
    // Cached after the first find. While it is still null, each call searches again for up to 20
    // s.
    if (window_)
        return window_;
    const bool found = WaitUntil([this] {
        window_ = FindTopLevelWindow(process_.dwProcessId, [](HWND window) {
            // rfind at position 0 is a prefix test: the title must begin with "Wordmere".
            return ClassOf(window) == L"WIN32VERSION_10" && WindowText(window).rfind(L"Wordmere", 0) == 0;
        });
        return window_ != nullptr;
    });
    EXPECT_TRUE(found) << "the main window with its title did not appear";
    return window_;
}

HWND RunningProgram::FindMessageBox()
{
    // "#32770" is the dialog window class, which message boxes use. Only a visible one counts.
    return FindTopLevelWindow(process_.dwProcessId,
                              [](HWND window) { return ClassOf(window) == L"#32770" && IsWindowVisible(window); });
}

void RunningProgram::DismissBox(HWND box)
{
    // Posts the command that a click on OK sends, with OK's own handle as lParam.
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, IDOK)));
    // Wine's modal loop hides an ended box at once but leaves only when its next message arrives.
    EXPECT_TRUE(WaitUntil([box] {
        // WM_NULL is that next message, posted on each poll until the box's window is destroyed.
        PostMessageW(box, WM_NULL, 0, 0);
        return !IsWindow(box);
    })) << "a message box stayed open";
}

std::vector<InfoBox> RunningProgram::DismissMessageBoxes(std::chrono::milliseconds quiet)
{
    std::vector<InfoBox> seen;
    for (;;) {
        HWND box = nullptr;
        if (!WaitUntil([&] { return (box = FindMessageBox()) != nullptr; }, quiet))
            return seen;
        // Caption, text and owner are read before dismissing, while the window still exists.
        seen.push_back({WindowText(box), LongestStaticText(box), GetWindow(box, GW_OWNER)});
        DismissBox(box);
    }
}

std::optional<InfoBox> RunningProgram::TakeBoxOwnedBy(HWND owner, std::chrono::milliseconds wait)
{
    HWND box = nullptr;
    const auto ownedBox = [owner](HWND window) {
        return ClassOf(window) == L"#32770" && IsWindowVisible(window) && GetWindow(window, GW_OWNER) == owner;
    };
    // Only a visible dialog-class window owned by `owner` counts. Boxes with other owners are left
    // open.
    if (!WaitUntil([&] { return (box = FindTopLevelWindow(process_.dwProcessId, ownedBox)) != nullptr; }, wait))
        return std::nullopt;
    InfoBox taken{WindowText(box), LongestStaticText(box), owner};
    DismissBox(box);
    return taken;
}

void RunningProgram::WaitUntilIdle()
{
    // The window is found first, so the idle wait covers start-up past the window's creation. The
    // 10 s wait's result is ignored.
    MainWindow();
    WaitForInputIdle(process_.hProcess, 10000);
}

std::wstring RunningProgram::Title()
{
    return WindowText(MainWindow());
}

std::vector<std::wstring> RunningProgram::TabLabels()
{
    const HWND tab = GetDlgItem(MainWindow(), IDC_TAB_CONTROL);
    const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    // Tab-control messages that take a pointer need it in the program's process. TCITEMW sits at
    // offset 0 and its text buffer right after it.
    RemoteMemory memory(process_.hProcess, sizeof(TCITEMW) + RemoteTextCapacity * sizeof(wchar_t));
    std::vector<std::wstring> labels;
    for (int i = 0; i < count; ++i) {
        TCITEMW item = {};
        item.mask = TCIF_TEXT;
        item.pszText = reinterpret_cast<wchar_t*>(memory.Address(sizeof item));
        item.cchTextMax = RemoteTextCapacity;
        memory.Write(&item, sizeof item);
        // The text buffer starts empty, so a tab whose text is not copied reads back as an empty
        // label rather than the previous tab's.
        const wchar_t nothing = 0;
        memory.Write(&nothing, sizeof nothing, sizeof item);
        SendMessageW(tab, TCM_GETITEMW, i, memory.Address());
        std::wstring label(RemoteTextCapacity, L'\0');
        memory.Read(label.data(), label.size() * sizeof(wchar_t), sizeof item);
        // The whole buffer is read, then cut at the first null.
        label.resize(wcsnlen(label.c_str(), label.size()));
        labels.push_back(label);
    }
    return labels;
}

int RunningProgram::SelectedTab()
{
    // TCM_GETCURSEL gives -1 when no tab is selected.
    return static_cast<int>(SendMessageW(GetDlgItem(MainWindow(), IDC_TAB_CONTROL), TCM_GETCURSEL, 0, 0));
}

RECT RunningProgram::RemoteRect(HWND control, UINT message, WPARAM wParam, LONG left)
{
    RemoteMemory memory(process_.hProcess, sizeof(RECT));
    // `left` seeds rect.left because LVM_GETITEMRECT reads it as the part of the item to measure,
    // such as LVIR_LABEL. TCM_GETITEMRECT ignores it.
    RECT rect = {left, 0, 0, 0};
    memory.Write(&rect, sizeof rect);
    SendMessageW(control, message, wParam, memory.Address());
    memory.Read(&rect, sizeof rect);
    return rect;
}

void RunningProgram::ClickTab(int index)
{
    const HWND tab = GetDlgItem(MainWindow(), IDC_TAB_CONTROL);
    const RECT rect = RemoteRect(tab, TCM_GETITEMRECT, index);
    // The rectangle is in the tab control's client coordinates, which the mouse messages expect.
    // For example {10, 2, 70, 22} gives the point (40, 12).
    const LPARAM point = MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PostMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(tab, WM_LBUTTONUP, 0, point);
}

HWND RunningProgram::SearchBox(int direction)
{
    // Each panel control's ID is its base ID plus `direction`. OnlyPanelVisible pairs `direction`
    // with 1 - direction, so the two panels are 0 and 1.
    return GetDlgItem(MainWindow(), IDC_SEARCH_BOX + direction);
}

HWND RunningProgram::PronounceButton(int direction)
{
    return GetDlgItem(MainWindow(), IDC_PRONOUNCE + direction);
}

HWND RunningProgram::WordList(int direction)
{
    return GetDlgItem(MainWindow(), IDC_WORD_LIST + direction);
}

HWND RunningProgram::ArticleView(int direction)
{
    // The article view is a child of the tab control, not of the main window.
    return GetDlgItem(GetDlgItem(MainWindow(), IDC_TAB_CONTROL), IDC_ARTICLE_VIEW + direction);
}

std::vector<HWND> RunningProgram::PanelControls(int direction)
{
    return {SearchBox(direction), PronounceButton(direction), WordList(direction), ArticleView(direction)};
}

// True only if all four controls of this panel exist and are visible, and all four of the other
// panel exist and are hidden. A missing control makes it false either way.
bool RunningProgram::OnlyPanelVisible(int direction)
{
    for (HWND control : PanelControls(direction))
        if (!control || !IsWindowVisible(control))
            return false;
    for (HWND control : PanelControls(1 - direction))
        if (!control || IsWindowVisible(control))
            return false;
    return true;
}

std::wstring RunningProgram::Text(HWND control)
{
    return WindowText(control);
}

std::vector<std::wstring> RunningProgram::ListItems(int direction)
{
    const HWND list = WordList(direction);
    const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    RemoteMemory memory(process_.hProcess, sizeof(LVITEMW) + RemoteTextCapacity * sizeof(wchar_t));
    std::vector<std::wstring> items;
    for (int i = 0; i < count; ++i) {
        LVITEMW item = {};
        item.iSubItem = 0;
        item.pszText = reinterpret_cast<wchar_t*>(memory.Address(sizeof item));
        item.cchTextMax = RemoteTextCapacity;
        memory.Write(&item, sizeof item);
        // The reply is the number of characters copied, so exactly that many are read back from
        // the buffer after the struct.
        const LRESULT length = SendMessageW(list, LVM_GETITEMTEXTW, i, memory.Address());
        std::wstring text(static_cast<size_t>(length), L'\0');
        memory.Read(text.data(), text.size() * sizeof(wchar_t), sizeof item);
        items.push_back(text);
    }
    return items;
}

RECT RunningProgram::Placement(HWND control)
{
    RECT rect = {};
    GetWindowRect(control, &rect);
    // GetWindowRect gives screen coordinates. Mapping the RECT's two corners as two POINTs from
    // the screen to the parent turns them into the parent's client coordinates.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

void RunningProgram::TypeIntoSearchBox(int direction, std::wstring_view text)
{
    // The typing goes to the Edit child inside the search box, while the box's own text is what
    // the waits read.
    const HWND edit = FindWindowExW(SearchBox(direction), nullptr, L"Edit", nullptr);
    ASSERT_TRUE(edit) << "the search box has no edit field";
    // The wait below tells that the typing was done only if the box did not hold the text already: a box
    // that did is emptied first, or the check would pass at once and the article be read mid-typing.
    if (!text.empty() && Text(SearchBox(direction)) == text) {
        PostMessageW(edit, EM_SETSEL, 0, -1);
        // lParam 1 is a repeat count of one keystroke.
        PostMessageW(edit, WM_CHAR, VK_BACK, 1);
        ASSERT_TRUE(WaitUntil([&] { return Text(SearchBox(direction)).empty(); }))
            << "the search box was not emptied";
    }
    PostMessageW(edit, EM_SETSEL, 0, -1);
    // Typing over a selection replaces it; with nothing to type, Backspace empties the box.
    if (text.empty())
        PostMessageW(edit, WM_CHAR, VK_BACK, 1);
    for (wchar_t unit : text)
        PostMessageW(edit, WM_CHAR, unit, 1);
    ASSERT_TRUE(WaitUntil([&] { return Text(SearchBox(direction)) == text; }))
        << "the search box did not take the typed text";
}

void RunningProgram::DoubleClickListItem(int direction, int item)
{
    const HWND list = WordList(direction);
    const RECT rect = RemoteRect(list, LVM_GETITEMRECT, item, LVIR_LABEL);
    // Four pixels right of the label's left edge stays inside the text, vertically centred.
    const LPARAM point = MAKELPARAM(rect.left + 4, (rect.top + rect.bottom) / 2);
    // Posts the same down, up, double-click, up sequence that a real double click delivers.
    PostMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, point);
    PostMessageW(list, WM_LBUTTONUP, 0, point);
    PostMessageW(list, WM_LBUTTONDBLCLK, MK_LBUTTON, point);
    PostMessageW(list, WM_LBUTTONUP, 0, point);
}

void RunningProgram::PostCommand(int command)
{
    // A high word of 0 marks a menu command, and lParam 0 means no control sent it.
    PostMessageW(MainWindow(), WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// gtest calls this to print a MenuPopup in failure messages, for example "&File": "&Open"=100
// "&Quit"=101.
void PrintTo(const MenuPopup& popup, std::ostream* out)
{
    *out << testing::PrintToString(popup.title) << ":";
    for (const MenuEntry& entry : popup.entries)
        *out << " " << testing::PrintToString(entry.text) << "=" << entry.command;
}

std::vector<MenuPopup> MenuResource(const Installation& installation, int menuId)
{
    std::vector<MenuPopup> popups;
    // Loaded as a data file, the executable's resources are readable without its code running or
    // being bound into this process.
    const HMODULE module = LoadLibraryExW(installation.ProgramPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    EXPECT_TRUE(module) << "could not read the executable's resources";
    const HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(menuId));
    EXPECT_TRUE(menu) << "no menu resource " << menuId;
    const auto textOf = [](HMENU owner, int position) {
        wchar_t text[256] = {};
        GetMenuStringW(owner, position, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
        return std::wstring(text);
    };
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        MenuPopup popup{textOf(menu, i), {}};
        const HMENU sub = GetSubMenu(menu, i);
        for (int k = 0; sub && k < GetMenuItemCount(sub); ++k) {
            const UINT id = GetMenuItemID(sub, k);
            // Separators and items that open submenus give -1 here and are stored as 0. A
            // separator's text is empty.
            popup.entries.push_back({textOf(sub, k), id == static_cast<UINT>(-1) ? 0 : id});
        }
        popups.push_back(popup);
    }
    if (menu)
        DestroyMenu(menu);
    if (module)
        FreeLibrary(module);
    return popups;
}

std::vector<TBBUTTON> RunningProgram::ToolbarButtons()
{
    const HWND toolbar = GetDlgItem(MainWindow(), IDC_TOOLBAR);
    const int count = static_cast<int>(SendMessageW(toolbar, TB_BUTTONCOUNT, 0, 0));
    RemoteMemory memory(process_.hProcess, sizeof(TBBUTTON));
    std::vector<TBBUTTON> buttons;
    for (int i = 0; i < count; ++i) {
        TBBUTTON button = {};
        // TB_GETBUTTON fills the struct in remote memory. Pointer-sized fields in the copy that is
        // read back refer to the program's process.
        SendMessageW(toolbar, TB_GETBUTTON, i, memory.Address());
        memory.Read(&button, sizeof button);
        buttons.push_back(button);
    }
    return buttons;
}

HWND RunningProgram::PopupMenu()
{
    // "#32768" is the menu window class. Only a visible one counts.
    return FindTopLevelWindow(process_.dwProcessId,
                              [](HWND window) { return ClassOf(window) == L"#32768" && IsWindowVisible(window); });
}

void RunningProgram::Minimise()
{
    // The close command is sent, and success is the window becoming iconic, not going away.
    PostMessageW(MainWindow(), WM_SYSCOMMAND, SC_CLOSE, 0);
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(MainWindow()) != FALSE; })) << "the window did not minimise";
}

bool RunningProgram::IsInFront()
{
    // All three must hold: not minimised, visible, and the foreground window.
    return !IsIconic(MainWindow()) && IsWindowVisible(MainWindow()) && GetForegroundWindow() == MainWindow();
}

std::vector<HWND> NotificationAreaIcons()
{
    std::vector<HWND> icons;
    // Wine's X11 standalone tray window. When it is absent, the list is empty.
    const HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
    for (HWND child = tray ? GetWindow(tray, GW_CHILD) : nullptr; child; child = GetWindow(child, GW_HWNDNEXT))
        if (ClassOf(child) == L"__winex11_tray_icon" && IsWindowVisible(child))
            icons.push_back(child);
    return icons;
}

HWND RunningProgram::OpenMenu(wchar_t mnemonic)
{
    // SC_KEYMENU with a character as lParam opens the menu-bar popup whose mnemonic matches, as
    // Alt and that key do.
    PostMessageW(MainWindow(), WM_SYSCOMMAND, SC_KEYMENU, mnemonic);
    HWND popup = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return (popup = PopupMenu()) != nullptr; })) << "the menu did not open";
    // Let it finish drawing before anyone looks at it.
    std::this_thread::sleep_for(300ms);
    return popup;
}

void RunningProgram::CloseMenu()
{
    // WM_CANCELMODE ends menu mode. The wait's result is ignored.
    PostMessageW(MainWindow(), WM_CANCELMODE, 0, 0);
    WaitUntil([&] { return PopupMenu() == nullptr; });
}

std::vector<bool> RunningProgram::GrayedTextLines(HWND popup)
{
    std::vector<bool> grayed;
    // Each call takes a fresh screen capture of the popup.
    for (const MenuLine& line : MenuLines(popup))
        grayed.push_back(line.grayed);
    return grayed;
}

std::vector<bool> RunningProgram::CheckedTextLines(HWND popup)
{
    std::vector<bool> checked;
    for (const MenuLine& line : MenuLines(popup))
        checked.push_back(line.checked);
    return checked;
}

HWND RunningProgram::WaitForDialog(std::wstring_view caption)
{
    HWND dialog = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        dialog = FindTopLevelWindow(process_.dwProcessId, [caption](HWND window) {
            return ClassOf(window) == L"#32770" && IsWindowVisible(window) && WindowText(window) == caption;
        });
        return dialog != nullptr;
    })) << "the dialog " << testing::PrintToString(std::wstring(caption)) << " did not open";
    return dialog;
}

std::vector<std::wstring> RunningProgram::ComboItems(HWND combo)
{
    // Wine, like Windows, carries this message's text across processes itself: a local buffer serves.
    const int count = static_cast<int>(SendMessageW(combo, CB_GETCOUNT, 0, 0));
    std::vector<std::wstring> items;
    for (int i = 0; i < count; ++i) {
        const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, i, 0);
        // One extra character for the terminator. CB_ERR (-1) or 0 gives a one-character buffer
        // and so an empty item.
        std::wstring text(length > 0 ? static_cast<size_t>(length) + 1 : 1, L'\0');
        SendMessageW(combo, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
        text.resize(wcsnlen(text.c_str(), text.size()));
        items.push_back(text);
    }
    return items;
}

HWND RunningProgram::FocusedControl()
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // Asks the program's primary thread. If that fails, `info` stays zeroed and null is returned.
    GetGUIThreadInfo(process_.dwThreadId, &info);
    return info.hwndFocus;
}

std::vector<RunningProgram::MenuLine> RunningProgram::MenuLines(HWND popup)
{
    RECT rect = {};
    GetWindowRect(popup, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the DIB top-down, so row y starts at pixels[y * width].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    // GDI may batch drawing, so it is flushed before the bits are read directly.
    GdiFlush();
    const auto* pixels = static_cast<const uint32_t*>(bits);

    // A text line is a run of rows holding text pixels: black or gray ones, or white ones on the
    // highlight that marks the selected item. Grayed text has neither black nor highlighted white.
    // Separators are etched lines two rows high and are not text.
    // A check mark is drawn in the margin left of the text.
    constexpr int CheckMarginRight = 18;
    std::vector<MenuLine> lines;
    int runRows = 0;
    bool runEnabled = false;
    bool runChecked = false;
    // The outer loop reaches height - 3, but the inner loop skips that row. An empty row there
    // closes a run still open at the bottom.
    for (int y = 3; y <= height - 3; ++y) {
        bool text = false;
        bool enabled = false;
        bool highlight = false;
        bool white = false;
        bool mark = false;
        for (int x = 4; y < height - 3 && x < width - 4; ++x) {
            const uint32_t pixel = pixels[y * width + x];
            // A 32-bit BI_RGB pixel holds blue in the low byte and red in bits 16–23.
            const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
            if (r < 60 && g < 60 && b < 60 && x < CheckMarginRight)
                mark = true;
            if (r < 60 && g < 60 && b < 60)
                text = enabled = true;
            else if (r < 170 && r == g && g == b)
                text = true;
            else if (b > r + 50)
                highlight = true;
            else if (r == 255 && g == 255 && b == 255)
                white = true;
        }
        // Pure white on a highlighted row is the selected item's text, and it counts as enabled.
        if (highlight && white)
            text = enabled = true;
        if (text) {
            ++runRows;
            runEnabled |= enabled;
            runChecked |= mark;
        } else if (runRows) {
            // Only runs over three rows count as text lines. Two-row separators are dropped, and
            // so is any run of three rows or fewer.
            if (runRows > 3)
                lines.push_back({!runEnabled, runChecked});
            runRows = 0;
            runEnabled = false;
            runChecked = false;
        }
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return lines;
}

// Members start in declaration order. The comma operator writes the dictionary into the
// installation before the program starts from it.
Started::Started(const std::vector<FixtureRecord>& fromEnglish, const std::vector<FixtureRecord>& toEnglish)
    : installation(CurrentTestName()),
      program((installation.WriteDictionary(L"Italian", fromEnglish, toEnglish), installation))
{
    program.WaitUntilIdle();
}
