#pragma once
// The blue cat chest by the pipe, with the tuxedo cat on its cushion dreaming of sashimi. The cat
// (`area1`) takes the sashimi: "lang12", and the view plays from frame 2, the cat eats; on frame 6
// it sits fed and happy over the closed compartment in the chest. Without the sashimi selected
// the cat says "lang13".
//
// Once fed, the compartment's door (`area2`) opens it (frames 7 to 11); inside lies the hammer
// (`chuizi`, "lang14"); a tap on the open compartment (`area3`) shuts it again (frame 6). A visit
// after the sashimi starts on frame 6: the meal is not eaten twice.

#include "rooms/ViewClip.h"

namespace rooms {

class r25 : public ViewClip {
public:
    explicit r25(const rt::ClipInit& init);
};

}  // namespace rooms
