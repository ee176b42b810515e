// The server core against clients that misbehave: slow headers, many connections from one
// address, bodies past the cap however they are framed, framing that two readers could read two
// ways.

#include <nlohmann/json.hpp>

#include <memory>
#include <thread>
#include <vector>

#include "RawClient.h"
#include "ScoresFixture.h"

namespace scorestest {
namespace {

std::string postHead(const std::string& extra) {
    return "POST /submit HTTP/1.1\r\nHost: scores\r\nContent-Type: application/x-www-form-urlencoded\r\n" + extra + "\r\n";
}

std::string chunk(const std::string& data) {
    char size[16];
    snprintf(size, sizeof size, "%zx\r\n", data.size());
    return size + data + "\r\n";
}

TEST_F(ScoresFixture, FramingThatCouldBeReadTwoWaysOrPassesTheCapIsRefused) {
    start();
    const std::string body = "ress=" + ress("60", "10", "Tom");
    const std::string len = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    struct Case {
        const char* what;
        std::string request;
        const char* status;
    };
    const Case cases[] = {
        {"a chunked body within the cap is read", postHead("Transfer-Encoding: chunked\r\n") + chunk(body) + "0\r\n\r\n", "200"},
        {"two Content-Length headers", postHead(len + len) + body, "400"},
        {"two different Content-Length headers", postHead(len + "Content-Length: 3\r\n") + body, "400"},
        {"Content-Length with Transfer-Encoding", postHead(len + "Transfer-Encoding: chunked\r\n") + chunk(body) + "0\r\n\r\n", "400"},
        {"a Content-Length past the cap, body never sent", postHead("Content-Length: 200000000\r\n"), "413"},
        // Never finished: an answer comes only if the cap is applied while the chunks arrive.
        {"chunks past the cap", postHead("Transfer-Encoding: chunked\r\n") + chunk(std::string(3000, 'A')) +
                                    chunk(std::string(3000, 'A')) + chunk(std::string(3000, 'A')), "413"},
    };
    for (auto& c : cases) {
        RawClient raw(running->port);
        raw.stopAtAnswer = true;
        raw.send(c.request);
        const std::string got = raw.read(3000);
        EXPECT_EQ(got.substr(0, 12), std::string("HTTP/1.1 ") + c.status) << c.what << ": " << got;
    }
    EXPECT_EQ(nlohmann::json::parse(get("/top.json")).size(), 1u) << "only the well-framed run is stored";
}

TEST_F(ScoresFixture, AnEndlessChunkedBodyIsCutOffNotReadWhole) {
    start();
    RawClient raw(running->port);
    ASSERT_TRUE(raw.send(postHead("Transfer-Encoding: chunked\r\n")));
    // Keep sending until the server stops taking it; a server that reads it whole takes all.
    const std::string piece = chunk(std::string(60000, 'A'));
    size_t sent = 0;
    while (sent < 200u * 1000 * 1000 && raw.send(piece)) {
        sent += piece.size();
        if (raw.read(0).find("413") != std::string::npos) break;
    }
    EXPECT_LT(sent, 50u * 1000 * 1000) << "the server went on reading a body long past its cap";
}

TEST_F(ScoresFixture, SlowClientsAreCutAtTheirDeadlineAndNeverStopOthers) {
    store = scores::openSqlite((folder.path / "scores.sqlite").string());
    running = std::make_unique<Running>(*store, log, [](scores::HttpServer& s) { s.limits.requestSeconds = 2; });
    running->service.limiter.burst = 1000;
    // Far more slow connections than any thread pool, spread over addresses under the cap.
    std::vector<std::unique_ptr<RawClient>> slow;
    for (int i = 0; i < 120; ++i) {
        slow.push_back(std::make_unique<RawClient>(running->port, "127.0.1." + std::to_string(2 + i / 20)));
        slow.back()->send("POST /submit HTTP/1.1\r\n");
    }
    // They trickle a header byte at a time, each within the idle timeout, never finishing.
    for (int tick = 0; tick < 3; ++tick) {
        for (auto& c : slow) c->send("X");
        EXPECT_EQ(post(ress("60", std::to_string(tick), "Tom")).first, 200) << "a normal request among slow ones";
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    }
    // By the deadline every slow one is closed by the server.
    int closed = 0;
    for (auto& c : slow) {
        c->send("X");
        c->read(4000);
        closed += c->closed;
    }
    EXPECT_EQ(closed, 120);
    EXPECT_NE(log.str().find("a request past its deadline"), std::string::npos);
}

TEST_F(ScoresFixture, OneAddressHoldsOnlyItsShareOfConnections) {
    store = scores::openSqlite((folder.path / "scores.sqlite").string());
    running = std::make_unique<Running>(*store, log, [](scores::HttpServer& s) { s.limits.connectionsPerAddress = 8; });
    std::vector<std::unique_ptr<RawClient>> held;
    for (int i = 0; i < 8; ++i) held.push_back(std::make_unique<RawClient>(running->port, "127.0.2.1"));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    RawClient extra(running->port, "127.0.2.1");
    extra.read(2000);
    EXPECT_TRUE(extra.closed) << "a ninth connection from the same address";
    RawClient other(running->port, "127.0.2.2");
    other.stopAtAnswer = true;
    other.send("GET /top.json HTTP/1.1\r\nHost: scores\r\n\r\n");
    EXPECT_EQ(other.read(2000).substr(0, 12), "HTTP/1.1 200") << "another address is served";
    held.clear();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    RawClient again(running->port, "127.0.2.1");
    again.stopAtAnswer = true;
    again.send("GET /top.json HTTP/1.1\r\nHost: scores\r\n\r\n");
    EXPECT_EQ(again.read(2000).substr(0, 12), "HTTP/1.1 200") << "the address's connections were given back";
}

TEST_F(ScoresFixture, TheListenQueueHoldsABurstOfConnects) {
    start();
    // ss shows a listening socket's backlog as its Send-Q.
    const std::string cmd = "ss -Hltn 'sport = :" + std::to_string(running->port) + "' 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_TRUE(p);
    char line[512] = "";
    const bool got = fgets(line, sizeof line, p) != nullptr;
    pclose(p);
    if (!got) GTEST_SKIP() << "ss (iproute2) is not installed";
    char state[32];
    long recvq = 0, sendq = 0;
    ASSERT_EQ(sscanf(line, "%31s %ld %ld", state, &recvq, &sendq), 3) << line;
    EXPECT_GE(sendq, 1024) << line;
}

}  // namespace
}  // namespace scorestest
