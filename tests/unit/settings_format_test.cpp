// Reading and writing Configuration.dat lines and the value conversions, over tables of small files.
#include "core/options/settings_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Ends of the int32 range, for the saturation and round-trip cases.
constexpr int32_t Int32Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Int32Max = std::numeric_limits<int32_t>::max();

// Bytes from first to last inclusive; the counter is an int, so a last of 0xFF ends the loop
// instead of wrapping a char.
std::string BytesFrom(int first, int last)
{
    std::string bytes;
    for (int value = first; value <= last; ++value)
        bytes.push_back(static_cast<char>(value));
    return bytes;
}

// UTF-16 units from first to last inclusive, used here for the ranges U+0080 to U+00FF and U+0020
// to U+00FF.
std::u16string UnitsFrom(char16_t first, char16_t last)
{
    std::u16string units;
    for (char16_t unit = first; unit <= last; ++unit)
        units.push_back(unit);
    return units;
}

// A line of exactly `length` characters: "a=" and then x's.
std::string LineOfLength(size_t length)
{
    // length must be at least 2, the two units of "a=", since the subtraction is unsigned.
    return "a=" + std::string(length - 2, 'x');
}

// The value ParseSettings yields for LineOfLength(length): the x's after "a=", filed under key
// "a".
std::u16string ValueOfLineOfLength(size_t length)
{
    return std::u16string(length - 2, u'x');
}

// One parse case: the raw file bytes, the entries they must yield, and the two switches
// ReadStoredOptions must then read from those entries.
struct ParseCase {
    const char* name;
    std::string bytes;
    SettingsEntries entries;
    bool loadOnStart;
    bool alwaysOnTop;
};

