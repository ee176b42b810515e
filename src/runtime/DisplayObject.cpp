#include "runtime/DisplayObject.h"

#include <algorithm>

#include "runtime/DamageRegion.h"
#include "runtime/Stage.h"

namespace rt {

namespace {
// Shared by all objects, so an id names one listener across the whole tree and off() called on a
// different object removes nothing.
ListenerId nextListenerId = 1;
}

namespace {
uint64_t nextSerial = 1;
}

DisplayObject::DisplayObject() : life_(std::make_shared<const int>(0)), serial_(nextSerial++) {}

// A child may outlive its parent when other code still holds it; clearing the raw back pointer
// keeps it from pointing at freed memory.
DisplayObject::~DisplayObject() {
    for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* DisplayObject::child(const std::string& childName) const {
    for (auto& c : children_)
        if (c->name == childName) return c.get();
    return nullptr;
}

// Descendants are searched before the object itself, so a nested match wins over its container
// when both bear the name.
DisplayObject* DisplayObject::find(const std::string& childName, bool visibleOnly) {
    if (visibleOnly && !visible) return nullptr;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        if (DisplayObject* hit = (*it)->find(childName, visibleOnly)) return hit;
    }
    return name == childName ? this : nullptr;
}

int DisplayObject::childIndex(const DisplayObject* c) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == c) return static_cast<int>(i);
    return -1;
}

bool DisplayObject::contains(const DisplayObject* o) const {
    for (; o; o = o->parent_)
        if (o == this) return true;
    return false;
}

void DisplayObject::attach(std::shared_ptr<DisplayObject> c, size_t index) {
    // Adding an object to itself or to one of its own descendants would close a loop, and walks up
    // the parent chain would never end.
    if (!c || c.get() == this || c->contains(this)) return;
    if (c->parent_) c->parent_->removeChild(c.get());
    // Clamped only after the removal above, whose Removed listeners may have changed this list.
    index = std::min(index, children_.size());
    c->parent_ = this;
    DisplayObject* raw = c.get();
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(c));
    if (onStage()) raw->notifyAdded();
}

DisplayObject* DisplayObject::addChild(std::shared_ptr<DisplayObject> c) {
    DisplayObject* raw = c.get();
    // Re-adding a child of this object moves it to the top.
    if (raw && raw->parent_ == this) {
        raiseToTop(raw);
        return raw;
    }
    attach(std::move(c), children_.size());
    return raw;
}

DisplayObject* DisplayObject::addChildAt(std::shared_ptr<DisplayObject> c, size_t index) {
    DisplayObject* raw = c.get();
    if (raw && raw->parent_ == this) {
        setChildIndex(raw, index);
        return raw;
    }
    attach(std::move(c), index);
    return raw;
}

std::shared_ptr<DisplayObject> DisplayObject::removeChild(DisplayObject* c) {
    int i = childIndex(c);
    if (i < 0) return nullptr;
    return removeChildAt(static_cast<size_t>(i));
}

std::shared_ptr<DisplayObject> DisplayObject::removeChildAt(size_t index) {
    if (index >= children_.size()) return nullptr;
    std::shared_ptr<DisplayObject> c = children_[index];
    // Sent while the child is still linked, so its listeners can reach the parent and the stage;
    // the shared pointer above keeps it alive meanwhile.
    if (onStage()) c->notifyRemoved();
    // A Removed listener may have changed the children: find the child again.
    int i = childIndex(c.get());
    if (i >= 0) children_.erase(children_.begin() + i);
    c->parent_ = nullptr;
    return c;
}

void DisplayObject::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

void DisplayObject::setChildIndex(DisplayObject* c, size_t index) {
    int i = childIndex(c);
    if (i < 0) return;
    std::shared_ptr<DisplayObject> keep = children_[static_cast<size_t>(i)];
    children_.erase(children_.begin() + i);
    // The index counts positions after the child is taken out: moving A to 1 in A, B, C gives B,
    // A, C. For raiseToTop() the index is 3, clamped to 2, the end.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(keep));
}

void DisplayObject::raiseToTop(DisplayObject* c) { setChildIndex(c, children_.size()); }

// The rightmost factor acts first: a point is scaled, then turned, then moved. With x 10, scaleX 2
// and no rotation, local 3 lands at 16 in the parent.
Matrix DisplayObject::placement() const {
    Matrix m = Matrix::translation(x, y);
    if (rotation != 0) m = m * Matrix::rotation(rotation);
    if (scaleX != 1 || scaleY != 1) m = m * Matrix::scaling(scaleX, scaleY);
    return m;
}

