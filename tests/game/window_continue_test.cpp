// The game in a real window under Xvfb, played with real mouse clicks: halfway along the
// shortest road out of the house, the window closed as its close button closes it, the game
// started again on the same save folder, continued from the title and played on to the results.
//
// The clicks are those of the walkthrough: its commands, split where the game stands still
// halfway, are played headless in two runs on one save folder (the first half; then the
// continue button and the rest), which write down every tap's point and moment; the window is
// clicked at the same points with the same pauses. Needs Xvfb, xdotool, xwd, ImageMagick and
// python3 (which sends the window manager's close message); without them the test is skipped.
// CATHALL_WINDOW_SHOTS names a folder that keeps the pictures taken on the way: halfway, the
// title after the restart, just after continuing, and the results.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "../app/RunProgram.h"
#include "WalkedRoad.h"
#include "app/Headless.h"
#include "platform/TempFolder.h"
#include "shell/MainGame.h"

namespace {

using namespace std::chrono_literals;
using shell::MainGame;

constexpr const char* kSize = "1136x640";
constexpr const char* kSeed = "7";
// The window draws a little slower than the headless clock ticks: each pause is this much longer.
constexpr double kSlower = 1.5;

bool have(const std::string& tool) { return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0; }

std::string sh(const std::string& cmd, int& status) { return apptest::runCommand(cmd, status); }

// A process of the test's own, ended and reaped with the test whatever happens.
struct Child {
    pid_t pid = -1;
    explicit Child(const std::vector<std::string>& argv, const std::vector<std::string>& env = {}) {
        pid = ::fork();
        if (pid != 0) return;
        for (auto& e : env) ::putenv(const_cast<char*>(e.c_str()));
        if (int null = ::open("/dev/null", O_RDWR); null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        std::vector<char*> args;
        for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    ~Child() {
        if (pid <= 0) return;
        // Asked first, so that an X server takes its lock file and socket away with it.
        ::kill(pid, SIGTERM);
        if (!ended(3s)) {
            ::kill(pid, SIGKILL);
            reap();
        }
    }
    int reap() {
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
        return status;
    }
    // Waits up to `limit` for it to end by itself; its status, or nullopt.
    std::optional<int> ended(std::chrono::milliseconds limit) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return status;
            }
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }
};

// An X server of the test's own, on the first free display.
struct Xvfb {
    std::unique_ptr<Child> server;
    std::string display;
    Xvfb() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        // Xvfb writes the display number it took to the descriptor it is given.
        server = std::make_unique<Child>(std::vector<std::string>{"sh", "-c",
                                                                  "exec Xvfb -displayfd 3 -screen 0 " + std::string(kSize) +
                                                                      "x24 -nolisten tcp 3>&" + std::to_string(fds[1])});
        ::close(fds[1]);
        std::string number;
        char c;
        while (::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (!number.empty()) display = ":" + number;
    }
};

// The walkthrough's shortest road, as the lines of a script, split where the game stands still
// about halfway: in a room, no fade, no flight, no lock panel, nothing in hand.
struct Road {
    std::vector<std::string> lines;
    size_t halfway = 0;
};

void recordRoad(Road& road) {
    std::vector<size_t> still;
    gametest::walkRoad(gametest::Road::ExitRoad, std::stoull(kSeed), [&](const std::string& line, app::Headless& h) {
        road.lines.push_back(line);
        auto* g = dynamic_cast<MainGame*>(h.program->root.get());
        if (line.rfind("wait", 0) != 0 || !g || g->currentFrame() != MainGame::kLevel) return;
        const auto d = h.dump();
        bool holding = false;
        for (auto& [id, it] : d["items"].items()) holding = holding || it["curState"] == 1;
        rt::DisplayObject* pwd = h.program->stage.find("pwd", true);
        bool panel = pwd != nullptr;
        for (rt::DisplayObject* up = pwd; up; up = up->parent()) panel = panel && up->visible;
        if (!d["scene"]["fading"].get<bool>() && !g->pickup.flying && !holding && !panel && d["menu"] == false)
            still.push_back(road.lines.size());
    });
    if (::testing::Test::HasFatalFailure()) return;
    for (size_t at : still)
        if (at >= road.lines.size() / 2) {
            road.halfway = at;
            break;
        }
    ASSERT_GT(road.halfway, 0u);
}

struct Tap {
    long x, y;
    uint64_t ms;
};

std::vector<Tap> readTaps(const std::string& file) {
    std::vector<Tap> taps;
    std::ifstream in(file);
    for (Tap t{}; in >> t.x >> t.y >> t.ms;) taps.push_back(t);
    return taps;
}

// What a window manager sends when the window's close button is pressed: WM_DELETE_WINDOW.
const char* kCloseWindow = R"(
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XInternAtom.restype = ctypes.c_ulong
x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("l", ctypes.c_long * 5)]
class Event(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]
x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
x.XFlush.argtypes = [ctypes.c_void_p]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
d = x.XOpenDisplay(None)
if not d: sys.exit("no display")
e = Event()
e.xclient.type = 33
e.xclient.window = int(sys.argv[1])
e.xclient.message_type = x.XInternAtom(d, b"WM_PROTOCOLS", 0)
e.xclient.format = 32
e.xclient.l[0] = x.XInternAtom(d, b"WM_DELETE_WINDOW", 0)
if not x.XSendEvent(d, e.xclient.window, 0, 0, ctypes.byref(e)): sys.exit("not sent")
x.XFlush(d)
x.XCloseDisplay(d)
)";

