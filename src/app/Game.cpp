#include "app/Game.h"

#include "app/Program.h"
#include "demo/Demo.h"
#include "inventory/ItemsBar.h"
#include "rooms/HouseArtwork.h"
#include "scene/GameScene1.h"
#include "shell/Artwork.h"
#include "shell/MainGame.h"
#include "shell/ad_blockshow.h"
#include "shell/promotemain.h"

namespace app {

// The artwork decides what plays: the game, or the runtime's small sample stage that the
// automation's own tests use (tests/data/demo-assets).
void registerGameClasses() {
    // Both sets are registered whatever the artwork is, since no library is at hand here to choose
    // by.
    shell::registerClasses();
    demo::registerClasses();
}

void expectArtwork(rt::Library& library) {
    if (library.symbol("DemoMain") && !library.symbol("MainGame")) demo::expectArtwork(library);
    else {
        shell::expectArtwork(library);
        // The house's views, locks and animations, and the level's answers with their clues.
        rooms::expectHouse(library);
        rooms::checkLevel(library);
        // The shake areas of every view and the spots each wall shows in several views.
        rooms::checkViews(library);
    }
}

namespace {

void dumpGame(const shell::MainGame& g, nlohmann::json& j) {
    // The run as its one serialiser writes it (the same text the kept run holds): every puzzle
    // field at the top under its own name, the score and its working values (`lastTime`,
    // `passTime`, `curdt`, `addscr`), `startTime`, the bar's slots and offsets, the selection and
    // every item's record.
    j.update(nlohmann::json(g.run));
    j["frame_i"] = g.frame_i;
    j["is_passok"] = g.is_passok;
    j["cur_os"] = g.cur_os;
    j["resizeSwell"] = g.resizeSwell;
    j["allowEffect"] = g.allowEffect;
    j["layout"] = {{"scale", g.fit.scale},
                   {"origin", {g.fit.origin.x, g.fit.origin.y}},
                   {"window", {g.fit.window.x, g.fit.window.y, g.fit.window.width, g.fit.window.height}}};
    j["usedTime"] = g.usedTime;
    j["tik"] = g.tik;
    // Whether a run is kept to be continued from the title.
    j["run"] = g.runKept;
    j["mute_i"] = g.mute_i;
    j["isplay"] = g.isplay;
    j["pausePosition"] = g.pausePosition;
    j["star_i"] = g.star_i;
    j["adTick"] = g.adverts.adTick;
    j["adTotal"] = g.adverts.adTotal;
    j["time_add"] = g.adverts.time_add;
    j["time_jiange"] = g.adverts.time_jiange;
    j["menu"] = g.menuShown();
    {
        auto* panel = g.child("progames");
        auto* list = panel ? panel->child<shell::promotemain>("mainlist") : nullptr;
        auto* button = g.child<shell::ad_blockshow>("btnshowpro");
        j["promo"] = {{"shown", panel && panel->visible}, {"page", list ? list->cur_i : 0},
                      {"button", button ? button->cur_i : 0}};
    }
    j["r22_p"] = {g.run.r22_p1, g.run.r22_p2, g.run.r22_p3, g.run.r22_p4};
    // Each item's clip in the bar, shown or not; the bar is there on the level screen only.
    for (const char* id : inventory::ItemsBar::ids) {
        auto* clip = g.itemsbar ? g.itemsbar->item(id) : nullptr;
        j["items"][id]["visible"] = clip && clip->visible;
    }
    j["award"] = g.awardFloat.shown();
    j["clockTexts"] = (g.timeText && g.timeText->parent() ? 1 : 0) + (g.scrText && g.scrText->parent() ? 1 : 0);
    j["save"] = g.solc ? g.solc->values() : nlohmann::json::object();
    if (auto* mg = g.mg()) {
        nlohmann::json arrows = nlohmann::json::array();
        for (const char* a : {"a_left", "a_down", "a_right"})
            if (auto* o = mg->child(a); o && o->visible) arrows.push_back(a);
        j["scene"] = {{"curRoom", mg->curRoom}, {"roomStack", mg->roomStack}, {"arrows", arrows},
                      {"transTicks", mg->transTicks}, {"fading", mg->fading()}, {"frame", mg->currentLabel()}};
    }
}

}  // namespace

std::shared_ptr<rt::DisplayObject> makeGame(Program& program) {
    if (!program.library.symbol("MainGame") && program.library.symbol("DemoMain")) {
        auto root = demo::makeDemo(program.library);
        if (root) program.dumpers.push_back([r = root.get()](nlohmann::json& j) { demo::dump(*r, j); });
        return root;
    }
    shell::MainGame::device = &program.platform;
    // The language switch starts on the system's language.
    if (program.platform.locale) program.library.context.put(program.platform.locale);
    // The rasters kept are never fewer than a few screens of the larger design each way: the
    // phones' 1136 wide and the tablets' 768 high.
    program.renderer.designArea = 1136.0 * 768.0;
    // Beside the design on screens of other shapes: the dark wood of the house's frame.
    program.renderer.background = 0x1E140E;
    auto root = program.library.make<shell::MainGame>("MainGame");
    if (!root) return nullptr;
    program.dumpers.push_back([r = root.get()](nlohmann::json& j) { dumpGame(*r, j); });
    return root;
}

}  // namespace app
