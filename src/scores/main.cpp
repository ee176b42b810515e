// cathall-scores --listen HOST:PORT --db FILE|postgresql://... --signing-text-file FILE [...]
// cathall-scores admin --db FILE|postgresql://... COMMAND [...]

#include <pthread.h>

#include <charconv>
#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

#include "scores/Service.h"
#include "shell/ScoreRecord.h"

namespace {

const char* kUsage = R"(cathall-scores: the high-score service of Cat Hall.

Usage:
  cathall-scores --listen HOST:PORT --db FILE|postgresql://... --signing-text-file FILE [OPTIONS]
  cathall-scores admin --db FILE|postgresql://... COMMAND

  --listen HOST:PORT           where to listen (port 0: any free port, printed at start)
  --db FILE                    an SQLite file (made when absent)
  --db postgresql://...        a PostgreSQL database (libpq connection URI)
  --signing-text-file FILE     the 11 characters the game signs its scores with
  --burst N                    submissions a client address may send at once (default 10)
  --refill-seconds S           then one more every S seconds (default 6)
  --repeat-window S            the same body again within S seconds is stored once (default 600, 0: off)
  --allow-origin ORIGIN        a web page origin that may read the answers (CORS), such as
                               https://play.example; may be given again; * for any; none by default
  --trust-proxy ADDR           a reverse proxy's address: its requests are counted by the last
                               X-Forwarded-For address, its connections are not capped; may be given again
  --connections-per-address N  open connections one address may hold (default 32, 0: no cap)
  --request-seconds S          time for the whole of one request, headers, body and answer (default 10)
  --threads N                  threads answering submissions (default 16); boards and pages
                               have 8 of their own
  --pool N                     connections to PostgreSQL for submissions (default 16); boards
                               and pages have half as many more

Admin commands (beside a running service, on the same database):
  remove ID          remove one run (IDs: see suspicious and top)
  ban NAME           refuse the name from now on and remove its runs
  unban NAME         take the name off the ban list
  suspicious [N]     runs whose body came more than once or whose score their time cannot reach
  top [N]            the best N runs with their IDs (default 20)
  backup FILE        an online copy of an SQLite database into a new FILE (PostgreSQL: pg_dump)

POST /submit takes the form field ress and answers rank=N=of M||P%; GET / is the high-score
page of the best 100 runs; GET /top.json?from=&count=&window=day|week|all&level= a board as JSON,
GET /around.json?rank=N the runs around a place; GET /healthz checks the database, GET /metrics
gives the Prometheus text format.
)";

bool number(const std::string& v, double& out) {
    auto r = std::from_chars(v.data(), v.data() + v.size(), out);
    return r.ec == std::errc() && r.ptr == v.data() + v.size();
}

std::string tsv(const std::string& s) {
    std::string out;
    for (char c : s) out += (c == '\t' || c == '\n') ? ' ' : c;
    return out;
}

