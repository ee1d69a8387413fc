// The two article buffers: loading the article files whole, decoding them in place, replacing one.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

// One per direction: the file's bytes in a zero-filled block with a zero unit after them.
struct ArticleBuffer {
    uint8_t* text = nullptr;
    uint32_t size = 0;
    std::u16string_view decoded;  // the text up to its first zero unit, once decoded
};

// Both files of a pair as read and decoded, or why they could not be.
struct ArticleFilesRead {
    enum class Outcome { Read, Missing, Unsized, Stopped };
    Outcome outcome = Outcome::Stopped;
    ArticleBuffer buffers[2];
};

// Reads and decodes the two files of `source` and `target`; runs on any thread, since it touches nothing
// shared. Gives up between chunks once `stop` is set.
ArticleFilesRead ReadArticleFiles(std::u16string_view source, std::u16string_view target,
                                  const std::atomic<bool>& stop);
// On the GUI thread: puts both texts in place, or says why there are none.
void TakeArticleFiles(ArticleFilesRead& read);
void FreeArticleFiles(ArticleFilesRead& read);
void ReleaseArticleBuffers();

// Decodes a loaded block in place and points `decoded` at its text.
void DecodeArticleBuffer(ArticleBuffer& buffer);
// Puts a decoded buffer in place of the direction's text and frees the old block. Whatever was derived
// from the old text must not outlive it: it is tied to the text's generation, which this changes.
void InstallArticleBuffer(int direction, ArticleBuffer buffer);
// Loads and decodes both files of English and `language` and installs them in place of the current ones;
// on failure keeps the current ones and gives false with the reason in `reason`.
bool SwitchArticleFiles(std::u16string_view language, std::u16string& reason);
// Changes whenever the direction's text is replaced.
uint32_t ArticleTextGeneration(int direction);

// The file that holds `direction`'s text; empty when its path does not fit.
std::wstring ArticleFilePath(int direction);
// A block laid out as a loaded and decoded file, holding `decodedText`; no block when it cannot be made.
ArticleBuffer MakeArticleBuffer(std::u16string_view decodedText);
void FreeArticleBuffer(ArticleBuffer& buffer);

// Both files loaded with a block and a non-zero size.
bool ArticleEngineReady();
std::u16string_view ArticleText(int direction);
void ShowMissingArticleFileMessage();

// The load-failure texts; the second, for a file whose size cannot be read, has no "from".
inline std::u16string MissingArticleFileMessage(std::u16string_view baseUrl)
{
    std::u16string text(u"Dictionary article file not found, please try reinstall application or download latest "
                        u"version from ");
    return text.append(baseUrl);
}

inline std::u16string UnsizedArticleFileMessage(std::u16string_view baseUrl)
{
    std::u16string text(u"Dictionary article file not found, please try reinstall application or download latest "
                        u"version ");
    return text.append(baseUrl);
}
