#include "app/Game.h"

#include "app/Program.h"
#include "demo/Demo.h"

namespace app {

void registerGameClasses() { demo::registerClasses(); }

void expectArtwork(rt::Library& library) { demo::expectArtwork(library); }

std::shared_ptr<rt::DisplayObject> makeGame(Program& program) {
    auto root = demo::makeDemo(program.library);
    if (!root) return nullptr;
    program.dumpers.push_back([r = root.get()](nlohmann::json& j) { demo::dump(*r, j); });
    return root;
}

}  // namespace app
