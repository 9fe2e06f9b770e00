// Implode and explode of a 640x480 screen picture.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/codec.h"
#include "platform/display.h"

namespace {

// A picture like the screens: a flat title band, gradients, a patch of noise.
std::vector<std::uint8_t> screen_picture() {
    std::vector<std::uint8_t> p(vb::kScreenBytes);
    // The seed is fixed, so the three benchmarks and every run work on the same picture and their
    // figures can be compared.
    std::mt19937 gen(7);
    for (int y = 0; y < vb::kScreenHeight; ++y)
        for (int x = 0; x < vb::kScreenWidth; ++x) {
            // Below row 40 the mask wraps the gradient into 0 to 63: x 100, y 70 gives 20 + 10 =
            // 30, while x 639, y 479 gives 127 + 68 = 195, which wraps to 3.
            auto v = static_cast<std::uint8_t>(y < 40 ? 12 : (x / 5 + y / 7) & 0x3F);
            // The generator is drawn last in the condition, so only pixels inside the patch use up
            // numbers. About one in five of them then takes the low byte of a second draw, which
            // may lie above 63.
            if (x > 100 && x < 300 && y > 200 && y < 260 && gen() % 5 == 0) v = static_cast<std::uint8_t>(gen());
            p[static_cast<std::size_t>(y) * vb::kScreenWidth + x] = v;
        }
    return p;
}

void BM_Implode(benchmark::State& state) {
    const auto picture = screen_picture();
    std::size_t compressed = 0;
    for (auto _ : state) {
        auto stream = vb::implode(picture);
        compressed = stream.size();
        benchmark::DoNotOptimize(stream.data());
    }
    // The rate counts picture bytes, not stream bytes, so packing and unpacking are measured on
    // the same scale.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * vb::kScreenBytes);
    state.counters["compressed_bytes"] = static_cast<double>(compressed);
}
BENCHMARK(BM_Implode)->Unit(benchmark::kMillisecond);

void BM_Explode(benchmark::State& state) {
    const auto stream = vb::implode(screen_picture());
    // Sized to the whole picture and reused by each pass, so no allocation of the destination
    // falls into the timed loop.
    std::vector<std::uint8_t> out(vb::kScreenBytes);
    for (auto _ : state) {
        const auto r = vb::explode(stream, out);
        benchmark::DoNotOptimize(r.written);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * vb::kScreenBytes);
}
BENCHMARK(BM_Explode)->Unit(benchmark::kMillisecond);

void BM_LzwDecompress(benchmark::State& state) {
    const auto stream = vb::lzw_compress(screen_picture());
    std::vector<std::uint8_t> out(vb::kScreenBytes);
    for (auto _ : state) {
        const auto r = vb::lzw_decompress(stream, out);
        benchmark::DoNotOptimize(r.written);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * vb::kScreenBytes);
}
BENCHMARK(BM_LzwDecompress)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
