#pragma once
// The letter lock of the pantry cupboard. Opening it leaves the cupboard closed without its
// padlock: the next tap on the doors opens them.

#include "rooms/TextDialLock.h"

namespace rooms {

class r21_pwd : public TextDialLock {
public:
    explicit r21_pwd(const rt::ClipInit& init);

    // The letters of the dials by value; the first is never shown, as the dials run 1 to 9.
    static const std::vector<std::string> arr;

protected:
    std::array<int, 4> solution() const override;
    void opened() override;
};

}  // namespace rooms
