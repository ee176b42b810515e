#pragma once
// The base of everything the player meets in the house's rooms: the room views, the animation
// clips inside them (the cook cat, the blackboard, the pipe cat) and the lock panels. It gives
// them the few verbs every puzzle is written in, so that a view reads like its table: what it
// shows on arrival, what each tap does.
//
// A view is made afresh each time its room is shown and keeps nothing of its own: what it shows
// comes from the run (`run`, the puzzle fields) and the item records, both the house's (see
// House), which the view finds in its library's context before the constructor of a derived
// class runs. A view made outside a house (a picture of one symbol) sees a fresh run of its own,
// no items and no house. It stops on its first frame when made; a clip that must play from the
// start calls play() in its constructor.
//
// Taps: `onTap(name, fn)` answers a tap on any object of that instance name inside this clip,
// unless the object lies inside another ViewClip nested here (a lock panel in a view answers its
// own dials). The handler runs once per tap, after the object was hit, whatever frame the clip is
// on; a handler that depends on the frame asks currentFrame().
//
// Shakes: a tap on an object named `shake_X` that has no handler of its own plays the rattle and
// wobbles the instance `X` of this clip (at any depth, not inside a nested ViewClip), with no
// message: the answer to something that looks tappable and does nothing yet.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rooms/House.h"
#include "rooms/PuzzleState.h"
#include "scene/Room.h"
#include "scene/ShakeTaps.h"

namespace inventory {
class ItemMc;
}
namespace scene {
class GameScene1;
}

namespace rooms {

class ViewClip : public scene::Room {
    // The run of a view made outside a house; declared first, so it exists before `run` refers to it.
    std::unique_ptr<PuzzleState> ownRun_;

public:
    explicit ViewClip(const rt::ClipInit& init);

    // The house this view stands in; null outside one.
    House* const house;
    // The run's puzzle fields (`run.r21_op`), read and written directly.
    PuzzleState& run;

    // The level's fixed answers (none outside a house: every lock's solution reads 0 0 0 0).
    const LevelData& level() const;

    // --- The items, by id ("milk") -------------------------------------------------------
    inventory::ItemMc* item(const std::string& id) const;
    bool found(const std::string& id) const;     // picked up in this run
    bool used(const std::string& id) const;      // spent at its target
    bool selected(const std::string& id) const;  // the bar's selected item

    // --- The look, by instance name: a child on the current frame, or deeper inside ---------
    rt::DisplayObject* obj(const std::string& instance) const;
    template <class T>
    T* obj(const std::string& instance) const {
        return dynamic_cast<T*>(obj(instance));
    }
    void hide(const std::string& instance) { showIf(instance, false); }
    void show(const std::string& instance) { showIf(instance, true); }
    void showIf(const std::string& instance, bool shown);
    // Hides the picture of an item (named by its id) once that item has been picked up.
    void hideFound(const std::string& id) {
        if (found(id)) hide(id);
    }

    // --- Frames and taps -----------------------------------------------------------------
    // Runs each time the playhead enters the frame (not when it is sent to the frame it stands on).
    void onFrame(int frame, std::function<void()> fn) { addFrameScript(frame, std::move(fn)); }
    void onTap(const std::string& instance, std::function<void()> fn);
    bool answersShakes() const override { return true; }
    // Wobbles the instance of that name as a shake area does, without the rattle: the answer of
    // an object that also has something to say.
    void wobble(const std::string& instance);

    // --- The verbs of the puzzles -----------------------------------------------------------
    // The pickup: the item's message (none when `msgKey` is empty), the score for the time since
    // the last pickup, the item found, and its flight from the picture into the bar.
    void pickup(rt::DisplayObject& picture, const std::string& id, const std::string& msgKey);
    // A tap on the picture named `name` picks up `id`; `after` runs once the pickup is under way.
    void pickupOn(const std::string& instance, const std::string& id, const std::string& msgKey,
                  std::function<void()> after = {});
    // The use: if `id` is the selected item it is spent (taken out of the bar, which closes up)
    // and the success message shows; returns true then. Otherwise the hint shows (none when
    // empty), the selection stays as it was, and it returns false.
    bool use(const std::string& id, const std::string& successKey, const std::string& hintKey);
    // A tap on `name` is the use of `id`; `reaction` runs after a successful use.
    void useOn(const std::string& instance, const std::string& id, const std::string& successKey, const std::string& hintKey,
               std::function<void()> reaction);
    // Shows a message of the table ("lang42") in the pop-up.
    void say(const std::string& key);

    // --- The house ------------------------------------------------------------------------
    scene::GameScene1* scene() const;
    // A view that the scene shows now, by its instance name ("r21", "r261"); null when another
    // room is shown.
    rt::Clip* view(const std::string& instanceName) const;
    template <class T>
    T* view(const std::string& instanceName) const {
        return dynamic_cast<T*>(view(instanceName));
    }

    // --- Restored on a later visit -----------------------------------------------------------
    // A reaction that plays once (a cat eats, a door swings open) is not played again when the
    // player comes back: each time the playhead enters frame 1, the view goes straight to the
    // frame where the reaction ended and stands there, and each clip in `settled` (instance,
    // frame label) stands on its label, its animation over. Until then the view stops on frame 1.
    using Settled = std::vector<std::pair<std::string, std::string>>;
    // Restored to `frame` once the item `id` has been used.
    void restoredOnceUsed(const std::string& id, int frame, Settled settled = {});
    // Restored to the frame `frameNow` gives, 0 while there is nothing to restore; for a view
    // whose end depends on more than one item or on a puzzle of the house.
    void restoredAt(std::function<int()> frameNow, Settled settled = {});

    // --- A continued run ----------------------------------------------------------------------
    // The view is the room a continued run comes back to: it stands as the player left it, where
    // the run tells how (a door open on the place where a find lay, a lock's door opened). A
    // later visit starts as every visit does.
    virtual void resumed() {}

private:
    void onAnyTap(rt::Event& e);
    std::map<std::string, std::function<void()>> taps_;
    scene::ShakeTaps shakes_;
};

}  // namespace rooms
