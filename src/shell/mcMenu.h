#pragma once
// The pause menu over the level screen: resume, music on or off (`mubtn`, frame 1 on, frame 2
// muted), back to the title and the walkthrough link. It pauses nothing: the clock runs on and
// the music plays on behind it.

#include "runtime/Clip.h"

namespace shell {

class mcMenu : public rt::Clip {
public:
    explicit mcMenu(const rt::ClipInit& init);
    // Shows the mute button's frame for the current `mute_i`.
    void showMute();
};

}  // namespace shell
