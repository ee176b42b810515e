// Loading the artwork: every problem is reported with its file, symbol, frame and what is wrong,
// and nothing that is wrong stops the rest from loading.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StageFixture.h"
#include "runtime/Clip.h"
#include "runtime/Picture.h"

namespace {

std::vector<std::string> problemsOf(const std::string& json) {
    rt::ClassRegistry registry;
    rt::Library library{registry};
    // Picture paths in the cases are looked up in the test data, so "dot.svg" is a real file and
    // "missing.svg" is not.
    library.folder = CATHALL_TEST_DATA;
    library.loadText(json, "rooms.json");
    library.resolve();
    std::vector<std::string> out;
    for (auto& p : library.problems()) out.push_back(p.str());
    return out;
}

TEST(Library, ReportsEachProblemWithWhereAndWhat) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Frame ranges include both ends: 'milk' on [1, 4] and on [4, 6] meets on frame 4. The child
    // with a key on frame 1 already starts there, so its first key has to come later. The text for
    // missing.svg stops before the path because only the start of a problem is compared.
    const Case cases[] = {
        {R"({"symbols": {"r1": )", "rooms.json: not valid JSON"},
        {R"({"symbols": {"r1": {"type": "room"}}})", "rooms.json: symbol 'r1': unknown type \"room\""},
        {R"({"symbols": {"r1": {"type": "clip", "children": [{"symbol": "sofa", "frames": [2, 3]}]}}})",
         "rooms.json: symbol 'r1', frame 2: places the symbol 'sofa', which the library does not have"},
        {R"({"symbols": {"r1": {"type": "clip", "frames": 2, "labels": {"end": 5}}}})",
         "rooms.json: symbol 'r1', frame 2: the clip has 2 frames, but its labels, stops or children reach frame 5"},
        {R"({"symbols": {"r1": {"type": "clip", "labels": {"a": 3, "b": 3}}}})",
         "rooms.json: symbol 'r1', frame 3: the labels 'a' and 'b' mark the same frame"},
        {R"({"symbols": {"a": {"type": "shape", "parts": [{"rect": [0, 0, 1, 1]}]},
                         "r1": {"type": "clip", "children": [{"symbol": "a", "name": "milk", "frames": [1, 4]},
                                                            {"symbol": "a", "name": "milk", "frames": [4, 6]}]}}})",
         "rooms.json: symbol 'r1', frame 4: two instances are named 'milk' on the same frame"},
        {R"({"symbols": {"loop": {"type": "clip", "children": [{"symbol": "loop2"}]},
                         "loop2": {"type": "clip", "children": [{"symbol": "loop"}]}}})",
         "rooms.json: symbol 'loop': contains itself: loop > loop2 > loop"},
        {R"({"symbols": {"p": {"type": "picture", "svg": "missing.svg"}}})", "rooms.json: symbol 'p': the picture file "},
        {R"({"symbols": {"p": {"type": "picture", "svg": "dot.svg", "element": "moon"}}})",
         "rooms.json: symbol 'p': the picture file " CATHALL_TEST_DATA "/dot.svg has no element with the id 'moon'"},
        {R"({"symbols": {"s": {"type": "shape", "parts": [{"rect": [0, 0, 1], "fill": "red"}]}}})",
         "rooms.json: symbol 's': part 1: \"rect\" needs 4 numbers"},
        {R"({"symbols": {"s": {"type": "shape", "parts": [{"ellipse": [0, 0, 1, 1], "fill": "red"}]}}})",
         "rooms.json: symbol 's': part 1: \"fill\" must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\""},
        {R"({"symbols": {"r1": {"type": "clip", "children": [{"symbol": "x", "keys": [{"frame": 1, "x": 3}]}]}}})",
         "rooms.json: symbol 'r1', frame 1: child 1: key frames must come in rising order"},
        {R"({"symbols": {"t": {"type": "text", "size": "big"}}})", "rooms.json: symbol 't': the text's \"size\" has a value of the wrong kind"},
        {R"({"symbols": {}, "sound": {}})", "rooms.json: unknown section \"sound\""},
    };
    for (auto& c : cases) {
        auto problems = problemsOf(c.json);
        // This ends the test at once if there are no problems, as the message below reads
        // problems[0].
        ASSERT_FALSE(problems.empty()) << c.json;
        bool found = false;
        // One text may raise several problems, so the expected one may stand anywhere in the list.
        for (auto& p : problems) found = found || p.rfind(c.expected, 0) == 0;
        EXPECT_TRUE(found) << "expected a problem starting with\n  " << c.expected << "\nbut got\n  " << problems[0];
    }
}

