#include "generic/services.h"

#include <algorithm>
#include <vector>

namespace vb {

namespace {

// How long a wait sleeps between two looks at the keyboard: short enough that
// a key ends wait_ms_or_key at once, long enough not to spin.
constexpr std::int64_t kWaitSliceMs = 10;

std::int64_t now_ms(const Services& s) { return s.clock ? s.clock->now_ms() : 0; }

void sleep_ms(Services& s, std::int64_t ms) {
    if (s.clock) s.clock->sleep_ms(ms);
}

}  // namespace

void start_timer(Services& s) { s.timer_slot = now_ms(s); }

bool timer_elapsed(const Services& s, std::int64_t ms) { return now_ms(s) - s.timer_slot >= ms; }

void start_timer_seconds(Services& s) { s.timer_slot = now_ms(s) / 1000; }

bool seconds_elapsed(const Services& s, std::int64_t n) { return now_ms(s) / 1000 - s.timer_slot >= n; }

int poll_key(Services& s) {
    if (!s.input) return 0;
    std::vector<InputEvent> events;
    s.input->collect(events);
    int key = 0;
    for (const InputEvent& e : events) {
        if (e.kind == InputEvent::Kind::key && key == 0) {
            key = e.code;
        } else if (e.kind == InputEvent::Kind::key) {
            s.unread.push_back(e);  // a second key in one poll waits its turn
        } else if (e.kind == InputEvent::Kind::wait) {
            sleep_ms(s, e.ms);
        } else {
            s.unread.push_back(e);
        }
    }
    return key;
}

namespace {

// A key left in unread by an earlier poll is struck before any new one.
int take_unread_key(Services& s) {
    const auto it = std::find_if(s.unread.begin(), s.unread.end(),
                                 [](const InputEvent& e) { return e.kind == InputEvent::Kind::key; });
    if (it == s.unread.end()) return 0;
    const int code = it->code;
    s.unread.erase(it);
    return code;
}

int next_key(Services& s) {
    const int k = take_unread_key(s);
    return k != 0 ? k : poll_key(s);
}

void sleep_slice(Services& s, std::int64_t ms) {
    const std::int64_t left = ms - (now_ms(s) - s.timer_slot);
    sleep_ms(s, std::clamp<std::int64_t>(left, 1, kWaitSliceMs));
}

}  // namespace

int wait_ms(Services& s, std::int64_t ms) {
    start_timer(s);
    int last = 0;
    for (;;) {
        for (int k = next_key(s); k != 0; k = take_unread_key(s)) last = k;
        if (timer_elapsed(s, ms)) return last;
        sleep_slice(s, ms);
    }
}

int wait_ms_or_key(Services& s, std::int64_t ms) {
    start_timer(s);
    for (;;) {
        if (const int k = next_key(s); k != 0) return k;
        if (timer_elapsed(s, ms)) return 0;
        sleep_slice(s, ms);
    }
}

void pace_frame(Services& s, std::int64_t ms) {
    if (s.pacer_marked) {
        const std::int64_t left = ms - (now_ms(s) - s.pacer_mark_ms);
        if (left > 0) sleep_ms(s, left);
    }
    s.pacer_marked = true;
    s.pacer_mark_ms = now_ms(s);
}

bool printer_is_ready() { return true; }

void set_video_mode(Services& s, int mode) {
    if (s.video_mode_handler) s.video_mode_handler(mode & 0xFF);
}

}  // namespace vb
