#pragma once
// A PostgreSQL server of a test's own: initdb in a temporary folder, pg_ctl serving on a Unix
// socket there and nowhere else, stopped and removed afterwards. Where the server programs are
// not installed, `up` is false and `problem` says why, for the test to skip.

#include <glob.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScoresFixture.h"

namespace scorestest {

namespace fs = std::filesystem;

// The folder of initdb and pg_ctl: on PATH, or Debian's /usr/lib/postgresql/N/bin.
inline std::string serverBin() {
    glob_t g{};
    std::string found;
    if (glob("/usr/lib/postgresql/*/bin/initdb", 0, nullptr, &g) == 0 && g.gl_pathc > 0)
        found = fs::path(g.gl_pathv[g.gl_pathc - 1]).parent_path().string();
    globfree(&g);
    if (!found.empty()) return found;
    return std::system("command -v initdb >/dev/null 2>&1 && command -v pg_ctl >/dev/null 2>&1") == 0 ? "" : "-";
}

struct PostgresServer {
    TempFolder folder;
    std::string as;  // the server refuses to run as root: it runs as the postgres user then
    std::string bin;
    bool up = false;
    std::string problem;

    std::string tool(const std::string& name) const { return as + (bin.empty() ? name : bin + "/" + name); }
    PostgresServer() {
        bin = serverBin();
        if (bin == "-") {
            problem = "the PostgreSQL server programs (initdb, pg_ctl; Debian package postgresql) are not installed";
            return;
        }
        if (geteuid() == 0) {
            as = "runuser -u postgres -- ";
            if (std::system(("chown postgres " + folder.path.string()).c_str()) != 0) {
                problem = "running as root and there is no postgres user to run the server as";
                return;
            }
        }
        const std::string dir = folder.path.string();
        const std::string log = dir + "/server.log";
        if (std::system((tool("initdb") + " -D " + dir + "/data -U postgres -A trust >" + dir + "/initdb.log 2>&1").c_str()) != 0) {
            problem = "initdb failed; see " + dir + "/initdb.log";
            return;
        }
        const std::string opts = "-c listen_addresses='' -k " + dir + " -p 5432";
        up = std::system((tool("pg_ctl") + " -D " + dir + "/data -l " + log + " -w -o \"" + opts + "\" start >/dev/null 2>&1").c_str()) == 0;
        if (!up) problem = "pg_ctl could not start the server";
    }
    ~PostgresServer() {
        if (up) stop();
    }
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;
    // Stops the server at once, as a crash or a restart by its operator would.
    bool stop() {
        return std::system((tool("pg_ctl") + " -D " + folder.path.string() + "/data -m immediate -w stop >/dev/null 2>&1").c_str()) == 0;
    }
    bool start() {
        const std::string dir = folder.path.string();
        const std::string opts = "-c listen_addresses='' -k " + dir + " -p 5432";
        return std::system((tool("pg_ctl") + " -D " + dir + "/data -l " + dir + "/server.log -w -o \"" + opts +
                            "\" start >/dev/null 2>&1").c_str()) == 0;
    }
    // Runs SQL through psql; true when it succeeded.
    bool psql(const std::string& sql) const {
        return std::system((as + "psql -q -h " + folder.path.string() + " -p 5432 -U postgres -c \"" + sql +
                            "\" postgres >/dev/null 2>&1").c_str()) == 0;
    }
    std::string uri() const { return "postgresql:///postgres?host=" + folder.path.string() + "&port=5432&user=postgres"; }
};


}  // namespace scorestest
