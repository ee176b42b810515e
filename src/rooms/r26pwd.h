#pragma once
// The picture lock of the knife compartment, seven pictures on each dial. Opening it leaves the
// compartment closed: the next tap opens it.

#include "rooms/PictureDialLock.h"

namespace rooms {

class r26pwd : public PictureDialLock {
public:
    explicit r26pwd(const rt::ClipInit& init);

protected:
    std::array<int, 4> solution() const override;
    void opened() override;
};

}  // namespace rooms
