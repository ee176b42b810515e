#include "web/PageHands.h"

#include <iostream>

#include "app/GameState.h"
#include "app/ObjectByName.h"

namespace web {

PageHands::PageHands(app::Program& program, platform::Clock& clock, const std::string& assets)
    : program_(program), clock_(clock), assets_(assets) {}

void PageHands::begin() {
    walk_ = std::make_unique<app::Walkthrough>(*this, assets_);
    play_.emplace(walk_->everyCat());
    try {
        ended_ = play_->start();
    } catch (const std::exception& e) {
        ended_ = true;
        stopped_ = e.what();
    }
}

bool PageHands::make(const Move& move, app::co::coroutine_handle<> resume) {
    move_ = move;
    resume_ = resume;
    ++number_;
    began_ = clock_.nowMs();
    until_ = move.kind == Move::Kind::Ticks ? program_.stage.ticksDone() + move.amount
             : move.kind == Move::Kind::Ms  ? began_ + move.amount
                                            : 0;
    tapTaken_ = release_ = ready_ = false;
    at_.reset();
    lastAt_.reset();
    // The page takes no pictures of its own: its screen is the browser's to capture.
    if (move.kind == Move::Kind::Shot) {
        move_.reset();
        return true;
    }
    return false;
}

nlohmann::json PageHands::dump() { return app::gameState(program_); }

void PageHands::beforeEvents() {
    if (!release_) return;
    release_ = false;
    if (move_ && move_->kind == Move::Kind::Tap) tapTaken_ = true;
}

void PageHands::afterStep(bool picturesPending) {
    if (!move_ || ended_) return;
    switch (move_->kind) {
    case Move::Kind::Ticks:
        if (program_.stage.ticksDone() >= until_) goOn();
        return;
    case Move::Kind::Ms:
        if (clock_.nowMs() >= until_) goOn();
        return;
    case Move::Kind::Shot:
        return;
    case Move::Kind::Tap:
        break;
    }
    if (tapTaken_) {
        // The award of a pickup counts to the moment the game took the tap.
        tappedAt = program_.stage.lastTapAt();
        goOn();
        return;
    }
    lastAt_ = at_;
    at_.reset();
    if (rt::DisplayObject* o = app::shownByName(program_, move_->what)) {
        const rt::Rect b = o->bounds();
        const rt::Point c = o->localToGlobal({b.x + b.width / 2, b.y + b.height / 2});
        at_ = {c.x, c.y};
    }
    ready_ = at_ && lastAt_ == at_ && !picturesPending;
    if (!at_ && clock_.nowMs() - began_ > kShownWithinMs) {
        error = "error: no visible object is named '" + move_->what + "'\n";
        goOn();
    }
}

void PageHands::goOn() {
    auto resume = resume_;
    move_.reset();
    resume_ = {};
    ready_ = false;
    try {
        resume.resume();
        ended_ = play_->done();
        play_->rethrow();
    } catch (const std::exception& e) {
        ended_ = true;
        stopped_ = e.what();
    }
    if (ended_) std::cout << "cathall: the walkthrough ended " << (result()["won"].get<bool>() ? "won" : "lost") << "\n";
}

nlohmann::json PageHands::next() const {
    nlohmann::json j = {{"number", number_}, {"ready", false}, {"move", "none"}, {"what", ""}};
    if (ended_) {
        j["done"] = true;
        j["result"] = result();
        return j;
    }
    if (!move_) return j;
    static const char* kinds[] = {"tap", "ticks", "ms", "shot"};
    j["move"] = kinds[static_cast<int>(move_->kind)];
    j["what"] = move_->what;
    j["ready"] = move_->kind == Move::Kind::Tap && ready_ && !tapTaken_;
    if (j["ready"].get<bool>()) announced_ = number_;
    if (at_) j["at"] = {at_->first, at_->second};
    return j;
}

nlohmann::json PageHands::result() const {
    if (!walk_) return {{"won", false}, {"failures", {"the walkthrough has not begun"}}};
    nlohmann::json failures = walk_->failures;
    if (!stopped_.empty()) failures.push_back("the walkthrough stopped: " + stopped_);
    return {{"won", ended_ && failures.empty()},
            {"pickups", walk_->pickups},
            {"failures", failures},
            {"state", app::gameState(program_)}};
}

}  // namespace web
