#pragma once
// The house's classes: every room view, lock panel and animation clip that the artwork names by
// class, bound in one table.

namespace rooms {

void registerViews();

}  // namespace rooms
