// Another application's window for the capture tests, and the X server and clipboard as a user reaches them.
#include "foreign_application.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <cwchar>

#include "program_driver.h"

// The event resets manually and starts unsignalled; the constructor waits up to 10 s for the
// window thread to set it, so window_ and edit_ exist before the caller uses them, and returns
// after 10 s regardless.
ForeignApplication::ForeignApplication(ClipboardChain chain) : ready_(CreateEventW(nullptr, TRUE, FALSE, nullptr))
{
    // The thread owns the window and runs its message loop; messages for the window are handled
    // only there.
    thread_ = std::thread([this, chain] { Run(chain); });
    WaitForSingleObject(ready_, 10000);
}

ForeignApplication::~ForeignApplication()
{
    // WM_CLOSE is posted rather than sent, so it is handled on the window thread; destroying the
    // window ends the loop there, which lets join return.
    PostMessageW(window_, WM_CLOSE, 0, 0);
    thread_.join();
    CloseHandle(ready_);
}

void ForeignApplication::Run(ClipboardChain chain)
{
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ForeignApplication";
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassW(&windowClass);
    // Passing this as the creation parameter hands the object to WindowProc on WM_NCCREATE, where
    // it is kept as the window's user data.
    window_ = CreateWindowExW(0, L"ForeignApplication", L"Another application", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500,
                              400, 400, 200, nullptr, nullptr, windowClass.hInstance, this);
    edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL | WS_BORDER, 10, 10,
                            360, 120, window_, nullptr, windowClass.hInstance, nullptr);
    if (chain == ClipboardChain::Join) {
        // SetClipboardViewer gives the viewer that was first in the chain before this window, the
        // one clipboard messages must be passed on to.
        nextViewer_ = SetClipboardViewer(window_);
        inChain_ = true;
    }
    // Set only after the window and the field exist, releasing the waiting constructor.
    SetEvent(ready_);
    MSG message;
    // GetMessageW gives 0 on WM_QUIT and -1 on error; both end the loop and the thread.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

LRESULT CALLBACK ForeignApplication::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The pointer is stored on WM_NCCREATE, so self is null for any message that comes before it.
    if (message == WM_NCCREATE)
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* self = reinterpret_cast<ForeignApplication*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    switch (message) {
    case WM_ACTIVATE:
        // During creation window_ is not yet assigned and edit_ is still null, so an activation
        // then is ignored instead of focusing a field that does not exist.
        if (LOWORD(wParam) != WA_INACTIVE && window == self->window_ && self->edit_)
            SetFocus(self->edit_);
        return 0;
    case WM_APP:
        // Focus belongs to a thread: only the window's own thread can give it to the field.
        SetForegroundWindow(self->window_);
        SetFocus(self->edit_);
        return 0;
    case WM_DRAWCLIPBOARD:
        // Counted first, then forwarded, so viewers later in the chain still hear of the change.
        ++self->clipboardChanges_;
        if (self->nextViewer_)
            SendMessageW(self->nextViewer_, message, wParam, lParam);
        return 0;
    case WM_CHANGECBCHAIN:
        // When the window leaving the chain is the next one, this window links past it to the one
        // it names; otherwise the notice travels on down the chain.
        if (reinterpret_cast<HWND>(wParam) == self->nextViewer_)
            self->nextViewer_ = reinterpret_cast<HWND>(lParam);
        else if (self->nextViewer_)
            SendMessageW(self->nextViewer_, message, wParam, lParam);
        return 0;
    case WM_CLOSE:
        // Leaving the chain before the window is destroyed hands its place to nextViewer_, so the
        // chain stays linked.
        if (self->inChain_)
            ChangeClipboardChain(window, self->nextViewer_);
        DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// Runs on the caller's thread: the sent messages cross to the window thread and wait there to be
// handled.
void ForeignApplication::ShowSelection(std::wstring_view text, int selectionStart, int selectionEnd)
{
    // The copy gives a terminated string, which a string_view need not hold.
    const std::wstring copy(text);
    SendMessageW(edit_, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(copy.c_str()));
    SendMessageW(edit_, EM_SETSEL, selectionStart, selectionEnd);
    // The X focus decides which program the X server sends keys to; Wine then hands them to its
    // foreground window. Without a window manager neither follows the other, so both are set.
    RunUnixCommand(L"/usr/bin/xdotool windowfocus --sync " + std::to_wstring(XWindowOf(window_)));
    // Foreground and focus are set by the window thread itself in its WM_APP handler.
    SendMessageW(window_, WM_APP, 0, 0);
    // The application takes the X focus event in its own time.
    ASSERT_TRUE(WaitUntil([this] { return GetForegroundWindow() == window_; }, 5s))
        << "the other application did not get the keyboard";
}

std::wstring UnixPathOf(const std::wstring& path)
{
    using UnixName = char*(CDECL*)(LPCWSTR);
    // The export is looked up at run time; where kernel32 lacks it, the lookup gives null and the
    // function returns an empty path.
    const auto unixName = reinterpret_cast<UnixName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!unixName)
        return {};
    char* name = unixName(std::filesystem::absolute(path).wstring().c_str());
    if (!name)
        return {};
    const std::string narrow(name);
    // The name was allocated on the process heap, so it is freed there once copied.
    HeapFree(GetProcessHeap(), 0, name);
    // Each byte becomes one wide unit, with no conversion of multi-byte characters.
    return std::wstring(narrow.begin(), narrow.end());
}

