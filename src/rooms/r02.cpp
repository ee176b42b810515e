#include "rooms/r02.h"


namespace rooms {

r02::r02(const rt::ClipInit& init) : ViewClip(init) {
    for (const char* food : foods) showIf(food, used(food));
    showIf("endkeycat", run.doorkey_down && !found("endkeycat"));
}

}  // namespace rooms
