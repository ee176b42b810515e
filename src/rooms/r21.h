#pragma once
// The pantry cupboard of the kitchen, with the cooking pan and the cook cat.
//
// Frame 1, the doors shut. While the letter lock is closed a tap on the doors (`area1`) shows its
// panel `pwd`; once it is open the padlock `biglock` is gone and a tap on the doors opens them.
// Frame 2, the cupboard open: the milk on the shelf (picked up with "lang7"), and the pan on the
// stove, where the cook cat turns pairs of ingredients into the dishes the house's cats want.
//
// The pan holds nothing, one ingredient waiting for its partner, a pair (or the bird alone)
// being cooked, or one cooked dish; `r21_putitem` is true while it holds anything. A tap on the
// pan (`areapan`) with an ingredient selected puts it in if the pan is empty, or if its partner
// waits there, and then the cook cat cooks. Otherwise the cat refuses it ("lang42"); a tap on an
// occupied pan with no ingredient selected says "lang40", on the empty pan nothing. A tap on a
// waiting ingredient takes it back into the bar (with no award: it was found before), a tap on
// the dish picks it up; neither says anything. The whole pan takes the taps: `areapan` is its
// front lip and body, drawn over what lies in the pan, and `panbowl` its bowl, handle and stove
// top, under it. The cook cat (`r2_catmv`) sets the dish's flag and shows the dish as it cooks.
//
// The recipe slate over the pan says without words that a dish takes two ingredients: its two
// places (`panplace1`, `panplace2`) show what lies in the pan, and a refused ingredient shows
// crossed out on the place it would have taken while the cat shakes its head.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "rooms/PuzzleState.h"
#include "rooms/ViewClip.h"

namespace rooms {

class r21 : public ViewClip {
public:
    explicit r21(const rt::ClipInit& init);

    // A dish of the pan: the item it becomes, the ingredients it is cooked from (their pictures
    // in the pan are "sc_" and the id), the flag that says it has been cooked, and the ingredient
    // the cook cat looks at to know that this is the dish in its pan.
    struct Dish {
        const char* id;
        std::vector<const char*> ingredients;
        bool PuzzleState::*cooked;
        const char* tested;
    };
    static const std::array<Dish, 5> dishes;

    // The nine ingredients, and at the same place in `sc2` the partner each waits for. The bird
    // is its own partner: it never waits, it cooks alone.
    static const std::array<const char*, 9> sc;
    static const std::array<const char*, 9> sc2;

    // Whether anything lies in the pan: an ingredient of a dish not cooked yet, or a cooked dish
    // not yet taken.
    bool holdsAnything() const;
    // Back in a continued run: the doors stand open once the lock is solved.
    void resumed() override;

private:
    void closed();
    void opened();
    void tapPan();
    void takeBack(const std::string& ingredient);
    void putIn(const std::string& ingredient);
    void refuse(const std::string& ingredient);
    void cook();
    // How long a refused ingredient stays crossed out on the slate: as long as the cat shakes
    // its head (`catsayno`, 40 frames).
    static constexpr double kRefusalMs = 1300;
    uint64_t refusal_ = 0;
};

}  // namespace rooms
