#pragma once
// What the kitchen's views share: the pipe kitten, the tuxedo cat on its chest and the kitten's
// bucket under the sink stand in one place each, and every view that sees that place (the wall
// and the close-ups beside it) shows them in the same state. Each view calls these on every
// showing; a view that lacks one of the objects is left as it is. Where a close-up sees one of
// them without anything to do with it, its `shake_` area lies over it only while it is there.
//
// - `pipecat` (the clip pipe_kitten): frame 1 it peeks out of the pipe, frame 2 it has had its
//   milk and gone, leaving milky paw prints.
// - `chestcat` (chest_cat): frame 1 hungry, frame 2 fed with its empty plate; `chestthink`, the
//   dream of sashimi beside it, only while it waits.
// - `tong` (sink_tin, or the bucket's own clip under the sink): there once the milk is given,
//   with the star key `key` in it until the key is taken; where a view lets the key be taken,
//   its tap area `keyarea` lies over it while it is there.
// - the pantry's inside, seen through the glazed doors: the `milk` on its shelf until taken, and
//   in the pan each ingredient's `sc_` picture while it waits there and each dish's picture from
//   the moment it is cooked until it is taken, as the open pantry shows them.
// - the recipe slate over the pan, whose two places (`panplace1`, `panplace2`) show the
//   ingredients lying in the pan, one each, each place on the frame labelled with its
//   ingredient's id, or "empty": a dish takes two, and one filled place says that one more goes in.

#include <string>
#include <vector>

namespace rooms {

class ViewClip;

struct KitchenSpots {
    static void showPipeKitten(ViewClip& view);
    static void showChestCat(ViewClip& view);
    static void showSinkTin(ViewClip& view);
    static void showPantry(ViewClip& view);
    static void showPanPlaces(ViewClip& view);
    // The ingredients lying in the pan, waiting for their dish to cook, in the pan's order.
    static std::vector<std::string> inThePan(const ViewClip& view);
};

}  // namespace rooms
