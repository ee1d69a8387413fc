// A dictionary file mapped read-only and guarded while it is mapped: a read of its view that faults (a medium
// pulled, a share gone, a bad sector, a file shortened) is caught and the file counts as lost.
#pragma once

#include <windows.h>

#include <atomic>
#include <cstddef>
#include <memory>

class MappedFile {
public:
    // Maps the whole of `file`, `size` bytes, and keeps the handle, which should share the file for reading
    // only: nobody may change or shorten it while it is mapped. Null with the system's error when it fails; the
    // handle is closed either way.
    static std::shared_ptr<MappedFile> Map(HANDLE file, DWORD size, DWORD& error);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const void* View() const { return view_; }
    DWORD Size() const { return size_; }
    // Whether a read of the view faulted, or the file is now shorter than its view (Wine maps a shortened
    // file's lost part without a fault); the system's words for it in `error`.
    bool Lost(DWORD& error) const;
    // Set once a read of the view faulted, for a reader that must stop as soon as the view reads as zeros.
    const std::atomic<bool>* FaultFlag() const { return &faulted_; }

    // Whether a fault found the view's addresses could not be kept (another thread took them between the
    // unmapping and the reservation): the view is then never unmapped or freed by this file again.
    bool GivenUp() const { return givenUp_; }

private:
    friend LONG CALLBACK CatchFaultInMappedView(EXCEPTION_POINTERS* exception);
    MappedFile(HANDLE file, HANDLE section, const void* view, DWORD size);

    HANDLE file_;
    HANDLE section_;
    const void* view_;
    DWORD size_;
    // Set by the fault handler, on whatever thread read the view; the view then holds zero pages.
    std::atomic<bool> faulted_{false};
    // The view's addresses hold reserved memory, committed a page at a time as reads fault on them.
    bool replaced_ = false;
    bool givenUp_ = false;
};

// The fault handler for guarded views, which the tests call with a made-up fault.
LONG CALLBACK CatchFaultInMappedView(EXCEPTION_POINTERS* exception);

// The calls that swap a view for zero pages, which the tests replace: Windows can fail them in ways a test
// cannot bring about.
struct MappedViewCalls {
    BOOL(WINAPI* unmapView)(LPCVOID view);
    LPVOID(WINAPI* virtualAlloc)(LPVOID address, SIZE_T size, DWORD type, DWORD protection);
    BOOL(WINAPI* virtualFree)(LPVOID address, SIZE_T size, DWORD type);
};
MappedViewCalls& MappedViewSwaps();
MappedViewCalls SystemMappedViewSwaps();
