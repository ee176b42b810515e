#pragma once
// The digit lock of the fish compartment behind the blackboard. Its code is drawn afresh for every
// run and only the kitty knows it; a dial steps from 9 to 0, and no code has a 0, so a 0 never
// opens it.

#include "rooms/TextDialLock.h"

namespace rooms {

class r22_pwd : public TextDialLock {
public:
    explicit r22_pwd(const rt::ClipInit& init);

protected:
    std::array<int, 4> solution() const override;
    void opened() override;
};

}  // namespace rooms