// Lines of up to 1023 characters are read; the first line of 1024 or more stops the reading,
// keeping only the entries before it. The count leaves out the LF or CR LF that ends a line, but a
// CR with no LF after it counts, so 1023 characters and a final CR make 1024 and load nothing.
TEST(SettingsParsing, TableOfCases)
{
    // A line ends at LF, and only one CR right before it is dropped; a CR elsewhere stays in the
    // text. The key is what precedes the first equals sign and the value all that follows, blanks
    // included; a line without one is both key and value. Each byte becomes the unit of the same
    // number, so a byte-order mark stays in the first key. A repeated key keeps its first value,
    // so several empty lines leave one empty entry.
    const ParseCase cases[] = {
        {"empty input", "", {}, false, false},
        {"the written example", "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n",
         {{u"LoadOnStart", u"true"}, {u"AlwaysOnTop", u"false"}, {u"DefaultLanguageId", u"1"}}, true, false},
        {"bare line feeds read like CR LF", "LoadOnStart=true\nAlwaysOnTop=false\nDefaultLanguageId=1\n",
         {{u"LoadOnStart", u"true"}, {u"AlwaysOnTop", u"false"}, {u"DefaultLanguageId", u"1"}}, true, false},
        {"last line without line end", "LoadOnStart=false\r\nAlwaysOnTop=true",
         {{u"LoadOnStart", u"false"}, {u"AlwaysOnTop", u"true"}}, false, true},
        {"value starting with true", "AlwaysOnTop=trueish\r\n", {{u"AlwaysOnTop", u"trueish"}}, false, true},
        {"capitalised True is off", "AlwaysOnTop=True\r\n", {{u"AlwaysOnTop", u"True"}}, false, false},
        {"spaces around the equals sign stay in key and value", "AlwaysOnTop = true\r\n",
         {{u"AlwaysOnTop ", u" true"}}, false, false},
        {"first line of a repeated key wins", "DefaultLanguageId=1\r\nDefaultLanguageId=0\r\n",
         {{u"DefaultLanguageId", u"1"}}, false, false},
        {"value may hold equals signs", "a=b=c\r\n", {{u"a", u"b=c"}}, false, false},
        {"empty key", "=x\r\n", {{u"", u"x"}}, false, false},
        {"lone equals sign", "=\r\n", {{u"", u""}}, false, false},
        {"empty value", "a=\r\n", {{u"a", u""}}, false, false},
        {"line without equals sign takes the key with itself as value", "AlwaysOnTop\r\nAlwaysOnTop=true\r\n",
         {{u"AlwaysOnTop", u"AlwaysOnTop"}}, false, false},
        {"UTF-8 byte-order mark sticks to the first key",
         "\xEF\xBB\xBFLoadOnStart=true\r\nAlwaysOnTop=true\r\n",
         {{u"\u00EF\u00BB\u00BFLoadOnStart", u"true"}, {u"AlwaysOnTop", u"true"}}, false, true},
        {"empty lines give an empty entry", "\r\n\nLoadOnStart=true\r\n\r\n",
         {{u"", u""}, {u"LoadOnStart", u"true"}}, true, false},
        {"a lone line feed is one empty line", "\n", {{u"", u""}}, false, false},
        {"a lone CR stays in the text", "a=b\rc=d\r\n", {{u"a", u"b\rc=d"}}, false, false},
        {"a CR at the end of data without line feed stays", "a=b\r", {{u"a", u"b\r"}}, false, false},
        {"a CR alone is a line without equals sign", "\r", {{u"\r", u"\r"}}, false, false},
        {"only one CR before the line feed is dropped", "a=b\r\r\n", {{u"a", u"b\r"}}, false, false},
        {"zero bytes stay in the text", "a=b\0c\r\n"s, {{u"a", u"b\0c"s}}, false, false},
        {"bytes 0x80 to 0xFF are U+0080 to U+00FF", "k=" + BytesFrom(0x80, 0xFF) + "\r\n",
         {{u"k", UnitsFrom(0x80, 0xFF)}}, false, false},
        {"high bytes in a key", "\xE9t\xE9=\xFF\r\n", {{u"\u00E9t\u00E9", u"\u00FF"}}, false, false},
        {"a line of 1023 characters loads", LineOfLength(1023) + "\r\nLoadOnStart=true\r\n",
         {{u"a", ValueOfLineOfLength(1023)}, {u"LoadOnStart", u"true"}}, true, false},
        {"a last line of 1023 characters without line end loads", LineOfLength(1023),
         {{u"a", ValueOfLineOfLength(1023)}}, false, false},
        {"a line of 1024 characters stops the reading",
         "LoadOnStart=true\r\n" + LineOfLength(1024) + "\r\nAlwaysOnTop=true\r\n",
         {{u"LoadOnStart", u"true"}}, true, false},
        {"a line of 1024 characters with a bare line feed stops the reading",
         "LoadOnStart=true\n" + LineOfLength(1024) + "\nAlwaysOnTop=true\n", {{u"LoadOnStart", u"true"}}, true,
         false},
        {"a last line of 1024 characters without line end is not loaded",
         "LoadOnStart=true\r\n" + LineOfLength(1024), {{u"LoadOnStart", u"true"}}, true, false},
        {"an over-long first line loads nothing", LineOfLength(5000) + "\r\nAlwaysOnTop=true\r\n", {}, false,
         false},
        {"a CR counted in the line when no line feed follows it", LineOfLength(1023) + "\r", {}, false, false},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Entries are compared as a whole, so an extra or missing key fails the case, not only a
        // wrong value.
        const SettingsEntries entries = ParseSettings(c.bytes);
        EXPECT_EQ(entries, c.entries);
        // The switches are read from the parsed entries, so "AlwaysOnTop " with its trailing blank
        // is another key and leaves the switch off.
        const StoredOptions options = ReadStoredOptions(entries);
        EXPECT_EQ(options.loadOnStart, c.loadOnStart);
        EXPECT_EQ(options.alwaysOnTop, c.alwaysOnTop);
    }
}

