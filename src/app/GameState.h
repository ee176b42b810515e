#pragma once
// The game's state as the automation's dump begins it: the outermost clip's frame, every
// visible text field with an instance name by that name, and what each part of the game adds.

#include <nlohmann/json.hpp>

#include "app/Program.h"

namespace app {

nlohmann::json gameState(Program& program);

}  // namespace app
