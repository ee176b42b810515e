/*
 * Checks an HTTP client that is answered by a function in the test instead of a network. Sending
 * only queues a request; poll asks the responder and then calls either the answer handler or the
 * error handler. A request sent from inside a handler waits for the next poll, and the requests
 * stay listed for inspection after they are answered.
 */
#include "platform/headless/HeadlessHttp.h"

#include <gtest/gtest.h>

namespace {

using platform::HeadlessHttp;
using platform::HttpRequest;

HttpRequest post(const std::string& url, const std::string& body) {
    return {"POST", url, "application/x-www-form-urlencoded", body};
}

struct Outcome {
    std::vector<std::pair<int, std::string>> answers;
    std::vector<std::string> errors;
};

// The handlers keep a reference to `outcome`, so it must outlive the poll that answers the
// request.
void send(HeadlessHttp& http, const HttpRequest& request, Outcome& outcome) {
    http.send(
        request, [&outcome](int status, const std::string& body) { outcome.answers.emplace_back(status, body); },
        [&outcome](const std::string& error) { outcome.errors.push_back(error); });
}

TEST(HeadlessHttp, AnswersOnlyWhenPolled) {
    HeadlessHttp http;
    int asked = 0;
    http.responder = [&](const HttpRequest& r) -> std::optional<std::pair<int, std::string>> {
        ++asked;
        if (r.url.ends_with("/missing")) return std::pair{404, std::string("not here")};
        return std::pair{200, "echo:" + r.body};
    };
    Outcome outcome;
    send(http, post("https://scores.example/submit", "score=12"), outcome);
    send(http, post("https://scores.example/missing", ""), outcome);
    EXPECT_TRUE(outcome.answers.empty());
    // The responder is asked during poll, not during send, so a test may still change it after
    // sending.
    EXPECT_EQ(asked, 0);

    http.poll();
    // Answers come in the order of sending, and a 404 counts as an answer, not as an error.
    EXPECT_EQ(outcome.answers, (std::vector<std::pair<int, std::string>>{{200, "echo:score=12"}, {404, "not here"}}));
    EXPECT_TRUE(outcome.errors.empty());
    http.poll();
    EXPECT_EQ(outcome.answers.size(), 2u) << "each request is answered once";

    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_EQ(http.requests[0].method, "POST");
    EXPECT_EQ(http.requests[0].url, "https://scores.example/submit");
    EXPECT_EQ(http.requests[0].contentType, "application/x-www-form-urlencoded");
    EXPECT_EQ(http.requests[0].body, "score=12");
}

TEST(HeadlessHttp, NoAnswerMeansNoNetwork) {
    HeadlessHttp unset;
    HeadlessHttp refusing;
    refusing.responder = [](const HttpRequest&) { return std::nullopt; };
    // A client without a responder and one whose responder returns nothing must end the same way:
    // one error and no answer.
    for (HeadlessHttp* http : {&unset, &refusing}) {
        Outcome outcome;
        send(*http, post("https://scores.example/submit", ""), outcome);
        EXPECT_TRUE(outcome.errors.empty());
        http->poll();
        EXPECT_TRUE(outcome.answers.empty());
        EXPECT_EQ(outcome.errors, std::vector<std::string>{"no network in headless mode"});
    }
}

TEST(HeadlessHttp, RequestSentFromAHandlerWaitsForTheNextPoll) {
    HeadlessHttp http;
    http.responder = [](const HttpRequest& r) { return std::optional{std::pair{200, r.body}}; };
    Outcome outcome;
    // The first answer is not recorded; its handler only sends the second request. An empty
    // outcome after the first poll therefore shows that the second request was held back.
    http.send(
        post("https://scores.example/a", "first"),
        [&](int, const std::string&) { send(http, post("https://scores.example/b", "second"), outcome); },
        [](const std::string&) {});
    http.poll();
    EXPECT_TRUE(outcome.answers.empty());
    http.poll();
    EXPECT_EQ(outcome.answers, (std::vector<std::pair<int, std::string>>{{200, "second"}}));
}

}  // namespace
