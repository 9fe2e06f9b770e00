// Milliseconds and waits.
//
// Every wait of the program goes through a Clock: the system clock really
// sleeps, the virtual clock of headless runs only moves its time forward, so
// tests never sleep. A waiting loop must sleep through the clock on each turn
// (however briefly), or it would spin for ever on the virtual clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vb {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary start; never goes backwards.
    virtual std::int64_t now_ms() = 0;
    // Waits ms milliseconds (nothing for ms <= 0).
    virtual void sleep_ms(std::int64_t ms) = 0;
};

class SystemClock final : public Clock {
public:
    std::int64_t now_ms() override;
    void sleep_ms(std::int64_t ms) override;
    // Lets the display use the time of a sleep (a window shows a frame that
    // waits for the display's refresh meanwhile); the sleeper must wait the
    // whole ms. An empty function restores the plain sleep.
    void set_sleeper(std::function<void(std::int64_t ms)> sleeper) { sleeper_ = std::move(sleeper); }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::function<void(std::int64_t)> sleeper_;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(std::int64_t start_ms = 0) : now_(start_ms) {}
    std::int64_t now_ms() override { return now_; }
    void sleep_ms(std::int64_t ms) override { if (ms > 0) now_ += ms; }
    void advance(std::int64_t ms) { sleep_ms(ms); }

private:
    std::int64_t now_;
};

// The frame pacer of the palette fades: pace_frame(n) waits until n ms have
// passed since its previous call (no wait on the first call, none for n = 0),
// then marks the present time.
class FramePacer {
public:
    explicit FramePacer(Clock& clock) : clock_(&clock) {}
    void pace_frame(int ms);

private:
    Clock* clock_;
    bool marked_ = false;
    std::int64_t mark_ = 0;
};

}  // namespace vb