Matrix DisplayObject::matrix() const {
    Matrix m = placement();
    if (scrollRect) m = m * Matrix::translation(-scrollRect->x, -scrollRect->y);
    return m;
}

Matrix DisplayObject::globalMatrix() const {
    Matrix m = matrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->matrix() * m;
    return m;
}

Point DisplayObject::convert(Point p, const DisplayObject& from, const DisplayObject& to) {
    return to.globalToLocal(from.localToGlobal(p));
}

Rect DisplayObject::bounds() const {
    Rect r = contentBounds();
    for (auto& c : children_) {
        if (!c->visible) continue;
        Rect cb = c->bounds();
        if (cb.empty()) continue;
        r = r.united(c->matrix().apply(cb));
    }
    if (scrollRect) {
        // Only the window is shown.
        Rect w = *scrollRect;
        double l = std::max(r.x, w.x), t = std::max(r.y, w.y);
        double rr = std::min(r.right(), w.right()), bb = std::min(r.bottom(), w.bottom());
        r = rr > l && bb > t ? Rect{l, t, rr - l, bb - t} : Rect{};
    }
    return r;
}

double DisplayObject::width() const {
    Rect b = bounds();
    if (b.empty()) return 0;
    Matrix m = Matrix::scaling(scaleX, scaleY);
    // The box is turned after scaling and the upright box around it is measured: 100 by 20 turned
    // by 90 degrees is 20 wide.
    if (rotation != 0) m = Matrix::rotation(rotation) * m;
    return m.apply(b).width;
}

double DisplayObject::height() const {
    Rect b = bounds();
    if (b.empty()) return 0;
    Matrix m = Matrix::scaling(scaleX, scaleY);
    if (rotation != 0) m = Matrix::rotation(rotation) * m;
    return m.apply(b).height;
}

void DisplayObject::setWidth(double w) {
    Rect b = bounds();
    // The bounds do not include this object's own scale, so the result replaces the old scale:
    // bounds 50 wide and w 100 give 2. Without any width the scale stays as it was, which avoids
    // dividing by zero.
    if (b.width > 0) scaleX = w / b.width;
}

void DisplayObject::setHeight(double h) {
    Rect b = bounds();
    if (b.height > 0) scaleY = h / b.height;
}

void DisplayObject::render(gfx::Canvas& canvas, double parentAlpha, const RenderPass* pass) const {
    if (!visible) return;
    double a = alpha * parentAlpha;
    if (a <= 0) return;
    if (pass) {
        if ((pass->part == RenderPass::Part::Under || pass->part == RenderPass::Part::Above) && !pass->split.empty() &&
            pass->split.back() == this)
            return;
        auto it = pass->reach->find(this);
        if (it == pass->reach->end() || !pass->region->touches(it->second)) return;
    }
    canvas.save();
    canvas.transform(placement());
    if (scrollRect) {
        canvas.clipRect({0, 0, scrollRect->width, scrollRect->height});
        canvas.translate(-scrollRect->x, -scrollRect->y);
    }
    renderContent(canvas, a, pass);
    canvas.restore();
}

void DisplayObject::renderContent(gfx::Canvas& canvas, double a, const RenderPass* pass) const {
    // A translucent object with children is drawn into a group first, so overlapping children
    // do not show through each other.
    bool group = a < 1 && !children_.empty();
    // Two opaque children overlapping at alpha 0.5 would cover 75 percent where they meet if each
    // were faded alone; grouped, they are faded once, by popGroup().
    if (group) canvas.pushGroup();
    double inner = group ? 1.0 : a;
    // On the way down to the object a pass is split at, only the part asked for is drawn: under
    // it, the content of this object and the children before the next on the way; over it, the
    // children after it.
    const DisplayObject* next = nullptr;
    bool onWay = false;
    if (pass && pass->part != RenderPass::Part::All) {
        auto it = std::find(pass->split.begin(), pass->split.end(), this);
        if (it != pass->split.end()) {
            onWay = true;
            if (it + 1 != pass->split.end()) next = *(it + 1);
        }
    }
    if (!onWay || next == nullptr) {
        // Off the way, or the split object itself (which only an Over pass reaches).
        RenderPass all;
        const RenderPass* inside = pass;
        // From the split object down, an Over pass becomes a full one, still limited to the same
        // region.
        if (onWay) {
            all.reach = pass->reach;
            all.region = pass->region;
            inside = &all;
        }
        drawContent(canvas, inner);
        for (auto& c : children_) c->render(canvas, inner, inside);
    } else {
        const bool under = pass->part == RenderPass::Part::Under;
        RenderPass all;
        all.reach = pass->reach;
        all.region = pass->region;
        // Own content lies beneath the children, hence beneath the split object, so an Over pass
        // leaves it out.
        if (under) drawContent(canvas, inner);
        // Children before the next object on the way are drawn in an Under pass, those after it in
        // an Over pass. The next object itself gets the original pass, so the split continues
        // further down.
        bool before = true;
        for (auto& c : children_) {
            if (c.get() == next) {
                before = false;
                c->render(canvas, inner, pass);
            } else if (before == under) {
                c->render(canvas, inner, &all);
            }
        }
    }
    if (group) canvas.popGroup(a);
}

