// Article files: read once into one block each, decoded in place, kept until the window goes or a language
// replaces them.
#include "dictionary/article_files.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/article_codec.h"
#include "dictionary/headword_indexing.h"
#include "core/language_files.h"
#include "core/web_links.h"
#include "core/language_pair.h"
#include "program/module_paths.h"
#include "program/program_handles.h"
#include "program/wide_text.h"

namespace {

ArticleBuffer ArticleBuffers[2];
uint32_t TextGenerations[2];

enum class FileRead { Loaded, NotOpened, NotSized, Stopped };

const wchar_t InfoCaption[] = L"Info Message";

void ShowArticleMessage(std::u16string (*compose)(std::u16string_view))
{
    // Out of memory for the text: the box is skipped rather than taking the program down.
    try {
        const std::wstring text = ToWide(compose(BaseUrl));
        MessageBoxW(MainWindow, text.c_str(), InfoCaption, MB_OK);
    } catch (...) {
    }
}

std::wstring ArticleFilePathOf(std::u16string_view fromLanguage, std::u16string_view toLanguage)
{
    return PathBesideModule(ComposeArticleFileSuffix(fromLanguage, toLanguage));
}

// Chunks small enough that a stop request is seen within a few milliseconds.
constexpr DWORD ReadChunkBytes = 4 << 20;

FileRead ReadArticleFile(std::u16string_view fromLanguage, std::u16string_view toLanguage, ArticleBuffer& buffer,
                         const std::atomic<bool>* stop = nullptr)
{
    const std::wstring path = ArticleFilePathOf(fromLanguage, toLanguage);
    if (path.empty())
        return FileRead::NotOpened;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FileRead::NotOpened;
    const DWORD size = GetFileSize(file, nullptr);
    if (size == INVALID_FILE_SIZE) {
        CloseHandle(file);
        return FileRead::NotSized;
    }
    buffer.size = size;
    const size_t blockSize = ArticleBlockSize(size);
    buffer.text = blockSize ? static_cast<uint8_t*>(GlobalAlloc(GPTR, blockSize)) : nullptr;
    FileRead outcome = FileRead::Loaded;
    for (DWORD done = 0; buffer.text && done < size;) {
        if (stop && stop->load(std::memory_order_relaxed)) {
            outcome = FileRead::Stopped;
            break;
        }
        DWORD read = 0;
        const DWORD wanted = std::min(size - done, ReadChunkBytes);
        // A failed or short read leaves the block as it was allocated: all zero, so it holds no record.
        if (!ReadFile(file, buffer.text + done, wanted, &read, nullptr) || read == 0) {
            std::memset(buffer.text, 0, blockSize);
            break;
        }
        done += read;
    }
    CloseHandle(file);
    if (outcome == FileRead::Stopped)
        FreeArticleBuffer(buffer);
    return outcome;
}

}  // namespace

void FreeArticleBuffer(ArticleBuffer& buffer)
{
    if (buffer.text)
        GlobalFree(buffer.text);
    buffer = {};
}

namespace {

// The index and its builder go first: the old block is freed only when nothing reads it any more, and a
// builder that did not stop keeps it for the rest of the run.
void DropText(int direction)
{
    if (DropHeadwordIndex(direction))
        FreeArticleBuffer(ArticleBuffers[direction]);
    ArticleBuffers[direction] = {};
    ++TextGenerations[direction];
}

}  // namespace

void ShowMissingArticleFileMessage()
{
    ShowArticleMessage(MissingArticleFileMessage);
}

ArticleFilesRead ReadArticleFiles(std::u16string_view source, std::u16string_view target,
                                  const std::atomic<bool>& stop)
{
    using Outcome = ArticleFilesRead::Outcome;
    ArticleFilesRead result;
    const auto outcomeOf = [](FileRead read, Outcome unread) {
        return read == FileRead::Stopped ? Outcome::Stopped : read == FileRead::Loaded ? Outcome::Read : unread;
    };
    // A first file that cannot be sized counts as missing, as it always has; only the second has its own text.
    result.outcome = outcomeOf(ReadArticleFile(source, target, result.buffers[0], &stop), Outcome::Missing);
    if (result.outcome == Outcome::Read) {
        const FileRead second = ReadArticleFile(target, source, result.buffers[1], &stop);
        result.outcome = outcomeOf(second, second == FileRead::NotSized ? Outcome::Unsized : Outcome::Missing);
    }
    if (result.outcome != Outcome::Read) {
        FreeArticleFiles(result);
        return result;
    }
    if (result.buffers[0].text && result.buffers[0].size && result.buffers[1].text && result.buffers[1].size)
        for (ArticleBuffer& buffer : result.buffers)
            DecodeArticleBuffer(buffer);
    return result;
}

