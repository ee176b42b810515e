#include "rooms/r36.h"


namespace rooms {

r36::r36(const rt::ClipInit& init) : ViewClip(init) {
    showIf("luosi", used("luosi"));
    showDrawerLocks(*this);
}

void showDrawerLocks(ViewClip& chest) {
    // A drawer behind a lock shows its lock until it is opened, and stands pulled out after.
    const bool open2 = chest.run.r362_op, open7 = chest.run.r367_op;
    chest.showIf("lock2", !open2);
    chest.showIf("open2", open2);
    chest.showIf("lock7", !open7);
    chest.showIf("open7", open7);
}

}  // namespace rooms
