#include "inventory/Viewmc.h"

#include "runtime/Library.h"

namespace inventory {

Viewmc::Viewmc(const rt::ClipInit& init) : rt::Clip(init) {
    // The bar and the shell find the viewer in their place for it while it lives.
    if (init.library) place_ = init.library->context.find<Viewmc*>();
    if (place_) *place_ = this;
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
    if (place_ && *place_ == this) *place_ = nullptr;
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
