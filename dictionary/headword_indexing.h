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
    // Stops the builder and frees the index. A builder that does not stop in a bounded time is waited on
    // this once and then let go; false from then on while the text it was given is the one last started on,
    // since it may still read that text, which must then never be freed or changed.
    bool Drop();

private:
    struct Build;

    Build* build_ = nullptr;
    // The text of a builder that was let go; its memory is never given back.
    const char16_t* abandonedText_ = nullptr;
    const char16_t* startedText_ = nullptr;
};
