#include "demo/DemoScene.h"

#include <cmath>

#include "demo/DemoMain.h"
#include "runtime/Stage.h"
#include "runtime/TextField.h"
#include "runtime/Tween.h"

namespace demo {

DemoScene::DemoScene(const rt::ClipInit& init) : rt::Clip(init) {
    addFrameScript("room1", [this] { setUpRoom1(); });
    addFrameScript("room2", [this] { setUpRoom2(); });
    on(rt::EventType::Tap, [this](rt::Event& e) { onTap(e); });
    // A swipe turns to the other room: to the left from the first, back to the right from the second.
    on(rt::EventType::Swipe, [this](rt::Event& e) {
        if (e.dx < 0 && curRoom == "room1") loadRoom("room2");
        if (e.dx > 0 && curRoom == "room2") loadRoom("room1");
    });
}

void DemoScene::onTap(rt::Event& e) {
    // Hotspots are named "t_" and the room they open.
    if (e.targetName.rfind("t_", 0) == 0) loadRoom(e.targetName.substr(2));
}

void DemoScene::loadRoom(const std::string& room) {
    if (!hasLabel(room) || fading()) return;
    rt::Stage* s = stage();
    if (s && s->sounds) s->sounds->play("click");
    // The curtain is a picture of the room as it is now, laid over the new room and faded out.
    if (!snapshot_) snapshot_ = std::make_shared<rt::BitmapData>(static_cast<int>(DemoMain::kDesignWidth),
                                                                 static_cast<int>(DemoMain::kDesignHeight), 0xFFFFFFFF);
    snapshot_->draw(*this);
    curtain_ = std::make_shared<rt::Bitmap>(snapshot_);
    curtain_->name = "curtain";
    tapChildren = false;
    curRoom = room;
    gotoAndStop(room);
    addChild(curtain_);
    auto fade = std::make_shared<rt::Tween>(*curtain_, rt::Prop::Alpha, 1.0, 0.0, kFadeTicks, rt::Units::Ticks, rt::Ease::QuadInOut);
    fade->onEnd = [this] {
        if (curtain_) curtain_->removeFromParent();
        curtain_.reset();
        tapChildren = true;
    };
    if (s) s->startTween(fade);
}

void DemoScene::setUpRoom1() {
    auto* cat = child<rt::Clip>("cat");
    if (!cat) return;
    // The idle loop and the jump both end back at the idle loop.
    cat->addFrameScript(12, [cat] { cat->gotoAndPlay("idle"); });
    cat->addFrameScript(cat->totalFrames(), [cat] { cat->gotoAndPlay("idle"); });
    cat->buttonMode = true;
    cat->on(rt::EventType::Tap, [this, cat](rt::Event&) {
        if (cat->currentFrame() >= cat->frameOf("jump")) return;
        cat->gotoAndPlay("jump");
        ++jumps;
        if (rt::Stage* s = stage(); s && s->sounds) s->sounds->play("meow");
        showStatus();
    });
    showStatus();
}

void DemoScene::setUpRoom2() {
    auto* ball = child("ball");
    if (!ball) return;
    ball->buttonMode = true;
    ball->doubleTapEnabled = true;
    double rest = ball->y;
    // A tap bounces the ball; a double tap kicks it twice as high, from wherever it is.
    auto bounce = [this, ball, rest](double height) {
        rt::Stage* s = stage();
        if (!s) return;
        ++bounces;
        if (s->sounds) s->sounds->play("boing");
        if (bounce_) s->tweens.stop(bounce_);
        double time = 0.3 * std::sqrt(height / 160);
        auto up = std::make_shared<rt::Tween>(*ball, rt::Prop::Y, ball->y, rest - height, time, rt::Units::Seconds, rt::Ease::QuadInOut);
        auto down = std::make_shared<rt::Tween>(*ball, rt::Prop::Y, rest - height, rest, time, rt::Units::Seconds, rt::Ease::QuadInOut);
        bounce_ = s->startTween(std::make_shared<rt::Serial>(std::vector<std::shared_ptr<rt::Action>>{up, down}));
        showStatus();
    };
    ball->on(rt::EventType::Tap, [bounce](rt::Event&) { bounce(160); });
    ball->on(rt::EventType::DoubleTap, [bounce](rt::Event&) { bounce(320); });
    showStatus();
}

void DemoScene::showStatus() {
    auto* main = dynamic_cast<DemoMain*>(parent());
    if (!main || !main->status) return;
    main->status->text = "Jumps: " + std::to_string(jumps) + "   Bounces: " + std::to_string(bounces);
}

}  // namespace demo
