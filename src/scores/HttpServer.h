#pragma once
// The service's HTTP front: libmicrohttpd's event loop on a few threads, so that a connection
// costs a socket and a little memory, never a thread. Each connection has a deadline for the
// whole of each request (headers, body and the answer), each client address a cap on its open
// connections, and a body is refused as soon as it is known to be too big, before it is read.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

struct MHD_Daemon;
struct MHD_Connection;

namespace scores {

struct HttpRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // as the client sent it, query included
    std::string client;  // the peer's address, as text
    std::vector<std::pair<std::string, std::string>> query;    // decoded
    std::vector<std::pair<std::string, std::string>> headers;  // names in lower case
    std::string body;

    // The first header of that name (lower case), or "".
    std::string header(const std::string& name) const;
    // The first query parameter of that name, or `fallback`.
    std::string param(const std::string& name, const std::string& fallback = "") const;
};

struct HttpResponse {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain; charset=utf-8";
    std::vector<std::pair<std::string, std::string>> headers;
};

// The fields of an application/x-www-form-urlencoded body, decoded.
std::vector<std::pair<std::string, std::string>> formFields(const std::string& body);

struct HttpLimits {
    size_t maxBody = 4096;          // beyond it: 413, the rest of the body unread
    int requestSeconds = 10;        // the whole of one request, from its first byte to the answer sent
    int idleSeconds = 5;            // a kept-alive connection with nothing to say
    int connectionsPerAddress = 32; // 0: no cap (behind a proxy every client has its address)
    int maxConnections = 8192;
    int backlog = 4096;             // the listen queue, for bursts of connects
    int threads = 4;                // the event loops: they read and write, never wait on a database
};

class HttpServer {
public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    using Refused = std::function<void(const std::string& why, const std::string& client)>;

    HttpLimits limits;
    Handler handler;
    // Told of every request or connection the server itself turns away (too big, malformed,
    // too many connections, past its deadline), for the service's log and counters.
    Refused refused;
    // Addresses whose connections are not capped (a reverse proxy in front of the service).
    std::vector<std::string> uncappedAddresses;
    // Requests are answered on worker threads, in lanes of their own, so that one kind of
    // request waiting on the database never holds up another kind: `laneOf` picks a request's
    // lane, `laneThreads` says how many threads each lane has.
    std::vector<int> laneThreads = {8};
    std::function<size_t(const HttpRequest&)> laneOf;

    HttpServer() = default;
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Starts serving on host:port (port 0: any free one) and gives the port; throws
    // std::runtime_error when it cannot listen.
    int listen(const std::string& host, int port);
    // Stops accepting, closes every connection and waits for the threads.
    void stop();

    // Internal: what the server knows of one open connection.
    struct Open {
        int fd = -1;
        std::string address;
        std::chrono::steady_clock::time_point deadline;
        bool cut = false;
    };
    // Internal, for the library's callbacks.
    void connectionStarted(MHD_Connection* c, void** socketContext);
    void connectionClosed(void** socketContext);
    void requestDone(MHD_Connection* c);
    void refuse(const std::string& why, const std::string& client) {
        if (refused) refused(why, client);
    }
    // Hands the request to its lane; false once the server stops (the caller answers it itself).
    bool dispatch(std::function<void()> job, size_t lane);

private:
    MHD_Daemon* daemon_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::map<Open*, Open*> open_;  // keyed by itself; owned here
    std::map<std::string, int> perAddress_;
    std::thread sweeper_;
    void sweep();
    struct Lane {
        std::mutex mutex;
        std::condition_variable ready;
        std::deque<std::function<void()>> jobs;
        bool closed = false;
        std::vector<std::thread> threads;
    };
    std::vector<std::unique_ptr<Lane>> lanes_;
};

}  // namespace scores
