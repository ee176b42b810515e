#pragma once
// The artwork as the loader reads it from the library files: symbols (clips with timelines,
// SVG pictures, vector shapes, text fields) and the placements of instances on a clip's frames.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Geometry.h"
#include "runtime/Tween.h"

namespace rt {

class PictureArt;

// The look of an instance at one key frame of its span.
struct KeyState {
    int frame = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
    bool visible = true;
    // When set, the values move smoothly from this key to the next one.
    std::optional<Ease> tween;
};

// One instance standing on consecutive frames of a clip, first to last inclusive. The instance
// is made when the playhead enters the span and dropped when it leaves.
struct Placement {
    std::string symbol;
    std::string name;
    int firstFrame = 1, lastFrame = 1;
    std::vector<KeyState> keys;  // at least one; keys[0].frame == firstFrame
    // For clip instances: the frame they start on, and whether they start playing.
    std::optional<int> startFrame;
    std::string startLabel;
    std::optional<bool> playing;
    // Tap switches for the instance, when the artwork sets them.
    std::optional<bool> tapEnabled, tapChildren;
    bool buttonMode = false;
    // The look at a frame of the span: the last key at or before it, blended toward the next
    // key where the earlier key asks for a tween.
    KeyState stateAt(int frame) const;
};

struct ClipSymbol {
    int frames = 1;
    std::map<std::string, int> labels;
    std::vector<Placement> placements;  // back to front
    std::vector<int> stops;             // frames where the playhead stops by itself
    bool playing = true;                // whether new instances start playing
    std::string className;              // C++ class the instances are built as, if any
};

struct PictureSymbol {
    std::string file;     // SVG file, relative to the assets folder
    std::string element;  // id of one element of the file, or empty for the whole picture
    std::shared_ptr<PictureArt> art;
};

struct ShapePart {
    enum class Kind { Rect, RoundRect, Ellipse, Polygon } kind = Kind::Rect;
    std::vector<double> values;  // rect: x y w h; roundrect: x y w h r; ellipse: cx cy rx ry; polygon: x y ...
    std::optional<uint32_t> fill;    // 0xRRGGBBAA
    std::optional<uint32_t> stroke;  // 0xRRGGBBAA
    double strokeWidth = 1;
};

struct ShapeSymbol {
    std::vector<ShapePart> parts;
};

struct TextSymbol {
    std::string text;
    std::string font = "Verdana";
    double size = 15;
    uint32_t color = 0x000000;  // 0xRRGGBB
    double width = 100, height = 30;
    std::string align = "left";  // left, center, right
    bool bold = false;
    bool multiline = false;
    bool input = false;
    int maxChars = 0;  // 0: no limit
};

struct Symbol {
    enum class Kind { Clip, Picture, Shape, Text } kind = Kind::Clip;
    std::string name;
    std::string file;  // the library file it came from, for messages
    ClipSymbol clip;
    PictureSymbol picture;
    ShapeSymbol shape;
    TextSymbol text;
};

}  // namespace rt
