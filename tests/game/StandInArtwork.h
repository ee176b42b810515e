#pragma once
// A small stand-in artwork for the whole game: the shell's screens with every named object as a
// plain shape, a scene whose every room holds its hotspots side by side, a bar with all the items,
// and one room strewn with every item. The rules of the shell, the house and the bar can be tried
// (and timed) without the real pictures.


#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "inventory/ItemsBar.h"
#include "platform/OwnedTempFolder.h"
#include "runtime/ClassRegistry.h"
#include "scene/GameScene1.h"
#include "rooms/ViewClip.h"
#include "shell/MainGame.h"

namespace gametest {

// The rooms of the house as the level's map lists them: room, then the hotspots in it.
// Written out here on purpose, apart from the game's own tables, so that a slip in either shows.
inline const std::vector<std::pair<std::string, std::vector<std::string>>>& hotspotsByRoom() {
    // Built once, so the returned reference stays valid. Names stand here without the t_ that the
    // writer puts before them. A name can be both: r26 is a hotspot in r2 and a room with three of
    // its own.
    static const std::vector<std::pair<std::string, std::vector<std::string>>> rooms = {
        {"r1", {"r11", "r12", "r13", "r14", "r15", "r16", "r17", "r18", "r19", "r110", "r_main"}},
        {"r2", {"r21", "r22", "r23", "r24", "r25", "r26"}},
        {"r26", {"r26_1", "r26_2", "r26_3"}},
        {"r3", {"r31", "r32", "r33", "r34", "r35", "r36", "r37"}},
        {"r34", {"r341"}},
        {"r36", {"r36_1", "r36_2", "r36_3", "r36_4", "r36_5", "r36_6", "r36_7", "r36_8", "r36_9", "r36_10", "r36_11",
                 "r36_12", "r36_13", "r36_14", "r36_15", "r36_16"}},
        {"r4", {"r41", "r42", "r43", "r_main"}},
        {"r_main", {"r0_1", "r0_2"}},
        {"r0_2", {"r0pan", "rd_1", "rd_2", "rd_3", "rd_4", "rd_5", "rd_6", "rd_7", "rd_8"}},
    };
    return rooms;
}

// Turns a room id into the name of its view: underscores go, so r0_2 becomes r02, and r_main is r0
// by exception. The artwork and the tap paths of HouseFixture both use it, so they change
// together.
inline std::string viewName(const std::string& room) {
    if (room == "r_main") return "r0";
    std::string v;
    for (char c : room)
        if (c != '_') v += c;
    return v;
}

inline nlohmann::json rect(double x, double y, double w, double h, const char* fill = "#808080") {
    nlohmann::json part = {{"rect", {x, y, w, h}}};
    // A null fill leaves the key out altogether, which is how the tap areas below get a shape
    // without a colour.
    if (fill) part["fill"] = fill;
    return {{"type", "shape"}, {"parts", {part}}};
}

// Every stand-in folder this test program made, removed when it ends (a test that removes its
// own earlier does no harm). A program killed before its end removes nothing: the first stand-in
// of the next sweeps what programs no longer running left (platform/OwnedTempFolder.h).
struct StandInFolders {
    std::vector<std::filesystem::path> made;
    ~StandInFolders() {
        for (auto& d : made) {
            // The error code form does not throw when removal fails, which a destructor must not
            // do; a folder already gone is no error.
            std::error_code ec;
            std::filesystem::remove_all(d, ec);
        }
    }
};
inline StandInFolders& standInFolders() {
    // One list for the whole program, made at first use and destroyed at its normal end, which is
    // when the folders go.
    static StandInFolders folders;
    return folders;
}

// Writes the stand-in artwork into a fresh folder and returns it.
inline std::string writeStandInArtwork() {
    namespace fs = std::filesystem;
    static int made = 0;
    if (made == 0) platform::sweepLeftBehind(platform::tempBase(), "cathall-standin");
    fs::path dir = platform::tempBase() / (platform::ownedName("cathall-standin") + std::to_string(made++));
    fs::create_directories(dir);
    standInFolders().made.push_back(dir);
    nlohmann::json shell, scene;
    auto& s = shell["symbols"];
    s["box"] = rect(0, 0, 100, 80);
    s["wide"] = rect(0, 0, 1136, 768, "#203040");
    s["bar"] = rect(0, 0, 500, 20, "#E0C040");
    s["percents_t"] = {{"type", "text"}, {"text", "0 %"}};
    s["LoadingBar"] = {{"type", "clip"},
                       {"frames", 1},
                       {"children", {{{"symbol", "bar"}, {"name", "loadbar"}, {"x", 300}, {"y", 400}},
                                     {{"symbol", "percents_t"}, {"name", "percents"}, {"x", 520}, {"y", 430}}}}};
    nlohmann::json kids = nlohmann::json::array();
    auto put = [&](const char* sym, const char* name, int first, int last, double x, double y) {
        kids.push_back({{"symbol", sym}, {"name", name}, {"frames", {first, last}}, {"x", x}, {"y", y}});
    };
    put("wide", "loadbg", 1, 1, 0, 0);
    put("LoadingBar", "loadingbar", 1, 1, 0, 0);
    put("wide", "mainbg", 2, 2, 0, 0);
    put("wide", "mainbg1", 2, 2, 0, 0);
    put("box", "startbtn", 2, 2, 500, 450);
    put("GameScene1", "mg", 10, 10, 0, 0);
    // The bar under the buttons and masks that cover its scrolled-out slots.
    put("ItemsBar", "itemsbar", 10, 10, 1024, 40);
    put("box", "wk", 10, 10, 960, 2);
    put("box", "menubtn", 10, 10, 1034, 548);
    put("box", "menutxt1", 10, 10, 1034, 620);
    put("box", "menubtn2", 10, 10, 900, 550);
    put("box", "menut2", 10, 10, 900, 660);
    put("box", "blackmask1", 10, 10, 0, 520);
    put("box", "blackmask2", 10, 10, 828, 520);
    put("box", "itemsbar_up", 10, 10, 1024, 0);
    put("box", "itemsbar_down", 10, 10, 1024, 488);
    put("box", "itemsbar_left", 10, 10, 0, 556);
    put("box", "itemsbar_right", 10, 10, 832, 556);
    put("Viewmc", "viewmc", 10, 10, 232, 40);
    put("MsgPop", "msgmc", 10, 10, 162, 380);
    put("mc_changelang", "langswitch", 2, 2, 1030, 10);
    put("box", "ending", 27, 79, 0, 0);
    put("box", "playagain", 80, 80, 500, 400);
    for (const char* n : {"yourname", "namelabel", "tips_name", "submitbtn", "showprossst", "showtop", "btnmore1"})
        put("box", n, 80, 80, 300, 300);
    // The bar: every item a 112 x 112 clip with its background, the selection marks on top.
    s["tile"] = rect(0, 0, 112, 112, "#F0E0C0");
    s["slots_column"] = rect(0, 0, 112, 2576, "#403020");
    s["slots_row"] = rect(0, 0, 2944, 128, "#403020");
    s["zoom_t"] = rect(0, 0, 44, 44, "#2080F0");
    s["itembg_t"] = {{"type", "clip"}, {"frames", 1}, {"children", {{{"symbol", "tile"}}}}};
    nlohmann::json barKids = {{{"symbol", "slots_column"}, {"frame", 1}},
                              {{"symbol", "slots_row"}, {"frame", 2}, {"x", -964}, {"y", 500}}};
    nlohmann::json viewFrames = nlohmann::json::object();
    nlohmann::json viewKids = nlohmann::json::array();
    int vf = 1;
    for (const char* id : inventory::ItemsBar::ids) {
        std::string pic = std::string("pic_") + id;
        s[pic] = rect(8, 8, 96, 96, "#A05030");
        s[std::string("item_") + id] = {{"type", "clip"}, {"class", "ItemMc"}, {"frames", 1},
                                        {"children", {{{"symbol", "itembg_t"}, {"name", "itembg"}}, {{"symbol", pic}}}}};
        barKids.push_back({{"symbol", std::string("item_") + id}, {"name", id}, {"frames", {1, 2}}, {"visible", false}});
        ++vf;
        viewFrames[id] = vf;
        viewKids.push_back({{"symbol", pic}, {"frame", vf}, {"scale", 3}});
    }
    barKids.push_back({{"symbol", "tile"}, {"name", "selframe"}, {"frames", {1, 2}}, {"visible", false}});
    barKids.push_back({{"symbol", "zoom_t"}, {"name", "zoomin"}, {"frames", {1, 2}}, {"visible", false}});
    s["ItemsBar"] = {{"type", "clip"}, {"class", "ItemsBar"}, {"frames", 2}, {"stops", {1, 2}}, {"children", barKids}};
    s["ItemSubmc"] = {{"type", "clip"}, {"class", "ItemSubmc"}, {"frames", vf}, {"labels", viewFrames},
                      {"playing", false}, {"children", viewKids}};
    s["panel"] = rect(0, 0, 560, 440, "#FFFFFF");
    s["close_t"] = rect(0, 0, 60, 60, "#C02020");
    s["Viewmc"] = {{"type", "clip"}, {"class", "Viewmc"}, {"frames", 1},
                   {"children", {{{"symbol", "panel"}}, {{"symbol", "ItemSubmc"}, {"name", "itemsmc"}, {"x", 100}, {"y", 60}},
                                 {{"symbol", "close_t"}, {"name", "closebtn"}, {"x", 490}, {"y", 10}}}}};
    s["Starr"] = rect(0, 0, 48, 48, "#FFF080");
    // The message pop-up: nothing on frame 1, the text on frames 2 to 75.
    s["msgtxt_t"] = {{"type", "text"}, {"width", 660}, {"height", 70}};
    s["MsgPanel"] = {{"type", "clip"}, {"frames", 1}, {"children", {{{"symbol", "msgtxt_t"}, {"name", "msgtxt"}}}}};
    s["MsgPop"] = {{"type", "clip"}, {"frames", 75}, {"children", {{{"symbol", "MsgPanel"}, {"name", "msg"}, {"frames", {2, 75}}}}}};
    s["lang_area"] = rect(0, 0, 90, 90, nullptr);
    s["mc_changelang"] = {{"type", "clip"}, {"class", "mc_changelang"}, {"frames", 3}, {"stops", {1, 2, 3}},
                       {"children", {{{"symbol", "lang_area"}, {"name", "area1"}}}}};
    // The pause menu, the level panel with its stars, the promotion panel and its button.
    s["dot"] = rect(0, 0, 30, 30, "#F0F0F0");
    s["txt"] = {{"type", "text"}};
    auto clip = [](int frames, nlohmann::json children, const char* cls = nullptr) {
        nlohmann::json c = {{"type", "clip"}, {"frames", frames}, {"children", std::move(children)}};
        if (cls) c["class"] = cls;
        return c;
    };
    auto at = [](const char* sym, const std::string& name, double x, double y, nlohmann::json extra = nlohmann::json::object()) {
        nlohmann::json c = {{"symbol", sym}, {"x", x}, {"y", y}};
        if (!name.empty()) c["name"] = name;
        c.update(extra);
        return c;
    };
    s["twoframes"] = clip(2, {at("dot", "", 0, 0, {{"frame", 1}}), at("dot", "", 0, 0, {{"frame", 2}})});
    s["threeframes"] = clip(3, {at("dot", "", 0, 0, {{"frames", {1, 3}}})});
    s["mcMenu"] = clip(1, {at("dot", "btn_resume", 300, 200), at("twoframes", "mubtn", 350, 200), at("dot", "backbtn", 400, 200),
                           at("dot", "wk", 450, 200)}, "mcMenu");
    s["yunmv2"] = clip(50, {at("dot", "", 0, 0)}, "yunmv2");
    s["mc_loading2"] = clip(30, {at("dot", "", 0, 0)}, "mc_loading2");
    s["mc_charpter1"] = clip(1, {at("dot", "", 0, 0)}, "mc_charpter1");
    nlohmann::json panel = {at("dot", "btn_continue", 300, 300, {{"frame", 1}}), at("mc_loading2", "", 0, 0, {{"frame", 2}})};
    for (int k = 1; k <= 5; ++k) panel.push_back(at("yunmv2", "star" + std::to_string(k), 300 + 40 * k, 250, {{"frame", 1}}));
    s["mylevel"] = clip(3, panel, "mylevel");
    s["ad_blockshow"] = clip(7, {at("dot", "", 0, 0)}, "ad_blockshow");
    nlohmann::json list = {at("dot", "aleft", 10, 300), at("dot", "aright", 900, 300), at("dot", "n1", 400, 550),
                           at("dot", "n2", 450, 550), at("dot", "n3", 500, 550), at("threeframes", "nav", 400, 600)};
    const char* pages[3][6] = {{"m3", "m4", "m5", "m6", "m8", "m82"}, {"m7", "m1", "m9", "m10", "m11", "m12"},
                               {"m13", "m14", "m15", "m16", "m17", "m18"}};
    for (int p = 0; p < 3; ++p)
        for (int k = 0; k < 6; ++k) list.push_back(at("dot", pages[p][k], 100 + 120 * k, 200, {{"frame", p + 1}}));
    s["promotemain"] = clip(3, list, "promotemain");
    s["promotegames"] = clip(1, {at("promotemain", "mainlist", 56, 0), at("dot", "btnclose", 1000, 10)}, "promotegames");
    s["levelthumb_fen"] = clip(1, {at("txt", "score", 0, 0), at("txt", "usedtime", 0, 30)}, "levelthumb_fen");
    for (auto& [sym, name] : std::vector<std::pair<const char*, const char*>>{
             {"mylevel", "mylevels"}, {"promotegames", "progames"}, {"mcMenu", "menumc"}})
        kids.push_back({{"symbol", sym}, {"name", name}, {"frames", {10, 10}}});
    kids.push_back({{"symbol", "ad_blockshow"}, {"name", "btnshowpro"}, {"frames", {10, 10}}, {"x", 600}, {"y", 0}});
    s["MainGame"] = {{"type", "clip"}, {"class", "MainGame"}, {"frames", 80}, {"stops", {1, 2, 10, 80}}, {"children", kids}};

    auto& c = scene["symbols"];
    c["hot"] = rect(0, 0, 60, 60, nullptr);
    c["room_bg"] = rect(0, 0, 1024, 520, "#C0B090");
    c["arrow"] = rect(0, 0, 70, 110);
    std::map<std::string, std::vector<std::string>> spots;
    for (auto& [room, hs] : hotspotsByRoom()) spots[room] = hs;
    nlohmann::json sceneKids = nlohmann::json::array(), labels = nlohmann::json::object(), stops = nlohmann::json::array();
    int frame = 0;
    for (auto& room : scene::GameScene1::roomIds()) {
        ++frame;
        labels[room] = frame;
        stops.push_back(frame);
        nlohmann::json v = nlohmann::json::array({{{"symbol", "room_bg"}}});
        int i = 0;
        for (auto& h : spots[room]) {
            v.push_back({{"symbol", "hot"}, {"name", "t_" + h}, {"x", 100 + (i % 12) * 66}, {"y", 40 + (i / 12) * 70}});
            ++i;
        }
        nlohmann::json view = {{"type", "clip"}, {"frames", 1}, {"children", v}};
        if (room == "r24") {
            // A room strewn with every item, for trying the bar.
            view["class"] = "TestPickupRoom";
            // A target that takes whichever item is selected, as a room's use handler does.
            view["children"].push_back({{"symbol", "hot"}, {"name", "area1"}, {"x", 900}, {"y", 60}});
            int k = 0;
            for (const char* id : inventory::ItemsBar::ids) {
                view["children"].push_back({{"symbol", std::string("pic_") + id}, {"name", id},
                                            {"x", 20 + (k % 13) * 76}, {"y", 200 + (k / 13) * 110}});
                ++k;
            }
        }
        if (room == "r_main") {
            view["class"] = "r0";
            view["children"].push_back({{"symbol", "hot"}, {"name", "back_r1"}, {"x", 100}, {"y", 300}});
            view["children"].push_back({{"symbol", "hot"}, {"name", "back_r4"}, {"x", 800}, {"y", 300}});
        }
        c[viewName(room)] = view;
        sceneKids.push_back({{"symbol", viewName(room)}, {"name", viewName(room)}, {"frame", frame}});
    }
    sceneKids.push_back({{"symbol", "arrow"}, {"name", "a_left"}, {"x", 10}, {"y", 205}});
    sceneKids.push_back({{"symbol", "arrow"}, {"name", "a_right"}, {"x", 944}, {"y", 205}});
    sceneKids.push_back({{"symbol", "arrow"}, {"name", "a_down"}, {"x", 457}, {"y", 445}});
    c["GameScene1"] = {{"type", "clip"}, {"class", "GameScene1"}, {"frames", frame}, {"labels", labels},
                       {"stops", stops}, {"children", sceneKids}};
    std::ofstream(dir / "shell.json") << shell.dump(1);
    std::ofstream(dir / "scene.json") << scene.dump(1);
    std::ofstream(dir / "library.json") << R"({"files": ["shell.json", "scene.json"]})";
    {
        nlohmann::json urls = nlohmann::json::object();
        for (const char* tile : {"m1", "m3", "m4", "m5", "m6", "m7", "m8", "m82", "m9", "m10", "m11", "m12", "m13", "m14",
                                 "m15", "m16", "m17", "m18"})
            urls[tile] = "";
        std::ofstream(dir / "promo.json") << nlohmann::json{{"promo_urls", urls}}.dump();
    }
    return dir.string();
}

// A room whose item pictures are picked up as every room of the house does it: score, found,
// into the bar; a tap on `area1` spends the selected item.
class TestPickupRoom : public rooms::ViewClip {
public:
    explicit TestPickupRoom(const rt::ClipInit& init) : rooms::ViewClip(init) {
        onTap("area1", [this] {
            for (const char* id : inventory::ItemsBar::ids)
                if (selected(id)) {
                    use(id, "", "");
                    return;
                }
        });
        for (const char* id : inventory::ItemsBar::ids) {
            hideFound(id);
            pickupOn(id, id, "");
        }
    }
};

}  // namespace gametest
