/*
 * Keeps one inventory item selected at a time through state shared on the parent bar: a tap
 * toggles the tapped item, and a double tap shows it in the game's view clip.
 */
#include "inventory/ItemMc.h"

#include "inventory/ItemsBar.h"
#include "inventory/Viewmc.h"
#include "rooms/GameVars.h"
#include "shell/MainGame.h"

namespace inventory {

ItemMc::ItemMc(const rt::ClipInit& init) : rt::Clip(init) {
    itembg = child("itembg");
    doubleTapEnabled = true;
    on(rt::EventType::Tap, [this](rt::Event& e) {
        // Events whose target is some other object, such as a child, are ignored.
        if (e.target == this) onclickitem();
    });
    on(rt::EventType::DoubleTap, [this](rt::Event& e) {
        if (e.target == this) viewItemMc();
    });
}

ItemsBar* ItemMc::bar() const { return dynamic_cast<ItemsBar*>(parent()); }

void ItemMc::onclickitem() {
    ItemsBar* b = bar();
    if (!b) return;
    // With A selected, a tap on B sets A to 0 here and B to 1 below; the marks are not hidden in
    // between, just placed again for B.
    if (b->last_item && b->last_item != this) {
        b->last_item->curState = 0;
        b->last_item = nullptr;
    }
    if (curState == 1) {
        curState = 0;
        if (b->selframe) b->selframe->visible = false;
        if (b->zoomin) b->zoomin->visible = false;
        b->last_item = nullptr;
        return;
    }
    curState = 1;
    if (b->selframe) b->selframe->visible = true;
    if (b->zoomin) b->zoomin->visible = true;
    b->placeMarks(*this);
    selected_item = name;
    rooms::GameVars::selected_item = name;
    b->last_item = this;
}

void ItemMc::viewItemMc() {
    if (auto* g = shell::MainGame::instance; g && g->viewmc) g->viewmc->show(name);
}

}  // namespace inventory
