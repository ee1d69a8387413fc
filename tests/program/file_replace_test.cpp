// Replacing a file when the calls that move it fail as Windows lets them fail and Wine never does: through a seam
// over those calls, every outcome leaves the old or the new bytes under a name the program reads.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "program/file_replace.h"
#include "program/whole_file.h"

namespace {

enum class Replace { Works, NothingMoved1175, OldRenamed1177, OldGone1176 };

// What the replaced calls do in one row.
struct Script {
    bool posixWorks = false;
    Replace replace = Replace::Works;
    int moveFailures = 0;  // How many moves fail before one works; -1: all of them.
    bool deleteFails = false;
};
Script Now;

bool FakeRenamePosix(const std::wstring& from, const std::wstring& to)
{
    if (Now.posixWorks)
        return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
}

// As documented: with a backup name, 1175 moves nothing and 1177 leaves the old file under that name; 1176 as a
// system that took the old file away all the same.
BOOL WINAPI FakeReplaceFile(LPCWSTR replaced, LPCWSTR replacement, LPCWSTR backup, DWORD, LPVOID, LPVOID)
{
    switch (Now.replace) {
    case Replace::Works:
        return MoveFileExW(replaced, backup, MOVEFILE_REPLACE_EXISTING) &&
               MoveFileExW(replacement, replaced, MOVEFILE_REPLACE_EXISTING);
    case Replace::NothingMoved1175:
        SetLastError(ERROR_UNABLE_TO_REMOVE_REPLACED);
        return false;
    case Replace::OldRenamed1177:
        MoveFileExW(replaced, backup, MOVEFILE_REPLACE_EXISTING);
        SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
        return false;
    case Replace::OldGone1176:
        DeleteFileW(replaced);
        SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
        return false;
    }
    return false;
}

BOOL WINAPI FakeMoveFile(LPCWSTR from, LPCWSTR to, DWORD flags)
{
    if (Now.moveFailures != 0) {
        if (Now.moveFailures > 0)
            --Now.moveFailures;
        SetLastError(ERROR_SHARING_VIOLATION);
        return false;
    }
    return MoveFileExW(from, to, flags);
}

BOOL WINAPI FakeDeleteFile(LPCWSTR path)
{
    if (Now.deleteFails) {
        SetLastError(ERROR_ACCESS_DENIED);
        return false;
    }
    return DeleteFileW(path);
}

std::wstring ScratchPath(const std::wstring& name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + L"wordmere-file-replace-" + name;
}

void WriteBytes(const std::wstring& path, const std::string& bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    EXPECT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr));
    CloseHandle(file);
}

// What the program reads for `path`, or "(nothing)".
std::string ReadAsTheProgramDoes(const std::wstring& path)
{
    const HANDLE file =
        CreateFileW(ReadablePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "(nothing)";
    std::string bytes;
    ReadWholeFile(file, 1 << 20, bytes, BeyondLimit::Refuse);
    CloseHandle(file);
    return bytes;
}

class FakeMoves {
public:
    FakeMoves() { FileMoves() = {FakeRenamePosix, FakeReplaceFile, FakeMoveFile, FakeDeleteFile}; }
    ~FakeMoves() { FileMoves() = SystemFileMoves(); }
};

TEST(FileReplace, EveryOutcomeOfTheMovesLeavesTheOldOrTheNewBytesWhereTheProgramReads)
{
    const FakeMoves fake;
    const struct {
        const char* what;
        Script script;
        bool oldThere;      // The old file is under its name before the save; else only a partial file kept earlier.
        bool succeeds;
        bool keptPartial;
        const char* reads;  // What the program reads afterwards.
    } cases[] = {
        {"the POSIX rename works", {true, Replace::Works, 0, false}, true, true, false, "new"},
        {"ReplaceFileW works", {false, Replace::Works, 0, false}, true, true, false, "new"},
        {"1175, then the move fails", {false, Replace::NothingMoved1175, -1, false}, true, false, false, "old"},
        {"1175, the move and the delete fail", {false, Replace::NothingMoved1175, -1, true}, true, false, false, "old"},
        {"1177, then the move fails", {false, Replace::OldRenamed1177, -1, false}, true, false, true, "new"},
        {"1176 with the old file gone, then the move fails", {false, Replace::OldGone1176, -1, false}, true, false,
         true, "new"},
        {"1176 with the old file gone, the move and the delete fail", {false, Replace::OldGone1176, -1, true}, true,
         false, true, "new"},
        {"1177, then the move works at its third try", {false, Replace::OldRenamed1177, 2, false}, true, true, false,
         "new"},
        {"1176, then the move works at once", {false, Replace::OldGone1176, 0, false}, true, true, false, "new"},
        {"a partial file kept earlier, moved in before the next save", {false, Replace::Works, 0, false}, false,
         true, false, "new"},
        {"a partial file kept earlier that still cannot be moved in", {false, Replace::Works, -1, true}, false, false,
         true, "old"},
    };
    const std::wstring path = ScratchPath(L"articles.dat");
    const std::wstring partial = path + L".partial";
    for (const auto& test : cases) {
        for (const std::wstring& name : {path, partial, path + L".replaced"})
            DeleteFileW(name.c_str());
        WriteBytes(test.oldThere ? path : partial, "old");
        Now = test.script;
        const FileReplacement replacement = ReplaceFileContents(path, "new", 0, L"");
        Now = Script{};
        EXPECT_EQ(replacement.Succeeded(), test.succeeds) << test.what << ": error " << replacement.error;
        EXPECT_EQ(replacement.keptPartial, test.keptPartial) << test.what;
        if (replacement.keptPartial) {
            EXPECT_EQ(replacement.path, partial) << test.what;
        }
        EXPECT_EQ(ReadAsTheProgramDoes(path), test.reads) << test.what;
        if (replacement.Succeeded()) {
            EXPECT_EQ(GetFileAttributesW((path + L".replaced").c_str()), INVALID_FILE_ATTRIBUTES)
                << test.what << ": the old file's other name is left";
        }
    }
    for (const std::wstring& name : {path, partial, path + L".replaced"})
        DeleteFileW(name.c_str());
}

}  // namespace
