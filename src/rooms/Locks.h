#pragma once
// The house's six combination locks as rows of their kinds, and their binding to the artwork's
// class names of the lock panels.

#include <string>
#include <vector>

#include "rooms/LockRow.h"

namespace rt {
class ClassRegistry;
}

namespace rooms {

class ViewClip;

const std::vector<TextLockRow>& textLocks();
const std::vector<PictureLockRow>& pictureLocks();
// The row of a text lock by its class name ("r21_pwd"); null for none.
const TextLockRow* textLock(const std::string& lock);
// A lock's opening, after its flag is set: hides `panel`, the lock's own, and changes the view
// it guards as `opens` says.
void openView(ViewClip& panel, const LockOpens& opens);
// Binds every lock's class name to the panel of its kind playing that row.
void bindLocks(rt::ClassRegistry& registry);

}  // namespace rooms
