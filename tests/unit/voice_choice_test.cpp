// Which voice speaks a language: the language table, Language attributes, ranking, the spoken word, messages.
#include "core/speech/voice_choice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Each UTF-16 unit is copied into one char, so only ASCII names come out readable in failure
// messages; the test uses it just for that.
std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

// Four uppercase hex digits, high nibble first, shifting by 12, 8, 4 and 0 with no prefix: 0x409
// gives "0409", 0x241A gives "241A". The leading zero matches attributes such as "0407", which the
// parser accepts.
std::u16string Hex(uint16_t value)
{
    static const char16_t digits[] = u"0123456789ABCDEF";
    std::u16string hex;
    for (int shift = 12; shift >= 0; shift -= 4)
        hex += digits[(value >> shift) & 0xF];
    return hex;
}

// The primary value is the low part of the preferred LCID, a full locale; zero in both marks a
// name without a Windows locale or one the table lacks. Matching ignores case only for A to Z:
// "iTALIAN" is found, but "Italian " with its trailing space and the accented name are not.
TEST(VoiceChoice, LanguageNamesGiveTheirWindowsLanguage)
{
    const struct {
        std::u16string_view name;
        uint16_t primary;
        uint16_t preferred;
    } cases[] = {
        {u"English", 0x09, 0x409},   {u"Italian", 0x10, 0x410},    {u"German", 0x07, 0x407},
        {u"French", 0x0C, 0x40C},    {u"Spanish", 0x0A, 0xC0A},    {u"Greek", 0x08, 0x408},
        {u"Portuguese", 0x16, 0x416}, {u"Dutch", 0x13, 0x413},     {u"Swedish", 0x1D, 0x41D},
        {u"Polish", 0x15, 0x415},    {u"Czech", 0x05, 0x405},      {u"Danish", 0x06, 0x406},
        {u"Finnish", 0x0B, 0x40B},   {u"Hungarian", 0x0E, 0x40E},  {u"Irish", 0x3C, 0x83C},
        {u"Japanese", 0x11, 0x411},  {u"Russian", 0x19, 0x419},    {u"Serbian", 0x1A, 0x241A},
        {u"Croatian", 0x1A, 0x41A},  {u"Turkish", 0x1F, 0x41F},    {u"Bulgarian", 0x02, 0x402},
        {u"Breton", 0x7E, 0x47E},    {u"Welsh", 0x52, 0x452},      {u"Scottish Gaelic", 0x91, 0x491},
        {u"Hindi", 0x39, 0x439},     {u"Kurdish", 0x92, 0x492},    {u"Lithuanian", 0x27, 0x427},
        {u"Swahili", 0x41, 0x441},   {u"Afrikaans", 0x36, 0x436},  {u"Arabic", 0x01, 0x401},
        {u"Icelandic", 0x0F, 0x40F}, {u"Indonesian", 0x21, 0x421}, {u"Norwegian", 0x14, 0x414},
        {u"Slovak", 0x1B, 0x41B},    {u"Slovenian", 0x24, 0x424},
        // Case of A to Z does not matter.
        {u"iTALIAN", 0x10, 0x410},   {u"scottish gaelic", 0x91, 0x491},
        // No Windows locale, and names the table does not know.
        {u"Latin", 0, 0},            {u"Esperanto", 0, 0},         {u"Khasi", 0, 0},
        {u"Romany", 0, 0},           {u"Klingon", 0, 0},           {u"", 0, 0},
        {u"Italian ", 0, 0},         {u"\u00C9lvish", 0, 0},
    };
    for (const auto& c : cases) {
        const SpeechLanguage language = FindSpeechLanguage(c.name);
        EXPECT_EQ(language.primaryLanguage, c.primary) << Narrow(c.name);
        EXPECT_EQ(language.preferredLcid, c.preferred) << Narrow(c.name);
        if (c.primary == 0) {
            // The zero result keeps the name as given, so a later message can still say which
            // language has no voice.
            EXPECT_EQ(language.name, c.name) << "a language without a locale keeps its name for the message";
        }
    }
}

// Every table name appears once. For a language with a locale, its preferred LCID masked with
// 0x3FF must give its primary language: Serbian's 0x241A gives 0x1A. Its preferred voice must also
// not count for any other entry, which matters most for Croatian and Serbian, whose primary
// language is the same.
TEST(VoiceChoice, EachLanguageHasItsOwnVoices)
{
    std::set<std::u16string_view> names;
    for (const SpeechLanguage& language : SpeechLanguages()) {
        EXPECT_TRUE(names.insert(language.name).second) << Narrow(language.name) << " is in the table twice";
        if (language.primaryLanguage == 0)
            continue;
        EXPECT_EQ(language.preferredLcid & 0x3FF, language.primaryLanguage) << Narrow(language.name);
        // No voice may speak two languages of the table, unless it lists both.
        for (const SpeechLanguage& other : SpeechLanguages()) {
            if (other.name == language.name)
                continue;
            // Hex turns the LCID into an attribute text, so VoiceSpeaks is given a voice that
            // lists that single locale.
            EXPECT_FALSE(VoiceSpeaks(Hex(language.preferredLcid), other))
                << "a " << Narrow(language.name) << " voice counts as " << Narrow(other.name);
        }
    }
}

