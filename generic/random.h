// The program's one random number source.
//
// A linear congruential generator (state * 1103515245 + 12345 mod 2^32) whose
// output is the 15-bit value (state >> 16) & 0x7FFF. Every chance of the game
// engine, the season play and the player generator is a draw from one stream
// in a fixed order, so a run with the same seed and calls gives the same values.
#pragma once

#include <cstdint>
#include <functional>

namespace vb {

class Random {
public:
    explicit Random(std::uint32_t seed = 0) : state_(seed) {}

    void seed(std::uint32_t s) { state_ = s; }
    std::uint32_t state() const { return state_; }

    // Next 15-bit output, 0..32767.
    std::uint32_t next() {
        state_ = state_ * 1103515245u + 12345u;
        const std::uint32_t r = (state_ >> 16) & 0x7FFFu;
        if (trace_) [[unlikely]] report(r, 0);
        return r;
    }

    // 0..n-1; 0 without drawing when n is 0. The product is an unsigned 32-bit
    // value, as on the original machine (no caller passes n above 131072).
    std::uint32_t random_below(std::uint32_t n) {
        if (n == 0) return 0;
        const std::uint32_t v = below(n);
        if (trace_) [[unlikely]] report(v, n);
        return v;
    }
    // The same draw, not reported to the trace: for a caller that draws many
    // times, asks traced() once and holds the answer while it draws.
    std::uint32_t random_below_untraced(std::uint32_t n) { return n == 0 ? 0 : below(n); }

    // Debugging hook: called with every draw (value, and n for random_below or 0 for next()).
    using Trace = std::function<void(std::uint32_t value, std::uint32_t n)>;
    void set_trace(Trace t) { trace_ = std::move(t); }
    bool traced() const { return static_cast<bool>(trace_); }

private:
    std::uint32_t below(std::uint32_t n) {
        state_ = state_ * 1103515245u + 12345u;
        const std::uint32_t r = (state_ >> 16) & 0x7FFFu;
        return static_cast<std::uint32_t>(n * r) >> 15;
    }

    // Out of line, so that a draw stays a few instructions where it is made.
    [[gnu::noinline, gnu::cold]] void report(std::uint32_t value, std::uint32_t n) const { trace_(value, n); }

    std::uint32_t state_;
    Trace trace_;
};

// Seeds a generator the way the program's start-up does: the time of day in
// seconds modulo 32000.
void seed_random(Random& rng);

}  // namespace vb
