#pragma once
// How many elements an SVG picture draws once every `<use>` is followed. A `<use>` draws the
// element it names again, and that element may itself hold uses: ten levels of ten uses each
// make ten billion elements out of a file of a few hundred bytes, and the first frame that
// shows the picture would never end. The loader measures this before it hands the file to the
// renderer, and refuses a picture past its limit, or one whose uses name each other in a ring.
//
// The scan reads tags and their `id` and `href` (or `xlink:href`) attributes only; it is not an
// XML parser and does not check the file, which the renderer does.

#include <cstdint>
#include <string_view>

namespace rt {

struct SvgUses {
    // The elements drawn, counting each element of the file once and each use as the whole
    // subtree it names; saturates at `limit + 1`.
    uint64_t drawn = 0;
    // A use that names itself or one of its own ancestors, directly or through other uses.
    bool ring = false;

    static SvgUses measure(std::string_view svg, uint64_t limit);
};

}  // namespace rt
