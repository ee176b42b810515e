#include "shell/RunFile.h"

#include <algorithm>
#include <iostream>
#include <limits>

#include "inventory/ItemsBar.h"
#include "runtime/JsonNesting.h"
#include "scene/GameScene1.h"
#include "runtime/Stage.h"
#include "shell/MainGame.h"

namespace shell {

namespace {

using nlohmann::json;


bool wholeIn(const json& v, int64_t lo, int64_t hi) {
    if (!v.is_number_integer()) return false;
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= static_cast<uint64_t>(std::max<int64_t>(hi, 0)) && v.get<int64_t>() >= lo;
    return v.get<int64_t>() >= lo && v.get<int64_t>() <= hi;
}

bool knownItem(const std::string& id) {
    const auto& ids = inventory::ItemsBar::ids;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A puzzle record in the range the locks and dials can stand at.
bool puzzleFits(const json& p, std::string& why) {
    if (!p.is_object()) {
        why = "holds no puzzles";
        return false;
    }
    const json fresh = rooms::PuzzleState{};
    for (auto& [key, value] : fresh.items()) {
        auto it = p.find(key);
        if (it == p.end()) {
            why = "lacks the puzzle field " + key;
            return false;
        }
        const bool fits = value.is_boolean() ? it->is_boolean() : wholeIn(*it, 0, 26);
        if (!fits) {
            why = "holds " + key + " = " + it->dump(-1, ' ', true) + ", which no run makes";
            return false;
        }
    }
    return true;
}

}  // namespace

json RunFile::capture(const MainGame& g) {
    json run;
    run["puzzle"] = static_cast<const rooms::PuzzleState&>(g);
    json items = json::object();
    for (const char* id : inventory::Inventory::ids) {
        const inventory::Item& it = *g.run.inventory.item(id);
        items[id] = {{"finds", it.finds}, {"puton", it.puton}, {"slot", it.itembar_i}};
    }
    run["items"] = std::move(items);
    run["slots"] = g.run.inventory.items_curget;
    const scene::GameScene1* scene = g.mg();
    run["room"] = scene ? scene->curRoom : "r_main";
    run["stack"] = scene ? scene->roomStack : std::vector<std::string>{};
    run["score"] = {{"scr", g.scr}, {"addscr", g.addscr}, {"passTime", g.passTime}};
    return run;
}

json RunFile::file(const MainGame& g, const json& run, uint64_t nowMs) {
    json clock = {{"elapsedMs", nowMs >= g.startTime ? nowMs - g.startTime : 0},
                  {"sincePickupMs", nowMs >= g.lastTime ? nowMs - g.lastTime : 0},
                  {"curdt", g.curdt}};
    return {{"format", kFormat}, {"version", g.version}, {"run", run}, {"clock", clock}};
}

std::optional<json> RunFile::parse(const std::string& bytes, const std::string& version, std::string& why) {
    if (rt::jsonNesting(bytes) > 8) {
        why = "is nested deeper than any run";
        return std::nullopt;
    }
    json f = json::parse(bytes, nullptr, false);
    if (f.is_discarded() || !f.is_object() || !f.contains("format") || !f.contains("run") || !f.contains("clock")) {
        why = "is not a saved run";
        return std::nullopt;
    }
    if (!wholeIn(f["format"], kFormat, kFormat) || !f.contains("version") || !f["version"].is_string()) {
        why = "is not a run this game writes";
        return std::nullopt;
    }
    if (f["version"].get<std::string>() != version) {
        why = "was saved by version " + f["version"].get<std::string>() + " of the game, and this is " + version;
        return std::nullopt;
    }
    const json& run = f["run"];
    const json& clock = f["clock"];
    if (!run.is_object() || !clock.is_object()) {
        why = "is not a saved run";
        return std::nullopt;
    }
    if (!puzzleFits(run.value("puzzle", json()), why)) return std::nullopt;
    // The items and the bar agree: each held item's slot holds its id, the held slots come
    // first with no gap, and no item is held twice.
    const json& items = run.value("items", json());
    const json& slots = run.value("slots", json());
    if (!items.is_object() || !slots.is_array() || slots.size() != MainGame::kSlots) {
        why = "holds no bar";
        return std::nullopt;
    }
    for (auto& [id, rec] : items.items()) {
        if (!knownItem(id) || !rec.is_object() || !wholeIn(rec.value("finds", json()), 0, 1) ||
            !rec.value("puton", json()).is_boolean() || !wholeIn(rec.value("slot", json()), 0, MainGame::kSlots)) {
            why = "holds an item record no run makes (" + id + ")";
            return std::nullopt;
        }
    }
    bool gap = false;
    for (size_t k = 0; k < slots.size(); ++k) {
        if (!slots[k].is_string()) {
            why = "holds a bar slot that is no item";
            return std::nullopt;
        }
        const std::string id = slots[k].get<std::string>();
        if (id.empty()) {
            gap = true;
            continue;
        }
        if (gap || !items.contains(id) || items[id]["slot"] != static_cast<int>(k + 1) || items[id]["puton"] == true) {
            why = "holds a bar that no run makes (slot " + std::to_string(k + 1) + ")";
            return std::nullopt;
        }
    }
    if (!run.value("room", json()).is_string() || !run.value("stack", json()).is_array() ||
        !std::all_of(run["stack"].begin(), run["stack"].end(), [](const json& r) { return r.is_string(); }) ||
        run["stack"].size() > 8) {
        why = "names no room";
        return std::nullopt;
    }
    const json& score = run.value("score", json());
    constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min(), kInt32Max = std::numeric_limits<int32_t>::max();
    if (!score.is_object() || !wholeIn(score.value("scr", json()), kInt32Min, kInt32Max) ||
        !wholeIn(score.value("addscr", json()), kInt32Min, kInt32Max) ||
        !wholeIn(score.value("passTime", json()), 0, std::numeric_limits<uint32_t>::max())) {
        why = "holds a score no run makes";
        return std::nullopt;
    }
    // A clock of up to a year is a run left open a long time; past it, no run.
    constexpr int64_t kYearMs = int64_t{366} * 24 * 3600 * 1000;
    if (!wholeIn(clock.value("elapsedMs", json()), 0, kYearMs) || !wholeIn(clock.value("sincePickupMs", json()), 0, kYearMs) ||
        !wholeIn(clock.value("curdt", json()), 0, kYearMs)) {
        why = "holds a clock no run makes";
        return std::nullopt;
    }
    return f;
}

void RunFile::restore(MainGame& g, const json& f, uint64_t nowMs) {
    const json& run = f["run"];
    static_cast<rooms::PuzzleState&>(g) = run["puzzle"].get<rooms::PuzzleState>();
    inventory::Inventory& inv = g.run.inventory;
    for (auto& [id, rec] : run["items"].items()) {
        inventory::Item* it = inv.item(id);
        if (!it) continue;
        it->finds = rec["finds"].get<int>();
        it->puton = rec["puton"].get<bool>();
        it->itembar_i = rec["slot"].get<int>();
        it->curState = 0;
    }
    for (size_t k = 0; k < MainGame::kSlots; ++k) {
        inv.items_curget[k] = run["slots"][k].get<std::string>();
        inv.myArray[k] = inv.items_curget[k].empty() ? 0 : 1;
    }
    if (g.itemsbar) g.itemsbar->draw();
    g.scr = run["score"]["scr"].get<int32_t>();
    g.addscr = run["score"]["addscr"].get<int32_t>();
    g.passTime = run["score"]["passTime"].get<uint32_t>();
    const auto elapsed = f["clock"]["elapsedMs"].get<uint64_t>();
    const auto sincePickup = f["clock"]["sincePickupMs"].get<uint64_t>();
    // The level's clock is set back by what the run had already taken.
    g.runClockShift = std::max(elapsed, sincePickup);
    const uint64_t now = nowMs + g.runClockShift;
    g.startTime = now - elapsed;
    g.lastTime = now - sincePickup;
    g.curdt = f["clock"]["curdt"].get<uint64_t>();
    // The score line as the last award left it: the full-width colon once anything was found.
    const bool found = std::any_of(run["items"].begin(), run["items"].end(), [](const json& r) { return r["finds"] == 1; });
    if (g.scrText) g.scrText->text = std::string(found ? "Score\uFF1A" : "Score:") + std::to_string(g.scr);
    if (scene::GameScene1* scene = g.mg()) {
        std::vector<std::string> stack;
        for (auto& r : run["stack"])
            if (scene->hasLabel(r.get<std::string>())) stack.push_back(r.get<std::string>());
        const std::string room = run["room"].get<std::string>();
        scene->resumeAt(scene->hasLabel(room) ? room : "r_main", scene->hasLabel(room) ? stack : std::vector<std::string>{});
    }
}

// --- MainGame's part: when the run is written, found, continued and dropped -----------------

#ifndef CATHALL_VERSION
#define CATHALL_VERSION "dev"
#endif

std::string MainGame::settings_version() { return CATHALL_VERSION; }

void MainGame::keepRun() {
    if (currentFrame() != kLevel) return;
    // The ticks the game slept through changed nothing: the run is as kept, unless it is time
    // to write the clock again.
    if (rt::Stage* s = rt::Stage::currentOrNull(); s && keepingRun_ && s->catchingUp() && s->now() < runWrittenAt_ + kRunClockMs)
        return;
    const nlohmann::json current = RunFile::capture(*this);
    if (!keepingRun_) {
        // The level's first tick: the run as it starts, which is nothing yet to keep.
        keptRun_ = current;
        keepingRun_ = true;
        if (rt::Stage* s = rt::Stage::currentOrNull()) runWrittenAt_ = s->now();
        return;
    }
    rt::Stage* s = rt::Stage::currentOrNull();
    if (!s) return;
    // Between steps the clock runs on: it is written again every 10 s, so a run continued after
    // a long look round loses at most that.
    if (current == keptRun_ && s->now() < runWrittenAt_ + kRunClockMs) return;
    keptRun_ = current;
    runWrittenAt_ = s->now();
    platform::Storage* storage = device ? device->storage : nullptr;
    if (!storage) return;
    if (storage->write(RunFile::kName, RunFile::file(*this, current, clockNow()).dump())) {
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
    keptRun_ = RunFile::capture(*this);
    keepingRun_ = true;
    runWrittenAt_ = s->now();
    runKept = true;
}

}  // namespace shell
