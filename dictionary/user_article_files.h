// The user's own articles on disk: one file per direction beside the pair's, read whole, changed under a lock
// and replaced in one move, so two running instances never lose each other's entries.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "core/languages/language_pair.h"
#include "program/file_replace.h"

// Articles\MyArticles_<from>_<to>.dat; empty when its path does not fit.
std::wstring UserArticlesPath(const LanguagePair& pair, Direction direction);

// The decoded text of the user's file: empty when there is none yet. A file that is there but cannot be
// read whole is an error, never an empty text, so that nothing is written in its place.
struct UserArticlesRead {
    DWORD error = ERROR_SUCCESS;
    std::u16string text;
    bool Succeeded() const { return error == ERROR_SUCCESS; }
};
UserArticlesRead ReadUserArticles(const std::wstring& path);

// Held while a save reads the user's file afresh and replaces it; another instance waits for it a short while.
using UserArticlesLock = FileLock;

// Writes `text` encoded beside the user's file, flushed, and moves it over the old one: a failure or a crash
// leaves the old file whole.
struct UserArticlesWrite {
    DWORD error = ERROR_SUCCESS;
    std::wstring step;  // "lock", "read", "write", "replace", or "keep" when the new file stayed apart in `path`
    std::wstring path;
    bool Succeeded() const { return error == ERROR_SUCCESS; }
};
UserArticlesWrite WriteUserArticles(const std::wstring& path, std::u16string_view text);

// The step of a save refused because the user's file could not be read at the last load.
inline constexpr std::wstring_view UnreadableUserArticlesStep = L"load";

// The message box text for a failed save, with the system's own words for the error.
std::wstring UserArticlesWriteMessage(const UserArticlesWrite& write);
// What the user is told once when their file cannot be read at a load, and again at each refused edit.
std::wstring UnreadableUserArticlesMessage(const std::wstring& path, DWORD error);