// Items are hex in either case, split at semicolons, with spaces and tabs around each one trimmed;
// empty items are skipped. An item that is not plain hex, or has more than four digits, is dropped
// while the rest are kept ("zz;410" gives 0x410). A "0x" prefix, an inner space, a sign and
// full-width digits are all refused.
TEST(VoiceChoice, LanguageAttributesAreHexLcidsSeparatedBySemicolons)
{
    const struct {
        std::u16string_view attribute;
        std::vector<uint16_t> lcids;
    } cases[] = {
        {u"409", {0x409}},
        {u"409;9", {0x409, 0x9}},
        {u"c0a", {0xC0A}},
        {u" 410 ; \t9 ", {0x410, 0x9}},
        {u"809;409;C09", {0x809, 0x409, 0xC09}},
        {u"FFFF", {0xFFFF}},
        {u"409;", {0x409}},
        {u"", {}},
        {u";;", {}},
        {u" ", {}},
        {u"zz;410", {0x410}},
        {u"12345;407", {0x407}},
        {u"0x409", {}},
        {u"4 09", {}},
        {u"-409", {}},
        {u"\uFF14\uFF10\uFF19", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseLanguageAttribute(c.attribute), c.lcids) << Narrow(c.attribute);
}

// RankVoices returns indices into attributes. For the first English case, index 3 ("409;9") holds
// the preferred 409 and comes first, then 809, C09 and 9 at indices 2, 4 and 5 in their given
// order; "", "410" and "junk" are dropped. For Italian, "410" and "409;410" (2 and 4) lead, then
// "810" and "10" (1 and 3).
TEST(VoiceChoice, VoicesOfTheLanguageAreRankedPreferredLocaleFirst)
{
    const struct {
        std::u16string_view language;
        std::vector<std::u16string> attributes;
        std::vector<size_t> ranked;
    } cases[] = {
        // English: 409 first, then other English voices in the order they came.
        {u"English", {u"", u"410", u"809", u"409;9", u"C09", u"9", u"junk"}, {3, 2, 4, 5}},
        {u"English", {u"809", u"C09"}, {0, 1}},
        {u"English", {u"410", u"407"}, {}},
        // The second language: any voice of its primary language; an English voice never reads it.
        {u"Italian", {u"409", u"810", u"410", u"10", u"409;410"}, {2, 4, 1, 3}},
        {u"Italian", {u"409", u"409;9", u""}, {}},
        {u"Spanish", {u"40A", u"C0A", u"80A"}, {1, 0, 2}},
        {u"German", {u"0407"}, {0}},
        // Croatian and Serbian share a primary language; the sublanguage decides.
        {u"Croatian", {u"41A", u"81A", u"1A", u"241A", u"101A"}, {0, 4}},
        {u"Serbian", {u"41A", u"81A", u"1A", u"241A", u"101A"}, {3, 1}},
        // A language without a Windows locale has no voice, not even a neutral one.
        {u"Latin", {u"0", u"409", u"400"}, {}},
        {u"Klingon", {u"0", u"409"}, {}},
        {u"Italian", {}, {}},
    };
    // A voice list that is empty, or holds no voice of the language, yields an empty ranking
    // rather than a fallback voice.
    for (const auto& c : cases)
        EXPECT_EQ(RankVoices(c.attributes, FindSpeechLanguage(c.language)), c.ranked) << Narrow(c.language);
}

// A non-empty headword is spoken as it stands, search text ignored, markup characters included.
// Otherwise the search text is spoken with spaces, tabs, the no-break space and line ends trimmed
// from both ends; inner spaces stay, as in "red wine". A blank search gives an empty word.
TEST(VoiceChoice, ThePanelSpeaksItsHeadwordElseItsTrimmedSearchText)
{
    const struct {
        std::u16string_view headword;
        std::u16string_view searchText;
        std::u16string_view spoken;
    } cases[] = {
        {u"house", u"house", u"house"},
        {u"house", u"  hous ", u"house"},
        {u"", u"  hous ", u"hous"},
        {u"", u"red wine ", u"red wine"},
        {u"", u"   ", u""},
        {u"", u"", u""},
        {u"<b> & co", u"", u"<b> & co"},
        {u"", u"\tx\t", u"x"},
        {u"", u"\u00A0casa\n", u"casa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpokenWord(c.headword, c.searchText), c.spoken) << Narrow(c.headword) << "|" << Narrow(c.searchText);
}

// The Italian message is checked only for the phrases it must contain. "latin" in lower case
// yields "Latin" in the text, so the message uses the table's spelling of a known name. The Latin
// message states that Windows has no voices for Latin and gives no installation steps.
TEST(VoiceChoice, MessagesNameTheLanguageAndHowToAddAVoice)
{
    const std::u16string italian = ComposeNoVoiceMessage(FindSpeechLanguage(u"Italian"));
    EXPECT_NE(italian.find(u"No Italian voice is installed"), std::u16string::npos) << Narrow(italian);
    EXPECT_NE(italian.find(u"Settings > Time & language > Speech"), std::u16string::npos) << Narrow(italian);
    EXPECT_NE(italian.find(u"SAPI 5 voice for Italian"), std::u16string::npos) << Narrow(italian);
    const std::u16string latin = ComposeNoVoiceMessage(FindSpeechLanguage(u"latin"));
    EXPECT_EQ(latin, u"Windows has no voices for Latin, so Wordmere cannot pronounce Latin words.");
    EXPECT_NE(NoSpeechMessage.find(u"SAPI 5"), std::u16string_view::npos);
}

}  // namespace
