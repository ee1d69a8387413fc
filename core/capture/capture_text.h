// Captured text: white-space trimming and the time a capture may stay pending; no window code here.
#pragma once

#include <cstdint>
#include <string_view>

// A clipboard change this long after the hotkey is somebody's later copy, not the capture.
constexpr uint64_t CaptureTimeoutMilliseconds = 3000;

// Blanks, tabs, line breaks, no-break and other Unicode spaces, and the zero-width ones.
bool IsCaptureWhiteSpace(char16_t unit);

// The text without white space at either end. A space that carries a combining mark stays, with its mark.
std::u16string_view TrimWhiteSpace(std::u16string_view text);

bool CaptureStillPending(uint64_t hotkeyTick, uint64_t nowTick);
