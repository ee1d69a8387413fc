// The user's own articles on disk, and laying them over a dictionary as it is loaded.
#include "dictionary/user_article_files.h"

#include <new>

#include "core/article_codec.h"
#include "core/language_files.h"
#include "program/file_replace.h"
#include "program/module_paths.h"
#include "program/system_error_text.h"

namespace {

// Another instance holds the lock only while it writes a small file; a stalled share gives up here.
constexpr DWORD LockWaitMilliseconds = 3000;
constexpr DWORD RetryMilliseconds = 20;
// Far beyond any user's articles; a file larger than this is not one the program wrote.
constexpr DWORD UserFileLimit = 256u << 20;

bool IsAbsent(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Sharing violations pass as soon as the other instance's save is done.
HANDLE OpenRetrying(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD flags)
{
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        const HANDLE file = CreateFileW(path.c_str(), access, share, nullptr, disposition, flags, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            return file;
        const DWORD error = GetLastError();
        // A lock file being deleted as its holder closes it refuses access until it is gone.
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) ||
            GetTickCount64() - start >= LockWaitMilliseconds) {
            SetLastError(error);
            return INVALID_HANDLE_VALUE;
        }
        Sleep(RetryMilliseconds);
    }
}

}  // namespace

std::wstring UserArticlesPath(const LanguagePair& pair, Direction direction)
{
    return PathBesideModule(u"\\Articles\\" + ComposeUserArticlesFileName(pair.From(direction), pair.To(direction)));
}

UserArticlesRead ReadUserArticles(const std::wstring& path)
{
    if (path.empty())
        return {ERROR_INVALID_NAME, {}};
    // Readers let a save move its new file over this one while they read.
    const HANDLE file = OpenRetrying(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, OPEN_EXISTING,
                                     FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {IsAbsent(error) ? ERROR_SUCCESS : error, {}};
    }
    UserArticlesRead result;
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE || high != 0 || size > UserFileLimit) {
        CloseHandle(file);
        return {ERROR_FILE_TOO_LARGE, {}};
    }
    std::string bytes;
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        CloseHandle(file);
        return {ERROR_NOT_ENOUGH_MEMORY, {}};
    }
    for (DWORD done = 0; done < size;) {
        DWORD read = 0;
        if (!ReadFile(file, bytes.data() + done, size - done, &read, nullptr) || read == 0) {
            const DWORD error = GetLastError();
            CloseHandle(file);
            return {error == ERROR_SUCCESS ? ERROR_HANDLE_EOF : error, {}};
        }
        done += read;
    }
    CloseHandle(file);
    DecodeArticleBytes(reinterpret_cast<uint8_t*>(bytes.data()), bytes.size());
    // An odd last byte is no unit; the records before it still count.
    result.text.resize(bytes.size() / 2);
    for (size_t i = 0; i < result.text.size(); ++i)
        result.text[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                               static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
    return result;
}

UserArticlesLock::UserArticlesLock(const std::wstring& path)
{
    // A file of its own, so the user's file can be replaced while the lock is held; it goes when its holder
    // closes it, a crashed one included.
    handle_ = OpenRetrying(path + L".lock", GENERIC_WRITE, 0, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE);
    if (handle_ == INVALID_HANDLE_VALUE)
        error_ = GetLastError();
}

UserArticlesLock::~UserArticlesLock()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
}

UserArticlesWrite WriteUserArticles(const std::wstring& path, std::u16string_view text)
{
    // An empty path would put the partial file in whatever folder is current.
    if (path.empty())
        return {ERROR_INVALID_NAME, L"write", path};
    const FileReplacement replacement = ReplaceFileContents(path, EncodeArticleText(text), 0, L"");
    if (replacement.Succeeded())
        return {};
    // The user is told of the partial file by its own name: making it is part of writing it.
    return {replacement.error, replacement.step == FileReplaceStep::Replace ? L"replace" : L"write",
            replacement.path};
}

std::wstring UserArticlesWriteMessage(const UserArticlesWrite& write)
{
    // A text of nothing but line ends says as little as none, so it gets the number too.
    std::wstring words = SystemErrorText(write.error, L"");
    if (words.empty())
        words = L"Error " + std::to_wstring(write.error) + L".";
    return L"The dictionary was not changed: could not " + write.step + L" " + write.path + L".\n\n" + words;
}
