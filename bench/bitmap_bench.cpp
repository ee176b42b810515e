// Costs of the pixel work a frame may do many times: the particle emitter's masked copies, and
// drawing text fields (laid out once, then drawn from the cached layout).

#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/BitmapData.h"
#include "runtime/TextField.h"

namespace {

// One particle: a 64x64 picture through one cell of a mask sheet, blended over the canvas.
void BM_MaskedCopy64(benchmark::State& state) {
    rt::BitmapData picture(64, 64, 0xFFFFFFFF);
    rt::BitmapData mask(640, 64);
    for (int i = 0; i < 10; ++i)
        mask.fillRect({i * 64.0, 0, 64, 64}, static_cast<uint32_t>(i * 25) << 24);
    rt::BitmapData canvas(1136, 640, 0xFF202020);
    int n = 0;
    for (auto _ : state) {
        double cell = (n % 10) * 64.0;
        canvas.copyPixels(picture, {0, 0, 64, 64}, {static_cast<double>(n * 37 % 1100), static_cast<double>(n * 53 % 600)},
                          &mask, {cell, 0}, true);
        ++n;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MaskedCopy64);

void BM_FillRectFullScreen(benchmark::State& state) {
    rt::BitmapData canvas(1136, 640);
    for (auto _ : state) canvas.fillRect({0, 0, 1136, 640}, 0x80FF8040);
    state.SetBytesProcessed(state.iterations() * 1136 * 640 * 4);
}
BENCHMARK(BM_FillRectFullScreen);

// A line of text drawn again and again, as a frame redraws a label that did not change.
void BM_TextFieldDrawCached(benchmark::State& state) {
    rt::TextField f;
    f.text = "找到開門的金鑰匙了 Found the key";
    f.size = 24;
    f.fieldWidth = 400;
    f.fieldHeight = 40;
    rt::BitmapData canvas(400, 40);
    for (auto _ : state) canvas.draw(f);
}
BENCHMARK(BM_TextFieldDrawCached);

// The same line when its text changes every frame (a counter, a typed name): laid out each time.
void BM_TextFieldDrawNewText(benchmark::State& state) {
    rt::TextField f;
    f.size = 24;
    f.fieldWidth = 400;
    f.fieldHeight = 40;
    rt::BitmapData canvas(400, 40);
    int n = 0;
    for (auto _ : state) {
        f.text = "拿到了一瓶牛奶 " + std::to_string(n++);
        canvas.draw(f);
    }
}
BENCHMARK(BM_TextFieldDrawNewText);

}  // namespace
