// Article files: each mapped read-only and searched as stored, never copied or decoded whole.
#include "dictionary/article_files.h"

#include <windows.h>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "core/articles/article_text.h"
#include "core/languages/language_files.h"
#include "dictionary/mapped_file.h"
#include "program/module_paths.h"
#include "program/system_error_text.h"
#include "core/articles/user_articles.h"
#include "core/messages/user_messages.h"
#include "dictionary/user_article_files.h"
#include "program/wide_text.h"

namespace {

// The last bytes of a file are read before it is mapped: a file that does not read whole (a failing medium, a
// file whose size says more than it holds) is no dictionary, and a mapping would show zeros in its place.
constexpr DWORD TailCheckBytes = 4096;

bool ReadsWhole(HANDLE file, DWORD size, DWORD& error)
{
    const DWORD wanted = std::min(size, TailCheckBytes);
    const DWORD start = size - wanted;
    std::vector<uint8_t> tail(wanted);
    DWORD read = 0;
    for (DWORD done = 0; done < wanted; done += read) {
        OVERLAPPED at{};
        at.Offset = start + done;
        if (!ReadFile(file, tail.data() + done, wanted - done, &read, &at)) {
            error = GetLastError() == ERROR_SUCCESS ? DWORD{ERROR_READ_FAULT} : GetLastError();
            return false;
        }
        // Ended before the size said.
        if (read == 0) {
            error = ERROR_HANDLE_EOF;
            return false;
        }
    }
    return true;
}

}  // namespace

std::wstring ArticleFileErrorText(DWORD error)
{
    if (error == ArticleFileTooLarge)
        return ToWide(ArticleFileTooLargeWords(sizeof(void*)));
    return SystemErrorText(error, L"error " + std::to_wstring(error) + L".");
}

ArticleFileRead LayUserArticlesOver(const std::wstring& path, ArticleBuffer& buffer, std::u16string& userText)
{
    buffer.dictionary = buffer.text;
    userText.clear();
    // Every allocation here runs on the reader thread, where nothing else would catch it: a user's file too
    // large to hold fails as the user's file.
    try {
        UserArticlesRead read = ReadUserArticles(path);
        if (!read.Succeeded())
            return {ArticleFileRead::Outcome::Unreadable, read.error};
        const std::vector<UserRecord> records = ReadUserRecords(read.text);
        if (!records.empty() && buffer.size)
            ApplyUserRecords(buffer.text, records);
        userText = std::move(read.text);
    } catch (const std::bad_alloc&) {
        buffer.text = buffer.dictionary;
        userText.clear();
        return {ArticleFileRead::Outcome::Unreadable, ERROR_NOT_ENOUGH_MEMORY};
    }
    return {ArticleFileRead::Outcome::Loaded};
}

