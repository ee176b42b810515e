/*
 * Exercises CurlHttp over real sockets on the loopback address. A test queues a request with send,
 * then calls poll repeatedly until one of the two callbacks has recorded an answer or an error in
 * an Outcome. The far end is usually a server thread that accepts one connection and plays back a
 * fixed response, or a listening socket that stays silent. The redirect test from https starts a
 * Python process instead. Since callbacks hold references to their Outcome, it has to stay in
 * place for as long as they may run.
 */
#include "platform/sdl/CurlHttp.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "TempFolder.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace {

using platform::CurlHttp;
using platform::HttpRequest;

// A listening socket on the loopback address only.
class LoopbackSocket {
public:
    LoopbackSocket() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        // The port in address is still 0, so bind lets the system pick a free one and getsockname
        // writes the choice back. Connections queue in the backlog from listen on, so a client may
        // connect before anyone calls accept.
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::listen(fd, 4) != 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            throw std::runtime_error("cannot listen on the loopback address");
        }
        port = ntohs(address.sin_port);
    }
    ~LoopbackSocket() { close(); }
    // May be called twice: a test can close early, and the destructor then finds -1 and does
    // nothing. Without the reset, the second call could close an unrelated descriptor that had
    // been given the same number.
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port) + path;
    }

    int fd = -1;
    // Stays set after close(), so the number can still be used once the socket has let go of it.
    int port = 0;
};

// Answers one request with a canned response and keeps what it received.
class OneShotServer {
public:
    explicit OneShotServer(std::string response) : response_(std::move(response)) {
        // Started in the constructor body, when all the members the thread touches already exist.
        // The destructor joins it before any of them goes away.
        thread_ = std::thread([this] {
            // Fails when the listening socket is shut down, which lets the thread end without
            // having served anyone.
            const int client = ::accept(socket.fd, nullptr, nullptr);
            if (client < 0) return;
            char buffer[4096];
            // The whole request is read before answering. Closing a TCP socket with unread input
            // can reset the connection, and the client might then lose the response.
            while (!complete()) {
                const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                received.append(buffer, static_cast<size_t>(n));
            }
            ::send(client, response_.data(), response_.size(), MSG_NOSIGNAL);
            ::close(client);
        });
    }
    ~OneShotServer() {
        // If request() has already joined the thread, there is nothing left to wake or wait for.
        if (!thread_.joinable()) return;
        ::shutdown(socket.fd, SHUT_RDWR);  // wakes an accept that is still waiting
        thread_.join();
    }

    // What the server received; call once the answer has arrived.
    const std::string& request() {
        // The join makes it sound to read received without a lock, as the thread has finished
        // writing. It blocks until a client has been served, so when none came, the listening
        // socket must be shut down first.
        if (thread_.joinable()) thread_.join();
        return received;
    }

    LoopbackSocket socket;

private:
    // Complete means the blank line has arrived and, if a length was announced, that many bytes
    // after it. With the blank line at offset 100 and a 16-byte body, that is 120 bytes. Without a
    // length header the request ends at the blank line.
    bool complete() const {
        const size_t end = received.find("\r\n\r\n");
        if (end == std::string::npos) return false;
        const size_t length = received.find("Content-Length: ");
        // A match beyond the blank line belongs to the body and is not a header.
        if (length == std::string::npos || length > end) return true;
        // 16 is the length of "Content-Length: "; stoul stops at the line end that follows the
        // digits.
        return received.size() >= end + 4 + std::stoul(received.substr(length + 16));
    }

    std::string response_;
    std::string received;
    std::thread thread_;
};

// Answers and errors are counted rather than flagged, so a test can tell one delivery from two, or
// notice both kinds for the same request.
struct Outcome {
    int answers = 0;
    int status = 0;
    std::string body;
    std::vector<std::string> errors;
    bool done() const { return answers + static_cast<int>(errors.size()) > 0; }
};

// Both callbacks keep a reference to outcome, so it must neither move nor die while the request
// can still report.
void send(CurlHttp& http, const HttpRequest& request, Outcome& outcome) {
    http.send(
        request,
        [&outcome](int status, const std::string& body) {
            ++outcome.answers;
            outcome.status = status;
            outcome.body = body;
        },
        [&outcome](const std::string& error) { outcome.errors.push_back(error); });
}

