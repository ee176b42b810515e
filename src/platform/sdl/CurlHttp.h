#pragma once
// HTTP(S) through libcurl's multi interface: requests run in the background of `poll`, which
// never waits on the network, so the game's frame is never held up.

#include "platform/Platform.h"

#include <list>
#include <memory>
#include <string>

namespace platform {

class CurlHttp : public Http {
public:
    CurlHttp();
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    // Queues the request; it starts on the next `poll`. Certificates and host names are
    // checked, only http and https are spoken (redirects included; a request begun over https
    // follows only https), an answer larger than `maxAnswerBytes` fails, and a request gives
    // up after `connectTimeoutMs` to connect or `totalTimeoutMs` in all.
    void send(const HttpRequest& request, Answer onAnswer, Failure onError) override;
    // Moves every transfer along as far as it can go without waiting and delivers the ones
    // that finished: any HTTP status as an answer, a transport problem as a failure.
    void poll() override;
    bool waiting() override { return !transfers_.empty(); }

    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;
    size_t maxAnswerBytes = 256 * 1024;
    // When set, the certificate authorities (a PEM file) trusted instead of the system's.
    std::string caFile;

    struct Transfer;  // one request on its way, kept out of this header

private:
    void* multi_ = nullptr;  // CURLM*, kept out of this header
    std::list<std::unique_ptr<Transfer>> transfers_;
};

}  // namespace platform
