#include "rooms/HouseArtwork.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "inventory/ItemsBar.h"
#include "rooms/CloseUps.h"
#include "rooms/LevelData.h"
#include "rooms/Locks.h"
#include "rooms/TextDialLock.h"
#include "runtime/Library.h"
#include "scene/ShakeTaps.h"
#include "text/Langs.h"

namespace rooms {

namespace {

// One row for a view: both entry points read it, expectHouse for the names and checkLevel for the
// frames. A new instance that a room's code looks up by name belongs in its row.
struct ViewNeeds {
    const char* symbol;
    std::vector<const char*> instances;
    int frames;  // at least this many frames
};

// Every view with code of its own and the named objects that code works with, and how far its
// timeline must reach. What the close-ups told as rows need is read from their rows.
const std::vector<ViewNeeds>& viewNeeds() {
    static const std::vector<ViewNeeds> needs = {
        // Wall 1 and the exit.
        {"r1", {"cat", "doorop"}, 1},
        {"r16", {"area1"}, 1},
        // The kitchen.
        {"r2", {"lock1", "tips"}, 1},
        {"r21",
         {"area1", "biglock", "pwd", "milk", "areapan", "sc_mianfen", "sc_fengmi", "sc_bird", "sc_caidao", "sc_fish",
          "sc_meathe", "sc_oilyou", "sc_yimian", "sc_tomato", "tonluo", "sengfish", "zaji", "yimian2", "birdok", "catmv",
          "catsayno"},
         2},
        {"r22", {"blackboard", "fish", "fisharea"}, 7},
        {"r23", {"milk", "area1", "cat"}, 1},
        {"r25", {"area1", "area2", "area3", "chuizi"}, 11},
        // Wall 3.
        {"r3", {"cats", "r3mv"}, 1},
        {"r32", {"area1", "bird"}, 5},
        {"r36", {"luosi"}, 1},
        {"r3611", {"area1", "luosi", "yimian"}, 5},
        // Wall 4 and the hall.
        {"r0",
         {"kitty0", "cat5", "jcat0", "cat4", "birdok", "xingcat0", "cat1", "zaji", "tonluo", "cat8", "coinok", "cat7",
          "milk", "cat2", "sengfish", "cat3"},
         1},
        {"r01", {"area1", "area2", "keyhang", "fan", "doorkeymv"}, 20},
        {"r02", {"birdok", "cookie", "yimian2", "coinok", "tonluo", "zaji", "milk", "sengfish", "endkeycat"}, 1},
        {"r0pan", {"endkeycat"}, 1},
        {"rd1", {}, 2}, {"rd2", {}, 2}, {"rd3", {}, 2}, {"rd4", {}, 2},
        {"rd5", {}, 2}, {"rd6", {}, 2}, {"rd7", {}, 2}, {"rd8", {}, 2},
        {"r4", {"kitty", "jcat"}, 1},
        {"r41", {"area1", "pwdtt"}, 5},
        {"r42", {"area1", "cat", "y1"}, 6},
    };
    return needs;
}

// Clips placed inside views by instance name: the view, the instance, the class the clip must be
// built as (empty: any), the named objects inside it and its least number of frames. The dials of
// a lock panel are checked from its lock row.
struct PartNeeds {
    const char* view;
    const char* instance;
    const char* className;
    std::vector<const char*> instances;
    int frames;
};

const std::vector<PartNeeds>& partNeeds() {
    static const std::vector<PartNeeds> needs = {
        {"r21", "pwd", "r21_pwd", {"btnclose"}, 1},
        {"r21", "catmv", "r2_catmv", {}, 65},
        {"r21", "catsayno", "", {}, 2},
        {"r22", "blackboard", "r22_mv", {"area0", "area1", "area2", "area3", "area4", "tip", "gb1", "gb2"}, 20},
        {"r23", "cat", "r23_ca", {}, 30},
        {"r24", "tong", "r24_1", {"keystar"}, 1},
        {"r261", "pwd", "r26pwd", {"btnclose"}, 1},
        {"r262", "pwd", "r262_pwd", {"btnclose"}, 1},
        {"r362", "pwd", "r362_pwd", {"btnclose"}, 1},
        {"r367", "pwd", "r367_pwd", {}, 1},
        {"r3", "r3mv", "r3_mv", {"bird0", "bird1", "bird", "birddown"}, 105},
        {"r01", "doorkeymv", "mv_doordown", {}, 15},
        {"ItemSubmc", "vm_coingold", "vm_coingold", {"area1"}, 1},
    };
    return needs;
}

// Gives null both for an unknown name and for a symbol of another kind, such as a text field, so
// callers need one test before they read the clip's data.
const rt::Symbol* clipSymbol(const rt::Library& library, const std::string& name) {
    const rt::Symbol* s = library.symbol(name);
    return s && s->kind == rt::Symbol::Kind::Clip ? s : nullptr;
}

// With two placements of the same name the first one wins. The pointer leads into the clip's own
// list and holds only as long as that list is unchanged.
const rt::Placement* placement(const rt::Symbol& clip, const std::string& instance) {
    for (auto& p : clip.clip.placements)
        if (p.name == instance) return &p;
    return nullptr;
}

// Whether `symbol` places `wanted` anywhere inside it, at any depth.
bool holds(const rt::Library& library, const std::string& symbol, const std::string& wanted, int depth = 0) {
    // The depth limit ends the search even if clips contain each other in a circle. Clips at
    // depths 0 to 16 are searched, and anything nested deeper counts as not placed.
    const rt::Symbol* s = clipSymbol(library, symbol);
    if (!s || depth > 16) return false;
    // The name is compared before going deeper, so `wanted` need not be a clip. The starting
    // symbol itself is not compared: a caller that would accept it must test for it separately, as
    // the blackboard's clues do.
    for (auto& p : s->clip.placements)
        if (p.symbol == wanted || holds(library, p.symbol, wanted, depth + 1)) return true;
    return false;
}

// With a null symbol the report carries no file and goes under the fallback name, so even
// something that doesn't exist can be reported by name.
void report(rt::Library& library, const rt::Symbol* s, const std::string& fallbackName, const std::string& message) {
    library.report({s ? s->file : "", s ? s->name : fallbackName, 0, message});
}

}  // namespace

void expectHouse(rt::Library& library) {
    for (auto& v : viewNeeds()) {
        library.expectSymbol(v.symbol);
        for (const char* n : v.instances) library.expectInstance(v.symbol, n);
    }
    library.expectLabel("ItemSubmc", "coinsgold");
    library.expectLabel("ItemSubmc", "coinok");
    for (const char* n : {"score", "usedtime"}) library.expectInstance("MainGame", n);
    checkCloseUps(library);
    checkLocks(library);
}

void checkLevel(rt::Library& library) {
    // Frame counts of the views.
    for (auto& v : viewNeeds()) {
        const rt::Symbol* s = clipSymbol(library, v.symbol);
        if (s && s->clip.frames < v.frames)
            report(library, s, v.symbol, "the game plays it to frame " + std::to_string(v.frames) + ", and it has " +
                                             std::to_string(s->clip.frames));
    }
    // The clips inside the views, the lock panels among them.
    for (auto& part : partNeeds()) {
        const rt::Symbol* view = clipSymbol(library, part.view);
        if (!view) continue;
        const rt::Placement* p = placement(*view, part.instance);
        if (!p) continue;  // reported with the view's instances
        const rt::Symbol* s = clipSymbol(library, p->symbol);
        const std::string where = std::string("'") + part.instance + "' of '" + part.view + "'";
        if (!s) {
            report(library, view, part.view, "the game needs " + where + " to be a clip");
            continue;
        }
        if (*part.className && s->clip.className != part.className)
            report(library, s, p->symbol, where + " must be built as the class '" + part.className + "'");
        for (const char* n : part.instances)
            if (!placement(*s, n)) report(library, s, p->symbol, where + " needs an instance named '" + n + "'");
        if (s->clip.frames < part.frames)
            report(library, s, p->symbol, where + " must have at least " + std::to_string(part.frames) + " frames");
    }

    // The level's answers.
    const std::string file = "level.json";
    std::vector<std::string> problems;
    LevelData level = LevelData::load(library.folder + "/" + file, problems);
    for (auto& p : problems) library.report({file, "", 0, p});

    // The clues. A text clue shows the code as its dials show it; a picture clue is made of the
    // lock's own dials standing on the code; the blackboard's clue of its own chalk marks.
    struct TextClue {
        const char* lock;
        LevelData::Code LevelData::*code;
        std::vector<std::string> faces;
        const char* room;
    };
    const std::vector<TextClue> textClues = {
        {"r21_pwd", &LevelData::r21_pwd, textLock("r21_pwd")->arr, "r15"},
        {"r262_pwd", &LevelData::r262_pwd, textLock("r262_pwd")->arr, "r17"},
        {"r367_pwd", &LevelData::r367_pwd, textLock("r367_pwd")->arr, "r18"},
    };
    for (auto& c : textClues) {
        const std::string clue = std::string("clue_") + c.lock;
        const rt::Symbol* s = clipSymbol(library, clue);
        if (!s) {
            report(library, nullptr, clue, "the clue of the lock " + std::string(c.lock) + " is missing");
            continue;
        }
        std::string want;
        for (int v : level.*c.code) want += v >= 0 && v < 10 ? c.faces[static_cast<size_t>(v)] : "?";
        const rt::Placement* code = placement(*s, "code");
        const rt::Symbol* text = code ? library.symbol(code->symbol) : nullptr;
        if (!text || text->kind != rt::Symbol::Kind::Text)
            report(library, s, clue, "needs a text field named 'code' that shows the lock's code");
        else if (text->text.text != want)
            report(library, s, clue, "shows \"" + text->text.text + "\", and level.json opens " + c.lock + " with \"" +
                                         want + "\"");
        if (!holds(library, c.room, clue)) report(library, s, clue, std::string("must be placed in the room ") + c.room);
    }
    struct PictureClue {
        const char* lock;
        LevelData::Code LevelData::*code;
        const char* dial;
        const char* room;
    };
    const std::vector<PictureClue> pictureClues = {
        {"r26pwd", &LevelData::r26pwd, "r26pwd_dial", "r365"},
        {"r362_pwd", &LevelData::r362_pwd, "r362pwd_dial", "r11"},
    };
    for (auto& c : pictureClues) {
        const std::string clue = std::string("clue_") + c.lock;
        const rt::Symbol* s = clipSymbol(library, clue);
        if (!s) {
            report(library, nullptr, clue, "the clue of the lock " + std::string(c.lock) + " is missing");
            continue;
        }
        for (size_t k = 0; k < 4; ++k) {
            const std::string face = "f" + std::to_string(k + 1);
            const rt::Placement* p = placement(*s, face);
            const int want = (level.*c.code)[k];
            if (!p || p->symbol != c.dial)
                report(library, s, clue, "needs an instance '" + face + "' of the dial '" + c.dial + "'");
            else if (p->startFrame.value_or(1) != want)
                report(library, s, clue, "'" + face + "' stands on face " + std::to_string(p->startFrame.value_or(1)) +
                                             ", and level.json opens " + c.lock + " with face " + std::to_string(want));
        }
        if (!holds(library, c.room, clue)) report(library, s, clue, std::string("must be placed in the room ") + c.room);
    }
    // The blackboard: ten chalk marks, the frame of each mark its letter.
    const rt::Symbol* board = clipSymbol(library, "clue_board");
    if (!board) {
        report(library, nullptr, "clue_board", "the clue of the blackboard is missing");
    } else if (level.board.size() == LevelData::kBoardLength) {
        const std::string letters = "lrup";  // frames 1 to 4 of the chalk mark
        for (size_t k = 0; k < LevelData::kBoardLength; ++k) {
            const std::string mark = "s" + std::to_string(k + 1);
            const rt::Placement* p = placement(*board, mark);
            const int want = static_cast<int>(letters.find(level.board[k])) + 1;
            if (!p || p->symbol != "board_mark")
                report(library, board, "clue_board", "needs an instance '" + mark + "' of 'board_mark'");
            else if (p->startFrame.value_or(1) != want)
                report(library, board, "clue_board",
                       "'" + mark + "' shows mark " + std::to_string(p->startFrame.value_or(1)) + ", and level.json's board has '" +
                           level.board[k] + "' (mark " + std::to_string(want) + ") there");
        }
    }
    const std::vector<std::pair<const char*, const char*>> boardClues = {
        {"r2", "tips"}, {"r22_mv", "tip"}, {"r22_mv", "gb1"}, {"r22_mv", "gb2"}};
    for (auto& [holder, instance] : boardClues) {
        std::string holderSymbol = holder;
        if (std::string(holder) == "r22_mv") {
            // The blackboard is whatever clip stands as `blackboard` in r22.
            const rt::Symbol* r22 = clipSymbol(library, "r22");
            const rt::Placement* p = r22 ? placement(*r22, "blackboard") : nullptr;
            if (!p) continue;
            holderSymbol = p->symbol;
        }
        const rt::Symbol* h = clipSymbol(library, holderSymbol);
        const rt::Placement* p = h ? placement(*h, instance) : nullptr;
        if (p && p->symbol != "clue_board" && !holds(library, p->symbol, "clue_board"))
            report(library, h, holderSymbol, std::string("'") + instance + "' must show the blackboard's clue 'clue_board'");
    }
}

namespace {

// The instance names placed inside a view at any depth and on any frame, without going into the
// clips that are views of their own (a clip with a class answers the taps inside it itself).
void namesInView(const rt::Library& library, const rt::Symbol& clip, std::set<std::string>& names, int depth = 0) {
    if (depth > rt::Library::kMaxClipDepth) return;
    for (auto& p : clip.clip.placements) {
        if (!p.name.empty()) names.insert(p.name);
        const rt::Symbol* inner = clipSymbol(library, p.symbol);
        if (inner && inner->clip.className.empty()) namesInView(library, *inner, names, depth + 1);
    }
}

void checkShakeAreas(rt::Library& library) {
    // The views: every clip with a class, and the scene's rooms, which may have none (the scene
    // itself is no view: each of its rooms is one).
    std::set<std::string> views;
    for (auto& [name, s] : library.symbols())
        if (s.kind == rt::Symbol::Kind::Clip && !s.clip.className.empty() && name != "GameScene1") views.insert(name);
    if (const rt::Symbol* house = clipSymbol(library, "GameScene1"))
        for (auto& p : house->clip.placements)
            if (clipSymbol(library, p.symbol)) views.insert(p.symbol);
    for (auto& name : views) {
        const rt::Symbol* view = clipSymbol(library, name);
        std::set<std::string> names;
        namesInView(library, *view, names);
        for (auto& n : names)
            if (scene::ShakeTaps::isShakeArea(n) && !names.count(scene::ShakeTaps::shaken(n)))
                report(library, view, name,
                       "'" + n + "' shakes the instance '" + scene::ShakeTaps::shaken(n) + "', and the view has none");
    }
}

struct Spot {
    std::string spot, symbol;
    std::vector<std::string> views;
};

// Reads one spots.json; false, with the problem, when it is not the list of spots it should be.
bool readSpots(const std::filesystem::path& path, std::vector<Spot>& spots, std::string& problem) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > rt::Library::kMaxFileBytes) {
        problem = ec ? "cannot be read" : "is larger than 16 MiB";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded()) {
        problem = "is not valid JSON";
        return false;
    }
    if (!j.is_object() || !j.contains("spots") || !j["spots"].is_array()) {
        problem = "needs a list \"spots\"";
        return false;
    }
    for (size_t k = 0; k < j["spots"].size(); ++k) {
        const auto& e = j["spots"][k];
        const std::string which = "spot " + std::to_string(k + 1);
        if (!e.is_object() || !e.contains("spot") || !e["spot"].is_string() || !e.contains("symbol") ||
            !e["symbol"].is_string() || !e.contains("views") || !e["views"].is_array()) {
            problem = which + " needs a text \"spot\", a text \"symbol\" and a list \"views\"";
            return false;
        }
        Spot s{e["spot"], e["symbol"], {}};
        for (auto& v : e["views"]) {
            if (!v.is_string()) {
                problem = which + " ('" + s.spot + "') lists a view that is not a name";
                return false;
            }
            s.views.push_back(v);
        }
        spots.push_back(std::move(s));
    }
    return true;
}

