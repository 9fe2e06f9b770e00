#include "setup/joystick.h"

#include <gtest/gtest.h>

#include "setup_fixture.h"

namespace vb {
namespace {

using namespace testing_setup;

// A game port whose sticks follow a script: from a trigger count on, each
// connected stick's axes stand at given read counts and its buttons are up or
// down. Before its first step a stick rests at (500, 400).
class ScriptedGamePort final : public GamePort {
public:
    struct Step {
        long from_trigger;
        int stick;
        int x, y;
        bool button;
    };
    explicit ScriptedGamePort(std::array<bool, 2> connected) : connected_(connected) {}
    std::vector<Step> steps;
    long triggers = 0;

    void trigger() override {
        reads_ = 0;
        tick();
    }
    std::uint8_t read() override {
        // A loop that only reads (waiting for the buttons) lets the script go on.
        if (++idle_reads_ > 70000) tick();
        std::uint8_t b = 0xFF;
        for (int s = 0; s < 2; ++s) {
            if (!connected_[s]) continue;
            if (reads_ >= now_[s].x) b &= static_cast<std::uint8_t>(~(1u << (2 * s)));
            if (reads_ >= now_[s].y) b &= static_cast<std::uint8_t>(~(1u << (2 * s + 1)));
            if (now_[s].button) b &= static_cast<std::uint8_t>(~(1u << (4 + 2 * s)));
        }
        ++reads_;
        return b;
    }

private:
    void tick() {
        ++triggers;
        idle_reads_ = 0;
        for (const Step& s : steps)
            if (triggers >= s.from_trigger) now_[s.stick] = s;
    }
    long idle_reads_ = 0;
    std::array<bool, 2> connected_;
    std::array<Step, 2> now_{Step{0, 0, 500, 400, false}, Step{0, 1, 500, 400, false}};
    int reads_ = 0;
};

// The moves of a calibration from trigger `from` on: to the low corner, to the
// high corner, back to rest, then the button.
void sweep(ScriptedGamePort& port, long from, int stick, int low, int high) {
    port.steps.push_back({from, stick, low, low, false});
    port.steps.push_back({from + 40, stick, high, high, false});
    port.steps.push_back({from + 80, stick, 500, 400, false});
    port.steps.push_back({from + 120, stick, 500, 400, true});
    port.steps.push_back({from + 160, stick, 500, 400, false});
}

TEST(Joysticks, NoneFoundShowsOnlyTheAvailabilityBox) {
    SetupRun run;
    run.state->config.joystick[0].x_centre = 77;
    calibrate_joysticks(*run.state);
    EXPECT_EQ(run.page.text_at(5, 6, 22), "Joystick Availability:");
    EXPECT_EQ(run.page.text_at(6, 7, 22), " Joystick 1 not found.");
    EXPECT_EQ(run.page.text_at(6, 8, 22), " Joystick 2 not found.");
    EXPECT_EQ(run.page.attr_at(6, 7), 0x1E);
    EXPECT_NE(run.page.text_at(7, 13, 9), "Joystick ");
    EXPECT_EQ(run.state->config.joystick[0].present, 0);
    EXPECT_EQ(run.state->config.joystick[1].present, 0);
    EXPECT_EQ(run.state->config.joystick[0].x_centre, 77);
    // 1.6 s of detection waits (eight of 100 ms a stick), then 0.5 s and 3 s.
    EXPECT_EQ(run.clock.now_ms(), 1600 + 3500);
}

TEST(Joysticks, ScriptedMovementGivesTheExtremesAndAButtonEndsIt) {
    ScriptedGamePort port({true, false});
    sweep(port, 20, 0, 100, 900);
    SetupRun run(nullptr, &port);
    calibrate_joysticks(*run.state);
    const JoystickCalibration& j = run.state->config.joystick[0];
    EXPECT_EQ(j.present, 1);
    EXPECT_EQ(j.x_centre, 500);
    EXPECT_EQ(j.y_centre, 400);
    EXPECT_EQ(j.x_min, 100);
    EXPECT_EQ(j.y_min, 100);
    EXPECT_EQ(j.x_max, 900);
    EXPECT_EQ(j.y_max, 900);
    EXPECT_EQ(run.state->config.joystick[1].present, 0);
    EXPECT_EQ(run.page.text_at(8, 14, 62), "   ** Joystick 1 Calibrated **" + std::string(32, ' '));
    EXPECT_EQ(run.page.attr_at(8, 14), 0x2E);
    EXPECT_EQ(run.page.text_at(6, 7, 21), " Joystick 1 detected.");
}

TEST(Joysticks, SamplesTakenWhileTheStickMovesAreNotUsed) {
    ScriptedGamePort port({true, false});
    // From trigger 40 on the stick moves by 300 reads with every trigger.
    for (long t = 40; t < 120; ++t) port.steps.push_back({t, 0, 100 + static_cast<int>(t % 3) * 300, 150, false});
    port.steps.push_back({120, 0, 500, 400, true});
    SetupRun run(nullptr, &port);
    JoystickCalibration* records = run.state->config.joystick;
    detect_joysticks(*run.state, records);
    ASSERT_EQ(records[0].present, 1);
    EXPECT_EQ(calibrate_joystick(*run.state, records, 0), 0);
    // Only the steady samples at rest count.
    EXPECT_EQ(records[0].x_min, 500);
    EXPECT_EQ(records[0].x_max, 500);
    EXPECT_EQ(records[0].y_min, 400);
}

TEST(Joysticks, AButtonHeldAtTheStartEndsTheCalibrationWhenReleased) {
    ScriptedGamePort port({true, true});
    port.steps.push_back({0, 0, 500, 400, true});
    port.steps.push_back({200, 0, 500, 400, false});
    SetupRun run(nullptr, &port);
    JoystickCalibration* records = run.state->config.joystick;
    detect_joysticks(*run.state, records);
    const long before = port.triggers;
    EXPECT_EQ(calibrate_joystick(*run.state, records, 0), 0);
    EXPECT_GE(port.triggers, 200);
    EXPECT_LT(port.triggers, 200 + 8);  // the round of samples in which it came up
    EXPECT_GT(port.triggers, before);
}

TEST(Joysticks, EscapeDisablesTheFirstAndTheSecondIsStillOffered) {
    ScriptedGamePort port({true, true});
    sweep(port, 400, 1, 200, 800);
    SetupRun run(nullptr, &port);
    int polls = 0;
    run.state->key_typed = [&] { return ++polls == 3; };  // Escape in the third round
    run.keys({kEsc});
    calibrate_joysticks(*run.state);
    EXPECT_EQ(run.state->config.joystick[0].present, 0);
    EXPECT_EQ(run.page.text_at(8, 14, 28), "   ** Joystick 1 Disabled **");
    EXPECT_EQ(run.state->config.joystick[1].present, 1);
    EXPECT_EQ(run.state->config.joystick[1].x_min, 200);
    EXPECT_EQ(run.state->config.joystick[1].y_max, 800);
    EXPECT_EQ(run.page.text_at(7, 20, 23), "Joystick 2 Calibration:");
    EXPECT_EQ(run.page.text_at(8, 21, 30), "   ** Joystick 2 Calibrated **");
}

TEST(Joysticks, AnSdlVirtualJoystickIsJoystickOne) {
    std::string error;
    const int device = attach_virtual_sdl_joystick(error);
    if (device < 0) GTEST_SKIP() << "no virtual SDL joystick: " << error;
    ASSERT_TRUE(set_virtual_sdl_joystick(device, 0, 0, false, false));
    auto sdl = open_sdl_game_port(error);
    ASSERT_NE(sdl, nullptr) << error;
    // The stick is moved to its corners and its button pressed as the
    // calibration goes on.
    struct Moving final : GamePort {
        GamePort& port;
        int device;
        long triggers = 0;
        Moving(GamePort& p, int d) : port(p), device(d) {}
        void trigger() override {
            ++triggers;
            if (triggers == 200) set_virtual_sdl_joystick(device, -32768, -32768, false, false);
            if (triggers == 260) set_virtual_sdl_joystick(device, 32767, 32767, false, false);
            if (triggers == 320) set_virtual_sdl_joystick(device, 0, 0, true, false);
            if (triggers == 380) set_virtual_sdl_joystick(device, 0, 0, false, false);
            port.trigger();
        }
        std::uint8_t read() override { return port.read(); }
    } moving(*sdl, device);
    SetupRun run(nullptr, &moving);
    JoystickCalibration* records = run.state->config.joystick;
    detect_joysticks(*run.state, records);
    EXPECT_EQ(records[0].present, 1);
    EXPECT_EQ(records[0].x_centre, kAxisFirstRead + kAxisReadSpan / 2);
    EXPECT_EQ(calibrate_joystick(*run.state, records, 0), 0);
    EXPECT_EQ(records[0].x_min, kAxisFirstRead);
    EXPECT_EQ(records[0].x_max, kAxisFirstRead + kAxisReadSpan - 1);
    sdl.reset();
    detach_virtual_sdl_joystick(device);
}

}  // namespace
}  // namespace vb
