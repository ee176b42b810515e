#pragma once
// The house's table of close-ups that only pick something up or only show something once an item
// has been used, one row per view (CloseUpRow), each played by the view CloseUp.

#include <vector>

#include "rooms/CloseUpRow.h"

namespace rt {
class ClassRegistry;
}

namespace rooms {

const std::vector<CloseUpRow>& closeUps();
// Binds the class name of every row's view to the view CloseUp playing that row.
void bindCloseUps(rt::ClassRegistry& registry, const std::vector<CloseUpRow>& rows = closeUps());

}  // namespace rooms