ScratchFile ScratchFileNamed(std::wstring_view name)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    std::wstring folder(temp);
    // Trailing backslashes are dropped so that joining with one backslash gives a single
    // separator.
    while (!folder.empty() && folder.back() == L'\\')
        folder.pop_back();
    std::wstring unixFolder = UnixPathOf(folder);
    EXPECT_FALSE(unixFolder.empty()) << "Wine gave no Linux path for the temporary folder";
    // Both paths name the same file: the Windows one for polling and deleting, the Linux one for
    // the shell.
    return {folder + L"\\" + std::wstring(name), unixFolder + L"/" + std::wstring(name)};
}

bool LinkShortReadingFile(const std::wstring& path)
{
    const std::wstring target = UnixPathOf(path);
    // The -sf flags replace any file already at the target; the target is wrapped in single quotes
    // for the shell.
    return !target.empty() && RunUnixCommand(L"ln -sf /sys/devices/system/cpu/possible '" + target + L"'") == 0;
}

DWORD RunUnixCommand(std::wstring commandLine)
{
    // Wine starts a Linux program without giving back a process handle, so the shell around it
    // leaves the exit code in a file that is polled for.
    static int runs = 0;
    // The process number and the counter together make each marker name distinct, both across runs
    // of one process and across processes.
    const ScratchFile marker =
        ScratchFileNamed(L"wordmere-gui-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(++runs));
    // The exit code goes into a .part file and is then renamed, so the marker appears only once it
    // is complete and the poll never reads a half-written number.
    std::wstring shell = L"/bin/sh -c \"" + commandLine + L"; echo $? >'" + marker.unixPath + L".part' && mv '" +
                         marker.unixPath + L".part' '" + marker.unixPath + L"'\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(nullptr, shell.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        ADD_FAILURE() << "could not run a Linux program, error " << GetLastError();
        return static_cast<DWORD>(-1);
    }
    const std::wstring& windowsMarker = marker.windowsPath;
    DWORD code = static_cast<DWORD>(-1);
    // Polls up to 20 s for the marker; when it never appears the failure is reported and -1
    // returned.
    if (!WaitUntil([&] { return GetFileAttributesW(windowsMarker.c_str()) != INVALID_FILE_ATTRIBUTES; }, 20s)) {
        ADD_FAILURE() << "a Linux program did not finish";
        return code;
    }
    if (FILE* file = _wfopen(windowsMarker.c_str(), L"r")) {
        // A marker that cannot be read as a number gives -1, which callers comparing with 0 see as
        // a failure.
        if (fscanf(file, "%lu", &code) != 1)
            code = static_cast<DWORD>(-1);
        fclose(file);
    }
    // Deleting the marker keeps the temporary folder from filling over many runs.
    DeleteFileW(windowsMarker.c_str());
    return code;
}

void PressKeysThroughX(std::wstring_view chord)
{
    // The chord uses xdotool's key syntax and runs through RunUnixCommand, so it waits up to 20 s
    // for xdotool to finish.
    EXPECT_EQ(RunUnixCommand(L"/usr/bin/xdotool key " + std::wstring(chord)), 0u) << "xdotool failed";
}

void ClickThroughX(POINT screenPoint, MouseButton button, int clicks)
{
    // No --sync on the move: it would wait forever when the pointer is there already.
    EXPECT_EQ(RunUnixCommand(L"/usr/bin/xdotool mousemove " + std::to_wstring(screenPoint.x) + L" " +
                             std::to_wstring(screenPoint.y) + L" sleep 0.1 click --repeat " + std::to_wstring(clicks) +
                             L" --delay 80 " + std::to_wstring(static_cast<int>(button))),
              0u)
        << "xdotool failed";
}

unsigned long XWindowOf(HWND window)
{
    // The X window number is read from a property Wine sets on its windows; GetPropW gives zero
    // where the property is absent.
    return static_cast<unsigned long>(reinterpret_cast<ULONG_PTR>(GetPropW(window, L"__wine_x11_whole_window")));
}

void PutTextOnClipboard(std::wstring_view text)
{
    ASSERT_TRUE(OpenClipboard(nullptr)) << "the clipboard is busy";
    EmptyClipboard();
    // One unit more than the text for the terminating zero written below.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    auto* units = static_cast<wchar_t*>(GlobalLock(block));
    text.copy(units, text.size());
    units[text.size()] = L'\0';
    GlobalUnlock(block);
    // Once the data is set the clipboard owns the block, so it is not freed here.
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The length is capped by the block's size, so a block without a terminating zero is
            // not read past its end.
            text.assign(units, wcsnlen(units, GlobalSize(data) / sizeof(wchar_t)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}
