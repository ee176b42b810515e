// The service killed with SIGKILL in the middle of a stream of submissions: every run it
// acknowledged is there when it starts again, on both stores.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "PostgresServer.h"
#include "ScoresFixture.h"

namespace scorestest {
namespace {

// The service's own program, started with its port read from its first line.
struct ServiceProcess {
    pid_t pid = -1;
    int port = 0;
    ServiceProcess(const std::string& db, const std::string& signingFile) {
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        pid = fork();
        if (pid == 0) {
            dup2(out[1], 1);
            close(out[0]);
            close(out[1]);
            execl(CATHALL_SCORES_BINARY, CATHALL_SCORES_BINARY, "--listen", "127.0.0.1:0", "--db", db.c_str(),
                  "--signing-text-file", signingFile.c_str(), "--burst", "1000000", "--repeat-window", "0",
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256];
        while (f && fgets(line, sizeof line, f)) {
            const std::string l = line;
            const size_t at = l.find("listening on 127.0.0.1:");
            if (at != std::string::npos) {
                port = std::stoi(l.substr(at + 23));
                break;
            }
        }
        // The rest of its log is read and dropped, so that it never blocks on a full pipe.
        std::thread([f] {
            char buf[4096];
            while (f && fread(buf, 1, sizeof buf, f) > 0) {
            }
            if (f) fclose(f);
        }).detach();
        if (!port) throw std::runtime_error("the service did not start");
    }
    void kill9() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    ~ServiceProcess() { kill9(); }
    ServiceProcess(const ServiceProcess&) = delete;
    ServiceProcess& operator=(const ServiceProcess&) = delete;
};

void killedUnderWriteLoadLosesNothingAcknowledged(const std::string& db) {
    TempFolder folder;
    const std::string signing = (folder.path / "signing.txt").string();
    std::ofstream(signing) << kSigning;
    std::set<int> acknowledged;
    std::mutex m;
    {
        ServiceProcess service(db, signing);
        std::atomic<bool> stop{false};
        std::atomic<int> acks{0};
        std::vector<std::thread> clients;
        for (int t = 0; t < 8; ++t)
            clients.emplace_back([&, t] {
                httplib::Client c("127.0.0.1", service.port);
                c.set_read_timeout(5, 0);
                for (int i = 0; !stop && i < 50000; ++i) {
                    const int score = t * 100000 + i;
                    auto r = c.Post("/submit", httplib::Params{{"ress", ress("60", std::to_string(score), "Cat")}});
                    if (!r) break;  // the service is gone
                    if (r->status == 200) {
                        std::lock_guard<std::mutex> lock(m);
                        acknowledged.insert(score);
                        ++acks;
                    }
                }
            });
        while (acks < 300) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        service.kill9();
        stop = true;
        for (auto& t : clients) t.join();
    }
    auto store = scores::openStore(db);
    std::set<int> stored;
    for (int64_t from = 0;; from += 1000) {
        auto page = store->board({1, 0, from, 1000});
        for (auto& p : page) stored.insert(p.run.score);
        if (page.size() < 1000) break;
    }
    size_t lost = 0;
    for (int s : acknowledged) lost += !stored.count(s);
    EXPECT_GE(acknowledged.size(), 300u);
    EXPECT_EQ(lost, 0u) << "of " << acknowledged.size() << " acknowledged runs";
    EXPECT_EQ(static_cast<size_t>(store->runCount()), stored.size()) << "the tally agrees with the runs";
}

TEST(Crash, SqliteKilledUnderWriteLoadLosesNoAcknowledgedRun) {
    TempFolder folder;
    killedUnderWriteLoadLosesNothingAcknowledged((folder.path / "scores.sqlite").string());
}

TEST(Crash, PostgresKilledUnderWriteLoadLosesNoAcknowledgedRun) {
    PostgresServer pg;
    if (!pg.up) GTEST_SKIP() << "PostgreSQL skipped: " << pg.problem;
    killedUnderWriteLoadLosesNothingAcknowledged(pg.uri());
}

}  // namespace
}  // namespace scorestest