TEST(Library, WhatIsWrongIsLeftOutAndTheRestLoads) {
    rt::ClassRegistry registry;
    rt::Library library{registry};
    library.folder = CATHALL_TEST_DATA;
    library.loadText(R"({"symbols": {
        "dot": {"type": "picture", "svg": "dot.svg"},
        "r1": {"type": "clip", "children": [{"symbol": "dot", "name": "d"}, {"symbol": "ghost", "name": "g"}]}}})",
                     "rooms.json");
    library.resolve();
    // The one problem is the missing 'ghost'. The clip that places it is kept, with its other
    // child in place.
    EXPECT_EQ(library.problems().size(), 1u);
    auto r1 = library.make<rt::Clip>("r1");
    ASSERT_TRUE(r1);
    EXPECT_TRUE(r1->child("d"));
    EXPECT_FALSE(r1->child("g"));
    // Asking for a name that the library does not have gives a null pointer.
    EXPECT_FALSE(library.make("nothing"));
}

TEST(Library, ABrokenFileIsReportedAndNeverCrashesTheLoader) {
    // Every prefix of a real library file, and the file with bytes knocked out, loads or is
    // reported; whatever loaded can be built.
    std::ifstream in(std::string(CATHALL_TEST_DATA) + "/demo-assets/demo/demo.json");
    std::stringstream whole;
    whole << in.rdbuf();
    std::string text = whole.str();
    // If the file could not be read, the text would be empty, the loop would not run and the test
    // would pass without checking anything.
    ASSERT_GT(text.size(), 1000u);
    for (size_t cut = 0; cut < text.size(); cut += 97) {
        for (int variant = 0; variant < 2; ++variant) {
            // Variant 0 cuts the text at `cut`. Variant 1 keeps its length and changes one byte: a
            // quote becomes 1 and anything else becomes a quote, so the byte is sure to differ.
            std::string broken = variant == 0 ? text.substr(0, cut) : text;
            if (variant == 1) broken[cut] = broken[cut] == '"' ? '1' : '"';
            rt::ClassRegistry registry;
            rt::Library library{registry};
            library.folder = CATHALL_TEST_DATA "/demo-assets";
            library.loadText(broken, "demo.json");
            library.resolve();
            // Nothing is asked of the results; the test is that building whatever was kept does
            // not crash.
            for (auto& [name, s] : library.symbols()) library.make(name);
            // Only cut files have to be reported, since a changed byte can leave valid JSON. The
            // last two bytes are exempt, as losing them may cost no more than white space.
            if (variant == 0 && cut < text.size() - 2) {
                EXPECT_FALSE(library.problems().empty()) << "a file cut at byte " << cut;
            }
        }
    }
}

TEST(Library, LoadingInStepsReportsItsProgress) {
    rt::ClassRegistry registry;
    rt::Library library{registry};
    ASSERT_TRUE(library.beginLoading(CATHALL_TEST_DATA "/demo-assets"));
    // The total is known before any file is loaded, so a progress display can divide by it from
    // the start.
    EXPECT_GT(library.bytesTotal(), 0u);
    EXPECT_EQ(library.bytesLoaded(), 0u);
    EXPECT_FALSE(library.loaded());
    int steps = 0;
    while (library.loadNext()) ++steps;
    EXPECT_TRUE(library.loaded());
    EXPECT_EQ(library.bytesLoaded(), library.bytesTotal());
    EXPECT_TRUE(library.symbol("DemoMain"));
    EXPECT_TRUE(library.problems().empty());
    // Once loading is done, a further call returns false and does not start over.
    EXPECT_FALSE(library.loadNext()) << "nothing more once loaded";

    rt::Library missing{registry};
    // A folder that is not there fails in beginLoading itself and leaves one problem to show.
    EXPECT_FALSE(missing.beginLoading("/nonexistent"));
    EXPECT_EQ(missing.problems().size(), 1u);
}

TEST(Library, TheGamesOwnArtworkLoadsWithoutProblems) {
    rt::ClassRegistry registry;
    rt::Library library{registry};
    EXPECT_TRUE(library.loadFolder(CATHALL_ASSET_DIR));
    // ADD_FAILURE does not stop the test, so one run lists each problem in the artwork.
    for (auto& p : library.problems()) ADD_FAILURE() << p.str();
    // An empty library has no problems either, so this makes sure that something was loaded.
    EXPECT_FALSE(library.symbols().empty());
}

