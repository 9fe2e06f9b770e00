/*
 * Measures time, reads keys and waits, all over the platform's clock and input. Both waits restart
 * the shared timer slot, so a timer the caller had running is lost. Without a platform the clock
 * reads 0, poll_key returns 0, and sleeping and pacing do nothing.
 */
#include "generic/services.h"

#include <algorithm>

namespace vb {

namespace {

// How long a wait sleeps between two looks at the keyboard: short enough that
// a key ends wait_ms_or_key at once, long enough not to spin.
constexpr std::int64_t kWaitSliceMs = 10;

std::int64_t now_ms(const Services& s) { return s.platform ? s.platform->clock().now_ms() : 0; }

void sleep_ms(Services& s, std::int64_t ms) {
    if (s.platform) s.platform->clock().sleep_ms(ms);
}

}  // namespace

void start_timer(Services& s) { s.timer_slot = now_ms(s); }

bool timer_elapsed(const Services& s, std::int64_t ms) { return now_ms(s) - s.timer_slot >= ms; }

void start_timer_seconds(Services& s) { s.timer_slot = now_ms(s) / 1000; }

// Both readings are cut to whole seconds: a start at 12345 ms stores 12, and n = 3 turns true at
// 15000 ms.
bool seconds_elapsed(const Services& s, std::int64_t n) { return now_ms(s) / 1000 - s.timer_slot >= n; }

int poll_key(Services& s) {
    if (!s.platform) return 0;
    s.platform->poll_input();
    return s.platform->read_key();
}

namespace {

void sleep_slice(Services& s, std::int64_t ms) {
    // For ms = 25 and exact sleeps the slices are 10, 10 and 5. The floor of 1 covers a clock that
    // passed the deadline after the caller's test.
    const std::int64_t left = ms - (now_ms(s) - s.timer_slot);
    sleep_ms(s, std::clamp<std::int64_t>(left, 1, kWaitSliceMs));
}

}  // namespace

int wait_ms(Services& s, std::int64_t ms) {
    start_timer(s);
    int last = 0;
    for (;;) {
        // The platform is not null inside the loop, since poll_key returns 0 without one.
        for (int k = poll_key(s); k != 0; k = s.platform->read_key()) last = k;
        if (timer_elapsed(s, ms)) return last;
        sleep_slice(s, ms);
    }
}

int wait_ms_or_key(Services& s, std::int64_t ms) {
    start_timer(s);
    for (;;) {
        if (const int k = poll_key(s); k != 0) return k;
        if (timer_elapsed(s, ms)) return 0;
        sleep_slice(s, ms);
    }
}

void pace_frame(Services& s, std::int64_t ms) {
    if (s.platform) s.platform->pacer().pace_frame(static_cast<int>(ms));
}

bool printer_is_ready() { return true; }

void set_video_mode(Services& s, int mode) {
    if (s.video_mode_handler) s.video_mode_handler(mode & 0xFF);
}

}  // namespace vb
