#include "shell/Artwork.h"

#include "inventory/ItemMc.h"
#include "inventory/ItemSubmc.h"
#include "inventory/ItemsBar.h"
#include "inventory/Viewmc.h"
#include "rooms/Views.h"
#include "runtime/ClassRegistry.h"
#include "scene/GameScene1.h"
#include "shell/MainGame.h"
#include "text/mc_changelang.h"

namespace shell {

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
        if (p.firstFrame > l->second || p.lastFrame < l->second) continue;
        if (name.empty() ? p.name.rfind("a_", 0) != 0 : p.name == name) return p.symbol;
    }
    return "";
}

}  // namespace

void expectArtwork(rt::Library& library) {
    for (const char* n : {"loadingbar", "startbtn", "mainbg", "mainbg1", "mg", "wk", "menubtn", "menubtn2", "menut2",
                          "menutxt1", "blackmask1", "blackmask2", "itemsbar_up", "itemsbar_down", "itemsbar_left",
                          "itemsbar_right", "playagain", "itemsbar", "viewmc", "msgmc"})
        library.expectInstance("MainGame", n);
    // The bar, its items and the viewer's enlarged pictures.
    for (const char* id : inventory::ItemsBar::ids) {
        library.expectInstance("ItemsBar", id);
        library.expectLabel("ItemSubmc", id);
    }
    for (const char* n : {"selframe", "zoomin"}) library.expectInstance("ItemsBar", n);
    for (const char* n : {"itemsmc", "closebtn"}) library.expectInstance("Viewmc", n);
    library.expectSymbol("Starr");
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
