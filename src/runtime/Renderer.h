#pragma once
// Draws the stage into a picture of the surface's size, again only where something changed.
// Each frame the renderer notes where every object that draws lands on the surface, and how; the
// areas of those that moved, changed, appeared, went or changed places in the stacking order are
// drawn again, clipped to them, and only they are handed to the window. A frame in which nothing
// visible changed costs a walk of the tree.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/DamageRegion.h"
#include "runtime/DisplayObject.h"
#include "runtime/gfx/Surface.h"

namespace rt {

class Stage;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws what changed since the last drawing; returns whether anything was drawn.
    bool render(const Stage& stage);
    // The last picture drawn (premultiplied ARGB32, the surface's size), or null before the first.
    const gfx::Surface* frame() const { return shown_ ? shown_.get() : frame_.get(); }
    // The same without the redraw outlines: what the stage looks like.
    const gfx::Surface* drawnFrame() const { return frame_.get(); }
    // The areas of frame() that the last render changed.
    const std::vector<gfx::IntRect>& changed() const { return changed_; }

    // The next render draws the whole surface, whatever changed: the display lost what it
    // showed, or pictures that were not ready when it was drawn are now.
    void drawAllAgain() { frame_.reset(); }

    // What shows where nothing is drawn (0xRRGGBB).
    uint32_t background = 0x000000;
    // The area of the screen the game is designed for, in design pixels (0 for none): the
    // rasters of pictures kept for the next frames are never fewer than a few such screens.
    double designArea = 0;
    // When false, any change draws the whole surface again (to compare against, and to measure).
    bool dirtyRegions = true;
    // Outlines the areas drawn again in each frame, so that a stray repaint can be seen; the
    // outlines are on the shown picture only.
    bool showRedraw = false;

    // Frames that drew anything, and the device pixels they drew, since the renderer was made.
    uint64_t framesDrawn = 0;
    uint64_t pixelsDrawn = 0;

    // Where one object that draws something landed, and a key of everything about how.
    struct Mark {
        uint64_t serial = 0;
        const DisplayObject* object = nullptr;  // valid during the frame that made it
        gfx::IntRect area;                      // device pixels it may touch
        uint64_t placement = 0;                 // transform, clip and opacity
        uint64_t content = 0;                   // contentVersion()
        Matrix device;                          // from its coordinates to the device pixels
        bool solid = false;                     // drawn at full strength, in no translucent group
        double alpha = 1;                       // the opacity it is drawn at
    };

private:
    void survey(const DisplayObject& o, const Matrix& parent, double parentAlpha, const gfx::IntRect& clip,
                uint64_t chain, bool inGroup);
    // What differs between the last frame's marks [0, lastEnd) and this frame's [0, end).
    void damage(size_t end, size_t lastEnd, DamageRegion& into) const;
    void paint(const Stage& stage);
    void outline();

    std::unique_ptr<gfx::Surface> frame_;
    std::unique_ptr<gfx::Surface> shown_;  // the frame with the redraw outlines
    std::vector<gfx::IntRect> outlined_;   // the outlines on shown_, to take off next time
    std::vector<gfx::IntRect> changed_;
    std::vector<Mark> marks_, lastMarks_;
    // Device box of each subtree this frame, so painting can skip what lies outside the damage.
    std::unordered_map<const DisplayObject*, gfx::IntRect> reach_;
    DamageRegion region_;
    uint32_t lastBackground_ = 0;
    // The picture of what lies under the first `keepsUnder` object, the path down to it, the
    // number of marks under it (this frame's and the last's) and what to draw again under it.
    // The picture covers only the device box the object has reached since it became the one
    // (`underBox_`): a bar along one edge keeps a strip of the screen, a curtain the scene.
    std::unique_ptr<gfx::Surface> under_;
    gfx::IntRect underBox_;
    std::vector<const DisplayObject*> split_;
    uint64_t splitSerial_ = 0, lastSplitSerial_ = 0;
    size_t splitMarks_ = 0, lastSplitMarks_ = 0;
    DamageRegion underRegion_;
};

}  // namespace rt
