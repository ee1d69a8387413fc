// A thread of its own for one piece of work, waited for within a bound and let go when it does not end.
#include "dictionary/background_job.h"

bool BackgroundJob::StartThread(LPTHREAD_START_ROUTINE run, void* work, int priority)
{
    // Suspended until its priority is set, so that not a moment of it runs above what it was given.
    thread_ = CreateThread(nullptr, 0, run, work, CREATE_SUSPENDED, nullptr);
    if (!thread_)
        return false;
    if (priority != THREAD_PRIORITY_NORMAL)
        SetThreadPriority(thread_, priority);
    ResumeThread(thread_);
    return true;
}

bool BackgroundJob::Finish(DWORD milliseconds)
{
    if (!thread_)
        return true;
    if (WaitForSingleObject(thread_, milliseconds) != WAIT_OBJECT_0)
        return false;
    CloseHandle(thread_);
    thread_ = nullptr;
    return true;
}

void BackgroundJob::LetGo()
{
    if (thread_)
        CloseHandle(thread_);
    thread_ = nullptr;
}
