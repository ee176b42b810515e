#pragma once
// The run in progress, kept in a file of its own beside the save record, so that a player whose
// phone closed the game, whose tab reloaded or who went back to the title by mistake continues
// where they were: the room, the bar, every puzzle, the score and the clock's elapsed time, and
// the kitchen digits of that run.
//
// The file is {"format": 1, "version": "1.0.0", "run": {...}}, written whole and durably (the
// save folder's temporary file, flushed and renamed) whenever the run changes: a pickup, a use,
// a lock opened, a dish cooked, a change of room. It is removed when the run ends at the door
// or a new game is started over it. A file that cannot be read as a run, or holds a run the
// game could not have made, is set aside as run.json.damaged; one written by another version of
// the game is set aside too, since its rooms and items may not be this version's.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"

namespace shell {

class MainGame;

struct RunFile {
    static constexpr const char* kName = "run.json";
    static constexpr int kFormat = 1;
    // A run is a few kilobytes; a file past this is no run.
    static constexpr uint64_t kMaxBytes = 256u << 10;

    // The run as the game holds it now, without the clock (whose reading changes every tick):
    // what decides whether the file must be written again.
    static nlohmann::json capture(const MainGame& g);
    // The whole file for the run captured, with the clock's elapsed time at `nowMs`.
    static nlohmann::json file(const MainGame& g, const nlohmann::json& run, uint64_t nowMs);
    // Checks a file's contents; the run, or nullopt with `why` finishing "the saved run ...".
    static std::optional<nlohmann::json> parse(const std::string& bytes, const std::string& version, std::string& why);
    // Puts the run into a level just started, at `nowMs`.
    static void restore(MainGame& g, const nlohmann::json& file, uint64_t nowMs);
};

}  // namespace shell
