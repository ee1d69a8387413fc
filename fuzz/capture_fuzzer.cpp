// Fuzz target: white-space trimming, the search text a capture chooses, and the pending-capture time limit,
// against plain references and the properties a choice must have.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/capture/capture_text.h"
#include "core/capture/captured_word.h"
#include "core/text/letter_case.h"
#include "fuzz/fuzz_check.h"

namespace {

// Written out again here, from the list of Unicode white space and the zero-width characters.
bool IsReferenceWhiteSpace(char16_t unit)
{
    static const std::u16string_view white =
        u"\u0009\u000A\u000B\u000C\u000D\u0020\u0085\u00A0\u1680\u180E\u2000\u2001\u2002\u2003\u2004\u2005"
        u"\u2006\u2007\u2008\u2009\u200A\u200B\u2028\u2029\u202F\u205F\u2060\u3000\uFEFF";
    return white.find(unit) != std::u16string_view::npos;
}

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Whether cutting `text` before `position` would part a surrogate pair or a combining mark from its base.
bool SplitsCharacter(std::u16string_view text, size_t position)
{
    if (position == 0 || position >= text.size())
        return false;
    return (IsHighSurrogate(text[position - 1]) && IsLowSurrogate(text[position])) ||
           JoinsPrecedingCharacterAt(text, position);
}

std::u16string_view ReferenceTrim(std::u16string_view text)
{
    size_t first = 0;
    size_t end = text.size();
    while (first < end && IsReferenceWhiteSpace(text[first]) && !JoinsPrecedingCharacterAt(text, first + 1))
        ++first;
    while (end > first && IsReferenceWhiteSpace(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

void CheckTrim(std::u16string_view text)
{
    const std::u16string_view seen = TrimWhiteSpace(text);
    const std::u16string_view expected = ReferenceTrim(text);
    CheckSameUnits(seen, expected, "TrimWhiteSpace differs from trimming white space at both ends");
    // The result is a view into the capture, not a copy.
    CheckThat(seen.empty() || seen.data() == expected.data(), "TrimWhiteSpace does not point into the text");
}

// Whether `form` is the part of `text` at `position` as it stands, with its first unit lowered, or all lower,
// and that part starts and ends between whole characters.
bool IsFormAt(std::u16string_view text, size_t position, std::u16string_view form)
{
    const std::u16string_view part = text.substr(position, form.size());
    if (SplitsCharacter(text, position) || SplitsCharacter(text, position + form.size()))
        return false;
    return form == part || form == LowerFirstLetter(part) || form == LowerAllLetters(part);
}

bool IsFormOf(std::u16string_view text, std::u16string_view form)
{
    // Lowering keeps the length and maps unit by unit, so every such part is found in the lowered text.
    const std::u16string lowerText = LowerAllLetters(text);
    const std::u16string lowerForm = LowerAllLetters(form);
    for (size_t at = lowerText.find(lowerForm); at != std::u16string::npos; at = lowerText.find(lowerForm, at + 1))
        if (IsFormAt(text, at, form))
            return true;
    return false;
}

bool EndsWithoutMarkOrSpace(std::u16string_view text)
{
    if (text.empty())
        return true;
    const bool frontKept = (!IsEndMark(text.front()) && !IsReferenceWhiteSpace(text.front())) ||
                           JoinsPrecedingCharacterAt(text, 1);
    return frontKept && !IsEndMark(text.back()) && !IsReferenceWhiteSpace(text.back());
}

// The dictionary says yes at the `acceptAt`-th question (never when it is past the limit).
void CheckChoice(std::u16string_view captured, size_t acceptAt)
{
    std::vector<std::u16string> asked;
    const std::u16string chosen = ChooseCapturedSearchText(captured, [&](std::u16string_view form) {
        asked.emplace_back(form);
        return asked.size() == acceptAt + 1;
    });
    CheckThat(asked.size() <= CapturedWordTryLimit, "more lookups than the limit");
    for (size_t i = 0; i < asked.size(); ++i) {
        CheckThat(!asked[i].empty(), "an empty text was looked up");
        CheckThat(std::find(asked.begin(), asked.begin() + i, asked[i]) == asked.begin() + i,
                  "the same text was looked up twice");
        if (!IsFormOf(captured, asked[i])) {
            PrintUnits("captured", captured);
            PrintUnits("looked up", asked[i]);
            FailCheck("a lookup is no part of the capture, as it stands or lowered, between whole characters");
        }
    }
    if (!IsFormOf(captured, chosen) && !chosen.empty()) {
        PrintUnits("captured", captured);
        PrintUnits("chosen", chosen);
        FailCheck("the choice is no part of the capture, as it stands or lowered, between whole characters");
    }
    if (acceptAt < asked.size()) {
        CheckThat(asked.size() == acceptAt + 1, "the lookups went on after a headword was found");
        CheckSameUnits(chosen, asked.back(), "the choice is not the headword found");
        return;
    }
    // Nothing found: the text as captured, without marks or white space at its ends.
    const std::u16string_view trimmed = TrimWhiteSpace(captured);
    CheckThat(chosen.empty() || trimmed.find(chosen) != std::u16string_view::npos,
              "with nothing found, the choice is not part of the capture as it stands");
    CheckThat(EndsWithoutMarkOrSpace(chosen), "with nothing found, the choice keeps an end mark or white space");
    // With lookups to spare, the cleaned text itself was one of them, unless it begins with a mark kept for
    // the combining mark after it.
    if (asked.size() < CapturedWordTryLimit && !chosen.empty() && !IsEndMark(chosen.front()))
        CheckThat(std::find(asked.begin(), asked.end(), chosen) != asked.end(), "the cleaned text was not looked up");
}

void CheckPending(uint64_t hotkeyTick, uint64_t nowTick)
{
    // A deadline past the largest tick holds every later tick.
    const bool deadlineWraps = hotkeyTick > UINT64_MAX - CaptureTimeoutMilliseconds;
    const bool expected =
        hotkeyTick <= nowTick && (deadlineWraps || nowTick <= hotkeyTick + CaptureTimeoutMilliseconds);
    CheckThat(CaptureStillPending(hotkeyTick, nowTick) == expected,
              "CaptureStillPending differs from 'now within the timeout after the hotkey'");
}

uint64_t ReadTick(const uint8_t* bytes)
{
    uint64_t tick = 0;
    for (int i = 7; i >= 0; --i)
        tick = tick << 8 | bytes[i];
    return tick;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    UnitReader reader(data, size);
    const std::u16string units = reader.TakeUnits(reader.UnitsLeft());
    // An exactly sized copy, so that a read past either end is reported.
    const std::unique_ptr<char16_t[]> block(new char16_t[units.size()]);
    std::copy(units.begin(), units.end(), block.get());
    const std::u16string_view text(block.get(), units.size());
    CheckTrim(text);
    // The first unit says at which lookup the dictionary has the word, and the rest is the capture.
    if (!text.empty())
        CheckChoice(text.substr(1), text[0] % (CapturedWordTryLimit + 2));
    if (size >= 16) {
        const uint64_t hotkey = ReadTick(data);
        const uint64_t now = ReadTick(data + 8);
        CheckPending(hotkey, now);
        // Near the hotkey, where the limit lies.
        CheckPending(hotkey, hotkey + (now % 8192) - 4096);
    }
    return 0;
}
