// A captured word's dictionary forms: when no form of the text as captured is a headword, the word without its
// elided article or English ending ("l'acqua" acqua, "John's" John), its base forms ("houses" house, "went"
// go), English endings detached by rule ("refused" refuse) and accents typed as apostrophes ("perche'"
// perché) are tried; no window code here.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/capture/captured_word.h"

// The base forms of a word in one language, most likely first: the word itself first when the language's word
// list has it as a word of its own, which no rule then takes an ending off; its irregular forms' bases from
// the exception list; then the stems of the stemming rules; none for a language without word-form files.
using BaseFormSource = std::function<std::vector<std::u16string>(std::u16string_view word)>;

// The headwords that are a folded word (FoldedLetters) with their accents and case ignored, a few at most;
// only those that folding changes.
using FoldedHeadwordSource = std::function<std::vector<std::u16string>(std::u16string_view folded)>;

// Each step after ChooseCapturedForm's makes exact lookups too, a few at most.
constexpr size_t ShortenedFormTryLimit = 8;
constexpr size_t BaseFormTryLimit = 6;
constexpr size_t DetachedFormTryLimit = 8;
constexpr size_t AccentedFormTryLimit = 6;
// Each folded word is one look at the folded headwords and at most one exact lookup.
constexpr size_t FoldedFormTryLimit = 3;
// A German noun's other spelling of ß and ss, as it stands.
constexpr size_t RespelledNounTryLimit = 1;
constexpr size_t CaptureTryRoundLimit = CapturedWordTryLimit + ShortenedFormTryLimit + RespelledNounTryLimit +
                                        BaseFormTryLimit + DetachedFormTryLimit + AccentedFormTryLimit +
                                        FoldedFormTryLimit;
// German tries its other spelling of ß and ss as a second round.
constexpr size_t CaptureLookupLimit = 2 * CaptureTryRoundLimit;

// The word a captured word comes down to once its apostrophe part is taken off, in the language named as the
// dictionary names it ("English", "Italian", "French"): the word after an elided article, preposition or
// pronoun (Italian "dell'anno" anno, French "qu'il" il), or for English the word before a possessive or a
// contraction ("John's" John, "they're" they, "can't" can), then for "doesn't" also do; each with either
// apostrophe. None when the word has no such part.
std::vector<std::u16string> ShortenedForms(std::u16string_view word, std::u16string_view language);

// WordNet's detachment rules for English, in the order its lemmatiser applies them: nouns, verbs, adjectives;
// each candidate once, none empty. "refused": refuse, refus.
std::vector<std::u16string> DetachedForms(std::u16string_view word);

// German endings a capture takes off a word that is no word of its own: for a noun (a capital first) its
// genitive's -es and -s ("Hauses" Haus); for an adjective its comparison's and superlative's (-er, -ere, -eren,
// -erem, -erer, -eres, -st, -ste, -sten, ..., -est..., and -t... after s, ß, x, z: "schönsten" schön), the stem
// as it stands and with its last umlaut taken off ("größer" groß), each only when `baseFormsOf` gives the stem
// as a base of its form in -e (the full-form lexicon has it as an adjective).
std::vector<std::u16string> GermanDetachedForms(std::u16string_view word, const BaseFormSource& baseFormsOf);

// A German word in its other spelling: each ß as ss ("muß" muss), or when it has none each ss as ß ("Schloss"
// Schloß); empty when neither changes it.
std::u16string RespelledSharpS(std::u16string_view word);

// What a capture puts into the search box, trying in this order and taking the first that `isHeadword`
// accepts (each step skips what was looked up before):
//   ChooseCapturedForm's forms of the text (the text, without its end marks, lowered);
//   the cleaned text with its typographic apostrophes made typewriter ones, and its ShortenedForms, each
//     as it stands, with its first letter lowered, all lower;
//   for German, when the cleaned text begins with a capital, its RespelledSharpS as it stands;
//   the base forms from `baseFormsOf` of the cleaned text, of it with its first letter lowered, all lower, and
//     of each of the shortened forms so;
//   for English, the DetachedForms of each of these words that is all lower and not a word of its own; for
//     German, the GermanDetachedForms of each that is not a word of its own, then of the lower-case words of
//     their own (comparisons only);
//   when an apostrophe followed the cleaned text and it ends with a vowel, that vowel with each of its accents
//     ("perche'": perchè, perché), for the text as it stands, its first letter lowered and all lower;
//   the cleaned text and its ShortenedForms with accents and case ignored: the headwords `foldedHeadwordsOf`
//     gives for the folded word, and the folded word itself when it is a headword; taken only when exactly
//     one of them keeps the word's case, or there is only one ("universita": università);
// each step after the first within its limit above; then for German, when none is accepted, all of these for
// the cleaned text's RespelledSharpS. When none is accepted: the cleaned text, as ChooseCapturedSearchText
// gives it.
std::u16string ChooseCapturedOrBaseForm(std::u16string_view captured, const HeadwordTest& isHeadword,
                                        const BaseFormSource& baseFormsOf, std::u16string_view language = {},
                                        const FoldedHeadwordSource& foldedHeadwordsOf = {});
