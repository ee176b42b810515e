#include "shell/Pickup.h"

#include <algorithm>
#include <cmath>

#include "gamecore/ps/Emitter.h"
#include "inventory/BarGeometry.h"
#include "inventory/ItemsBar.h"
#include "runtime/Library.h"
#include "runtime/Picture.h"
#include "runtime/Stage.h"
#include "runtime/Tween.h"
#include "shell/MainGame.h"

namespace shell {

Pickup::Pickup(MainGame& g) : game(g) {
    ps_emitter = std::make_shared<ps::Emitter>(1136, 768);
    ps_emitter->name = "ps_emitter";
    // The trail's sparkles are blended straight into the frame, not into a bitmap the size of
    // the screen laid over it.
    ps_emitter->drawsIntoFrame = true;
}

// The trail's timer is owned by the game's clip and goes with it.
Pickup::~Pickup() = default;

void Pickup::MV_this(rt::DisplayObject& source, inventory::ItemMc& item) {
    rt::Stage* s = rt::Stage::currentOrNull();
    if (s && s->sounds && !pickupSounds.empty()) {
        auto r = static_cast<size_t>(std::floor(s->nextRandom() * static_cast<double>(pickupSounds.size())));
        s->sounds->play(pickupSounds[std::min(r, pickupSounds.size() - 1)]);
    }
    // The lowest free slot, with the bar scrolled to show it; when every slot is taken the item
    // stays where it lies in the room, not found, to be picked up later.
    // A gap left by a use closes now, before the new item is given its slot.
    if (game.itemsbar) game.itemsbar->closeUpNow();
    const inventory::BarGeometry& geometry = inventory::BarGeometry::of(game.cur_os);
    const int scrolledFrom = game.run.inventory.offset(geometry);
    const int k = game.run.inventory.add(item.name, geometry);
    if (k == 0) return;
    auto* itemsbar = game.itemsbar;
    if (itemsbar && game.run.inventory.offset(geometry) != scrolledFrom)
        itemsbar->slideBar(geometry.alongX, 0.1, rt::Units::Seconds);
    const rt::Point slot = geometry.slot(k);
    if (game.solc) {
        game.solc->set(item.name + "_i", k);
        game.solc->set(source.name + "_finds", 1);
        game.flushSave();
    }
    if (!itemsbar) return;
    rt::Point from = rt::DisplayObject::convert({0, 0}, source, *itemsbar);
    rt::Point old = {item.x, item.y};
    item.visible = true;
    item.setScale(geometry.itemScale);
    item.x = slot.x;
    item.y = slot.y;
    source.visible = false;
    game.tapChildren = false;
    flying = true;

    const double cost = std::hypot(from.x - old.x, from.y - old.y) * 0.00035;
    auto* bar = itemsbar;
    auto landed = [this, bar, &item, alive = item.life(), barAlive = bar->life()] {
        game.tapChildren = true;
        flying = false;
        if (alive.expired() || barAlive.expired()) return;
        bar->raiseToTop(&item);
        if (bar->selframe) bar->raiseToTop(bar->selframe);
        if (bar->zoomin) bar->raiseToTop(bar->zoomin);
    };
    if (s) {
        auto fx = std::make_shared<rt::Tween>(item, rt::Prop::X, from.x, slot.x, cost, rt::Units::Seconds);
        auto fy = std::make_shared<rt::Tween>(item, rt::Prop::Y, from.y, slot.y, cost, rt::Units::Seconds);
        auto both = std::make_shared<rt::Parallel>(std::vector<std::shared_ptr<rt::Action>>{fx, fy});
        both->onEnd = landed;
        s->startTween(both);
    } else {
        landed();
    }
    if (game.allowEffect) follow(item, std::max(1, static_cast<int>(std::floor(cost * rt::Stage::kFrameRate - 1))));
}

const std::shared_ptr<rt::BitmapData>& Pickup::particlePicture() {
    if (!ps_particleBMPD) {
        if (auto star = game.library() ? game.library()->make("Starr") : nullptr) {
            rt::Rect b = star->bounds();
            ps_particleBMPD = std::make_shared<rt::BitmapData>(std::max(1, int(std::ceil(b.width))),
                                                               std::max(1, int(std::ceil(b.height))), 0);
            ps_particleBMPD->draw(*star, rt::Matrix::translation(-b.x, -b.y));
        } else {
            ps_particleBMPD = std::make_shared<rt::BitmapData>(8, 8, 0xFFFFF4B0);
        }
    }
    return ps_particleBMPD;
}

void Pickup::follow(rt::DisplayObject& item, int ticks) {
    rt::Stage* s = rt::Stage::currentOrNull();
    if (!s || !ps_emitter) return;
    if (ps_emitter->parent()) ps_emitter->removeFromParent();
    game.addChild(ps_emitter);
    particlePicture();
    ps_emitter->variance.totalFrames = 40;
    ps_emitter->variance.speed = 8;
    ps_emitter->variance.degree = 90;
    ps_emitter->variance.x = 10;
    ps_emitter->variance.y = 10;
    ps_target = item.weak_from_this();
    ps_frames = ticks;
    ps_ref = {0.25 * item.width(), 0.25 * item.height()};
    ps_position = rt::DisplayObject::convert(ps_ref, item, game);
    if (!trailTimer_) trailTimer_ = s->onTick([this] { trailTick(); }, game.life());
    ps_emitter->start();
}

void Pickup::endPickups() {
    // A level left in the middle of a flight or a scroll lets taps through again.
    game.tapChildren = true;
    flying = false;
    if (rt::Stage* s = rt::Stage::currentOrNull()) {
        s->tapChildren = true;
        if (trailTimer_) s->clearTimer(trailTimer_);
    }
    trailTimer_ = 0;
    if (game.itemsbar) game.itemsbar->barHoldsTaps = false;
    ps_target.reset();
    if (ps_emitter) {
        ps_emitter->onDone = nullptr;
        ps_emitter->stop();
        if (ps_emitter->parent()) ps_emitter->removeFromParent();
    }
}

void Pickup::trailTick() {
    double before = ps_frames;
    ps_frames -= 1;
    rt::Stage* s = rt::Stage::currentOrNull();
    auto target = ps_target.lock();
    if (before < 0 || !target || !s) {
        auto* e = ps_emitter.get();
        e->onDone = [e] {
            if (e->parent()) e->removeFromParent();
            e->stop();
        };
        if (s) s->clearTimer(trailTimer_);
        trailTimer_ = 0;
        ps_target.reset();
        return;
    }
    rt::Point p = rt::DisplayObject::convert(ps_ref, *target, game);
    for (int i = 0;; ++i) {
        double r = s->nextRandom();
        if (!(i < 4 + 3 * r)) break;
        double r1 = s->nextRandom(), r2 = s->nextRandom();
        auto particle = std::make_shared<ps::Particle>(ps_position.x + (p.x - ps_position.x) * r1,
                                                       ps_position.y + (p.y - ps_position.y) * r2, ps_particleBMPD);
        ps_position = p;
        particle->totalFrames = 30;
        particle->speed = 4;
        ps_emitter->append(particle);
    }
}

}  // namespace shell
