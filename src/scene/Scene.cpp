#include "scene/Scene.h"

#include <cmath>
#include <numbers>

#include "runtime/Memory.h"
#include "runtime/PictureArt.h"
#include "runtime/Stage.h"
#include "scene/Room.h"
#include "scene/RoomPrewarm.h"

namespace scene {

Scene::Scene(const rt::ClipInit& init) : rt::Clip(init) {
    curRoom = "r1";
    gotoAndStop("r1");
    on(rt::EventType::Tap, [this](rt::Event& e) { onTriggerClick(e); });
}

Scene::~Scene() {
    if (fadeTimer_ && rt::Stage::exists()) rt::Stage::current().clearTimer(fadeTimer_);
    RoomPrewarm::stop();
}

void Scene::onTriggerClick(rt::Event& e) {
    const std::string& tapped = e.targetName;
    if (tapped.rfind("t_", 0) == 0) {
        auto target = triggerData.find(curRoom + "." + tapped);
        // Every hotspot of the house has a row (the artwork check sees to it); one that has
        // none leads nowhere.
        if (target == triggerData.end()) return;
        roomStack.push_back(curRoom);
        curRoom = target->second;
        showArrows(false, true, false);
        loadRoom(curRoom, "in");
    } else if (tapped.rfind("a_", 0) == 0) {
        if (tapped == "a_down") {
            // The down arrow shows only with a non-empty stack; an empty one stays where it is.
            if (roomStack.empty()) return;
            curRoom = roomStack.back();
            roomStack.pop_back();
        } else {
            auto target = arrowData.find(curRoom + "." + tapped);
            if (target == arrowData.end()) return;
            curRoom = target->second;
        }
        if (roomStack.empty()) showArrows(true, false, true);
        else showArrows(false, true, false);
        loadRoom(curRoom, tapped.substr(2));
    } else if (ShakeTaps::isShakeArea(tapped) && e.target) {
        // A view with code of its own has answered it; the others are plain clips of the scene.
        rt::DisplayObject* view = nullptr;
        for (auto* o = e.target->parent(); o && o != this; o = o->parent()) {
            if (answersShakes(*o)) return;
            if (!view && dynamic_cast<Room*>(o)) view = o;
            if (o->parent() == this && !view) view = o;
        }
        if (view) shakes_.answer(*view, tapped);
    }
}

void Scene::leaveTo(const std::string& wall) {
    if (!roomStack.empty()) roomStack.pop_back();
    loadRoom(wall, "in");
    showArrows(true, false, true);
}

void Scene::resumeAt(const std::string& room, std::vector<std::string> stack) {
    roomStack = std::move(stack);
    // The room shown now is made afresh only by going somewhere else first: the run restored
    // under it changed what it shows.
    if (currentLabel() == room) gotoAndStop(room == "r_main" ? "r1" : "r_main");
    curRoom = room;
    if (roomStack.empty()) showArrows(true, false, true);
    else showArrows(false, true, false);
    loadRoom(curRoom, "in");
}

void Scene::showArrows(bool left, bool down, bool right) {
    if (auto* a = child("a_left")) a->visible = left && arrowData.contains(curRoom + ".a_left");
    if (auto* a = child("a_down")) a->visible = down;
    if (auto* a = child("a_right")) a->visible = right && arrowData.contains(curRoom + ".a_right");
}

bool Scene::curtainFromShownFrame() {
    const rt::Stage* s = stage();
    const gfx::Surface* frame = s ? s->shownFrame : nullptr;
    // Before the first frame, or when the surface changed size since it was shown, the frame
    // does not show the scene where it stands now.
    if (!frame || frame->width() != s->surfaceWidth || frame->height() != s->surfaceHeight) return false;
    const rt::Matrix m = globalMatrix();
    // Turned or slanted, the scene's area is no rectangle of whole device pixels.
    if (m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0) || !m.invertible()) return false;
    const rt::Rect area = m.apply(rt::Rect{0, 0, double(kCurtainWidth), double(kCurtainHeight)});
    const double left = std::round(area.x), top = std::round(area.y);
    const double right = std::round(area.right()), bottom = std::round(area.bottom());
    constexpr double kFar = 1 << 24;
    if (!(std::abs(left) < kFar && std::abs(top) < kFar && right - left >= 1 && bottom - top >= 1 &&
          right - left < kFar && bottom - top < kFar))
        return false;
    const gfx::IntRect device{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                              static_cast<int>(bottom - top)};
    if (!curtainData || curtainData->width() != device.width || curtainData->height() != device.height)
        curtainData = std::make_shared<rt::BitmapData>(device.width, device.height);
    curtainData->copySurface(*frame, device);
    if (!curtain) {
        curtain = std::make_shared<rt::Bitmap>(curtainData);
        curtain->name = "curtain";
        // While it fades, only it changes over the new room: the renderer keeps the room's picture.
        curtain->keepsUnder = true;
    }
    curtain->bitmapData = curtainData;
    // Placed so that its pixels land one to one on the device pixels they came from.
    curtain->scaleX = 1 / m.a;
    curtain->scaleY = 1 / m.d;
    curtain->x = (left - m.tx) / m.a;
    curtain->y = (top - m.ty) / m.d;
    curtain->smoothing = false;
    return true;
}

