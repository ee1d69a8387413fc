// Ctrl+Insert capture: the global hotkey, the clipboard viewer chain, synthetic Ctrl+letter keystrokes.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

// Ctrl+letter as four keyboard events, to whichever window has the keyboard focus.
void SendCtrlChord(wchar_t letter);

void RegisterCaptureHotkey();
void UnregisterCaptureHotkey();
void JoinClipboardViewerChain();
void LeaveClipboardViewerChain();

LRESULT HandleCaptureHotkey(WPARAM hotkeyId);
// Restored and in front, even when another program has the foreground.
void BringMainWindowToFront();
// Passes the change on along the chain. When it answers a capture, brings the main window to the front and
// gives the captured text as the clipboard holds it; nothing when the clipboard held no text.
std::optional<std::u16string> HandleClipboardChange(WPARAM wParam, LPARAM lParam);
LRESULT HandleClipboardChainChange(WPARAM leaving, LPARAM next);
