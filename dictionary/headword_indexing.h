// A text's headword index, built on a thread of its own and handed to the word search once ready.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "core/articles/headword_index.h"
#include "dictionary/background_job.h"
#include "dictionary/mapped_file.h"

// Owned by one dictionary side: one builder thread at a time, publishing its index through an atomic pointer.
class HeadwordIndexer {
public:
    HeadwordIndexer() = default;
    HeadwordIndexer(const HeadwordIndexer&) = delete;
    HeadwordIndexer& operator=(const HeadwordIndexer&) = delete;

    // Starts building the index of `text` unless a builder runs already or there is no text. The builder reads a
    // copy of its own, which keeps the file mapped while it runs, and stops once a read of `file` (null for a
    // text of no file) faulted.
    void Start(const PieceText& text, std::shared_ptr<const MappedFile> file);
    // The index of `text` once it is built; null before, and when it could not be built. Never waits.
    const HeadwordIndex* ReadyFor(const PieceText& text) const;
    // Stops the builder and frees the index. A builder that does not stop in a bounded time is waited on
    // this once and then let go, with its copy of the text and what it built, which it frees when it ends.
    void Drop();

private:
    struct Build;

    std::shared_ptr<Build> build_;
    BackgroundJob thread_;
};
