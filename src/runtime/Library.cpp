#include "runtime/Library.h"

#include "platform/RegularFile.h"
#include "runtime/JsonNesting.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "runtime/AssetFile.h"
#include "runtime/Picture.h"
#include "runtime/Shape.h"
#include "runtime/TextField.h"

namespace rt {

using nlohmann::json;

namespace {

// Parses "#RRGGBB" or "#RRGGBBAA" into 0xRRGGBBAA.
std::optional<uint32_t> parseColor(const json& j) {
    if (!j.is_string()) return std::nullopt;
    std::string s = j.get<std::string>();
    if (s.size() != 7 && s.size() != 9) return std::nullopt;
    if (s[0] != '#') return std::nullopt;
    uint32_t v = 0;
    // Each hex digit shifts the value by four bits, so the eight digits of the long form fill the
    // 32 bits exactly.
    for (size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (d < 0) return std::nullopt;
        v = v * 16 + static_cast<uint32_t>(d);
    }
    // The short form has no alpha, so it becomes opaque: "#102030" reads as 0x102030 and turns
    // into 0x102030FF.
    if (s.size() == 7) v = (v << 8) | 0xFF;
    return v;
}

std::optional<Ease> parseEase(const json& j) {
    if (!j.is_string()) return std::nullopt;
    std::string s = j.get<std::string>();
    if (s == "linear") return Ease::Linear;
    if (s == "inout" || s == "quadinout") return Ease::QuadInOut;
    return std::nullopt;
}

bool isInt(const json& j) { return j.is_number_integer() || j.is_number_unsigned(); }

// A frame number from 1 to the most a clip may have.
bool isFrame(const json& j) {
    // Unsigned values are compared as unsigned first, so that a huge number is not wrapped into a
    // negative or small one on the way to the range check. Code that reads a frame with get<int>()
    // does so after this test.
    if (j.is_number_unsigned()) return j.get<uint64_t>() >= 1 && j.get<uint64_t>() <= static_cast<uint64_t>(Library::kMaxFrames);
    if (j.is_number_integer()) return j.get<int64_t>() >= 1 && j.get<int64_t>() <= Library::kMaxFrames;
    return false;
}

const std::string kFrameRange = "from 1 to " + std::to_string(Library::kMaxFrames);

// How deeply the arrays and objects of a JSON text nest, counted without parsing it, so that a
// deep text is refused before anything recurses through it.
int nestingDepth(const std::string& text) { return jsonNesting(text); }

}  // namespace

std::string Problem::str() const {
    std::ostringstream o;
    // A full line reads like "menu.json: symbol 'door', frame 3: message". The symbol is left out
    // when empty and the frame when 0, which stands for the symbol as a whole.
    o << (file.empty() ? "(library)" : file);
    if (!symbol.empty()) o << ": symbol '" << symbol << "'";
    if (frame > 0) o << ", frame " << frame;
    o << ": " << message;
    return o.str();
}

Library::Library(ClassRegistry& registry) : registry_(registry) {}
Library::~Library() = default;

void Library::problem(const Symbol& s, int frame, const std::string& message) {
    problems_.push_back({s.file, s.name, frame, message});
}

const Symbol* Library::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : &it->second;
}

// Loads everything in one go. Success means that the problem list did not grow during this call,
// so problems from earlier work do not make it fail.
bool Library::loadFolder(const std::string& dir) {
    size_t before = problems_.size();
    if (beginLoading(dir)) {
        while (loadNext()) {
        }
    }
    return problems_.size() == before;
}

// Does one file per call, so that a caller can show progress in between. It returns false both
// when nothing is left and right after the last file, once resolve has run; the result tells
// whether to call again, not whether the file was good.
bool Library::loadNext() {
    if (!loading_ || next_ >= pending_.size()) return false;
    auto& [file, size] = pending_[next_++];
    loadFile(file);
    // Counted even when the file failed to load, so that the progress still reaches the total.
    bytesLoaded_ += size;
    // Placements may name symbols from files further down the index, so the cross-checks wait for
    // the last file.
    if (next_ == pending_.size()) {
        resolve();
        return false;
    }
    return true;
}

bool Library::beginLoading(const std::string& dir) {
    folder = dir;
    pending_.clear();
    next_ = 0;
    bytesLoaded_ = bytesTotal_ = 0;
    loading_ = true;
    const std::string manifest = "library.json";
    std::string text, why;
    const std::string manifestPath = (std::filesystem::path(dir) / manifest).string();
    if (!platform::readRegularFile(manifestPath, kMaxFileBytes, text, why)) {
        problems_.push_back({manifest, "", 0, "cannot open the library index " + manifestPath + ": " + why});
        return false;
    }
    json j;
    if (nestingDepth(text) <= kMaxNesting) j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("files") || !j["files"].is_array()) {
        problems_.push_back({manifest, "", 0, "the library index must be a JSON object with a list \"files\""});
        return false;
    }
    for (auto& f : j["files"]) {
        if (!f.is_string()) {
            problems_.push_back({manifest, "", 0, "every entry of \"files\" must be a file name"});
            continue;
        }
        std::error_code ec;
        auto size = std::filesystem::file_size(std::filesystem::path(dir) / f.get<std::string>(), ec);
        pending_.push_back({f.get<std::string>(), ec ? 0 : static_cast<uint64_t>(size)});
        bytesTotal_ += ec ? 0 : size;
    }
    if (pending_.empty()) resolve();
    return true;
}

