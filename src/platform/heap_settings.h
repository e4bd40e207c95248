#pragma once

namespace pellavan {

// Blocks of 128 KB and more (pictures, decoded sounds, frames) get pages of their own that go back to the
// system when freed. By default the C library raises that bar each time such a block is freed, after which
// the big blocks come from the heap, whose holes a process keeps: about 6 MB more at its peak over a game.
void KeepLargeBlocksOutOfTheHeap();

}  // namespace pellavan
