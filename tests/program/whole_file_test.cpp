// The one whole-file read, in this process under Wine: sizes around the limit, files that read short, odd sizes,
// and each way of opening its callers use.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "program/whole_file.h"

namespace {

std::wstring ScratchPath(const std::wstring& name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"wordmere-whole-file-" + name;
}

std::wstring WriteScratchFile(const std::wstring& name, const std::string& bytes)
{
    const std::wstring path = ScratchPath(name);
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(file);
    return path;
}

HANDLE OpenForReading(const std::wstring& path)
{
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
}

std::string Pattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

TEST(WholeFile, BytesAroundTheLimitTableOfCases)
{
    constexpr uint64_t limit = 100;
    const struct {
        const wchar_t* name;
        size_t size;
        BeyondLimit beyond;
        DWORD error;
        size_t kept;  // how many of the file's first bytes the read gives
    } cases[] = {
        {L"empty", 0, BeyondLimit::Refuse, ERROR_SUCCESS, 0},
        {L"small", 7, BeyondLimit::Refuse, ERROR_SUCCESS, 7},
        {L"at the limit", 100, BeyondLimit::Refuse, ERROR_SUCCESS, 100},
        {L"one past the limit", 101, BeyondLimit::Refuse, ERROR_FILE_TOO_LARGE, 0},
        {L"far past the limit", 200000, BeyondLimit::Refuse, ERROR_FILE_TOO_LARGE, 0},
        {L"empty, cut", 0, BeyondLimit::Cut, ERROR_SUCCESS, 0},
        {L"small, cut", 7, BeyondLimit::Cut, ERROR_SUCCESS, 7},
        {L"at the limit, cut", 100, BeyondLimit::Cut, ERROR_SUCCESS, 100},
        {L"far past the limit, cut", 200000, BeyondLimit::Cut, ERROR_SUCCESS, 100},
    };
    for (const auto& test : cases) {
        const std::string written = Pattern(test.size);
        const std::wstring path = WriteScratchFile(L"limit.dat", written);
        const HANDLE file = OpenForReading(path);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        std::string bytes = "left over";
        const DWORD error = ReadWholeFile(file, limit, bytes, test.beyond);
        CloseHandle(file);
        DeleteFileW(path.c_str());
        EXPECT_EQ(error, test.error) << testing::PrintToString(std::wstring(test.name));
        if (error == ERROR_SUCCESS) {
            EXPECT_EQ(bytes, written.substr(0, test.kept)) << testing::PrintToString(std::wstring(test.name));
        }
    }
}

TEST(WholeFile, UnitsHoldTheBytesInFileOrderWithoutAnOddLastByte)
{
    const struct {
        std::string bytes;
        std::u16string units;
    } cases[] = {
        {"", u""},
        {"a", u""},
        {std::string("a\0b\0", 4), u"ab"},
        {std::string("a\0b\0c", 5), u"ab"},
        {std::string("\x3D\xD8\x00\xDE", 4), u"\U0001F600"},
    };
    for (const auto& test : cases) {
        const std::wstring path = WriteScratchFile(L"units.dat", test.bytes);
        const HANDLE file = OpenForReading(path);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        std::u16string units = u"left over";
        EXPECT_EQ(ReadWholeFile(file, 64, units), DWORD{ERROR_SUCCESS}) << testing::PrintToString(test.bytes);
        CloseHandle(file);
        DeleteFileW(path.c_str());
        EXPECT_EQ(units, test.units) << testing::PrintToString(test.bytes);
    }
    const std::wstring path = WriteScratchFile(L"units.dat", Pattern(65));
    const HANDLE file = OpenForReading(path);
    std::u16string units;
    EXPECT_EQ(ReadWholeFile(file, 64, units), DWORD{ERROR_FILE_TOO_LARGE});
    EXPECT_TRUE(units.empty());
    CloseHandle(file);
    DeleteFileW(path.c_str());
}

// A sysfs file claims 4,096 bytes and gives a few: a read that trusts the size fails, one up to a limit does not.
TEST(WholeFile, AFileThatReadsShortIsAFailureUnlessReadUpToALimit)
{
    const HANDLE probe = OpenForReading(L"Z:\\sys\\devices\\system\\cpu\\possible");
    if (probe == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "no short-reading file here";
    CloseHandle(probe);
    for (const BeyondLimit beyond : {BeyondLimit::Refuse, BeyondLimit::Cut}) {
        const HANDLE file = OpenForReading(L"Z:\\sys\\devices\\system\\cpu\\possible");
        std::string bytes;
        const DWORD error = ReadWholeFile(file, 1 << 20, bytes, beyond);
        CloseHandle(file);
        if (beyond == BeyondLimit::Refuse) {
            EXPECT_EQ(error, DWORD{ERROR_HANDLE_EOF});
        } else {
            EXPECT_EQ(error, DWORD{ERROR_SUCCESS});
            EXPECT_FALSE(bytes.empty());
            EXPECT_LT(bytes.size(), 4096u);
        }
    }
    std::u16string units;
    const HANDLE file = OpenForReading(L"Z:\\sys\\devices\\system\\cpu\\possible");
    EXPECT_EQ(ReadWholeFile(file, 1 << 20, units), DWORD{ERROR_HANDLE_EOF});
    CloseHandle(file);
}

TEST(WholeFile, AHandleNotOpenForReadingGivesTheSystemsError)
{
    const std::wstring path = WriteScratchFile(L"write-only.dat", "some bytes");
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    for (const BeyondLimit beyond : {BeyondLimit::Refuse, BeyondLimit::Cut}) {
        std::string bytes;
        EXPECT_EQ(ReadWholeFile(file, 100, bytes, beyond), DWORD{ERROR_ACCESS_DENIED});
    }
    CloseHandle(file);
    DeleteFileW(path.c_str());
}

}  // namespace
