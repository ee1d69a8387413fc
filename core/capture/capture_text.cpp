// Captured text: white-space trimming and the pending-capture time limit.
#include "core/capture/capture_text.h"

#include "core/text/letter_case.h"

bool IsCaptureWhiteSpace(char16_t unit)
{
    switch (unit) {
    case 0x0009: case 0x000A: case 0x000B: case 0x000C: case 0x000D: case 0x0020: case 0x0085: case 0x00A0:
    case 0x1680: case 0x180E: case 0x200B: case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x2060:
    case 0x3000: case 0xFEFF:
        return true;
    default:
        // Besides the listed units, the whole run U+2000 to U+200A counts as white space.
        return unit >= 0x2000 && unit <= 0x200A;
    }
}

std::u16string_view TrimWhiteSpace(std::u16string_view text)
{
    size_t first = 0;
    // The leading walk stops at a space whose next unit joins onto it, so a combining mark keeps
    // its base.
    while (first < text.size() && IsCaptureWhiteSpace(text[first]) &&
           !JoinsPrecedingCharacterAt(text, first + 1))
        ++first;
    size_t end = text.size();
    while (end > first && IsCaptureWhiteSpace(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

bool CaptureStillPending(uint64_t hotkeyTick, uint64_t nowTick)
{
    // A now earlier than the hotkey is never pending; with hotkey 1000, now 4000 is pending and
    // 4001 is not.
    return nowTick >= hotkeyTick && nowTick - hotkeyTick <= CaptureTimeoutMilliseconds;
}
