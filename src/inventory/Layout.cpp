#include "inventory/Layout.h"

#include <nlohmann/json.hpp>

namespace inventory {

std::optional<Layout> Layout::fromText(std::string_view text) {
    for (Layout l : {phones(), tablets()})
        if (text == l.text()) return l;
    return std::nullopt;
}

void to_json(nlohmann::json& j, const Layout& l) { j = l.text(); }

}  // namespace inventory
