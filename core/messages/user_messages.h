// What the program tells the user: the texts of its messages and of the reasons they give, composed from the
// names, paths and system words the caller has.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The system's words for an error inside a sentence of ours, which puts its own full stop after them:
// without the line ends, blanks and full stops they end with.
std::u16string_view ErrorWordsInSentence(std::u16string_view words);

// The article files. The load-failure texts end with the address to download the program from; the second,
// for a file whose size cannot be read, has no "from".
std::u16string MissingArticleFileMessage(std::u16string_view baseUrl);
std::u16string UnsizedArticleFileMessage(std::u16string_view baseUrl);
// For a file that opened but did not read whole: which file, and the system's words for why.
std::u16string UnreadableArticleFileMessage(std::u16string_view path, std::u16string_view words,
                                            std::u16string_view baseUrl);
// Why a read failed when the file does not fit in the addresses of a program of `pointerBytes`-byte pointers.
std::u16string_view ArticleFileTooLargeWords(size_t pointerBytes);
// Why a language's files cannot be switched to, named by the file's name; the sentences end with a full stop.
std::u16string UnreadableArticleFileReason(std::u16string_view name, std::u16string_view words);
std::u16string UnopenedArticleFileReason(std::u16string_view name);
std::u16string NotArticleFileReason(std::u16string_view name);

// The language pair, with a reason as above.
std::u16string LanguageNotLoadedMessage(std::u16string_view chosen, std::u16string_view reason,
                                        std::u16string_view active);
std::u16string LanguageNotStorableMessage(std::u16string_view chosen, std::u16string_view active);
std::u16string LanguageNotReloadedMessage(std::u16string_view language, std::u16string_view reason);
// An installation a crash left that start-up could not finish; `fault` is a sentence's middle.
std::u16string InterruptedInstallMessage(std::u16string_view articles, std::u16string_view fault);
// A command that needs the whole text, given while the files are read.
extern const std::u16string_view FilesStillBeingReadMessage;

// Word forms: why a language's files cannot be used, and what a capture then says.
std::u16string UnreadableWordFormFileFault(std::u16string_view path);
std::u16string UnusableWordFormFilesFault(std::u16string_view affixPath, std::u16string_view wordsName,
                                          std::u16string_view reason);
std::u16string CaptureWithoutWordFormsMessage(std::u16string_view fault);

// The user's own articles: a save or delete that failed at `step` ("write", "replace") of `path`, and a file
// that could not be read; `words` are the system's, a whole sentence.
std::u16string UserArticlesNotChangedMessage(std::u16string_view step, std::u16string_view path,
                                             std::u16string_view words);
std::u16string UserArticlesNotReadMessage(std::u16string_view path, std::u16string_view words);
// A save whose old file left its name and whose new one, whole in `partial`, could not take it.
std::u16string UserArticlesKeptApartMessage(std::u16string_view partial, std::u16string_view words);

// The article editor: its caption, a save or delete without memory for the new text, and the question Delete
// asks.
std::u16string ArticleEditorCaption(std::u16string_view from, std::u16string_view to);
extern const std::u16string_view EditWithoutMemoryMessage;
std::u16string DeleteArticleQuestion(std::u16string_view headword, std::u16string_view from, std::u16string_view to);

// Printing the shown article, named by its headword.
extern const std::u16string_view NothingToPrintMessage;
std::u16string NoPrinterMessage(std::u16string_view headword);
std::u16string PrintDialogFailedMessage(uint32_t error);
std::u16string PagesNotInArticleMessage(std::u16string_view headword, size_t pages);
std::u16string PrinterRefusedMessage(std::u16string_view headword);

// Add...: the question before installed files are replaced, and why a language was not added. `words` are the
// system's, fitted into the sentence here; `fault` is a sentence's middle (InstallFaultWords).
std::u16string ReplaceInstalledLanguageQuestion(std::u16string_view language);
std::u16string NotNamedAsArticleFileMessage(std::u16string_view file);
std::u16string PartnerFileMissingMessage(std::u16string_view file, std::u16string_view chosen);
std::u16string PackFileUnreadableMessage(std::u16string_view file, std::u16string_view words);
std::u16string PackFileNotArticlesMessage(std::u16string_view file);
std::u16string WordFormsRefusedMessage(std::u16string_view fault, std::u16string_view language);
std::u16string ArticlesFolderNotMadeMessage(std::u16string_view words);
std::u16string InstallNotDiscardedMessage(std::u16string_view articles, std::u16string_view fault);
std::u16string LanguageNotInstalledMessage(std::u16string_view language, std::u16string_view articles,
                                           std::u16string_view fault);
std::u16string LanguageNotUndoneMessage(std::u16string_view language, std::u16string_view articles,
                                        std::u16string_view fault, std::u16string_view undoFault);
// The step of an installation that failed, and the words for it: the file, what could not be done with it and
// the system's words. A journal that reads but is no whole record says so instead.
enum class InstallAct { None, WriteJournal, ReadJournal, Copy, Move, Remove, Restore };
enum class JournalRead { Read, NotWhole };
std::u16string InstallFaultWords(InstallAct act, std::u16string_view path, std::u16string_view words,
                                 JournalRead journal = JournalRead::Read);

// The options; an empty path is named as the file's name.
std::u16string OptionsNotSavedMessage(std::u16string_view path, std::u16string_view words);