struct Window {
    const std::string& display;
    std::unique_ptr<Child> game;
    std::string id;

    Window(const std::string& d, const std::string& saveDir) : display(d) {
        game = std::make_unique<Child>(
            std::vector<std::string>{CATHALL_BINARY, "--size", kSize, "--seed", kSeed, "--lang", "en-US", "--assets",
                                     CATHALL_ASSET_DIR, "--save-dir", saveDir},
            std::vector<std::string>{"DISPLAY=" + display, "SDL_AUDIODRIVER=dummy", "SDL_VIDEODRIVER=x11"});
        for (int tries = 0; tries < 100 && id.empty(); ++tries) {
            std::this_thread::sleep_for(100ms);
            int status = 0;
            std::istringstream out(sh("DISPLAY=" + display + " xdotool search --pid " + std::to_string(game->pid) + " 2>/dev/null", status));
            std::getline(out, id);
        }
        // The title's first picture.
        std::this_thread::sleep_for(1500ms);
    }
    void click(long x, long y) {
        int status = 0;
        sh("DISPLAY=" + display + " xdotool mousemove --window " + id + " " + std::to_string(x) + " " + std::to_string(y) +
               " click 1",
           status);
    }
    // The taps at their points, each after the pause the headless run made before it.
    void play(const std::vector<Tap>& taps) {
        uint64_t last = taps.empty() ? 0 : taps.front().ms;
        for (const Tap& t : taps) {
            const auto pause = std::chrono::milliseconds(static_cast<int64_t>(static_cast<double>(t.ms - last) * kSlower));
            std::this_thread::sleep_for(std::max<std::chrono::milliseconds>(pause, 200ms));
            last = t.ms;
            click(t.x, t.y);
        }
    }
    bool shot(const std::string& file) {
        int status = 0;
        sh("xwd -root -silent -display " + display + " | convert xwd:- " + file, status);
        return status == 0 && std::filesystem::exists(file);
    }
    bool close() {
        int status = 0;
        const std::string out = sh("DISPLAY=" + display + " python3 -c '" + kCloseWindow + "' " + id + " 2>&1", status);
        return status == 0;
    }
};

