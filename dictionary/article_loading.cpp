// The reader thread: it owns what it reads until the GUI thread takes it, after the thread has ended.
#include "dictionary/article_loading.h"

#include <atomic>
#include <cstdint>
#include <string>

#include "dictionary/article_files.h"
#include "core/language_pair.h"
#include "resources/resource.h"

namespace {

// About 60 ms of reading and decoding under Wine here, a few times that on an old computer.
constexpr uint64_t QuickToReadBytes = 16 << 20;

// A chunk is read in milliseconds, so only a thread stuck in the file system makes a stop wait this long.
constexpr DWORD StopWaitMilliseconds = 5000;

struct ReadJob {
    std::u16string source;
    std::u16string target;
    HWND notify = nullptr;
    std::atomic<bool> stop{false};
    HANDLE thread = nullptr;
    uint64_t bytes = 0;  // both files together, as far as their sizes could be read
    ArticleFilesRead read;
};
ReadJob* Pending = nullptr;

DWORD WINAPI ReadFiles(void* parameter)
{
    ReadJob& job = *static_cast<ReadJob*>(parameter);
    job.read = ReadArticleFiles(job.source, job.target, job.stop);
    PostMessageW(job.notify, ARTICLE_FILES_READ_MESSAGE, 0, 0);
    return 0;
}

// The job is freed only once its thread has ended; one that does not end keeps its memory for good.
bool EndJob(DWORD milliseconds)
{
    if (Pending->thread) {
        if (WaitForSingleObject(Pending->thread, milliseconds) != WAIT_OBJECT_0)
            return false;
        CloseHandle(Pending->thread);
        Pending->thread = nullptr;
    }
    return true;
}

}  // namespace

void StartReadingArticleFiles(HWND notify)
{
    if (Pending)
        return;
    try {
        Pending = new ReadJob;
        Pending->source = SourceLanguage;
        Pending->target = TargetLanguage;
    } catch (...) {
        delete Pending;
        Pending = nullptr;
        return;
    }
    Pending->notify = notify;
    for (int direction = 0; direction < 2; ++direction) {
        WIN32_FILE_ATTRIBUTE_DATA attributes;
        const std::wstring path = ArticleFilePath(direction);
        if (!path.empty() && GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &attributes))
            Pending->bytes += (uint64_t{attributes.nFileSizeHigh} << 32) | attributes.nFileSizeLow;
    }
    Pending->thread = CreateThread(nullptr, 0, ReadFiles, Pending, 0, nullptr);
    // Without a thread the files are read here, as they were before the window answered at all.
    if (!Pending->thread)
        Pending->read = ReadArticleFiles(Pending->source, Pending->target, Pending->stop);
}

bool TakeReadArticleFiles(DWORD milliseconds)
{
    if (!Pending || !EndJob(milliseconds))
        return false;
    ReadJob* job = Pending;
    Pending = nullptr;
    TakeArticleFiles(job->read);
    delete job;
    return true;
}

bool ArticleFilesQuickToRead()
{
    return !Pending || Pending->bytes < QuickToReadBytes;
}

bool ArticleFilesBeingRead()
{
    return Pending != nullptr;
}

void StopReadingArticleFiles()
{
    if (!Pending)
        return;
    Pending->stop.store(true);
    if (EndJob(StopWaitMilliseconds)) {
        FreeArticleFiles(Pending->read);
        delete Pending;
    }
    Pending = nullptr;
}