ArticleFileRead ReadArticleFile(const std::wstring& path, ArticleBuffer& buffer, const std::atomic<bool>* stop)
{
    using Outcome = ArticleFileRead::Outcome;
    buffer = {};
    if (path.empty())
        return {Outcome::NotOpened};
    // Others may read the file, never change it while it is mapped; Windows refuses to replace a mapped file.
    const HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_RANDOM_ACCESS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {Outcome::NotOpened};
    // A file of 4 GB or more counts as one whose size cannot be read, as it always has.
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE || high != 0) {
        CloseHandle(file);
        return {Outcome::NotSized};
    }
    if (size == 0) {
        CloseHandle(file);
        buffer.text = PieceText::OfStored({}, nullptr);
        return {Outcome::Loaded};
    }
    DWORD error = ERROR_SUCCESS;
    if (!ReadsWhole(file, size, error)) {
        CloseHandle(file);
        return {Outcome::Unreadable, error};
    }
    if (stop && stop->load(std::memory_order_relaxed)) {
        CloseHandle(file);
        return {Outcome::Stopped};
    }
    // The handle stays open while the file is mapped, so that its sharing keeps writers out.
    const std::shared_ptr<MappedFile> mapped = MappedFile::Map(file, size, error);
    if (!mapped) {
        // A 32-bit process may have no free stretch of address space as long as the file.
        const bool tooLarge = error == ERROR_NOT_ENOUGH_MEMORY || error == ERROR_COMMITMENT_LIMIT;
        return {Outcome::Unreadable, tooLarge ? ArticleFileTooLarge : error == ERROR_SUCCESS ? DWORD{ERROR_READ_FAULT} : error};
    }
    const void* view = mapped->View();
    try {
        buffer.file = mapped;
        const std::shared_ptr<const void> keeper(mapped, view);
        const auto* units = static_cast<const char16_t*>(view);
        buffer.text = PieceText::OfStored(std::u16string_view(units, size / 2), keeper);
        buffer.size = size;
        // An odd last byte is the low byte of a unit whose high byte is zero, as a zero-filled block read it.
        if (size % 2 != 0) {
            const auto last = static_cast<char16_t>(static_cast<const uint8_t*>(view)[size - 1] | (StoredUnit(0) & 0xFF00));
            if (buffer.text.size() == size / 2 && PlainUnit(last) != 0)
                buffer.text.Splice(size / 2, size / 2, std::u16string(1, PlainUnit(last)));
        }
    } catch (const std::bad_alloc&) {
        buffer = {};
        return {Outcome::Unreadable, ERROR_NOT_ENOUGH_MEMORY};
    }
    return {Outcome::Loaded};
}

ArticleFileCheck CheckArticleFile(const std::wstring& path, ArticleBuffer& buffer)
{
    using Outcome = ArticleFileCheck::Outcome;
    const ArticleFileRead read = ReadArticleFile(path, buffer);
    switch (read.outcome) {
    case ArticleFileRead::Outcome::Loaded:
        break;
    case ArticleFileRead::Outcome::NotOpened:
    case ArticleFileRead::Outcome::NotSized: {
        const DWORD error = GetLastError();
        return {Outcome::NotOpened, error == ERROR_SUCCESS ? DWORD{ERROR_READ_FAULT} : error};
    }
    case ArticleFileRead::Outcome::Unreadable:
    case ArticleFileRead::Outcome::Stopped:
        return {Outcome::Unreadable, read.error == ERROR_SUCCESS ? DWORD{ERROR_READ_FAULT} : read.error};
    }
    // The whole file must be records: a zero unit inside would cut the dictionary short unseen.
    const bool articles = IsArticleText(buffer.text, buffer.size);
    // A read of the whole file that faulted read zeros where the records were.
    DWORD lost = ERROR_SUCCESS;
    if (buffer.file && buffer.file->Lost(lost)) {
        FreeArticleBuffer(buffer);
        return {Outcome::Unreadable, lost};
    }
    if (!articles) {
        FreeArticleBuffer(buffer);
        return {Outcome::NotArticles};
    }
    return {Outcome::Sound};
}

void FreeArticleBuffer(ArticleBuffer& buffer)
{
    buffer = {};
}

std::wstring ArticlesFolder()
{
    return PathBesideModule(u"\\Articles");
}

std::wstring ArticleFilePath(const LanguagePair& pair, Direction direction)
{
    return PathBesideModule(ComposeArticleFileSuffix(pair.From(direction), pair.To(direction)));
}

namespace {

bool BothArticleFilesExist(std::u16string_view language)
{
    LanguagePair pair;
    pair.second = language;
    for (const Direction direction : BothDirections) {
        const std::wstring path = ArticleFilePath(pair, direction);
        const DWORD attributes = path.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return false;
    }
    return true;
}

}  // namespace

std::optional<std::u16string> FindSecondLanguage(std::u16string_view stored)
{
    if (IsUsableLanguageName(stored) && BothArticleFilesExist(stored))
        return std::u16string(stored);
    const std::wstring pattern = PathBesideModule(ArticleFilePattern);
    WIN32_FIND_DATAW found;
    const HANDLE search = pattern.empty() ? INVALID_HANDLE_VALUE : FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return std::nullopt;
    FindClose(search);
    return LanguageFromArticleFileName(ToU16(found.cFileName));
}

