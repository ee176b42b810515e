// Vector drawings of the browser build: the browser parses each SVG file, decodes it (and each
// element shown alone) as an image, and rasters it into a surface. Decoding takes the browser a
// while and cannot be waited for, so a drawing is ready only once decoded; until then it
// renders nothing, and the page holds its frame back until every drawing it needed is decoded.
#include "platform/RegularFile.h"
#include "runtime/PictureArt.h"
#include "runtime/gfx/VectorArt.h"
#include "runtime/gfx/web/Browser.h"

namespace gfx {

struct VectorArt::Native {
    int handle = 0;
    double width = 0, height = 0;
};

std::unique_ptr<VectorArt> VectorArt::open(const std::string& path, std::string& error) {
    // (Read whole: a stream's buffer copied a character at a time costs a page milliseconds.)
    std::string text, why;
    if (!platform::readRegularFile(path, rt::PictureArt::kMaxFileBytes, text, why)) {
        error = "cannot be read: " + why;
        return nullptr;
    }
    double size[2] = {0, 0};
    const int handle = cathall_svg_open(text.data(), text.size(), size);
    if (!handle) {
        error = "the browser cannot parse it as SVG";
        return nullptr;
    }
    std::unique_ptr<VectorArt> art(new VectorArt());
    art->native_ = new Native{handle, size[0], size[1]};
    return art;
}

VectorArt::~VectorArt() {
    if (native_) cathall_svg_close(native_->handle);
    delete native_;
}

bool VectorArt::size(double& width, double& height) const {
    if (!(native_->width > 0 || native_->height > 0)) return false;
    width = native_->width;
    height = native_->height;
    return true;
}

bool VectorArt::hasElement(const std::string& id) const { return cathall_svg_has(native_->handle, id.c_str()) != 0; }

bool VectorArt::measure(const std::string& id, double width, double height, rt::Rect& area, std::string& error) const {
    double r[4] = {0, 0, 0, 0};
    if (!cathall_svg_measure(native_->handle, id.c_str(), width, height, r)) {
        error = "the browser cannot measure it";
        return false;
    }
    area = {r[0], r[1], r[2], r[3]};
    return true;
}

bool VectorArt::ready(const std::string& id, bool ahead) const {
    return cathall_svg_ready(native_->handle, id.c_str(), native_->width, native_->height, ahead ? 1 : 0) != 0;
}

void VectorArt::render(Surface& target, const rt::Matrix& m, const std::string& id, double width, double height) const {
    if (target.width() == 0 || target.height() == 0) return;
    cathall_svg_render(native_->handle, id.c_str(), width, height, m.a, m.b, m.c, m.d, m.tx, m.ty,
                       reinterpret_cast<unsigned int*>(target.pixels()), target.width(), target.height());
    target.pixelsChanged();
}

}  // namespace gfx