// How many pixels of two pictures differ by more than a little.
long differing(const std::string& a, const std::string& b, const std::string& region) {
    int status = 0;
    const std::string out =
        sh("convert " + a + " -crop " + region + " +repage png:- | compare -metric AE -fuzz 6% - \\( " + b + " -crop " +
               region + " +repage \\) null: 2>&1",
           status);
    try {
        return std::stol(out);
    } catch (...) {
        return -1;
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

TEST(WindowContinue, PlayedHalfwayClosedStartedAgainContinuedAndFinished) {
    // The clicks keep the pauses of a game that draws at its pace; one built with the
    // sanitizers draws several times slower.
    if (kSanitized) GTEST_SKIP() << "a game built with the sanitizers is too slow for the recorded pauses";
    for (const char* tool : {"Xvfb", "xdotool", "xwd", "convert", "compare", "python3"})
        if (!have(tool)) GTEST_SKIP() << tool << " is not installed";
    Road road;
    recordRoad(road);
    if (HasFatalFailure()) return;

    testing_support::TempFolder work, headlessSave, windowSave;
    std::string first, second = "wait 20\ntap continuebtn\nwait 12\n";
    for (size_t k = 0; k < road.lines.size(); ++k) (k < road.halfway ? first : second) += road.lines[k] + "\n";
    work.write("first.txt", first);
    work.write("second.txt", second + "dump\n");
    const std::string headless = std::string(CATHALL_BINARY) + " --headless --size " + kSize + " --seed " + kSeed +
                                 " --assets " + CATHALL_ASSET_DIR + " --save-dir " + headlessSave.path;
    int status = 0;
    std::string out = sh(headless + " --script " + work.file("first.txt") + " --taps " + work.file("first.taps") + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;
    ASSERT_EQ(out.find("error:"), std::string::npos) << out;
    ASSERT_TRUE(std::filesystem::exists(headlessSave.file("run.json"))) << "halfway, a run is kept";
    out = sh(headless + " --script " + work.file("second.txt") + " --taps " + work.file("second.taps") + " 2>/dev/null", status);
    ASSERT_EQ(status, 0);
    const auto end = nlohmann::json::parse(out.substr(out.rfind("\n{") + 1), nullptr, false);
    ASSERT_FALSE(end.is_discarded()) << out;
    ASSERT_EQ(end["frame"], MainGame::kResults) << "the rest of the road, continued headless, leads to the results";
    const auto firstTaps = readTaps(work.file("first.taps")), secondTaps = readTaps(work.file("second.taps"));
    ASSERT_FALSE(firstTaps.empty());
    ASSERT_GT(secondTaps.size(), 1u);

    Xvfb x;
    ASSERT_FALSE(x.display.empty()) << "Xvfb did not start";
    const char* keep = std::getenv("CATHALL_WINDOW_SHOTS");
    const std::string shots = keep && *keep ? keep : work.path;
    std::filesystem::create_directories(shots);
    auto shot = [&](const std::string& name) { return shots + "/" + name + ".png"; };

    {
        Window w(x.display, windowSave.path);
        ASSERT_FALSE(w.id.empty()) << "no window";
        w.play(firstTaps);
        std::this_thread::sleep_for(2s);
        ASSERT_TRUE(w.shot(shot("1-halfway")));
        ASSERT_TRUE(w.close());
        const auto ended = w.game->ended(10s);
        ASSERT_TRUE(ended.has_value()) << "the game goes when its window is closed";
        EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 0) << "status " << *ended;
    }
    ASSERT_TRUE(std::filesystem::exists(windowSave.file("run.json"))) << "the closed game kept its run";
    {
        Window w(x.display, windowSave.path);
        ASSERT_FALSE(w.id.empty()) << "no window";
        ASSERT_TRUE(w.shot(shot("2-title")));
        // The continue button, then a second for the hall's fade.
        w.play({secondTaps.front()});
        std::this_thread::sleep_for(1500ms);
        ASSERT_TRUE(w.shot(shot("3-continued")));
        // The same room, the same bar: the game's area below the clock and score lines.
        const long changed = differing(shot("1-halfway"), shot("3-continued"), "1136x560+0+80");
        EXPECT_GE(changed, 0);
        EXPECT_LT(changed, 1136 * 560 / 100) << "the continued window shows another room or bar than the one closed";
        w.play(std::vector<Tap>(secondTaps.begin() + 1, secondTaps.end()));
        std::this_thread::sleep_for(4s);
        ASSERT_TRUE(w.shot(shot("4-results")));
        ASSERT_TRUE(w.close());
        EXPECT_TRUE(w.game->ended(10s).has_value());
    }
    // The door was opened: the save record holds the finished level, and nothing is left to continue.
    std::ifstream record(windowSave.file("mylocalsave.json"));
    const auto saved = nlohmann::json::parse(record, nullptr, false);
    ASSERT_FALSE(saved.is_discarded());
    EXPECT_EQ(saved["values"].value("level_ok", 0), 1) << "the window's game was played to the door";
    EXPECT_FALSE(std::filesystem::exists(windowSave.file("run.json")));
}

}  // namespace
