// Article files: each read once into one block of its own and decoded in place.
#include "dictionary/article_files.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/article_codec.h"
#include "core/language_files.h"
#include "program/module_paths.h"
#include "program/system_error_text.h"
#include "core/user_articles.h"
#include "dictionary/user_article_files.h"
#include "program/wide_text.h"

namespace {

// Chunks small enough that a stop request is seen within a few milliseconds.
constexpr DWORD ReadChunkBytes = 4 << 20;
// Room after a text for the user's edits to be made in place: copying a large dictionary into a new block
// costs a fresh page for every 4 KB of it. Pages never written are never committed.
constexpr size_t EditRoomBytes = 1 << 20;

// A zero-filled block for a text of `bytes`, with room to grow and its closing zero unit.
uint8_t* AllocateTextBlock(uint64_t bytes, size_t& capacity)
{
    if (bytes > UINT32_MAX)
        return nullptr;
    const size_t blockSize = ArticleBlockSize(static_cast<uint32_t>(bytes));
    if (blockSize == 0 || blockSize > SIZE_MAX - EditRoomBytes)
        return nullptr;
    auto* block = static_cast<uint8_t*>(GlobalAlloc(GPTR, blockSize + EditRoomBytes));
    capacity = block ? blockSize + EditRoomBytes - sizeof(char16_t) : 0;
    return block;
}

}  // namespace

ArticleFileRead LayUserArticlesOver(const std::wstring& path, ArticleBuffer& buffer, std::u16string& userText)
{
    const UserArticlesRead read = ReadUserArticles(path);
    if (!read.Succeeded())
        return {ArticleFileRead::Outcome::Unreadable, read.error};
    userText = read.text;
    const std::vector<UserRecord> records = ReadUserRecords(read.text);
    if (records.empty() || !buffer.text)
        return {ArticleFileRead::Outcome::Loaded};
    try {
        std::u16string merged(buffer.decoded);
        FreeArticleBuffer(buffer);
        ApplyUserRecords(merged, records);
        buffer = MakeArticleBuffer(merged);
    } catch (const std::bad_alloc&) {
        FreeArticleBuffer(buffer);
    }
    return {ArticleFileRead::Outcome::Loaded};
}

ArticleFileRead ReadArticleFile(const std::wstring& path, ArticleBuffer& buffer, const std::atomic<bool>* stop)
{
    using Outcome = ArticleFileRead::Outcome;
    if (path.empty())
        return {Outcome::NotOpened};
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {Outcome::NotOpened};
    // A file of 4 GB or more would be read cut short; it counts as one whose size cannot be read.
    DWORD high = 0;
    const DWORD size = GetFileSize(file, &high);
    if (size == INVALID_FILE_SIZE || high != 0) {
        CloseHandle(file);
        return {Outcome::NotSized};
    }
    buffer.size = size;
    buffer.text = AllocateTextBlock(size, buffer.capacity);
    ArticleFileRead result{Outcome::Loaded};
    for (DWORD done = 0; buffer.text && done < size;) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            result = {Outcome::Stopped};
            break;
        }
        DWORD read = 0;
        const DWORD wanted = std::min(size - done, ReadChunkBytes);
        // A read that fails or ends before the size said is no dictionary: zeros in its place would decode to
        // junk, and a later save would write that over the file.
        const bool readSome = ReadFile(file, buffer.text + done, wanted, &read, nullptr);
        if (!readSome || read == 0) {
            const DWORD error = readSome ? ERROR_HANDLE_EOF : GetLastError();
            result = {Outcome::Unreadable, error == ERROR_SUCCESS ? ERROR_READ_FAULT : error};
            break;
        }
        done += read;
    }
    CloseHandle(file);
    if (result.outcome != Outcome::Loaded)
        FreeArticleBuffer(buffer);
    return result;
}

void FreeArticleBuffer(ArticleBuffer& buffer)
{
    if (buffer.text)
        GlobalFree(buffer.text);
    buffer = {};
}

