#pragma once
// What the browser build's drawing asks of the page (browser-gfx.js): text measured and drawn by
// the browser's canvas, SVG drawings parsed, decoded and rastered by the browser. Coverage masks
// are drawn in white on a canvas of their own and read back as one byte a pixel.

#include <cstddef>

extern "C" {
// Text in a CSS font ("bold 15px sans-serif"); `text` is UTF-8 of `bytes` bytes.
double cathall_text_width(const char* font, const char* text, size_t bytes);
// The font's ascent and descent in pixels, into `out[0]` and `out[1]`.
void cathall_text_metrics(const char* font, double* out);
// A coverage mask of width x height pixels: text and rectangles drawn in it through the matrix
// (a, b, c, d, e, f) from their coordinates to the mask's pixels, then copied to `out`.
void cathall_mask_begin(int width, int height);
void cathall_mask_text(const char* font, const char* text, size_t bytes, double x, double y, double a, double b,
                       double c, double d, double e, double f);
void cathall_mask_rect(double x, double y, double w, double h, double a, double b, double c, double d, double e,
                       double f);
void cathall_mask_end(unsigned char* out);

// An SVG drawing of `bytes` bytes: a handle, or 0 when the browser cannot read it. `size` gets
// its width and height (0 when it gives neither width and height nor a viewBox).
int cathall_svg_open(const char* text, size_t bytes, double* size);
void cathall_svg_close(int handle);
int cathall_svg_has(int handle, const char* id);
// The area the element may paint, shown at width x height: x, y, w, h into `out`; 0 on failure.
int cathall_svg_measure(int handle, const char* id, double width, double height, double* out);
// Whether the element (the whole drawing for "") is decoded and can be rendered at once; when
// it is not, the browser starts decoding it, first of all unless it is wanted only `ahead`.
int cathall_svg_ready(int handle, const char* id, double width, double height, int ahead);
// Renders it through the matrix, blending over the pixels (premultiplied ARGB32, packed rows);
// 0 when it is not decoded yet.
int cathall_svg_render(int handle, const char* id, double width, double height, double a, double b, double c,
                       double d, double e, double f, unsigned int* pixels, int pixelsWide, int pixelsHigh);
// How many drawings wanted for the frame being drawn are still being decoded, and how many in
// all (those wanted ahead too).
int cathall_svg_waiting();
int cathall_svg_busy();
}
