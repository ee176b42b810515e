#pragma once
// cathall-scores: POST /submit takes a signed run and answers its place; GET / is the
// high-score page, GET /top.json and /around.json boards as JSON, GET /healthz and /metrics
// for the people who run it.

#include <atomic>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "scores/HttpServer.h"
#include "scores/Store.h"
#include "scores/TokenBucket.h"

namespace scores {

// Requests by route and status, their latency, and what was refused why, in Prometheus's
// text format.
class Metrics {
public:
    static constexpr double kBuckets[] = {0.001, 0.0025, 0.005, 0.01, 0.025, 0.05, 0.1, 0.25, 0.5, 1, 2.5};
    void request(const std::string& route, int status, double seconds);
    void refusal(const std::string& reason);
    std::string text(int64_t runsStored);

private:
    struct Latency {
        uint64_t counts[std::size(kBuckets)] = {};
        uint64_t n = 0;
        double sum = 0;
    };
    std::mutex mutex_;
    std::map<std::pair<std::string, int>, uint64_t> requests_;
    std::map<std::string, Latency> latency_;
    std::map<std::string, uint64_t> refusals_;
};

class Service {
public:
    static constexpr size_t kMaxBody = 4096;
    static constexpr int kTopRuns = 100;
    static constexpr int kAround = 5;  // runs each side of a place on /around.json

    Service(Store& store, std::string signingText, std::ostream& log);

    // The answer to one submission's body fields: status and text.
    std::pair<int, std::string> submit(const std::string& ress, const std::string& client);
    std::string page();
    std::string topJson();
    // The best runs with their places; equal scores share a place.
    std::vector<std::pair<int, Run>> topPlaces();
    // Every request the server takes in.
    HttpResponse handle(const HttpRequest& req);

    HttpServer server;
    TokenBucket limiter;
    Metrics metrics;
    // The same body again within this many seconds is answered, not stored again (0: never).
    int64_t repeatSeconds = 600;
    // Origins whose pages may read the answers ("*": any); none by default.
    std::vector<std::string> allowOrigins;
    // Proxies in front of the service: for their requests the client is the last address of
    // X-Forwarded-For, and their connections are not capped per address.
    std::vector<std::string> trustedProxies;
    // Seconds since 1970, UTC.
    std::function<int64_t()> now;

private:
    Store& store_;
    std::string signingText_;
    std::ostream& log_;
    std::mutex logMutex_;
    void note(const std::string& line);
    HttpResponse route(const HttpRequest& req, std::string& routeName);
    std::string boardJson(const BoardQuery& q);
    bool boardQuery(const HttpRequest& req, BoardQuery& q, std::string& why);
    std::string clientOf(const HttpRequest& req) const;
};

// "rank=N=of M||P%": P is the share of the other runs this one beats (100 when it is alone).
std::string answerText(const Standing& s);
std::string escapeHtml(const std::string& text);
// The first second of the UTC day, and of the UTC week (from Monday), holding `t`.
int64_t dayStart(int64_t t);
int64_t weekStart(int64_t t);

}  // namespace scores
