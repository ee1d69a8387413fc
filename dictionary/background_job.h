// One piece of work on a thread of its own, for the store's readers and builders. The work owns what it fills
// (through a shared pointer its owner holds too), so that an owner that stops waiting for a stuck thread can
// let it go: the thread then frees the work and all it holds when it ends.
#pragma once

#include <windows.h>

#include <memory>
#include <new>
#include <utility>

class BackgroundJob {
public:
    BackgroundJob() = default;
    BackgroundJob(const BackgroundJob&) = delete;
    BackgroundJob& operator=(const BackgroundJob&) = delete;
    ~BackgroundJob() { LetGo(); }

    // Runs `work()` on a new thread at `priority`, unless a thread runs already; false, with nothing run, when
    // there is no memory or no thread for it, and the caller may then do the work itself.
    template <class Work>
    bool Start(Work work, int priority = THREAD_PRIORITY_NORMAL)
    {
        if (thread_)
            return false;
        Work* owned = new (std::nothrow) Work(std::move(work));
        if (!owned)
            return false;
        if (StartThread(&Run<Work>, owned, priority))
            return true;
        delete owned;
        return false;
    }

    // Whether a thread was started and has been neither seen to end nor let go.
    bool Running() const { return thread_ != nullptr; }
    // Waits up to `milliseconds` for the thread to end; true once it has, and when none runs.
    bool Finish(DWORD milliseconds);
    // Stops waiting for the thread: it runs on alone and frees its work when it ends.
    void LetGo();

private:
    template <class Work>
    static DWORD WINAPI Run(void* parameter)
    {
        const std::unique_ptr<Work> work(static_cast<Work*>(parameter));
        (*work)();
        return 0;
    }
    bool StartThread(LPTHREAD_START_ROUTINE run, void* work, int priority);

    HANDLE thread_ = nullptr;
};
