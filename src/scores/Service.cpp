#include "scores/Service.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <chrono>
#include <ctime>
#include <ostream>

#include "runtime/Digest.h"
#include "scores/Submission.h"

namespace scores {

std::string answerText(const Standing& s) {
    // A lone run has no others to divide by and gets 100. Otherwise the share is rounded down:
    // place 2 of 5 with 1 beaten is 1 * 100 / 4, giving "rank=2=of 5||25%".
    const int64_t others = s.runs - 1;
    const int64_t share = others > 0 ? s.beaten * 100 / others : 100;
    return "rank=" + std::to_string(s.place) + "=of " + std::to_string(s.runs) + "||" + std::to_string(share) + "%";
}

// Works byte by byte in one pass, so the ampersands it adds are not escaped again. The bytes of
// multi-byte UTF-8 characters match no case and are copied as they are.
std::string escapeHtml(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

int64_t dayStart(int64_t t) { return t - ((t % 86400) + 86400) % 86400; }

int64_t weekStart(int64_t t) {
    // 1 January 1970 was a Thursday: Monday is three days on.
    const int64_t day = dayStart(t) / 86400;
    return (day - (((day - 4) % 7) + 7) % 7) * 86400;
}

void Metrics::request(const std::string& route, int status, double seconds) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++requests_[{route, status}];
    Latency& l = latency_[route];
    for (size_t i = 0; i < std::size(kBuckets); ++i)
        if (seconds <= kBuckets[i]) ++l.counts[i];
    ++l.n;
    l.sum += seconds;
}

void Metrics::refusal(const std::string& reason) {
    std::lock_guard<std::mutex> lock(mutex_);
    ++refusals_[reason];
}

std::string Metrics::text(int64_t runsStored) {
    // Label values are the service's own fixed texts; quotes and backslashes are escaped anyway.
    auto label = [](const std::string& v) {
        std::string out;
        for (char c : v) {
            if (c == '"' || c == '\\') out += '\\';
            out += c == '\n' ? ' ' : c;
        }
        return out;
    };
    std::lock_guard<std::mutex> lock(mutex_);
    std::string t;
    t += "# HELP cathall_scores_requests_total Requests answered, by route and status.\n"
         "# TYPE cathall_scores_requests_total counter\n";
    for (auto& [k, n] : requests_)
        t += "cathall_scores_requests_total{route=\"" + label(k.first) + "\",status=\"" + std::to_string(k.second) +
             "\"} " + std::to_string(n) + "\n";
    t += "# HELP cathall_scores_request_seconds Time to answer a request, by route.\n"
         "# TYPE cathall_scores_request_seconds histogram\n";
    for (auto& [route, l] : latency_) {
        const std::string r = label(route);
        for (size_t i = 0; i < std::size(kBuckets); ++i) {
            char le[32];
            snprintf(le, sizeof le, "%g", kBuckets[i]);
            t += "cathall_scores_request_seconds_bucket{route=\"" + r + "\",le=\"" + le + "\"} " +
                 std::to_string(l.counts[i]) + "\n";
        }
        t += "cathall_scores_request_seconds_bucket{route=\"" + r + "\",le=\"+Inf\"} " + std::to_string(l.n) + "\n";
        char sum[64];
        snprintf(sum, sizeof sum, "%.6f", l.sum);
        t += "cathall_scores_request_seconds_sum{route=\"" + r + "\"} " + sum + "\n";
        t += "cathall_scores_request_seconds_count{route=\"" + r + "\"} " + std::to_string(l.n) + "\n";
    }
    t += "# HELP cathall_scores_refusals_total Submissions and connections turned away, by reason.\n"
         "# TYPE cathall_scores_refusals_total counter\n";
    for (auto& [reason, n] : refusals_)
        t += "cathall_scores_refusals_total{reason=\"" + label(reason) + "\"} " + std::to_string(n) + "\n";
    t += "# HELP cathall_scores_runs_stored Runs stored.\n# TYPE cathall_scores_runs_stored gauge\n";
    t += "cathall_scores_runs_stored " + std::to_string(runsStored) + "\n";
    return t;
}

Service::Service(Store& store, std::string signingText, std::ostream& log)
    : store_(store), signingText_(std::move(signingText)), log_(log) {
    now = [] { return static_cast<int64_t>(std::time(nullptr)); };
    server.limits.maxBody = kMaxBody;
    server.handler = [this](const HttpRequest& req) { return handle(req); };
    // Submissions wait on the database's writes; boards, pages and health never queue behind them.
    server.laneThreads = {8, 16};
    server.laneOf = [](const HttpRequest& req) -> size_t { return req.path == "/submit" && req.method == "POST" ? 1 : 0; };
    server.refused = [this](const std::string& why, const std::string& client) {
        metrics.refusal(why);
        note("refused " + why + " from " + client);
    };
}

void Service::note(const std::string& line) {
    std::string one = line;
    for (char& c : one)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    std::lock_guard<std::mutex> lock(logMutex_);
    log_ << one << std::endl;
}

std::string Service::clientOf(const HttpRequest& req) const {
    for (auto& p : trustedProxies) {
        if (p != req.client) continue;
        // The proxy adds the address it saw last; what comes before it the client may have made up.
        std::string xff = req.header("x-forwarded-for");
        const size_t comma = xff.rfind(',');
        std::string last = comma == std::string::npos ? xff : xff.substr(comma + 1);
        while (!last.empty() && last.front() == ' ') last.erase(0, 1);
        while (!last.empty() && last.back() == ' ') last.pop_back();
        return last.empty() ? req.client : last;
    }
    return req.client;
}

HttpResponse Service::handle(const HttpRequest& req) {
    const auto start = std::chrono::steady_clock::now();
    std::string routeName = "other";
    HttpResponse res = route(req, routeName);
    const std::string origin = req.header("origin");
    if (!origin.empty()) {
        for (auto& o : allowOrigins) {
            if (o != "*" && o != origin) continue;
            res.headers.push_back({"Access-Control-Allow-Origin", o == "*" ? "*" : origin});
            if (o != "*") res.headers.push_back({"Vary", "Origin"});
            if (req.method == "OPTIONS") {
                res.headers.push_back({"Access-Control-Allow-Methods", "GET, POST, OPTIONS"});
                res.headers.push_back({"Access-Control-Allow-Headers", "Content-Type"});
                res.headers.push_back({"Access-Control-Max-Age", "600"});
            }
            break;
        }
    }
    metrics.request(routeName, res.status, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return res;
}

bool Service::boardQuery(const HttpRequest& req, BoardQuery& q, std::string& why) {
    auto number = [&](const char* name, int64_t& out, int64_t lo, int64_t hi) {
        const std::string v = req.param(name);
        if (v.empty()) return true;
        int64_t n = 0;
        auto r = std::from_chars(v.data(), v.data() + v.size(), n);
        if (r.ec != std::errc() || r.ptr != v.data() + v.size() || n < lo || n > hi) {
            why = std::string(name) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            return false;
        }
        out = n;
        return true;
    };
    int64_t level = 1, count = kTopRuns, from = 0;
    if (!number("level", level, 1, 1000) || !number("count", count, 1, kTopRuns) || !number("from", from, 0, INT64_MAX / 2))
        return false;
    const std::string window = req.param("window", "all");
    if (window == "day" || window == "today") q.since = dayStart(now());
    else if (window == "week") q.since = weekStart(now());
    else if (window == "all") q.since = 0;
    else return why = "window must be day, week or all", false;
    q.level = static_cast<int>(level);
    q.count = static_cast<int>(count);
    q.from = from;
    return true;
}

HttpResponse Service::route(const HttpRequest& req, std::string& routeName) {
    HttpResponse res;
    const bool get = req.method == "GET" || req.method == "HEAD";
    static const char* const known[] = {"/submit", "/", "/top.json", "/around.json", "/healthz", "/metrics"};
    for (const char* k : known)
        if (req.path == k) routeName = k;
    if (req.method == "OPTIONS" && routeName != "other") {
        res.status = 204;
        return res;
    }
    if (req.path == "/submit" && req.method == "POST") {
        // A record in the address would land in every proxy's log: only the body counts.
        if (req.target.find('?') != std::string::npos) {
            res.status = 400;
            res.body = "the record belongs in the body, not the address";
            metrics.refusal("a query in the address");
            note("POST /submit 400 a query in the address");
            return res;
        }
        std::string ress;
        for (auto& [k, v] : formFields(req.body))
            if (k == "ress") {
                ress = v;
                break;
            }
        auto [status, text] = submit(ress, clientOf(req));
        res.status = status;
        res.body = text;
        return res;
    }
    if (req.path == "/" && get) {
        res.body = page();
        res.contentType = "text/html; charset=utf-8";
        note("GET / 200");
        return res;
    }
    if ((req.path == "/top.json" || req.path == "/around.json") && get) {
        BoardQuery q;
        std::string why;
        bool ok = boardQuery(req, q, why);
        if (ok && req.path == "/around.json") {
            int64_t place = 0;
            const std::string v = req.param("rank");
            auto r = std::from_chars(v.data(), v.data() + v.size(), place);
            ok = !v.empty() && r.ec == std::errc() && r.ptr == v.data() + v.size() && place >= 1;
            if (!ok) why = "rank must be a place from 1 on";
            q.from = std::max<int64_t>(0, place - 1 - kAround);
            q.count = 2 * kAround + 1;
        }
        if (!ok) {
            res.status = 400;
            res.body = why;
            note("GET " + req.path + " 400 " + why);
            return res;
        }
        try {
            res.body = boardJson(q);
        } catch (const std::exception& e) {
            res.status = 500;
            res.body = "the board could not be read";
            note("GET " + req.path + " 500 " + e.what());
            return res;
        }
        res.contentType = "application/json";
        note("GET " + req.path + " 200");
        return res;
    }
    if (req.path == "/healthz" && get) {
        try {
            store_.check();
            res.body = "ok\n";
        } catch (const std::exception& e) {
            res.status = 503;
            res.body = "the database cannot be reached\n";
            note(std::string("GET /healthz 503 ") + e.what());
        }
        return res;
    }
    if (req.path == "/metrics" && get) {
        int64_t stored = -1;
        try {
            stored = store_.runCount();
        } catch (const std::exception&) {
        }
        res.body = metrics.text(stored);
        res.contentType = "text/plain; version=0.0.4; charset=utf-8";
        return res;
    }
    res.status = routeName == "other" ? 404 : 405;
    res.body = routeName == "other" ? "not found" : "method not allowed";
    return res;
}

std::pair<int, std::string> Service::submit(const std::string& ress, const std::string& client) {
    if (!limiter.take(client)) {
        metrics.refusal("too many submissions");
        note("POST /submit 429 too many submissions from " + client);
        return {429, "too many submissions, try again later"};
    }
    std::string why;
    auto run = readSubmission(ress, signingText_, why);
    if (!run) {
        metrics.refusal(why);
        note("POST /submit 400 " + why);
        return {400, why};
    }
    try {
        if (store_.banned(run->name)) {
            metrics.refusal("a banned name");
            note("POST /submit 403 a banned name");
            return {403, "this name may not send scores"};
        }
        run->submitted = now();
        const Standing st = store_.add(*run, rt::md5Hex(ress), repeatSeconds);
        note("POST /submit 200 score " + std::to_string(run->score) + " place " + std::to_string(st.place) + " of " +
             std::to_string(st.runs) + (st.repeated ? " (sent again: stored once)" : ""));
        return {200, answerText(st)};
    } catch (const std::exception& e) {
        note(std::string("POST /submit 500 ") + e.what());
        return {500, "the run could not be stored"};
    }
}

std::vector<std::pair<int, Run>> Service::topPlaces() {
    std::vector<std::pair<int, Run>> out;
    for (auto& p : store_.board({1, 0, 0, kTopRuns})) out.emplace_back(static_cast<int>(p.place), p.run);
    return out;
}

std::string Service::page() {
    std::string rows;
    for (const auto& [place, r] : topPlaces()) {
        rows += "<tr><td>" + std::to_string(place) + "</td><td>" + escapeHtml(r.name) + "</td><td>" +
                std::to_string(r.score) + "</td><td>" + std::to_string(r.time / 60) + " Min " +
                std::to_string(r.time % 60) + " Sec</td></tr>\n";
    }
    return "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Cat Hall high scores</title>"
           "<style>body{font-family:sans-serif;background:#FFF4DC;color:#3B2A20}table{border-collapse:collapse}"
           "td,th{padding:4px 12px;border-bottom:1px solid #E0D0B0}</style></head><body>\n"
           "<h1>Cat Hall high scores</h1>\n<table>\n<tr><th>Place</th><th>Name</th><th>Score</th><th>Time</th></tr>\n" +
           rows + "</table>\n</body></html>\n";
}

std::string Service::boardJson(const BoardQuery& q) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& p : store_.board(q))
        list.push_back({{"place", p.place}, {"name", p.run.name}, {"score", p.run.score}, {"time", p.run.time}});
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Service::topJson() { return boardJson({1, 0, 0, kTopRuns}); }

}  // namespace scores
