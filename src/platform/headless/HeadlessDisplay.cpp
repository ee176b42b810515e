#include "platform/headless/HeadlessDisplay.h"

#include <algorithm>
#include <cstring>

namespace platform {

HeadlessDisplay::HeadlessDisplay(int width, int height) : width_(width), height_(height) {}

HeadlessDisplay::~HeadlessDisplay() = default;

void HeadlessDisplay::present(const Frame& frame, const std::vector<Area>& changed) {
    ++presentCount;
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0) return;
    std::vector<Area> areas = changed;
    if (lastPixels_.empty() || lastWidth_ != frame.width || lastHeight_ != frame.height) {
        lastWidth_ = frame.width;
        lastHeight_ = frame.height;
        lastPixels_.assign(static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height) * 4, 0);
        areas = {{0, 0, frame.width, frame.height}};
    }
    const std::ptrdiff_t stride = static_cast<std::ptrdiff_t>(lastWidth_) * 4;
    for (const Area& a : areas) {
        // The area as far as it lies on the surface.
        const int x0 = std::max(a.x, 0), y0 = std::max(a.y, 0);
        const int x1 = std::min(a.x + a.width, frame.width), y1 = std::min(a.y + a.height, frame.height);
        if (x1 <= x0 || y1 <= y0) continue;
        for (int y = y0; y < y1; ++y)
            std::memcpy(lastPixels_.data() + y * stride + x0 * 4, frame.pixels + static_cast<std::ptrdiff_t>(y) * frame.stride + x0 * 4,
                        static_cast<size_t>(x1 - x0) * 4);
        presentedPixels += static_cast<long long>(x1 - x0) * (y1 - y0);
    }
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

// The new size is reported at once, but the last picture keeps its old size until a present brings
// another.
void HeadlessDisplay::resize(int width, int height) {
    width_ = width;
    height_ = height;
    InputEvent event;
    event.type = InputEvent::Type::Resize;
    event.width = width;
    event.height = height;
    events_.push_back(event);
}

}  // namespace platform
