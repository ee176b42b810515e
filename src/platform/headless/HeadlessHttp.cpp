/*
 * Holds requests until a poll, then passes each to the responder and calls one of its two
 * handlers.
 */
#include "platform/headless/HeadlessHttp.h"

namespace platform {

void HeadlessHttp::send(const HttpRequest& request, Answer onAnswer, Failure onError) {
    requests.push_back(request);
    pending_.push_back({request, std::move(onAnswer), std::move(onError)});
}

void HeadlessHttp::poll() {
    std::vector<Pending> due;
    // Swapping the list out lets handlers send without disturbing this loop.
    due.swap(pending_);
    for (Pending& p : due) {
        const auto answer = responder ? responder(p.request) : std::nullopt;
        if (answer) {
            if (p.onAnswer) p.onAnswer(answer->first, answer->second);
        } else if (p.onError) {
            p.onError(kNoNetwork);
        }
    }
}

}  // namespace platform
