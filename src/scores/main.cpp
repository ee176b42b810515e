// cathall-scores --listen HOST:PORT --db FILE|postgresql://... --signing-text-file FILE

#include <charconv>
#include <pthread.h>

#include <csignal>
#include <fstream>
#include <iostream>
#include <sstream>

#include "scores/Service.h"
#include "shell/ScoreRecord.h"

namespace {

const char* kUsage = R"(cathall-scores: the high-score service of Cat Hall.

Usage:
  cathall-scores --listen HOST:PORT --db FILE|postgresql://... --signing-text-file FILE
                 [--burst N] [--refill-seconds S]

  --listen HOST:PORT        where to listen (port 0: any free port, printed at start)
  --db FILE                 an SQLite file (made when absent)
  --db postgresql://...     a PostgreSQL database (libpq connection URI)
  --signing-text-file FILE  the 11 characters the game signs its scores with
  --burst N                 submissions a client address may send at once (default 10)
  --refill-seconds S        then one more every S seconds (default 6)

POST /submit takes the form field ress and answers rank=N=of M||P%; GET / is the
high-score page of the best 100 runs, GET /top.json the same as JSON.
)";

}  // namespace

int main(int argc, char** argv) {
    std::string listen, db, signingFile;
    double burst = 10, refill = 6;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        bool ok = true;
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
            ok = value(v);
            double d = 0;
            auto r = std::from_chars(v.data(), v.data() + v.size(), d);
            ok = ok && r.ec == std::errc() && r.ptr == v.data() + v.size() && d > 0;
            (a == "--burst" ? burst : refill) = d;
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
        auto store = scores::openStore(db);
        scores::Service service(*store, signing, std::cout);
        service.limiter.burst = burst;
        service.limiter.refillSeconds = refill;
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
