// Replacing a file crash-safely: a flushed file beside the old one, a copy of the old one if asked, one move over it.
#include "program/file_replace.h"

#include <algorithm>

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
    if (replacement.Succeeded() &&
        !MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        replacement = Failed(FileReplaceStep::Replace, path);
    if (!replacement.Succeeded())
        DeleteFileW(partial.c_str());
    return replacement;
}