int admin(int argc, char** argv) {
    std::string db;
    std::vector<std::string> words;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--db" && i + 1 < argc) db = argv[++i];
        else words.push_back(a);
    }
    if (db.empty() || words.empty()) {
        std::cerr << "cathall-scores admin: --db and a command are needed (try --help)\n";
        return 2;
    }
    const std::string cmd = words[0];
    const std::string arg = words.size() > 1 ? words[1] : "";
    auto count = [&](int fallback) {
        double n = fallback;
        if (!arg.empty() && (!number(arg, n) || n < 1 || n > 100000)) return -1;
        return static_cast<int>(n);
    };
    try {
        auto store = scores::openStore(db, 1);
        if (cmd == "remove" && words.size() == 2) {
            double id = 0;
            if (!number(arg, id)) return std::cerr << "cathall-scores admin: remove takes a run's ID\n", 2;
            if (!store->remove(static_cast<int64_t>(id))) return std::cerr << "no run " << arg << "\n", 1;
            std::cout << "removed run " << arg << "\n";
        } else if (cmd == "ban" && words.size() == 2) {
            std::cout << "banned; removed " << store->ban(arg) << " runs\n";
        } else if (cmd == "unban" && words.size() == 2) {
            if (!store->unban(arg)) return std::cerr << "that name was not banned\n", 1;
            std::cout << "unbanned\n";
        } else if ((cmd == "suspicious" || cmd == "top") && words.size() <= 2) {
            const int n = count(cmd == "top" ? 20 : 100);
            if (n < 0) return std::cerr << "cathall-scores admin: " << cmd << " takes a count from 1 to 100000\n", 2;
            std::cout << "id\tplace\tscore\ttime\tsubmitted\tname" << (cmd == "suspicious" ? "\twhy" : "") << "\n";
            if (cmd == "top") {
                for (auto& p : store->board({1, 0, 0, n}))
                    std::cout << p.run.id << "\t" << p.place << "\t" << p.run.score << "\t" << p.run.time << "\t"
                              << p.run.submitted << "\t" << tsv(p.run.name) << "\n";
            } else {
                for (auto& s : store->suspects(n))
                    std::cout << s.run.id << "\t-\t" << s.run.score << "\t" << s.run.time << "\t" << s.run.submitted << "\t"
                              << tsv(s.run.name) << "\t" << s.why << "\n";
            }
        } else if (cmd == "backup" && words.size() == 2) {
            store->backup(arg);
            std::cout << "backed up to " << arg << "\n";
        } else {
            std::cerr << "cathall-scores admin: unknown command '" << cmd << "' (try --help)\n";
            return 2;
        }
    } catch (const std::exception& e) {
        std::cerr << "cathall-scores admin: " << e.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "admin") return admin(argc, argv);
    std::string listen, db, signingFile;
    double burst = 10, refill = 6, repeat = 600, perAddress = 32, requestSeconds = 10, threads = 16, pool = 16;
    std::vector<std::string> origins, proxies;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        auto positive = [&](double& out, double lo) { return value(v) && number(v, out) && out >= lo; };
        if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (a == "--listen") {
            ok = value(listen);
        } else if (a == "--db") {
            ok = value(db);
        } else if (a == "--signing-text-file") {
            ok = value(signingFile);
        } else if (a == "--burst" || a == "--refill-seconds") {
            double d = 0;
            ok = positive(d, 0) && d > 0;
            (a == "--burst" ? burst : refill) = d;
        } else if (a == "--repeat-window") {
            ok = positive(repeat, 0);
        } else if (a == "--connections-per-address") {
            ok = positive(perAddress, 0);
        } else if (a == "--request-seconds") {
            ok = positive(requestSeconds, 1);
        } else if (a == "--threads") {
            ok = positive(threads, 1) && threads <= 1024;
        } else if (a == "--pool") {
            ok = positive(pool, 1) && pool <= 1024;
        } else if (a == "--allow-origin") {
            ok = value(v) && !v.empty();
            origins.push_back(v);
        } else if (a == "--trust-proxy") {
            ok = value(v) && !v.empty();
            proxies.push_back(v);
        } else {
            ok = false;
        }
        if (!ok) {
            std::cerr << "cathall-scores: bad option '" << a << "' (try --help)\n";
            return 2;
        }
    }
    if (listen.empty() || db.empty() || signingFile.empty()) {
        std::cerr << "cathall-scores: --listen, --db and --signing-text-file are all needed (try --help)\n";
        return 2;
    }
    const size_t colon = listen.rfind(':');
    int port = -1;
    if (colon != std::string::npos) {
        auto r = std::from_chars(listen.data() + colon + 1, listen.data() + listen.size(), port);
        if (r.ec != std::errc() || r.ptr != listen.data() + listen.size() || port < 0 || port > 65535) port = -1;
    }
    if (port < 0) {
        std::cerr << "cathall-scores: --listen takes HOST:PORT, such as 127.0.0.1:8088\n";
        return 2;
    }
    const std::string host = listen.substr(0, colon);
    std::ifstream in(signingFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string signing = text.str();
    while (!signing.empty() && (signing.back() == '\n' || signing.back() == '\r')) signing.pop_back();
    if (!in || shell::utf16Length(signing) != 11) {
        std::cerr << "cathall-scores: " << signingFile << " must hold the 11-character signing text\n";
        return 2;
    }
    try {
        auto store = scores::openStore(db, static_cast<int>(pool));
        scores::Service service(*store, signing, std::cout);
        service.limiter.burst = burst;
        service.limiter.refillSeconds = refill;
        service.repeatSeconds = static_cast<int64_t>(repeat);
        service.allowOrigins = origins;
        service.trustedProxies = proxies;
        service.server.uncappedAddresses = proxies;
        service.server.limits.connectionsPerAddress = static_cast<int>(perAddress);
        service.server.limits.requestSeconds = static_cast<int>(requestSeconds);
        service.server.laneThreads.back() = static_cast<int>(threads);
        // SIGTERM and SIGINT are waited for, not handled: the server's threads never see them.
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGTERM);
        sigaddset(&stopSignals, SIGINT);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
        std::signal(SIGPIPE, SIG_IGN);
        try {
            port = service.server.listen(host, port);
        } catch (const std::exception&) {
            std::cerr << "cathall-scores: cannot listen on " << listen << "\n";
            return 1;
        }
        std::cout << "cathall-scores: listening on " << host << ":" << port << std::endl;
        int sig = 0;
        sigwait(&stopSignals, &sig);
        service.server.stop();
    } catch (const std::exception& e) {
        std::cerr << "cathall-scores: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
