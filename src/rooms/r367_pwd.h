#pragma once
// The digit lock of the cool box over the chicken. It has no close button: the player walks away
// with the down arrow.

#include "rooms/TextDialLock.h"

namespace rooms {

class r367_pwd : public TextDialLock {
public:
    explicit r367_pwd(const rt::ClipInit& init);

protected:
    std::array<int, 4> solution() const override;
    void opened() override;
};

}  // namespace rooms
