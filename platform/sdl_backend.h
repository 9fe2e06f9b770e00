// The SDL2 window, its input and the SDL2 sound device. Only the source of
// this header includes SDL.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/input.h"

namespace vb {

struct SdlWindowBackends {
    std::unique_ptr<Display> display;
    std::unique_ptr<Input> input;
    // Sleeps ms milliseconds, showing a frame that waits for the display's
    // refresh when its time comes (for SystemClock::set_sleeper).
    std::function<void(std::int64_t ms)> sleep;
};

// Opens a resizable window of 640 scale x 480 scale pixels whose picture keeps
// 4:3 (bars fill the rest). Presentation is never held back by the display:
// frames that come faster than the display's refresh are shown at its rate
// (the latest one at the next poll, present or retrace wait). On failure
// returns empty backends and sets error.
SdlWindowBackends open_sdl_window(int scale, const std::string& title, std::string& error);

// Whether SDL's video driver shows a picture to a person: its offscreen and
// dummy drivers, which SDL falls back to without a display, do not, unless
// asked for by name through SDL_VIDEODRIVER (asked: that variable, or null).
bool video_driver_counts_as_display(const char* driver, const char* asked);

// Opens the sound device for a 22050 Hz stream of signed 16-bit mono samples;
// nullptr and error when there is none.
std::unique_ptr<Audio> open_sdl_audio(std::string& error);

}  // namespace vb