bool Library::loadFile(const std::string& path) {
    std::string why, text;
    auto full = assetPath(folder, path, kMaxFileBytes, why);
    if (!full) {
        problems_.push_back({path, "", 0, "cannot open the library file: " + (std::filesystem::path(folder) / path).string() + " " + why});
        return false;
    }
    if (!platform::readRegularFile(*full, kMaxFileBytes, text, why)) {
        problems_.push_back({path, "", 0, "cannot open the library file: " + why});
        return false;
    }
    return loadText(text, path);
}

// Sound and picture names in the text are looked up in `folder`, so that must be set before. Size
// and nesting are tested ahead of the parse, cheapest first. The result is true when the text
// added no problem; a false result can still leave usable symbols behind.
bool Library::loadText(const std::string& text, const std::string& file) {
    size_t before = problems_.size();
    if (text.size() > kMaxFileBytes) {
        problems_.push_back({file, "", 0, "the library file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"});
        return false;
    }
    if (nestingDepth(text) > kMaxNesting) {
        problems_.push_back({file, "", 0, "not valid JSON: its lists and objects are nested more than " +
                                              std::to_string(kMaxNesting) + " deep"});
        return false;
    }
    json j;
    try {
        j = json::parse(text);
    } catch (const json::exception& e) {
        // A syntax error, and also a number too large for a double (1e400).
        problems_.push_back({file, "", 0, std::string("not valid JSON: ") + e.what()});
        return false;
    }
    try {
        readSections(j, file);
    } catch (const std::exception& e) {
        // Every field is checked before it is read, so this is a fault of the loader; the file
        // is still named and the game goes on without the rest of it.
        problems_.push_back({file, "", 0, std::string("cannot be read: ") + e.what()});
    }
    return problems_.size() == before;
}

// Hands each section to its reader. A section or entry of the wrong kind is reported and passed
// over, so one mistake does not hide the rest of the file.
void Library::readSections(const json& j, const std::string& file) {
    if (!j.is_object()) {
        problems_.push_back({file, "", 0, "a library file must be a JSON object"});
        return;
    }
    for (auto& [key, value] : j.items()) {
        if (key == "symbols") {
            if (!value.is_object()) {
                problems_.push_back({file, "", 0, "\"symbols\" must be an object of symbols by name"});
                continue;
            }
            for (auto& [name, sj] : value.items()) parseSymbol(file, name, sj);
        } else if (key == "sounds") {
            if (!value.is_object()) {
                problems_.push_back({file, "", 0, "\"sounds\" must be an object of sound files by name"});
                continue;
            }
            for (auto& [name, sf] : value.items()) {
                if (!sf.is_string()) {
                    problems_.push_back({file, name, 0, "a sound must name its file"});
                    continue;
                }
                std::string why;
                // Finds the path and checks it against the size limit, but does not load the
                // sound; `sounds_` keeps paths.
                auto p = assetPath(folder, sf.get<std::string>(), kMaxSoundBytes, why);
                if (!p) {
                    problems_.push_back({file, name, 0, "the sound file " + (std::filesystem::path(folder) / sf.get<std::string>()).string() + " " + why});
                    continue;
                }
                // A repeated sound is reported and the later definition takes its place, unlike a
                // repeated symbol, where the first one stays.
                if (sounds_.count(name)) problems_.push_back({file, name, 0, "the sound is defined twice"});
                sounds_[name] = *p;
                soundSources_[name] = file;
            }
        } else if (key != "comment") {
            problems_.push_back({file, "", 0, "unknown section \"" + key + "\" (expected \"symbols\" or \"sounds\")"});
        }
    }
}

// Fills a local symbol and stores it at the end. A duplicate, a missing type or an unknown type
// drops the symbol. Faults in single fields are reported by the parser of its kind, but the symbol
// is still stored, so that placements naming it do not raise a second problem about a missing
// symbol.
void Library::parseSymbol(const std::string& file, const std::string& name, const json& j) {
    Symbol s;
    s.name = name;
    s.file = file;
    if (symbols_.count(name)) {
        problem(s, 0, "the symbol is defined twice (first in " + symbols_[name].file + ")");
        return;
    }
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string()) {
        problem(s, 0, "a symbol must be an object with a \"type\" (clip, picture, shape or text)");
        return;
    }
    std::string type = j["type"].get<std::string>();
    if (type == "clip") {
        s.kind = Symbol::Kind::Clip;
        parseClip(s, j);
    } else if (type == "picture") {
        s.kind = Symbol::Kind::Picture;
        parsePicture(s, j);
    } else if (type == "shape") {
        s.kind = Symbol::Kind::Shape;
        parseShape(s, j);
    } else if (type == "text") {
        s.kind = Symbol::Kind::Text;
        parseText(s, j);
    } else {
        problem(s, 0, "unknown type \"" + type + "\" (expected clip, picture, shape or text)");
        return;
    }
    symbols_[name] = std::move(s);
}

