// Pronunciation without windows: the Windows language of each language name, voice tokens' Language attributes,
// which voice speaks a language, the word a panel speaks and the messages about missing voices.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// A language as the program names it, and the Windows locale identifiers (LCIDs) whose voices speak it.
struct SpeechLanguage {
    std::u16string_view name;
    // The primary language identifier (the low 10 bits of an LCID); 0 when Windows has no locale for it.
    uint16_t primaryLanguage;
    // The locale whose voices come first, e.g. 0x409 for English (United States).
    uint16_t preferredLcid;
    // Where several languages share one primary identifier (Croatian, Serbian, Bosnian), only these LCIDs
    // speak this one; empty when any LCID of the primary language does.
    std::span<const uint16_t> onlyLcids;
};

// Every language the data tools can pair with English, and English itself.
std::span<const SpeechLanguage> SpeechLanguages();

// The table's entry for a language name, compared without regard to the case of A to Z; a language the
// table does not know gets an entry of its own name with no locale, so no voice ever matches it.
SpeechLanguage FindSpeechLanguage(std::u16string_view name);

// The LCIDs of a voice token's Language attribute: hexadecimal numbers separated by ";" ("409;9").
// Blanks around a number are allowed; a part that is not a number of 1 to 4 hex digits is left out.
std::vector<uint16_t> ParseLanguageAttribute(std::u16string_view attribute);

bool VoiceSpeaks(std::u16string_view languageAttribute, const SpeechLanguage& language);

// The indexes of the voices that speak `language`, best first: those that list its preferred LCID, then
// the others, each group in the order given. Empty when none does.
std::vector<size_t> RankVoices(std::span<const std::u16string> languageAttributes, const SpeechLanguage& language);

// The word a panel speaks: the headword whose article it shows, else its search text without the
// white space at either end, as a capture drops it (empty when that leaves nothing).
std::u16string_view SpokenWord(std::u16string_view shownHeadword, std::u16string_view searchText);

// What the user is told, once, when no installed voice speaks a language, and when speech itself is missing.
std::u16string ComposeNoVoiceMessage(const SpeechLanguage& language);
extern const std::u16string_view NoSpeechMessage;
