/*
 * Opens the panel on the frame labelled with an item's id, and on closing hides it and returns the
 * picture to frame 1.
 */
#include "inventory/Viewmc.h"

#include "shell/MainGame.h"

namespace inventory {

Viewmc::Viewmc(const rt::ClipInit& init) : rt::Clip(init) {
    itemsmc = child<ItemSubmc>("itemsmc");
    closebtn = child("closebtn");
    visible = false;
    if (itemsmc) itemsmc->gotoAndStop(1);
    if (closebtn) {
        closebtn->buttonMode = true;
        closebtn->on(rt::EventType::Tap, [this](rt::Event&) { onClick_close(); });
    }
}

Viewmc::~Viewmc() {
    // A newer viewer already registered with the shell keeps its place.
    if (auto* g = shell::MainGame::instance; g && g->viewmc == this) g->viewmc = nullptr;
}

void Viewmc::show(const std::string& itemId) {
    visible = true;
    // An id without a label leaves the frame unchanged.
    if (itemsmc && itemsmc->hasLabel(itemId)) itemsmc->gotoAndStop(itemId);
}

void Viewmc::onClick_close() {
    visible = false;
    if (itemsmc) itemsmc->gotoAndStop(1);
}

}  // namespace inventory
