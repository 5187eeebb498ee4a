// How freed memory goes back to the system.
//
// glibc keeps freed blocks for reuse. Worse, once a large mapped block is
// freed it serves later blocks of that size from the heap, where they stay
// resident after being freed: pictures come and go with every screen, so
// the resident size would only ever grow.
//   mapLargeBlocksApart()  once, before the first picture: large blocks are
//                          mapped on their own and unmapped when freed.
//   giveBackFreePages()    after dropping what a screen held: free pages of
//                          the heaps go back to the system.
// Both do nothing where the C library is not glibc.
#pragma once

namespace engine {

void mapLargeBlocksApart();
void giveBackFreePages();

}  // namespace engine
