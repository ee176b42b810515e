#pragma once
// The outermost clip and the shell of the game. Its timeline holds the screens: 1 loading,
// 2 title, 10 the level, 27 to 79 the ending, 80 the results. It owns the game's state (its
// public fields, which the rooms, the bar and the panels read and write directly) and every
// long-lived object. There is exactly one.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "runtime/Clip.h"
#include "runtime/KeyValueStore.h"
#include "runtime/Sounds.h"
#include "runtime/TextField.h"
#include "runtime/Timers.h"
#include "runtime/Tween.h"
#include "rooms/LevelData.h"
#include "rooms/RunRecord.h"
#include "shell/AdCadence.h"
#include "shell/AwardFloat.h"
#include "shell/GameHouse.h"
#include "shell/Pickup.h"
#include "shell/ScreenFit.h"

namespace scene {
class GameScene1;
}
namespace inventory {
class ItemsBar;
class ItemMc;
class Viewmc;
}
namespace ps {
class Emitter;
}
namespace rt {
class BitmapData;
}

namespace shell {

class MainGame : public rt::Clip {
public:
    static constexpr int kLoading = 1, kTitle = 2, kLevel = 10, kEndingFirst = 27, kEndingLast = 79, kResults = 80;
    static constexpr int kNameLabel = 92;  // the message over the results screen's name field
    static constexpr int kSlots = inventory::Inventory::kSlots;

    explicit MainGame(const rt::ClipInit& init);
    ~MainGame() override;

    // The platform the shell saves to, asks the language of and opens pages with. Set before the
    // artwork makes the one MainGame.
    static platform::Platform* device;
    // The one shell, for the shell's own panels and screens.
    static MainGame* instance;
    // The house the room views stand in: in the library's context while this shell lives.
    GameHouse house{*this};

    // --- Screens ------------------------------------------------------------------------
    int32_t frame_i = 1;
    int32_t is_passok = 0;
    // Whether all the packaged content has arrived (the loading screen waits for it).
    bool loadComplete = false;
    uint64_t bytesLoaded = 0, bytesTotal = 0;

    // --- Layout -------------------------------------------------------------------------
    inventory::Layout cur_os;
    bool resizeSwell = true;
    bool allowEffect = true;
    ScreenFit fit;  // the last pass's scale, origin and window

    // --- Music --------------------------------------------------------------------------
    int mute_i = 1;
    bool isplay = true;
    int32_t pausePosition = 0;
    // The music's sound ("bgm1" once made at the first level start) and its playing instance.
    std::string drum1;
    std::shared_ptr<rt::SoundChannel> channel;

    // --- The run: the puzzles, what the player carries, the score and the clock's readings ---
    // (`run.r21_op`, `run.inventory`, `run.scr`, `run.startTime` ...). A full reset is one
    // assignment of a fresh record (init_v).
    rooms::RunRecord run;

    // --- Clock and score ----------------------------------------------------------------
    // The time shown: milliseconds since the level started, and its minutes and seconds.
    uint64_t usedTime = 0;
    // The clock the level's times are read on: the program clock, plus, in a run continued from
    // a kept one, the time that run had already taken (so that its start and its last pickup
    // lie before this program started).
    uint64_t runClockShift = 0;
    uint64_t clockNow() const;
    uint32_t min = 0, sec = 0;
    std::string mins, secs;
    int32_t tik = 0;
    std::shared_ptr<rt::TextField> timeText, scrText;
    // Each pickup's award, floating for a moment beside the score line.
    AwardFloat awardFloat;

    // --- Inventory ----------------------------------------------------------------------
    // The level's bar and item viewer while they are on the display (they fill these places
    // themselves, found in the library's context, with the run's inventory and the layout).
    inventory::ItemsBar* itemsbar = nullptr;
    inventory::Viewmc* viewmc = nullptr;
    // The pickups' sounds, flights and sparkle trail.
    Pickup pickup{*this};

    // --- Stars --------------------------------------------------------------------------
    int32_t star_i = 0;

    // --- Adverts: the counters adTick, adTotal, time_add, time_jiange and the extension ---
    AdCadence adverts;

    // (The level's lock solutions and the blackboard's sequence: house.levelData.)

    // --- Save record --------------------------------------------------------------------
    std::unique_ptr<rt::KeyValueStore> solc;

