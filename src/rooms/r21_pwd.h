#pragma once
// The letter lock of the pantry cupboard. Opening it leaves the cupboard closed without its
// padlock: the next tap on the doors opens them.

#include "rooms/TextDialLock.h"

namespace rooms {

class r21_pwd : public TextDialLock {
public:
    explicit r21_pwd(const rt::ClipInit& init);

protected:
    std::array<int, 4> solution() const override;
    void opened() override;
};

}  // namespace rooms
