/*
 * Loads a palette from disk and fades a display by uploading a freshly scaled copy of it at each
 * step. The loops compute every step from the original palette, not from the step before, so
 * rounding losses don't add up. The overloads that take a pacer only wrap it in a callback and
 * pass control to those loops.
 */
#include "platform/palette.h"

#include <fstream>
#include <iterator>
#include <vector>

namespace vb {

std::optional<Palette> read_palette_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad() || bytes.size() != kPaletteBytes) return std::nullopt;
    Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<u8>(bytes[i]);
    return p;
}

Palette fade_out_step(const Palette& palette, int step) {
    Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) {
        const int c = palette[i];
        // Multiplying before the division keeps precision. For c = 63, step 1 gives (1512 - 63) /
        // 24 = 60, rounded down.
        p[i] = static_cast<u8>((c * kFadeSteps - c * step) / kFadeSteps);
    }
    return p;
}

Palette fade_in_step(const Palette& palette, int step) {
    Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<u8>(palette[i] * step / kFadeSteps);
    return p;
}

void fade_out(Display& display, const Palette& palette, const std::function<void()>& pace_step) {
    for (int step = 1; step <= kFadeSteps; ++step) {
        // Calling an empty std::function throws, so a fade without pacing has to skip the call.
        if (pace_step) pace_step();
        display.set_palette(fade_out_step(palette, step), 0, 256);
    }
}

void fade_in(Display& display, const Palette& palette, const std::function<void()>& pace_step) {
    for (int step = 1; step <= kFadeSteps; ++step) {
        if (pace_step) pace_step();
        display.set_palette(fade_in_step(palette, step), 0, 256);
    }
}

void fade_out(Display& display, const Palette& palette, FramePacer& pacer, int pace) {
    fade_out(display, palette, [&] { pacer.pace_frame(pace); });
}

void fade_in(Display& display, const Palette& palette, FramePacer& pacer, int pace) {
    fade_in(display, palette, [&] { pacer.pace_frame(pace); });
}

}  // namespace vb
