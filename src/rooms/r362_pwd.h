#pragma once
// The picture lock over the honey, four pictures on each dial. Its close button hides the whole
// view under it: nothing there can be reached until the player walks away and comes back.

#include "rooms/PictureDialLock.h"

namespace rooms {

class r362_pwd : public PictureDialLock {
public:
    explicit r362_pwd(const rt::ClipInit& init);

protected:
    std::array<int, 4> solution() const override;
    void opened() override;
    void close() override;
};

}  // namespace rooms
