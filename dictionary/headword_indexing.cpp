// Headword indexing: a builder thread below the GUI thread's priority, stopped before its text goes.
#include "dictionary/headword_indexing.h"

#include <new>

namespace {

// A builder checks its stop flag about every millisecond, so this is reached only by a thread that hangs.
constexpr DWORD StopWaitMilliseconds = 3000;

}  // namespace

// One builder's state, apart from the indexer, so that a builder let go writes only into what it owns.
struct HeadwordIndexer::Build {
    PieceText text;
    std::shared_ptr<const MappedFile> file;
    std::atomic<bool> stop{false};
    // Written once by the thread, read by the GUI thread, freed with the build once both have let go of it.
    std::atomic<HeadwordIndex*> built{nullptr};

    ~Build() { delete built.load(); }

    void Run()
    {
        // Null when memory runs out, as it may in the 32-bit process: the scans then go on answering.
        std::unique_ptr<HeadwordIndex> index = HeadwordIndex::Build(text, &stop, file ? file->FaultFlag() : nullptr);
        built.store(index.release(), std::memory_order_release);
    }
};

void HeadwordIndexer::Start(const PieceText& text, std::shared_ptr<const MappedFile> file)
{
    if (build_ || text.empty())
        return;
    std::shared_ptr<Build> build;
    try {
        build = std::make_shared<Build>();
        build->text = text;
        build->file = std::move(file);
    } catch (const std::bad_alloc&) {
        return;
    }
    // Below the GUI thread, so that typing while the index is built stays as quick as before.
    if (thread_.Start([build] { build->Run(); }, THREAD_PRIORITY_BELOW_NORMAL))
        build_ = std::move(build);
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
    // Waited on once: a thread that does not stop keeps its build, text and all, until it ends.
    if (!thread_.Finish(StopWaitMilliseconds))
        thread_.LetGo();
    build_.reset();
}
