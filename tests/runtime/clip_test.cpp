// The timeline: instances that come and go with the playhead, frame scripts, labels, playing
// and stopping, key-frame animation and the classes bound to symbols.

#include <gtest/gtest.h>

#include <vector>

#include "StageFixture.h"
#include "runtime/Clip.h"
#include "runtime/Shape.h"

namespace {

// A room clip of 6 frames: a wall on every frame, a "door" on frames 1 to 3, and a new "door"
// span on frames 5 and 6; a "lamp" on frames 2 to 6 animated by keys.
const char* kRooms = R"({
  "symbols": {
    "box": {"type": "shape", "parts": [{"rect": [0, 0, 10, 10], "fill": "#ff0000"}]},
    "Rooms": {"type": "clip", "frames": 6, "labels": {"hall": 1, "kitchen": 5}, "playing": false,
      "children": [
        {"symbol": "box", "name": "wall"},
        {"symbol": "box", "name": "door", "frames": [1, 3], "x": 5},
        {"symbol": "box", "name": "door", "frames": [5, 6], "x": 50},
        {"symbol": "box", "name": "lamp", "frames": [2, 6], "x": 0, "tween": "linear",
         "keys": [{"frame": 4, "x": 100}]}
      ]},
    "Spinner": {"type": "clip", "frames": 4, "stops": [3], "children": [{"symbol": "box"}]},
    "Holder": {"type": "clip", "children": [{"symbol": "Spinner", "name": "spin"}]}
  }
})";

// Gives each test its own "Rooms" clip, already on the stage and resting on frame 1. The symbol is
// authored with "playing" false, so ticks move it only after a gotoAndPlay. The positions the
// tests expect, such as 5, 50 and 100, come from kRooms.
struct ClipTest : StageFixture {
    std::shared_ptr<rt::Clip> rooms;
    void SetUp() override {
        load(kRooms);
        rooms = library.make<rt::Clip>("Rooms");
        // A fatal failure in SetUp keeps the test body from running, so the tests use rooms
        // without checking it again.
        ASSERT_TRUE(rooms);
        stage.addChild(rooms);
    }
};

TEST_F(ClipTest, AnInstanceKeepsItsIdentityWithinItsSpanAndIsMadeAfreshOnReentry) {
    // A plain pointer that holds no share of the door. It is read only while the playhead stays
    // within frames 1 to 3; after frame 4 the test looks the door up anew.
    rt::DisplayObject* door = rooms->child("door");
    ASSERT_TRUE(door);
    door->alpha = 0.5;  // something code did to it
    int removed = 0;
    door->on(rt::EventType::Removed, [&](rt::Event&) { ++removed; });

    rooms->gotoAndStop(3);
    EXPECT_EQ(rooms->child("door"), door) << "consecutive frames of one span keep the instance";
    EXPECT_EQ(door->alpha, 0.5);
    rooms->gotoAndStop(1);
    EXPECT_EQ(rooms->child("door"), door) << "going back inside the span keeps it too";

    rooms->gotoAndStop(4);
    EXPECT_EQ(rooms->child("door"), nullptr);
    EXPECT_EQ(removed, 1) << "leaving the span drops it with a notice";

    // The label stands for frame 5, where a separate child entry of the same name begins. Its x of
    // 50 tells it from the first door, which is authored at 5.
    rooms->gotoAndStop("kitchen");
    rt::DisplayObject* second = rooms->child("door");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->x, 50) << "the new span's instance, in its authored look";
    EXPECT_EQ(second->alpha, 1);

    rooms->gotoAndStop(1);
    ASSERT_TRUE(rooms->child("door"));
    EXPECT_EQ(rooms->child("door")->alpha, 1) << "re-entering the first span makes a fresh one";
}

TEST_F(ClipTest, FrameScriptsRunOnEveryEntryAfterTheFramesInstancesExist) {
    std::vector<int> seen;
    // Records the door's x, or -1 if there is no door yet, so a 50 shows that the frame's
    // instances were placed before its script ran. Of the calls below, only the first and the last
    // enter frame 5, hence two entries.
    rooms->addFrameScript("kitchen", [&] { seen.push_back(rooms->child("door") ? static_cast<int>(rooms->child("door")->x) : -1); });
    rooms->gotoAndStop(5);
    rooms->gotoAndStop(5);  // already there: not entered again
    rooms->gotoAndStop(1);
    rooms->gotoAndStop("kitchen");
    EXPECT_EQ(seen, (std::vector<int>{50, 50}));
}

