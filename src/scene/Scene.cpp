#include "scene/Scene.h"

#include <cmath>
#include <numbers>

#include "runtime/Stage.h"

namespace scene {

Scene::Scene(const rt::ClipInit& init) : rt::Clip(init) {
    curRoom = "r1";
    gotoAndStop("r1");
    on(rt::EventType::Tap, [this](rt::Event& e) { onTriggerClick(e); });
}

Scene::~Scene() {
    if (fadeTimer_ && rt::Stage::exists()) rt::Stage::current().clearTimer(fadeTimer_);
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
    }
}

void Scene::leaveTo(const std::string& wall) {
    if (!roomStack.empty()) roomStack.pop_back();
    loadRoom(wall, "in");
    showArrows(true, false, true);
}

void Scene::showArrows(bool left, bool down, bool right) {
    if (auto* a = child("a_left")) a->visible = left && arrowData.contains(curRoom + ".a_left");
    if (auto* a = child("a_down")) a->visible = down;
    if (auto* a = child("a_right")) a->visible = right && arrowData.contains(curRoom + ".a_right");
}

void Scene::loadRoom(const std::string& room, const std::string& /*transition*/) {
    tapChildren = false;
    curRoom = room;
    if (!curtainData) curtainData = std::make_shared<rt::BitmapData>(kCurtainWidth, kCurtainHeight, 0xFFFFFFFF);
    if (curtain && curtain->parent() == this) {
        // A change of room while the last one still fades: the snapshot shows the fade as it stands.
        auto shown = std::make_shared<rt::BitmapData>(kCurtainWidth, kCurtainHeight, 0);
        shown->draw(*this);
        curtainData->copyPixels(*shown, {0, 0, double(kCurtainWidth), double(kCurtainHeight)}, {0, 0}, nullptr, {}, true);
        curtain->removeFromParent();
    } else {
        curtainData->draw(*this);
    }
    if (!curtain) {
        curtain = std::make_shared<rt::Bitmap>(curtainData);
        curtain->name = "curtain";
    }
    curtain->alpha = 1;
    addChild(curtain);
    transTicks = 0;
    if (!fadeTimer_ && rt::Stage::exists()) fadeTimer_ = rt::Stage::current().onTick([this] { onFading(); }, life());
    gotoAndStop(room);
    // Building the new room may have stacked it above the curtain.
    raiseToTop(curtain.get());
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
    tapChildren = true;
}

}  // namespace scene
