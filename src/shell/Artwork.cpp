#include "shell/Artwork.h"

#include "inventory/ItemMc.h"
#include "inventory/ItemSubmc.h"
#include "inventory/ItemsBar.h"
#include "inventory/Viewmc.h"
#include "rooms/Views.h"
#include "runtime/ClassRegistry.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"
#include "shell/PromoUrls.h"
#include "shell/ad_blockshow.h"
#include "shell/levelthumb_fen.h"
#include "shell/main_menu.h"
#include "shell/mc_charpter1.h"
#include "shell/mc_loading2.h"
#include "shell/mcMenu.h"
#include "shell/mylevel.h"
#include "shell/promotegames.h"
#include "shell/promotemain.h"
#include "shell/yunmv2.h"
#include "text/mc_changelang.h"

namespace shell {

// Pairs each name with the type that drives it. Some of these names, such as mcMenu and yunmv2,
// are also the symbols checkClasses looks up, so both places must spell them alike.
void registerClasses() {
    auto& r = rt::ClassRegistry::global();
    r.bind<MainGame>("MainGame");
    r.bind<scene::GameScene1>("GameScene1");
    rooms::registerViews();
    r.bind<inventory::ItemsBar>("ItemsBar");
    r.bind<inventory::ItemMc>("ItemMc");
    r.bind<inventory::Viewmc>("Viewmc");
    r.bind<inventory::ItemSubmc>("ItemSubmc");
    r.bind<text::mc_changelang>("mc_changelang");
    r.bind<mcMenu>("mcMenu");
    r.bind<main_menu>("main_menu");
    r.bind<mylevel>("mylevel");
    r.bind<yunmv2>("yunmv2");
    r.bind<mc_loading2>("mc_loading2");
    r.bind<mc_charpter1>("mc_charpter1");
    r.bind<levelthumb_fen>("levelthumb_fen");
    r.bind<ad_blockshow>("ad_blockshow");
    r.bind<promotegames>("promotegames");
    r.bind<promotemain>("promotemain");
}

namespace {

// The symbol of the instance named `name` on the frame `label` of the clip `clip`, or "".
std::string placedOn(const rt::Library& library, const std::string& clip, const std::string& label,
                     const std::string& name = "") {
    const rt::Symbol* s = library.symbol(clip);
    if (!s || s->kind != rt::Symbol::Kind::Clip) return "";
    auto l = s->clip.labels.find(label);
    if (l == s->clip.labels.end()) return "";
    for (auto& p : s->clip.placements) {
        // Both ends of a placement's range are included: one spanning frames 5 to 8 is taken for a
        // label on frame 5 or 8 and passed over for 9.
        if (p.firstFrame > l->second || p.lastFrame < l->second) continue;
        // With no name given, the first placement on the frame whose name does not start with "a_"
        // is taken, so the scene's arrows are never mistaken for a room's view. An unnamed
        // placement qualifies.
        if (name.empty() ? p.name.rfind("a_", 0) != 0 : p.name == name) return p.symbol;
    }
    return "";
}

}  // namespace

// The frame counts the code plays through, and the class of each instance it drives, by class.
void checkClasses(rt::Library& library) {
    struct Need {
        const char* symbol;
        int frames;
    };
    // The counts are minimums: yunmv2 with 49 frames is reported, with 50 or more it passes.
    const Need needs[] = {{"mcMenu", 1}, {"mylevel", 3}, {"yunmv2", 50}, {"mc_loading2", 30}, {"mc_charpter1", 1},
                          {"ad_blockshow", ad_blockshow::kPictures}, {"promotemain", promotemain::kPages}};
    for (auto& n : needs) {
        const rt::Symbol* s = library.symbol(n.symbol);
        if (!s || s->kind != rt::Symbol::Kind::Clip) {
            library.report({"", n.symbol, 0, "the game needs a clip of this name"});
            // The frame test below would otherwise read a null symbol, or the clip data of a
            // symbol that is not a clip.
            continue;
        }
        if (s->clip.frames < n.frames)
            library.report({s->file, s->name, 0, "has " + std::to_string(s->clip.frames) + " frames; the game needs " +
                                                     std::to_string(n.frames)});
    }
    // The mute button shows music on and muted; the page indicator one frame per page.
    auto framesOf = [&](const char* clip, const char* name, int need) {
        const rt::Symbol* s = library.symbol(clip);
        // The loop above has already reported a missing mcMenu or promotemain, so nothing is added
        // here.
        if (!s || s->kind != rt::Symbol::Kind::Clip) return;
        for (auto& p : s->clip.placements) {
            // Each placement of that name is tested, not just the first. If there is none, this
            // stays silent, because expectArtwork expects mubtn and nav by name.
            if (p.name != name) continue;
            const rt::Symbol* c = library.symbol(p.symbol);
            if (!c || c->kind != rt::Symbol::Kind::Clip || c->clip.frames < need)
                library.report({s->file, s->name, 0, std::string("its '") + name + "' needs a clip of " +
                                                         std::to_string(need) + " frames"});
        }
    };
    framesOf("mcMenu", "mubtn", 2);
    framesOf("promotemain", "nav", promotemain::kPages);
}

// The tiles' addresses beside the artwork: http and https only.
void checkPromo(rt::Library& library) {
    if (library.folder.empty()) return;
    const std::string path = library.folder + "/promo.json";
    std::vector<std::string> problems;
    // Only the problem list is used here; each entry becomes a report of its own.
    PromoUrls::load(path, problems);
    for (auto& p : problems) library.report({"promo.json", "promo_urls", 0, p});
}

void expectArtwork(rt::Library& library) {
    for (const char* n : {"loadingbar", "startbtn", "mainbg", "mainbg1", "mg", "wk", "menubtn", "menubtn2", "menut2",
                          "menutxt1", "blackmask1", "blackmask2", "itemsbar_up", "itemsbar_down", "itemsbar_left",
                          "itemsbar_right", "playagain", "itemsbar", "viewmc", "msgmc", "yourname", "namelabel", "tips_name",
                          "submitbtn", "showprossst", "showtop", "btnmore1"})
        library.expectInstance("MainGame", n);
    // The bar, its items and the viewer's enlarged pictures.
    for (const char* id : inventory::ItemsBar::ids) {
        library.expectInstance("ItemsBar", id);
        library.expectLabel("ItemSubmc", id);
    }
    for (const char* n : {"selframe", "zoomin"}) library.expectInstance("ItemsBar", n);
    for (const char* n : {"itemsmc", "closebtn"}) library.expectInstance("Viewmc", n);
    library.expectSymbol("Starr");
    // The pause menu, the level panel with its stars, the promotion panel and its button.
    for (const char* n : {"menumc", "mylevels", "progames", "btnshowpro"}) library.expectInstance("MainGame", n);
    for (const char* n : {"btn_resume", "mubtn", "backbtn", "wk"}) library.expectInstance("mcMenu", n);
    for (const char* n : {"btn_continue", "star1", "star2", "star3", "star4", "star5"})
        library.expectInstance("mylevel", n);
    for (const char* n : {"btnclose", "mainlist"}) library.expectInstance("promotegames", n);
    for (const char* n : {"aleft", "aright", "n1", "n2", "n3", "nav"}) library.expectInstance("promotemain", n);
    for (auto& tile : PromoUrls::tiles()) library.expectInstance("promotemain", tile);
    for (const char* n : {"score", "usedtime"}) library.expectInstance("levelthumb_fen", n);
    checkClasses(library);
    checkPromo(library);
    library.expectInstance("mc_changelang", "area1");
    // The loading bar's and the pop-up's parts live in whatever symbols stand there.
    if (const rt::Symbol* s = library.symbol("MainGame"); s && s->kind == rt::Symbol::Kind::Clip) {
        for (auto& p : s->clip.placements) {
            if (p.name == "loadingbar") {
                library.expectInstance(p.symbol, "percents");
                library.expectInstance(p.symbol, "loadbar");
            }
            if (p.name == "msgmc") {
                library.expectInstance(p.symbol, "msg");
                std::string inner;
                if (const rt::Symbol* m = library.symbol(p.symbol); m && m->kind == rt::Symbol::Kind::Clip)
                    for (auto& q : m->clip.placements)
                        if (q.name == "msg") inner = q.symbol;
                if (!inner.empty()) library.expectInstance(inner, "msgtxt");
            }
        }
    }

    std::map<std::string, std::string> triggers, arrows;
    scene::GameScene1::fillTables(triggers, arrows);
    for (auto& room : scene::GameScene1::roomIds()) library.expectLabel("GameScene1", room);
    for (const char* a : {"a_left", "a_right", "a_down"}) library.expectInstance("GameScene1", a);
    // A hotspot lives in the view of the room it sits in.
    for (auto& [key, target] : triggers) {
        auto dot = key.find('.');
        std::string room = key.substr(0, dot), hotspot = key.substr(dot + 1);
        std::string view = placedOn(library, "GameScene1", room);
        if (view.empty()) {
            library.expectSymbol("view of room " + room);
            continue;
        }
        library.expectInstance(view, hotspot);
    }
    std::string hall = placedOn(library, "GameScene1", "r_main");
    if (!hall.empty()) {
        library.expectInstance(hall, "back_r1");
        library.expectInstance(hall, "back_r4");
    }
}

}  // namespace shell
