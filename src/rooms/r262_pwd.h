#pragma once
// The letter lock of the oil compartment. Opening it opens the compartment at once.

#include "rooms/TextDialLock.h"

namespace rooms {

class r262_pwd : public TextDialLock {
public:
    explicit r262_pwd(const rt::ClipInit& init);

    // The letters of the dials by value; the first is never shown, as the dials run 1 to 9.
    static const std::vector<std::string> arr;

protected:
    std::array<int, 4> solution() const override;
    void opened() override;
};

}  // namespace rooms