// One write case: the entries handed to FormatSettings and the exact bytes expected back.
struct FormatCase {
    const char* name;
    SettingsEntries entries;
    std::string bytes;
};

// FormatSettings writes LoadOnStart, AlwaysOnTop and DefaultLanguageId in that order, each as key,
// equals sign, value and CR LF, with an empty value for a missing key and nothing for other keys.
// Units from U+0080 to U+00FF become one byte each; larger units and lone surrogates become a
// question mark, and a surrogate pair becomes a single one, as between c and d.
TEST(SettingsWriting, TableOfCases)
{
    const FormatCase cases[] = {
        {"the 58-byte example",
         {{u"LoadOnStart", u"true"}, {u"AlwaysOnTop", u"false"}, {u"DefaultLanguageId", u"1"}},
         "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n"},
        {"missing keys write empty values", {}, "LoadOnStart=\r\nAlwaysOnTop=\r\nDefaultLanguageId=\r\n"},
        {"other keys are left out", {{u"Other", u"x"}, {u"", u""}, {u"AlwaysOnTop", u"true"}},
         "LoadOnStart=\r\nAlwaysOnTop=true\r\nDefaultLanguageId=\r\n"},
        {"values are written as they are", {{u"LoadOnStart", u" True=1 "}, {u"DefaultLanguageId", u"-12"}},
         "LoadOnStart= True=1 \r\nAlwaysOnTop=\r\nDefaultLanguageId=-12\r\n"},
        {"U+0080 to U+00FF become single bytes", {{u"AlwaysOnTop", UnitsFrom(0x80, 0xFF)}},
         "LoadOnStart=\r\nAlwaysOnTop=" + BytesFrom(0x80, 0xFF) + "\r\nDefaultLanguageId=\r\n"},
        {"characters above U+00FF become question marks", {{u"LoadOnStart", u"a\u0100b\u20ACc\U0001F600d"}},
         "LoadOnStart=a?b?c?d\r\nAlwaysOnTop=\r\nDefaultLanguageId=\r\n"},
        {"lone surrogates become question marks", {{u"LoadOnStart", u"\xD800x\xDC00"}},
         "LoadOnStart=?x?\r\nAlwaysOnTop=\r\nDefaultLanguageId=\r\n"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatSettings(c.entries), c.bytes);
    }
}

TEST(SettingsWriting, ExampleIsFiftyEightBytes)
{
    const SettingsEntries entries = {
        {u"LoadOnStart", u"true"}, {u"AlwaysOnTop", u"false"}, {u"DefaultLanguageId", u"1"}};
    // 16 + 17 + 19 bytes of text and three CR LF pairs make 58.
    const std::string bytes = FormatSettings(entries);
    EXPECT_EQ(bytes.size(), 58u);
    EXPECT_EQ(bytes, "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n");
}

TEST(SettingsRoundTrip, WrittenValuesReadBackAndOtherKeysVanish)
{
    // Reading the written bytes yields just the three keys, each with its written value or an
    // empty one. The value " \t x \r" is written as CR CR LF, and since the reader drops only one
    // CR, the trailing CR comes back.
    const SettingsEntries cases[] = {
        {{u"LoadOnStart", u"true"}, {u"AlwaysOnTop", u"false"}, {u"DefaultLanguageId", u"1"}},
        {{u"LoadOnStart", u"false"}, {u"AlwaysOnTop", u"true"}, {u"DefaultLanguageId", u"-2147483648"},
         {u"Other", u"gone"}, {u"", u"also gone"}},
        {{u"AlwaysOnTop", u"a=b=c"}},
        {{u"LoadOnStart", UnitsFrom(0x80, 0xFF)}, {u"AlwaysOnTop", u" \t x \r"}},
        {},
    };
    for (const SettingsEntries& written : cases) {
        const std::string bytes = FormatSettings(written);
        SCOPED_TRACE(bytes);
        SettingsEntries expected;
        // The expected map holds the three keys whatever was written, empty where a key was
        // absent.
        for (std::u16string_view key : {LoadOnStartKey, AlwaysOnTopKey, DefaultLanguageIdKey}) {
            const auto found = written.find(std::u16string(key));
            expected[std::u16string(key)] = found == written.end() ? u"" : found->second;
        }
        const SettingsEntries read = ParseSettings(bytes);
        EXPECT_EQ(read, expected);
        // A second write matching the first shows the form is stable after one read.
        EXPECT_EQ(FormatSettings(read), bytes);
    }
}

