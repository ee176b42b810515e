#pragma once
// HTTP without a network: requests are written down and answered by the test's responder,
// always on a later `poll`, as a real connection would.

#include "platform/Platform.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class HeadlessHttp : public Http {
public:
    // Status and body for a request, or nullopt to fail it as if there were no network.
    using Responder = std::function<std::optional<std::pair<int, std::string>>(const HttpRequest&)>;

    void send(const HttpRequest& request, Answer onAnswer, Failure onError) override;
    // Answers every request sent before this call; requests sent from a handler wait for the
    // next poll.
    void poll() override;

    static constexpr const char* kNoNetwork = "no network in headless mode";

    // Asked once per request, when it is answered. Unset means no network.
    Responder responder;
    // Every request sent, oldest first.
    std::vector<HttpRequest> requests;

private:
    struct Pending {
        HttpRequest request;
        Answer onAnswer;
        Failure onError;
    };
    std::vector<Pending> pending_;
};

}  // namespace platform
