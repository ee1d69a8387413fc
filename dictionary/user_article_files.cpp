// The user's own articles on disk, and laying them over a dictionary as it is loaded.
#include "dictionary/user_article_files.h"

#include "core/articles/article_codec.h"
#include "core/languages/language_files.h"
#include "core/messages/user_messages.h"
#include "program/file_replace.h"
#include "program/module_paths.h"
#include "program/system_error_text.h"
#include "program/whole_file.h"
#include "program/wide_text.h"

namespace {

// Far beyond any user's articles; a file larger than this is not one the program wrote.
constexpr DWORD UserFileLimit = 256u << 20;

bool IsAbsent(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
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
    const HANDLE file = OpenRetrying(ReadablePath(path), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        return {IsAbsent(error) ? ERROR_SUCCESS : error, {}};
    }
    // Read straight into the text's own units and decoded there: one copy of the file in memory, not two,
    // which a 32-bit process may not have room for.
    UserArticlesRead result;
    const DWORD error = ReadWholeFile(file, UserFileLimit, result.text);
    CloseHandle(file);
    if (error != ERROR_SUCCESS)
        return {error, {}};
    auto* bytes = reinterpret_cast<uint8_t*>(result.text.data());
    DecodeArticleBytes(bytes, result.text.size() * 2);
    for (char16_t& unit : result.text)
        unit = static_cast<char16_t>(reinterpret_cast<const uint8_t*>(&unit)[0] |
                                     reinterpret_cast<const uint8_t*>(&unit)[1] << 8);
    return result;
}

UserArticlesWrite WriteUserArticles(const std::wstring& path, std::u16string_view text)
{
    // An empty path would put the partial file in whatever folder is current.
    if (path.empty())
        return {ERROR_INVALID_NAME, L"write", path};
    const FileReplacement replacement = ReplaceFileContents(path, EncodeArticleText(text), 0, L"");
    if (replacement.Succeeded())
        return {};
    if (replacement.keptPartial)
        return {replacement.error, L"keep", replacement.path};
    // The user is told of the partial file by its own name: making it is part of writing it.
    return {replacement.error, replacement.step == FileReplaceStep::Replace ? L"replace" : L"write",
            replacement.path};
}

namespace {

std::wstring ErrorWords(DWORD error)
{
    // A text of nothing but line ends says as little as none, so it gets the number too.
    std::wstring words = SystemErrorText(error, L"");
    if (words.empty())
        words = L"Error " + std::to_wstring(error) + L".";
    return words;
}

}  // namespace

std::wstring UserArticlesWriteMessage(const UserArticlesWrite& write)
{
    if (write.step == UnreadableUserArticlesStep)
        return UnreadableUserArticlesMessage(write.path, write.error);
    if (write.step == L"keep")
        return ToWide(UserArticlesKeptApartMessage(ToU16(write.path), ToU16(ErrorWords(write.error))));
    return ToWide(UserArticlesNotChangedMessage(ToU16(write.step), ToU16(write.path), ToU16(ErrorWords(write.error))));
}

std::wstring UnreadableUserArticlesMessage(const std::wstring& path, DWORD error)
{
    return ToWide(UserArticlesNotReadMessage(ToU16(path), ToU16(ErrorWords(error))));
}
