#pragma once
// A high-score service on a loopback port of its own, over a store in a temporary folder.

#include <gtest/gtest.h>
#include <httplib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/OwnedTempFolder.h"
#include "runtime/Digest.h"
#include "scores/Service.h"

namespace scorestest {

inline const std::string kSigning = "cathall-dev";

// The Base64 text of a record built field by field, so that tests can break any one of them.
inline std::string ress(const std::string& time, const std::string& score, const std::string& name,
                        const std::string& signature = "", const std::string& game = "1405",
                        const std::string& level = "1") {
    const std::string sig = signature.empty() ? rt::md5Hex(score + kSigning) : signature;
    return rt::base64(time + "||" + game + "||" + level + "||" + score + "||" + sig + "||" + name);
}

// A scratch folder of the test's own, as a path (platform/OwnedTempFolder.h: removed at the end,
// or swept by a later test program when this one was killed).
struct TempFolder {
    platform::OwnedTempFolder owned{"cathall-scores"};
    std::filesystem::path path = owned.path;
    TempFolder() {
        if (path.empty()) throw std::runtime_error("cannot make a temporary folder: " + owned.why);
    }
};

struct Running {
    scores::Service service;
    int port = 0;
    // `tune` may change the server's limits before it listens.
    Running(scores::Store& store, std::ostream& log, const std::function<void(scores::HttpServer&)>& tune = {})
        : service(store, kSigning, log) {
        if (tune) tune(service.server);
        port = service.server.listen("127.0.0.1", 0);
    }
    ~Running() { service.server.stop(); }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
};

struct ScoresFixture : ::testing::Test {
    TempFolder folder;
    std::unique_ptr<scores::Store> store;
    std::ostringstream log;
    std::unique_ptr<Running> running;

    void start(std::unique_ptr<scores::Store> s = nullptr) {
        store = s ? std::move(s) : scores::openSqlite((folder.path / "scores.sqlite").string());
        running = std::make_unique<Running>(*store, log);
        // Room for every case; the rate limit's own test narrows it, and the test of bodies
        // sent again sets its window.
        running->service.limiter.burst = 1000;
        running->service.repeatSeconds = 0;
    }
    void TearDown() override { running.reset(); }
    httplib::Client client() {
        httplib::Client c("127.0.0.1", running->port);
        c.set_read_timeout(5, 0);
        return c;
    }
    // Posts one record; gives status and body.
    std::pair<int, std::string> post(const std::string& ressValue) {
        auto c = client();
        auto r = c.Post("/submit", httplib::Params{{"ress", ressValue}});
        if (!r) return {0, ""};
        return {r->status, r->body};
    }
    std::string get(const std::string& path) {
        auto c = client();
        auto r = c.Get(path.c_str());
        return r ? r->body : "";
    }
};

}  // namespace scorestest