// Works in two passes, because the length of the clip may depend on everything in it. The first
// reads labels, stops and children while `last` tracks the highest frame mentioned. The second,
// once the length is known, closes the spans of children that gave no frames and checks key frames
// and names.
void Library::parseClip(Symbol& s, const json& j) {
    static const std::set<std::string> known{"type", "class", "frames", "labels", "stops", "playing", "children", "comment"};
    for (auto& [k, v] : j.items())
        if (!known.count(k)) problem(s, 0, "unknown field \"" + k + "\" of a clip");
    ClipSymbol& c = s.clip;
    if (j.contains("class")) {
        if (j["class"].is_string()) {
            c.className = j["class"].get<std::string>();
        } else {
            problem(s, 0, "\"class\" must be a class name");
        }
    }
    // 0 means that the clip declares no length of its own.
    int declared = 0;
    if (j.contains("frames")) {
        if (isFrame(j["frames"])) {
            declared = j["frames"].get<int>();
        } else {
            problem(s, 0, "\"frames\" must be a whole number " + kFrameRange + " (the most a clip may have is " +
                              std::to_string(kMaxFrames) + ")");
        }
    }
    // The highest frame reached by a label, a stop or a child's span. With a label on 5, a stop on
    // 12 and a child on [3, 20] it ends at 20, which becomes the length if none is declared.
    int last = 1;
    if (j.contains("labels")) {
        if (!j["labels"].is_object()) {
            problem(s, 0, "\"labels\" must be an object of frame numbers by label");
        } else {
            // Turned around from label to frame, just to notice two labels on one frame. Both
            // labels are still entered in `c.labels`.
            std::map<int, std::string> byFrame;
            for (auto& [label, f] : j["labels"].items()) {
                if (!isFrame(f)) {
                    problem(s, 0, "the label '" + label + "' must name a frame " + kFrameRange);
                    continue;
                }
                int fr = f.get<int>();
                if (byFrame.count(fr)) problem(s, fr, "the labels '" + byFrame[fr] + "' and '" + label + "' mark the same frame");
                byFrame[fr] = label;
                c.labels[label] = fr;
                last = std::max(last, fr);
            }
        }
    }
    if (j.contains("stops")) {
        if (!j["stops"].is_array()) {
            problem(s, 0, "\"stops\" must be a list of frame numbers");
        } else {
            for (auto& f : j["stops"]) {
                if (!isFrame(f)) {
                    problem(s, 0, "\"stops\" must hold frame numbers " + kFrameRange);
                    continue;
                }
                c.stops.push_back(f.get<int>());
                last = std::max(last, f.get<int>());
            }
        }
    }
    if (j.contains("playing")) {
        if (j["playing"].is_boolean()) {
            c.playing = j["playing"].get<bool>();
        } else {
            problem(s, 0, "\"playing\" must be true or false");
        }
    }
    // A child without "frames" or "frame" lasts for the whole clip, whose length is not known
    // until all the children are read. `allFrames` marks it for the second pass.
    struct Pending {
        Placement p;
        bool allFrames;
    };
    std::vector<Pending> pending;
    if (j.contains("children")) {
        if (!j["children"].is_array()) {
            problem(s, 0, "\"children\" must be a list of placed instances, back to front");
        }
        int index = 0;
        // Stands in for a "children" value that is not a list, so that the loop below runs zero
        // times after the problem is reported.
        static const json none = json::array();
        const json& children = j["children"].is_array() ? j["children"] : none;
        for (auto& cj : children) {
            ++index;
            // Opens the messages about this child. It counts from 1 in file order, and the
            // instance name is added once it is known.
            std::string where = "child " + std::to_string(index);
            if (!cj.is_object() || !cj.contains("symbol") || !cj["symbol"].is_string()) {
                problem(s, 0, where + " must be an object naming its \"symbol\"");
                continue;
            }
            static const std::set<std::string> childKnown{"symbol", "name", "frames", "frame", "x", "y", "scale",
                                                          "scaleX", "scaleY", "rotation", "alpha", "visible",
                                                          "tween", "keys", "start", "playing", "tapEnabled",
                                                          "tapChildren", "button", "comment"};
            Placement p;
            p.symbol = cj["symbol"].get<std::string>();
            if (cj.contains("name")) {
                if (cj["name"].is_string()) {
                    p.name = cj["name"].get<std::string>();
                    where += " ('" + p.name + "')";
                } else {
                    problem(s, 0, where + ": \"name\" must be text");
                }
            }
            for (auto& [k, v] : cj.items())
                if (!childKnown.count(k)) problem(s, 0, where + ": unknown field \"" + k + "\"");
            bool allFrames = true;
            if (cj.contains("frames")) {
                auto& fj = cj["frames"];
                // Both ends belong to the span: [3, 7] covers five frames, [4, 4] covers one, and
                // [7, 3] is refused. A refused span drops the whole child, since there would be no
                // telling where to show it. When both fields are given, "frames" wins over
                // "frame".
                if (fj.is_array() && fj.size() == 2 && isFrame(fj[0]) && isFrame(fj[1]) &&
                    fj[1].get<int>() >= fj[0].get<int>()) {
                    p.firstFrame = fj[0].get<int>();
                    p.lastFrame = fj[1].get<int>();
                    allFrames = false;
                } else {
                    problem(s, 0, where + ": \"frames\" must be [first, last] with 1 <= first <= last <= " + std::to_string(kMaxFrames));
                    continue;
                }
            } else if (cj.contains("frame")) {
                if (isFrame(cj["frame"])) {
                    p.firstFrame = p.lastFrame = cj["frame"].get<int>();
                    allFrames = false;
                } else {
                    problem(s, 0, where + ": \"frame\" must be a frame number " + kFrameRange);
                    continue;
                }
            }
            // Key frames do not lengthen the clip; one that lies past its span is reported in the
            // second pass instead.
            if (!allFrames) last = std::max(last, p.lastFrame);

            // The instance's look on its first frame, then each later key frame inheriting the
            // values it does not set.
            auto readLook = [&](const json& kj, KeyState& k, const std::string& at) {
                for (const char* f : {"x", "y", "scale", "scaleX", "scaleY", "rotation", "alpha"}) {
                    if (kj.contains(f) && !kj[f].is_number()) problem(s, k.frame, at + ": \"" + f + "\" must be a number");
                }
                // Leaves `out` alone when the field is absent or no number. That is how a later
                // key keeps the values of the key before it.
                auto num = [&](const char* f, double& out) {
                    if (kj.contains(f) && kj[f].is_number()) out = kj[f].get<double>();
                };
                num("x", k.x);
                num("y", k.y);
                // Read before the two single axes so that they can override it: "scale": 2 with
                // "scaleX": 3 gives 3 across and 2 down.
                if (kj.contains("scale") && kj["scale"].is_number()) k.scaleX = k.scaleY = kj["scale"].get<double>();
                num("scaleX", k.scaleX);
                num("scaleY", k.scaleY);
                num("rotation", k.rotation);
                num("alpha", k.alpha);
                // An instance at scale 0 has no size: nothing shows, no tap finds it, and its
                // matrix cannot be inverted to map a point into it.
                for (const char* f : {"scale", "scaleX", "scaleY"}) {
                    if (kj.contains(f) && kj[f].is_number() && kj[f].get<double>() == 0) {
                        problem(s, k.frame, at + ": a scale of 0 leaves nothing to see or tap; hide it with \"visible\": false or alpha 0");
                        // One message is enough, even when several of the scale fields are 0.
                        break;
                    }
                }
                if (kj.contains("visible")) {
                    if (kj["visible"].is_boolean()) {
                        k.visible = kj["visible"].get<bool>();
                    } else {
                        problem(s, k.frame, at + ": \"visible\" must be true or false");
                    }
                }
                // A tween is not inherited like the other values. `k` began as a copy of the
                // previous key, so without this reset an ease set once would carry on through the
                // later keys.
                k.tween.reset();
                if (kj.contains("tween")) {
                    k.tween = parseEase(kj["tween"]);
                    if (!k.tween) problem(s, k.frame, at + ": \"tween\" must be \"linear\" or \"inout\"");
                }
            };
            KeyState first;
            first.frame = p.firstFrame;
            readLook(cj, first, where);
            // Every placement that is kept has at least this one key, which is what the calls of
            // keys.back() below rely on.
            p.keys.push_back(first);
            if (cj.contains("keys")) {
                if (!cj["keys"].is_array()) {
                    problem(s, 0, where + ": \"keys\" must be a list of key frames");
                } else {
                    for (auto& kj : cj["keys"]) {
                        if (!kj.is_object() || !kj.contains("frame") || !isFrame(kj["frame"])) {
                            problem(s, 0, where + ": every key needs a \"frame\" number " + kFrameRange);
                            continue;
                        }
                        // Starts from the last accepted key. If the first has x 10 and y 5 and a
                        // key on frame 8 sets x to 40, that key holds x 40 and y 5.
                        KeyState k = p.keys.back();
                        k.frame = kj["frame"].get<int>();
                        // Frames must rise strictly. In a span that starts on frame 3, a key on
                        // frame 3 is refused too, because the child's own fields already describe
                        // that frame. A refused key is not added, so the next one is compared with
                        // the last good key.
                        if (k.frame <= p.keys.back().frame) {
                            problem(s, k.frame, where + ": key frames must come in rising order after the first frame of the span");
                            continue;
                        }
                        readLook(kj, k, where);
                        if (kj.contains("visible")) problem(s, k.frame, where + ": only the first frame of a span sets \"visible\"");
                        p.keys.push_back(k);
                    }
                }
            }
            if (cj.contains("start")) {
                auto& st = cj["start"];
                // A number is a frame and text is a label. Whether the placed clip has either is
                // checked in resolve, as that clip may not have been read yet.
                if (isFrame(st)) {
                    p.startFrame = st.get<int>();
                } else if (st.is_string()) {
                    p.startLabel = st.get<std::string>();
                } else {
                    problem(s, 0, where + ": \"start\" must be a frame number or label");
                }
            }
            // Leaves the optional empty when the field is absent or wrong. Empty means "as the
            // object has it": instantiate and started then leave the object's own setting
            // untouched.
            auto flag = [&](const char* f, std::optional<bool>& out) {
                if (!cj.contains(f)) return;
                if (cj[f].is_boolean()) {
                    out = cj[f].get<bool>();
                } else {
                    problem(s, 0, where + ": \"" + f + "\" must be true or false");
                }
            };
            flag("playing", p.playing);
            flag("tapEnabled", p.tapEnabled);
            flag("tapChildren", p.tapChildren);
            std::optional<bool> button;
            flag("button", button);
            // Button mode has no such third state; without the field it is off.
            p.buttonMode = button.value_or(false);
            pending.push_back({std::move(p), allFrames});
        }
    }
    // With 10 frames declared and a label on 12 this reports the mismatch, and the declared 10
    // still stands as the length.
    if (declared && declared < last) {
        problem(s, declared, "the clip has " + std::to_string(declared) + " frames, but its labels, stops or children reach frame " +
                                 std::to_string(last));
    }
    c.frames = declared ? declared : last;
    for (auto& pe : pending) {
        if (pe.allFrames) {
            // Must come before the key check below, which needs the real end of the span. In a
            // clip of 20 frames, a child without a span and with a key on 25 is reported there.
            pe.p.lastFrame = c.frames;
        }
        if (pe.p.keys.back().frame > pe.p.lastFrame) {
            problem(s, pe.p.keys.back().frame, "a key frame of '" + (pe.p.name.empty() ? pe.p.symbol : pe.p.name) +
                                                   "' lies after the last frame of its span");
        }
        c.placements.push_back(std::move(pe.p));
    }
    // Two instances of one name on one frame could not be told apart by code. The spans of each
    // name, in order of their first frame, overlap where one starts before the previous ends; the
    // first frame where that happens in the clip is reported.
    std::map<std::string, std::vector<std::pair<int, int>>> spans;
    for (auto& p : c.placements)
        if (!p.name.empty()) spans[p.name].push_back({p.firstFrame, std::min(p.lastFrame, c.frames)});
    int clash = 0;
    std::string clashName;
    for (auto& [name, list] : spans) {
        std::sort(list.begin(), list.end());
        // Frames start at 1, so a reach of 0 lets the first span of a name through.
        int reach = 0;
        for (auto& [first, lastOf] : list) {
            // Spans [1, 5] and [4, 9] clash on 4, because 4 is not past 5; [1, 5] and [6, 9] do
            // not. Across all names the lowest such frame is kept.
            if (first <= reach && first <= c.frames && (clash == 0 || first < clash)) {
                clash = first;
                clashName = name;
            }
            // The furthest end so far, not just the previous one: after [1, 20] and [2, 3], a span
            // [10, 12] still overlaps the first.
            reach = std::max(reach, lastOf);
        }
    }
    if (clash) problem(s, clash, "two instances are named '" + clashName + "' on the same frame");
}

