// The recording speech object and voice tokens in the test prefix's registry, and the record read back.
#include "speech_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The class's in-process server key, which holds the DLL path (default value) and its
// ThreadingModel.
const wchar_t SpVoiceServerKey[] = L"SOFTWARE\\Classes\\CLSID\\{96749377-3391-11D2-9EE3-00C04F797396}\\InprocServer32";
// Voice tokens go under this key, each in a subkey named after the voice.
const wchar_t VoiceTokensKey[] = L"SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens";

// The class goes where a program of the tests' own build looks for it (a 32-bit build's in the WOW64 view);
// the tokens go into both views, so either kind of program finds them.
constexpr REGSAM OwnView = sizeof(void*) == 8 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
// Tokens are written to and removed from each view in turn.
constexpr REGSAM BothViews[] = {KEY_WOW64_64KEY, KEY_WOW64_32KEY};

// Turns forward slashes into backslashes, so a built path like "C:/b/rec.dll" is written as
// "C:\b\rec.dll".
std::wstring WindowsPath(std::wstring path)
{
    for (wchar_t& unit : path)
        if (unit == L'/')
            unit = L'\\';
    return path;
}

// The byte count includes the terminating null: "ab" is written as (2 + 1) * 2 = 6 bytes. A null
// name writes the key's default value.
void SetString(HKEY key, const wchar_t* name, const std::wstring& value)
{
    const LSTATUS status = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    EXPECT_EQ(status, ERROR_SUCCESS) << "could not write the registry value " << (name ? name : L"(default)");
}

// Gives false when the value is missing, is not a string type, or does not fit the buffer. One
// unit of the buffer is held back so a terminator can always be added after what was read.
bool ReadString(HKEY key, const wchar_t* name, std::wstring& value)
{
    wchar_t buffer[1024];
    DWORD size = sizeof buffer - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // size is in bytes, so halving it finds the unit after the data. This holds even if the stored
    // value had no terminator of its own.
    buffer[size / sizeof(wchar_t)] = L'\0';
    value = buffer;
    return true;
}

// Creates or opens the key under HKLM in the given view. On failure it records a non-fatal test
// failure and returns null, which callers check.
HKEY CreateKey(const std::wstring& path, REGSAM view)
{
    HKEY key = nullptr;
    const LSTATUS status = RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | view,
                                           nullptr, &key, nullptr);
    EXPECT_EQ(status, ERROR_SUCCESS) << "could not create HKLM\\" << path;
    return key;
}

// Writes the token's default value, its class, and an Attributes subkey with Name and, only when
// one is given, Language.
void AddVoiceToken(const VoiceToken& voice, REGSAM view)
{
    const HKEY token = CreateKey(std::wstring(VoiceTokensKey) + L"\\" + voice.name, view);
    if (!token)
        return;
    SetString(token, nullptr, voice.name);
    SetString(token, L"CLSID", L"{96749377-3391-11D2-9EE3-00C04F797396}");
    HKEY attributes = nullptr;
    if (RegCreateKeyExW(token, L"Attributes", 0, nullptr, 0, KEY_ALL_ACCESS | view, nullptr, &attributes, nullptr) ==
        ERROR_SUCCESS) {
        SetString(attributes, L"Name", voice.name);
        if (!voice.language.empty())
            SetString(attributes, L"Language", voice.language);
        RegCloseKey(attributes);
    }
    RegCloseKey(token);
}

// Deletes the token's whole subtree. Nothing happens when the Tokens key cannot be opened in that
// view.
void RemoveVoiceToken(const VoiceToken& voice, REGSAM view)
{
    HKEY tokens = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, VoiceTokensKey, 0, KEY_ALL_ACCESS | view, &tokens) != ERROR_SUCCESS)
        return;
    RegDeleteTreeW(tokens, voice.name.c_str());
    RegCloseKey(tokens);
}

// Undoes the recorder's escaping: \t, \n and \r become the control characters, and any other
// escaped unit, including a backslash, stands for itself. For example, "a\\b" gives "a\b". A
// backslash at the very end is kept as it is.
std::wstring Unescaped(std::wstring_view field)
{
    std::wstring text;
    for (size_t i = 0; i < field.size(); ++i) {
        if (field[i] != L'\\' || i + 1 == field.size()) {
            text += field[i];
            continue;
        }
        const wchar_t code = field[++i];
        text += code == L't' ? L'\t' : code == L'n' ? L'\n' : code == L'r' ? L'\r' : code;
    }
    return text;
}

