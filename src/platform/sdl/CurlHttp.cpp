#include "platform/sdl/CurlHttp.h"

#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace platform {

struct CurlHttp::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    std::string what;  // "POST https://..." for error messages
    std::string body;  // the answer as it arrives
    size_t maxBytes = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
    Answer onAnswer;
    Failure onError;

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

namespace {

CURLM* multiOf(void* p) { return static_cast<CURLM*>(p); }

size_t collect(char* data, size_t size, size_t count, void* userdata) {
    auto* t = static_cast<CurlHttp::Transfer*>(userdata);
    const size_t n = size * count;
    if (t->body.size() + n > t->maxBytes) {
        t->tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t->body.append(data, n);
    return n;
}

// libcurl's global state is set up once for the whole process, before the first handle, and
// left to the process's end: setting it up and tearing it down per instance is not safe while
// another instance (or another library) uses libcurl.
bool curlReady() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

}  // namespace

CurlHttp::CurlHttp() {
    if (curlReady()) multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
    for (auto& t : transfers_) {
        if (t->easy) curl_multi_remove_handle(multiOf(multi_), t->easy);
    }
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multiOf(multi_));
}

void CurlHttp::send(const HttpRequest& request, Answer onAnswer, Failure onError) {
    auto owned = std::make_unique<Transfer>();
    Transfer* t = owned.get();
    t->what = (request.method.empty() ? std::string("POST") : request.method) + " " + request.url;
    t->onAnswer = std::move(onAnswer);
    t->onError = std::move(onError);
    t->easy = curl_easy_init();
    CURL* e = t->easy;
    bool ok = e != nullptr && multi_ != nullptr;
    auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
    if (ok) {
        set(curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()));
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        // Never from https down to http: the body would follow the redirect in the clear.
        const bool secure = request.url.size() >= 8 && curl_strnequal(request.url.c_str(), "https://", 8);
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https"));
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
        set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
        if (!caFile.empty()) set(curl_easy_setopt(e, CURLOPT_CAINFO, caFile.c_str()));
        set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs));
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, totalTimeoutMs));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_USERAGENT, "CatHall/1.0"));
        set(curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, collect));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, t));
        t->maxBytes = maxAnswerBytes;
        set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswerBytes)));
        if (request.method.empty() || request.method == "POST") {
            set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
            set(curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str()));
        } else if (request.method == "GET") {
            set(curl_easy_setopt(e, CURLOPT_HTTPGET, 1L));
        } else {
            set(curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, request.method.c_str()));
            if (!request.body.empty()) {
                set(curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())));
                set(curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, request.body.c_str()));
            }
        }
        // No "Expect: 100-continue" on larger bodies: it costs a round trip for nothing.
        t->headers = curl_slist_append(nullptr, "Expect:");
        if (!request.contentType.empty()) {
            t->headers = curl_slist_append(t->headers, ("Content-Type: " + request.contentType).c_str());
        }
        set(curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers));
    }
    if (ok && curl_multi_add_handle(multiOf(multi_), e) == CURLM_OK) {
        transfers_.push_back(std::move(owned));
        return;
    }
    // The request could not even be set up; it still fails through `poll`, like any other.
    curl_easy_cleanup(t->easy);
    t->easy = nullptr;
    std::strncpy(t->error, "the HTTP library refused the request", sizeof t->error - 1);
    transfers_.push_back(std::move(owned));
}

void CurlHttp::poll() {
    int running = 0;
    CURLMcode multiResult = CURLM_OK;
    if (multi_) multiResult = curl_multi_perform(multiOf(multi_), &running);

    // Collect the finished transfers first: a handler may send new requests.
    std::vector<std::pair<std::unique_ptr<Transfer>, CURLcode>> done;
    if (multiResult != CURLM_OK) {
        // The multi handle itself failed: no transfer in it can go on, and each is told why.
        for (auto& t : transfers_) {
            if (!t->easy) continue;
            curl_multi_remove_handle(multiOf(multi_), t->easy);
            std::snprintf(t->error, sizeof t->error, "the HTTP library failed: %s", curl_multi_strerror(multiResult));
            curl_easy_cleanup(t->easy);
            t->easy = nullptr;
        }
    }
    for (auto it = transfers_.begin(); it != transfers_.end();) {
        if (!(*it)->easy) {
            done.emplace_back(std::move(*it), CURLE_FAILED_INIT);
            it = transfers_.erase(it);
        } else {
            ++it;
        }
    }
    int left = 0;
    while (CURLMsg* msg = multi_ ? curl_multi_info_read(multiOf(multi_), &left) : nullptr) {
        if (msg->msg != CURLMSG_DONE) continue;
        const CURLcode result = msg->data.result;
        curl_multi_remove_handle(multiOf(multi_), msg->easy_handle);
        for (auto it = transfers_.begin(); it != transfers_.end(); ++it) {
            if ((*it)->easy == msg->easy_handle) {
                done.emplace_back(std::move(*it), result);
                transfers_.erase(it);
                break;
            }
        }
    }

    for (auto& [t, result] : done) {
        if (result == CURLE_OK) {
            long status = 0;
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
            if (t->onAnswer) t->onAnswer(static_cast<int>(status), t->body);
        } else if (t->onError) {
            const std::string why = t->tooLarge || result == CURLE_FILESIZE_EXCEEDED
                                        ? "the answer is larger than " + std::to_string(t->maxBytes) + " bytes"
                                        : (t->error[0] ? t->error : curl_easy_strerror(result));
            t->onError(t->what + " failed: " + why);
        }
    }
}

}  // namespace platform
