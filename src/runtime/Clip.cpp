#include "runtime/Clip.h"

#include <algorithm>
#include <iostream>

#include "runtime/Library.h"

namespace rt {

namespace {
// Exact comparison is meant: the values were copied from a KeyState, so any difference means code
// changed them.
bool sameLook(const DisplayObject& o, const KeyState& s) {
    return o.x == s.x && o.y == s.y && o.scaleX == s.scaleX && o.scaleY == s.scaleY && o.rotation == s.rotation &&
           o.alpha == s.alpha;
}
}  // namespace

Clip::Clip() { className = "Clip"; }

Clip::Clip(const ClipInit& init) : symbol_(init.symbol), library_(init.library) {
    className = "Clip";
    if (!symbol_) return;
    if (!symbol_->clip.className.empty()) className = symbol_->clip.className;
    playing_ = symbol_->clip.playing && symbol_->clip.frames > 1;
    // One slot per placement, needed before buildFrame indexes them.
    live_.resize(symbol_->clip.placements.size());
    buildFrame(1);
    if (std::find(symbol_->clip.stops.begin(), symbol_->clip.stops.end(), 1) != symbol_->clip.stops.end())
        playing_ = false;
}

Clip::~Clip() = default;

int Clip::totalFrames() const { return symbol_ ? std::max(1, symbol_->clip.frames) : 1; }

// The nearest label at or before the playhead. With labels on 1 and 10, frame 9 gives the first
// and frame 12 the second.
std::string Clip::currentLabel() const {
    if (!symbol_) return {};
    std::string best;
    int bestFrame = 0;
    for (auto& [label, f] : symbol_->clip.labels) {
        if (f <= frame_ && f > bestFrame) {
            best = label;
            bestFrame = f;
        }
    }
    return best;
}

int Clip::frameOf(const std::string& label) const {
    if (!symbol_) return 0;
    auto it = symbol_->clip.labels.find(label);
    return it == symbol_->clip.labels.end() ? 0 : it->second;
}

void Clip::report(const std::string& what) const {
    std::cerr << (library_ ? library_->reportPrefix : std::string()) << "clip '" << name << "'";
    if (symbol_) std::cerr << " (symbol '" << symbol_->name << "' of " << symbol_->file << ")";
    std::cerr << ": " << what << "\n";
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    enterFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
    // Set before entering, so that a stop on the target frame, or one made by its script, has the
    // last word.
    playing_ = true;
    enterFrame(frame);
}

void Clip::gotoAndStop(const std::string& label) {
    int f = frameOf(label);
    if (f == 0) {
        report("no frame is labelled '" + label + "'");
        // An unknown label still stops the clip where it stands; gotoAndPlay leaves the playing
        // state as it was.
        playing_ = false;
        return;
    }
    gotoAndStop(f);
}

void Clip::gotoAndPlay(const std::string& label) {
    int f = frameOf(label);
    if (f == 0) {
        report("no frame is labelled '" + label + "'");
        return;
    }
    gotoAndPlay(f);
}

void Clip::nextFrame() { gotoAndStop(std::min(frame_ + 1, totalFrames())); }
void Clip::prevFrame() { gotoAndStop(std::max(frame_ - 1, 1)); }

void Clip::addFrameScript(int frame, std::function<void()> fn) {
    if (fn) {
        scripts_[frame] = std::move(fn);
    } else {
        scripts_.erase(frame);
    }
}

void Clip::addFrameScript(const std::string& label, std::function<void()> fn) {
    int f = frameOf(label);
    if (f == 0) {
        report("a frame script asks for the frame label '" + label + "', which does not exist");
        return;
    }
    addFrameScript(f, std::move(fn));
}

void Clip::advance() {
    if (!playing_) return;
    int total = totalFrames();
    if (total <= 1) return;
    // Wraps round after the last frame: a clip of 5 goes 4, 5, 1.
    enterFrame(frame_ >= total ? 1 : frame_ + 1);
}

void Clip::runFirstFrameScript() {
    if (frame_ != 1) return;
    auto it = scripts_.find(1);
    if (it == scripts_.end()) return;
    // Runs a copy, since the script may replace or erase its own entry in `scripts_`.
    auto fn = it->second;
    fn();
}

void Clip::enterFrame(int frame) {
    // Out-of-range frames land on the nearest end: in a clip of 20, 0 becomes 1 and 99 becomes 20.
    frame = std::clamp(frame, 1, totalFrames());
    // Going to the current frame neither rebuilds it nor runs its script again; only the playing
    // state set by the caller changes.
    if (frame == frame_) return;
    frame_ = frame;
    buildFrame(frame);
    if (symbol_ && std::find(symbol_->clip.stops.begin(), symbol_->clip.stops.end(), frame) != symbol_->clip.stops.end())
        playing_ = false;
    // Holds the clip alive in case its script drops the last other reference to it.
    auto keep = weak_from_this().lock();
    auto it = scripts_.find(frame);
    if (it != scripts_.end()) {
        auto fn = it->second;
        fn();
        // The script may have moved the playhead on; that frame's own work is done.
        if (frame_ != frame) return;
    }
    if (hasListeners(EventType::Frame)) {
        Event e;
        e.type = EventType::Frame;
        dispatch(e);
    }
}

// Finds the first child that belongs to a later placement or to none. With children from
// placements 0 and 3, placement 2 goes to index 1.
size_t Clip::insertionIndex(size_t placement) const {
    const auto& kids = children();
    for (size_t k = 0; k < kids.size(); ++k) {
        auto it = std::find_if(live_.begin(), live_.end(), [&](const Live& l) { return l.object == kids[k]; });
        // Objects added by code stand above the timeline's own.
        if (it == live_.end()) return k;
        if (static_cast<size_t>(it - live_.begin()) > placement) return k;
    }
    return kids.size();
}

void Clip::applyState(size_t index, int frame, bool fresh) {
    const Placement& p = symbol_->clip.placements[index];
    Live& l = live_[index];
    DisplayObject& o = *l.object;
    if (!fresh) {
        // With a single key there is nothing to animate, so code may move such an instance without
        // being overruled.
        if (p.keys.size() < 2 || l.scripted) return;
        // Code that moved or faded the instance has taken it over from the timeline.
        if (!sameLook(o, l.applied)) {
            // Lasts until the playhead leaves the placement; the next instance follows the
            // timeline again.
            l.scripted = true;
            return;
        }
    }
    KeyState s = p.stateAt(frame);
    o.x = s.x;
    o.y = s.y;
    o.scaleX = s.scaleX;
    o.scaleY = s.scaleY;
    o.rotation = s.rotation;
    o.alpha = s.alpha;
    // A placement can hide a new instance; one that its own constructor hid stays hidden.
    if (fresh && !s.visible) o.visible = false;
    // Remembered as the look to compare with at the next frame.
    l.applied = s;
}

void Clip::buildFrame(int frame) {
    if (!symbol_ || !library_) return;
    const auto& placements = symbol_->clip.placements;
    auto keep = weak_from_this().lock();
    // First drop what the playhead has left, then make what it has entered, so that names are
    // never shared between an old and a new instance.
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        bool inside = frame >= p.firstFrame && frame <= p.lastFrame;
        if (live_[i].object && !inside) {
            std::shared_ptr<DisplayObject> o = std::move(live_[i].object);
            live_[i] = {};
            // Code may have moved the object to another parent, and then it stays there.
            if (o->parent() == this) removeChild(o.get());
        }
    }
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        bool inside = frame >= p.firstFrame && frame <= p.lastFrame;
        if (!inside) continue;
        // An instance whose placement spans both frames is kept with its own state, not made anew.
        if (live_[i].object) {
            applyState(i, frame, false);
            continue;
        }
        std::shared_ptr<DisplayObject> o = library_->instantiate(p);
        // The slot stays empty, so the next frame built within the placement tries again.
        if (!o) continue;
        // The slot must be filled first, because applyState works on the object it finds there.
        live_[i].object = o;
        live_[i].scripted = false;
        applyState(i, frame, true);
        addChildAt(o, insertionIndex(i));
        // Frame scripts of the new instance's first frame see it in place on the display.
        if (auto* c = dynamic_cast<Clip*>(o.get())) library_->started(*c, p);
    }
}

}  // namespace rt
