#include "app/GameState.h"

#include <functional>

#include "runtime/TextField.h"

namespace app {

nlohmann::json gameState(Program& program) {
    nlohmann::json j = nlohmann::json::object();
    j["frame"] = program.root ? program.root->frameNumber() : 0;
    nlohmann::json texts = nlohmann::json::object();
    std::function<void(const rt::DisplayObject&)> collect = [&](const rt::DisplayObject& o) {
        if (!o.visible) return;
        if (auto* t = dynamic_cast<const rt::TextField*>(&o); t && !o.name.empty()) texts[o.name] = t->text;
        for (auto& c : o.children()) collect(*c);
    };
    collect(program.stage);
    j["texts"] = texts;
    for (auto& d : program.dumpers) d(j);
    return j;
}

}  // namespace app
