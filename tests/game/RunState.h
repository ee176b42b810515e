#pragma once
// What a continued run must give back, read from a `dump` by the keys the automation documents:
// the screen, the room and the way back, the bar's slots, every item's record, every puzzle
// field, the kitchen's drawn digits, the score and its working values. The selection and the
// bar's scroll are how the player last looked at the bar, not the run; the clock is compared on
// its own, within what a closed game may lose of it.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace gametest {

inline nlohmann::json runOf(const nlohmann::json& d) {
    nlohmann::json r;
    r["frame"] = d["frame"];
    for (const char* k : {"myArray", "items_curget", "scr", "addscr", "passTime", "r22_p", "r21_op", "r22_op", "r261_op",
                          "r262_op", "r362_op", "r367_op", "r21_p1", "r21_p2", "r21_p3", "r21_p4", "c_p1", "c_p2", "c_p3",
                          "c_p4", "r262_p1", "r262_p2", "r262_p3", "r262_p4", "r367_p1", "r367_p2", "r367_p3", "r367_p4",
                          "r22_p1", "r22_p2", "r22_p3", "r22_p4", "r22_bordok", "r32_door", "r3_catsj", "r21_putitem",
                          "tonluo_ok", "sengfish_ok", "zaji_ok", "yimian_ok", "bird_ok", "doorkey_down"})
        r[k] = d[k];
    if (d.contains("items"))
        for (auto& [id, it] : d["items"].items())
            r["items"][id] = {{"finds", it["finds"]}, {"puton", it["puton"]}, {"itembar_i", it["itembar_i"]}, {"visible", it["visible"]}};
    // The latest pickup's time from the level's start: both are readings of one clock, which a
    // continued run sets back by what the run had taken, so their difference is the run's own.
    r["pickupAfterMs"] = static_cast<int64_t>(d.value("lastTime", uint64_t{0}) - d.value("startTime", uint64_t{0}));
    // The scene is there on the level screen only.
    const nlohmann::json scene = d.value("scene", nlohmann::json::object());
    r["room"] = scene.value("curRoom", "");
    r["stack"] = scene.value("roomStack", nlohmann::json::array());
    r["scoreLine"] = d["texts"].value("scrText", "");
    return r;
}

// The keys of two runs that differ, for a failure's message.
inline std::string runDifference(const nlohmann::json& want, const nlohmann::json& got) {
    std::string s;
    for (auto& [k, v] : want.items()) {
        if (got.contains(k) && got[k] == v) continue;
        if (k == "items" && got.contains(k)) {
            for (auto& [id, rec] : v.items())
                if (got[k].value(id, nlohmann::json()) != rec) s += "  items." + id + ": want " + rec.dump() + ", got " + got[k].value(id, nlohmann::json()).dump() + "\n";
            continue;
        }
        s += "  " + k + ": want " + v.dump() + ", got " + (got.contains(k) ? got[k].dump() : "nothing") + "\n";
    }
    return s;
}

}  // namespace gametest
