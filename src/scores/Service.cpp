#include "scores/Service.h"

#include <nlohmann/json.hpp>

#include <ostream>

#include "scores/Submission.h"

namespace scores {

std::string answerText(const Standing& s) {
    const int64_t others = s.runs - 1;
    const int64_t share = others > 0 ? s.beaten * 100 / others : 100;
    return "rank=" + std::to_string(s.place) + "=of " + std::to_string(s.runs) + "||" + std::to_string(share) + "%";
}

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

Service::Service(Store& store, std::string signingText, std::ostream& log)
    : store_(store), signingText_(std::move(signingText)), log_(log) {
    server.limits.maxBody = kMaxBody;
    server.handler = [this](const HttpRequest& req) { return handle(req); };
    server.refused = [this](const std::string& why, const std::string& client) {
        note("refused " + why + " from " + client);
    };
}

HttpResponse Service::handle(const HttpRequest& req) {
    HttpResponse res;
    if (req.path == "/submit" && req.method == "POST") {
        // A record in the address would land in every proxy's log: only the body counts.
        if (req.target.find('?') != std::string::npos) {
            res.status = 400;
            res.body = "the record belongs in the body, not the address";
            note("POST /submit 400 a query in the address");
            return res;
        }
        std::string ress;
        for (auto& [k, v] : formFields(req.body))
            if (k == "ress") {
                ress = v;
                break;
            }
        auto [status, text] = submit(ress, req.client);
        res.status = status;
        res.body = text;
        return res;
    }
    if (req.path == "/" && (req.method == "GET" || req.method == "HEAD")) {
        res.body = page();
        res.contentType = "text/html; charset=utf-8";
        note("GET / 200");
        return res;
    }
    if (req.path == "/top.json" && (req.method == "GET" || req.method == "HEAD")) {
        res.body = topJson();
        res.contentType = "application/json";
        note("GET /top.json 200");
        return res;
    }
    res.status = 404;
    res.body = "not found";
    return res;
}

void Service::note(const std::string& line) {
    std::lock_guard<std::mutex> lock(logMutex_);
    log_ << line << std::endl;
}

std::pair<int, std::string> Service::submit(const std::string& ress, const std::string& client) {
    if (!limiter.take(client)) {
        note("POST /submit 429 too many submissions from " + client);
        return {429, "too many submissions, try again later"};
    }
    std::string why;
    const auto run = readSubmission(ress, signingText_, why);
    if (!run) {
        note("POST /submit 400 " + why);
        return {400, why};
    }
    try {
        const Standing st = store_.add(*run);
        note("POST /submit 200 score " + std::to_string(run->score) + " place " + std::to_string(st.place) + " of " +
             std::to_string(st.runs));
        return {200, answerText(st)};
    } catch (const std::exception& e) {
        note(std::string("POST /submit 500 ") + e.what());
        return {500, "the run could not be stored"};
    }
}

std::vector<std::pair<int, Run>> Service::topPlaces() {
    std::vector<std::pair<int, Run>> out;
    int place = 0, shown = 0;
    int32_t previous = 0;
    for (const Run& r : store_.top(kTopRuns)) {
        ++shown;
        if (shown == 1 || r.score != previous) place = shown;
        previous = r.score;
        out.emplace_back(place, r);
    }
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

std::string Service::topJson() {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [place, r] : topPlaces()) {
        list.push_back({{"place", place}, {"name", r.name}, {"score", r.score}, {"time", r.time}});
    }
    return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace scores
