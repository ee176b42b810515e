#pragma once
// The pickup as the player sees it: one of four sounds, the item's flight from the picture in the
// room into its slot (every tap of the game held meanwhile), and the sparkle trail behind it
// where effects are allowed. What the pickup changes in the run is the inventory's (`add`); this
// is the shell's part, which only draws it.

#include <memory>
#include <string>
#include <vector>

#include "runtime/Geometry.h"
#include "runtime/Timers.h"

namespace inventory {
class ItemMc;
}
namespace ps {
class Emitter;
}
namespace rt {
class BitmapData;
class DisplayObject;
}

namespace shell {

class MainGame;

class Pickup {
public:
    explicit Pickup(MainGame& g);
    ~Pickup();
    Pickup(const Pickup&) = delete;
    Pickup& operator=(const Pickup&) = delete;

    MainGame& game;
    std::vector<std::string> pickupSounds = {"getitem_0", "getitem_1", "getitem_2", "getitem_3"};
    // Whether a flight is on (taps to the whole game are held meanwhile).
    bool flying = false;

    // --- The trail ------------------------------------------------------------------------
    std::shared_ptr<ps::Emitter> ps_emitter;
    std::shared_ptr<rt::BitmapData> ps_particleBMPD;
    // The sparkle's picture, the game's star drawn once into a bitmap of its own.
    const std::shared_ptr<rt::BitmapData>& particlePicture();
    std::weak_ptr<rt::DisplayObject> ps_target;  // empty once the item is gone
    double ps_frames = 0;
    rt::Point ps_ref, ps_position;

    // `source` is the picture tapped in the room, `item` the item's clip in the bar. When every
    // slot is taken, nothing flies and the item stays where it lies, not found.
    void MV_this(rt::DisplayObject& source, inventory::ItemMc& item);
    // The trail behind `item` for `ticks` ticks.
    void follow(rt::DisplayObject& item, int ticks);
    // Ends any flight, trail or bar scroll of a level being left, and lets taps through.
    void endPickups();

private:
    rt::TimerId trailTimer_ = 0;
    void trailTick();
};

}  // namespace shell
