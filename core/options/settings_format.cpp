// Settings file format: line reading, entry splitting, the written lines and the value conversions.
#include "core/options/settings_format.h"

#include <limits>
#include <variant>

#include "core/text/ascii_text.h"
#include "core/text/surrogates.h"
#include "core/text/text_lines.h"

namespace {

constexpr char CarriageReturn = '\r';

std::u16string WidenLatin1(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (char byte : bytes)
        text.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    return text;
}

// ISO 8859-1 has no byte for a character above U+00FF; such a character (a surrogate pair
// counting as one) is written as '?' rather than dropped, so the line keeps its shape.
void AppendLatin1(std::string& bytes, std::u16string_view text)
{
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit <= 0xFF) {
            bytes.push_back(static_cast<char>(unit));
            continue;
        }
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]))
            ++i;
        bytes.push_back('?');
    }
}

void AddSettingsLine(SettingsEntries& entries, std::u16string line)
{
    const size_t equals = line.find(u'=');
    if (equals == std::u16string::npos) {
        std::u16string key = line;
        entries.try_emplace(std::move(key), std::move(line));
        return;
    }
    entries.try_emplace(line.substr(0, equals), line.substr(equals + 1));
}

bool IsSettingSpace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\v' || unit == u'\f' || unit == u'\r';
}

// Where a stored option lives in the record; the kind of member says how its value is read and written.
using StoredMember = std::variant<bool StoredOptions::*, std::optional<Direction> StoredOptions::*,
                                  std::u16string StoredOptions::*>;

struct StoredField {
    std::u16string_view key;
    StoredMember member;
};

// Every stored option once, in the order of the file's lines; the reader and both writers walk it.
constexpr StoredField StoredFields[] = {
    {LoadOnStartKey, &StoredOptions::loadOnStart},
    {AlwaysOnTopKey, &StoredOptions::alwaysOnTop},
    {DefaultLanguageIdKey, &StoredOptions::startTab},
    {LanguageKey, &StoredOptions::language},
};

void ReadValue(bool& on, std::u16string_view text)
{
    on = ReadSettingSwitch(text);
}

void ReadValue(std::optional<Direction>& tab, std::u16string_view text)
{
    tab = DirectionAtTab(ReadSettingInteger(text));
}

void ReadValue(std::u16string& name, std::u16string_view text)
{
    name = text;
}

std::u16string ValueText(bool on)
{
    return on ? u"true" : u"false";
}

std::u16string ValueText(const std::optional<Direction>& tab)
{
    return IntToWide(tab ? TabIndexOf(*tab) : -1);
}

std::u16string ValueText(const std::u16string& name)
{
    return name;
}

// A name's line is written only once a name is chosen, and only when the line reads back as written: a name
// cut or folded into '?' would name another language. Switches and numbers always have their line.
bool HasLine(const StoredField& field, std::u16string_view value)
{
    if (!std::holds_alternative<std::u16string StoredOptions::*>(field.member))
        return true;
    if (value.empty() || field.key.size() + 1 + value.size() > SettingsLineLimit)
        return false;
    for (char16_t unit : value)
        if (unit > 0xFF || unit == u'\r' || unit == u'\n')
            return false;
    return true;
}

}  // namespace

SettingsEntries ParseSettings(std::string_view bytes)
{
    SettingsEntries entries;
    TextLines lines(bytes);
    for (std::string_view line; lines.Next(line);) {
        // Written with CR LF; a CR with no line feed after it is the line's own.
        if (lines.Ended() && !line.empty() && line.back() == CarriageReturn)
            line.remove_suffix(1);
        // An over-long line ends the reading: neither it nor any later line is loaded.
        if (line.size() > SettingsLineLimit)
            break;
        AddSettingsLine(entries, WidenLatin1(line));
    }
    return entries;
}

std::string FormatSettings(const SettingsEntries& entries)
{
    std::string bytes;
    for (const StoredField& field : StoredFields) {
        const auto found = entries.find(std::u16string(field.key));
        const std::u16string_view value = found == entries.end() ? std::u16string_view() : found->second;
        if (!HasLine(field, value))
            continue;
        AppendLatin1(bytes, field.key);
        bytes.push_back('=');
        AppendLatin1(bytes, value);
        bytes += "\r\n";
    }
    return bytes;
}

bool SettingsCanHoldLanguage(std::u16string_view value)
{
    return HasLine({LanguageKey, &StoredOptions::language}, value);
}

bool ReadSettingSwitch(std::u16string_view value)
{
    return value.starts_with(u"true");
}

std::u16string IntToWide(int32_t value)
{
    // The magnitude goes through 64 bits, since negating INT32_MIN overflows int32_t.
    int64_t magnitude = value;
    const bool negative = magnitude < 0;
    if (negative)
        magnitude = -magnitude;
    std::u16string text = DecimalText(static_cast<uint64_t>(magnitude));
    if (negative)
        text.insert(text.begin(), u'-');
    return text;
}

int32_t ReadSettingInteger(std::u16string_view text)
{
    size_t position = 0;
    while (position < text.size() && IsSettingSpace(text[position]))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == u'+' || text[position] == u'-')) {
        negative = text[position] == u'-';
        ++position;
    }
    // Out-of-range values clamp to INT32_MIN or INT32_MAX instead of overflowing; the magnitude
    // stops growing once past the limit, so any number of digits stays in 64 bits.
    const int64_t limit = negative ? -static_cast<int64_t>(std::numeric_limits<int32_t>::min())
                                   : std::numeric_limits<int32_t>::max();
    int64_t magnitude = 0;
    while (position < text.size() && text[position] >= u'0' && text[position] <= u'9') {
        if (magnitude <= limit)
            magnitude = magnitude * 10 + (text[position] - u'0');
        ++position;
    }
    if (magnitude > limit)
        magnitude = limit;
    return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

StoredOptions ReadStoredOptions(const SettingsEntries& entries)
{
    StoredOptions options;
    for (const StoredField& field : StoredFields) {
        const auto found = entries.find(std::u16string(field.key));
        if (found != entries.end())
            std::visit([&](auto member) { ReadValue(options.*member, found->second); }, field.member);
    }
    return options;
}

std::string FormatStoredOptions(const StoredOptions& options)
{
    SettingsEntries entries;
    for (const StoredField& field : StoredFields)
        std::visit([&](auto member) { entries[std::u16string(field.key)] = ValueText(options.*member); }, field.member);
    return FormatSettings(entries);
}

Direction StartDirection(const StoredOptions& options)
{
    return options.startTab.value_or(Direction::FromEnglish);
}
