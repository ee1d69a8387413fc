// Dictionary order of headwords, one definition for the article compiler and for articles added in the program.
#pragma once

#include <string_view>

// ASCII A-Z and the upper-case letters of Latin-1 and Latin Extended-A lowered by their Unicode
// simple lower-case mapping; every other unit is its own fold. No locale, so every machine agrees.
char16_t FoldHeadwordUnit(char16_t unit);

// Negative, zero or positive as `a` sorts before, with or after `b`: folded units first, then the
// units themselves, so "Apple" sits just before "apple" and only equal texts compare equal.
int CompareHeadwords(std::u16string_view a, std::u16string_view b);
