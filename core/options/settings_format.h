// Settings file format: reading and writing the lines of Configuration.dat, and the value conversions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/languages/direction.h"

using SettingsEntries = std::map<std::u16string, std::u16string>;

constexpr std::u16string_view LoadOnStartKey = u"LoadOnStart";
constexpr std::u16string_view AlwaysOnTopKey = u"AlwaysOnTop";
constexpr std::u16string_view DefaultLanguageIdKey = u"DefaultLanguageId";
// The second language the user chose; absent until a choice is made.
constexpr std::u16string_view LanguageKey = u"Language";

// Characters a line may hold, not counting its line end; a longer line stops the reading.
constexpr size_t SettingsLineLimit = 1023;

// Entries of a file read as ISO 8859-1 lines of "key=value"; the first line of a key wins.
SettingsEntries ParseSettings(std::string_view bytes);

// The lines of the stored options' keys, in the order of StoredOptions, each ending with CR LF: the three
// switches and numbers always, empty when missing, and "Language=<name>" only when a language has been chosen
// and the file can hold its name. Other keys are not written.
std::string FormatSettings(const SettingsEntries& entries);

// True when `value` reads back unchanged from a written line: ISO 8859-1 only, no line break,
// and short enough for the reader's line limit after "Language=".
bool SettingsCanHoldLanguage(std::u16string_view value);

// A switch is on when its value starts with "true".
bool ReadSettingSwitch(std::u16string_view value);

std::u16string IntToWide(int32_t value);

// Leading white space, an optional sign and the digits up to the first other character;
// 0 without digits, clamped to the int32_t range.
int32_t ReadSettingInteger(std::u16string_view text);

// The options the program acts on, read once from the entries, and written back from here. The defaults are
// what a missing key reads as; the keys and the order of the lines are in settings_format.cpp's table.
struct StoredOptions {
    bool loadOnStart = false;
    bool alwaysOnTop = false;
    // The tab selected at start, stored as its tab index; none when the stored number names no tab.
    std::optional<Direction> startTab = Direction::FromEnglish;
    // The second language chosen in the Languages dialog; empty until one is chosen.
    std::u16string language;
};
StoredOptions ReadStoredOptions(const SettingsEntries& entries);

// The file's bytes for `options`, in the lines and order of FormatSettings, each value as the program writes
// it ("true" or "false", the tab's index or -1 for none), never empty.
std::string FormatStoredOptions(const StoredOptions& options);

// The tab selected at start: the stored one, or the first when the stored number names none.
Direction StartDirection(const StoredOptions& options);
