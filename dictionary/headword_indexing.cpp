// Headword indexing: a builder thread below the GUI thread's priority, stopped before its text goes.
#include "dictionary/headword_indexing.h"

#include <memory>

namespace {

// A builder checks its stop flag about every millisecond, so this is reached only by a thread that hangs.
constexpr DWORD StopWaitMilliseconds = 5000;

}  // namespace

DWORD WINAPI HeadwordIndexer::Build(void* parameter)
{
    HeadwordIndexer& indexer = *static_cast<HeadwordIndexer*>(parameter);
    // Null when memory runs out, as it may in the 32-bit process: the scans then go on answering.
    std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(indexer.text_, &indexer.stop_);
    indexer.built_.store(index.release(), std::memory_order_release);
    return 0;
}

void HeadwordIndexer::Start(std::u16string_view text)
{
    if (thread_ || text.empty())
        return;
    text_ = text;
    stop_.store(false);
    thread_ = CreateThread(nullptr, 0, Build, this, 0, nullptr);
    // Below the GUI thread, so that typing while the index is built stays as quick as before.
    if (thread_)
        SetThreadPriority(thread_, THREAD_PRIORITY_BELOW_NORMAL);
}

const HeadwordIndex* HeadwordIndexer::ReadyFor(std::u16string_view text) const
{
    const HeadwordIndex* index = built_.load(std::memory_order_acquire);
    // Only ever the index of this very text, even from a builder that did not stop when its text went.
    if (!index || index->Text().data() != text.data() || index->Text().size() != text.size())
        return nullptr;
    return index;
}

bool HeadwordIndexer::Drop()
{
    if (thread_) {
        stop_.store(true);
        if (WaitForSingleObject(thread_, StopWaitMilliseconds) != WAIT_OBJECT_0)
            return false;
        CloseHandle(thread_);
        thread_ = nullptr;
    }
    delete built_.exchange(nullptr);
    return true;
}