TEST_F(ClipTest, AScriptThatMovesThePlayheadWins) {
    std::vector<int> entered;
    rooms->addFrameScript(2, [&] {
        entered.push_back(2);
        // This jump runs inside the gotoAndPlay(2) below. The outer call must neither bring the
        // playhead back to 2 nor set the clip playing once the script returns.
        rooms->gotoAndStop(4);
    });
    rooms->addFrameScript(4, [&] { entered.push_back(4); });
    rooms->gotoAndPlay(2);
    EXPECT_EQ(rooms->currentFrame(), 4);
    EXPECT_FALSE(rooms->isPlaying());
    EXPECT_EQ(entered, (std::vector<int>{2, 4}));
}

TEST_F(ClipTest, UnknownLabelsLeaveThePlayheadWhereItWas) {
    rooms->gotoAndStop(2);
    rooms->gotoAndStop("attic");
    rooms->gotoAndPlay("attic");
    EXPECT_EQ(rooms->currentFrame(), 2);
    // Frames count from 1, so 0 can stand for a label that does not exist.
    EXPECT_EQ(rooms->frameOf("attic"), 0);
    EXPECT_EQ(rooms->frameOf("kitchen"), 5);
    // Frame 6 has no label of its own; the one set at frame 5 still holds there.
    rooms->gotoAndStop(6);
    EXPECT_EQ(rooms->currentLabel(), "kitchen");
}

TEST_F(ClipTest, KeyFramesAnimateUntilCodeTakesTheInstanceOver) {
    rooms->gotoAndStop(2);
    rt::DisplayObject* lamp = rooms->child("lamp");
    ASSERT_TRUE(lamp);
    EXPECT_EQ(lamp->x, 0);
    rooms->gotoAndStop(3);
    EXPECT_DOUBLE_EQ(lamp->x, 50) << "halfway from frame 2 to the key at frame 4";
    rooms->gotoAndStop(4);
    EXPECT_DOUBLE_EQ(lamp->x, 100);
    // The value differs from the 100 the timeline last set and from the 0 it would give at frame
    // 2, so a 7 after the jump can only be the one set here.
    lamp->x = 7;  // code moves it
    rooms->gotoAndStop(2);
    EXPECT_EQ(lamp->x, 7) << "the timeline no longer drives what code has moved";
}

TEST_F(ClipTest, PlayingAdvancesOneFramePerTickAndWraps) {
    // The jump shows frame 5 at once; the first tick leads to 6, the last frame, and the second
    // wraps round to 1.
    rooms->gotoAndPlay(5);
    ticks(1);
    EXPECT_EQ(rooms->currentFrame(), 6);
    ticks(1);
    EXPECT_EQ(rooms->currentFrame(), 1);
    rooms->stop();
    ticks(3);
    EXPECT_EQ(rooms->currentFrame(), 1);
}

TEST_F(ClipTest, NestedClipsPlayOnTheirOwnAndStopWhereTheArtworkSays) {
    auto holder = library.make<rt::Clip>("Holder");
    stage.addChild(holder);
    auto* spin = holder->child<rt::Clip>("spin");
    ASSERT_TRUE(spin);
    EXPECT_FALSE(holder->isPlaying()) << "a one-frame clip does not play";
    EXPECT_TRUE(spin->isPlaying());
    ticks(1);
    EXPECT_EQ(spin->currentFrame(), 2);
    // The frame number alone would not prove the stop: from frame 2, five ticks without it would
    // pass 3, 4, 1, 2 and end on 3 as well. The isPlaying check below tells the two apart.
    ticks(5);
    EXPECT_EQ(spin->currentFrame(), 3) << "frame 3 is a stop";
    EXPECT_FALSE(spin->isPlaying());
}

TEST_F(ClipTest, AClipMadeDuringATickStartsAdvancingOnTheNextOne) {
    rooms->gotoAndPlay(4);
    // On entering frame 5, a script adds a playing clip: it shows frame 1 for this tick.
    std::shared_ptr<rt::Clip> spinner;
    // The script runs in the middle of the first tick. The new clip must not be advanced by that
    // same tick, though it is already a child of rooms; the second tick takes it to frame 2.
    rooms->addFrameScript(5, [&] {
        spinner = library.make<rt::Clip>("Spinner");
        rooms->addChild(spinner);
    });
    ticks(1);
    ASSERT_TRUE(spinner);
    EXPECT_EQ(spinner->currentFrame(), 1);
    ticks(1);
    EXPECT_EQ(spinner->currentFrame(), 2);
}

TEST_F(ClipTest, ReenteredInstancesKeepTheirPlaceBelowWhatCodeAdded) {
    auto overlay = std::make_shared<rt::Clip>();
    overlay->name = "overlay";
    rooms->addChild(overlay);
    // The jump from frame 1 drops the first door and creates two instances after the overlay was
    // added. They must still go in below it, in the order the symbol lists them, rather than on
    // top.
    rooms->gotoAndStop(5);  // the second door span and the lamp
    std::vector<std::string> order;
    for (auto& c : rooms->children()) order.push_back(c->name);
    EXPECT_EQ(order, (std::vector<std::string>{"wall", "door", "lamp", "overlay"}));
}

