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

bool Exists(const std::wstring& path)
{
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool MoveIn(const std::wstring& partial, const std::wstring& path)
{
    return FileMoves().moveFile(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

// MoveFileExW's replace fails on Windows (not under Wine, whose rename is POSIX's) whenever anyone has the old
// file open, another instance reading it or a virus scanner or backup tool, even sharing it for deletion.
// So: the POSIX rename where Windows has it; else ReplaceFileW, which replaces a file open that way; the move
// last, for a new file and for file systems that know neither. Access denied means a read-only file or folder,
// which no other call changes, so it is said at once.
bool MoveOver(const std::wstring& partial, const std::wstring& path)
{
    if (FileMoves().renamePosix(partial, path))
        return true;
    if (IsAccessDenied(GetLastError()))
        return false;
    if (Exists(path)) {
        // With a name for the old file, ReplaceFileW that fails with 1176 leaves both files where they were,
        // and with 1177 the old one under that name, never nowhere; the name goes once it is done with.
        const std::wstring previous = path + L".replaced";
        if (FileMoves().replaceFile(path.c_str(), partial.c_str(), previous.c_str(), REPLACEFILE_IGNORE_MERGE_ERRORS,
                                    nullptr, nullptr)) {
            FileMoves().deleteFile(previous.c_str());
            return true;
        }
        const DWORD error = GetLastError();
        if (IsAccessDenied(error))
            return false;
        if (!Exists(path)) {
            // The old file has left its name (1177, or 1176 from a system that ignored the name): the new one,
            // whole and flushed, must take it, so the move is tried again while whoever holds it lets go.
            const ULONGLONG start = GetTickCount64();
            while (!MoveIn(partial, path)) {
                if (GetTickCount64() - start >= MoveRetryMilliseconds)
                    return false;
                Sleep(50);
            }
            FileMoves().deleteFile(previous.c_str());
            return true;
        }
        SetLastError(error);
    }
    return MoveIn(partial, path);
}

}  // namespace

FileMoveCalls SystemFileMoves()
{
    return {RenameWithPosixSemantics, ReplaceFileW, MoveFileExW, DeleteFileW};
}

FileMoveCalls& FileMoves()
{
    static FileMoveCalls calls = SystemFileMoves();
    return calls;
}

namespace {

// Another instance holds a lock only while it writes a small file; a stalled share gives up here.
constexpr DWORD LockWaitMilliseconds = 3000;
constexpr DWORD RetryMilliseconds = 20;

// Whether the folder lists a file at `path`: one being deleted as its holder closes it is still listed.
bool IsListed(const std::wstring& path)
{
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(path.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    FindClose(search);
    return true;
}

}  // namespace

// Sharing violations pass as soon as the other instance's save is done. Access denied passes only for a lock
// file being deleted as its holder closes it; for anything else (a read-only folder, a file the user may not
// read) waiting changes nothing, so it is said at once.
HANDLE OpenRetrying(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        const DWORD error = GetLastError();
        const bool passing =
            error == ERROR_SHARING_VIOLATION || (error == ERROR_ACCESS_DENIED && IsListed(path));
        if (!passing || GetTickCount64() - start >= LockWaitMilliseconds) {
            SetLastError(error);
            return INVALID_HANDLE_VALUE;
        }
        Sleep(RetryMilliseconds);
    }
}

FileLock::FileLock(const std::wstring& path)
{
    handle_ = OpenRetrying(path + L".lock", GENERIC_WRITE, 0, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE);
    if (handle_ == INVALID_HANDLE_VALUE)
        error_ = GetLastError();
}

FileLock::~FileLock()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
}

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
    // A partial file kept by an earlier save is the only copy: it is put in place before a new one is written
    // under its name.
    if (!Exists(path) && Exists(partial) && !MoveIn(partial, path)) {
        FileReplacement kept = Failed(FileReplaceStep::Replace, partial);
        kept.keptPartial = true;
        return kept;
    }
    FileReplacement replacement = WritePartialFile(partial, bytes, shareMode);
    // The old file stays in place until the move: a crash at any step leaves either it or the new one.
    if (replacement.Succeeded() && !backupPath.empty() && !CopyFileW(path.c_str(), backupPath.c_str(), FALSE))
        replacement = Failed(FileReplaceStep::KeepCopy, path);
    if (replacement.Succeeded() && !MoveOver(partial, path))
        replacement = Failed(FileReplaceStep::Replace, path);
    if (replacement.Succeeded())
        return replacement;
    // Without the old file under its name, the partial one is the only copy of anything: it stays, and says so.
    if (!Exists(path) && Exists(partial) && replacement.step == FileReplaceStep::Replace) {
        replacement.path = partial;
        replacement.keptPartial = true;
        return replacement;
    }
    FileMoves().deleteFile(partial.c_str());
    return replacement;
}

std::wstring ReadablePath(const std::wstring& path)
{
    const std::wstring partial = path + L".partial";
    return !Exists(path) && Exists(partial) ? partial : path;
}
