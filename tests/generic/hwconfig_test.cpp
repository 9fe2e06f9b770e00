/*
 * Saves, loads and converts a hardware configuration, comparing raw bytes so that a change in file
 * layout or field position shows up. The file tests share a fixture that gives each of them its
 * own temporary directory, and a byte pattern that makes untouched bytes recognisable. The
 * joystick tests need no file: they fill a configuration in memory, run the conversion and inspect
 * the resulting system record.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generic/hwconfig.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

class HardwareConfigFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Shared by all fixtures in the process, so two tests that read the same clock value still
        // get different directory names.
        static std::atomic<int> counter{0};
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        dir = fs::temp_directory_path() /
              ("vb_hwconfig_" + std::to_string(stamp) + "_" + std::to_string(counter++));
        fs::create_directories(dir);
        path = dir / HARDWARE_CONFIG_FILE;
    }
    void TearDown() override {
        // With an error code passed in, a failed removal is not thrown out of the teardown.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Gives an empty vector if the file can't be opened, so callers must check the size before
    // they compare contents.
    std::vector<u8> file_bytes() const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write_bytes(const std::vector<u8>& b) const {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    }
    fs::path dir;
    fs::path path;
};

HardwareConfig patterned() {
    HardwareConfig c;
    // Values wrap at 256: byte 0 is 3, byte 36 is 255 and byte 37 is 6. As 7 is odd, no value
    // repeats within 256 consecutive bytes, so shifted data can't match by chance.
    for (std::size_t i = 0; i < sizeof c; ++i) bytes_of(c)[i] = static_cast<u8>(i * 7 + 3);
    return c;
}

TEST_F(HardwareConfigFile, RoundTripIsByteIdentical) {
    const HardwareConfig written = patterned();
    ASSERT_TRUE(save_hardware_config(path, written));
    const std::vector<u8> on_disk = file_bytes();
    // Must stop the test on a mismatch, because the comparison below reads 303 bytes from the
    // vector.
    ASSERT_EQ(on_disk.size(), 303u);
    EXPECT_EQ(std::memcmp(on_disk.data(), bytes_of(written), 303), 0);
    // No temporary file may remain beside the saved one.
    EXPECT_FALSE(fs::exists(dir / "vintage.cfg.tmp"));

    HardwareConfig read{};
    ASSERT_TRUE(load_hardware_config(path, read));
    EXPECT_EQ(std::memcmp(&read, &written, sizeof read), 0);

    // Saving again replaces the old file whole.
    HardwareConfig second{};
    second.video_driver.set("trident.mgd");
    ASSERT_TRUE(save_hardware_config(path, second));
    ASSERT_TRUE(load_hardware_config(path, read));
    EXPECT_EQ(std::memcmp(&read, &second, sizeof read), 0);
}

TEST_F(HardwareConfigFile, MissingFileChangesNothing) {
    HardwareConfig c = patterned();
    bool driver_asked = false;
    HardwareStartHooks hooks;
    hooks.load_video_driver = [&](const HardwareConfig&) { driver_asked = true; return true; };
    EXPECT_FALSE(load_hardware_config(path, c, hooks));
    EXPECT_FALSE(driver_asked);
    // The pattern is deterministic, so a fresh copy serves as the expected value.
    const HardwareConfig same = patterned();
    EXPECT_EQ(std::memcmp(&c, &same, sizeof c), 0);
}

TEST_F(HardwareConfigFile, ShortFileFillsOnlyWhatItHas) {
    write_bytes(std::vector<u8>(100, 0x11));
    HardwareConfig c = patterned();
    EXPECT_TRUE(load_hardware_config(path, c));
    const HardwareConfig before = patterned();
    for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(bytes_of(c)[i], 0x11) << i;
    // The remaining 303 - 100 = 203 bytes must still hold the pattern from before the load.
    EXPECT_EQ(std::memcmp(bytes_of(c) + 100, bytes_of(before) + 100, 203), 0);
}

TEST_F(HardwareConfigFile, DriverFailureSkipsSound) {
    HardwareConfig c{};
    c.video_driver.set("trident.mgd");
    ASSERT_TRUE(save_hardware_config(path, c));
    struct Case { bool driver_ok; bool want_result; bool want_sound; };
    // A failing driver hook makes the whole load return false, even though the file itself was
    // read.
    for (const Case k : {Case{true, true, true}, Case{false, false, false}}) {
        std::string driver_name;
        bool sound = false;
        HardwareStartHooks hooks;
        hooks.load_video_driver = [&](const HardwareConfig& h) { driver_name = h.video_driver.str(); return k.driver_ok; };
        hooks.start_digital_sound = [&](const HardwareConfig&) { sound = true; };
        HardwareConfig read{};
        EXPECT_EQ(load_hardware_config(path, read, hooks), k.want_result);
        // Expected in both cases: the name from the file must be in place before the driver hook
        // runs.
        EXPECT_EQ(driver_name, "trident.mgd");
        EXPECT_EQ(sound, k.want_sound);
    }
}

JoystickCalibration stick(int x_min, int y_min, int x_max, int y_max, int x_c, int y_c) {
    JoystickCalibration j{};
    j.present = 1;
    j.x_min = x_min;
    j.y_min = y_min;
    j.x_max = x_max;
    j.y_max = y_max;
    j.x_centre = x_c;
    j.y_centre = y_c;
    return j;
}

TEST(JoystickCalibrationCopy, Thresholds) {
    struct Case {
        const char* what;
        JoystickCalibration j;
        // Low and high are midpoints between the centre and the minimum or maximum: (100 + 500) >>
        // 1 = 300 and (900 + 500) >> 1 = 700. Note that the Y pair comes before the X pair.
        std::int16_t want[6];  // X centre, Y centre, Y low, Y high, X low, X high
    };
    // In the negative case -5 >> 1 is -3, where division would give -2. In the last case 70000
    // keeps its low 16 bits, 70000 - 65536 = 4464, while its half, 35000, becomes -30536 as a
    // signed value.
    const Case cases[] = {
        {"centre 500, 100..900", stick(100, 100, 900, 900, 500, 500), {500, 500, 300, 700, 300, 700}},
        {"never moved: minimum -1", stick(-1, -1, 900, 900, 500, 500), {500, 500, 249, 700, 249, 700}},
        {"shift, not division, of a negative sum", stick(-3, -5, 1, 2, 0, 0), {0, 0, -3, 1, -2, 0}},
        {"axes kept apart", stick(10, 20, 30, 40, 50, 60), {50, 60, 40, 50, 30, 40}},
        {"a sum past 32 bits wraps", stick(0, 0, 0x7FFFFFFF, 0, 2, 0), {2, 0, 0, 0, 1, 0}},
        {"values beyond 16 bits are cut", stick(0, 0, 0, 0, 70000, 0), {4464, 0, 0, 0, -30536, -30536}},
    };
    for (const auto& c : cases) {
        HardwareConfig cfg{};
        // Only the second stick is filled in, so the first must come out absent with all six of
        // its values still zero.
        cfg.joystick[1] = c.j;
        SystemRecord sys;
        std::memset(&sys, 0, sizeof sys);
        read_joystick_calibration(cfg, sys);
        EXPECT_EQ(sys.joystick_present[0], 0) << c.what;
        EXPECT_EQ(sys.joystick_present[1], 1) << c.what;
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(sys.joystick2[i].get(), c.want[i]) << c.what << " value " << i;
            EXPECT_EQ(sys.joystick1[i].get(), 0) << c.what;
        }
    }
}

TEST(JoystickCalibrationCopy, AbsentSticksOnlyClearTheirPresentBytes) {
    HardwareConfig cfg = patterned();
    cfg.joystick[0].present = 0;
    cfg.joystick[1].present = 0;
    SystemRecord sys;
    // Bytes 30 to 55 become 0xDE to 0xF7, none of them zero, so a cleared byte there is visible.
    for (std::size_t i = 0; i < sizeof sys; ++i) bytes_of(sys)[i] = static_cast<u8>(0xC0 + i);
    SystemRecord before = sys;
    read_joystick_calibration(cfg, sys);
    EXPECT_EQ(bytes_of(sys)[30], 0);
    EXPECT_EQ(bytes_of(sys)[31], 0);
    // Applying the two expected changes to the earlier copy lets one comparison cover the whole
    // record.
    bytes_of(before)[30] = 0;
    bytes_of(before)[31] = 0;
    EXPECT_EQ(std::memcmp(&sys, &before, sizeof sys), 0);  // 32..55 and all else unchanged
}

}  // namespace
}  // namespace vb
