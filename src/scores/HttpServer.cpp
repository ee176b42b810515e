#include "scores/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <cstring>
#include <stdexcept>

namespace scores {

std::string HttpRequest::header(const std::string& name) const {
    for (const auto& [k, v] : headers)
        if (k == name) return v;
    return "";
}

std::string HttpRequest::param(const std::string& name, const std::string& fallback) const {
    for (const auto& [k, v] : query)
        if (k == name) return v;
    return fallback;
}

namespace {

std::string percentDecode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    auto hex = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
            out += static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string addressText(const sockaddr* a) {
    char buf[INET6_ADDRSTRLEN] = "";
    if (!a) return "";
    if (a->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(a)->sin_addr, buf, sizeof buf);
    else if (a->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr, buf, sizeof buf);
    return buf;
}

// One request on its way in: made when its first line has arrived, freed when it is answered.
struct Pending {
    std::string target;
    bool begun = false;
    std::string body;
    // Set by the worker that answered it, read once the connection is resumed.
    std::atomic<bool> answered{false};
    HttpResponse response;
};

MHD_Result answer(MHD_Connection* c, const HttpResponse& r) {
    MHD_Response* resp =
        MHD_create_response_from_buffer(r.body.size(), const_cast<char*>(r.body.data()), MHD_RESPMEM_MUST_COPY);
    if (!resp) return MHD_NO;
    MHD_add_response_header(resp, MHD_HTTP_HEADER_CONTENT_TYPE, r.contentType.c_str());
    for (const auto& [k, v] : r.headers) MHD_add_response_header(resp, k.c_str(), v.c_str());
    const MHD_Result ok = MHD_queue_response(c, static_cast<unsigned>(r.status), resp);
    MHD_destroy_response(resp);
    return ok;
}

HttpResponse plain(int status, const std::string& text) {
    HttpResponse r;
    r.status = status;
    r.body = text;
    // A refused request leaves the connection in an unknown state: it is not reused.
    r.headers.push_back({"Connection", "close"});
    return r;
}

MHD_Result gather(void* cls, MHD_ValueKind, const char* key, const char* value) {
    static_cast<std::vector<std::pair<std::string, std::string>>*>(cls)->push_back({key ? key : "", value ? value : ""});
    return MHD_YES;
}

void* onUri(void*, const char* uri, MHD_Connection*) {
    auto* p = new Pending;
    p->target = uri ? uri : "";
    return p;
}

void onCompleted(void* cls, MHD_Connection* c, void** reqCls, MHD_RequestTerminationCode) {
    delete static_cast<Pending*>(*reqCls);
    *reqCls = nullptr;
    static_cast<HttpServer*>(cls)->requestDone(c);
}

void onConnection(void* cls, MHD_Connection* c, void** socketContext, MHD_ConnectionNotificationCode code) {
    auto* server = static_cast<HttpServer*>(cls);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) server->connectionStarted(c, socketContext);
    else server->connectionClosed(socketContext);
}

MHD_Result onRequest(void* cls, MHD_Connection* c, const char* url, const char* method, const char*,
                     const char* upload, size_t* uploadSize, void** reqCls) {
    auto* server = static_cast<HttpServer*>(cls);
    auto* p = static_cast<Pending*>(*reqCls);
    if (!p) return MHD_NO;
    const auto* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    const std::string client = info ? addressText(info->client_addr) : "";
    if (!p->begun) {
        // The headers are in, the body (if any) not yet: refuse what must be refused now.
        p->begun = true;
        std::vector<std::pair<std::string, std::string>> headers;
        MHD_get_connection_values(c, MHD_HEADER_KIND, gather, &headers);
        int lengths = 0;
        bool encoded = false;
        size_t length = 0;
        for (auto& [k, v] : headers) {
            const std::string name = lower(k);
            if (name == "content-length") {
                ++lengths;
                auto r = std::from_chars(v.data(), v.data() + v.size(), length);
                if (r.ec != std::errc() || r.ptr != v.data() + v.size()) {
                    server->refuse("a bad Content-Length", client);
                    return answer(c, plain(400, "bad request"));
                }
            }
            if (name == "transfer-encoding") encoded = true;
        }
        if (lengths > 1) {
            server->refuse("more than one Content-Length", client);
            return answer(c, plain(400, "bad request"));
        }
        if (lengths && encoded) {
            server->refuse("Content-Length with Transfer-Encoding", client);
            return answer(c, plain(400, "bad request"));
        }
        if (lengths && length > server->limits.maxBody) {
            server->refuse("a body over the size cap", client);
            return answer(c, plain(413, "the request is too large"));
        }
        return MHD_YES;
    }
    if (*uploadSize) {
        // A chunked body is counted as it comes, and refused as soon as it passes the cap.
        if (p->body.size() + *uploadSize > server->limits.maxBody) {
            server->refuse("a body over the size cap", client);
            // The library takes no answer in the middle of a body, and reading the rest would
            // let a client keep the server busy for as long as it likes: the answer goes out on
            // the socket as it is (nothing else is being written on it while a body is read) and
            // the connection is closed at once.
            if (const auto* fd = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD)) {
                static const char k413[] =
                    "HTTP/1.1 413 Content Too Large\r\nContent-Type: text/plain; charset=utf-8\r\n"
                    "Content-Length: 24\r\nConnection: close\r\n\r\nthe request is too large";
                (void)!send(fd->connect_fd, k413, sizeof k413 - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            return MHD_NO;
        }
        p->body.append(upload, *uploadSize);
        *uploadSize = 0;
        return MHD_YES;
    }
    if (p->answered.load(std::memory_order_acquire)) return answer(c, p->response);
    HttpRequest req;
    req.method = method ? method : "";
    req.path = url ? url : "";
    req.target = p->target;
    req.client = client;
    req.body = std::move(p->body);
    MHD_get_connection_values(c, MHD_GET_ARGUMENT_KIND, gather, &req.query);
    MHD_get_connection_values(c, MHD_HEADER_KIND, gather, &req.headers);
    for (auto& h : req.headers) h.first = lower(h.first);
    auto respond = [server](const HttpRequest& r) {
        try {
            return server->handler ? server->handler(r) : plain(404, "not found");
        } catch (const std::exception&) {
            return plain(500, "internal error");
        }
    };
    const size_t lane = server->laneOf ? server->laneOf(req) : 0;
    // The event loop goes on with other connections while a worker answers this one; the
    // connection is suspended until then, and the answer goes out when it is resumed.
    MHD_suspend_connection(c);
    auto shared = std::make_shared<HttpRequest>(std::move(req));
    if (server->dispatch([c, p, shared, respond] {
            p->response = respond(*shared);
            p->answered.store(true, std::memory_order_release);
            MHD_resume_connection(c);
        }, lane))
        return MHD_YES;
    MHD_resume_connection(c);
    return answer(c, respond(*shared));
}

}  // namespace

std::vector<std::pair<std::string, std::string>> formFields(const std::string& body) {
    std::vector<std::pair<std::string, std::string>> out;
    size_t at = 0;
    while (at <= body.size()) {
        size_t amp = body.find('&', at);
        if (amp == std::string::npos) amp = body.size();
        const std::string_view part(body.data() + at, amp - at);
        if (!part.empty()) {
            const size_t eq = part.find('=');
            if (eq == std::string_view::npos) out.push_back({percentDecode(part), ""});
            else out.push_back({percentDecode(part.substr(0, eq)), percentDecode(part.substr(eq + 1))});
        }
        at = amp + 1;
    }
    return out;
}

HttpServer::~HttpServer() { stop(); }

int HttpServer::listen(const std::string& host, int port) {
    sockaddr_storage addr{};
    socklen_t len = 0;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&addr);
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&addr);
    std::string bare = host;
    if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_USE_ITC | MHD_ALLOW_SUSPEND_RESUME;
    if (inet_pton(AF_INET, bare.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(static_cast<uint16_t>(port));
        len = sizeof *v4;
    } else if (inet_pton(AF_INET6, bare.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<uint16_t>(port));
        len = sizeof *v6;
        flags |= MHD_USE_IPv6;
    } else {
        throw std::runtime_error("not an IP address: " + host);
    }
    (void)len;
    stopping_ = false;
    lanes_.clear();
    for (int n : laneThreads) {
        auto lane = std::make_unique<Lane>();
        Lane* l = lane.get();
        for (int i = 0; i < std::max(1, n); ++i)
            l->threads.emplace_back([l] {
                std::unique_lock<std::mutex> lock(l->mutex);
                for (;;) {
                    l->ready.wait(lock, [l] { return l->closed || !l->jobs.empty(); });
                    if (l->jobs.empty()) return;  // closed, and nothing left to answer
                    auto job = std::move(l->jobs.front());
                    l->jobs.pop_front();
                    lock.unlock();
                    job();
                    lock.lock();
                }
            });
        lanes_.push_back(std::move(lane));
    }
    daemon_ = MHD_start_daemon(
        flags, static_cast<uint16_t>(port), nullptr, nullptr, onRequest, this,
        MHD_OPTION_SOCK_ADDR, reinterpret_cast<sockaddr*>(&addr),
        MHD_OPTION_THREAD_POOL_SIZE, static_cast<unsigned>(std::max(1, limits.threads)),
        MHD_OPTION_CONNECTION_TIMEOUT, static_cast<unsigned>(std::max(1, limits.idleSeconds)),
        MHD_OPTION_CONNECTION_LIMIT, static_cast<unsigned>(std::max(1, limits.maxConnections)),
        MHD_OPTION_LISTEN_BACKLOG_SIZE, static_cast<unsigned>(std::max(1, limits.backlog)),
        // Headers beyond this are answered 431 by the library itself.
        MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<size_t>(32 * 1024),
        MHD_OPTION_URI_LOG_CALLBACK, onUri, this,
        MHD_OPTION_NOTIFY_COMPLETED, onCompleted, this,
        MHD_OPTION_NOTIFY_CONNECTION, onConnection, this,
        MHD_OPTION_END);
    if (!daemon_) throw std::runtime_error("cannot listen on " + host + ":" + std::to_string(port));
    const auto* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_BIND_PORT);
    const int bound = info ? info->port : port;
    sweeper_ = std::thread([this] { sweep(); });
    return bound;
}

