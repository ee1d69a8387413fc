// Writing a file in place of the old one: a failure or a crash leaves the old file whole.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Where a replacement stopped: making or writing the file beside the old one, copying the old one, moving.
enum class FileReplaceStep { None, CreatePartial, WritePartial, KeepCopy, Replace };

// What went wrong, if anything: the step, the file it was done on and the system's error code. When the old
// file had already left its name and the new one could not take it, `keptPartial` is set: the new bytes are
// whole in `path` (the partial file), which ReadablePath gives until a later save puts it in place.
struct FileReplacement {
    DWORD error = ERROR_SUCCESS;
    FileReplaceStep step = FileReplaceStep::None;
    std::wstring path;
    bool keptPartial = false;
    bool Succeeded() const { return error == ERROR_SUCCESS; }
};

// Writes `bytes` to `path`.partial, opened with `shareMode`, flushes it to disk, copies the old file to
// `backupPath` unless that is empty, and moves the new one over the old in one step. On failure `path` is as it
// was and the partial file is removed, or, when the old file is gone from its name, the partial file is kept.
FileReplacement ReplaceFileContents(const std::wstring& path, std::string_view bytes, DWORD shareMode,
                                    const std::wstring& backupPath);

// The file to read for `path`: `path` itself, or its partial file when `path` is missing and that is there, which
// a replace that could not move it in left whole (it is flushed before any rename).
std::wstring ReadablePath(const std::wstring& path);

// The calls that put a file in place, which the tests replace: Windows fails them in ways Wine never does.
struct FileMoveCalls {
    bool (*renamePosix)(const std::wstring& from, const std::wstring& to);
    BOOL(WINAPI* replaceFile)(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD flags, LPVOID, LPVOID);
    BOOL(WINAPI* moveFile)(LPCWSTR from, LPCWSTR to, DWORD flags);
    BOOL(WINAPI* deleteFile)(LPCWSTR path);
};
// The calls in use, the system's unless a test set others; and the system's own.
FileMoveCalls& FileMoves();
FileMoveCalls SystemFileMoves();
// How long a new file whose old one already left its name is tried again to be moved in: a virus scanner or
// sync client holding it lets go within a second or two.
constexpr DWORD MoveRetryMilliseconds = 2000;

// Opens `path` as CreateFileW does, trying again for up to 3 s while another instance has it (a sharing
// violation, or access denied for a lock file being deleted as its holder closes it).
HANDLE OpenRetrying(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags);

// Held while a save reads a file afresh and replaces it; another instance waits for it a short while. A file of
// its own beside the one it guards, so that one can be replaced while the lock is held; it goes when its
// holder closes it, a crashed one included.
class FileLock {
public:
    explicit FileLock(const std::wstring& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
    DWORD Error() const { return error_; }

private:
    HANDLE handle_ = INVALID_HANDLE_VALUE;
    DWORD error_ = ERROR_SUCCESS;
};

// Writes every byte, in as many calls as it takes.
bool WriteAllBytes(HANDLE file, std::string_view bytes);
