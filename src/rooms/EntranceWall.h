#pragma once
// What changes on the entrance wall, shown alike in every view that sees it: the wall `r1` and
// each of its close-ups places the same pieces of art where they stand on the wall, and restores
// them from the puzzle state each time it is made.
//
// - `doorop`: the front door standing open, once the golden key has turned in the lock.
// - `meal`: the dorayaki cat's empty plate on its cushion, once the cat has eaten (and gone to
//   the hall).
// - `siamese`: the spaghetti cat by the umbrella stand, on its frame "wait" until it has had its
//   spaghetti and on "fed" from then on; its `arrows` lie on the floor until they are picked up.
//
// The view is also cut to its room's box, so that what hangs over a close-up's edge from the wall
// (a card, a cat's ears) stops there.

namespace rooms {

class ViewClip;

void showEntrance(ViewClip& view);

}  // namespace rooms
