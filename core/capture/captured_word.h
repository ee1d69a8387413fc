// Captured word: the search text a capture looks up, with end punctuation dropped and sentence capitals
// forgiven when the dictionary has the word so; no window code here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// Every try is one exact lookup, about what a keystroke costs; a capture stops trying after this many.
constexpr size_t CapturedWordTryLimit = 8;

// Punctuation that cannot end a headword: . , ; : ! ?, quotes and brackets of every kind, also in CJK and
// fullwidth forms.
bool IsEndMark(char16_t unit);

// Whether a text is a headword of the dictionary, exactly as it stands.
using HeadwordTest = std::function<bool(std::u16string_view)>;

// What a capture puts into the search box: the first form of the text, its white space dropped, that
// `isHeadword` accepts, trying
//   the text itself, then its forms with end marks dropped one at a time, those at the start first,
//   then each of these with its first letter lowered, then each all lower;
// skipped are forms that are empty, repeat an earlier try, or (but for the text itself) still have a bracket,
// a double quote or another mark no headword begins or ends with among the marks left to drop from them;
// at most CapturedWordTryLimit are tried.
// When none is accepted: the text without any end marks, as captured.
std::u16string ChooseCapturedSearchText(std::u16string_view captured, const HeadwordTest& isHeadword);

// The same choice, and whether `isHeadword` accepted it; `text` is the cleaned text when it did not, and
// `apostropheAfter` tells whether an apostrophe (' or \u2019) followed it in the capture ("perche'").
struct CapturedChoice {
    std::u16string text;
    bool headword = false;
    bool apostropheAfter = false;
};

// The two apostrophes of captured text: the typewriter one and the typographic one (\u2019).
bool IsApostrophe(char16_t unit);
CapturedChoice ChooseCapturedForm(std::u16string_view captured, const HeadwordTest& isHeadword);
