// Ctrl+Insert capture: the global hotkey, the clipboard viewer chain, synthetic Ctrl+letter keystrokes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Ctrl+letter as four keyboard events, to whichever window has the keyboard focus.
void SendCtrlChord(wchar_t letter);

// The hotkey and the clipboard chain are the main window's.
void RegisterCaptureHotkey(HWND window);
void UnregisterCaptureHotkey(HWND window);
void JoinClipboardViewerChain(HWND window);
void LeaveClipboardViewerChain(HWND window);

LRESULT HandleCaptureHotkey(WPARAM hotkeyId);
// Restored and in front, even when another program has the foreground.
void BringMainWindowToFront(HWND window);
// Passes the change on along the chain. When it answers a capture, brings the main window to the front and
// gives the captured text as the clipboard holds it; nothing when the clipboard held no text.
std::optional<std::u16string> HandleClipboardChange(HWND window, WPARAM wParam, LPARAM lParam);
LRESULT HandleClipboardChainChange(WPARAM leaving, LPARAM next);
