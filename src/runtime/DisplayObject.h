#pragma once
// A node of the display tree: a transform, a look and children, stacked back to front.
// Every node can hold children, so a clip, a picture or a bitmap is just a node that also
// draws something of its own.

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Event.h"
#include "runtime/Geometry.h"
#include "runtime/gfx/Canvas.h"

namespace rt {

class Stage;
class DamageRegion;

// What one repaint covers: the objects whose drawing lies wholly outside it are skipped.
struct RenderPass {
    // The device box of every subtree that draws anything; one that is absent draws nothing.
    const std::unordered_map<const class DisplayObject*, gfx::IntRect>* reach = nullptr;
    const DamageRegion* region = nullptr;
    // A pass may draw only what lies under an object (Under) or only that object and what lies
    // over it (Over); `split` is the path of objects from the root down to that object.
    // Above is Over without the object's own content (the renderer has laid it already).
    enum class Part { All, Under, Over, Above } part = Part::All;
    std::vector<const class DisplayObject*> split;
};

// Held by timers, ticks and tweens that belong to an object: they stop when the object is gone.
using LifeToken = std::weak_ptr<const int>;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    // Instance name, as the artwork names it ("t_r26_1", "milk", "a_left").
    std::string name;
    // The kind of object for the automation's tree dump: the class a symbol was bound to, or the
    // runtime's own kind ("Clip", "Picture", "TextField").
    std::string className = "DisplayObject";

    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;
    double rotation = 0;  // degrees, clockwise on screen
    double alpha = 1;
    bool visible = true;
    // The renderer keeps a picture of everything drawn under this object, so that while only
    // this object and what lies over it change (a curtain fading over a room), a frame costs a
    // copy of that picture and the drawing of this object. Only the first such object counts, and
    // not inside a translucent parent.
    bool keepsUnder = false;

    // Whether taps may stop at this object, and whether its children may take them. A container
    // whose children take no taps takes the taps on them as its own.
    bool tapEnabled = true;
    bool tapChildren = true;
    bool doubleTapEnabled = false;
    // Whether the pointer shows as a hand over this object (a button).
    bool buttonMode = false;

    // A window on this object's content, in its own coordinates: only what lies inside is drawn
    // and hit, and the window's top-left corner is drawn at the object's origin.
    std::optional<Rect> scrollRect;

    void setScale(double s) { scaleX = scaleY = s; }