void checkSpots(rt::Library& library) {
    namespace fs = std::filesystem;
    const fs::path rooms = fs::path(library.folder) / "rooms";
    std::error_code ec;
    std::vector<fs::path> walls;
    for (auto& entry : fs::directory_iterator(rooms, ec))
        if (entry.is_directory(ec)) walls.push_back(entry.path());
    std::sort(walls.begin(), walls.end());
    for (auto& wall : walls) {
        const fs::path path = wall / "spots.json";
        if (!fs::exists(path, ec)) continue;  // a wall may list no spots
        const std::string file = fs::relative(path, library.folder, ec).generic_string();
        std::vector<Spot> spots;
        std::string problem;
        if (!readSpots(path, spots, problem)) {
            library.report({file, "", 0, problem});
            continue;
        }
        for (auto& s : spots) {
            if (!library.symbol(s.symbol)) library.report({file, s.symbol, 0, "spot '" + s.spot + "': no such symbol"});
            for (auto& v : s.views) {
                const rt::Symbol* view = clipSymbol(library, v);
                if (!view)
                    library.report({file, v, 0, "spot '" + s.spot + "': the view '" + v + "' is no clip of the artwork"});
                else if (!holds(library, v, s.symbol))
                    library.report({file, v, 0, "spot '" + s.spot + "': the view '" + v + "' places no instance of '" +
                                                    s.symbol + "'"});
            }
        }
    }
}

}  // namespace

