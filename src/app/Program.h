#pragma once
// One run of the game on some platform: the stage, the artwork's library, the renderer and the
// sounds, and the loop step that feeds the platform's events and time to the stage.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"
#include "runtime/Library.h"
#include "runtime/Renderer.h"
#include "runtime/Sounds.h"
#include "runtime/Stage.h"

namespace app {

class Program {
public:
    Program(platform::Platform& p, std::string assetsFolder);
    ~Program();

    platform::Platform& platform;
    rt::Stage stage;
    rt::Library library;
    rt::Renderer renderer;
    rt::Sounds sounds;
    // The outermost clip of the game.
    std::shared_ptr<rt::DisplayObject> root;
    // Each adds its part of the game's state to the automation's dump.
    std::vector<std::function<void(nlohmann::json&)>> dumpers;
    bool quitting = false;
    // Called after each frame that was drawn and shown (tests compare the pictures).
    std::function<void()> onDrawn;
    // Called with each event from the platform before the stage takes it.
    std::function<void(const platform::InputEvent&)> onInput;

    // Loads the first library file (the loading screen), makes the game, and leaves the rest of
    // the artwork and the sounds to load one file a step, telling the stage its progress
    // (Progress, then Complete). Every problem is printed on standard error. Returns false when
    // the game cannot be made at all.
    bool start();
    bool loading() const;
    // Feeds the platform's pending events to the stage, runs the time that has passed (at most
    // `maxTicks` ticks), and delivers network answers and sound notices.
    void step(int maxTicks);
    // The two halves of a step around the time: the platform's events go to the stage, and
    // network answers and sound notices are delivered. Automation uses them between ticks.
    void handleEvents();
    void deliverAnswers();
    // Draws the stage if anything changed and shows it; returns whether it drew.
    bool draw();
    // What the last step and the last frame cost, in milliseconds of the steady clock: the step
    // (events, loading, ticks, answers), the drawing, and handing the picture to the window; and
    // how many pictures had to be rastered on the spot (not prepared ahead) since the frame
    // before. The frame log writes them down beside each frame.
    struct Costs {
        double stepMs = 0, drawMs = 0, presentMs = 0;
        size_t rastersOnDemand = 0;
    };
    Costs lastCosts;

private:
    void continueLoading();
    void finishLoading();
    void reportProgress();
    void reportComplete();
    bool exposed_ = false;
    bool loading_ = false;
    size_t rastersBefore_ = 0;  // made on demand before the last frame's step
};

}  // namespace app
