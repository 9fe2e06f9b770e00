#include "setup/setup.h"

#include <gtest/gtest.h>

#include "generic/hwconfig.h"
#include "setup_fixture.h"

namespace vb {
namespace {

using namespace testing_setup;

// A game port with joystick 1 at rest at (500, 500) that is moved to its
// corners (100, 100) and (900, 900) and then its button pressed, counted in
// triggers of the port; joystick 2 is not there.
class OneStickPort final : public GamePort {
public:
    long triggers = 0;
    void trigger() override {
        ++triggers;
        reads_ = 0;
        held_reads_ = 0;
        const long t = triggers - 40;  // after the detection (24 triggers)
        position_ = (t >= 0 && t < 40) ? 100 : (t >= 40 && t < 80) ? 900 : 500;
        button_ = t >= 120;
    }
    std::uint8_t read() override {
        std::uint8_t b = 0xFF;
        if (reads_ >= position_) b &= 0xFC;
        if (button_ && !released_) b &= 0xEF;
        // The button is let go while setup waits for every button to be up
        // (reads without a trigger).
        if (button_ && ++held_reads_ > 5000) released_ = true;
        ++reads_;
        return b;
    }

private:
    int reads_ = 0, position_ = 500;
    bool button_ = false, released_ = false;
    long held_reads_ = 0;
};

const fs::path config_name = HARDWARE_CONFIG_FILE;

TEST(SetupShell, AFirstRunByScriptWritesTheFileMainReadsTheThresholdsFrom) {
    OneStickPort port;
    SetupRun run(nullptr, &port);
    install_setup_files(run.dir.path());
    // Detection, accepted, its test picture, accepted; then the joystick.
    run.keys({kEsc, kEnter, kEnter, k('y'), kEnter, kEnter, k('y')});
    EXPECT_EQ(setup_main(*run.state), 0);
    const auto bytes = read_bytes(run.dir.path() / config_name);
    ASSERT_EQ(bytes.size(), 303u);
    EXPECT_EQ(bytes[302], 1);
    EXPECT_TRUE(std::all_of(bytes.begin() + 84, bytes.begin() + 252, [](std::uint8_t b) { return b == 0; }));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), ".\\vesa.mgd");

    // The league program's start-up reads it back.
    HardwareConfig config{};
    ASSERT_TRUE(load_hardware_config(run.dir.path() / config_name, config));
    SystemRecord system{};
    read_joystick_calibration(config, system);
    EXPECT_EQ(system.joystick_present[0], 1);
    EXPECT_EQ(system.joystick_present[1], 0);
    EXPECT_EQ(system.joystick1[0], 500);  // x centre
    EXPECT_EQ(system.joystick1[1], 500);  // y centre
    EXPECT_EQ(system.joystick1[2], 300);  // y low
    EXPECT_EQ(system.joystick1[3], 700);  // y high
    EXPECT_EQ(system.joystick1[4], 300);  // x low
    EXPECT_EQ(system.joystick1[5], 700);  // x high
    EXPECT_EQ(configured_display_backend(run.dir.path()), DisplayBackendChoice::automatic);
    EXPECT_EQ(run.page.keys_left(), 0u);
}

TEST(SetupShell, DoneRewritesTheFileWithTheSameBytes) {
    SetupRun run;
    std::vector<std::uint8_t> old(303);
    for (std::size_t i = 0; i < old.size(); ++i) old[i] = static_cast<std::uint8_t>(i * 7 + 3);
    write_bytes(run.dir.path() / config_name, old);
    run.keys({kDown, kDown, kDown, kEnter});
    std::string items;
    run.page.before_key = [&](const TextPage& page) {
        if (items.empty())
            for (int i = 0; i < 4; ++i) items += page.text_at(6, 7 + i, 24) + "|";
    };
    EXPECT_EQ(setup_main(*run.state), 0);
    EXPECT_EQ(read_bytes(run.dir.path() / config_name), old);
    EXPECT_EQ(items, "Video Card Configuration|Sound Card Configuration|Joystick Calibration    |DONE (Exit)             |");
}

TEST(SetupShell, TheMenuRunsEachScreenAndKeepsTheSoundDriverBytes) {
    SetupRun run;
    install_setup_files(run.dir.path());
    std::vector<std::uint8_t> old(303, 0);
    for (std::size_t i = 84; i < 252; ++i) old[i] = static_cast<std::uint8_t>(i);
    write_bytes(run.dir.path() / config_name, old);
    // Video: the window driver, tested and accepted; sound; joysticks (none);
    // Escape leaves the menu as the file existed.
    run.keys({kEnter, kDown, kDown, kDown, kEnter, kEnter, kEnter, k('y')});
    run.keys({kDown, kEnter, kDown, kDown, kEnter, kEsc});
    EXPECT_EQ(setup_main(*run.state), 0);
    const auto bytes = read_bytes(run.dir.path() / config_name);
    ASSERT_EQ(bytes.size(), 303u);
    EXPECT_TRUE(std::equal(bytes.begin() + 84, bytes.begin() + 252, old.begin() + 84));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "window.mgd");
    EXPECT_EQ(bytes[302], 0);  // left as read
    EXPECT_EQ(configured_display_backend(run.dir.path()), DisplayBackendChoice::window);
    EXPECT_EQ(run.page.keys_left(), 0u);
}

TEST(SetupShell, EscapeInTheMenuOfAFirstRunIsIgnored) {
    SetupRun run;
    install_setup_files(run.dir.path());
    run.state->config_existed = false;
    run.keys({kEsc, kDown, kEnter});
    EXPECT_EQ(setup_main_menu(*run.state), 1);
}

TEST(SetupShell, AFileThatCannotBeWrittenIsReported) {
    SetupRun run;
    run.state->dir = run.dir.path() / "gone";  // no such directory
    std::string shown;
    run.page.before_key = [&](const TextPage& page) {
        if (page.attr_at(20, 11) == 0x4F) shown = page.text_at(21, 11, 36);
    };
    run.keys({kEnter});
    EXPECT_FALSE(write_hardware_config(*run.state));
    EXPECT_EQ(shown, "Unable to write the file vintage.cfg");
    EXPECT_EQ(run.page.keys_left(), 0u);
}

TEST(SetupShell, KeysThatEndBeforeSetupLeaveNoFile) {
    SetupRun run;
    install_setup_files(run.dir.path());
    run.keys({kEnter});
    EXPECT_THROW(setup_main(*run.state), SetupInputEnded);
    EXPECT_FALSE(fs::exists(run.dir.path() / config_name));
}

}  // namespace
}  // namespace vb
