// The game sends for real: the headless game with --real-http submits to a service on a
// loopback port, and the service's answer shows on the results screen.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "ScoresFixture.h"
#include "game/GameFixture.h"
#include "platform/sdl/CurlHttp.h"
#include "shell/MainGame.h"
#include "shell/Settings.h"

namespace scorestest {
namespace {

// A port that takes connections and never says a word.
struct SilentPort {
    int fd = -1, port = 0;
    SilentPort() {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || listen(fd, 8) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            throw std::runtime_error("cannot listen");
        port = ntohs(a.sin_port);
    }
    ~SilentPort() { close(fd); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;
};

struct EndToEnd : gametest::GameFixture {
    ScoresFixture* service = nullptr;
    std::string savedSubmit = shell::settings::submit_url, savedHiscore = shell::settings::hiscore_url;
    void TearDown() override {
        GameFixture::TearDown();
        shell::settings::submit_url = savedSubmit;
        shell::settings::hiscore_url = savedHiscore;
    }
    void toResults(int score, int seconds) {
        options.realHttp = true;
        startGame(1136, 640, CATHALL_ASSET_DIR);
        run("wait 20\n");
        toLevel();
        std::vector<int> scores(11, 0), times(11, 0);
        scores[1] = score;
        times[1] = seconds;
        game().solc->set("lv_scores", scores);
        game().solc->set("lv_usedtimes", times);
        game().gotoAndStop(shell::MainGame::kResults);
    }
    // Real time passes until the answer panel shows, or `ms` have gone by.
    void sleepUntilAnswered(int ms) {
        for (int waited = 0; waited < ms && !game().child("showtop")->visible; waited += 50) run("sleep 50\n");
    }
};

struct Service : ScoresFixture {
    void TestBody() override {}
};

TEST_F(EndToEnd, ANameWithPlusAndChineseGoesThereAndBack) {
    Service svc;
    svc.start();
    ASSERT_EQ(svc.post(ress("30", "900", "Ann")).first, 200);
    shell::settings::submit_url = "http://127.0.0.1:" + std::to_string(svc.running->port) + "/submit";
    toResults(1520, 754);
    run("type yourname 猫+Tom/=\ntap submitbtn\n");
    sleepUntilAnswered(10000);
    ASSERT_TRUE(game().child("showtop")->visible) << svc.log.str();
    auto d = dump();
    EXPECT_EQ(d["texts"]["topnum"], "1");
    EXPECT_EQ(d["texts"]["toprates"], "100%");
    EXPECT_FALSE(game().child("submitbtn")->visible);
    auto top = nlohmann::json::parse(svc.get("/top.json"));
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0]["name"], "猫+Tom/=");
    EXPECT_EQ(top[0]["score"], 1520);
    EXPECT_EQ(top[0]["time"], 754);
    EXPECT_NE(svc.get("/").find("猫+Tom/="), std::string::npos);
}

TEST_F(EndToEnd, AServerThatNeverAnswersEndsAsATransportErrorAndARetryGetsThrough) {
    Service svc;
    svc.start();
    SilentPort silent;
    shell::settings::submit_url = "http://127.0.0.1:" + std::to_string(silent.port) + "/submit";
    toResults(300, 61);
    auto* curl = dynamic_cast<platform::CurlHttp*>(h->realHttp.get());
    ASSERT_TRUE(curl);
    curl->totalTimeoutMs = 600;
    run("type yourname Bob\ntap submitbtn\nsleep 1500\n");
    EXPECT_TRUE(game().child("showprossst")->visible) << "a transport error leaves the screen sending";
    EXPECT_TRUE(game().child("submitbtn")->visible);
    EXPECT_FALSE(game().child("showtop")->visible);
    shell::settings::submit_url = "http://127.0.0.1:" + std::to_string(svc.running->port) + "/submit";
    run("tap submitbtn\n");
    sleepUntilAnswered(10000);
    ASSERT_TRUE(game().child("showtop")->visible);
    EXPECT_EQ(dump()["texts"]["topnum"], "1");
}

}  // namespace
}  // namespace scorestest