void Scene::curtainFromDrawing(bool midFade) {
    std::shared_ptr<rt::BitmapData> shown;
    if (midFade) {
        // The fade as it stands, drawn before the curtain takes its new pixels.
        shown = std::make_shared<rt::BitmapData>(kCurtainWidth, kCurtainHeight, 0);
        shown->draw(*this);
    }
    if (!curtainData || curtainData->width() != kCurtainWidth || curtainData->height() != kCurtainHeight)
        curtainData = std::make_shared<rt::BitmapData>(kCurtainWidth, kCurtainHeight, 0xFFFFFFFF);
    if (shown) {
        curtainData->copyPixels(*shown, {0, 0, double(kCurtainWidth), double(kCurtainHeight)}, {0, 0}, nullptr, {}, true);
    } else {
        curtainData->draw(*this);
    }
    if (!curtain) {
        curtain = std::make_shared<rt::Bitmap>(curtainData);
        curtain->name = "curtain";
        // While it fades, only it changes over the new room: the renderer keeps the room's picture.
        curtain->keepsUnder = true;
    }
    curtain->bitmapData = curtainData;
    curtain->x = curtain->y = 0;
    curtain->scaleX = curtain->scaleY = 1;
    curtain->smoothing = true;
}

void Scene::loadRoom(const std::string& room, const std::string& /*transition*/) {
    tapChildren = false;
    curRoom = room;
    // A change of room while the last one still fades starts from the fade as it stands, which
    // is what the last frame shows.
    const bool midFade = curtain && curtain->parent() == this;
    if (!curtainFromShownFrame()) curtainFromDrawing(midFade);
    if (midFade) curtain->removeFromParent();
    curtain->alpha = 1;
    addChild(curtain);
    transTicks = 0;
    if (!fadeTimer_ && rt::Stage::exists()) fadeTimer_ = rt::Stage::current().onTick([this] { onFading(); }, life());
    // The room left is in the curtain now: its pictures' rasters may make room for the new one's.
    rt::PictureArt::displayChanged();
    gotoAndStop(room);
    // Building the new room may have stacked it above the curtain.
    raiseToTop(curtain.get());
    // What was being made ahead for the room left waits no longer: the new room's own pictures
    // are made beside its first frame, and the rooms one step from it once it has faded in.
    RoomPrewarm::roomEntered(*this, room);
}

void Scene::onFading() {
    unsigned before = transTicks++;
    if (before < kFadeTicks) {
        curtain->alpha = (1 + std::cos(std::numbers::pi * transTicks / kFadeTicks)) / 2;
        return;
    }
    rt::Stage::current().clearTimer(fadeTimer_);
    fadeTimer_ = 0;
    curtain->removeFromParent();
    // The rooms one step from here are rastered while the player looks at this one.
    RoomPrewarm::roomShown(*this);
    tapChildren = true;
    // What the room left and the fade freed goes back to the system.
    rt::returnFreeMemory();
}

}  // namespace scene
