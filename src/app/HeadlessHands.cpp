#include "app/HeadlessHands.h"

#include <sstream>

namespace app {

bool HeadlessHands::make(const Move& move, co::coroutine_handle<>) {
    auto command = [&](const std::string& line) {
        std::ostringstream out, err;
        h_.command(line, out, err);
        error = err.str();
    };
    switch (move.kind) {
    case Move::Kind::Tap:
        tappedAt = h_.clock.nowMs();
        command("tap " + move.what);
        break;
    case Move::Kind::Shot:
        command("shot " + move.what);
        break;
    case Move::Kind::Ticks:
        h_.waitTicks(static_cast<int>(move.amount));
        break;
    case Move::Kind::Ms:
        h_.waitMs(move.amount);
        break;
    }
    return true;
}

}  // namespace app
