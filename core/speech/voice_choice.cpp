// Pronunciation without windows: language table, Language attributes, voice ranking, spoken word, messages.
#include "core/speech/voice_choice.h"

#include <algorithm>
#include <array>

#include "core/text/ascii_text.h"
#include "core/capture/capture_text.h"

namespace {

// Croatian, Serbian and Bosnian share the primary identifier 0x1A; the sublanguage tells them apart.
constexpr std::array<uint16_t, 2> CroatianLcids = {0x041A, 0x101A};
// Serbian's preferred LCID, 0x241A, is in this list, so voices listing it lead in RankVoices; an
// LCID of primary 0x1A in neither list speaks neither Croatian nor Serbian.
constexpr std::array<uint16_t, 8> SerbianLcids = {0x081A, 0x0C1A, 0x181A, 0x1C1A, 0x241A, 0x281A, 0x2C1A, 0x301A};

// English and each language of Debian's FreeDict dictionaries with English, in alphabetical order; Esperanto,
// Khasi, Latin and Romany have no Windows locale, so no voice can claim them.
constexpr SpeechLanguage Languages[] = {
    {u"English", 0x09, 0x0409, {}},
    {u"Afrikaans", 0x36, 0x0436, {}},
    {u"Arabic", 0x01, 0x0401, {}},
    {u"Breton", 0x7E, 0x047E, {}},
    {u"Bulgarian", 0x02, 0x0402, {}},
    {u"Croatian", 0x1A, 0x041A, CroatianLcids},
    {u"Czech", 0x05, 0x0405, {}},
    {u"Danish", 0x06, 0x0406, {}},
    {u"Dutch", 0x13, 0x0413, {}},
    {u"Esperanto", 0, 0, {}},
    {u"Finnish", 0x0B, 0x040B, {}},
    {u"French", 0x0C, 0x040C, {}},
    {u"German", 0x07, 0x0407, {}},
    {u"Greek", 0x08, 0x0408, {}},
    {u"Hindi", 0x39, 0x0439, {}},
    {u"Hungarian", 0x0E, 0x040E, {}},
    {u"Icelandic", 0x0F, 0x040F, {}},
    {u"Indonesian", 0x21, 0x0421, {}},
    {u"Irish", 0x3C, 0x083C, {}},
    {u"Italian", 0x10, 0x0410, {}},
    {u"Japanese", 0x11, 0x0411, {}},
    {u"Khasi", 0, 0, {}},
    {u"Kurdish", 0x92, 0x0492, {}},
    {u"Latin", 0, 0, {}},
    {u"Lithuanian", 0x27, 0x0427, {}},
    {u"Norwegian", 0x14, 0x0414, {}},
    {u"Polish", 0x15, 0x0415, {}},
    {u"Portuguese", 0x16, 0x0416, {}},
    {u"Romany", 0, 0, {}},
    {u"Russian", 0x19, 0x0419, {}},
    {u"Scottish Gaelic", 0x91, 0x0491, {}},
    {u"Serbian", 0x1A, 0x241A, SerbianLcids},
    {u"Slovak", 0x1B, 0x041B, {}},
    {u"Slovenian", 0x24, 0x0424, {}},
    {u"Spanish", 0x0A, 0x0C0A, {}},
    {u"Swahili", 0x41, 0x0441, {}},
    {u"Swedish", 0x1D, 0x041D, {}},
    {u"Turkish", 0x1F, 0x041F, {}},
    {u"Welsh", 0x52, 0x0452, {}},
};

// The low 10 bits of an LCID: 0x0C0A & 0x3FF is 0x0A, Spanish's primary, and 0x241A gives 0x1A,
// which Croatian and Serbian share.
constexpr uint16_t PrimaryLanguageOf(uint16_t lcid)
{
    return lcid & 0x3FF;
}

// -1 for any other unit, which ParseLanguageAttribute takes as the mark of a part that is not a
// number.
int HexDigitValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

// Only spaces and tabs are trimmed; a text of nothing else gives an empty view, which the parser
// then skips.
std::u16string_view TrimSpaceAndTab(std::u16string_view text)
{
    const size_t first = text.find_first_not_of(u" \t");
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u" \t") - first + 1);
}

// The zero test comes first, so table entries without a locale and unknown names never match, not
// even an LCID whose low 10 bits are 0. Example: 0x0409 speaks English, and 0x101A speaks Croatian
// but not Serbian.
bool LcidSpeaks(uint16_t lcid, const SpeechLanguage& language)
{
    if (language.primaryLanguage == 0 || PrimaryLanguageOf(lcid) != language.primaryLanguage)
        return false;
    return language.onlyLcids.empty() ||
           std::find(language.onlyLcids.begin(), language.onlyLcids.end(), lcid) != language.onlyLcids.end();
}

}  // namespace

