// Writing an article file in place of the old one: a failure or a crash leaves the old file whole.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// What went wrong, if anything: the step, the file it was done on and the system's error code.
struct ArticleFileWrite {
    DWORD error = ERROR_SUCCESS;
    std::wstring step;  // "write", "keep a copy of", "replace"
    std::wstring path;
    bool Succeeded() const { return error == ERROR_SUCCESS; }
};

// Writes `text` encoded to `path`.partial beside it, flushes it to disk, copies the old file to
// `path`.bak and moves the new one over the old in one step. On failure the partial file is removed
// and `path` is as it was.
ArticleFileWrite WriteArticleFile(const std::wstring& path, std::u16string_view text);

// The message box text for a failed write, with the system's own words for the error.
std::wstring ArticleFileWriteMessage(const ArticleFileWrite& write);
