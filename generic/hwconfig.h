// The hardware configuration file vintage.cfg.
//
// The setup program writes the machine's hardware choices (display driver,
// video memory, sound drivers, two joystick calibrations, CD-quality audio)
// as one 303-byte HardwareConfig image; the league program reads it once at
// start-up and copies the joystick calibration into the system record.
#pragma once

#include <filesystem>
#include <functional>

#include "generic/records.h"
#include "platform/display.h"

namespace vb {

// Name of the file in the program's directory.
inline constexpr const char* HARDWARE_CONFIG_FILE = "vintage.cfg";

// The start-up steps that follow a successful read. The display driver named
// at offset 0 is opened by the platform layer, and digital sound is started
// by the sound service; either hook may be left empty.
struct HardwareStartHooks {
    // Opens the display driver the file names; false when it cannot be loaded.
    std::function<bool(const HardwareConfig&)> load_video_driver;
    // Starts digital sound; run only when the display driver was loaded.
    std::function<void(const HardwareConfig&)> start_digital_sound;
};

// Reads vintage.cfg into `config`. False, with nothing else done, when the file
// cannot be opened. A short file fills only the bytes it has: the rest of
// `config` stays as it was. Then loads the display driver (false, and no sound,
// when that fails), starts digital sound and returns true.
bool load_hardware_config(const std::filesystem::path& path, HardwareConfig& config,
                          const HardwareStartHooks& hooks = {});

// Writes the 303-byte image through a temporary file in the same directory
// that is renamed over the old file. False when it cannot be written; the old
// file is then left as it was.
bool save_hardware_config(const std::filesystem::path& path, const HardwareConfig& config);

// The display backend the video driver of a vintage.cfg in dir stands for:
// the driver file it names (".\\vesa.mgd" or "WINDOW.MGD", in dir) is loaded
// and its display name read. Automatic when the file or the driver is missing
// or cannot be loaded, so the platform chooses as it would without them.
DisplayBackendChoice configured_display_backend(const std::filesystem::path& dir);

// Copies the calibrations into the system record: for each present joystick
// its present byte 1, X and Y centre, then the Y low, Y high, X low and X high
// thresholds (each the mean of the limit and the centre, summed in 32 bits and
// halved with an arithmetic shift, stored in 16 bits). An absent joystick only
// gets its present byte 0; its six values keep what the record held.
void read_joystick_calibration(const HardwareConfig& config, SystemRecord& system);

}  // namespace vb