void HttpServer::stop() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (sweeper_.joinable()) sweeper_.join();
    // Every request handed to a worker is answered and its connection resumed before the
    // library stops: it must not stop with a connection suspended.
    for (auto& l : lanes_) {
        {
            std::lock_guard<std::mutex> lock(l->mutex);
            l->closed = true;
        }
        l->ready.notify_all();
        for (auto& t : l->threads) t.join();
    }
    lanes_.clear();
    if (daemon_) MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& [k, v] : open_) delete v;
    open_.clear();
    perAddress_.clear();
}

bool HttpServer::dispatch(std::function<void()> job, size_t lane) {
    if (lanes_.empty()) return false;
    Lane& l = *lanes_[std::min(lane, lanes_.size() - 1)];
    {
        std::lock_guard<std::mutex> lock(l.mutex);
        if (l.closed) return false;
        l.jobs.push_back(std::move(job));
    }
    l.ready.notify_one();
    return true;
}

void HttpServer::connectionStarted(MHD_Connection* c, void** socketContext) {
    auto* o = new Open;
    if (const auto* fd = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD)) o->fd = fd->connect_fd;
    if (const auto* a = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS)) o->address = addressText(a->client_addr);
    o->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.requestSeconds);
    *socketContext = o;
    bool over = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_[o] = o;
        const int n = ++perAddress_[o->address];
        const bool capped = std::find(uncappedAddresses.begin(), uncappedAddresses.end(), o->address) ==
                            uncappedAddresses.end();
        if (capped && limits.connectionsPerAddress > 0 && n > limits.connectionsPerAddress) {
            // Closed at once: the library sees the end of the stream and lets it go.
            o->cut = true;
            over = true;
            shutdown(o->fd, SHUT_RDWR);
        }
    }
    if (over) refuse("too many connections from one address", o->address);
}