    // --- Operations ---------------------------------------------------------------------
    void init_v();
    void main_init();
    void onResize();
    void sendScore();
    void showTime();
    void goplayagain();
    // The end of the run: notes which cats were fed (the ending shows them walking out) and
    // plays the outermost clip from the ending's first frame.
    void playEnding();
    // The items given to cats by the time the door was opened, for the ending.
    std::vector<std::string> fedItems;
    // --- Results (Results.cpp) ---------------------------------------------------------------
    // A submission is on its way: `showprossst` plays until its answer.
    bool sending = false;
    // Numbers the submissions; an answer that is not to the latest one (an earlier tap, or an
    // earlier visit of the results screen) is dropped.
    int submit_i = 0;
    // A tap on `submitbtn`: checks the name's length and sends the signed record.
    void submitScore();
    // The service's answer to submission `id`: a 2xx status fills the answer panel; any other
    // status counts as a transport error.
    void onScoreAnswer(int id, int status, const std::string& body);
    // Plays a sound once from its start, muted music or not.
    void playmusic(const std::string& sound);
    // The music: from its start at every level start, again from 0 at its end while `isplay`,
    // paused while the app is in the background.
    void startMusic();
    void playagain1();
    void pauseMusic();
    void resumeMusic();
    // Shows a message in the pop-up: the current text of a key ("lang42"), or the text itself.
    void showmsg(const std::string& textOrKey);
    // The pop-up of the screen just entered, hidden and letting taps through until a message.
    void readyMessages();
    // Writes the save record out; a refusal is silent to the player.
    void flushSave();
    // --- The run in progress (RunFile.cpp) ----------------------------------------------------
    // The game's version, which a kept run must have been saved by.
    std::string version = settings_version();
    // A run file is there to continue: the title shows its continue button.
    bool runKept = false;
    // Once a tick on the level screen: writes the run file when the run changed since it was
    // last written (a pickup, a use, a lock, a dish, a room).
    // With `asItStands` (the player leaves the level, the app goes to the background or its
    // window is closed), a run kept is written again with the clock as it reads now.
    void keepRun(bool asItStands = false);
    // The clock's reading by which the shell's per-frame tick next does more than count.
    uint64_t tickNeededAt() const;
    // The run file removed: the run ended at the door, or a new game started over it.
    void dropRun();
    // Looks at the run file on the title: a run to continue, or a file set aside with a message.
    void findKeptRun();
    // The continue button: the level starts and takes the kept run up where it stood.
    void continueRun();
    // The pause menu: opened by `menubtn` and `menubtn2` (and Escape in a window), closed by
    // its resume button; its mute button and its way back to the title.
    void showmenu();
    void hidemenu();
    bool menuShown() const;
    void togglemute();
    void menuback();
    // Every tap in the game passes here on its way up; the scene's arrows count for adverts.
    void onTriggerClick(rt::Event& e);
    // The cycling button's tap: the promotion panel.
    void showads();
    // --- Pages in the browser (Pages.cpp) ----------------------------------------------------
    // Opens `url`; shows `missingKey` when there is no address and `failKey` when no browser
    // takes it. True when the page was handed to a browser.
    bool openPage(const std::string& url, const char* missingKey, const char* failKey);
    // The walkthrough page `base` (the level's or the pause menu's setting) in the messages'
    // language, at the player's next step.
    std::string walkthroughAddress(const std::string& base) const;
    void openWalkthrough(const std::string& base);
    // The results screen's more-games button: the maker's page.
    void openMoreGames();
    // Takes the clock and score lines off the display, if they are shown.
    void removeClockTexts();
    scene::GameScene1* mg() const;

    // --- Inventory ------------------------------------------------------------------------
    // The pickup: `source` is the picture tapped in the room, `item` the item's clip in the bar.
    // The item takes the lowest free slot (the bar scrolling to show it) and flies there.
    void MV_this(rt::DisplayObject& source, inventory::ItemMc& item) { pickup.MV_this(source, item); }
    // Ends any pickup flight, trail or bar scroll of a level being left.
    void endPickups() { pickup.endPickups(); }

    static std::string settings_version();

private:
    // The run as last seen by keepRun, with the room shown and the way back: a tick writes the
    // run file only when these changed (or the clock is due).
    struct KeptRun {
        rooms::RunRecord record;
        std::string room;
        std::vector<std::string> stack;
    } kept_;
    bool keepingRun_ = false;  // a level is being played whose changes are kept
    std::string runProblem_;   // the last reason the run could not be written, told once
    uint64_t runWrittenAt_ = 0;
    static constexpr uint64_t kRunClockMs = 10000;
    void onLoading();
    void onTitle();
    void onLevel();
    void onEnding();
    void onResults();
    void onKey(rt::Event& e);
    void drawLockDigits();
    void makeClockTexts();

    rt::ListenerId progressListener_ = 0, completeListener_ = 0;
    std::vector<rt::ListenerId> stageListeners_;
    // What depends on the layout (the bar's frame, what each layout shows, the title's
    // arrangement), set for `cur_os` from the objects' authored state; again on every change.
    void placeForLayout();
    std::optional<inventory::Layout> placedFor_;  // the layout the screen shown was placed for
    std::vector<std::pair<uint64_t, rt::Point>> authored_;  // by object serial, as first met
    rt::TimerId showTimeTimer_ = 0;
    void wireLevel();
};

}  // namespace shell
