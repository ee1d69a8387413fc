// A text's headword index, built on a thread of its own and handed to the word search once ready.
#pragma once

#include <windows.h>

#include <atomic>
#include <string_view>

#include "core/headword_index.h"

// Owned by one dictionary side: one builder thread at a time, publishing its index through an atomic pointer.
class HeadwordIndexer {
public:
    HeadwordIndexer() = default;
    HeadwordIndexer(const HeadwordIndexer&) = delete;
    HeadwordIndexer& operator=(const HeadwordIndexer&) = delete;

    // Starts building the index of `text` unless a builder runs already or there is no text.
    void Start(std::u16string_view text);
    // The index of `text` once it is built; null before, and when it could not be built. Never waits.
    const HeadwordIndex* ReadyFor(std::u16string_view text) const;
    // Stops the builder, waiting a bounded time, and frees the index. False when the builder did not stop
    // in time: it may still read its text, which must then never be freed.
    bool Drop();

private:
    static DWORD WINAPI Build(void* parameter);

    HANDLE thread_ = nullptr;
    std::u16string_view text_;
    std::atomic<bool> stop_{false};
    // Written once by the thread, read by the GUI thread, freed by it only after the thread has ended.
    std::atomic<HeadwordIndex*> built_{nullptr};
};
