/*
 * Ties the demo to the runtime. It binds the clip classes to their names, lists the instances and
 * labels expected of the artwork, builds the outermost clip and reports its state. The names bound
 * here are those the artwork uses, and `dump` depends on that binding, since it looks for a
 * `DemoMain` behind the plain display object.
 */
#include "demo/Demo.h"

#include "demo/DemoMain.h"
#include "demo/DemoScene.h"
#include "runtime/ClassRegistry.h"

namespace demo {

void registerClasses() {
    auto& r = rt::ClassRegistry::global();
    r.bind<DemoMain>("DemoMain");
    r.bind<DemoScene>("DemoScene");
}

void expectArtwork(rt::Library& library) {
    library.expectInstance("DemoMain", "scene");
    library.expectInstance("DemoMain", "status");
    for (const char* label : {"room1", "room2"}) library.expectLabel("DemoScene", label);
    for (const char* name : {"cat", "t_room2", "t_room1", "ball"}) library.expectInstance("DemoScene", name);
    for (const char* label : {"idle", "jump"}) library.expectLabel("DemoCat", label);
}

std::shared_ptr<rt::DisplayObject> makeDemo(rt::Library& library) {
    if (!library.symbol("DemoMain")) return nullptr;
    return library.make("DemoMain");
}

void dump(const rt::DisplayObject& root, nlohmann::json& out) {
    auto* main = dynamic_cast<const DemoMain*>(&root);
    // Another kind of root, or one without a scene, leaves `out` as it was.
    if (!main || !main->scene) return;
    out["room"] = main->scene->curRoom;
    out["fading"] = main->scene->fading();
    out["jumps"] = main->scene->jumps;
    out["bounces"] = main->scene->bounces;
    out["active"] = main->active;
}

}  // namespace demo
