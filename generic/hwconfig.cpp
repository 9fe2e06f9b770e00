/*
 * Reads and writes the hardware configuration as a raw image of its record, and derives two things
 * from it: the display backend and the joystick values in the system record. Loading can also
 * start the hardware through optional hooks, video before sound.
 */
#include "generic/hwconfig.h"

#include <fstream>
#include <system_error>

#include "platform/dosfs.h"

namespace vb {

bool load_hardware_config(const std::filesystem::path& path, HardwareConfig& config,
                          const HardwareStartHooks& hooks) {
    {
        std::ifstream in(path, std::ios::binary);
        if (!in.is_open()) return false;
        // Read straight into the record: a short file leaves the rest as it was.
        in.read(reinterpret_cast<char*>(bytes_of(config)), sizeof config);
    }
    // The file is closed by now. A refused video driver returns false before sound starts, though
    // config already holds what was read.
    if (hooks.load_video_driver && !hooks.load_video_driver(config)) return false;
    if (hooks.start_digital_sound) hooks.start_digital_sound(config);
    return true;
}

bool save_hardware_config(const std::filesystem::path& path, const HardwareConfig& config) {
    std::filesystem::path temp = path;
    // Appended to the full name, so the temporary sits in the same directory and the rename need
    // not cross volumes.
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.is_open()) return false;
        out.write(reinterpret_cast<const char*>(bytes_of(config)), sizeof config);
        out.flush();
        if (!out) {
            // Closed before removal, because Windows does not delete a file that is still open
            // this way.
            out.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

DisplayBackendChoice configured_display_backend(const std::filesystem::path& dir) {
    HardwareConfig config{};
    if (!load_hardware_config(dir / HARDWARE_CONFIG_FILE, config)) return DisplayBackendChoice::automatic;
    std::string_view name = config.video_driver.view();
    // A leading `.\` is dropped so that the name check sees only what follows it.
    if (name.size() >= 2 && name[0] == '.' && (name[1] == '\\' || name[1] == '/')) name.remove_prefix(2);
    if (!valid_dos_name(name, true)) return DisplayBackendChoice::automatic;
    SvgaDriver driver;
    if (load_svga_driver(resolve_dos_path(dir, name), driver) != SvgaResult::loaded) return DisplayBackendChoice::automatic;
    return display_backend_of(driver);
}

namespace {

// (a + b) in 32 bits, halved with an arithmetic shift.
std::int32_t mean_of(std::int32_t a, std::int32_t b) {
    // Unsigned addition wraps where signed overflow would be undefined. The shift rounds down: -5
    // and 2 sum to -3 and give -2.
    const auto sum = static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
    return sum >> 1;
}

}  // namespace

void read_joystick_calibration(const HardwareConfig& config, SystemRecord& system) {
    le16s* values[2] = {system.joystick1, system.joystick2};
    for (int j = 0; j < 2; ++j) {
        const JoystickCalibration& c = config.joystick[j];
        if (c.present == 0) {
            // Only the flag is cleared; the values stored earlier for this joystick stay.
            system.joystick_present[j] = 0;
            continue;
        }
        system.joystick_present[j] = 1;
        le16s* v = values[j];
        v[0] = c.x_centre.get();
        v[1] = c.y_centre.get();
        // The last four values are points halfway between centre and each extreme, y before x. A
        // y_min of 20 with a centre of 120 gives 70.
        v[2] = mean_of(c.y_min, c.y_centre);
        v[3] = mean_of(c.y_max, c.y_centre);
        v[4] = mean_of(c.x_min, c.x_centre);
        v[5] = mean_of(c.x_max, c.x_centre);
    }
}

}  // namespace vb
