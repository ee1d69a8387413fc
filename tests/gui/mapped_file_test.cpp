// The guard of mapped dictionary files, in this process: faults in a view are caught, others are not.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "dictionary/mapped_file.h"
#include "foreign_application.h"
#include "program_driver.h"

namespace {

constexpr DWORD FileBytes = 3 * 65536;

std::wstring WriteScratchFile(const std::wstring& name)
{
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + name;
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    const std::string bytes(FileBytes, 'x');
    DWORD written = 0;
    WriteFile(file, bytes.data(), FileBytes, &written, nullptr);
    CloseHandle(file);
    return path;
}

std::shared_ptr<MappedFile> MapForReading(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD error = ERROR_SUCCESS;
    return file == INVALID_HANDLE_VALUE ? nullptr : MappedFile::Map(file, FileBytes, error);
}

// A handler behind the guard: what reaches it, the guard let pass. It skips the faulting instruction's effect
// by resuming after a raised exception, which is all these tests raise.
std::atomic<int> PassedOn{0};
LONG CALLBACK CountPassedOn(EXCEPTION_POINTERS* exception)
{
    if (exception->ExceptionRecord->ExceptionCode != EXCEPTION_IN_PAGE_ERROR &&
        exception->ExceptionRecord->ExceptionCode != EXCEPTION_ACCESS_VIOLATION)
        return EXCEPTION_CONTINUE_SEARCH;
    ++PassedOn;
    return EXCEPTION_CONTINUE_EXECUTION;
}

void RaiseFault(DWORD code, ULONG_PTR access, const void* address)
{
    // As the system raises it: the kind of access, the address, and for a paging read its status.
    const ULONG_PTR details[3] = {access, reinterpret_cast<ULONG_PTR>(address), 0xC000009C};
    RaiseException(code, 0, 3, details);
}

TEST(MappedFile, AReadFaultInAViewIsCaughtAndOnlyThatFileCountsAsLost)
{
    const std::wstring lostPath = WriteScratchFile(L"wordmere-lost.dat");
    const std::wstring keptPath = WriteScratchFile(L"wordmere-kept.dat");
    {
        const std::shared_ptr<MappedFile> lost = MapForReading(lostPath);
        const std::shared_ptr<MappedFile> kept = MapForReading(keptPath);
        ASSERT_TRUE(lost && kept);
        const PVOID behind = AddVectoredExceptionHandler(0, CountPassedOn);
        PassedOn = 0;
        const auto* view = static_cast<const volatile char*>(lost->View());
        DWORD error = ERROR_SUCCESS;
        EXPECT_FALSE(lost->Lost(error));
        EXPECT_EQ(view[FileBytes - 1], 'x');

        struct Case {
            const char* what;
            DWORD code;
            ULONG_PTR access;
            const void* address;
            bool caught;
        };
        const char outside = 0;
        // The views may lie side by side: the address past one must not be inside the other.
        const auto* keptView = static_cast<const char*>(kept->View());
        const auto* lostView = static_cast<const char*>(lost->View());
        const char* pastKept = keptView + FileBytes + 65536;
        if (pastKept >= lostView && pastKept < lostView + FileBytes + 65536)
            pastKept = keptView - 65536;
        const Case cases[] = {
            {"a read of a failed page inside the view", EXCEPTION_IN_PAGE_ERROR, 0, lost->View(), true},
            {"an access fault on a read inside the view, at its last byte", EXCEPTION_ACCESS_VIOLATION, 0,
             static_cast<const char*>(lost->View()) + FileBytes - 1, true},
            {"a read beside a view", EXCEPTION_ACCESS_VIOLATION, 0, pastKept, false},
            {"a write inside the view", EXCEPTION_ACCESS_VIOLATION, 1, kept->View(), false},
            {"a read fault outside every view", EXCEPTION_IN_PAGE_ERROR, 0, &outside, false},
        };
        for (const Case& c : cases) {
            const int before = PassedOn;
            RaiseFault(c.code, c.access, c.address);
            EXPECT_EQ(PassedOn - before, c.caught ? 0 : 1) << c.what;
        }
        RemoveVectoredExceptionHandler(behind);

        // The lost view reads zeros from now on; the other file is whole.
        EXPECT_TRUE(lost->Lost(error));
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_READ_FAULT));
        EXPECT_EQ(view[0], 0);
        EXPECT_EQ(view[FileBytes - 1], 0);
        EXPECT_FALSE(kept->Lost(error));
        EXPECT_EQ(static_cast<const volatile char*>(kept->View())[0], 'x');
    }
    // Both were let go of, the lost one included.
    EXPECT_TRUE(DeleteFileW(lostPath.c_str()));
    EXPECT_TRUE(DeleteFileW(keptPath.c_str()));
}

