#include "platform/headless/HeadlessDisplay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

HeadlessDisplay::HeadlessDisplay(int width, int height) : width_(width), height_(height) {}

HeadlessDisplay::~HeadlessDisplay() = default;

void HeadlessDisplay::present(const Frame& frame, const std::vector<Area>& changed) {
    ++presentCount;
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    std::vector<Area> areas = changed;
    if (!lastFrame_ || lastFrame_->width() != frame.width || lastFrame_->height() != frame.height) {
        lastFrame_ = gfx::Surface::create(frame.width, frame.height);
        areas = {{0, 0, frame.width, frame.height}};
    }
    uint8_t* to = lastFrame_->pixels();
    for (const Area& a : areas) {
        const gfx::IntRect r = gfx::IntRect{a.x, a.y, a.width, a.height}.intersected({0, 0, frame.width, frame.height});
        for (int y = r.y; y < r.bottom(); ++y)
            std::memcpy(to + static_cast<std::ptrdiff_t>(y) * lastFrame_->stride() + r.x * 4,
                        frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride + r.x * 4,
                        static_cast<size_t>(r.width) * 4);
        presentedPixels += r.area();
    }
    lastFrame_->pixelsChanged();
}

std::vector<InputEvent> HeadlessDisplay::pollEvents() {
    std::vector<InputEvent> out(events_.begin(), events_.end());
    events_.clear();
    return out;
}

void HeadlessDisplay::startTextInput(int x, int y, int w, int h) {
    textInputOn = true;
    textInputCalls.push_back({true, x, y, w, h});
}

void HeadlessDisplay::stopTextInput() {
    textInputOn = false;
    textInputCalls.push_back({});
}

void HeadlessDisplay::inject(const InputEvent& event) { events_.push_back(event); }

void HeadlessDisplay::resize(int width, int height) {
    width_ = width;
    height_ = height;
    InputEvent event;
    event.type = InputEvent::Type::Resize;
    event.width = width;
    event.height = height;
    events_.push_back(event);
}

bool HeadlessDisplay::writePng(const std::string& path, std::string& error) {
    std::unique_ptr<gfx::Surface> black;
    const gfx::Surface* picture = lastFrame_.get();
    if (!picture) {
        black = gfx::Surface::create(width_, height_);
        uint8_t* px = black->pixels();
        for (int y = 0; y < black->height(); ++y)
            for (int x = 0; x < black->width(); ++x) {
                const uint32_t opaque = 0xFF000000u;
                std::memcpy(px + static_cast<std::ptrdiff_t>(y) * black->stride() + x * 4, &opaque, 4);
            }
        black->pixelsChanged();
        picture = black.get();
    }
    std::string why;
    if (!picture->writePng(path, why)) {
        // The surface's writer has removed a partly written file; what else stands at the path
        // (a device, a pipe) is left alone.
        error = "cannot write the screenshot " + path + ": " + why;
        return false;
    }
    return true;
}

}  // namespace platform
