#pragma once
// The demo's rooms: frames labelled "room1" and "room2". A hotspot named "t_" and a room's label
// takes the player there behind a cross-fade of 8 ticks, during which the rooms take no taps.

#include <memory>
#include <string>

#include "runtime/Bitmap.h"
#include "runtime/Clip.h"

namespace demo {

class DemoScene : public rt::Clip {
public:
    static constexpr int kFadeTicks = 8;
    explicit DemoScene(const rt::ClipInit& init);

    std::string curRoom = "room1";
    int jumps = 0;
    int bounces = 0;
    bool fading() const { return curtain_ != nullptr; }
    void loadRoom(const std::string& room);
    void showStatus();

private:
    void onTap(rt::Event& e);
    void setUpRoom1();
    void setUpRoom2();
    std::shared_ptr<rt::Bitmap> curtain_;
    std::shared_ptr<rt::Action> bounce_;
    std::shared_ptr<rt::BitmapData> snapshot_;
};

}  // namespace demo
