// Headword indexing: a builder thread below the GUI thread's priority, stopped before its text goes.
#include "dictionary/headword_indexing.h"

#include <memory>
#include <new>

namespace {

// A builder checks its stop flag about every millisecond, so this is reached only by a thread that hangs.
constexpr DWORD StopWaitMilliseconds = 3000;

}  // namespace

// One builder's state, apart from the indexer, so that a builder let go writes only into what it owns.
struct HeadwordIndexer::Build {
    PieceText text;
    std::atomic<bool> stop{false};
    HANDLE thread = nullptr;
    // Written once by the thread, read by the GUI thread, freed by it only after the thread has ended.
    std::atomic<HeadwordIndex*> built{nullptr};

    static DWORD WINAPI Run(void* parameter)
    {
        Build& build = *static_cast<Build*>(parameter);
        // Null when memory runs out, as it may in the 32-bit process: the scans then go on answering.
        std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(build.text, &build.stop);
        build.built.store(index.release(), std::memory_order_release);
        return 0;
    }
};

void HeadwordIndexer::Start(const PieceText& text)
{
    if (build_ || text.empty())
        return;
    Build* build = new (std::nothrow) Build;
    if (!build)
        return;
    try {
        build->text = text;
    } catch (const std::bad_alloc&) {
        delete build;
        return;
    }
    build->thread = CreateThread(nullptr, 0, Build::Run, build, CREATE_SUSPENDED, nullptr);
    if (!build->thread) {
        delete build;
        return;
    }
    // Below the GUI thread, so that typing while the index is built stays as quick as before.
    SetThreadPriority(build->thread, THREAD_PRIORITY_BELOW_NORMAL);
    ResumeThread(build->thread);
    build_ = build;
}

const HeadwordIndex* HeadwordIndexer::ReadyFor(const PieceText& text) const
{
    if (!build_)
        return nullptr;
    const HeadwordIndex* index = build_->built.load(std::memory_order_acquire);
    if (!index || !index->Text().SameText(text))
        return nullptr;
    return index;
}

void HeadwordIndexer::Drop()
{
    if (!build_)
        return;
    build_->stop.store(true);
    if (WaitForSingleObject(build_->thread, StopWaitMilliseconds) != WAIT_OBJECT_0) {
        // Waited on once: the thread keeps its state and its text for the rest of the run.
        build_ = nullptr;
        return;
    }
    CloseHandle(build_->thread);
    delete build_->built.load();
    delete build_;
    build_ = nullptr;
}
