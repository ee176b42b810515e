#pragma once
// How deep the brackets of a JSON text go, outside its strings. JSON parsers recurse once per
// level, so a text from outside that nests deeper than its kind of file ever does (a library,
// a saved run) is refused on this count before anything recurses through it.

#include <algorithm>
#include <string>

namespace rt {

inline int jsonNesting(const std::string& text) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace rt
