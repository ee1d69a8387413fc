// Article files: mapping one read-only and searching it as stored, and reading a pair's two.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/languages/language_pair.h"
#include "core/articles/piece_text.h"

class MappedFile;

// One direction's text: the dictionary file mapped read-only, with the user's records laid over it as pieces.
struct ArticleBuffer {
    PieceText text;
    // The dictionary file alone, sharing the mapping: what a delete asks whether the word is the user's own.
    PieceText dictionary;
    // The file's bytes; a pair with an empty file is not ready, whatever the user's file holds.
    uint32_t size = 0;
    // The mapped file under the text, which tells when it was lost; null for an empty file.
    std::shared_ptr<const MappedFile> file;
};

// Not the system's: a file that opened but does not fit in the address space of this process.
constexpr DWORD ArticleFileTooLarge = 0x20000001;
// The words for a failed read of an article file: the system's, or ours for ArticleFileTooLarge.
std::wstring ArticleFileErrorText(DWORD error);

// How reading one file ended. A file that opens but does not read whole is Unreadable, never a text.
struct ArticleFileRead {
    enum class Outcome { Loaded, NotOpened, NotSized, Unreadable, Stopped };
    ArticleFileRead(Outcome outcome, DWORD error = ERROR_SUCCESS) : outcome(outcome), error(error) {}
    Outcome outcome;
    DWORD error;  // the system's, for Unreadable
};

// Maps the file at `path` read-only, sharing it with readers, after reading its last bytes to see that the
// file reads whole; `buffer` gets its text only when the outcome is Loaded.
ArticleFileRead ReadArticleFile(const std::wstring& path, ArticleBuffer& buffer,
                                const std::atomic<bool>* stop = nullptr);

// How checking that a whole file is an article file ended; `error` is the system's for NotOpened and Unreadable.
struct ArticleFileCheck {
    enum class Outcome { Sound, NotOpened, Unreadable, NotArticles };
    Outcome outcome;
    DWORD error = ERROR_SUCCESS;
};
// Maps the file at `path` into `buffer` and checks that the whole of it is records and read without a fault, as
// a switch of language and Add... need before they take a language's files; `buffer` keeps the text when Sound.
ArticleFileCheck CheckArticleFile(const std::wstring& path, ArticleBuffer& buffer);

// Lays the user's file at `path` over a loaded text as pieces, and `userText` gets the file's text. Unreadable
// when the user's file is there but cannot be read whole, or there is no memory for it or its pieces; the
// text is then the dictionary's alone.
ArticleFileRead LayUserArticlesOver(const std::wstring& path, ArticleBuffer& buffer, std::u16string& userText);

// Both files of a pair as mapped, or why they could not be.
struct ArticleFilesRead {
    enum class Outcome { Read, Missing, Unsized, Unreadable, Stopped };
    // One direction's dictionary with the user's own articles laid over it, and the user's file as read. A
    // user's file that could not be read (the system's error) leaves its direction with the dictionary alone;
    // the pair is Read all the same.
    struct Side {
        ArticleBuffer buffer;
        std::u16string userText;
        DWORD userError = ERROR_SUCCESS;
    };
    Outcome outcome = Outcome::Stopped;
    Side sides[2];
    // For Unreadable: the file and the system's error.
    std::wstring unreadablePath;
    DWORD error = ERROR_SUCCESS;

    Side& Of(Direction direction) { return sides[TabIndexOf(direction)]; }
};

// Maps the two files of `pair`; runs on any thread, since it touches nothing shared. Gives up
// between chunks once `stop` is set.
ArticleFilesRead ReadArticleFiles(const LanguagePair& pair, const std::atomic<bool>& stop);
// Reads both files of `pair` and checks that each is wholly an article file, as a switch of language needs
// before it gives up the current pair; gives the reason when one is not.
ArticleFilesRead ReadCheckedArticleFiles(const LanguagePair& pair, std::u16string& reason);
void FreeArticleFiles(ArticleFilesRead& read);

void FreeArticleBuffer(ArticleBuffer& buffer);

// The folder Articles beside the program, which holds the languages' files; empty when its path does not fit.
std::wstring ArticlesFolder();
// The file that holds the text of `direction` of `pair`; empty when its path does not fit.
std::wstring ArticleFilePath(const LanguagePair& pair, Direction direction);
// The second language to start with: `stored` when both of its article files are in Articles, otherwise the
// language of the first Articles_English_*.dat there; nothing when there is none.
std::optional<std::u16string> FindSecondLanguage(std::u16string_view stored);
// Both files' sizes together, as far as they can be read.
uint64_t ArticleFilesBytes(const LanguagePair& pair);
