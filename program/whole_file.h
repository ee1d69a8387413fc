// Reading a whole file into memory within a limit on its size, for the files the program reads and parses whole:
// the user's articles, word-form files, the installation journal and the settings.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// What a read does with a file larger than its limit: fails, or gives the file's first bytes up to the limit.
enum class BeyondLimit { Refuse, Cut };

// Reads `file`, opened for reading and at its start, into `bytes`. ERROR_SUCCESS, or why not: the system's
// error of a read that failed, ERROR_HANDLE_EOF when the file ended before its size said, ERROR_FILE_TOO_LARGE
// when its size is over `limit` or cannot be read, ERROR_NOT_ENOUGH_MEMORY. With BeyondLimit::Cut the size is
// not asked: the file is read until it gives no more or `limit` bytes are read. On failure `bytes` holds
// nothing of use.
DWORD ReadWholeFile(HANDLE file, uint64_t limit, std::string& bytes, BeyondLimit beyond = BeyondLimit::Refuse);

// The same into the memory of `units`, byte for byte in file order, so that a large file is in memory once;
// an odd last byte is read, and then dropped, as it is no unit.
DWORD ReadWholeFile(HANDLE file, uint64_t limit, std::u16string& units);
