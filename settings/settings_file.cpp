// Settings file: read whole into the typed options at start-up and before every save; written from them.
#include "settings/settings_file.h"

#include <windows.h>

#include <string>

#include "core/messages/user_messages.h"
#include "program/file_replace.h"
#include "program/module_paths.h"
#include "program/system_error_text.h"
#include "program/whole_file.h"
#include "program/wide_text.h"

StoredOptions Options;

namespace {

constexpr std::u16string_view SettingsFileSuffix = u"\\Configuration.dat";

// The file holds three short lines; a huge one is garbage, and reading stops at its first long line anyway.
constexpr DWORD SettingsReadLimit = 4 * 1024 * 1024;

constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A read-only file refuses writing on Windows whoever asks; said outright so that it holds for an
// administrator's account, and for a file system that only knows the attribute, alike.
bool IsReadOnlyFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

SettingsEntries ReadSettingsFile(const std::wstring& path)
{
    // Opened for update, as the options dialog later writes the same file: one that cannot be written
    // (read-only, or a folder without write access) counts as absent.
    const HANDLE file = path.empty() || IsReadOnlyFile(path) ? INVALID_HANDLE_VALUE
                                     : CreateFileW(ReadablePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, ShareAll, nullptr,
                                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    SettingsEntries entries;
    if (file != INVALID_HANDLE_VALUE) {
        try {
            std::string bytes;
            if (ReadWholeFile(file, SettingsReadLimit, bytes, BeyondLimit::Cut) == ERROR_SUCCESS)
                entries = ParseSettings(bytes);
        } catch (...) {
            entries.clear();
        }
        CloseHandle(file);
    }
    return entries;
}

DWORD ErrorOr(DWORD fallback)
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? fallback : error;
}

// The file as a save reads it afresh. A file that is there but cannot be read (locked by another program, a
// failing disk) is an error, never an empty file: defaults and one change must not be written over it.
struct SettingsRead {
    DWORD error = ERROR_SUCCESS;
    SettingsEntries entries;
};
SettingsRead ReadSettingsForSave(const std::wstring& path)
{
    if (path.empty())
        return {};
    const HANDLE file = CreateFileW(ReadablePath(path).c_str(), GENERIC_READ, ShareAll, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {};
        return {error == ERROR_SUCCESS ? DWORD{ERROR_READ_FAULT} : error, {}};
    }
    SettingsRead read;
    std::string bytes;
    read.error = ReadWholeFile(file, SettingsReadLimit, bytes, BeyondLimit::Cut);
    CloseHandle(file);
    try {
        if (read.error == ERROR_SUCCESS)
            read.entries = ParseSettings(bytes);
    } catch (...) {
        read.error = ERROR_NOT_ENOUGH_MEMORY;
    }
    return read;
}

// When the folder refuses a second file the file itself is written over, which a failure can leave cut short;
// said as a failure, like any other.
DWORD WriteInPlace(const std::wstring& path, const std::string& bytes)
{
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_WRITE, ShareAll, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ErrorOr(ERROR_WRITE_FAULT);
    const bool written = WriteAllBytes(file, bytes) && SetEndOfFile(file) && FlushFileBuffers(file);
    const DWORD error = written ? ERROR_SUCCESS : ErrorOr(ERROR_WRITE_FAULT);
    const bool closed = CloseHandle(file);
    if (error != ERROR_SUCCESS)
        return error;
    return closed ? ERROR_SUCCESS : ErrorOr(ERROR_WRITE_FAULT);
}

DWORD WriteSettingsFile(const std::wstring& path, const std::string& bytes)
{
    if (path.empty())
        return ERROR_FILENAME_EXCED_RANGE;
    if (IsReadOnlyFile(path))
        return ERROR_ACCESS_DENIED;
    // Written beside the file and then put in its place, so a failed write never leaves half a file. The
    // partial file is this save's alone: the lock keeps another instance's save out until it is in place.
    const FileReplacement replaced = ReplaceFileContents(path, bytes, 0, L"");
    if (replaced.step == FileReplaceStep::CreatePartial)
        return WriteInPlace(path, bytes);
    return replaced.error;
}

}  // namespace

void LoadSettings()
{
    Options = ReadStoredOptions(ReadSettingsFile(PathBesideModule(SettingsFileSuffix)));
}

SettingsSave SaveSettings(const std::function<void(StoredOptions&)>& change)
{
    SettingsSave save;
    save.path = PathBesideModule(SettingsFileSuffix);
    // Two instances saving at once would each write their change over the other's, or into one partial file.
    // A folder that refuses new files refuses the lock too; the file is then written in place, unlocked.
    const FileLock lock(save.path);
    const bool folderRefusesFiles = lock.Error() == ERROR_ACCESS_DENIED || lock.Error() == ERROR_WRITE_PROTECT;
    if (!save.path.empty() && !lock.Held() && !folderRefusesFiles) {
        save.error = lock.Error();
        change(Options);
        return save;
    }
    const SettingsRead fresh = ReadSettingsForSave(save.path);
    if (fresh.error != ERROR_SUCCESS) {
        save.error = fresh.error;
        change(Options);
        return save;
    }
    StoredOptions options = ReadStoredOptions(fresh.entries);
    change(options);
    const std::string bytes = FormatStoredOptions(options);
    save.error = WriteSettingsFile(save.path, bytes);
    Options = options;
    return save;
}

std::wstring SettingsSaveMessage(const SettingsSave& save)
{
    return ToWide(OptionsNotSavedMessage(
        ToU16(save.path), ToU16(SystemErrorText(save.error, L"Error " + std::to_wstring(save.error) + L"."))));
}
