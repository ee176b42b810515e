#pragma once
// A display clip with a timeline: numbered frames from 1, frame labels, a playhead that stops,
// plays and jumps, and frame scripts that run each time their frame is entered. The instances the
// artwork places on the timeline come and go with the playhead.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/DisplayObject.h"
#include "runtime/Symbols.h"

namespace rt {

class Library;

// What a clip is built from: its symbol and the library that makes its instances. A class bound
// to a symbol takes this in its constructor and passes it to Clip's.
struct ClipInit {
    const Symbol* symbol = nullptr;
    Library* library = nullptr;
};

class Clip : public DisplayObject {
public:
    // An empty clip of one frame, made by code.
    Clip();
    // A clip of the artwork. Its first frame's instances exist when the constructor of a derived
    // class runs, so the class can reach them by name.
    explicit Clip(const ClipInit& init);
    ~Clip() override;

    int currentFrame() const { return frame_; }
    int totalFrames() const;
    // The label of the current frame, or of the nearest labelled frame before it; empty if none.
    std::string currentLabel() const;
    // The frame of a label, or 0 when the clip has no such label.
    int frameOf(const std::string& label) const;
    bool hasLabel(const std::string& label) const { return frameOf(label) != 0; }
    bool isPlaying() const { return playing_; }

    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void nextFrame();
    void prevFrame();

    // Runs `fn` each time the playhead enters the frame, after the frame's instances exist.
    // One script per frame: a later one replaces the earlier.
    void addFrameScript(int frame, std::function<void()> fn);
    void addFrameScript(const std::string& label, std::function<void()> fn);

    // One tick of a playing clip: the next frame, wrapping to 1 after the last.
    void advance();

    const Symbol* symbol() const { return symbol_; }
    Library* library() const { return library_; }
    int frameNumber() const override { return frame_; }
    bool playsOnTick() const override { return playing_; }

    // Runs the first frame's script; the library calls it once the instance is fully built.
    void runFirstFrameScript();

private:
    struct Live {
        std::shared_ptr<DisplayObject> object;
        KeyState applied;    // the look the timeline last gave it
        bool scripted = false;  // code has moved it: the timeline no longer drives it
    };
    void enterFrame(int frame);
    void buildFrame(int frame);
    void applyState(size_t index, int frame, bool fresh);
    size_t insertionIndex(size_t placement) const;
    void report(const std::string& what) const;

    const Symbol* symbol_ = nullptr;
    Library* library_ = nullptr;
    int frame_ = 1;
    bool playing_ = false;
    std::vector<Live> live_;  // by placement
    std::map<int, std::function<void()>> scripts_;
};

}  // namespace rt
