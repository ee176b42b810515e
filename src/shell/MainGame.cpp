#include "shell/MainGame.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>

#include "gamecore/ps/Emitter.h"
#include "inventory/BarGeometry.h"
#include "inventory/ItemsBar.h"
#include "inventory/Viewmc.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"
#include "scene/GameScene1.h"
#include "shell/ResultLists.h"
#include "shell/Settings.h"
#include "text/Langs.h"

namespace shell {

platform::Platform* MainGame::device = nullptr;
MainGame* MainGame::instance = nullptr;

namespace {

// Minutes and seconds as the clock shows them: at least two digits.
std::string twoDigits(uint32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

MainGame::MainGame(const rt::ClipInit& init) : rt::Clip(init) {
    instance = this;
    if (library()) library()->context.put<rooms::House>(&house);
    // What the level's bar and item viewer draw and where they report: the run's inventory, the
    // layout in force, and the places for the two while they live.
    if (rt::Library* lib = library()) {
        lib->context.put<inventory::Inventory>(&run.inventory);
        lib->context.put<inventory::Layout>(&cur_os);
        lib->context.put<inventory::ItemsBar*>(&itemsbar);
        lib->context.put<inventory::Viewmc*>(&viewmc);
    }
    // The level's answers lie beside the artwork; the artwork check reports a missing or bad file.
    if (library() && !library()->folder.empty()) {
        const std::string path = library()->folder + "/level.json";
        if (std::filesystem::exists(path)) {
            std::vector<std::string> problems;
            house.levelData = rooms::LevelData::load(path, problems);
            for (auto& p : problems) std::cerr << "cathall: " << path << ": " << p << "\n";
        }
    }
    // 1. The save record, the random digits of the kitchen lock, free slots.
    if (device && device->storage) {
        solc = std::make_unique<rt::KeyValueStore>(*device->storage, "mylocalsave");
        if (auto p = solc->newProblem()) std::cerr << "cathall: " << *p << "\n";
    }
    drawLockDigits();

    // 3. Screen size changes, device keys, load progress.
    if (rt::Stage* s = rt::Stage::currentOrNull()) {
        stageListeners_.push_back(s->on(rt::EventType::Resize, [this](rt::Event&) { onResize(); }));
        stageListeners_.push_back(s->on(rt::EventType::Key, [this](rt::Event& e) { onKey(e); }));
        stageListeners_.push_back(s->on(rt::EventType::Deactivate, [this](rt::Event&) {
            pauseMusic();
            // A phone closes a game in the background without a word: the run is kept as it
            // stands when it goes there.
            keepRun(true);
        }));
        stageListeners_.push_back(s->on(rt::EventType::Activate, [this](rt::Event&) { resumeMusic(); }));
        // While a scroll button's slide holds taps, a swipe lands on the stage; across the bar it
        // still scrolls it.
        stageListeners_.push_back(s->on(rt::EventType::Swipe, [this, s](rt::Event& e) {
            if (e.target == s && itemsbar && itemsbar->barHoldsTaps && itemsbar->hitTestPoint(e.stagePoint))
                itemsbar->onBarSwipe(e.dx, e.dy);
        }));
    }
    // 6. Every tap in the game, for the interstitial cadence.
    on(rt::EventType::Tap, [this](rt::Event& e) { onTriggerClick(e); });
    // 4. The first layout pass, before any screen shows.
    onResize();
    // 5. The screens.
    addFrameScript(kLoading, [this] { onLoading(); });
    addFrameScript(kTitle, [this] { onTitle(); });
    addFrameScript(kLevel, [this] { onLevel(); });
    addFrameScript(kEndingFirst, [this] { onEnding(); });
    addFrameScript(kResults, [this] { onResults(); });
    gotoAndStop(kLoading);
}

MainGame::~MainGame() {
    if (channel) channel->onComplete = nullptr;
    if (rt::Stage* s = rt::Stage::currentOrNull()) {
        for (auto id : stageListeners_) s->off(id);
        if (progressListener_) s->off(progressListener_);
        if (completeListener_) s->off(completeListener_);
        if (showTimeTimer_) s->clearTimer(showTimeTimer_);
    }
    if (instance == this) instance = nullptr;
    if (library()) library()->context.drop<rooms::House>(&house);
    if (rt::Library* lib = library()) {
        lib->context.drop<inventory::Inventory>(&run.inventory);
        lib->context.drop<inventory::Layout>(&cur_os);
        lib->context.drop<inventory::ItemsBar*>(&itemsbar);
        lib->context.drop<inventory::Viewmc*>(&viewmc);
    }
}

scene::GameScene1* MainGame::mg() const { return child<scene::GameScene1>("mg"); }

void MainGame::drawLockDigits() {
    rt::Stage* s = rt::Stage::currentOrNull();
    auto digit = [s] { return s ? static_cast<int>(std::floor(s->nextRandom() * 9)) + 1 : 1; };
    run.r22_p1 = digit();
    run.r22_p2 = digit();
    run.r22_p3 = digit();
    run.r22_p4 = digit();
}

void MainGame::init_v() {
    frame_i = 1;
    mute_i = 1;
    isplay = true;
    pausePosition = 0;
    usedTime = min = sec = 0;
    runClockShift = 0;
    star_i = 0;
    // The run: every puzzle, the bar and the score as a new game has them, and new kitchen digits.
    run = rooms::RunRecord{};
    drawLockDigits();
}

void MainGame::onResize() {
    rt::Stage* s = rt::Stage::currentOrNull();
    if (!s) return;
    if (s->fullScreenWidth != 0 && s->fullScreenWidth < 800) allowEffect = false;
    fit = fitScreen(s->surfaceWidth, s->surfaceHeight, resizeSwell);
    cur_os = fit.layout;
    setScale(fit.scale);
    x = fit.origin.x;
    y = fit.origin.y;
    scrollRect = fit.window;
    // A screen already placed for the other layout (a rotation, full screen on a 4:3 monitor).
    if (placedFor_ && *placedFor_ != cur_os) placeForLayout();
}

void MainGame::placeForLayout() {
    const int frame = currentFrame();
    const bool ipa = cur_os.tablet();
    const bool again = placedFor_.has_value();
    placedFor_ = cur_os;
    // Moves an object to its authored place plus (dx, dy), never shifting it twice.
    auto placeFromHome = [this](rt::DisplayObject* o, double dx, double dy, std::optional<double> atX = {}) {
        if (!o) return;
        auto it = std::find_if(authored_.begin(), authored_.end(), [o](auto& e) { return e.first == o->serial(); });
        if (it == authored_.end()) it = authored_.insert(authored_.end(), {o->serial(), rt::Point{o->x, o->y}});
        o->x = atX ? *atX : it->second.x + dx;
        o->y = it->second.y + dy;
    };
    auto show = [this](std::initializer_list<const char*> names, bool on) {
        for (const char* n : names)
            if (auto* o = child(n)) o->visible = on;
    };
    if (frame == kTitle) {
        show({"mainbg"}, ipa);
        show({"mainbg1"}, !ipa);
        // The continue button stands under the start button, in both layouts.
        for (const char* n : {"startbtn", "continuebtn"}) {
            if (ipa) placeFromHome(child(n), -60, 100);
            else placeFromHome(child(n), 0, 0);
        }
        return;
    }
    if (frame != kLevel) return;
    if (auto* levels = child("mylevels")) {
        if (ipa) placeFromHome(levels, 0, 0, -56.0);
        else placeFromHome(levels, 0, 0);
    }
    show({"itemsbar_left", "itemsbar_right", "menubtn2", "menut2", "blackmask1", "blackmask2"}, ipa);
    show({"menubtn", "menutxt1"}, !ipa);
    if (!again || !itemsbar) return;
    // The bar changes between a column and a row: its frame, its items on their slots at the
    // new size, and the scroll back at the start, taking over any slide under way.
    itemsbar->gotoAndStop(inventory::BarGeometry::of(cur_os).barFrame);
    run.inventory.itemsbar_x = inventory::BarGeometry::kHomeX;
    run.inventory.itemsbar_y = inventory::BarGeometry::kHomeY;
    run.inventory.scroll_i = 0;
    itemsbar->draw();
}

// --- Screens --------------------------------------------------------------------------------

void MainGame::onLoading() {
    stop();
    // The shell's first showing: the advertising extension, once per app run.
    if (!adverts.initialised)
        adverts.init(device ? device->ads : nullptr, settings::banner_unit_id, settings::interstitial_unit_id);
    endPickups();
    init_v();
    if (is_passok == 1) {
        gotoAndStop(kTitle);
        return;
    }
    rt::Stage* s = rt::Stage::currentOrNull();
    if (!s || loadComplete) return;
    if (!progressListener_) {
        progressListener_ = s->on(rt::EventType::Progress, [this](rt::Event& e) {
            bytesLoaded = e.bytesLoaded;
            bytesTotal = e.bytesTotal;
            if (currentFrame() != kLoading || bytesTotal == 0) return;
            // Whole per cent, cut down: 37.9 shows as 37.
            int p = static_cast<int>(static_cast<double>(bytesLoaded) / static_cast<double>(bytesTotal) * 100);
            if (auto* bar = child("loadingbar")) {
                if (auto* t = bar->child<rt::TextField>("percents")) t->text = std::to_string(p) + " %";
                if (auto* b = bar->child("loadbar")) b->setWidth(500.0 * p / 100);
            }
        });
    }
    if (!completeListener_) {
        completeListener_ = s->on(rt::EventType::Complete, [this, s](rt::Event&) {
            loadComplete = true;
            s->off(progressListener_);
            s->off(completeListener_);
            progressListener_ = completeListener_ = 0;
            if (totalFrames() < kResults) return;
            if (currentFrame() == kLoading) {
                gotoAndStop(kTitle);
            } else if (currentFrame() == kTitle) {
                // The back key sent the player to a title made before its art had arrived: it
                // is made again, whole, and its start button answers.
                gotoAndStop(kLoading);
                if (currentFrame() == kLoading) gotoAndStop(kTitle);
            }
        });
    }
}

void MainGame::onTitle() {
    stop();
    endPickups();
    resizeSwell = false;
    onResize();
    if (solc) {
        // One entry per level, 0 to 10. A list of another shape, or with an entry the game
        // cannot have written, counts as absent.
        bool added = false;
        for (const char* key : {ResultLists::kTimes, ResultLists::kScores}) {
            auto list = solc->get(key);
            if (list && ResultLists::valid(key, *list)) continue;
            solc->set(key, nlohmann::json(std::vector<int>(ResultLists::kEntries, 0)));
            added = true;
        }
        if (added) flushSave();
    }
    placedFor_.reset();
    authored_.clear();
    placeForLayout();
    findKeptRun();
    if (auto* b = child("startbtn")) {
        b->buttonMode = true;
        b->on(rt::EventType::Tap, [this](rt::Event&) {
            // The level needs the whole house; a start before it has arrived waits for it.
            if (!loadComplete) return;
            playmusic("btnplay");
            // A new game over a kept run ends that run.
            if (runKept) dropRun();
            gotoAndStop(kLevel);
        });
    }
    if (auto* b = child("continuebtn")) {
        b->visible = runKept;
        b->buttonMode = true;
        if (auto* label = b->child<rt::TextField>("label")) label->text = text::Langs::lang(90);
        b->on(rt::EventType::Tap, [this](rt::Event&) {
            if (!loadComplete || !runKept) return;
            playmusic("btnplay");
            continueRun();
        });
    }
}

void MainGame::onLevel() {
    adverts.showBanner();
    // Only what changes from here on is a step worth keeping.
    keepingRun_ = false;
    if (device && device->locale) text::Langs::apply_system_language(device->locale->systemLanguage());
    frame_i = 1;
    startMusic();
    main_init();
    if (auto* levels = child("mylevels")) levels->visible = false;
    placedFor_.reset();
    authored_.clear();
    placeForLayout();
    if (auto* p = child("progames")) p->visible = false;
    if (auto* b = child("btnshowpro")) b->on(rt::EventType::Tap, [this](rt::Event&) { showads(); });
    adverts.requestInterstitial();
}

void MainGame::readyMessages() {
    auto* msg = child<rt::Clip>("msgmc");
    if (!msg) return;
    msg->visible = false;
    msg->stop();
    // A message is a notice, not a door: the player's next tap goes to what lies under it.
    msg->tapEnabled = false;
    msg->tapChildren = false;
    // The pop-up's animation ends on its last frame, hidden.
    msg->addFrameScript(75, [msg] {
        msg->visible = false;
        msg->stop();
    });
}

void MainGame::wireLevel() {
    // The bar is made before the scene (whose rooms need it) but drawn above it, so that an item
    // flying out of a room into its slot is never hidden by the room.
    if (auto* scene = mg(); scene && itemsbar && childIndex(itemsbar) < childIndex(scene))
        setChildIndex(itemsbar, static_cast<size_t>(childIndex(scene)));
    // The bar's scroll buttons are the shell's children; the bar answers them (and the swipes
    // across it) itself.
    // (Each button holds a plain function, not a pointer to a member of the bar: GCC's vptr
    // check takes a pointer to a member function captured in a listener for a fault and reports
    // every tap.)
    struct ScrollButton {
        const char* name;
        void (*scroll)(inventory::ItemsBar&);
    };
    static constexpr ScrollButton kScrollButtons[] = {
        {"itemsbar_left", [](inventory::ItemsBar& bar) { bar.scroll_left(); }},
        {"itemsbar_right", [](inventory::ItemsBar& bar) { bar.scroll_right(); }},
        {"itemsbar_up", [](inventory::ItemsBar& bar) { bar.scroll_up(); }},
        {"itemsbar_down", [](inventory::ItemsBar& bar) { bar.scroll_down(); }}};
    for (const ScrollButton& button : kScrollButtons) {
        rt::DisplayObject* b = child(button.name);
        if (!b) continue;
        b->buttonMode = true;
        b->on(rt::EventType::Tap, [this, scroll = button.scroll](rt::Event&) {
            if (itemsbar) scroll(*itemsbar);
        });
    }
    // The level is laid out again in fit mode, with the bar in its layout's frame.
    resizeSwell = false;
    if (rt::Stage* s = rt::Stage::currentOrNull()) s->resize(s->surfaceWidth, s->surfaceHeight);
}

void MainGame::main_init() {
    wireLevel();
    if (itemsbar) itemsbar->init_items();
    else run.inventory.startLevel();
    if (auto* menu = child("menumc")) menu->visible = false;
    run.scr = 0;
    stop();
    readyMessages();
    rt::Stage* s = rt::Stage::currentOrNull();
    run.startTime = clockNow();
    makeClockTexts();
    // One clock for the rest of the app's life, however many levels start.
    if (s && !showTimeTimer_)
        showTimeTimer_ = s->onTick(
            [this] {
                showTime();
                keepRun();
                adverts.tick();
            },
            {}, [this] { return tickNeededAt(); });
    for (const char* n : {"menubtn", "menubtn2"})
        if (auto* b = child(n)) b->on(rt::EventType::Tap, [this](rt::Event&) { showmenu(); });
    if (auto* wk = child("wk")) {
        // (The scroll buttons and the bar's swipes were wired with the bar above.)
        wk->buttonMode = true;
        wk->on(rt::EventType::Tap, [this](rt::Event&) { openWalkthrough(settings::walkthrough_url); });
    }
}

namespace {

// The cats of the ending, each with the food that fed it; one that went hungry stays inside.
const std::pair<const char*, const char*> kEndingCats[] = {
    {"cat1", "zaji"},   {"cat2", "milk"},    {"cat3", "sengfish"}, {"cat4", "birdok"},
    {"cat5", "cookie"}, {"cat6", "yimian2"}, {"cat7", "coinok"},   {"cat8", "tonluo"},
};

}  // namespace

void MainGame::playEnding() {
    // The run ends at the door: there is nothing left to continue.
    dropRun();
    fedItems.clear();
    for (auto& [cat, food] : kEndingCats) {
        if (auto* it = run.inventory.item(food); it && it->puton) fedItems.push_back(food);
    }
    gotoAndPlay(kEndingFirst);
}

void MainGame::onEnding() {
    endPickups();
    for (auto& [cat, food] : kEndingCats) {
        auto* c = child(cat);
        if (!c) continue;
        c->visible = std::find(fedItems.begin(), fedItems.end(), food) != fedItems.end();
        // A cat that walks out fed has had its wish: it dreams of nothing more.
        if (auto* wish = c->find("wish")) wish->visible = false;
    }
}

void MainGame::showmsg(const std::string& textOrKey) {
    auto* msg = child<rt::Clip>("msgmc");
    if (!msg) return;
    const std::string* key = text::Langs::find(textOrKey);
    if (key && key->empty()) return;
    msg->visible = true;
    // Playing from frame 2 first, so that a pop-up whose text lives on frames 2 to 75 has it.
    msg->gotoAndPlay(2);
    rt::TextField* field = nullptr;
    if (auto* inner = msg->child("msg")) field = inner->child<rt::TextField>("msgtxt");
    if (field) {
        field->alpha = 1;
        field->text = key ? *key : textOrKey;
    }
}

void MainGame::goplayagain() {
    is_passok = 1;
    gotoAndStop(kLoading);
}

void MainGame::onKey(rt::Event& e) {
    // The system's own handling of these keys never runs: the game decides.
    e.preventDefault();
    const int f = currentFrame();
    // A keyboard's Escape: on the level screen it opens the pause menu and closes it again;
    // elsewhere it is the back key.
    if (e.key == "escape" && f == kLevel && child("menumc")) {
        if (menuShown()) hidemenu();
        else showmenu();
        return;
    }
    if (e.key == "back" || e.key == "exit" || e.key == "escape") {
        if (f == kTitle) {
            if (rt::Stage* s = rt::Stage::currentOrNull(); s && s->onDefaultQuit) s->onDefaultQuit();
            return;
        }
    } else if (e.key == "menu") {
        if (f == kTitle) return;
    } else {
        return;
    }
    keepRun(true);
    removeClockTexts();
    init_v();
    gotoAndStop(kTitle);
}

// --- Clock and score ------------------------------------------------------------------------

void MainGame::makeClockTexts() {
    removeClockTexts();
    auto make = [](double x0, double w, const std::string& text) {
        auto t = std::make_shared<rt::TextField>();
        t->font = "Verdana";
        t->size = 15;
        t->color = 0xF1F1F1;
        t->x = x0;
        t->y = 5;
        t->fieldWidth = w;
        t->fieldHeight = 30;
        t->text = text;
        t->tapEnabled = false;
        return t;
    };
    timeText = make(20, 100, "");
    timeText->name = "timeText";
    scrText = make(120, 120, "Score:" + std::to_string(run.scr));
    scrText->name = "scrText";
    addChild(timeText);
    addChild(scrText);
}

void MainGame::removeClockTexts() {
    if (timeText && timeText->parent()) timeText->removeFromParent();
    if (scrText && scrText->parent()) scrText->removeFromParent();
    awardFloat.remove();
}

uint64_t MainGame::clockNow() const {
    const rt::Stage* s = rt::Stage::currentOrNull();
    return (s ? s->now() : 0) + runClockShift;
}

void MainGame::sendScore() {
    run.curdt = clockNow();
    run.passTime = static_cast<uint32_t>(std::min<uint64_t>((run.curdt - run.lastTime) / 1000, UINT32_MAX));
    run.lastTime = run.curdt;
    const int64_t s = run.passTime;
    int64_t award;
    if (s <= 10) award = s * 1000;
    else if (s <= 600) award = 10000 - 10 * s;
    else award = 10000 - 60 * s;
    run.addscr = static_cast<int32_t>(award);
    run.scr += run.addscr;
    if (scrText) scrText->text = "Score\uFF1A" + std::to_string(run.scr);
    if (scrText && scrText->parent()) awardFloat.show(*scrText, run.addscr);
}

void MainGame::showTime() {
    if (tik < 24) {
        ++tik;
        return;
    }
    tik = 0;
    usedTime = clockNow() - run.startTime;
    sec = static_cast<uint32_t>(std::min<uint64_t>(usedTime / 1000, UINT32_MAX));
    min = sec / 60;
    sec -= 60 * min;
    mins = twoDigits(min);
    secs = twoDigits(sec);
    if (timeText) timeText->text = "Time " + mins + ":" + secs;
}

uint64_t MainGame::tickNeededAt() const {
    rt::Stage* s = rt::Stage::currentOrNull();
    if (!s) return 0;
    // The clock's text is set on every 25th tick, the banner asked for again after
    // time_jiange ticks, and a run unchanged is written again after kRunClockMs; the ticks
    // between only count.
    uint64_t at = s->tickDueAt(static_cast<uint64_t>(std::max(1, 25 - tik)));
    at = std::min(at, s->tickDueAt(static_cast<uint64_t>(std::max(1, adverts.time_jiange - adverts.time_add + 1))));
    if (currentFrame() == kLevel) at = std::min(at, keepingRun_ ? runWrittenAt_ + kRunClockMs : s->nextTickAt());
    return at;
}

void MainGame::flushSave() {
    if (solc && !solc->flush())
        if (auto p = solc->newProblem()) std::cerr << "cathall: " << *p << "\n";
}

}  // namespace shell