void TakeArticleFiles(ArticleFilesRead& read)
{
    switch (read.outcome) {
    case ArticleFilesRead::Outcome::Read:
        for (int direction = 0; direction < 2; ++direction)
            InstallArticleBuffer(direction, read.buffers[direction]);
        read.buffers[0] = read.buffers[1] = {};
        return;
    case ArticleFilesRead::Outcome::Missing:
        ShowMissingArticleFileMessage();
        return;
    case ArticleFilesRead::Outcome::Unsized:
        ShowArticleMessage(UnsizedArticleFileMessage);
        return;
    case ArticleFilesRead::Outcome::Stopped:
        return;
    }
}

void FreeArticleFiles(ArticleFilesRead& read)
{
    for (ArticleBuffer& buffer : read.buffers)
        FreeArticleBuffer(buffer);
}

bool ArticleEngineReady()
{
    return ArticleBuffers[0].text && ArticleBuffers[0].size && ArticleBuffers[1].text && ArticleBuffers[1].size;
}

void DecodeArticleBuffer(ArticleBuffer& buffer)
{
    DecodeArticleBytes(buffer.text, buffer.size);
    // The block is GlobalAlloc's, aligned for any type, and from here on read as UTF-16.
    buffer.decoded = ArticleTextView(reinterpret_cast<const char16_t*>(buffer.text), buffer.size);
}

void InstallArticleBuffer(int direction, ArticleBuffer buffer)
{
    DropText(direction);
    ArticleBuffers[direction] = buffer;
    RebuildHeadwordIndex(direction);
}

uint32_t ArticleTextGeneration(int direction)
{
    return TextGenerations[direction];
}

std::u16string_view ArticleText(int direction)
{
    return ArticleBuffers[direction].decoded;
}

void ReleaseArticleBuffers()
{
    for (int direction = 0; direction < 2; ++direction)
        DropText(direction);
}

bool SwitchArticleFiles(std::u16string_view language, std::u16string& reason)
{
    ArticleBuffer loaded[2];
    const auto release = [&loaded] {
        for (ArticleBuffer& buffer : loaded)
            FreeArticleBuffer(buffer);
    };
    for (int direction = 0; direction < 2; ++direction) {
        const std::u16string_view from = direction == 0 ? std::u16string_view(SourceLanguage) : language;
        const std::u16string_view to = direction == 0 ? language : std::u16string_view(SourceLanguage);
        const std::u16string name = ComposeArticleFileName(from, to);
        ArticleBuffer& buffer = loaded[direction];
        const FileRead read = ReadArticleFile(from, to, buffer);
        if (read != FileRead::Loaded || !buffer.text) {
            reason = read != FileRead::Loaded ? name + u" could not be opened." : u"there is not enough memory for " + name + u".";
            release();
            return false;
        }
        DecodeArticleBuffer(buffer);
        // The whole file must be records: a zero unit inside would cut the dictionary short unseen.
        if (!IsArticleText(std::u16string_view(reinterpret_cast<const char16_t*>(buffer.text), buffer.size / 2), buffer.size)) {
            reason = name + u" is not an article file.";
            release();
            return false;
        }
    }
    for (int direction = 0; direction < 2; ++direction)
        InstallArticleBuffer(direction, loaded[direction]);
    return true;
}

std::wstring ArticleFilePath(int direction)
{
    return direction == 0 ? ArticleFilePathOf(SourceLanguage, TargetLanguage)
                          : ArticleFilePathOf(TargetLanguage, SourceLanguage);
}

ArticleBuffer MakeArticleBuffer(std::u16string_view decodedText)
{
    ArticleBuffer buffer;
    const uint64_t size = static_cast<uint64_t>(decodedText.size()) * sizeof(char16_t);
    if (size == 0 || size > UINT32_MAX)
        return buffer;
    const size_t blockSize = ArticleBlockSize(static_cast<uint32_t>(size));
    buffer.text = blockSize ? static_cast<uint8_t*>(GlobalAlloc(GPTR, blockSize)) : nullptr;
    if (!buffer.text)
        return buffer;
    buffer.size = static_cast<uint32_t>(size);
    std::memcpy(buffer.text, decodedText.data(), buffer.size);
    buffer.decoded = ArticleTextView(reinterpret_cast<const char16_t*>(buffer.text), buffer.size);
    return buffer;
}
