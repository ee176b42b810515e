#include "app/ObjectByName.h"

#include <sstream>

namespace app {

rt::DisplayObject& gameRoot(Program& program) {
    if (program.root && program.root->parent() == &program.stage) return *program.root;
    return program.stage;
}

rt::DisplayObject* byPath(rt::DisplayObject& root, const std::string& path) {
    rt::DisplayObject* at = &root;
    std::istringstream in(path);
    for (std::string part; std::getline(in, part, '/');) {
        rt::DisplayObject* next = nullptr;
        const auto& kids = at->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
            if ((*it)->name == part && (*it)->visible) {
                next = it->get();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
    }
    return at;
}

rt::DisplayObject* shownByName(Program& program, const std::string& name) {
    rt::DisplayObject* o =
        name.find('/') != std::string::npos ? byPath(gameRoot(program), name) : program.stage.find(name, true);
    for (const rt::DisplayObject* up = o; up; up = up->parent())
        if (!up->visible) return nullptr;
    return o;
}

}  // namespace app
