// Writing a file in place of the old one: a failure or a crash leaves the old file whole.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

// Where a replacement stopped: making or writing the file beside the old one, copying the old one, moving.
enum class FileReplaceStep { None, CreatePartial, WritePartial, KeepCopy, Replace };

// What went wrong, if anything: the step, the file it was done on and the system's error code.
struct FileReplacement {
    DWORD error = ERROR_SUCCESS;
    FileReplaceStep step = FileReplaceStep::None;
    std::wstring path;
    bool Succeeded() const { return error == ERROR_SUCCESS; }
};

// Writes `bytes` to `path`.partial, opened with `shareMode`, flushes it to disk, copies the old file to
// `backupPath` unless that is empty, and moves the new one over the old in one step. On failure the partial
// file is removed and `path` is as it was.
FileReplacement ReplaceFileContents(const std::wstring& path, std::string_view bytes, DWORD shareMode,
                                    const std::wstring& backupPath);

// Writes every byte, in as many calls as it takes.
bool WriteAllBytes(HANDLE file, std::string_view bytes);