// A Language line follows the three only when the key matches exactly, the name is non-empty, no
// unit is above U+00FF or is CR or LF, and the line fits the reader. "Language=" is 9 characters,
// so a 1014-unit name makes a 1023-character line that reads back, while 1015 would make a
// 1024-character line that stops the reading; such names are left out rather than turned into
// question marks.
TEST(SettingsLanguage, WrittenOnlyOnceChosen)
{
    const std::string threeLines = "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n";
    const SettingsEntries three = {
        {u"LoadOnStart", u"true"}, {u"AlwaysOnTop", u"false"}, {u"DefaultLanguageId", u"1"}};
    const struct {
        const char* name;
        SettingsEntries added;
        std::string bytes;
    } cases[] = {
        {"no language chosen: the three lines, byte for byte", {}, threeLines},
        {"a chosen language is a fourth line", {{u"Language", u"Greek"}}, threeLines + "Language=Greek\r\n"},
        {"an empty name counts as no choice", {{u"Language", u""}}, threeLines},
        {"the key is matched exactly", {{u"language", u"Greek"}, {u"Language ", u"Greek"}}, threeLines},
        {"names with ISO 8859-1 letters are kept", {{u"Language", u"Portugu\u00EAs"}},
         threeLines + "Language=Portugu\xEAs\r\n"},
        {"a name above U+00FF is left out, not turned into question marks",
         {{u"Language", u"\u0395\u03BB\u03BB\u03B7\u03BD\u03B9\u03BA\u03AC"}}, threeLines},
        {"a name with a line break is left out", {{u"Language", u"Greek\r\nAlwaysOnTop=true"}}, threeLines},
        {"a name the reader would not take is left out", {{u"Language", std::u16string(1015, u'x')}}, threeLines},
        {"the longest name the reader takes is written", {{u"Language", std::u16string(1014, u'x')}},
         threeLines + "Language=" + std::string(1014, 'x') + "\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsEntries entries = three;
        // The added keys differ from the three, so insert, which keeps keys already present, only
        // adds lines.
        entries.insert(c.added.begin(), c.added.end());
        const std::string bytes = FormatSettings(entries);
        EXPECT_EQ(bytes, c.bytes);
        // What is written reads back as it was chosen, and writes again the same bytes.
        const SettingsEntries read = ParseSettings(bytes);
        const auto language = read.find(u"Language");
        // Only a fourth line can make the bytes longer than the three lines, so the length tells
        // whether Language was written.
        if (bytes.size() > threeLines.size()) {
            ASSERT_NE(language, read.end());
            // When written, the name reads back unchanged, ISO 8859-1 letters included.
            EXPECT_EQ(language->second, c.added.at(u"Language"));
        } else {
            EXPECT_EQ(language, read.end());
        }
        EXPECT_EQ(FormatSettings(read), bytes);
    }
}

TEST(SettingsLanguage, ReadLikeEveryOtherKey)
{
    // Language is parsed by the same rules as any key: the first occurrence wins, a bare LF or no
    // line end is fine, and nothing after an over-long line is read.
    const struct {
        const char* name;
        std::string bytes;
        std::u16string language;
    } cases[] = {
        {"fourth line", "LoadOnStart=\r\nAlwaysOnTop=\r\nDefaultLanguageId=0\r\nLanguage=Greek\r\n", u"Greek"},
        {"first line, bare line feed", "Language=German\nLoadOnStart=true\n", u"German"},
        {"first of two wins", "Language=Greek\r\nLanguage=Italian\r\n", u"Greek"},
        {"no line end", "Language=Dutch", u"Dutch"},
        {"high bytes", "Language=Portugu\xEAs\r\n", u"Portugu\u00EAs"},
        {"after an over-long line it is not read", LineOfLength(1024) + "\r\nLanguage=Greek\r\n", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SettingsEntries read = ParseSettings(c.bytes);
        const auto language = read.find(std::u16string(LanguageKey));
        // A missing key is compared as an empty name.
        EXPECT_EQ(language == read.end() ? u"" : language->second, c.language);
    }
}

TEST(SettingsLanguage, WhatTheFileCanHold)
{
    // Only the characters are judged here: a string of units from U+0020 to U+00FF passes, while a
    // unit above U+00FF, a surrogate pair included, or a CR or LF fails it.
    EXPECT_TRUE(SettingsCanHoldLanguage(u"Greek"));
    EXPECT_TRUE(SettingsCanHoldLanguage(UnitsFrom(0x20, 0xFF)));
    EXPECT_FALSE(SettingsCanHoldLanguage(u"\u0100"));
    EXPECT_FALSE(SettingsCanHoldLanguage(u"\U0001F600"));
    EXPECT_FALSE(SettingsCanHoldLanguage(u"a\rb"));
    EXPECT_FALSE(SettingsCanHoldLanguage(u"a\nb"));
}

TEST(SettingSwitch, OnWhenTheValueStartsWithTrue)
{
    // The switch is on exactly when the value begins with the four lowercase units "true",
    // whatever follows; a capital, a leading blank or a unit inside the four turns it off. The s
    // suffix keeps the zero unit of "tr\0ue" inside the string.
    const struct {
        const char* name;
        std::u16string value;
        bool on;
    } cases[] = {
        {"true", u"true", true},
        {"true and a space", u"true ", true},
        {"true and a letter", u"trueX", true},
        {"trueish", u"trueish", true},
        {"true and a line break", u"true\r\n", true},
        {"capital T", u"True", false},
        {"capitals", u"TRUE", false},
        {"leading space", u" true", false},
        {"three letters", u"tru", false},
        {"false", u"false", false},
        {"1", u"1", false},
        {"empty value", u"", false},
        {"zero byte inside", u"tr\0ue"s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadSettingSwitch(c.value), c.on);
    }
}

TEST(SettingSwitch, OnlyTheExactKeyCounts)
{
    // Keys are compared exactly, so case and a trailing blank make other keys, and a switch whose
    // key is missing reads as off.
    const struct {
        const char* name;
        SettingsEntries entries;
    } cases[] = {
        {"missing key", {{u"other", u"true"}}},
        {"key differs in case", {{u"loadonstart", u"true"}, {u"ALWAYSONTOP", u"true"}}},
        {"key with a blank after it", {{u"LoadOnStart ", u"true"}, {u"AlwaysOnTop ", u"true"}}},
        {"empty map", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredOptions options = ReadStoredOptions(c.entries);
        EXPECT_FALSE(options.loadOnStart);
        EXPECT_FALSE(options.alwaysOnTop);
    }
}

TEST(IntegerText, IntToWideTable)
{
    // Plain decimal, a minus sign for negatives and no sign for positives; the smallest value,
    // whose magnitude lies outside int32, is written in full.
    const struct {
        int32_t value;
        std::u16string text;
    } cases[] = {
        {0, u"0"},
        {1, u"1"},
        {-1, u"-1"},
        {9, u"9"},
        {10, u"10"},
        {-10, u"-10"},
        {1000, u"1000"},
        {1234567890, u"1234567890"},
        {Int32Max, u"2147483647"},
        {Int32Min, u"-2147483648"},
        {Int32Min + 1, u"-2147483647"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IntToWide(c.value), c.text);
    }
}

TEST(IntegerText, ReadSettingIntegerTable)
{
    // The reader skips the six ASCII white-space units, takes at most one sign, then decimal
    // digits up to the first other unit; no digits give 0. Values past the range saturate:
    // "2147483648" gives Int32Max and "-2147483649" gives Int32Min, however many digits follow.
    // Leading zeros are read, while a hexadecimal prefix, a no-break space or full-width digits
    // stop it before any digit.
    const struct {
        const char* name;
        std::u16string text;
        int32_t value;
    } cases[] = {
        {"leading space and trailing letters", u" 12abc", 12},
        {"negative", u"-1", -1},
        {"plus sign", u"+7", 7},
        {"no digits", u"abc", 0},
        {"empty", u"", 0},
        {"sign without digits", u"  -", 0},
        {"too large", u"99999999999", Int32Max},
        {"tab", u"\t5", 5},
        {"every white space", u" \t\n\v\f\r42", 42},
        {"leading zeros", u"00012", 12},
        {"zero", u"0", 0},
        {"minus zero", u"-0", 0},
        {"largest", u"2147483647", Int32Max},
        {"one past largest", u"2147483648", Int32Max},
        {"smallest", u"-2147483648", Int32Min},
        {"one past smallest", u"-2147483649", Int32Min},
        {"too small", u"-99999999999", Int32Min},
        {"a thousand digits", std::u16string(1000, u'9'), Int32Max},
        {"a thousand digits negative", u"-" + std::u16string(1000, u'9'), Int32Min},
        {"many leading zeros", std::u16string(100, u'0') + u"1", 1},
        {"two signs", u"+-5", 0},
        {"space after sign", u"- 5", 0},
        {"stops at a space", u"1 2", 1},
        {"stops at a point", u"12.5", 12},
        {"hexadecimal is not read", u"0x1A", 0},
        {"no-break space is not white space", u"\u00A012", 0},
        {"full-width digits are not digits", u"\uFF11\uFF12", 0},
        {"zero unit stops the digits", u"1\0" u"2"s, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadSettingInteger(c.text), c.value);
    }
}

TEST(IntegerText, WrittenIntegersReadBack)
{
    // These values, ends of the range included, read back as themselves after IntToWide.
    const int32_t values[] = {0, 1, -1, 7, -42, 65535, 1000000, Int32Max, Int32Min, Int32Max - 1, Int32Min + 1};
    for (int32_t value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ReadSettingInteger(IntToWide(value)), value);
    }
}

}  // namespace

// DefaultLanguageId picks the start tab after the lenient integer read: 0 is FromEnglish and 1
// ToEnglish, so " 1x" and "+1" give ToEnglish and an empty or non-numeric value reads as 0. Other
// numbers, 2147483648 saturated to Int32Max among them, give no tab, and StartDirection then falls
// back to FromEnglish. With no file the key is missing and reads as 0 too.
TEST(StoredOptions, ReadOnceFromTheEntries)
{
    constexpr Direction From = Direction::FromEnglish;
    constexpr Direction To = Direction::ToEnglish;
    const struct {
        const char* file;
        bool loadOnStart;
        bool alwaysOnTop;
        std::optional<Direction> startTab;
        Direction startDirection;
    } cases[] = {
        {"", false, false, From, From},
        {"LoadOnStart=true\r\nAlwaysOnTop=trueX\r\nDefaultLanguageId=1\r\n", true, true, To, To},
        {"LoadOnStart=True\nAlwaysOnTop=false\nDefaultLanguageId=0\n", false, false, From, From},
        {"DefaultLanguageId=5\n", false, false, std::nullopt, From},
        {"DefaultLanguageId=-1\n", false, false, std::nullopt, From},
        {"DefaultLanguageId=2147483648\n", false, false, std::nullopt, From},
        {"DefaultLanguageId= 1x\n", false, false, To, To},
        {"DefaultLanguageId=+1\n", false, false, To, To},
        {"DefaultLanguageId=\n", false, false, From, From},
        {"DefaultLanguageId=abc\n", false, false, From, From},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const StoredOptions options = ReadStoredOptions(ParseSettings(c.file));
        EXPECT_EQ(options.loadOnStart, c.loadOnStart);
        EXPECT_EQ(options.alwaysOnTop, c.alwaysOnTop);
        EXPECT_EQ(options.startTab, c.startTab);
        EXPECT_EQ(StartDirection(options), c.startDirection);
    }
}

TEST(StoredOptions, WrittenFromTheRecordWithEveryValueAndReadBack)
{
    // Writing from the record puts each value in plain form: switches as true or false, the tab as
    // 0, 1, or -1 for none, and the language as a fourth line only when one is set. The bytes read
    // back to the same record and write again the same.
    const struct {
        const char* name;
        const char* file;
        const char* written;
    } cases[] = {
        {"no file: the values a fresh start acts on", "", "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n"},
        {"values as the program writes them", "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n",
         "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n"},
        {"lenient values written plainly", "LoadOnStart=trueish\nAlwaysOnTop=yes\nDefaultLanguageId= 1x\n",
         "LoadOnStart=true\r\nAlwaysOnTop=false\r\nDefaultLanguageId=1\r\n"},
        {"a number naming no tab is written as none, -1", "DefaultLanguageId=7\n",
         "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=-1\r\n"},
        {"empty values written as what they read as", "LoadOnStart=\r\nAlwaysOnTop=\r\nDefaultLanguageId=\r\n",
         "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n"},
        {"the chosen language as the fourth line", "DefaultLanguageId=-1\nLanguage=Greek\n",
         "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=-1\r\nLanguage=Greek\r\n"},
        {"unknown keys are not kept", "Extra=kept\nAlwaysOnTop=true\n",
         "LoadOnStart=false\r\nAlwaysOnTop=true\r\nDefaultLanguageId=0\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredOptions options = ReadStoredOptions(ParseSettings(c.file));
        const std::string written = FormatStoredOptions(options);
        EXPECT_EQ(written, c.written);
        const StoredOptions reread = ReadStoredOptions(ParseSettings(written));
        EXPECT_EQ(reread.loadOnStart, options.loadOnStart);
        EXPECT_EQ(reread.alwaysOnTop, options.alwaysOnTop);
        EXPECT_EQ(reread.startTab, options.startTab);
        EXPECT_EQ(StartDirection(reread), StartDirection(options));
        EXPECT_EQ(reread.language, options.language);
        EXPECT_EQ(FormatStoredOptions(reread), written) << "written again, the same bytes";
    }
    StoredOptions greek;
    greek.language = u"Gr\u0113ek";  // beyond ISO 8859-1: the program refuses it before it gets here
    EXPECT_EQ(FormatStoredOptions(greek), "LoadOnStart=false\r\nAlwaysOnTop=false\r\nDefaultLanguageId=0\r\n");
    StoredOptions every;
    every.loadOnStart = true;
    every.alwaysOnTop = true;
    every.startTab = Direction::ToEnglish;
    every.language = u"Portugu\u00EAs";
    EXPECT_EQ(FormatStoredOptions(every),
              "LoadOnStart=true\r\nAlwaysOnTop=true\r\nDefaultLanguageId=1\r\nLanguage=Portugu\xEAs\r\n");
    // With every field set all four lines are written; clearing the tab changes only
    // DefaultLanguageId, to -1.
    every.startTab = std::nullopt;
    EXPECT_EQ(FormatStoredOptions(every),
              "LoadOnStart=true\r\nAlwaysOnTop=true\r\nDefaultLanguageId=-1\r\nLanguage=Portugu\xEAs\r\n");
}