void Library::parsePicture(Symbol& s, const json& j) {
    static const std::set<std::string> known{"type", "svg", "element", "origin", "comment"};
    for (auto& [k, v] : j.items())
        if (!known.count(k)) problem(s, 0, "unknown field \"" + k + "\" of a picture");
    if (!j.contains("svg") || !j["svg"].is_string()) {
        problem(s, 0, "a picture must name its \"svg\" file");
        return;
    }
    s.picture.file = j["svg"].get<std::string>();
    if (j.contains("element")) {
        if (j["element"].is_string()) {
            s.picture.element = j["element"].get<std::string>();
        } else {
            problem(s, 0, "\"element\" must be the id of an element of the SVG file");
        }
    }
    std::optional<Point> origin;
    if (j.contains("origin")) {
        auto& o = j["origin"];
        if (o.is_array() && o.size() == 2 && o[0].is_number() && o[1].is_number()) {
            origin = Point{o[0].get<double>(), o[1].get<double>()};
        } else {
            problem(s, 0, "\"origin\" must be [x, y]");
        }
    }
    std::string error;
    auto path = assetPath(folder, s.picture.file, kMaxFileBytes, error);
    if (!path) {
        problem(s, 0, "the picture file " + (std::filesystem::path(folder) / s.picture.file).string() + " " + error);
        return;
    }
    if (deferPictures) {
        // Read when the game first shows or measures it; a problem then still names the symbol.
        Problem where{s.file, s.name, 0, ""};
        std::string prefix = where.str();
        prefix.resize(prefix.size() - 2);  // without the ": " before the message
        s.picture.art = PictureArt::deferred(*path, s.picture.element, origin, reportPrefix + "artwork: " + prefix);
        return;
    }
    s.picture.art = PictureArt::load(*path, s.picture.element, origin, error);
    if (!s.picture.art) problem(s, 0, error);
}

