#pragma once
// Values the whole level shares outside the shell.

#include <string>

namespace rooms {

struct GameVars {
    // The id of the item selected last in the bar; written at every selection, never cleared.
    static inline std::string selected_item;
};

}  // namespace rooms
