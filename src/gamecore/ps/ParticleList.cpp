#include "gamecore/ps/ParticleList.h"

#include <utility>

namespace ps {

ParticleList::~ParticleList() { clear(); }

void ParticleList::append(std::shared_ptr<Particle> p) {
    if (!p || p->left || p->right || p == first) return;
    Particle* raw = p.get();
    if (!first) {
        first = std::move(p);
    } else {
        raw->left = last;
        last->right = std::move(p);
    }
    last = raw;
    current = raw;
    beforeFirst_ = false;
    ++length;
}

std::shared_ptr<Particle> ParticleList::remove(Particle* p) {
    // Only the first particle of a list has no left link.
    if (!p || !first || (p != first.get() && !p->left)) return nullptr;
    Particle* before = p->left;
    std::shared_ptr<Particle>& holder = before ? before->right : first;
    std::shared_ptr<Particle> removed = std::move(holder);
    holder = std::move(p->right);
    if (holder) {
        holder->left = before;
    } else {
        last = before;
    }
    p->left = nullptr;
    --length;
    // The cursor goes to the predecessor, or before the new first when there is none, so that
    // next() goes on with the successor.
    current = before;
    beforeFirst_ = !before && first;
    return removed;
}

void ParticleList::clear() {
    std::shared_ptr<Particle> p = std::move(first);
    while (p) {
        std::shared_ptr<Particle> after = std::move(p->right);
        if (after) after->left = nullptr;
        p = std::move(after);
    }
    last = nullptr;
    current = nullptr;
    beforeFirst_ = false;
    length = 0;
}

void ParticleList::reset() {
    current = first.get();
    beforeFirst_ = false;
}

Particle* ParticleList::next() {
    if (beforeFirst_) {
        beforeFirst_ = false;
        current = first.get();
        return current;
    }
    if (!current) return nullptr;
    current = current->right.get();
    return current;
}

}  // namespace ps
