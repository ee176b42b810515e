#include "rooms/ViewClip.h"

#include "inventory/ItemMc.h"
#include "runtime/Library.h"
#include "scene/GameScene1.h"

namespace rooms {

namespace {
House* houseOf(const rt::ClipInit& init) { return init.library ? init.library->context.find<House>() : nullptr; }
}  // namespace

ViewClip::ViewClip(const rt::ClipInit& init)
    : scene::Room(init),
      ownRun_(houseOf(init) ? nullptr : std::make_unique<PuzzleState>()),
      house(houseOf(init)),
      run(house ? house->run() : *ownRun_) {
    on(rt::EventType::Tap, [this](rt::Event& e) { onAnyTap(e); });
}

const LevelData& ViewClip::level() const {
    static const LevelData none;
    return house ? house->level() : none;
}

inventory::ItemMc* ViewClip::item(const std::string& id) const { return house ? house->item(id) : nullptr; }

bool ViewClip::found(const std::string& id) const {
    auto* it = item(id);
    return it && it->record->finds == 1;
}

bool ViewClip::used(const std::string& id) const {
    auto* it = item(id);
    return it && it->record->puton;
}

bool ViewClip::selected(const std::string& id) const {
    auto* it = item(id);
    return it && it->record->curState == 1;
}

// A direct child wins over a deeper object of the same name.
rt::DisplayObject* ViewClip::obj(const std::string& instance) const {
    if (auto* c = child(instance)) return c;
    return const_cast<ViewClip*>(this)->find(instance);
}

void ViewClip::showIf(const std::string& instance, bool shown) {
    if (auto* o = obj(instance)) o->visible = shown;
}

// A name holds one handler: registering it again replaces the earlier one.
void ViewClip::onTap(const std::string& instance, std::function<void()> fn) { taps_[instance] = std::move(fn); }

void ViewClip::onAnyTap(rt::Event& e) {
    auto it = taps_.find(e.targetName);
    const bool shake = it == taps_.end() && scene::ShakeTaps::isShakeArea(e.targetName);
    if (it == taps_.end() && !shake) return;
    // A tap inside a nested view clip (a lock panel, an animation with taps of its own) is that
    // clip's to answer, even where the names agree.
    for (auto* o = e.target ? e.target->parent() : nullptr; o && o != this; o = o->parent())
        if (dynamic_cast<ViewClip*>(o)) return;
    if (shake) {
        shakes_.answer(*this, e.targetName);
        return;
    }
    auto fn = it->second;  // the handler may replace itself
    fn();
}

void ViewClip::wobble(const std::string& instance) {
    if (auto* o = obj(instance)) shakes_.wobble(*o);
}

void ViewClip::pickup(rt::DisplayObject& picture, const std::string& id, const std::string& msgKey) {
    auto* it = item(id);
    if (!house || !it) return;
    if (!msgKey.empty()) say(msgKey);
    house->pickUp(picture, *it);
}

void ViewClip::pickupOn(const std::string& instance, const std::string& id, const std::string& msgKey,
                        std::function<void()> after) {
    onTap(instance, [this, instance, id, msgKey, after] {
        // Looked up at tap time, and the found() test keeps a second tap from scoring the same
        // item twice.
        auto* picture = obj(instance);
        if (!picture || found(id)) return;
        pickup(*picture, id, msgKey);
        if (after) after();
    });
}

bool ViewClip::use(const std::string& id, const std::string& successKey, const std::string& hintKey) {
    auto* it = item(id);
    if (it && it->record->curState == 1 && house) {
        house->spend(*it);
        if (!successKey.empty()) say(successKey);
        return true;
    }
    if (!hintKey.empty()) say(hintKey);
    return false;
}

void ViewClip::useOn(const std::string& instance, const std::string& id, const std::string& successKey,
                     const std::string& hintKey, std::function<void()> reaction) {
    onTap(instance, [this, id, successKey, hintKey, reaction] {
        // An empty reaction still spends the item, because use() is evaluated first.
        if (use(id, successKey, hintKey) && reaction) reaction();
    });
}

void ViewClip::say(const std::string& key) {
    if (house) house->showMessage(key);
}

scene::GameScene1* ViewClip::scene() const { return house ? house->scene() : nullptr; }

rt::Clip* ViewClip::view(const std::string& instanceName) const {
    // Null without MainGame, so callers must test the result.
    auto* s = scene();
    return s ? s->child<rt::Clip>(instanceName) : nullptr;
}

// --- Restored on a later visit -------------------------------------------------------------

void ViewClip::restoredOnceUsed(const std::string& id, int frame, Settled settled) {
    restoredAt([this, id, frame] { return used(id) ? frame : 0; }, std::move(settled));
}

void ViewClip::restoredAt(std::function<int()> frameNow, Settled settled) {
    onFrame(1, [this, frameNow = std::move(frameNow), settled = std::move(settled)] {
        const int at = frameNow();
        if (at <= 1) {
            stop();
            return;
        }
        gotoAndStop(at);
        for (const auto& [instance, label] : settled)
            if (auto* clip = obj<rt::Clip>(instance)) clip->gotoAndStop(label);
    });
}

}  // namespace rooms