TEST(MappedFile, NoWindowsProgramChangesAMappedFileAndOneShortenedFromOutsideCountsAsLost)
{
    const std::wstring path = WriteScratchFile(L"wordmere-shortened.dat");
    {
        const std::shared_ptr<MappedFile> mapped = MapForReading(path);
        ASSERT_TRUE(mapped);
        EXPECT_EQ(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              0, nullptr),
                  INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
        const HANDLE reader =
            CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(reader, INVALID_HANDLE_VALUE) << "others may still read it";
        CloseHandle(reader);

        DWORD error = ERROR_SUCCESS;
        ASSERT_EQ(RunUnixCommand(L"/usr/bin/truncate -s 100 '" + UnixPathOf(path) + L"'"), 0u);
        // Noticed without a read, and a read of the lost pages does not end this process.
        EXPECT_TRUE(mapped->Lost(error));
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_HANDLE_EOF));
        EXPECT_EQ(static_cast<const volatile char*>(mapped->View())[2 * 65536], 0);
    }
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

// What the swap's calls did while a test had them replaced.
struct SwapCalls {
    int unmaps = 0;
    int frees = 0;
};
SwapCalls Swaps;

BOOL WINAPI CountedUnmap(LPCVOID view)
{
    ++Swaps.unmaps;
    return UnmapViewOfFile(view);
}

// Another thread's allocation took the addresses between the unmapping and the reservation.
LPVOID WINAPI AddressesTaken(LPVOID, SIZE_T, DWORD, DWORD)
{
    SetLastError(ERROR_INVALID_ADDRESS);
    return nullptr;
}

BOOL WINAPI CountedFree(LPVOID address, SIZE_T size, DWORD type)
{
    ++Swaps.frees;
    return VirtualFree(address, size, type);
}

// The handler called with a read fault at `address`, as the system would call it.
LONG FaultAt(const void* address)
{
    EXCEPTION_RECORD record{};
    record.ExceptionCode = EXCEPTION_IN_PAGE_ERROR;
    record.NumberParameters = 3;
    record.ExceptionInformation[1] = reinterpret_cast<ULONG_PTR>(address);
    record.ExceptionInformation[2] = 0xC000009C;
    CONTEXT context{};
    EXCEPTION_POINTERS pointers{&record, &context};
    return CatchFaultInMappedView(&pointers);
}

TEST(MappedFile, AViewWhoseAddressesWereTakenDuringTheSwapIsGivenUpAndNeverUnmappedAgain)
{
    const std::wstring path = WriteScratchFile(L"wordmere-given-up.dat");
    std::shared_ptr<MappedFile> mapped = MapForReading(path);
    ASSERT_TRUE(mapped);
    Swaps = {};
    MappedViewSwaps() = {CountedUnmap, AddressesTaken, CountedFree};
    const char* view = static_cast<const char*>(mapped->View());
    // The fault is not the file's to answer any more: the program ends as for any other.
    EXPECT_EQ(FaultAt(view + 10), EXCEPTION_CONTINUE_SEARCH);
    EXPECT_TRUE(mapped->GivenUp());
    DWORD error = ERROR_SUCCESS;
    EXPECT_TRUE(mapped->Lost(error));
    EXPECT_EQ(FaultAt(view + 70000), EXCEPTION_CONTINUE_SEARCH);
    EXPECT_EQ(Swaps.unmaps, 1);
    mapped.reset();
    EXPECT_EQ(Swaps.unmaps, 1) << "the owner unmapped addresses that are no longer its view";
    EXPECT_EQ(Swaps.frees, 0) << "the owner freed addresses that are no longer its view";
    MappedViewSwaps() = SystemMappedViewSwaps();
    EXPECT_TRUE(DeleteFileW(path.c_str()));
}

}  // namespace
