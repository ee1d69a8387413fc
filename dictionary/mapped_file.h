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

private:
    friend LONG CALLBACK CatchFaultInMappedView(EXCEPTION_POINTERS* exception);
    MappedFile(HANDLE file, HANDLE section, const void* view, DWORD size);

    HANDLE file_;
    HANDLE section_;
    const void* view_;
    DWORD size_;
    // Set by the fault handler, on whatever thread read the view; the view then holds zero pages.
    std::atomic<bool> faulted_{false};
    bool replaced_ = false;
};
