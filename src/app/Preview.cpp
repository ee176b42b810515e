// Draws one symbol of the artwork into a PNG, so that an artist can look at a room, a screen or
// an item without playing up to it. Game classes are not bound: the symbol shows as authored.

#include <charconv>
#include <cmath>
#include <iostream>

#include "app/Headless.h"
#include "platform/headless/HeadlessClock.h"
#include "platform/headless/SeededRandom.h"
#include "runtime/ClassRegistry.h"
#include "runtime/Clip.h"
#include "runtime/Library.h"
#include "runtime/Stage.h"

namespace app {

int runPreview(const Options& o) {
    std::string name = o.preview, frame;
    if (auto at = name.find('@'); at != std::string::npos) {
        frame = name.substr(at + 1);
        name.resize(at);
    }
    platform::HeadlessClock clock;
    platform::SeededRandom random(o.seed);
    rt::Stage stage(clock, random);
    rt::ClassRegistry plain;
    rt::Library library(plain);
    library.reportPrefix = "cathall: ";
    library.loadFolder(o.assets);
    if (!library.problems().empty())
        std::cerr << "cathall: the artwork has " << library.problems().size() << " problem(s); --check-assets lists them\n";
    auto obj = library.make(name);
    if (!obj) {
        std::cerr << "cathall: the artwork has no symbol '" << name << "'\n";
        return 2;
    }
    stage.addChild(obj);
    if (!frame.empty()) {
        auto clip = std::dynamic_pointer_cast<rt::Clip>(obj);
        if (!clip) {
            std::cerr << "cathall: '" << name << "' is not a clip and has no frames\n";
            return 2;
        }
        int n = 0;
        auto r = std::from_chars(frame.data(), frame.data() + frame.size(), n);
        if (r.ec == std::errc() && r.ptr == frame.data() + frame.size()) {
            if (n < 1 || n > clip->totalFrames()) {
                std::cerr << "cathall: '" << name << "' has no frame " << n << "\n";
                return 2;
            }
            clip->gotoAndStop(n);
        } else {
            if (clip->frameOf(frame) == 0) {
                std::cerr << "cathall: '" << name << "' has no frame labelled '" << frame << "'\n";
                return 2;
            }
            clip->gotoAndStop(frame);
        }
    }
    rt::Rect b = obj->bounds();
    if (b.empty()) {
        std::cerr << "cathall: '" << o.preview << "' draws nothing\n";
        return 2;
    }
    const double k = o.previewScale;
    int w = static_cast<int>(std::ceil(b.width * k)), h = static_cast<int>(std::ceil(b.height * k));
    auto s = gfx::Surface::create(w, h);
    {
        gfx::Canvas canvas(*s);
        canvas.scale(k, k);
        canvas.translate(-b.x, -b.y);
        obj->render(canvas, 1.0);
    }
    std::string why;
    if (!s->writePng(o.previewOut, why)) {
        std::cerr << "cathall: cannot write " << o.previewOut << ": " << why << "\n";
        return 2;
    }
    std::cout << o.preview << ": " << w << " x " << h << " pixels (box " << b.x << ", " << b.y << ", " << b.width
              << " x " << b.height << ") in " << o.previewOut << "\n";
    return 0;
}

}  // namespace app
