// The reader thread: a job that the thread fills and the GUI thread takes once the thread has ended.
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
    uint64_t bytes = 0;  // both files together, as far as their sizes could be read
    ArticleFilesRead read;

    void Read()
    {
        // An exception would end the program from the thread: no memory for a file is a file that cannot be read.
        try {
            read = ReadArticleFiles(pair, stop);
        } catch (const std::bad_alloc&) {
            FreeArticleFiles(read);
            read = {};
            read.outcome = ArticleFilesRead::Outcome::Unreadable;
            read.error = ERROR_NOT_ENOUGH_MEMORY;
        }
    }
};

void ArticleFilesReader::Start(const LanguagePair& pair, HWND notify)
{
    if (pending_)
        return;
    try {
        pending_ = std::make_shared<Job>();
        pending_->pair = pair;
    } catch (const std::bad_alloc&) {
        pending_.reset();
        return;
    }
    pending_->notify = notify;
    pending_->bytes = ArticleFilesBytes(pair);
    const bool started = thread_.Start([job = pending_] {
        job->Read();
        PostMessageW(job->notify, ARTICLE_FILES_READ_MESSAGE, 0, 0);
    });
    // Without a thread the files are read here, as they were before the window answered at all.
    if (!started)
        pending_->Read();
}

std::optional<ArticleFilesRead> ArticleFilesReader::Take(DWORD milliseconds)
{
    if (!pending_ || !thread_.Finish(milliseconds))
        return std::nullopt;
    ArticleFilesRead read = std::move(pending_->read);
    pending_.reset();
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
    // A thread that does not stop keeps its job, and frees it if it ever ends.
    if (thread_.Finish(StopWaitMilliseconds))
        FreeArticleFiles(pending_->read);
    else
        thread_.LetGo();
    pending_.reset();
}