// Polls like a game loop until the outcome is in; returns how many polls it took.
int pollUntilDone(CurlHttp& http, const Outcome& outcome) {
    // Giving up is not reported here: the function just returns and the caller's checks find an
    // outcome without answer or error. The limit keeps a lost callback from hanging the whole run.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int polls = 0;
    while (!outcome.done() && std::chrono::steady_clock::now() < giveUp) {
        http.poll();
        ++polls;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return polls;
}

HttpRequest post(const std::string& url, const std::string& body) {
    return {"POST", url, "application/x-www-form-urlencoded", body};
}

TEST(CurlHttp, DeliversAnyStatusWithItsBodyAndSendsThePost) {
    struct Case {
        int status;
        std::string answer;
        std::string body;
    };
    const Case cases[] = {
        {200, "ok", "name=cat&score=9"},
        {201, "made", "name=" + std::string(5000, 'c')},  // large enough that curl might ask to continue
        {503, "busy, try later", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        OneShotServer server("HTTP/1.1 " + std::to_string(c.status) + " Whatever\r\nContent-Length: " +
                             std::to_string(c.answer.size()) + "\r\nConnection: close\r\n\r\n" + c.answer);
        CurlHttp http;
        Outcome outcome;
        send(http, post(server.socket.url("/submit"), c.body), outcome);
        EXPECT_FALSE(outcome.done()) << "nothing is delivered inside send";
        pollUntilDone(http, outcome);
        // GoogleTest evaluates the message only on failure, when errors has an element 0 to show.
        ASSERT_TRUE(outcome.errors.empty()) << outcome.errors[0];
        EXPECT_EQ(outcome.answers, 1);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.body, c.answer);
        const std::string& request = server.request();
        // rfind with position 0 can match only at the very start, which makes this a prefix test.
        EXPECT_EQ(request.rfind("POST /submit HTTP/1.1\r\n", 0), 0u) << request;
        EXPECT_NE(request.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
        // The server never sends an interim 100 response, so a client that asked for one would
        // hold its body back and wait.
        EXPECT_EQ(request.find("Expect:"), std::string::npos);
        // Checks that the body follows the blank line unchanged with nothing after it; for the
        // empty body, that the request ends with its headers.
        EXPECT_TRUE(request.ends_with("\r\n\r\n" + c.body)) << request;
    }
}

TEST(CurlHttp, RefusedConnectionFailsThroughPollNamingTheRequest) {
    LoopbackSocket closed;
    const std::string url = closed.url("/submit");
    closed.close();  // nothing listens on that port any more
    CurlHttp http;
    Outcome outcome;
    send(http, post(url, "x=1"), outcome);
    // Even a failure that could be known at once must wait for poll, so callers never get a
    // callback from inside send.
    EXPECT_FALSE(outcome.done());
    pollUntilDone(http, outcome);
    EXPECT_EQ(outcome.answers, 0);
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].find("POST " + url), std::string::npos) << outcome.errors[0];
    // The first letter is left out so that both "Connect" and "connect" match; "imed out" in the
    // next test works the same way.
    EXPECT_NE(outcome.errors[0].find("onnect"), std::string::npos) << outcome.errors[0];
}

TEST(CurlHttp, SilentServerTimesOutWithoutHoldingUpPoll) {
    LoopbackSocket silent;  // accepts connections (in the kernel) but never answers
    CurlHttp http;
    http.totalTimeoutMs = 300;
    Outcome outcome;
    send(http, post(silent.url(), ""), outcome);
    // Each round sleeps at least 2 ms, so 300 ms allow about 150 polls at most. Asking for more
    // than 10 leaves room for a slow machine.
    const int polls = pollUntilDone(http, outcome);
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].find("imed out"), std::string::npos) << outcome.errors[0];
    // Had a poll waited for the network, the first one would have brought the timeout.
    EXPECT_GT(polls, 10);
}

