/*
 * Counts milliseconds from the clock's construction and spaces frames by waiting until a due time
 * measured from the previous mark.
 */
#include "platform/clock.h"

#include <thread>

namespace vb {

std::int64_t SystemClock::now_ms() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_).count();
}

void SystemClock::sleep_ms(std::int64_t ms) {
    if (ms <= 0) return;
    if (sleeper_) {
        sleeper_(ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void FramePacer::pace_frame(int ms) {
    if (marked_ && ms > 0) {
        const std::int64_t due = mark_ + ms;
        // Rereading the clock covers a sleep that ends early: due 120, now 115, sleeps 5 more.
        for (std::int64_t now = clock_->now_ms(); now < due; now = clock_->now_ms()) clock_->sleep_ms(due - now);
    }
    mark_ = clock_->now_ms();
    marked_ = true;
}

}  // namespace vb
