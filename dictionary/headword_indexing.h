// Each direction's headword index, built on a thread of its own after start-up and handed to the word search.
#pragma once

#include "core/headword_index.h"

// Starts building both directions' indexes; until one is ready, its direction's lookups scan.
void StartHeadwordIndexing();
// The index of the direction's current text once it is built; null before, and when it could not be built.
// Never waits.
const HeadwordIndex* ReadyHeadwordIndex(int direction);
// Stops the direction's builder, waiting a bounded time, and frees its index. False when the builder did not
// stop in time: it may still read the text, which must then never be freed.
bool DropHeadwordIndex(int direction);
// Builds the direction's index again for its new text, once indexing has started.
void RebuildHeadwordIndex(int direction);