TEST(CurlHttp, SpeaksOnlyHttpAndHttps) {
    const char* urls[] = {"file:///etc/hostname", "ftp://127.0.0.1/", "gopher://127.0.0.1/"};
    CurlHttp http;
    // Given its full size before the first send and never grown, because the callbacks refer to
    // its elements and a reallocation would leave them pointing at freed memory.
    std::vector<Outcome> outcomes(std::size(urls));
    // All three are queued before the first poll, so one poll may finish several. Each error must
    // still reach the Outcome of its own request, which the search for its URL checks.
    for (size_t i = 0; i < std::size(urls); ++i) send(http, post(urls[i], ""), outcomes[i]);
    for (size_t i = 0; i < std::size(urls); ++i) {
        SCOPED_TRACE(urls[i]);
        pollUntilDone(http, outcomes[i]);
        EXPECT_EQ(outcomes[i].answers, 0);
        ASSERT_EQ(outcomes[i].errors.size(), 1u);
        EXPECT_NE(outcomes[i].errors[0].find(urls[i]), std::string::npos) << outcomes[i].errors[0];
    }
}

TEST(CurlHttp, DoesNotFollowARedirectOutOfTheWeb) {
    OneShotServer server("HTTP/1.1 302 Found\r\nLocation: file:///etc/hostname\r\nContent-Length: 0\r\n\r\n");
    CurlHttp http;
    Outcome outcome;
    send(http, post(server.socket.url(), ""), outcome);
    pollUntilDone(http, outcome);
    // The 302 itself must not be passed on as an answer either; the refused redirect is an error.
    EXPECT_EQ(outcome.answers, 0);
    ASSERT_EQ(outcome.errors.size(), 1u);
    EXPECT_NE(outcome.errors[0].find("file"), std::string::npos) << outcome.errors[0];
}

