// The shell's side of the adverts: the arrow taps it counts and the promotion panel it opens.
#include "scene/GameScene1.h"
#include "shell/MainGame.h"
#include "shell/promotemain.h"

namespace shell {

void MainGame::onTriggerClick(rt::Event& e) {
    if (e.targetName != "a_left" && e.targetName != "a_right" && e.targetName != "a_down") return;
    // Only the scene's own arrows; a like-named thing elsewhere is not one.
    if (!e.target || !dynamic_cast<scene::GameScene1*>(e.target->parent())) return;
    adverts.arrowTap();
}

void MainGame::showads() {
    auto* p = child("progames");
    if (!p) return;
    p->visible = true;
    if (auto* list = dynamic_cast<promotemain*>(p->find("mainlist"))) list->retitle();
}

}  // namespace shell