    // --- The tree -------------------------------------------------------------------------
    DisplayObject* parent() const { return parent_; }
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }
    size_t numChildren() const { return children_.size(); }
    DisplayObject* childAt(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
    // The first child with this instance name, or null.
    DisplayObject* child(const std::string& childName) const;
    template <class T>
    T* child(const std::string& childName) const {
        return dynamic_cast<T*>(child(childName));
    }
    // Searches the whole subtree, topmost first (the last drawn wins), for a visible object with
    // this name; invisible subtrees are skipped when `visibleOnly`.
    DisplayObject* find(const std::string& childName, bool visibleOnly = false);
    int childIndex(const DisplayObject* c) const;
    bool contains(const DisplayObject* o) const;  // o is this or lies below it

    // Adding a child that has a parent moves it. Returns the child.
    DisplayObject* addChild(std::shared_ptr<DisplayObject> c);
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> c, size_t index);
    // Returns the removed child (still alive while the caller holds it), or null.
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* c);
    std::shared_ptr<DisplayObject> removeChildAt(size_t index);
    void removeFromParent();
    void setChildIndex(DisplayObject* c, size_t index);
    void raiseToTop(DisplayObject* c);

    // --- Geometry -------------------------------------------------------------------------
    // From this object's coordinates to its parent's.
    Matrix matrix() const;
    // Its position, turn and scale alone: matrix() without the shift of a scroll window.
    Matrix placement() const;
    // From this object's coordinates to the stage's (device pixels).
    Matrix globalMatrix() const;
    Point localToGlobal(Point p) const { return globalMatrix().apply(p); }
    Point globalToLocal(Point p) const { return globalMatrix().inverted().apply(p); }
    // A point in `from`'s coordinates expressed in `to`'s. Both must be in one tree.
    static Point convert(Point p, const DisplayObject& from, const DisplayObject& to);

    // Bounds of everything drawn, in this object's own coordinates (children included).
    Rect bounds() const;
    // Bounds of the content this object draws itself, without children.
    virtual Rect contentBounds() const { return {}; }
    // Everything the content may paint, for the renderer: the content's bounds unless strokes or
    // the like reach past them.
    virtual Rect paintedBounds() const { return contentBounds(); }
    // Shown size, in the parent's coordinates; setting it scales the object.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);
    void setSize(double w, double h) {
        setWidth(w);
        setHeight(h);
    }

    // --- Drawing --------------------------------------------------------------------------
    // Draws this object and its children into `canvas`, whose matrix maps this object's parent's
    // coordinates to the target; `parentAlpha` multiplies into this object's alpha.
    // With a `pass`, only what reaches its region is drawn.
    void render(gfx::Canvas& canvas, double parentAlpha, const RenderPass* pass = nullptr) const;
    // Draws this subtree as if this object stood at the origin with no transform of its own.
    void renderContent(gfx::Canvas& canvas, double alphaMul, const RenderPass* pass = nullptr) const;
    // Draws the object's own content, in its own coordinates.
    virtual void drawContent(gfx::Canvas& /*canvas*/, double /*alpha*/) const {}
    // Called once a frame before it is drawn, with the matrix it will be drawn through (to the
    // device pixels), so that it can choose how to draw; the choice shows in contentVersion().
    virtual void settle(const Matrix& /*device*/) const {}
    // The device pixels the object's own content covers with fully opaque pixels when drawn
    // through `device` at full strength (what lies under them cannot show); none when that is
    // not known. Called after settle().
    virtual gfx::IntRect opaqueArea(const Matrix& /*device*/) const { return {}; }
    // When the object's own content, drawn through `device`, is one surface laid at its own size
    // on whole device pixels, that surface, with the device pixels it covers in `at`; otherwise
    // null. Called after settle().
    virtual const gfx::Surface* wholePixelSurface(const Matrix& /*device*/, gfx::IntRect& /*at*/) const {
        return nullptr;
    }
    // Changes whenever the object's own content looks different (new text, new pixels).
    virtual uint64_t contentVersion() const { return 0; }
    // Where, in its own coordinates, the content changed since it was at `version`; false when
    // that is not known, and the whole content counts as changed.
    virtual bool contentChangedSince(uint64_t /*version*/, std::vector<Rect>& /*parts*/) const { return false; }

    // --- Hit testing ----------------------------------------------------------------------
    // Whether the painted content (not the children) covers this local point.
    virtual bool hitContent(Point /*local*/) const { return false; }
    // Pictures, shapes and plain texts are not targets of taps themselves: a tap on them goes to
    // the nearest interactive object above them.
    virtual bool interactive() const { return true; }
    // Whether anything visible in this subtree covers the point (in parent coordinates).
    bool hitTestPoint(Point stagePoint) const;

    // --- The timeline's view of this object ------------------------------------------------
    // The frame shown, for objects that have a timeline; 0 otherwise.
    virtual int frameNumber() const { return 0; }
    // Whether a tick moves this object's playhead on (a clip that plays); false otherwise.
    virtual bool playsOnTick() const { return false; }

    // --- Events ---------------------------------------------------------------------------
    ListenerId on(EventType type, Listener fn);
    void off(ListenerId id);
    void offAll(EventType type);
    bool hasListeners(EventType type) const;
    // Delivers the event to this object and, for bubbling events, to each ancestor in turn.
    // Fills in target and targetName when unset. Returns whether the default was prevented.
    bool dispatch(Event& e);

    // --- Lifetime -------------------------------------------------------------------------
    LifeToken life() const { return life_; }
    // A number no other object of this run has had, even one made at the same address later.
    uint64_t serial() const { return serial_; }
    // The stage this object is shown on, or null when it is not on the display.
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }

protected:
    // Called on the whole subtree after it has joined, and before it leaves, the stage's tree.
    void notifyAdded();
    void notifyRemoved();

private:
    friend class Stage;
    void deliver(Event& e);
    void attach(std::shared_ptr<DisplayObject> c, size_t index);

    DisplayObject* parent_ = nullptr;
    std::vector<std::shared_ptr<DisplayObject>> children_;
    struct Entry {
        ListenerId id;
        EventType type;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    std::shared_ptr<const int> life_;
    uint64_t serial_;
    bool stageRoot_ = false;
};

}  // namespace rt
