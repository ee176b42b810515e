#include "inventory/ItemMc.h"

#include "inventory/ItemsBar.h"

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
    if (ItemsBar* b = bar()) b->toggle(*this);
}

void ItemMc::viewItemMc() {
    if (ItemsBar* b = bar()) b->view(name);
}

}  // namespace inventory