uint64_t ArticleFilesBytes(const LanguagePair& pair)
{
    uint64_t bytes = 0;
    for (const Direction direction : BothDirections) {
        WIN32_FILE_ATTRIBUTE_DATA attributes;
        const std::wstring path = ArticleFilePath(pair, direction);
        if (!path.empty() && GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes))
            bytes += (uint64_t{attributes.nFileSizeHigh} << 32) | attributes.nFileSizeLow;
    }
    return bytes;
}

namespace {

// A user's file that cannot be read leaves the side with the dictionary alone, and its error for the message.
void LayUserFileOver(const LanguagePair& pair, Direction direction, ArticleFilesRead::Side& side)
{
    side.userError = LayUserArticlesOver(UserArticlesPath(pair, direction), side.buffer, side.userText).error;
}

}  // namespace

ArticleFilesRead ReadArticleFiles(const LanguagePair& pair, const std::atomic<bool>& stop)
{
    using Outcome = ArticleFilesRead::Outcome;
    using File = ArticleFileRead::Outcome;
    ArticleFilesRead result;
    // A first file that cannot be sized counts as missing, as it always has; only the second has its own text.
    for (const Direction direction : BothDirections) {
        const std::wstring path = ArticleFilePath(pair, direction);
        const ArticleFileRead read = ReadArticleFile(path, result.Of(direction).buffer, &stop);
        switch (read.outcome) {
        case File::Loaded:
            result.outcome = Outcome::Read;
            continue;
        case File::NotOpened:
            result.outcome = Outcome::Missing;
            break;
        case File::NotSized:
            result.outcome = direction == Direction::ToEnglish ? Outcome::Unsized : Outcome::Missing;
            break;
        case File::Unreadable:
            result.outcome = Outcome::Unreadable;
            result.unreadablePath = path;
            result.error = read.error;
            break;
        case File::Stopped:
            result.outcome = Outcome::Stopped;
            break;
        }
        break;
    }
    if (result.outcome != Outcome::Read) {
        FreeArticleFiles(result);
        return result;
    }
    if (!(result.sides[0].buffer.size && result.sides[1].buffer.size))
        return result;
    for (const Direction direction : BothDirections)
        LayUserFileOver(pair, direction, result.Of(direction));
    return result;
}

ArticleFilesRead ReadCheckedArticleFiles(const LanguagePair& pair, std::u16string& reason)
{
    ArticleFilesRead result;
    result.outcome = ArticleFilesRead::Outcome::Missing;
    for (const Direction direction : BothDirections) {
        const std::u16string name = ComposeArticleFileName(pair.From(direction), pair.To(direction));
        ArticleBuffer& buffer = result.Of(direction).buffer;
        const ArticleFileCheck check = CheckArticleFile(ArticleFilePath(pair, direction), buffer);
        switch (check.outcome) {
        case ArticleFileCheck::Outcome::Sound:
            break;
        case ArticleFileCheck::Outcome::NotOpened:
            reason = UnopenedArticleFileReason(name);
            break;
        case ArticleFileCheck::Outcome::Unreadable:
            reason = UnreadableArticleFileReason(name, ToU16(ArticleFileErrorText(check.error)));
            break;
        case ArticleFileCheck::Outcome::NotArticles:
            reason = NotArticleFileReason(name);
            break;
        }
        if (check.outcome != ArticleFileCheck::Outcome::Sound) {
            FreeArticleFiles(result);
            return result;
        }
        LayUserFileOver(pair, direction, result.Of(direction));
    }
    result.outcome = ArticleFilesRead::Outcome::Read;
    return result;
}

void FreeArticleFiles(ArticleFilesRead& read)
{
    for (ArticleFilesRead::Side& side : read.sides)
        FreeArticleBuffer(side.buffer);
}
