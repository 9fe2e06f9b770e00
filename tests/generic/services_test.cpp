/*
 * Runs timers, waits, frame pacing and the random source with exact expected values. The service
 * fixture owns a headless platform and lends it to the service record as a raw pointer, so waits
 * read scripted keys and pointer moves while the virtual clock tells how long they took. The
 * random tests need no platform and compare drawn values or generator states.
 */
#include "generic/services.h"

#include <gtest/gtest.h>

#include "generic/random.h"

namespace vb {
namespace {

struct ServicesTest : ::testing::Test {
    std::unique_ptr<Platform> platform = Platform::create_headless();
    // Both references point into platform, so platform must stay declared before them: members are
    // initialised in declaration order.
    VirtualClock& clock = *platform->virtual_clock();
    ScriptedInput& input = *platform->scripted_input();
    Services s;
    void SetUp() override {
        s.platform = platform.get();
        clock.advance(5000);
    }
};

TEST_F(ServicesTest, TimersCountFromTheirStartInTheirOwnUnit) {
    start_timer(s);
    clock.advance(299);
    EXPECT_FALSE(timer_elapsed(s, 300));
    clock.advance(1);
    EXPECT_TRUE(timer_elapsed(s, 300));

    // This timer compares whole clock seconds, so second 6 counts as one elapsed although just 700
    // ms have passed since the start.
    start_timer_seconds(s);  // at 5300 ms: second 5
    clock.advance(699);      // 5999: still second 5
    EXPECT_TRUE(seconds_elapsed(s, 0));
    EXPECT_FALSE(seconds_elapsed(s, 1));
    clock.advance(1);  // second 6
    EXPECT_TRUE(seconds_elapsed(s, 1));
}

TEST_F(ServicesTest, WaitMsTakesTheFullTimeAndReturnsTheLastKey) {
    input.append({InputEvent::key('a'), InputEvent::move(10, 20), InputEvent::key('b')});
    const std::int64_t start = clock.now_ms();
    EXPECT_EQ(wait_ms(s, 500), 'b');
    EXPECT_GE(clock.now_ms() - start, 500);
    EXPECT_LT(clock.now_ms() - start, 520);
    // The pointer move reached the pointer; no key is left waiting.
    EXPECT_EQ(platform->screen().mouse().device_x, 10);
    EXPECT_FALSE(platform->key_waiting());
}

TEST_F(ServicesTest, WaitMsOrKeyEndsAtTheFirstKey) {
    input.append({InputEvent::move(1, 1), InputEvent::wait(40), InputEvent::key(keys::kEnter),
                  InputEvent::key('x')});
    const std::int64_t start = clock.now_ms();
    EXPECT_EQ(wait_ms_or_key(s, 1000), keys::kEnter);
    // The scripted 40 ms pass before Enter, so the bound lies between that delay and the 1000 ms
    // limit.
    EXPECT_LT(clock.now_ms() - start, 100);
    // The key struck after Enter is the next one; then no key: the whole time, then 0.
    EXPECT_EQ(wait_ms_or_key(s, 1000), 'x');
    const std::int64_t t = clock.now_ms();
    EXPECT_EQ(wait_ms_or_key(s, 250), 0);
    EXPECT_GE(clock.now_ms() - t, 250);
}

TEST_F(ServicesTest, PaceFrameWaitsOnlyFromItsSecondCall) {
    const std::int64_t start = clock.now_ms();
    pace_frame(s, 40);
    EXPECT_EQ(clock.now_ms(), start);  // first call: no wait
    clock.advance(15);
    pace_frame(s, 40);
    // The second call waits out the rest of the frame, 40 - 15 = 25 ms.
    EXPECT_EQ(clock.now_ms(), start + 40);
    pace_frame(s, 0);  // never waits
    EXPECT_EQ(clock.now_ms(), start + 40);
}

TEST(CommonServices, VideoModeHandlerGetsTheLowByteAndThePrinterIsReady) {
    Services s;
    int seen = -1;
    s.video_mode_handler = [&](int m) { seen = m; };
    set_video_mode(s, 0x1203);
    EXPECT_EQ(seen, 3);
    EXPECT_TRUE(printer_is_ready());
}

}  // namespace
}  // namespace vb

namespace vb {
namespace {

TEST(RandomSource, SeedZeroGivesTheKnownStream) {
    Random rng(0);
    EXPECT_EQ(rng.next(), 0u);
    EXPECT_EQ(rng.next(), 21468u);
    EXPECT_EQ(rng.next(), 9988u);

    Random r2(0);
    // The results fit scaling by 32768, not a remainder: 21468 x 100 / 32768 gives 65, whereas
    // 21468 mod 100 would be 68.
    EXPECT_EQ(r2.random_below(100), 0u);
    EXPECT_EQ(r2.random_below(100), 65u);
    EXPECT_EQ(r2.random_below(100), 30u);
}

TEST(RandomSource, BelowZeroDrawsNothingBelowOneDrawsOnce) {
    Random a(7), b(7);
    EXPECT_EQ(a.random_below(0), 0u);
    EXPECT_EQ(a.state(), b.state());
    // A limit of 1 can yield nothing but 0, yet it uses up a draw, so b needs one next() to match.
    EXPECT_EQ(a.random_below(1), 0u);
    b.next();
    EXPECT_EQ(a.state(), b.state());
}

}  // namespace
}  // namespace vb