std::wstring ArticleFilePath(const LanguagePair& pair, Direction direction)
{
    return PathBesideModule(ComposeArticleFileSuffix(pair.From(direction), pair.To(direction)));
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

ArticleFilesRead ReadArticleFiles(const LanguagePair& pair, const std::atomic<bool>& stop)
{
    using Outcome = ArticleFilesRead::Outcome;
    using File = ArticleFileRead::Outcome;
    ArticleFilesRead result;
    // A first file that cannot be sized counts as missing, as it always has; only the second has its own text.
    for (const Direction direction : BothDirections) {
        const std::wstring path = ArticleFilePath(pair, direction);
        const ArticleFileRead read = ReadArticleFile(path, result.Of(direction), &stop);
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
    if (!(result.buffers[0].text && result.buffers[0].size && result.buffers[1].text && result.buffers[1].size))
        return result;
    for (const Direction direction : BothDirections) {
        DecodeArticleBuffer(result.Of(direction));
        const std::wstring userPath = UserArticlesPath(pair, direction);
        const ArticleFileRead user = LayUserArticlesOver(userPath, result.Of(direction), result.UserTextOf(direction));
        if (user.outcome != File::Loaded) {
            result.outcome = Outcome::Unreadable;
            result.unreadablePath = userPath;
            result.error = user.error;
            FreeArticleFiles(result);
            return result;
        }
    }
    return result;
}

ArticleFilesRead ReadCheckedArticleFiles(const LanguagePair& pair, std::u16string& reason)
{
    ArticleFilesRead result;
    result.outcome = ArticleFilesRead::Outcome::Missing;
    for (const Direction direction : BothDirections) {
        const std::u16string name = ComposeArticleFileName(pair.From(direction), pair.To(direction));
        ArticleBuffer& buffer = result.Of(direction);
        const ArticleFileRead read = ReadArticleFile(ArticleFilePath(pair, direction), buffer);
        if (read.outcome != ArticleFileRead::Outcome::Loaded || !buffer.text) {
            if (read.outcome == ArticleFileRead::Outcome::Unreadable)
                reason = name + u" could not be read: " + ToU16(SystemErrorText(read.error, L"error " + std::to_wstring(read.error) + L"."));
            else
                reason = read.outcome != ArticleFileRead::Outcome::Loaded ? name + u" could not be opened." : u"there is not enough memory for " + name + u".";
            FreeArticleFiles(result);
            return result;
        }
        DecodeArticleBuffer(buffer);
        // The whole file must be records: a zero unit inside would cut the dictionary short unseen.
        if (!IsArticleText(std::u16string_view(reinterpret_cast<const char16_t*>(buffer.text), buffer.size / 2), buffer.size)) {
            reason = name + u" is not an article file.";
            FreeArticleFiles(result);
            return result;
        }
        const ArticleFileRead user =
            LayUserArticlesOver(UserArticlesPath(pair, direction), buffer, result.UserTextOf(direction));
        if (user.outcome != ArticleFileRead::Outcome::Loaded) {
            reason = ComposeUserArticlesFileName(pair.From(direction), pair.To(direction)) + u" could not be read: " +
                     ToU16(SystemErrorText(user.error, L"error " + std::to_wstring(user.error) + L"."));
            FreeArticleFiles(result);
            return result;
        }
        if (!buffer.text) {
            reason = u"there is not enough memory for " + name + u".";
            FreeArticleFiles(result);
            return result;
        }
    }
    result.outcome = ArticleFilesRead::Outcome::Read;
    return result;
}

void FreeArticleFiles(ArticleFilesRead& read)
{
    for (ArticleBuffer& buffer : read.buffers)
        FreeArticleBuffer(buffer);
}

void DecodeArticleBuffer(ArticleBuffer& buffer)
{
    DecodeArticleBytes(buffer.text, buffer.size);
    // The block is GlobalAlloc's, aligned for any type, and from here on read as UTF-16.
    buffer.decoded = ArticleTextView(reinterpret_cast<const char16_t*>(buffer.text), buffer.size);
}

ArticleBuffer MakeArticleBuffer(std::u16string_view decodedText)
{
    return MakeSplicedArticleBuffer(decodedText, 0, 0, {});
}

ArticleBuffer MakeSplicedArticleBuffer(std::u16string_view text, size_t from, size_t to, std::u16string_view insert)
{
    ArticleBuffer buffer;
    const uint64_t units = static_cast<uint64_t>(text.size()) - (to - from) + insert.size();
    if (units == 0)
        return buffer;
    buffer.text = AllocateTextBlock(units * sizeof(char16_t), buffer.capacity);
    if (!buffer.text)
        return buffer;
    buffer.size = static_cast<uint32_t>(units * sizeof(char16_t));
    auto* out = reinterpret_cast<char16_t*>(buffer.text);
    out = std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(from), out);
    out = std::copy(insert.begin(), insert.end(), out);
    std::copy(text.begin() + static_cast<std::ptrdiff_t>(to), text.end(), out);
    buffer.decoded = ArticleTextView(reinterpret_cast<const char16_t*>(buffer.text), buffer.size);
    return buffer;
}

bool FitsInPlace(const ArticleBuffer& buffer, size_t units)
{
    return buffer.text && units > 0 && units <= buffer.capacity / sizeof(char16_t) &&
           units * sizeof(char16_t) <= UINT32_MAX;
}

void SpliceInPlace(ArticleBuffer& buffer, size_t from, size_t to, std::u16string_view insert)
{
    auto* units = reinterpret_cast<char16_t*>(buffer.text);
    const size_t oldUnits = buffer.decoded.size();
    const size_t newUnits = oldUnits - (to - from) + insert.size();
    std::memmove(units + from + insert.size(), units + to, (oldUnits - to) * sizeof(char16_t));
    std::copy(insert.begin(), insert.end(), units + from);
    // Whatever followed the old text, up to the block's closing zero unit, is no part of the new one.
    const size_t blockUnits = buffer.capacity / sizeof(char16_t);
    const size_t oldEnd = std::max<size_t>(oldUnits, (buffer.size + 1) / 2);
    if (newUnits < oldEnd)
        std::fill(units + newUnits, units + std::min(oldEnd, blockUnits), u'\0');
    buffer.size = static_cast<uint32_t>(newUnits * sizeof(char16_t));
    buffer.decoded = ArticleTextView(units, buffer.size);
}