std::span<const SpeechLanguage> SpeechLanguages()
{
    return Languages;
}

// A linear scan, first match wins; for an unknown name the entry's name views the caller's text,
// so that text must outlive the entry.
SpeechLanguage FindSpeechLanguage(std::u16string_view name)
{
    for (const SpeechLanguage& language : Languages)
        if (SameIgnoringAsciiCase(language.name, name))
            return language;
    return {name, 0, 0, {}};
}

// Each turn takes the part up to the next ';' or the end. Example: "409; 9;x;12345" gives 0x409
// and 0x9, while "x" and the five-digit part are left out; an empty attribute or ";;" gives no
// LCID.
std::vector<uint16_t> ParseLanguageAttribute(std::u16string_view attribute)
{
    std::vector<uint16_t> lcids;
    while (true) {
        const size_t end = attribute.find(u';');
        const std::u16string_view part = TrimSpaceAndTab(attribute.substr(0, end));
        unsigned value = 0;
        // At most 4 digits keeps the value within 16 bits, so the cast below loses nothing.
        bool valid = !part.empty() && part.size() <= 4;
        for (char16_t unit : part) {
            const int digit = HexDigitValue(unit);
            valid = valid && digit >= 0;
            // A bad digit adds 0 here; the value is dropped anyway, since `valid` is already
            // false.
            value = value * 16 + static_cast<unsigned>(std::max(digit, 0));
        }
        if (valid)
            lcids.push_back(static_cast<uint16_t>(value));
        if (end == std::u16string_view::npos)
            return lcids;
        // Drops the part and its ';'; a trailing ';' leaves an empty part, which the next turn
        // skips.
        attribute.remove_prefix(end + 1);
    }
}

bool VoiceSpeaks(std::u16string_view languageAttribute, const SpeechLanguage& language)
{
    const std::vector<uint16_t> lcids = ParseLanguageAttribute(languageAttribute);
    return std::any_of(lcids.begin(), lcids.end(), [&](uint16_t lcid) { return LcidSpeaks(lcid, language); });
}

std::vector<size_t> RankVoices(std::span<const std::u16string> languageAttributes, const SpeechLanguage& language)
{
    std::vector<size_t> preferred;
    std::vector<size_t> others;
    for (size_t i = 0; i < languageAttributes.size(); ++i) {
        if (!VoiceSpeaks(languageAttributes[i], language))
            continue;
        const std::vector<uint16_t> lcids = ParseLanguageAttribute(languageAttributes[i]);
        // Preference needs the exact preferred LCID, not just the primary language. Example for
        // English with attributes {"809", "409;9", "411"}: index 1 lists 0x409 and is preferred,
        // index 0 speaks English through 0x09 and follows, index 2 (primary 0x11) is left out,
        // giving {1, 0}.
        const bool isPreferred = std::find(lcids.begin(), lcids.end(), language.preferredLcid) != lcids.end();
        (isPreferred ? preferred : others).push_back(i);
    }
    // Appending keeps each group in the order given.
    preferred.insert(preferred.end(), others.begin(), others.end());
    return preferred;
}

// The result views one of the arguments, so the caller keeps both alive while it uses it.
std::u16string_view SpokenWord(std::u16string_view shownHeadword, std::u16string_view searchText)
{
    return shownHeadword.empty() ? TrimWhiteSpace(searchText) : shownHeadword;
}

std::u16string ComposeNoVoiceMessage(const SpeechLanguage& language)
{
    const std::u16string name(language.name);
    // No locale, as for Esperanto or a name the table does not know: no voice can be installed, so
    // the message gives no advice on adding one.
    if (language.primaryLanguage == 0)
        return u"Windows has no voices for " + name + u", so Wordmere cannot pronounce " + name + u" words.";
    return u"No " + name + u" voice is installed, so Wordmere cannot pronounce " + name +
           u" words.\n\nTo add one on Windows 10 or 11, open Settings > Time & language > Speech and choose "
           u"\"Add voices\", or add " + name +
           u" under Language & region with its text-to-speech feature. On older Windows, install a SAPI 5 voice "
           u"for " + name + u" from a voice vendor.";
}

const std::u16string_view NoSpeechMessage =
    u"Wordmere cannot pronounce words: the speech service of Windows (SAPI 5) is missing or does not work on "
    u"this computer.\n\nIt is part of Windows since XP; adding a voice under Settings > Time & language > Speech, "
    u"or repairing Windows, usually brings it back.";