// Splits at each tab and unescapes each piece. When no tab is left, tab - start is huge and substr
// takes the rest. Every line therefore gives at least one field, and "a\t\tb" gives "a", "", "b".
std::vector<std::wstring> Fields(const std::wstring& line)
{
    std::vector<std::wstring> fields;
    size_t start = 0;
    for (;;) {
        const size_t tab = line.find(L'\t', start);
        fields.push_back(Unescaped(std::wstring_view(line).substr(start, tab - start)));
        if (tab == std::wstring::npos)
            return fields;
        start = tab + 1;
    }
}

}  // namespace

// An empty name never matches. Otherwise both forms of id are accepted: the bare key name and the
// full HKEY_LOCAL_MACHINE path.
bool IsVoiceToken(std::wstring_view id, std::wstring_view name)
{
    const std::wstring path = L"HKEY_LOCAL_MACHINE\\" + std::wstring(VoiceTokensKey) + L"\\" + std::wstring(name);
    return !name.empty() && (id == name || id == path);
}

// Deletes any old record first, so Calls sees only this fixture's run. Saves the class's old
// server and threading model, then points the class at the recorder, or at a name beside it,
// before adding the tokens.
RecordedSpeech::RecordedSpeech(const Installation& installation, const std::vector<VoiceToken>& voices, Server server)
    : recordPath_(installation.Folder() + L"\\speech_record.txt"), voices_(voices)
{
    std::filesystem::remove(recordPath_);
    const HKEY key = CreateKey(SpVoiceServerKey, OwnView);
    if (!key)
        return;
    // Only the default value decides whether anything is put back later. The old ThreadingModel is
    // simply kept if it was read.
    hadServer_ = ReadString(key, nullptr, oldServer_);
    ReadString(key, L"ThreadingModel", oldThreadingModel_);
    const std::wstring recorder = WindowsPath(WORDMERE_SPEECH_RECORDER);
    // Missing appends ".missing.dll" to the recorder's path, so the server that gets loaded is not
    // the recorder.
    SetString(key, nullptr, server == Server::Recorder ? recorder : recorder + L".missing.dll");
    SetString(key, L"ThreadingModel", L"Both");
    RegCloseKey(key);
    for (const VoiceToken& voice : voices_)
        for (REGSAM view : BothViews)
            AddVoiceToken(voice, view);
}

// Undoes the constructor in reverse: it removes the tokens from both views, then restores the old
// server or deletes the default value.
RecordedSpeech::~RecordedSpeech()
{
    for (const VoiceToken& voice : voices_)
        for (REGSAM view : BothViews)
            RemoveVoiceToken(voice, view);
    const HKEY key = CreateKey(SpVoiceServerKey, OwnView);
    if (!key)
        return;
    if (hadServer_) {
        SetString(key, nullptr, oldServer_);
        SetString(key, L"ThreadingModel", oldThreadingModel_);
    } else {
        RegDeleteValueW(key, nullptr);
    }
    RegCloseKey(key);
}

// Has the NAME=value form of a process environment entry. The recorder reads SPEECH_RECORDER_LOG
// to find where to write.
std::wstring RecordedSpeech::EnvironmentEntry() const
{
    return L"SPEECH_RECORDER_LOG=" + recordPath_;
}

// Reads the whole record file as bytes and converts it from UTF-8. A buffer with as many units as
// bytes is always enough, because each UTF-8 byte gives at most one UTF-16 unit. A missing or
// empty file gives no calls.
std::vector<SpeechCall> RecordedSpeech::Calls() const
{
    std::ifstream file(std::filesystem::path(recordPath_), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    const std::string utf8 = bytes.str();
    std::wstring text(utf8.size(), L'\0');
    text.resize(static_cast<size_t>(
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), text.data(), static_cast<int>(text.size()))));
    std::vector<SpeechCall> calls;
    std::wistringstream lines(text);
    for (std::wstring line; std::getline(lines, line);) {
        const std::vector<std::wstring> fields = Fields(line);
        SpeechCall call;
        call.kind = fields[0];
        // Field layout by kind: SetVoice has the voice; Speak and SpeakNothing have decimal flags,
        // then the voice, then text for Speak only. Created, Released and too-short lines keep
        // only their kind.
        if (call.kind == L"SetVoice" && fields.size() > 1) {
            call.voice = fields[1];
        } else if ((call.kind == L"Speak" || call.kind == L"SpeakNothing") && fields.size() > 2) {
            // stoul throws if the flags field is not a number.
            call.flags = static_cast<DWORD>(std::stoul(fields[1]));
            call.voice = fields[2];
            if (fields.size() > 3)
                call.text = fields[3];
        }
        calls.push_back(call);
    }
    return calls;
}

// SpeakNothing calls are left out, because they carried no text.
std::vector<SpeechCall> RecordedSpeech::Spoken() const
{
    std::vector<SpeechCall> spoken;
    for (const SpeechCall& call : Calls())
        if (call.kind == L"Speak")
            spoken.push_back(call);
    return spoken;
}
