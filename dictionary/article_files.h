// Article files: reading one whole into a block and decoding it in place, and reading a pair's two.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/language_pair.h"

// One direction's text: the file's bytes in a zero-filled block with a zero unit after them.
struct ArticleBuffer {
    uint8_t* text = nullptr;
    uint32_t size = 0;
    // Bytes the block holds before its closing zero unit: the text grows in place up to here.
    size_t capacity = 0;
    std::u16string_view decoded;  // the text up to its first zero unit, once decoded
};

// How reading one file ended. A file that opens but does not read whole is Unreadable, never a text.
struct ArticleFileRead {
    enum class Outcome { Loaded, NotOpened, NotSized, Unreadable, Stopped };
    ArticleFileRead(Outcome outcome, DWORD error = ERROR_SUCCESS) : outcome(outcome), error(error) {}
    Outcome outcome;
    DWORD error;  // the system's, for Unreadable
};

// Reads the file at `path` whole into a block of its own, undecoded; gives up between chunks once `stop` is
// set. The block is freed again unless the outcome is Loaded.
ArticleFileRead ReadArticleFile(const std::wstring& path, ArticleBuffer& buffer,
                                const std::atomic<bool>* stop = nullptr);

// Lays the user's file at `path` over a loaded and decoded block: the block is replaced by one holding the
// merged text (none when there is no memory for it), and `userText` gets the file's text. Unreadable when the
// user's file is there but cannot be read whole.
ArticleFileRead LayUserArticlesOver(const std::wstring& path, ArticleBuffer& buffer, std::u16string& userText);

// Both files of a pair as read and decoded, or why they could not be.
struct ArticleFilesRead {
    enum class Outcome { Read, Missing, Unsized, Unreadable, Stopped };
    Outcome outcome = Outcome::Stopped;
    // Each direction's dictionary with the user's own articles laid over it, and the user's file as read.
    ArticleBuffer buffers[2];
    std::u16string userTexts[2];
    // For Unreadable: the file and the system's error.
    std::wstring unreadablePath;
    DWORD error = ERROR_SUCCESS;

    ArticleBuffer& Of(Direction direction) { return buffers[TabIndexOf(direction)]; }
    std::u16string& UserTextOf(Direction direction) { return userTexts[TabIndexOf(direction)]; }
};

// Reads and decodes the two files of `pair`; runs on any thread, since it touches nothing shared. Gives up
// between chunks once `stop` is set.
ArticleFilesRead ReadArticleFiles(const LanguagePair& pair, const std::atomic<bool>& stop);
// Reads both files of `pair` and checks that each is wholly an article file, as a switch of language needs
// before it gives up the current pair; gives the reason when one is not.
ArticleFilesRead ReadCheckedArticleFiles(const LanguagePair& pair, std::u16string& reason);
void FreeArticleFiles(ArticleFilesRead& read);

// Decodes a loaded block in place and points `decoded` at its text.
void DecodeArticleBuffer(ArticleBuffer& buffer);
// A block laid out as a loaded and decoded file, holding `decodedText`; no block when it cannot be made.
ArticleBuffer MakeArticleBuffer(std::u16string_view decodedText);
// The same for `text` with the units from `from` up to `to` replaced by `insert`, copied once.
ArticleBuffer MakeSplicedArticleBuffer(std::u16string_view text, size_t from, size_t to, std::u16string_view insert);
// Whether a text of `units` fits in the block as it is, and the splice made there; nothing else may read
// the block meanwhile.
bool FitsInPlace(const ArticleBuffer& buffer, size_t units);
void SpliceInPlace(ArticleBuffer& buffer, size_t from, size_t to, std::u16string_view insert);
void FreeArticleBuffer(ArticleBuffer& buffer);

// The file that holds the text of `direction` of `pair`; empty when its path does not fit.
std::wstring ArticleFilePath(const LanguagePair& pair, Direction direction);
// Both files' sizes together, as far as they can be read.
uint64_t ArticleFilesBytes(const LanguagePair& pair);
