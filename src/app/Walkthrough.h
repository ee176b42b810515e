#pragma once
// A whole game played through the automation, as a player would: real taps on hotspots, arrows,
// items, dials and the bar, from the title to the results. The lock codes come from the level's
// own file (level.json beside the artwork) and the kitchen's code from what the kitty's board
// shows, never from the game's state. After every step the walkthrough checks what the player
// would see; after every pickup it checks the score against the award for the time it took.
// The moves are made by hands (app/Hands.h): the headless game's, all at once, or a page's,
// where the walkthrough pauses at each move until it has been made.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Hands.h"
#include "app/Headless.h"
#include "app/Play.h"
#include "rooms/LevelData.h"

namespace app {

class Walkthrough {
public:
    // `shotsDir`, when not empty, receives a picture of each room before and after its puzzle.
    Walkthrough(Headless& h, const std::string& assetsFolder, std::string shotsDir = "");
    // Played by other hands, which may make the moves later.
    Walkthrough(Hands& hands, const std::string& assetsFolder, std::string shotsDir = "");
    ~Walkthrough();

    // Every cat fed, then the door. Played at once on the headless game; false when any check
    // failed.
    bool playEveryCat();
    // The shortest road out: three locks, the fried chicken, the cat on the fan, the key, the door.
    bool playExitRoad();
    // The same roads as plays, for hands that make the moves later: start one, and it pauses at
    // each move until the hands resume it. The walkthrough must outlive them.
    Play everyCat();
    Play exitRoad();

    // Called at points of the runs, named after what has just been done ("pencil-and-flour"),
    // with the game standing in a room and nothing moving; a test taps the hint bulb there.
    std::function<void(const std::string& where)> atCheckpoint;
    // Called after every command the walkthrough plays, as the line of a script that plays it
    // again ("tap mg/r21/area1", "wait 1", "waitms 600"): the same game on the same seed and
    // size follows the same road.
    std::function<void(const std::string& line)> played;

    // What went wrong, one line a check; empty when the run went as a player's would.
    std::vector<std::string> failures;
    int shots = 0;
    int pickups = 0;

    // A dish as the walkthrough cooks it: what goes into the pan, what comes out (Walkthrough.cpp).
    struct Recipe;

private:
    void loadLevel(const std::string& assetsFolder);
    bool playAtOnce(Play play);
    Play fromTitle();
    Play toTheDoor();
    // --- Moves -------------------------------------------------------------------------
    Play tap(const std::string& pathOrName);
    Play inRoom(const std::string& path);  // tap an object of the room shown now
    Play go(const std::string& pathOrName);  // a tap that changes the room, and its fade
    Play enter(const std::string& hotspot);
    Play down();
    Play turn(const std::string& arrow);
    Play leaveHall();  // from the hall back out to wall 1
    Play wait(int ticks);
    Play waitMs(uint64_t ms);
    Play pick(const std::string& path, const std::string& id);
    Play select(const std::string& id);
    Play use(const std::string& id, const std::string& path);
    // In the viewer, the item selected used on `target` (a path under the viewed item): the
    // two join into `id`, which counts as a pickup.
    Play join(const std::string& target, const std::string& id);
    // The recipe's ingredients into the pan in the kitchen's close-up, the dish checked, pictured
    // as `shotName` when one is given, and taken.
    Play cook(const Recipe& recipe, const std::string& shotName = "");
    Play textDials(const std::string& panel, const std::string& field, const rooms::LevelData::Code& code, int lowest);
    Play pictureDials(const std::string& panel, const std::string& dial, const rooms::LevelData::Code& code);
    Play arrowsOnTheBoard(const std::string& sequence);
    // The dials of the panel `pwd` to the code, then the lock's flag checked.
    Play textLock(const std::string& field, const rooms::LevelData::Code& code, const std::string& flag,
                  const std::string& what);
    Play pictureLock(const std::string& dial, const rooms::LevelData::Code& code, const std::string& flag,
                     const std::string& what);
    Play shot(const std::string& name);
    void checkpoint(const std::string& where);
    // --- Checks ------------------------------------------------------------------------
    void expect(bool ok, const std::string& what);
    void expectRoom(const std::string& room);
    void expectFlag(const std::string& flag, const std::string& what);
    // A pickup just made: `id` found once, and the score grown by the award for the time since
    // the pickup before it.
    void expectAward(const std::string& id, const std::string& what);
    nlohmann::json state();
    std::string room();

    std::unique_ptr<Hands> ownHands_;
    Hands& hands_;
    rooms::LevelData level_;
    std::string shotsDir_;
    int64_t expectedScore_ = 0;
    uint64_t lastPickupMs_ = 0;
};

}  // namespace app