// A request begun over https never follows a redirect to plain http, where its body would go
// out in the clear. The https end is a small TLS server in Python with a certificate made here.
TEST(CurlHttp, HttpsNeverFollowsARedirectDownToHttp) {
    if (std::system("command -v openssl >/dev/null && python3 -c 'import ssl' 2>/dev/null") != 0)
        GTEST_SKIP() << "needs openssl and python3 with ssl";
    testing_support::TempFolder temp;
    const std::string cert = temp.file("cert.pem"), key = temp.file("key.pem");
    // The address goes into subjectAltName because the client connects to an IP address and checks
    // it against the certificate. The key is left unencrypted so that Python can load it without a
    // passphrase.
    ASSERT_EQ(std::system(("openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                           "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " 2>/dev/null").c_str()),
              0);
    struct Case {
        const char* what;
        bool toPlain;
    };
    // The second case proves that redirects are followed when they stay on https. Without it, a
    // broken TLS setup would make the first case look like a refusal.
    for (auto c : {Case{"down to http", true}, Case{"on to https", false}}) {
        OneShotServer plain("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
        LoopbackSocket tls;  // its port, handed to the Python server
        const int port = tls.port;
        tls.close();
        const std::string target = c.toPlain ? plain.socket.url("/stolen") : "https://127.0.0.1:" + std::to_string(port) + "/again";
        // A 307 tells the client to repeat the method and body, so following it to the plain
        // server would carry secret=1 along. The script creates the ready file after the socket is
        // listening with TLS, and handles two requests because the https case comes back for
        // /again.
        temp.write("server.py",
                   "import http.server, ssl, sys\n"
                   "class H(http.server.BaseHTTPRequestHandler):\n"
                   "    def do_POST(self):\n"
                   "        self.rfile.read(int(self.headers.get('Content-Length', 0)))\n"
                   "        if self.path == '/again':\n"
                   "            self.send_response(200); self.send_header('Content-Length', '4'); self.end_headers(); self.wfile.write(b'safe')\n"
                   "        else:\n"
                   "            self.send_response(307); self.send_header('Location', sys.argv[1]); self.send_header('Content-Length', '0'); self.end_headers()\n"
                   "    def log_message(self, *a): pass\n"
                   "s = http.server.HTTPServer(('127.0.0.1', int(sys.argv[2])), H)\n"
                   "x = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER); x.load_cert_chain(sys.argv[3], sys.argv[4])\n"
                   "s.socket = x.wrap_socket(s.socket, server_side=True)\n"
                   "open(sys.argv[5], 'w').close()\n"
                   "s.timeout = 10\n"
                   "for _ in range(2): s.handle_request()\n");
        const std::string ready = temp.file("ready");
        // Both rounds share the folder; a ready file left by the first would end the second
        // round's wait too early.
        std::filesystem::remove(ready);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child turns into the Python server. If exec fails it leaves through _exit, so it
        // neither carries on with the parent's tests nor runs its exit handlers.
        if (child == 0) {
            ::execlp("python3", "python3", temp.file("server.py").c_str(), target.c_str(), std::to_string(port).c_str(),
                     cert.c_str(), key.c_str(), ready.c_str(), nullptr);
            ::_exit(127);
        }
        // Waits at most 500 times 10 ms, about 5 seconds. If the server never gets ready, the
        // request below fails and the checks report it.
        for (int i = 0; i < 500 && !std::filesystem::exists(ready); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        CurlHttp http;
        // The certificate is self-signed, so it serves as its own authority.
        http.caFile = cert;
        Outcome outcome;
        send(http, post("https://127.0.0.1:" + std::to_string(port) + "/submit", "secret=1"), outcome);
        pollUntilDone(http, outcome);
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
        if (c.toPlain) {
            EXPECT_EQ(outcome.answers, 0) << c.what;
            ASSERT_EQ(outcome.errors.size(), 1u) << c.what;
            EXPECT_NE(outcome.errors[0].find("http"), std::string::npos) << outcome.errors[0];
            ::shutdown(plain.socket.fd, SHUT_RDWR);  // nobody came: wake its accept
            EXPECT_EQ(plain.request().find("secret"), std::string::npos) << "the body never went out in the clear";
        } else {
            EXPECT_TRUE(outcome.errors.empty()) << c.what << ": " << (outcome.errors.empty() ? "" : outcome.errors[0]);
            EXPECT_EQ(outcome.body, "safe") << c.what;
        }
    }
}

TEST(CurlHttp, AnAnswerLargerThanTheCapFails) {
    const std::string big(300 * 1024, 'x');
    struct Case {
        const char* what;
        std::string response;
    };
    // The first response gives its size away in the header; the second ends when the connection
    // closes, so its excess shows only by counting the bytes as they arrive.
    const Case cases[] = {
        {"announced", "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big},
        {"unannounced", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big},
    };
    for (auto& c : cases) {
        // The client may hang up before the server has sent everything. MSG_NOSIGNAL in the server
        // thread turns that into a failed send instead of a SIGPIPE that would end the test
        // process.
        OneShotServer server(c.response);
        CurlHttp http;
        http.maxAnswerBytes = 256 * 1024;
        Outcome outcome;
        send(http, post(server.socket.url(), ""), outcome);
        pollUntilDone(http, outcome);
        EXPECT_EQ(outcome.answers, 0) << c.what;
        ASSERT_EQ(outcome.errors.size(), 1u) << c.what;
        EXPECT_NE(outcome.errors[0].find("larger than 262144 bytes"), std::string::npos) << outcome.errors[0];
    }
    // Just under the cap is an answer like any other.
    OneShotServer server("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + big);
    CurlHttp http;
    // The cap equals the body's 307200 bytes exactly, so the limit itself is still allowed.
    http.maxAnswerBytes = big.size();
    Outcome outcome;
    send(http, post(server.socket.url(), ""), outcome);
    pollUntilDone(http, outcome);
    EXPECT_EQ(outcome.answers, 1);
    EXPECT_EQ(outcome.body.size(), big.size());
}

TEST(CurlHttp, InstancesComeAndGoWithoutSpoilingEachOther) {
    // One instance outliving another that was made and dropped while it had a request on.
    OneShotServer server("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    CurlHttp lasting;
    Outcome outcome;
    send(lasting, post(server.socket.url(), "x=1"), outcome);
    // libcurl has process-wide setup and cleanup. If destroying a short-lived instance undid it,
    // the request still running in the other one would fail.
    for (int i = 0; i < 3; ++i) {
        CurlHttp brief;
        brief.poll();
    }
    pollUntilDone(lasting, outcome);
    EXPECT_EQ(outcome.answers, 1);
    EXPECT_EQ(outcome.body, "ok");
}

TEST(CurlHttp, DroppingItWithRequestsInFlightDeliversNothing) {
    LoopbackSocket silent;
    // Declared outside the block so that it outlives the client and can be checked after the
    // client's destruction.
    Outcome outcome;
    {
        CurlHttp http;
        send(http, post(silent.url(), ""), outcome);
        http.poll();
    }
    EXPECT_FALSE(outcome.done());
}

}  // namespace
