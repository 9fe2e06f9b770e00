// The SDL window and sound device, opened under SDL's dummy drivers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "platform/platform.h"
#include "platform/sdl_backend.h"

namespace vb {
namespace {

// SDL reads these variables when its video and audio parts start, so they must be set before a
// test opens anything. The last argument replaces values already in the environment. They stay set
// for the rest of the process, also for tests outside this fixture.
class SdlDummy : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

TEST_F(SdlDummy, WindowOpensPresentsAndCloses) {
    std::string error;
    SdlWindowBackends b = open_sdl_window(1, "test", error);
    // Stops the test here with SDL's message if the window did not open, since everything below
    // uses the display.
    ASSERT_TRUE(b.display) << error;
    EXPECT_EQ(b.display->backend_name(), "window");
    std::vector<u8> frame(kScreenBytes, 5);
    b.display->copy_to_video(frame);
    const std::vector<Rect> rects{{10, 10, 20, 20}};
    // The changed pixel lies inside the 20 x 20 rectangle at (10, 10), so it must reach the
    // display through the rectangle update.
    frame[15 * 640 + 15] = 9;
    b.display->present_rects(frame, rects);
    EXPECT_EQ(b.display->video()[15 * 640 + 15], 9);
    // 768 bytes are 256 colours of three components each.
    b.display->write_vga_palette_ports(std::vector<u8>(768, 32));  // no retrace wait in a test
    EXPECT_EQ(b.display->palette()[100], 32);
    std::vector<InputEvent> events;
    b.input->collect(events);  // nothing happens under the dummy driver, but it must not fail
    b.input->warp_pointer(100, 100);
    // Input is released first, while the window's display still exists.
    b.input.reset();
    b.display.reset();
}

// Runs the assembled platform in its windowed form, where the clock runs in real time, unlike the
// virtual clock of the headless one.
TEST_F(SdlDummy, PlatformRunsInTheWindowWithSound) {
    std::ostringstream log;
    PlatformOptions o;
    o.scale = 1;
    auto p = Platform::create(o, log);
    ASSERT_TRUE(p);
    EXPECT_FALSE(p->headless());
    EXPECT_EQ(p->display().backend_name(), "window");
    p->screen().present_screen();
    // A pause right after a presentation shows the frame that waited for the
    // display's refresh, and really waits.
    const auto t0 = p->clock().now_ms();
    p->screen().add_dirty_rect(0, 0, 10, 10);
    p->screen().present_screen();
    p->clock().sleep_ms(30);
    // The start time was taken before presenting, so this is a lower bound. No upper bound is
    // checked, as a busy machine may take longer.
    EXPECT_GE(p->clock().now_ms() - t0, 30);
    p->poll_input();
    Audio& a = p->audio();
    // A missing sound device is reported as a failure with the log, not passed over, because the
    // fixture has asked for the dummy driver.
    if (a.available()) {
        a.start_stream(kAudioRate);
        ASSERT_TRUE(a.buffer_free());
        const std::vector<std::int16_t> block(512, 100);
        a.queue_buffer(block);
        a.queue_buffer(block);
        // An empty block must be accepted like the others, and stopping afterwards must leave the
        // stream finished.
        a.queue_buffer({});
        a.stop_stream();
        EXPECT_TRUE(a.finished());
    } else {
        ADD_FAILURE() << "no dummy sound device: " << log.str();
    }
}

// An empty request counts the same as an unset one. The offscreen and dummy drivers pass just when
// the request names them, real drivers pass either way, and no driver at all means no display.
TEST(PlatformChoice, DriversThatShowNothingCountAsNoDisplayUnlessAskedFor) {
    struct Case {
        const char* driver;
        const char* asked;
        bool display;
    };
    const Case cases[] = {
        {"x11", nullptr, true},         {"wayland", nullptr, true},  {"KMSDRM", "", true},
        {"offscreen", nullptr, false},  {"dummy", "", false},        {"dummy", "dummy", true},
        {"offscreen", "offscreen", true}, {nullptr, nullptr, false},
    };
    // Null strings are replaced in the message because streaming a null const char* is not
    // allowed.
    for (const Case& c : cases)
        EXPECT_EQ(video_driver_counts_as_display(c.driver, c.asked), c.display)
            << (c.driver ? c.driver : "none") << " / " << (c.asked ? c.asked : "unset");
}

// Headless on request is normal operation, so it logs nothing. A platform without a window brings
// a virtual clock.
TEST(PlatformChoice, HeadlessWhenAskedForOnTheCommandLine) {
    std::ostringstream log;
    PlatformOptions o;
    o.headless = true;
    auto p = Platform::create(o, log);
    EXPECT_TRUE(p->headless());
    EXPECT_TRUE(p->headless_display());
    EXPECT_TRUE(p->virtual_clock());
    EXPECT_TRUE(log.str().empty());
}

TEST(PlatformChoice, HeadlessWithAMessageWhenNoDisplayOpens) {
    // An unknown driver name makes opening the window fail, which forces the fallback.
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::ostringstream log;
    PlatformOptions o;
    // Sound is turned off here, which is why the audio is expected to be unavailable at the end.
    o.sound = false;
    auto p = Platform::create(o, log);
    // Restored right after creation and before the checks, so that later tests in the process do
    // not inherit the broken name.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_TRUE(p->headless());
    EXPECT_NE(log.str().find("running headless"), std::string::npos);
    EXPECT_FALSE(p->audio().available());
}

}  // namespace
}  // namespace vb
