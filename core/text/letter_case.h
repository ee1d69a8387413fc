// Lower case and joining characters for captured words, from compact Unicode tables; no window code here.
#pragma once

#include <string>
#include <string_view>

// The simple lower case of Latin (Basic to Extended-B, Extended Additional, fullwidth), Greek, Cyrillic and
// Armenian capitals; every other unit, surrogate halves among them, as it is, so lowering keeps the length.
char16_t LowerLetter(char16_t unit);

// The text with its first unit lowered, or with every unit lowered.
std::u16string LowerFirstLetter(std::u16string_view text);
std::u16string LowerAllLetters(std::u16string_view text);

// An accented Latin or Greek letter without its accents (è e, Ü U, ά α); every other unit as it is.
char16_t WithoutAccent(char16_t unit);
// The text with its letters' accents taken off (WithoutAccent) and combining accents (U+0300 to U+036F) dropped;
// case kept.
std::u16string WithoutAccents(std::u16string_view text);
// The text with its letters' accents and case ignored, as a capture compares words typed without accents:
// each letter WithoutAccent and lowered, combining accents (U+0300 to U+036F) dropped.
std::u16string FoldedLetters(std::u16string_view text);

// A character that belongs to the one before it: a combining mark, a variation selector or a joiner.
bool JoinsPrecedingCharacter(char32_t codePoint);

// The code point that starts at `position`: a whole surrogate pair, or the unit alone.
char32_t CodePointAt(std::u16string_view text, size_t position);

// Whether the character at `position` belongs to the one before it; false past the end of the text.
bool JoinsPrecedingCharacterAt(std::u16string_view text, size_t position);
