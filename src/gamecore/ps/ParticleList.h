#pragma once
// The live particles of an emitter, oldest first, in a doubly linked list with a cursor, so that
// a sweep can unlink the particle under its cursor and go on with the one after it.

#include <cstdint>
#include <memory>

#include "gamecore/ps/Particle.h"

namespace ps {

class ParticleList {
public:
    ParticleList() = default;
    ~ParticleList();
    ParticleList(const ParticleList&) = delete;
    ParticleList& operator=(const ParticleList&) = delete;

    // The ends of the list; `first` holds the chain of particles, which hold one another.
    std::shared_ptr<Particle> first;
    Particle* last = nullptr;
    // The cursor of the sweep.
    Particle* current = nullptr;
    uint32_t length = 0;

    // Links `p` after `last`; it becomes `last` and the cursor. A particle that is linked already
    // (into this list or another) is left as it is.
    void append(std::shared_ptr<Particle> p);
    // Unlinks `p` and clears its links. The cursor is put where the following next() returns the
    // particle that followed `p` (none if `p` was last). Returns the particle, which is dropped
    // unless the caller keeps it. A particle that is not in the list changes nothing.
    std::shared_ptr<Particle> remove(Particle* p);
    // Drops every particle: the ends and the cursor to none, the length to 0.
    void clear();
    // The cursor to `first`.
    void reset();
    // Moves the cursor to the particle after it and returns that one; none at the end.
    Particle* next();

private:
    // The cursor stands before `first`: the particle it stood on was the first and was unlinked.
    bool beforeFirst_ = false;
};

}  // namespace ps
