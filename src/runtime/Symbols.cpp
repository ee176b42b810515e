/*
 * Computes how a placed instance looks on a given frame from its list of key frames.
 */
#include "runtime/Symbols.h"

namespace rt {

KeyState Placement::stateAt(int frame) const {
    if (keys.empty()) return {};
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].frame <= frame) ++i;
    KeyState s = keys[i];
    if (s.tween && i + 1 < keys.size() && frame > s.frame) {
        const KeyState& n = keys[i + 1];
        // Keys at frames 1 and 11 give 0.5 at frame 6, before easing. The divisor is above zero
        // because the next key lies after `frame`. Visibility is not blended and holds from the
        // earlier key.
        double t = applyEase(*s.tween, static_cast<double>(frame - s.frame) / (n.frame - s.frame));
        auto mix = [t](double a, double b) { return a + (b - a) * t; };
        s.x = mix(s.x, n.x);
        s.y = mix(s.y, n.y);
        s.scaleX = mix(s.scaleX, n.scaleX);
        s.scaleY = mix(s.scaleY, n.scaleY);
        s.rotation = mix(s.rotation, n.rotation);
        s.alpha = mix(s.alpha, n.alpha);
    }
    s.frame = frame;
    return s;
}

}  // namespace rt
