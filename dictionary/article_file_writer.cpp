// Writing an article file crash-safely: a flushed file beside the old one, a backup, and one move over it.
#include "dictionary/article_file_writer.h"

#include <algorithm>

#include "core/article_codec.h"
#include "program/system_error_text.h"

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

// WriteFile takes at most 4 GiB a call; article files stay below that, but the loop costs nothing.
bool WriteAll(HANDLE file, const std::string& bytes)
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

ArticleFileWrite Failed(const wchar_t* step, const std::wstring& path)
{
    const DWORD error = GetLastError();
    return {error == ERROR_SUCCESS ? ERROR_GEN_FAILURE : error, step, path};
}

ArticleFileWrite WritePartialFile(const std::wstring& partial, std::u16string_view text)
{
    const std::string bytes = EncodeArticleText(text);
    FileHandle file(CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
    if (!file.IsOpen())
        return Failed(L"write", partial);
    // A full disk may show only when the data goes to the disk, so the flush and close count too.
    if (!WriteAll(file.Get(), bytes) || !FlushFileBuffers(file.Get()) || !file.Close())
        return Failed(L"write", partial);
    return {};
}

}  // namespace

ArticleFileWrite WriteArticleFile(const std::wstring& path, std::u16string_view text)
{
    // An empty path would put the partial file in whatever folder is current.
    if (path.empty())
        return {ERROR_INVALID_NAME, L"write", path};
    const std::wstring partial = path + L".partial";
    const std::wstring backup = path + L".bak";
    ArticleFileWrite write = WritePartialFile(partial, text);
    // The old file stays in place until the move: a crash at any step leaves either it or the new one.
    if (write.Succeeded() && !CopyFileW(path.c_str(), backup.c_str(), FALSE))
        write = Failed(L"keep a copy of", path);
    if (write.Succeeded() &&
        !MoveFileExW(partial.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        write = Failed(L"replace", path);
    if (!write.Succeeded())
        DeleteFileW(partial.c_str());
    return write;
}

std::wstring ArticleFileWriteMessage(const ArticleFileWrite& write)
{
    // A text of nothing but line ends says as little as none, so it gets the number too.
    std::wstring words = SystemErrorText(write.error, L"");
    if (words.empty())
        words = L"Error " + std::to_wstring(write.error) + L".";
    return L"The dictionary was not changed: could not " + write.step + L" " + write.path + L".\n\n" + words;
}
