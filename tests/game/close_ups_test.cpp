// The close-ups told as rows of data: the one view that plays a row, through real taps on rows of
// its own over the real artwork (what no row of the house uses yet: a reaction that stands on a
// frame or shows an instance, a tap that opens at once once the item is spent, a picture shown
// until an item is used), and the artwork check of the rows, which names the view and the fault
// of every bad row.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HouseFixture.h"
#include "rooms/CloseUps.h"
#include "rooms/HouseArtwork.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Library.h"

namespace gametest {
namespace {

using Row = rooms::CloseUpRow;

// Two close-ups of the house played by rows other than their own.
const std::vector<Row>& testRows() {
    static const std::vector<Row> rows = {
        // The succulent's spot takes the doughnut and then shows the succulent, hidden until then; the
        // screw is picked up as in the house.
        {.view = "r43",
         .pickups = {{"luosi", "luosi", "lang38"}},
         .uses = {{"shake_succulent", "cookie", "lang34", "lang35", {.show = "succulent"}}},
         .shown = {{"succulent", "cookie"}}},
        // The pumpkin stands cracked at once on the hammer, not played; it starts whole on every
        // visit, and once the hammer is spent one tap cracks it again.
        {.view = "r37",
         .pickups = {{"yuanbao", "yuanbao", "lang27"}},
         .uses = {{"area1", "chuizi", "lang25", "lang26", {.stand = 5}, 5}}},
    };
    return rows;
}

struct CloseUps : HouseFixture {
    void SetUp() override {
        HouseFixture::SetUp();
        rooms::bindCloseUps(rt::ClassRegistry::global(), testRows());
    }
    void TearDown() override {
        rooms::bindCloseUps(rt::ClassRegistry::global());
        HouseFixture::TearDown();
    }
    int frame() { return view()->currentFrame(); }
    void revisit(const std::string& room) {
        goTo("r2");
        goTo(room);
    }
};

TEST_F(CloseUps, AUseShowsItsInstanceAndTheViewShowsItFromThenOn) {
    goTo("r43");
    EXPECT_FALSE(shows("succulent")) << "hidden until the doughnut is used";
    tap("shake_succulent");
    EXPECT_EQ(lastMessage(), text("lang35")) << "nothing selected: the hint";
    EXPECT_FALSE(shows("succulent"));

    give("cookie");
    select("cookie");
    tap("shake_succulent");
    EXPECT_EQ(lastMessage(), text("lang34"));
    EXPECT_TRUE(item("cookie").puton);
    EXPECT_TRUE(shows("succulent")) << "the reaction shows it";
    EXPECT_EQ(frame(), 1);

    tap("luosi");
    waitMs(1500);
    EXPECT_EQ(item("luosi").finds, 1);
    revisit("r43");
    EXPECT_TRUE(shows("succulent")) << "shown on the next visit, the doughnut being used";
    EXPECT_FALSE(shows("luosi")) << "and the screw picked up stays gone";
}

TEST_F(CloseUps, AReactionThatStandsOnAFrameAndATapThatOpensAtOnceOnceTheItemIsSpent) {
    goTo("r37");
    give("chuizi");
    select("chuizi");
    tap("area1");
    EXPECT_EQ(lastMessage(), text("lang25"));
    EXPECT_EQ(frame(), 5) << "at once, not played";
    EXPECT_FALSE(view()->isPlaying());
    EXPECT_TRUE(shows("yuanbao"));

    revisit("r37");
    EXPECT_EQ(frame(), 1) << "a row without a restore starts on frame 1 on every visit";
    clearMessage();
    tap("area1");
    EXPECT_EQ(frame(), 5) << "the hammer spent, one tap opens it";
    EXPECT_EQ(lastMessage(), "") << "with no message";
}

// --- The check of the rows ---------------------------------------------------------------------

struct BadRow {
    const char* name;
    std::vector<Row> rows;
    const char* file;  // the view's artwork file, or the table's for a fault of the row alone
    const char* says;
};

TEST(CloseUpRows, TheCheckNamesTheViewAndTheFaultOfEveryBadRow) {
    rt::Library library;
    library.loadFolder(CATHALL_ASSET_DIR);
    ASSERT_TRUE(library.problems().empty()) << library.problems()[0].str();
    rooms::checkCloseUps(library);
    ASSERT_TRUE(library.problems().empty()) << "the house's own rows agree with the artwork: "
                                            << library.problems()[0].str();

    const std::vector<BadRow> cases = {
        {"an instance the art lacks", {{.view = "r43", .pickups = {{"screw", "luosi", "lang38"}}}},
         "rooms/wall4/wall4.json",
         "symbol 'r43': the close-up row of 'r43' names the instance 'screw', which the view does not place"},
        {"an instance inside a view of its own", {{.view = "r24", .pickups = {{"keystar", "keystar", "lang11"}}}},
         "kitchen_corners.json", "'r24' names the instance 'keystar'"},
        {"a door the art lacks", {{.view = "r26_2", .panel = {"pwd", &rooms::PuzzleState::r262_op, "door", {.stand = 5}}}},
         "kitchen", "'r26_2' names the instance 'door'"},
        {"a frame past the view's last", {{.view = "r37", .stops = {5}, .restored = {"chuizi", 9}}}, "wall3.json",
         "'r37' turns the view to frame 9, and it has 5"},
        {"a label the clip lacks", {{.view = "r13", .restored = {"tonluo", 5, {{"eatmv", "asleep"}}}}}, "wall1",
         "'r13' settles 'eatmv' on the frame label 'asleep'"},
        {"an item the bar lacks", {{.view = "r35", .pickups = {{"cookie", "donut", "lang23"}}}}, "CloseUps.cpp",
         "'r35' names the item 'donut', which is none of the bar's"},
        {"a message the table lacks", {{.view = "r35", .pickups = {{"cookie", "cookie", "lang999"}}}}, "CloseUps.cpp",
         "'r35' names the message 'lang999'"},
        {"a class no symbol carries", {{.view = "r99"}}, "CloseUps.cpp",
         "'r99' finds no symbol of the artwork built as the class"},
        {"a use without its item", {{.view = "r37", .uses = {{"area1", "", "lang25", "lang26", {.play = 2}}}}},
         "CloseUps.cpp", "'r37' has a use without its tap area or its item"},
        {"a restore without its item", {{.view = "r37", .restored = {"", 5}}}, "CloseUps.cpp",
         "'r37' restores the view without naming"},
        {"a panel without its lock", {{.view = "r26_2", .panel = {"pwd", nullptr, "area1", {.stand = 5}}}}, "CloseUps.cpp",
         "'r26_2' has a lock panel without its lock's flag"},
        {"two rows of one view", {{.view = "r35"}, {.view = "r35"}}, "CloseUps.cpp",
         "'r35' is the second row of that view"},
    };
    for (const auto& c : cases) {
        // The problems this case adds to those of the cases before.
        const size_t before = library.problems().size();
        rooms::checkCloseUps(library, c.rows);
        std::vector<std::string> problems;
        for (size_t k = before; k < library.problems().size(); ++k) problems.push_back(library.problems()[k].str());
        ASSERT_EQ(problems.size(), 1u) << c.name << ": " << ::testing::PrintToString(problems);
        const std::string file = problems[0].substr(0, problems[0].find(": "));
        EXPECT_NE(file.find(c.file), std::string::npos) << c.name << ": " << problems[0];
        EXPECT_NE(problems[0].find(c.says), std::string::npos) << c.name << ": " << problems[0];
    }
}

}  // namespace
}  // namespace gametest
