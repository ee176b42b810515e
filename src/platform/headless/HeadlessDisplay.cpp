#include "platform/headless/HeadlessDisplay.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

HeadlessDisplay::HeadlessDisplay(int width, int height) : width_(width), height_(height) {}

HeadlessDisplay::~HeadlessDisplay() {
    if (lastFrame_) cairo_surface_destroy(lastFrame_);
}

void HeadlessDisplay::present(cairo_surface_t* frame) {
    ++presentCount;
    if (!frame) return;
    cairo_surface_flush(frame);
    const int w = cairo_image_surface_get_width(frame);
    const int h = cairo_image_surface_get_height(frame);
    if (!lastFrame_ || cairo_image_surface_get_width(lastFrame_) != w ||
        cairo_image_surface_get_height(lastFrame_) != h) {
        if (lastFrame_) cairo_surface_destroy(lastFrame_);
        lastFrame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    }
    cairo_t* cr = cairo_create(lastFrame_);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(lastFrame_);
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
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot create the screenshot " + path + ": " + std::strerror(errno);
        return false;
    }
    cairo_surface_t* picture = lastFrame_;
    if (!picture) {
        picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
        cairo_t* cr = cairo_create(picture);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    auto toFile = [](void* closure, const unsigned char* data, unsigned int length) {
        return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
                   ? CAIRO_STATUS_SUCCESS
                   : CAIRO_STATUS_WRITE_ERROR;
    };
    const cairo_status_t status = cairo_surface_write_to_png_stream(picture, toFile, file);
    if (picture != lastFrame_) cairo_surface_destroy(picture);
    const bool closed = std::fclose(file) == 0;
    if (status != CAIRO_STATUS_SUCCESS || !closed) {
        error = "cannot write the screenshot " + path + ": " +
                (status != CAIRO_STATUS_SUCCESS ? cairo_status_to_string(status) : std::strerror(errno));
        std::remove(path.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