// Reads the parts in file order. A part with a bad outline is reported and left out, while a bad
// colour or stroke width costs just that setting.
void Library::parseShape(Symbol& s, const json& j) {
    if (!j.contains("parts") || !j["parts"].is_array() || j["parts"].empty()) {
        problem(s, 0, "a shape must have a list of \"parts\"");
        return;
    }
    int index = 0;
    for (auto& pj : j["parts"]) {
        ++index;
        std::string where = "part " + std::to_string(index);
        if (!pj.is_object()) {
            problem(s, 0, where + " must be an object");
            continue;
        }
        ShapePart part;
        // The number is how many values the outline takes. For a polygon it is the minimum, three
        // points, and the length test below handles that case on its own, so the two must be
        // changed together.
        static const std::vector<std::pair<std::string, std::pair<ShapePart::Kind, size_t>>> kinds{
            {"rect", {ShapePart::Kind::Rect, 4}},
            {"roundrect", {ShapePart::Kind::RoundRect, 5}},
            {"ellipse", {ShapePart::Kind::Ellipse, 4}},
            {"polygon", {ShapePart::Kind::Polygon, 6}}};
        bool found = false;
        for (auto& [key, kind] : kinds) {
            // The first outline in the order of the table is used. A part with both "rect" and
            // "ellipse" becomes a rectangle, and the second outline is not looked at.
            if (!pj.contains(key)) continue;
            found = true;
            part.kind = kind.first;
            auto& v = pj[key];
            // A polygon needs an even count of at least 6: 6 or 8 numbers pass, 7 leaves a point
            // without its y.
            bool ok = v.is_array() && (kind.first == ShapePart::Kind::Polygon ? v.size() >= 6 && v.size() % 2 == 0 : v.size() == kind.second);
            for (auto& n : v) ok = ok && n.is_number();
            if (!ok) {
                problem(s, 0, where + ": \"" + key + "\" needs " +
                                  (kind.first == ShapePart::Kind::Polygon ? "pairs of x, y for at least three points"
                                                                         : std::to_string(kind.second) + " numbers"));
                // Makes the part be skipped below. As its key is present, the message about a
                // missing outline is not added to the one just given.
                found = false;
                break;
            }
            for (auto& n : v) part.values.push_back(n.get<double>());
            break;
        }
        if (!found) {
            if (part.values.empty() && !pj.contains("rect") && !pj.contains("roundrect") && !pj.contains("ellipse") && !pj.contains("polygon"))
                problem(s, 0, where + " needs one of rect, roundrect, ellipse or polygon");
            continue;
        }
        if (pj.contains("fill")) {
            part.fill = parseColor(pj["fill"]);
            if (!part.fill) problem(s, 0, where + ": \"fill\" must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        if (pj.contains("stroke")) {
            part.stroke = parseColor(pj["stroke"]);
            if (!part.stroke) problem(s, 0, where + ": \"stroke\" must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
        }
        if (pj.contains("strokeWidth")) {
            if (pj["strokeWidth"].is_number()) {
                part.strokeWidth = pj["strokeWidth"].get<double>();
            } else {
                problem(s, 0, where + ": \"strokeWidth\" must be a number");
            }
        }
        if (!part.fill && !part.stroke) part.fill = 0x00000000;  // an invisible area that still takes taps
        s.shape.parts.push_back(std::move(part));
    }
}

// Goes through the fields as the file lists them and sets a member when the value has the right
// kind; otherwise the default of TextSymbol stays and the field is reported.
void Library::parseText(Symbol& s, const json& j) {
    static const std::set<std::string> known{"type", "text", "font", "size", "color", "width", "height", "align",
                                             "bold", "multiline", "input", "maxChars", "comment"};
    TextSymbol& t = s.text;
    for (auto& [k, v] : j.items()) {
        if (!known.count(k)) {
            problem(s, 0, "unknown field \"" + k + "\" of a text");
            continue;
        }
        bool ok = true;
        if (k == "text" || k == "font" || k == "align") {
            ok = v.is_string();
            // The nested choice yields the member itself, not a copy, so the assignment goes
            // straight into `t`. The size and flag fields below do the same.
            if (ok) (k == "text" ? t.text : k == "font" ? t.font : t.align) = v.get<std::string>();
            if (ok && k == "align" && t.align != "left" && t.align != "center" && t.align != "right") {
                problem(s, 0, "\"align\" must be left, center or right");
            }
        } else if (k == "size" || k == "width" || k == "height") {
            ok = v.is_number() && v.get<double>() > 0;
            if (ok) (k == "size" ? t.size : k == "width" ? t.width : t.height) = v.get<double>();
        } else if (k == "bold" || k == "multiline" || k == "input") {
            ok = v.is_boolean();
            if (ok) (k == "bold" ? t.bold : k == "multiline" ? t.multiline : t.input) = v.get<bool>();
        } else if (k == "maxChars") {
            ok = isInt(v) && v.get<int>() >= 0;
            if (ok) t.maxChars = v.get<int>();
        } else if (k == "color") {
            auto c = parseColor(v);
            // Text colours take the short form alone. parseColor has added an alpha byte, which
            // the shift removes: "#336699" comes back as 0x336699FF and is stored as 0x336699.
            ok = c && v.get<std::string>().size() == 7;
            if (ok) t.color = *c >> 8;
        }
        if (!ok && k != "type" && k != "comment") problem(s, 0, "the text's \"" + k + "\" has a value of the wrong kind");
    }
}

// Checks what one file alone cannot show, so it runs after all of them are read. The first pass
// looks at each placement against the symbol it names. The second walks the clips to cut loops and
// measure nesting, and it alters placements, so it must be done before anything is built.
void Library::resolve() {
    // Unknown symbols, and clips that contain themselves (which would never finish building).
    for (auto& [name, s] : symbols_) {
        if (s.kind != Symbol::Kind::Clip) continue;
        for (auto& p : s.clip.placements) {
            auto it = symbols_.find(p.symbol);
            if (it == symbols_.end()) {
                problem(s, p.firstFrame, "places the symbol '" + p.symbol + "', which the library does not have");
                continue;
            }
            if (it->second.kind != Symbol::Kind::Clip) {
                if (p.startFrame || !p.startLabel.empty() || p.playing)
                    problem(s, p.firstFrame, "'" + p.symbol + "' is no clip: \"start\" and \"playing\" do not apply");
            } else if (!p.startLabel.empty() && !it->second.clip.labels.count(p.startLabel)) {
                // The label can be checked only against the placed clip, as each clip has its own
                // labels.
                problem(s, p.firstFrame, "starts '" + p.symbol + "' at the label '" + p.startLabel + "', which it does not have");
            } else if (p.startFrame && *p.startFrame > it->second.clip.frames) {
                problem(s, p.firstFrame, "starts '" + p.symbol + "' at frame " + std::to_string(*p.startFrame) +
                                             ", beyond its " + std::to_string(it->second.clip.frames) + " frames");
            }
        }
    }
    // Clips that contain themselves, found by a walk down the placements that keeps its own
    // stack (a chain of clips may be as long as the file allows). Each loop is reported once, on
    // its first clip, and cut so that nothing tries to build it. On the way back up, the walk
    // measures how many clips deep each clip nests.
    std::map<std::string, int> state;   // 0 unvisited, 1 on the walk's stack, 2 done
    std::map<std::string, int> height;  // levels of clips from this one down, itself included
    // One clip on the way down. `next` is the placement to look at when the walk returns here, and
    // `height` grows as the clips below are finished. The pointers lead into `symbols_`, to which
    // the walk adds nothing.
    struct Step {
        const std::string* name;
        ClipSymbol* clip;
        size_t next;
        int height;
    };
    for (auto& [root, rootSymbol] : symbols_) {
        // A clip already reached from an earlier root is done and is not walked again, so each
        // clip is entered once however many others place it.
        if (rootSymbol.kind != Symbol::Kind::Clip || state[root] != 0) continue;
        std::vector<Step> stack{{&root, &rootSymbol.clip, 0, 1}};
        state[root] = 1;
        while (!stack.empty()) {
            // Refers into the vector, so it is dead after a push or a pop. For that reason the
            // push below is the last act of its turn, and the name and height are taken before the
            // pop.
            Step& top = stack.back();
            if (top.next < top.clip->placements.size()) {
                // A copy, because cutting a loop clears the very string it came from while the
                // comparison is still going on.
                const std::string placed = top.clip->placements[top.next++].symbol;
                auto it = symbols_.find(placed);
                if (it == symbols_.end() || it->second.kind != Symbol::Kind::Clip) continue;
                int& st = state[it->first];
                if (st == 2) {
                    // A finished clip needs no second walk; its recorded height counts for this
                    // parent too.
                    top.height = std::max(top.height, 1 + height[it->first]);
                } else if (st == 1) {
                    // State 1 means that the clip is on the stack, so the search back must find
                    // it. For a stack A, B, C where C places B, it stops at index 1, and the
                    // message on B reads "B > C > B".
                    size_t from = stack.size() - 1;
                    while (*stack[from].name != placed) --from;
                    std::string chain;
                    for (size_t i = from; i < stack.size(); ++i) chain += *stack[i].name + " > ";
                    chain += placed;
                    problem(it->second, 0, "contains itself: " + chain);
                    // Clears all placements of that clip here, not just the current one, so that
                    // the same loop is not found again. instantiate returns null for an empty
                    // symbol.
                    for (auto& pl : top.clip->placements)
                        if (pl.symbol == placed) pl.symbol.clear();
                } else {
                    st = 1;
                    stack.push_back({&it->first, &it->second.clip, 0, 1});
                }
                continue;
            }
            const std::string& name = *top.name;
            const int h = top.height;
            state[name] = 2;
            height[name] = h;
            // Tests for equality, so in one long chain the report falls on the single clip that is
            // one level over the limit and not also on all the clips above it.
            if (h == kMaxClipDepth + 1) {
                problem(symbols_[name], 0, "nests clips more than " + std::to_string(kMaxClipDepth) +
                                               " deep; the game leaves out the clips below that depth");
            }
            stack.pop_back();
            // The parent is one level higher than its tallest child. A clip that places no clips
            // has height 1, so one that places it has at least 2.
            if (!stack.empty()) stack.back().height = std::max(stack.back().height, 1 + h);
        }
    }
}

// Kept apart from resolve because it depends on the registry and not on the files. An unknown
// class does not stop the clip from being built; build then uses a plain Clip.
void Library::checkClasses() {
    for (auto& [name, s] : symbols_) {
        if (s.kind == Symbol::Kind::Clip && !s.clip.className.empty() && !registry_.has(s.clip.className))
            problem(s, 0, "names the class '" + s.clip.className + "', which the game does not have");
    }
}

// The three expect functions just note what the game relies on, so they can be called before the
// library is loaded. An empty label or instance means that it is not asked for.
void Library::expectSymbol(const std::string& symbolName) { expected_.push_back({symbolName, "", ""}); }

void Library::expectLabel(const std::string& symbolName, const std::string& label) {
    expected_.push_back({symbolName, label, ""});
}

void Library::expectInstance(const std::string& symbolName, const std::string& instanceName) {
    expected_.push_back({symbolName, "", instanceName});
}

// Compares the notes with the loaded symbols, so it must run after loading. A missing symbol or
// one of the wrong kind ends the check of that note, since its labels and instances could not be
// looked up.
void Library::checkExpectations() {
    for (auto& e : expected_) {
        const Symbol* s = symbol(e.symbol);
        if (!s) {
            problems_.push_back({"", e.symbol, 0, "the game needs this symbol, and the library does not have it"});
            continue;
        }
        if (e.label.empty() && e.instance.empty()) continue;
        if (s->kind != Symbol::Kind::Clip) {
            problem(*s, 0, "the game needs it to be a clip");
            continue;
        }
        if (!e.label.empty() && !s->clip.labels.count(e.label)) {
            problem(*s, 0, "the game needs a frame labelled '" + e.label + "'");
        }
        if (!e.instance.empty()) {
            // Any frame will do, but the instance must be placed directly in this clip; those
            // inside its children do not count.
            bool found = std::any_of(s->clip.placements.begin(), s->clip.placements.end(),
                                     [&](const Placement& p) { return p.name == e.instance; });
            if (!found) problem(*s, 0, "the game needs an instance named '" + e.instance + "'");
        }
    }
}

// Makes the bare object for a symbol, without the settings of a placement and without running a
// script; those are up to instantiate, started and make. It returns null for a picture without
// art.
std::shared_ptr<DisplayObject> Library::build(const Symbol& s) {
    switch (s.kind) {
        case Symbol::Kind::Clip: {
            ClipInit init{&s, this};
            std::shared_ptr<Clip> c;
            if (!s.clip.className.empty()) c = registry_.make(s.clip.className, init);
            // Covers both a clip that names no class and a class for which the registry made
            // nothing.
            if (!c) c = std::make_shared<Clip>(init);
            return c;
        }
        case Symbol::Kind::Picture:
            if (!s.picture.art) return nullptr;
            return std::make_shared<Picture>(s.picture.art);
        case Symbol::Kind::Shape:
            return std::make_shared<Shape>(s.shape);
        case Symbol::Kind::Text:
            return std::make_shared<TextField>(s.text);
    }
    return nullptr;
}

// Makes an object by name for code, outside any placement. An unknown name is recorded as a
// problem here, as resolve checks just the names used in placements.
std::shared_ptr<DisplayObject> Library::make(const std::string& symbolName) {
    const Symbol* s = symbol(symbolName);
    if (!s) {
        problems_.push_back({"", symbolName, 0, "no such symbol in the library"});
        return nullptr;
    }
    auto o = build(*s);
    // No placement is involved, so `started` is not there to run the script of frame 1.
    if (auto* c = dynamic_cast<Clip*>(o.get())) c->runFirstFrameScript();
    return o;
}

// Makes the object for one placement and gives it the placement's name and tap settings. It
// returns null without a new problem, because unknown symbols, loops and excess depth were already
// reported by resolve. The caller has to cope with null.
std::shared_ptr<DisplayObject> Library::instantiate(const Placement& p) {
    if (p.symbol.empty()) return nullptr;
    const Symbol* s = symbol(p.symbol);
    if (!s) return nullptr;
    if (depth_ > kMaxClipDepth) return nullptr;
    // Counts the calls in progress, so that when building a clip places further clips through
    // here, each level sees a higher number and the limit above ends the descent.
    ++depth_;
    std::shared_ptr<DisplayObject> o = build(*s);
    --depth_;
    if (!o) return nullptr;
    // A named picture, shape or text is wrapped in a clip of its own, so that taps on it carry
    // its name.
    if (!p.name.empty() && !o->interactive() && s->kind != Symbol::Kind::Text) {
        auto wrap = std::make_shared<Clip>();
        wrap->addChild(o);
        // From here on the name, tap flags and button mode go to the wrapper, and the picture or
        // shape inside stays unnamed.
        o = wrap;
    }
    o->name = p.name;
    // An unset flag leaves what the object's own class chose.
    if (p.tapEnabled) o->tapEnabled = *p.tapEnabled;
    if (p.tapChildren) o->tapChildren = *p.tapChildren;
    o->buttonMode = p.buttonMode;
    return o;
}

// Sets a placed clip going: play state first, then the start frame, then the script of frame 1 if
// the clip begins there. The order matters, because the jump keeps the play state that is in force
// when it happens.
void Library::started(Clip& c, const Placement& p) {
    if (p.playing) {
        if (*p.playing) {
            c.play();
        } else {
            c.stop();
        }
    }
    if (p.startFrame || !p.startLabel.empty()) {
        bool play = c.isPlaying();
        int f = p.startFrame ? *p.startFrame : c.frameOf(p.startLabel);
        // With "playing": false and "start": 5 the clip is stopped and then sent to frame 5 with
        // gotoAndStop, and the script of frame 1 is not run from here. A start on frame 1 needs no
        // jump and goes on to the call below.
        if (f > 1) {
            if (play) {
                c.gotoAndPlay(f);
            } else {
                c.gotoAndStop(f);
            }
            return;
        }
    }
    c.runFirstFrameScript();
}

}  // namespace rt
