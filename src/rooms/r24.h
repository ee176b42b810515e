#pragma once
// Under the sink. Nothing is here until the kitten in the pipe has had its milk (view r23); from
// then on its bucket stands here (`tong`, the clip r24_1) with the star key in it. It shows no
// message of its own.

#include "rooms/ViewClip.h"

namespace rooms {

class r24 : public ViewClip {
public:
    explicit r24(const rt::ClipInit& init);
};

}  // namespace rooms
