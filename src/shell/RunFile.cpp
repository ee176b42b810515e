#include "shell/RunFile.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include "inventory/ItemsBar.h"
#include "rooms/ViewClip.h"
#include "runtime/JsonNesting.h"
#include "scene/GameScene1.h"
#include "runtime/Stage.h"
#include "shell/MainGame.h"

namespace shell {

namespace {

using nlohmann::json;

// A clock of up to a year is a run left open a long time; past it, no run.
constexpr uint64_t kYearMs = uint64_t{366} * 24 * 3600 * 1000;

}  // namespace

json RunFile::file(const MainGame& g, uint64_t clockAt) {
    const scene::GameScene1* scene = g.mg();
    return {{"format", kFormat},
            {"version", g.version},
            {"run", g.run},
            {"room", scene ? scene->curRoom : "r_main"},
            {"stack", scene ? scene->roomStack : std::vector<std::string>{}},
            {"clockAt", clockAt}};
}

std::optional<json> RunFile::parse(const std::string& bytes, const std::string& version, std::string& why) {
    if (rt::jsonNesting(bytes) > 8) {
        why = "is nested deeper than any run";
        return std::nullopt;
    }
    json f = json::parse(bytes, nullptr, false);
    if (f.is_discarded() || !f.is_object() || !f.contains("format") || !f.contains("run")) {
        why = "is not a saved run";
        return std::nullopt;
    }
    if (f["format"] != kFormat || !f.contains("version") || !f["version"].is_string()) {
        why = "is not a run this game writes";
        return std::nullopt;
    }
    if (f["version"].get<std::string>() != version) {
        why = "was saved by version " + f["version"].get<std::string>() + " of the game, and this is " + version;
        return std::nullopt;
    }
    auto record = rooms::readRunRecord(f["run"], why);
    if (!record) return std::nullopt;
    const json& stack = f.value("stack", json());
    if (!f.value("room", json()).is_string() || !stack.is_array() || stack.size() > 8 ||
        !std::all_of(stack.begin(), stack.end(), [](const json& r) { return r.is_string(); })) {
        why = "names no room";
        return std::nullopt;
    }
    // The readings of the clock lie before the file was written, and within a year of it.
    const json& at = f.value("clockAt", json());
    if (!at.is_number_unsigned() || (record->startTime > at.get<uint64_t>()) || record->lastTime > at.get<uint64_t>() ||
        at.get<uint64_t>() - record->startTime > kYearMs || at.get<uint64_t>() - record->lastTime > kYearMs) {
        why = "holds a clock no run makes";
        return std::nullopt;
    }
    return f;
}

void RunFile::restore(MainGame& g, const json& f, uint64_t nowMs) {
    std::string why;
    auto record = rooms::readRunRecord(f["run"], why);
    if (!record) return;
    // The level's clock is set back by what the run had already taken.
    const auto at = f["clockAt"].get<uint64_t>();
    const uint64_t elapsed = at - record->startTime, sincePickup = at - record->lastTime;
    g.runClockShift = std::max(elapsed, sincePickup);
    const uint64_t now = nowMs + g.runClockShift;
    record->startTime = now - elapsed;
    record->lastTime = now - sincePickup;
    // Nothing is selected (the item selected last is kept for the zoom button), and the bar
    // shows the slots the player last saw: scrolled as it was, if it was scrolled along the axis
    // of the layout in force now, and from the start otherwise.
    record->inventory.deselect();
    const inventory::BarGeometry& bar = inventory::BarGeometry::of(g.cur_os);
    inventory::Inventory& carried = record->inventory;
    const int across = bar.alongX ? carried.itemsbar_y : carried.itemsbar_x;
    const int acrossHome = bar.alongX ? inventory::BarGeometry::kHomeY : inventory::BarGeometry::kHomeX;
    const bool sameAxis = across == acrossHome && carried.offset(bar) == bar.home + carried.scroll_i * bar.step &&
                          carried.scroll_i <= 0 && carried.offset(bar) >= bar.buttonsReach;
    if (!sameAxis) {
        carried.itemsbar_x = inventory::BarGeometry::kHomeX;
        carried.itemsbar_y = inventory::BarGeometry::kHomeY;
        carried.scroll_i = 0;
    }
    g.run = *record;
    if (g.itemsbar) g.itemsbar->draw();
    // The score line as the last award left it: the full-width colon once anything was found.
    const auto& items = g.run.inventory.items;
    const bool found = std::any_of(items.begin(), items.end(), [](const inventory::Item& it) { return it.finds == 1; });
    if (g.scrText) g.scrText->text = std::string(found ? "Score\uFF1A" : "Score:") + std::to_string(g.run.scr);
    if (scene::GameScene1* scene = g.mg()) {
        std::vector<std::string> stack;
        for (auto& r : f["stack"])
            if (scene->hasLabel(r.get<std::string>())) stack.push_back(r.get<std::string>());
        const std::string room = f["room"].get<std::string>();
        scene->resumeAt(scene->hasLabel(room) ? room : "r_main", scene->hasLabel(room) ? stack : std::vector<std::string>{});
        // The room comes back as the player left it, where the run says how.
        for (const auto& child : scene->children())
            if (auto* view = dynamic_cast<rooms::ViewClip*>(child.get())) {
                view->resumed();
                break;
            }
    }
}

// --- MainGame's part: when the run is written, found, continued and dropped -----------------

#ifndef CATHALL_VERSION
#define CATHALL_VERSION "dev"
#endif

std::string MainGame::settings_version() { return CATHALL_VERSION; }

void MainGame::keepRun(bool asItStands) {
    if (currentFrame() != kLevel) return;
    rt::Stage* s = rt::Stage::currentOrNull();
    if (!s) return;
    // The ticks the game slept through changed nothing: the run is as kept, unless it is time
    // to write the clock again.
    if (!asItStands && keepingRun_ && s->catchingUp() && s->now() < runWrittenAt_ + kRunClockMs) return;
    const scene::GameScene1* scene = mg();
    const std::string_view room = scene ? std::string_view(scene->curRoom) : std::string_view("r_main");
    const bool same = keepingRun_ && run == kept_.record && room == kept_.room &&
                      (scene ? scene->roomStack == kept_.stack : kept_.stack.empty());
    if (!same) {
        kept_.record = run;
        kept_.room = room;
        kept_.stack = scene ? scene->roomStack : std::vector<std::string>{};
    }
    if (!keepingRun_) {
        if (asItStands) return;
        // The level's first tick: the run as it starts, which is nothing yet to keep.
        keepingRun_ = true;
        runWrittenAt_ = s->now();
        return;
    }
    // Between steps the clock runs on: it is written again every 10 s, so a run continued after
    // a long look round loses at most that, and whenever the player leaves a run already kept,
    // so that one left on purpose loses none of it. A level left untouched keeps nothing.
    if (same && (asItStands ? !runKept : s->now() < runWrittenAt_ + kRunClockMs)) return;
    runWrittenAt_ = s->now();
    platform::Storage* storage = device ? device->storage : nullptr;
    if (!storage) return;
    if (storage->write(RunFile::kName, RunFile::file(*this, clockNow()).dump())) {
        runKept = true;
    } else if (const std::string why = storage->reason(); why != runProblem_) {
        // A disk that stays full is told once, not at every step.
        runProblem_ = why;
        std::cerr << "cathall: the run in progress could not be kept: " << why << "\n";
    }
}

void MainGame::dropRun() {
    runKept = false;
    keepingRun_ = false;
    platform::Storage* storage = device ? device->storage : nullptr;
    if (storage && storage->exists(RunFile::kName)) storage->remove(RunFile::kName);
}

namespace {

// The kept run, read and checked; a file that is no run this game can continue is moved aside.
std::optional<nlohmann::json> readKeptRun(platform::Storage& storage, const std::string& version, bool& setAside) {
    setAside = false;
    if (!storage.exists(RunFile::kName)) return std::nullopt;
    std::string why;
    std::optional<nlohmann::json> run;
    if (auto bytes = storage.read(RunFile::kName, RunFile::kMaxBytes)) {
        run = RunFile::parse(*bytes, version, why);
    } else {
        why = "could not be read (" + storage.reason() + ")";
    }
    if (run) return run;
    std::string aside = std::string(RunFile::kName) + ".damaged";
    for (int n = 2; storage.exists(aside) && n < 1000; ++n) aside = std::string(RunFile::kName) + ".damaged-" + std::to_string(n);
    const bool moved = storage.rename(RunFile::kName, aside);
    std::cerr << "cathall: the saved run " << RunFile::kName << " in " << storage.folder() << " " << why
              << (moved ? "; it was moved aside as " + aside + " and a new game starts" : "; it could not be moved aside")
              << "\n";
    setAside = true;
    return std::nullopt;
}

}  // namespace

void MainGame::findKeptRun() {
    runKept = false;
    platform::Storage* storage = device ? device->storage : nullptr;
    if (!storage) return;
    bool setAside = false;
    runKept = readKeptRun(*storage, version, setAside).has_value();
    if (setAside) showmsg("lang91");
}

void MainGame::continueRun() {
    platform::Storage* storage = device ? device->storage : nullptr;
    rt::Stage* s = rt::Stage::currentOrNull();
    bool setAside = false;
    auto kept = storage ? readKeptRun(*storage, version, setAside) : std::nullopt;
    if (!kept || !s) {
        // Gone or spoilt since the title looked: a new game, as the start button would.
        runKept = false;
        if (auto* b = child("continuebtn")) b->visible = false;
        if (setAside) showmsg("lang91");
        return;
    }
    gotoAndStop(kLevel);
    if (currentFrame() != kLevel) return;
    RunFile::restore(*this, *kept, s->now());
    // The run as restored is the run as kept.
    const scene::GameScene1* scene = mg();
    kept_ = {run, scene ? scene->curRoom : "r_main", scene ? scene->roomStack : std::vector<std::string>{}};
    keepingRun_ = true;
    runWrittenAt_ = s->now();
    runKept = true;
}

}  // namespace shell