void HttpServer::connectionClosed(void** socketContext) {
    auto* o = static_cast<Open*>(*socketContext);
    if (!o) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        open_.erase(o);
        auto it = perAddress_.find(o->address);
        if (it != perAddress_.end() && --it->second <= 0) perAddress_.erase(it);
    }
    delete o;
    *socketContext = nullptr;
}

void HttpServer::requestDone(MHD_Connection* c) {
    const auto* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    if (!info || !info->socket_context) return;
    std::lock_guard<std::mutex> lock(mutex_);
    auto* o = static_cast<Open*>(info->socket_context);
    // The next request on a kept-alive connection has its own deadline.
    if (open_.count(o)) o->deadline = std::chrono::steady_clock::now() + std::chrono::seconds(limits.requestSeconds);
}

void HttpServer::sweep() {
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        wake_.wait_for(lock, std::chrono::milliseconds(200));
        const auto now = std::chrono::steady_clock::now();
        std::vector<std::string> late;
        for (auto& [k, o] : open_) {
            if (o->cut || now < o->deadline) continue;
            // The socket stays the library's: shutting it down makes its next read end, and the
            // library closes the connection in its own loop. The table's lock keeps the socket
            // open until then.
            o->cut = true;
            shutdown(o->fd, SHUT_RDWR);
            late.push_back(o->address);
        }
        lock.unlock();
        for (auto& a : late) refuse("a request past its deadline", a);
        lock.lock();
    }
}

}  // namespace scores