void checkViews(rt::Library& library) {
    checkShakeAreas(library);
    checkSpots(library);
}

namespace {

bool isItem(const std::string& id) {
    const auto& ids = inventory::ItemsBar::ids;
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The placement named `instance` inside a view at any depth, as namesInView finds names.
const rt::Placement* placedInView(const rt::Library& library, const rt::Symbol& clip, const std::string& instance,
                                  int depth = 0) {
    if (depth > rt::Library::kMaxClipDepth) return nullptr;
    for (auto& p : clip.clip.placements)
        if (p.name == instance) return &p;
    for (auto& p : clip.clip.placements) {
        const rt::Symbol* inner = clipSymbol(library, p.symbol);
        if (inner && inner->clip.className.empty())
            if (auto* found = placedInView(library, *inner, instance, depth + 1)) return found;
    }
    return nullptr;
}

}  // namespace

void checkCloseUps(rt::Library& library) { checkCloseUps(library, closeUps()); }

void checkCloseUps(rt::Library& library, const std::vector<CloseUpRow>& rows) {
    std::set<std::string> seen;
    for (const CloseUpRow& row : rows) {
        const std::string where = "the close-up row of '" + row.view + "'";
        // A fault of the row alone is the table's; one that the artwork shows names the view's file.
        auto fault = [&](const rt::Symbol* s, const std::string& what) {
            library.report({s ? s->file : "CloseUps.cpp", s ? s->name : row.view, 0, where + " " + what});
        };
        if (row.view.empty()) {
            fault(nullptr, "names no view");
            continue;
        }
        if (!seen.insert(row.view).second) fault(nullptr, "is the second row of that view: one row each");

        // What the row says, before the artwork is asked.
        std::vector<std::string> instances, items, messages;
        std::vector<int> frames = row.stops;
        for (auto& p : row.pickups) {
            if (p.picture.empty() || p.item.empty()) fault(nullptr, "has a pickup without its picture or its item");
            instances.push_back(p.picture);
            items.push_back(p.item);
            messages.push_back(p.message);
        }
        for (auto& u : row.uses) {
            if (u.area.empty() || u.item.empty()) fault(nullptr, "has a use without its tap area or its item");
            if (u.then.play > 0 && u.then.stand > 0) fault(nullptr, "has a use that both plays and stands on a frame");
            instances.push_back(u.area);
            items.push_back(u.item);
            messages.insert(messages.end(), {u.success, u.hint});
            frames.insert(frames.end(), {u.then.play, u.then.stand, u.spent});
            if (!u.then.show.empty()) instances.push_back(u.then.show);
        }
        for (auto& sh : row.shown) {
            instances.push_back(sh.instance);
            items.push_back(sh.item);
        }
        for (auto& g : row.goes) {
            if (g.frame < 1) fault(nullptr, "turns the view to no frame on a tap on '" + g.area + "'");
            instances.push_back(g.area);
            frames.push_back(g.frame);
        }
        if (row.restored.frame > 0) {
            if (row.restored.item.empty()) fault(nullptr, "restores the view without naming the item that does it");
            items.push_back(row.restored.item);
            frames.push_back(row.restored.frame);
        } else if (!row.restored.settled.empty()) {
            fault(nullptr, "settles clips of a view that is never restored");
        }
        for (auto& [clip, label] : row.restored.settled) instances.push_back(clip);
        if (!row.panel.instance.empty() && !row.panel.open) fault(nullptr, "has a lock panel without its lock's flag");
        if (row.panel.open) {
            instances.push_back(row.panel.instance);
            if (!row.panel.area.empty()) instances.push_back(row.panel.area);
            frames.insert(frames.end(), {row.panel.then.play, row.panel.then.stand});
            if (!row.panel.then.show.empty()) instances.push_back(row.panel.then.show);
        }
        for (auto& id : items)
            if (!id.empty() && !isItem(id)) fault(nullptr, "names the item '" + id + "', which is none of the bar's");
        for (auto& key : messages)
            if (!key.empty() && !text::Langs::find(key))
                fault(nullptr, "names the message '" + key + "', which the table does not have");

        // The views the artwork builds as this class.
        std::vector<const rt::Symbol*> views;
        for (auto& [name, s] : library.symbols())
            if (s.kind == rt::Symbol::Kind::Clip && s.clip.className == row.view) views.push_back(&s);
        if (views.empty()) fault(nullptr, "finds no symbol of the artwork built as the class '" + row.view + "'");
        for (const rt::Symbol* view : views) {
            std::set<std::string> names;
            namesInView(library, *view, names);
            for (auto& n : instances)
                if (!n.empty() && !names.count(n))
                    fault(view, "names the instance '" + n + "', which the view does not place");
            for (int f : frames)
                if (f > view->clip.frames)
                    fault(view, "turns the view to frame " + std::to_string(f) + ", and it has " +
                                    std::to_string(view->clip.frames));
            for (auto& [clip, label] : row.restored.settled) {
                const rt::Placement* p = placedInView(library, *view, clip);
                const rt::Symbol* s = p ? clipSymbol(library, p->symbol) : nullptr;
                if (p && (!s || !s->clip.labels.count(label)))
                    fault(view, "settles '" + clip + "' on the frame label '" + label + "', which it does not have");
            }
        }
    }
}

void checkLocks(rt::Library& library) { checkLocks(library, textLocks(), pictureLocks()); }

void checkLocks(rt::Library& library, const std::vector<TextLockRow>& textRows,
                const std::vector<PictureLockRow>& pictureRows) {
    // What both kinds share: the panels built as the lock's class, and the view its opening changes.
    using Fault = std::function<void(const std::string&)>;
    auto check = [&](const std::string& lock, bool hasFlag, const LockOpens& opens,
                     const std::function<void(const rt::Symbol&, const Fault&)>& dials) {
        const std::string where = "the lock row of '" + lock + "'";
        auto fault = [&](const rt::Symbol* s, const std::string& what) {
            library.report({s ? s->file : "Locks.cpp", s ? s->name : lock, 0, where + " " + what});
        };
        if (!hasFlag) fault(nullptr, "has no open flag");
        bool built = false;
        // (Not a structured binding: the browser build's clang cannot capture one in a lambda.)
        for (const auto& entry : library.symbols()) {
            const rt::Symbol& s = entry.second;
            if (s.kind != rt::Symbol::Kind::Clip || s.clip.className != lock) continue;
            built = true;
            dials(s, [&](const std::string& what) { fault(&s, what); });
        }
        if (!built) fault(nullptr, "finds no symbol of the artwork built as the class '" + lock + "'");
        if (!opens.message.empty() && !text::Langs::find(opens.message))
            fault(nullptr, "names the message '" + opens.message + "', which the table does not have");
        const rt::Symbol* house = clipSymbol(library, "GameScene1");
        const rt::Placement* at = house ? placement(*house, opens.view) : nullptr;
        const rt::Symbol* view = at ? clipSymbol(library, at->symbol) : nullptr;
        if (!view) {
            fault(nullptr, "opens the view '" + opens.view + "', which the scene does not place");
            return;
        }
        std::set<std::string> names;
        namesInView(library, *view, names);
        for (auto& n : opens.hides)
            if (!names.count(n))
                fault(view, "hides the instance '" + n + "' of '" + opens.view + "', which it does not place");
        if (opens.frame > view->clip.frames)
            fault(view, "turns '" + opens.view + "' to frame " + std::to_string(opens.frame) + ", and it has " +
                            std::to_string(view->clip.frames));
        if (opens.play > view->clip.frames)
            fault(view, "plays '" + opens.view + "' from frame " + std::to_string(opens.play) + ", and it has " +
                            std::to_string(view->clip.frames));
        if (!opens.hands.empty() && !names.count(opens.hands))
            fault(view, "hands over '" + opens.hands + "' of '" + opens.view + "', which it does not place");
    };
    for (const TextLockRow& row : textRows) {
        const bool solvable =
            row.code || std::all_of(row.drawn.begin(), row.drawn.end(), [](auto f) { return f != nullptr; });
        if (!solvable || row.arr.size() != 10 || (row.wrapTo != 0 && row.wrapTo != 1))
            library.report({"Locks.cpp", row.lock, 0,
                            "the lock row of '" + row.lock + "' needs a solution, ten faces for the values 0 to 9 and a "
                            "dial that steps from 9 to 0 or 1"});
        check(row.lock, row.flag != nullptr, row.opens, [&](const rt::Symbol& panel, const auto& fault) {
            for (int k = 1; k <= 4; ++k) {
                const std::string dial = "p" + std::to_string(k);
                const rt::Placement* p = placement(panel, dial);
                const rt::Symbol* d = p ? clipSymbol(library, p->symbol) : nullptr;
                const rt::Placement* face = d ? placement(*d, row.field) : nullptr;
                const rt::Symbol* field = face ? library.symbol(face->symbol) : nullptr;
                if (!d) fault("needs a dial clip named '" + dial + "'");
                else if (!field || field->kind != rt::Symbol::Kind::Text)
                    fault("needs a text field named '" + row.field + "' in its dial '" + dial + "'");
            }
        });
    }
    for (const PictureLockRow& row : pictureRows) {
        if (!row.code || row.faces < 1)
            library.report({"Locks.cpp", row.lock, 0, "the lock row of '" + row.lock + "' needs a solution and faces"});
        check(row.lock, row.flag != nullptr, row.opens, [&](const rt::Symbol& panel, const auto& fault) {
            for (int k = 1; k <= 4; ++k) {
                const std::string dial = row.dial + std::to_string(k);
                const rt::Placement* p = placement(panel, dial);
                const rt::Symbol* d = p ? clipSymbol(library, p->symbol) : nullptr;
                if (!d) fault("needs a dial clip named '" + dial + "'");
                else if (d->clip.frames < row.faces)
                    fault("shows " + std::to_string(row.faces) + " faces on its dial '" + dial + "', which has " +
                          std::to_string(d->clip.frames) + " frames");
            }
        });
    }
}

}  // namespace rooms