// A class for a symbol to be built as. It notes what its constructor finds and how often its first
// frame's script runs, for the test below to check.
struct Door : rt::Clip {
    explicit Door(const rt::ClipInit& init) : rt::Clip(init) {
        // The artwork's instances exist when the class's constructor runs.
        knobFound = child("knob") != nullptr;
        // Added only now, the script must still run for the clip's first showing of frame 1; the
        // test expects exactly one run without any tick.
        addFrameScript(1, [this] { ++firstFrameRuns; });
    }
    // Initialised after the rt::Clip base and before the constructor's body, so the false does not
    // overwrite what the body finds.
    bool knobFound = false;
    int firstFrameRuns = 0;
};

TEST(ClassRegistry, InstancesOfABoundSymbolAreBuiltAsItsClass) {
    platform::HeadlessClock clock;
    platform::SeededRandom random{1};
    rt::Stage stage{clock, random};
    rt::ClassRegistry registry;
    // The name must match the "class" entry in the artwork, not the symbol's own name, which here
    // is "DoorArt".
    registry.bind<Door>("Door");
    rt::Library library{registry};
    library.loadText(R"({"symbols": {
        "knob": {"type": "shape", "parts": [{"ellipse": [0, 0, 3, 3]}]},
        "DoorArt": {"type": "clip", "class": "Door", "children": [{"symbol": "knob", "name": "knob"}]},
        "Hall": {"type": "clip", "children": [{"symbol": "DoorArt", "name": "door"}]},
        "Odd": {"type": "clip", "class": "NoSuchClass"}}})", "rooms.json");
    library.resolve();
    library.checkClasses();
    // Only "Odd" is reported, since "Door" is bound. The size is asserted first because the next
    // line reads element 0.
    ASSERT_EQ(library.problems().size(), 1u);
    EXPECT_EQ(library.problems()[0].str(), "rooms.json: symbol 'Odd': names the class 'NoSuchClass', which the game does not have");

    auto hall = library.make<rt::Clip>("Hall");
    // The door is made as a child of a plain clip, not asked for by its class, so this shows that
    // the binding also holds for nested instances.
    auto* door = hall->child<Door>("door");
    ASSERT_TRUE(door);
    EXPECT_TRUE(door->knobFound);
    EXPECT_EQ(door->firstFrameRuns, 1);
    EXPECT_EQ(door->className, "Door");
    // An unbound class still gives a plain clip.
    EXPECT_TRUE(library.make<rt::Clip>("Odd"));
}

// Two things of the program's own that a clip finds through its library.
struct Porch {
    int lamps = 0;
};
struct Garden {};

struct PorchDoor : rt::Clip {
    explicit PorchDoor(const rt::ClipInit& init) : rt::Clip(init) {
        // Reached in the constructor, so the clip can set its look before it is first shown.
        porch = library() ? library()->context.find<Porch>() : nullptr;
        garden = library() ? library()->context.find<Garden>() : nullptr;
        if (porch) ++porch->lamps;
    }
    Porch* porch = nullptr;
    Garden* garden = nullptr;
};

TEST(ClipContext, AClipFindsWhatTheProgramPutInItsLibraryByType) {
    rt::ClassRegistry registry;
    registry.bind<PorchDoor>("PorchDoor");
    rt::Library library{registry};
    library.loadText(R"({"symbols": {
        "PorchDoor": {"type": "clip", "class": "PorchDoor"},
        "Porch": {"type": "clip", "children": [{"symbol": "PorchDoor", "name": "door"}]}}})", "porch.json");
    library.resolve();
    ASSERT_TRUE(library.problems().empty());

    // Nothing put: the clip finds nothing and is still made.
    auto alone = library.make<PorchDoor>("PorchDoor");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->porch, nullptr);

    // Put, it is found by every clip made after, nested ones too, and only under its own type.
    Porch porch;
    library.context.put(&porch);
    auto outer = library.make<rt::Clip>("Porch");
    auto* door = outer->child<PorchDoor>("door");
    ASSERT_TRUE(door);
    EXPECT_EQ(door->porch, &porch);
    EXPECT_EQ(door->garden, nullptr);
    EXPECT_EQ(porch.lamps, 1);

    // A newer entry replaces the older, and the older one going leaves the newer in place.
    Porch newer;
    library.context.put(&newer);
    library.context.drop(&porch);
    EXPECT_EQ(library.context.find<Porch>(), &newer);
    library.context.drop(&newer);
    EXPECT_EQ(library.context.find<Porch>(), nullptr);
    EXPECT_EQ(library.make<PorchDoor>("PorchDoor")->porch, nullptr);

    // A null put takes the entry out.
    Garden garden;
    library.context.put(&garden);
    library.context.put<Garden>(nullptr);
    EXPECT_EQ(library.context.find<Garden>(), nullptr);
}

}  // namespace
