#pragma once
// Rasters for the rooms next to the one shown, made on a thread of their own while the player
// looks around, so that the first fade into a room copies rasters instead of waiting for the
// vectors to be parsed and rendered. The rooms next to a room are those its hotspots and arrows
// open, the one its down arrow goes back to, and those that open it.

#include <memory>
#include <string>
#include <vector>

#include "runtime/Symbols.h"

namespace scene {

class Scene;

class RoomPrewarm {
public:
    // The scene's new room has faded in: what was waiting for the earlier one is dropped, and the
    // pictures of the rooms next to this one are made at the scale the scene is drawn at, as far
    // as the raster budget allows.
    static void roomShown(const Scene& scene);
    // The scene leaves for `room`, which fades in: what waits to be made for the room left is
    // dropped (a raster being made is finished), and the new room's own pictures are rastered
    // beside the drawing of its first frame, from the top of the room down while the drawing
    // goes up from its back.
    static void roomEntered(const Scene& scene, const std::string& room);
    // The rooms next to `room` in the scene's tables, each once, in the tables' order.
    static std::vector<std::string> neighbours(const Scene& scene, const std::string& room);
    // The pictures a room of the scene shows, on any frame of the clips inside it, with the
    // scale each is drawn at relative to the scene.
    struct Job {
        std::shared_ptr<rt::PictureArt> art;
        double scale = 1;
        bool now = false;  // for the room fading in, made as its drawing would make it
    };
    static std::vector<Job> picturesOf(const Scene& scene, const std::string& room);
    // Where there is no thread for it (the browser build), the rasters are made by the game's
    // own thread in slices of about `ms` between frames (none when `ms` is not more than 0);
    // pictures the drawing backend is still preparing wait for a later slice. Elsewhere the thread does it and this does nothing.
    static void work(double ms);
    // Waits until everything asked for is made (tests and benchmarks).
    static void settle();
    // How many pictures are still to be made (or being made) for the rooms next to the shown one.
    static size_t pending();
    // The scene is gone: what waits is dropped and the thread ends (it starts again with the
    // next room shown), so that no thread outlives the game it worked for.
    static void stop();
};

}  // namespace scene
