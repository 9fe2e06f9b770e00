// Palette files and the 24-step fades.
//
// A palette file is 768 bytes: 256 colours of red, green, blue, each 0..63.
// A fade uploads all 256 colours 24 times (each upload waits for the vertical
// retrace), pacing every step with the frame pacer.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/clock.h"
#include "platform/display.h"

namespace vb {

inline constexpr int kFadeSteps = 24;

// Reads a palette file; nullopt when it cannot be read or is not 768 bytes.
std::optional<Palette> read_palette_file(const std::filesystem::path& path);

// The palette of fade step `step` (1..24) of a fade out: each component c shows
// (c x 24 - c x step) / 24, so step 24 is black.
Palette fade_out_step(const Palette& palette, int step);
// The palette of fade step `step` of a fade in: (c x step) / 24, exact at 24.
Palette fade_in_step(const Palette& palette, int step);

// Fades the display from palette to black; pace_step is called before each
// of the 24 uploads (the screen runner paces each step with its frame pacer).
void fade_out(Display& display, const Palette& palette, const std::function<void()>& pace_step);
// Fades the display from black to palette.
void fade_in(Display& display, const Palette& palette, const std::function<void()>& pace_step);
// The same, pace ms per step through a FramePacer (0: no wait).
void fade_out(Display& display, const Palette& palette, FramePacer& pacer, int pace);
void fade_in(Display& display, const Palette& palette, FramePacer& pacer, int pace);

}  // namespace vb
