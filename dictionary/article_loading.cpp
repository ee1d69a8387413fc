// The reader thread: a job that the thread fills and the GUI thread frees once the thread has ended.
#include "dictionary/article_loading.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include "resources/resource.h"

namespace {

// About 60 ms of reading and decoding under Wine here, a few times that on an old computer.
constexpr uint64_t QuickToReadBytes = 16 << 20;

// A chunk is read in milliseconds, so only a thread stuck in the file system makes a stop wait this long.
constexpr DWORD StopWaitMilliseconds = 3000;

}  // namespace

struct ArticleFilesReader::Job {
    LanguagePair pair;
    HWND notify = nullptr;
    std::atomic<bool> stop{false};
    HANDLE thread = nullptr;
    uint64_t bytes = 0;  // both files together, as far as their sizes could be read
    ArticleFilesRead read;

    static DWORD WINAPI Run(void* parameter)
    {
        Job& job = *static_cast<Job*>(parameter);
        // An exception would end the program from this thread: no memory for a file is a file that cannot be read.
        try {
            job.read = ReadArticleFiles(job.pair, job.stop);
        } catch (const std::bad_alloc&) {
            FreeArticleFiles(job.read);
            job.read = {};
            job.read.outcome = ArticleFilesRead::Outcome::Unreadable;
            job.read.error = ERROR_NOT_ENOUGH_MEMORY;
        }
        PostMessageW(job.notify, ARTICLE_FILES_READ_MESSAGE, 0, 0);
        return 0;
    }

    // Freed only once its thread has ended; one that does not end keeps its memory for good.
    bool End(DWORD milliseconds)
    {
        if (thread) {
            if (WaitForSingleObject(thread, milliseconds) != WAIT_OBJECT_0)
                return false;
            CloseHandle(thread);
            thread = nullptr;
        }
        return true;
    }
};

void ArticleFilesReader::Start(const LanguagePair& pair, HWND notify)
{
    if (pending_)
        return;
    try {
        pending_ = new Job;
        pending_->pair = pair;
    } catch (...) {
        delete pending_;
        pending_ = nullptr;
        return;
    }
    pending_->notify = notify;
    pending_->bytes = ArticleFilesBytes(pair);
    pending_->thread = CreateThread(nullptr, 0, Job::Run, pending_, 0, nullptr);
    // Without a thread the files are read here, as they were before the window answered at all.
    if (!pending_->thread)
        pending_->read = ReadArticleFiles(pending_->pair, pending_->stop);
}

std::optional<ArticleFilesRead> ArticleFilesReader::Take(DWORD milliseconds)
{
    if (!pending_ || !pending_->End(milliseconds))
        return std::nullopt;
    Job* job = pending_;
    pending_ = nullptr;
    ArticleFilesRead read = std::move(job->read);
    delete job;
    return read;
}

bool ArticleFilesReader::QuickToRead() const
{
    return !pending_ || pending_->bytes < QuickToReadBytes;
}

bool ArticleFilesReader::Reading() const
{
    return pending_ != nullptr;
}

void ArticleFilesReader::Stop()
{
    if (!pending_)
        return;
    pending_->stop.store(true);
    if (pending_->End(StopWaitMilliseconds)) {
        FreeArticleFiles(pending_->read);
        delete pending_;
    }
    pending_ = nullptr;
}
