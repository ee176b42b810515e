#pragma once
// The cats' hall, the first view of every run. Its two buttons lead back to wall 1 and wall 4;
// at the start of a run they are the only way out, as no arrow shows.

#include "scene/Room.h"

namespace rooms {

class r0 : public scene::Room {
public:
    explicit r0(const rt::ClipInit& init);
    void init() override;

private:
    void leaveTo(const std::string& wall);
};

}  // namespace rooms
