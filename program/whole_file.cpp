// Reading a whole file: its size asked first and read into room made once, or read in chunks up to a limit.
#include "program/whole_file.h"

#include <algorithm>
#include <new>

namespace {

// ReadFile takes a DWORD count; a larger file is read in pieces of this many bytes.
constexpr size_t LargestRead = 1u << 30;

DWORD ErrorOr(DWORD fallback)
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? fallback : error;
}

DWORD SizeWithin(HANDLE file, uint64_t limit, size_t& size)
{
    LARGE_INTEGER length{};
    if (!GetFileSizeEx(file, &length) || length.QuadPart < 0 || static_cast<uint64_t>(length.QuadPart) > limit ||
        static_cast<uint64_t>(length.QuadPart) > SIZE_MAX / 2)
        return ERROR_FILE_TOO_LARGE;
    size = static_cast<size_t>(length.QuadPart);
    return ERROR_SUCCESS;
}

DWORD ReadExactly(HANDLE file, void* memory, size_t size)
{
    auto* bytes = static_cast<char*>(memory);
    for (size_t done = 0; done < size;) {
        DWORD read = 0;
        if (!ReadFile(file, bytes + done, static_cast<DWORD>(std::min(size - done, LargestRead)), &read, nullptr))
            return ErrorOr(ERROR_READ_FAULT);
        if (read == 0)
            return ERROR_HANDLE_EOF;
        done += read;
    }
    return ERROR_SUCCESS;
}

// A file that reports no size it keeps to (a device, a file growing meanwhile) is read until it gives no more.
DWORD ReadUpTo(HANDLE file, size_t limit, std::string& bytes)
{
    char chunk[64 * 1024];
    while (bytes.size() < limit) {
        DWORD read = 0;
        if (!ReadFile(file, chunk, static_cast<DWORD>(std::min(sizeof chunk, limit - bytes.size())), &read, nullptr))
            return ErrorOr(ERROR_READ_FAULT);
        if (read == 0)
            break;
        bytes.append(chunk, read);
    }
    return ERROR_SUCCESS;
}

}  // namespace

DWORD ReadWholeFile(HANDLE file, uint64_t limit, std::string& bytes, BeyondLimit beyond)
{
    bytes.clear();
    try {
        if (beyond == BeyondLimit::Cut)
            return ReadUpTo(file, static_cast<size_t>(std::min<uint64_t>(limit, SIZE_MAX / 2)), bytes);
        size_t size = 0;
        if (const DWORD error = SizeWithin(file, limit, size); error != ERROR_SUCCESS)
            return error;
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        bytes.clear();
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    return ReadExactly(file, bytes.data(), bytes.size());
}

DWORD ReadWholeFile(HANDLE file, uint64_t limit, std::u16string& units)
{
    units.clear();
    size_t size = 0;
    if (const DWORD error = SizeWithin(file, limit, size); error != ERROR_SUCCESS)
        return error;
    try {
        units.resize(size / 2 + size % 2);
    } catch (const std::bad_alloc&) {
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    const DWORD error = ReadExactly(file, units.data(), size);
    units.resize(error == ERROR_SUCCESS ? size / 2 : 0);
    return error;
}