bool DisplayObject::hitTestPoint(Point stagePoint) const {
    if (!visible) return false;
    const Matrix m = globalMatrix();
    if (!m.invertible()) return false;  // squeezed flat: covers nothing
    Point local = m.inverted().apply(stagePoint);
    if (scrollRect && !scrollRect->contains(local)) return false;
    if (hitContent(local)) return true;
    // The point is handed on in stage coordinates, because each child inverts its own global
    // matrix.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
        if ((*it)->hitTestPoint(stagePoint)) return true;
    return false;
}

ListenerId DisplayObject::on(EventType type, Listener fn) {
    ListenerId id = nextListenerId++;
    listeners_.push_back({id, type, std::move(fn)});
    return id;
}

void DisplayObject::off(ListenerId id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void DisplayObject::offAll(EventType type) {
    std::erase_if(listeners_, [type](const Entry& e) { return e.type == type; });
}

bool DisplayObject::hasListeners(EventType type) const {
    return std::any_of(listeners_.begin(), listeners_.end(), [type](const Entry& e) { return e.type == type; });
}

void DisplayObject::deliver(Event& e) {
    if (listeners_.empty()) return;
    // Listeners may add or remove listeners, or drop this object: work on a copy of the ids and
    // keep the object alive while they run.
    auto keep = weak_from_this().lock();
    std::vector<ListenerId> ids;
    for (auto& l : listeners_)
        if (l.type == e.type) ids.push_back(l.id);
    e.currentTarget = this;
    for (ListenerId id : ids) {
        auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& l) { return l.id == id; });
        // An earlier listener of this event removed it. Listeners added meanwhile are not among
        // the ids and wait for the next event.
        if (it == listeners_.end()) continue;
        // A copy, because the call may erase this entry or make the vector reallocate, destroying
        // the function while it runs.
        Listener fn = it->fn;
        // Worked out anew for each listener, since the one before may have moved the object.
        e.localPoint = globalToLocal(e.stagePoint);
        fn(e);
    }
}

bool DisplayObject::dispatch(Event& e) {
    if (!e.target) {
        e.target = this;
        e.targetName = name;
    }
    // The path is fixed when the event starts: listeners that move objects do not change it.
    std::vector<std::shared_ptr<DisplayObject>> path;
    std::vector<DisplayObject*> raw;
    for (DisplayObject* o = this; o; o = e.bubbles() ? o->parent_ : nullptr) {
        raw.push_back(o);
        // Holds each object on the path so that its raw pointer stays valid; lock() gives null for
        // an object that no shared pointer owns.
        path.push_back(o->weak_from_this().lock());
    }
    for (DisplayObject* o : raw) {
        o->deliver(e);
        // Stops only the climb to the ancestors: the other listeners of this object have already
        // run.
        if (e.propagationStopped) break;
    }
    return e.defaultPrevented;
}

Stage* DisplayObject::stage() const {
    const DisplayObject* o = this;
    while (o->parent_) o = o->parent_;
    // The cast relies on the flag being set on a Stage and on no other kind of object.
    return o->stageRoot_ ? static_cast<Stage*>(const_cast<DisplayObject*>(o)) : nullptr;
}

// Goes from parent to children, each object being the target of its own event; deliver() is used
// directly, so nothing bubbles.
void DisplayObject::notifyAdded() {
    auto keep = weak_from_this().lock();
    Event e;
    e.type = EventType::Added;
    e.target = this;
    e.targetName = name;
    deliver(e);
    // Copy: a listener may add or remove children.
    auto kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this) c->notifyAdded();
}

void DisplayObject::notifyRemoved() {
    auto keep = weak_from_this().lock();
    Event e;
    e.type = EventType::Removed;
    e.target = this;
    e.targetName = name;
    deliver(e);
    auto kids = children_;
    // A child that a listener has already moved elsewhere or taken out is skipped.
    for (auto& c : kids)
        if (c->parent_ == this) c->notifyRemoved();
}

}  // namespace rt
