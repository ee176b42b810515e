#pragma once
// The navigator that shows the house one room at a time. Each room is a frame of this clip,
// labelled with the room's id. Two tables drive it: the trigger table says which room a hotspot
// ("t_" + room id) opens, the arrow table where the left and right arrows turn. A hotspot pushes
// the room it was tapped in onto the back stack and the down arrow pops it. Every change of room
// is the same cross-fade of 8 ticks under a snapshot of the room that was shown, during which the
// rooms take no taps.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Bitmap.h"
#include "runtime/BitmapData.h"
#include "runtime/Clip.h"
#include "runtime/Timers.h"
#include "scene/ShakeTaps.h"

namespace scene {

class Scene : public rt::Clip {
public:
    static constexpr int kFadeTicks = 8;
    static constexpr int kCurtainWidth = 1024, kCurtainHeight = 520;

    explicit Scene(const rt::ClipInit& init);
    ~Scene() override;

    std::string curRoom = "r1";
    std::vector<std::string> roomStack;
    std::map<std::string, std::string> triggerData;
    std::map<std::string, std::string> arrowData;
    unsigned transTicks = 0;
    // The snapshot laid over the new room while it fades in. Once a frame has been shown it is
    // the device pixels of the scene's area in that frame, laid back on the same pixels. Before
    // that (or with the scene turned) it is the scene drawn at its own size over the snapshot
    // before, never cleared. Made on first use and kept.
    std::shared_ptr<rt::BitmapData> curtainData;
    std::shared_ptr<rt::Bitmap> curtain;

    // Hotspots and arrows; every other name is left to the room views.
    void onTriggerClick(rt::Event& e);
    // Shows `room` behind the cross-fade. `transition` is "in", "left", "right" or "down"; they
    // all look the same.
    void loadRoom(const std::string& room, const std::string& transition);
    // Back out to a wall from a view that leads there by a button of its own (the hall's way
    // out, the door lock): the view's entry leaves the back stack, the wall fades in, and its
    // left and right arrows show without the down arrow.
    void leaveTo(const std::string& wall);
    // Shows `room` with `stack` as the way back, as a continued run left them: the arrows as a
    // tap would have left them (left and right on a wall, down in a close-up).
    void resumeAt(const std::string& room, std::vector<std::string> stack);
    // Which arrow buttons show for curRoom: left and right only where the arrow table has a row.
    void showArrows(bool left, bool down, bool right);
    bool fading() const { return fadeTimer_ != 0; }

private:
    ShakeTaps shakes_;  // for the views with no code of their own
    // The curtain from the last frame shown, placed one pixel to a device pixel; false when
    // that frame cannot serve.
    bool curtainFromShownFrame();
    // The curtain drawn from the scene at its own size; `midFade` when the last curtain is up.
    void curtainFromDrawing(bool midFade);
    void onFading();
    rt::TimerId fadeTimer_ = 0;
};

}  // namespace scene
