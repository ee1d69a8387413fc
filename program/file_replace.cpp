// Replacing a file crash-safely: a flushed file beside the old one, a copy of the old one if asked, one move over it.
#include "program/file_replace.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE Get() const { return handle_; }
    bool Close()
    {
        const bool closed = !IsOpen() || CloseHandle(handle_);
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

FileReplacement Failed(FileReplaceStep step, const std::wstring& path)
{
    const DWORD error = GetLastError();
    return {error == ERROR_SUCCESS ? ERROR_GEN_FAILURE : error, step, path};
}

FileReplacement WritePartialFile(const std::wstring& partial, std::string_view bytes, DWORD shareMode)
{
    FileHandle file(CreateFileW(partial.c_str(), GENERIC_WRITE, shareMode, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return Failed(FileReplaceStep::CreatePartial, partial);
    // A full disk may show only when the data goes to the disk, so the flush and close count too.
    if (!WriteAllBytes(file.Get(), bytes) || !FlushFileBuffers(file.Get()) || !file.Close())
        return Failed(FileReplaceStep::WritePartial, partial);
    return {};
}

// Windows 10 1607 and later: the name moves over the old file even while others have it open, as a POSIX
// rename does; they go on reading the old file. The constants are those of the SDK, which gives them only to
// programs built for that version.
constexpr DWORD RenameReplaceIfExists = 0x1;
constexpr DWORD RenamePosixSemantics = 0x2;
constexpr auto FileRenameInfoExClass = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

bool RenameWithPosixSemantics(const std::wstring& partial, const std::wstring& path)
{
    FileHandle file(CreateFileW(partial.c_str(), DELETE | SYNCHRONIZE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsOpen())
        return false;
    const DWORD nameBytes = static_cast<DWORD>(path.size() * sizeof(wchar_t));
    std::vector<unsigned char> block(sizeof(FILE_RENAME_INFO) + nameBytes, 0);
    auto* rename = reinterpret_cast<FILE_RENAME_INFO*>(block.data());
    // The flags share their place with the older ReplaceIfExists, which older headers declare alone.
    const DWORD flags = RenameReplaceIfExists | RenamePosixSemantics;
    std::memcpy(block.data(), &flags, sizeof flags);
    rename->RootDirectory = nullptr;
    rename->FileNameLength = nameBytes;
    std::memcpy(rename->FileName, path.c_str(), nameBytes);
    return SetFileInformationByHandle(file.Get(), FileRenameInfoExClass, rename, static_cast<DWORD>(block.size()));
}

bool IsAccessDenied(DWORD error)
{
    return error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT;
}

// MoveFileExW's replace fails on Windows (not under Wine, whose rename is POSIX's) whenever anyone has the old
// file open, another instance reading it or a virus scanner or backup tool, even sharing it for deletion.
// So: the POSIX rename where Windows has it; else ReplaceFileW, which replaces a file open that way; the move
// last, for a new file and for file systems that know neither. Access denied means a read-only file or folder,
// which no other call changes, so it is said at once.
bool MoveOver(const std::wstring& partial, const std::wstring& path)
{
    if (RenameWithPosixSemantics(partial, path))
        return true;
    if (IsAccessDenied(GetLastError()))
        return false;
    if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
        if (ReplaceFileW(path.c_str(), partial.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
            return true;
        // A replacement that could not be moved in leaves it beside a removed old file: the move finishes it.
        if (IsAccessDenied(GetLastError()))
            return false;
    }
    return MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

}  // namespace

// WriteFile takes at most 4 GiB a call; the files written stay below that, but the loop costs nothing.
bool WriteAllBytes(HANDLE file, std::string_view bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr))
            return false;
        if (written == 0) {
            SetLastError(ERROR_WRITE_FAULT);
            return false;
        }
        done += written;
    }
    return true;
}

FileReplacement ReplaceFileContents(const std::wstring& path, std::string_view bytes, DWORD shareMode,
                                    const std::wstring& backupPath)
{
    const std::wstring partial = path + L".partial";
    FileReplacement replacement = WritePartialFile(partial, bytes, shareMode);
    // The old file stays in place until the move: a crash at any step leaves either it or the new one.
    if (replacement.Succeeded() && !backupPath.empty() && !CopyFileW(path.c_str(), backupPath.c_str(), FALSE))
        replacement = Failed(FileReplaceStep::KeepCopy, path);
    if (replacement.Succeeded() && !MoveOver(partial, path))
        replacement = Failed(FileReplaceStep::Replace, path);
    if (!replacement.Succeeded())
        DeleteFileW(partial.c_str());
    return replacement;
}
