#pragma once
// The run in progress, kept in a file of its own beside the save record, so that a player whose
// phone closed the game, whose tab reloaded or who went back to the title by mistake continues
// where they were: the room, the bar, every puzzle, the score and the clock's elapsed time, and
// the kitchen digits of that run.
//
// The file is {"format": 2, "version": "1.0.0", "run": {...}, "room": "r1", "stack": [...],
// "clockAt": ms}: the run record as its one serialiser writes it (rooms::RunRecord, the same
// text `dump` shows), the room shown with the way back from it, and the level clock's reading
// when the file was written, against which the record's clock readings are taken up again. It is
// written whole and durably (the save folder's temporary file, flushed and renamed) whenever the
// run changes: a pickup, a use, a lock opened, a dish cooked, a change of room; every 10 s for
// the clock; and with the clock as it stands when the player leaves the level, the app goes to
// the background or its window closes. It is removed when the run ends at the door or a new game is started over it. A
// file that cannot be read as a run, or holds a run the game could not have made, is set aside
// as run.json.damaged; so is one of another format (an older game's) or written by another
// version of the game, since its rooms and items may not be this version's.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Platform.h"

namespace shell {

class MainGame;

struct RunFile {
    static constexpr const char* kName = "run.json";
    static constexpr int kFormat = 2;
    // A run is a few kilobytes; a file past this is no run.
    static constexpr uint64_t kMaxBytes = 256u << 10;

    // The whole file for the run as the game holds it, written at `clockAt` on the level's clock.
    static nlohmann::json file(const MainGame& g, uint64_t clockAt);
    // Checks a file's contents; the run, or nullopt with `why` finishing "the saved run ...".
    static std::optional<nlohmann::json> parse(const std::string& bytes, const std::string& version, std::string& why);
    // Puts the run into a level just started, at `nowMs` on the program clock: the record, with
    // its clock readings moved so that as much time has passed since each as when it was written.
    static void restore(MainGame& g, const nlohmann::json& file, uint64_t nowMs);
};

}  // namespace shell
