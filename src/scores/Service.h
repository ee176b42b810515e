#pragma once
// cathall-scores: POST /submit takes a signed run and answers its place; GET / is the
// high-score page and GET /top.json the same list as JSON.

#include <iosfwd>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "scores/HttpServer.h"
#include "scores/Store.h"
#include "scores/TokenBucket.h"

namespace scores {

class Service {
public:
    static constexpr size_t kMaxBody = 4096;
    static constexpr int kTopRuns = 100;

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

private:
    Store& store_;
    std::string signingText_;
    std::ostream& log_;
    std::mutex logMutex_;
    void note(const std::string& line);
};

// "rank=N=of M||P%": P is the share of the other runs this one beats (100 when it is alone).
std::string answerText(const Standing& s);
std::string escapeHtml(const std::string& text);

}  // namespace scores
