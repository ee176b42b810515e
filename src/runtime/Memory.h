#pragma once
// The program's heap kept close to what it uses. Rasters and frames are large blocks that come
// and go with the rooms: they go back to the system as soon as they are freed, instead of
// staying in the heap for whatever asks next; and after a change of room the free memory left
// between smaller blocks (on every thread's heap) can be given back too.

namespace rt {

// Called once at start-up, before the large blocks are made.
void returnLargeBlocksWhenFreed();
// Gives the system back the free memory of the heaps; a few milliseconds at most.
void returnFreeMemory();

}  // namespace rt
