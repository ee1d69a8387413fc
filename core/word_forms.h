// A captured word's dictionary forms: when no form of the text as captured is a headword, its base forms
// ("houses" house, "went" go) are tried; no window code here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/captured_word.h"

// The base forms of a word in one language, most likely first: its irregular forms' bases from the exception
// list, then the stems of the stemming rules; none for a language without word-form files.
using BaseFormSource = std::function<std::vector<std::u16string>(std::u16string_view word)>;

// Base forms are exact lookups too, a few at most, after those of ChooseCapturedForm.
constexpr size_t BaseFormTryLimit = 6;

// What a capture puts into the search box. ChooseCapturedForm's choice when one of its forms is a headword;
// otherwise the first base form that `isHeadword` accepts, asking `baseFormsOf` for those of the cleaned text
// (the text without its end marks), then of it with its first letter lowered, then of it all lower; a base form
// equal to one of these three, or to one tried before, is skipped, and at most BaseFormTryLimit are tried.
// When none is accepted: the cleaned text, as ChooseCapturedSearchText gives it.
std::u16string ChooseCapturedOrBaseForm(std::u16string_view captured, const HeadwordTest& isHeadword,
                                        const BaseFormSource& baseFormsOf);
