// Timers, waits, the frame pacer and the other small services every part of
// the league program calls.
//
// The services run over the platform's clock and key buffer, so a headless
// run (virtual clock, scripted input) waits without sleeping. The timer slot is
// shared by the millisecond and the seconds timer, as callers always pair a
// start with the elapsed test of the same unit.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/platform.h"

namespace vb {

struct Services {
    Platform* platform = nullptr;

    // One value for both timers: milliseconds after start_timer, whole seconds
    // after start_timer_seconds.
    std::int64_t timer_slot = 0;

    // Set by the sound start-up; the exits shut sound down only when it is set.
    bool sound_started = false;

    // Called by set_video_mode with the mode number's low byte; the window
    // stays as it is, the text page takes over on mode 3.
    std::function<void(int mode)> video_mode_handler;
};

// Stores the wall clock in milliseconds in the timer slot.
void start_timer(Services& s);
// True when at least ms milliseconds have passed since start_timer.
bool timer_elapsed(const Services& s, std::int64_t ms);
// Stores the wall clock in whole seconds in the timer slot.
void start_timer_seconds(Services& s);
// True when at least n whole seconds have passed since start_timer_seconds.
bool seconds_elapsed(const Services& s, std::int64_t n);

// Takes in what the user did and returns the next waiting key, or 0.
int poll_key(Services& s);

// Restarts the timer and waits ms milliseconds, reading and discarding every
// key struck meanwhile; returns the last key read (0 if none).
int wait_ms(Services& s, std::int64_t ms);
// Restarts the timer and waits ms milliseconds or until a key is struck;
// returns the key, or 0.
int wait_ms_or_key(Services& s, std::int64_t ms);

// Waits until ms milliseconds have passed since the previous call (no wait on
// the first call, none for 0), then marks the present time.
void pace_frame(Services& s, std::int64_t ms);

// The printer is a spool file, so it is always ready.
bool printer_is_ready();

// Switches the display mode (the low byte of mode is used).
void set_video_mode(Services& s, int mode);

}  // namespace vb
