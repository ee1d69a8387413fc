// Capture: Ctrl+Insert makes the focused application copy its selection; the clipboard change brings it here.
#include "desktop/hotkey_capture.h"

#include <cwchar>

#include "core/capture/capture_text.h"
#include "program/wide_text.h"
#include "resources/resource.h"

namespace {

// The scan codes the synthetic Ctrl+letter chord carries.
constexpr BYTE ControlScanCode = 157;
constexpr BYTE LetterScanCode = 158;

bool CapturePending;
uint64_t CaptureHotkeyTick;
HWND NextClipboardViewer;

// The clipboard's Unicode text, read while it is open; nothing is kept that points into it. Its UTF-16 units
// are taken as they are, once: the capture works on them from here on.
std::optional<std::u16string> ReadClipboardText(HWND window)
{
    if (!OpenClipboard(window))
        return std::nullopt;
    std::optional<std::u16string> text;
    const HANDLE data = GetClipboardData(CF_UNICODETEXT);
    const auto* units = data ? static_cast<const wchar_t*>(GlobalLock(data)) : nullptr;
    if (units) {
        // Another program's block need not hold a terminator; never read past its end.
        const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
        try {
            text = ToU16(std::wstring_view(units, wcsnlen(units, capacity)));
        } catch (...) {
        }
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

}  // namespace

// Windows lets a program take the foreground only in some situations; when it refuses, joining the
// input of the window in front lends this thread that right for the moment of the call.
void BringMainWindowToFront(HWND window)
{
    ShowWindow(window, SW_SHOWNORMAL);
    if (SetForegroundWindow(window))
        return;
    const HWND front = GetForegroundWindow();
    const DWORD frontThread = front ? GetWindowThreadProcessId(front, nullptr) : 0;
    const DWORD ownThread = GetCurrentThreadId();
    if (frontThread && frontThread != ownThread && AttachThreadInput(ownThread, frontThread, TRUE)) {
        SetForegroundWindow(window);
        BringWindowToTop(window);
        AttachThreadInput(ownThread, frontThread, FALSE);
    }
}

void SendCtrlChord(wchar_t letter)
{
    const BYTE key = LOBYTE(VkKeyScanW(letter));
    keybd_event(VK_CONTROL, ControlScanCode, 0, 0);
    keybd_event(key, LetterScanCode, 0, 0);
    keybd_event(key, LetterScanCode, KEYEVENTF_KEYUP, 0);
    keybd_event(VK_CONTROL, ControlScanCode, KEYEVENTF_KEYUP, 0);
}

void RegisterCaptureHotkey(HWND window)
{
    RegisterHotKey(window, CAPTURE_HOTKEY_ID, MOD_CONTROL, VK_INSERT);
}

void UnregisterCaptureHotkey(HWND window)
{
    UnregisterHotKey(window, CAPTURE_HOTKEY_ID);
}

void JoinClipboardViewerChain(HWND window)
{
    NextClipboardViewer = SetClipboardViewer(window);
}

void LeaveClipboardViewerChain(HWND window)
{
    ChangeClipboardChain(window, NextClipboardViewer);
}

LRESULT HandleCaptureHotkey(WPARAM hotkeyId)
{
    if (hotkeyId != CAPTURE_HOTKEY_ID)
        return 0;
    CapturePending = true;
    CaptureHotkeyTick = GetTickCount64();
    SendCtrlChord(L'C');
    return 0;
}

std::optional<std::u16string> HandleClipboardChange(HWND window, WPARAM wParam, LPARAM lParam)
{
    if (IsWindow(NextClipboardViewer))
        PostMessageW(NextClipboardViewer, WM_DRAWCLIPBOARD, wParam, lParam);
    if (!CapturePending)
        return std::nullopt;
    CapturePending = false;
    if (!CaptureStillPending(CaptureHotkeyTick, GetTickCount64()))
        return std::nullopt;
    std::optional<std::u16string> captured = ReadClipboardText(window);
    BringMainWindowToFront(window);
    return captured;
}

LRESULT HandleClipboardChainChange(WPARAM leaving, LPARAM next)
{
    // The chain is a list that each viewer keeps a link of; a leaving neighbour must be skipped.
    if (reinterpret_cast<HWND>(leaving) == NextClipboardViewer)
        NextClipboardViewer = reinterpret_cast<HWND>(next);
    else if (NextClipboardViewer)
        SendMessageW(NextClipboardViewer, WM_CHANGECBCHAIN, leaving, next);
    return 0;
}
