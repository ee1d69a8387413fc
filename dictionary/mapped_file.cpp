// Mapped dictionary files and the one fault handler that guards their views.
#include "dictionary/mapped_file.h"

#include <algorithm>
#include <vector>

namespace {

// The views the handler guards; it takes the lock itself, so every change holds it too. The list is never
// destroyed: a thread let go at exit may still take its file out of it after the statics are gone.
SRWLOCK ViewsLock = SRWLOCK_INIT;
std::vector<MappedFile*>& GuardedViews = *new std::vector<MappedFile*>;
INIT_ONCE HandlerInstalled = INIT_ONCE_STATIC_INIT;

size_t PageSize()
{
    SYSTEM_INFO system;
    GetSystemInfo(&system);
    return system.dwPageSize;
}

BOOL CALLBACK InstallFaultHandler(PINIT_ONCE, PVOID, PVOID*);

}  // namespace

MappedViewCalls SystemMappedViewSwaps()
{
    return {UnmapViewOfFile, VirtualAlloc, VirtualFree};
}

MappedViewCalls& MappedViewSwaps()
{
    static MappedViewCalls calls = SystemMappedViewSwaps();
    return calls;
}

// A read that faults inside a guarded view cannot be finished from the file, and C++ has no way to unwind
// from the faulting instruction. The view is swapped for zero pages at the same addresses instead, so the read
// goes on, finds no records there, and the caller learns from Lost() that what it read is worthless. A fault
// anywhere else, or a write, is left to whatever handles it (the program ends, as it should).
// The addresses are reserved at once after the unmapping, which leaves another thread's allocation only that
// moment to take them, and committed a page per fault: a lost view of hundreds of megabytes costs only the
// pages read again, and memory pressure cannot fail one large commit.
LONG CALLBACK CatchFaultInMappedView(EXCEPTION_POINTERS* exception)
{
    const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
    if (record.ExceptionCode != EXCEPTION_IN_PAGE_ERROR && record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION)
        return EXCEPTION_CONTINUE_SEARCH;
    if (record.NumberParameters < 2 || record.ExceptionInformation[0] != 0)
        return EXCEPTION_CONTINUE_SEARCH;
    const auto* address = reinterpret_cast<const char*>(record.ExceptionInformation[1]);
    LONG verdict = EXCEPTION_CONTINUE_SEARCH;
    AcquireSRWLockExclusive(&ViewsLock);
    for (MappedFile* file : GuardedViews) {
        const auto* view = static_cast<const char*>(file->view_);
        if (address < view || address >= view + file->size_)
            continue;
        if (file->givenUp_)
            break;
        const MappedViewCalls& calls = MappedViewSwaps();
        // Another thread may have met a fault first; the addresses are already reserved.
        if (!file->replaced_) {
            void* start = const_cast<char*>(view);
            if (!calls.unmapView(start))
                break;
            if (calls.virtualAlloc(start, file->size_, MEM_RESERVE, PAGE_NOACCESS) != start) {
                // The addresses are no longer the view's: the file must never unmap or free them.
                file->givenUp_ = true;
                file->faulted_.store(true);
                break;
            }
            file->replaced_ = true;
        }
        const size_t page = PageSize();
        void* faultPage = const_cast<char*>(view + (address - view) / page * page);
        if (!calls.virtualAlloc(faultPage, page, MEM_COMMIT, PAGE_READONLY))
            break;
        file->faulted_.store(true);
        verdict = EXCEPTION_CONTINUE_EXECUTION;
        break;
    }
    ReleaseSRWLockExclusive(&ViewsLock);
    return verdict;
}

namespace {

BOOL CALLBACK InstallFaultHandler(PINIT_ONCE, PVOID, PVOID*)
{
    return AddVectoredExceptionHandler(1, CatchFaultInMappedView) != nullptr;
}

}  // namespace

MappedFile::MappedFile(HANDLE file, HANDLE section, const void* view, DWORD size)
    : file_(file), section_(section), view_(view), size_(size)
{
}

std::shared_ptr<MappedFile> MappedFile::Map(HANDLE file, DWORD size, DWORD& error)
{
    if (!InitOnceExecuteOnce(&HandlerInstalled, InstallFaultHandler, nullptr, nullptr)) {
        error = GetLastError();
        CloseHandle(file);
        return nullptr;
    }
    const HANDLE section = CreateFileMappingW(file, nullptr, PAGE_READONLY, 0, 0, nullptr);
    error = GetLastError();
    const void* view = section ? MapViewOfFile(section, FILE_MAP_READ, 0, 0, 0) : nullptr;
    if (section && !view)
        error = GetLastError();
    if (!view) {
        if (section)
            CloseHandle(section);
        CloseHandle(file);
        return nullptr;
    }
    std::shared_ptr<MappedFile> mapped;
    try {
        mapped.reset(new MappedFile(file, section, view, size));
        AcquireSRWLockExclusive(&ViewsLock);
        try {
            GuardedViews.push_back(mapped.get());
        } catch (...) {
            ReleaseSRWLockExclusive(&ViewsLock);
            throw;
        }
        ReleaseSRWLockExclusive(&ViewsLock);
    } catch (const std::bad_alloc&) {
        // The destructor of a file never guarded finds nothing to take out of the list.
        if (!mapped) {
            UnmapViewOfFile(view);
            CloseHandle(section);
            CloseHandle(file);
        }
        error = ERROR_NOT_ENOUGH_MEMORY;
        return nullptr;
    }
    return mapped;
}

MappedFile::~MappedFile()
{
    AcquireSRWLockExclusive(&ViewsLock);
    GuardedViews.erase(std::remove(GuardedViews.begin(), GuardedViews.end(), this), GuardedViews.end());
    // A view given up is another owner's memory now.
    if (replaced_)
        MappedViewSwaps().virtualFree(const_cast<void*>(view_), 0, MEM_RELEASE);
    else if (!givenUp_)
        MappedViewSwaps().unmapView(view_);
    ReleaseSRWLockExclusive(&ViewsLock);
    CloseHandle(section_);
    CloseHandle(file_);
}

bool MappedFile::Lost(DWORD& error) const
{
    if (faulted_.load()) {
        error = ERROR_READ_FAULT;
        return true;
    }
    LARGE_INTEGER now;
    if (GetFileSizeEx(file_, &now) && now.QuadPart < size_) {
        error = ERROR_HANDLE_EOF;
        return true;
    }
    return false;
}