using PictureTest = StageFixture;

TEST_F(PictureTest, APictureIsHitWhereItIsPaintedAndAnElementHasItsOwnOrigin) {
    // The folder must be set before the load, because the svg paths are relative to it.
    library.folder = CATHALL_TEST_DATA;
    load(R"({"symbols": {
        "whole": {"type": "picture", "svg": "dot.svg"},
        "star": {"type": "picture", "svg": "dot.svg", "element": "star"},
        "room": {"type": "clip", "children": [{"symbol": "whole", "name": "sofa", "x": 100}]}}})");
    auto room = library.make<rt::Clip>("room");
    stage.addChild(room);
    int taps = 0;
    // The listener sits on the room and hears the tap as it bubbles, so it counts only those whose
    // target is the picture.
    room->on(rt::EventType::Tap, [&](rt::Event& e) { taps += e.targetName == "sofa"; });
    // The picture stands at x 100, so the three taps fall on (5, 5), (25, 2) and (30, 10) of the
    // drawing. The middle one passes through and leaves a count of 2.
    tap({105, 5});   // on the square
    tap({125, 2});   // beside the star's disc: transparent
    tap({130, 10});  // on the star
    EXPECT_EQ(taps, 2);

    auto star = library.make<rt::Picture>("star");
    ASSERT_TRUE(star);
    // In the whole drawing the star lies near (30, 10). Loaded as an element, its box starts at 0
    // instead.
    rt::Rect b = star->bounds();
    EXPECT_NEAR(b.x, 0, 0.01);
    EXPECT_NEAR(b.width, 10, 0.01);
    EXPECT_TRUE(star->hitContent({5, 5}));
    // The disc is 10 wide with its centre at (5, 5). This point is about 6.4 away from it, outside
    // the radius of 5 but inside the box.
    EXPECT_FALSE(star->hitContent({0.5, 0.5}));
}

TEST_F(PictureTest, AThinStraightStrokeMeasuresAsWhatItPaints) {
    library.folder = CATHALL_TEST_DATA;
    load(R"({"symbols": {"rail": {"type": "picture", "svg": "rail.svg", "element": "rail"}}})");
    auto rail = library.make<rt::Picture>("rail");
    ASSERT_TRUE(rail);
    // The line of a straight stroke has no height of its own. A box that left out the stroke's
    // width would come out flat, while the paint is 4 high.
    rt::Rect b = rail->art->box();
    // The stroke runs from x 100 to 140 at y 48..52; the origin is its painted corner.
    EXPECT_NEAR(b.width, 40, 1.5);
    EXPECT_NEAR(b.height, 4, 1.5);
    EXPECT_EQ(b.x, 0);
    EXPECT_EQ(b.y, 0);
}

}  // namespace

namespace {

TEST(Library, TheCheckReportsWhatTheCodeExpectsAndTheArtworkLacks) {
    rt::ClassRegistry registry;
    rt::Library library{registry};
    library.loadText(R"({"symbols": {
        "a": {"type": "shape", "parts": [{"rect": [0, 0, 1, 1]}]},
        "Scene": {"type": "clip", "labels": {"r1": 1}, "children": [{"symbol": "a", "name": "a_left", "frame": 1}]}}})",
                     "scene.json");
    // The expect calls only note what is needed; problems appear when checkExpectations runs,
    // after the text is loaded. The label 'r1' and the instance 'a_left' exist and must add none.
    library.expectLabel("Scene", "r1");
    library.expectLabel("Scene", "r_main");
    library.expectInstance("Scene", "a_left");
    library.expectInstance("Scene", "a_down");
    library.expectSymbol("Bar");
    // 'a' is a shape, so the report is that it has to be a clip and not that the label 'x' is
    // missing.
    library.expectLabel("a", "x");
    library.checkExpectations();
    std::vector<std::string> got;
    for (auto& p : library.problems()) got.push_back(p.str());
    // Comparing whole lists also fixes the order, which is that of the expect calls. 'Bar' comes
    // from no file, so its line starts with "(library)".
    EXPECT_EQ(got, (std::vector<std::string>{
                       "scene.json: symbol 'Scene': the game needs a frame labelled 'r_main'",
                       "scene.json: symbol 'Scene': the game needs an instance named 'a_down'",
                       "(library): symbol 'Bar': the game needs this symbol, and the library does not have it",
                       "scene.json: symbol 'a': the game needs it to be a clip",
                   }));
}

}  // namespace
