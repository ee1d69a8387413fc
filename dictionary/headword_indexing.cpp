// Headword indexing: one builder thread per direction, publishing its index through an atomic pointer.
#include "dictionary/headword_indexing.h"

#include <windows.h>

#include <atomic>
#include <memory>

#include "dictionary/article_files.h"
#include "program/direction_panel.h"

namespace {

// A builder checks its stop flag about every millisecond, so this is reached only by a thread that hangs.
constexpr DWORD StopWaitMilliseconds = 5000;

struct IndexBuilder {
    HANDLE thread = nullptr;
    std::u16string_view text;
    std::atomic<bool> stop{false};
    // Written once by the thread, read by the GUI thread, freed by it only after the thread has ended.
    std::atomic<HeadwordIndex*> built{nullptr};
};
IndexBuilder Builders[DirectionCount];
bool IndexingStarted = false;

DWORD WINAPI BuildIndex(void* parameter)
{
    IndexBuilder& builder = *static_cast<IndexBuilder*>(parameter);
    // Null when memory runs out, as it may in the 32-bit process: the scans then go on answering.
    std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(builder.text, &builder.stop);
    builder.built.store(index.release(), std::memory_order_release);
    return 0;
}

void StartBuilder(int direction)
{
    IndexBuilder& builder = Builders[direction];
    const std::u16string_view text = ArticleText(direction);
    if (builder.thread || text.empty())
        return;
    builder.text = text;
    builder.stop.store(false);
    builder.thread = CreateThread(nullptr, 0, BuildIndex, &builder, 0, nullptr);
    // Below the GUI thread, so that typing while the index is built stays as quick as before.
    if (builder.thread)
        SetThreadPriority(builder.thread, THREAD_PRIORITY_BELOW_NORMAL);
}

}  // namespace

void StartHeadwordIndexing()
{
    IndexingStarted = true;
    for (int direction = 0; direction < DirectionCount; ++direction)
        StartBuilder(direction);
}

const HeadwordIndex* ReadyHeadwordIndex(int direction)
{
    if (!IsDirection(direction))
        return nullptr;
    const HeadwordIndex* index = Builders[direction].built.load(std::memory_order_acquire);
    const std::u16string_view text = ArticleText(direction);
    // Only ever the index of this very text, even from a builder that did not stop when its text went.
    if (!index || index->Text().data() != text.data() || index->Text().size() != text.size())
        return nullptr;
    return index;
}

bool DropHeadwordIndex(int direction)
{
    IndexBuilder& builder = Builders[direction];
    if (builder.thread) {
        builder.stop.store(true);
        if (WaitForSingleObject(builder.thread, StopWaitMilliseconds) != WAIT_OBJECT_0)
            return false;
        CloseHandle(builder.thread);
        builder.thread = nullptr;
    }
    delete builder.built.exchange(nullptr);
    return true;
}

void RebuildHeadwordIndex(int direction)
{
    if (IndexingStarted)
        StartBuilder(direction);
}
