#pragma once
// The puzzles' shared state: which locks are open, where the text dials stand, which dishes have
// been cooked and how far the cats' stories have got: the puzzle part of the run (RunRecord),
// which every view reads as `run.r21_op`.
//
// The picture locks' dials and the blackboard's tap history are not here: they belong to their
// clips and start afresh on every visit.

#include <nlohmann/json.hpp>

namespace rooms {

struct PuzzleState {
    bool r21_op = false;  // the pantry cupboard's letter lock is open
    int r21_p1 = 1, r21_p2 = 1, r21_p3 = 1, r21_p4 = 1;
    bool r22_bordok = false;  // the blackboard's tap sequence has been entered
    bool r22_op = false;      // the fish compartment's digit lock is open
    // The fish compartment's code, drawn afresh at every reset, 1..9 each; the kitty shows it.
    int r22_p1 = 1, r22_p2 = 1, r22_p3 = 1, r22_p4 = 1;
    // The digits standing on the fish compartment's dials, 0..9 each.
    int c_p1 = 0, c_p2 = 0, c_p3 = 0, c_p4 = 0;
    bool r261_op = false;  // the knife compartment's picture lock
    bool r262_op = false;  // the oil compartment's letter lock
    int r262_p1 = 1, r262_p2 = 1, r262_p3 = 1, r262_p4 = 1;
    bool r362_op = false;  // the picture lock over the honey
    bool r367_op = false;  // the digit lock over the chicken
    int r367_p1 = 1, r367_p2 = 1, r367_p3 = 1, r367_p4 = 1;
    bool r32_door = false;      // the door on wall 3 stands open
    bool r3_catsj = false;      // the hunter cat has shot the bird down
    bool r21_putitem = false;   // something lies in the cooking pan
    bool tonluo_ok = false, sengfish_ok = false, zaji_ok = false, yimian_ok = false, bird_ok = false;
    bool doorkey_down = false;  // the golden key has dropped in the hall

    bool operator==(const PuzzleState&) const = default;
};

NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(PuzzleState, r21_op, r21_p1, r21_p2, r21_p3, r21_p4, r22_bordok, r22_op, r22_p1,
                                   r22_p2, r22_p3, r22_p4, c_p1, c_p2, c_p3, c_p4, r261_op, r262_op, r262_p1, r262_p2,
                                   r262_p3, r262_p4, r362_op, r367_op, r367_p1, r367_p2, r367_p3, r367_p4, r32_door,
                                   r3_catsj, r21_putitem, tonluo_ok, sengfish_ok, zaji_ok, yimian_ok, bird_ok,
                                   doorkey_down)

}  // namespace rooms
