#pragma once
// The headless game's hands: every move made at once through the automation's commands, on
// the game's own clock.

#include "app/Hands.h"
#include "app/Headless.h"

namespace app {

class HeadlessHands : public Hands {
public:
    explicit HeadlessHands(Headless& h) : h_(h) {}
    bool make(const Move& move, co::coroutine_handle<> resume) override;
    nlohmann::json dump() override { return h_.dump(); }
    uint64_t nowMs() override { return h_.clock.nowMs(); }

private:
    Headless& h_;
};

}  // namespace app
