// The video card configuration: the list of the driver files (.mgd) in the
// program's directory, the automatic detection of the video chip, and the
// test that loads the chosen driver, shows the test picture and asks whether
// it looked right. Only an accepted test stores the choice in the video
// fields of the hardware configuration (driver file, memory, granularity).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "setup/setup_state.h"

namespace vb {

inline constexpr std::uint16_t kChooseDetect = 0xFFFF;
inline constexpr std::uint16_t kChooseEscape = 0xFFFE;
inline constexpr const char* kAutoDetectRow = "Auto-Detect the Video Card";
inline constexpr const char* kTestPictureFile = "test.lbm";
// Driver files larger than this are not taken (ours are a few dozen bytes).
inline constexpr std::uintmax_t kMaxDriverFileBytes = 1u << 20;

// What a choice would store: driver file, video memory in KB, granularity.
struct VideoChoice {
    std::string driver_file;
    std::int16_t memory_kb = 0;
    std::int16_t granularity = 0;
};

// Runs the list, the detection and the test until a choice is accepted (true,
// the fields stored) or Escape leaves the list where it may (false, nothing
// changed).
bool configure_video(SetupState& state);
void scan_video_drivers(SetupState& state);
// The list row of a driver image: false when its information block does not
// start with the signature "MTM".
bool video_driver_row(std::span<const std::uint8_t> image, const std::string& file_name, VideoDriverRow& row);
// A driver row, kChooseDetect or kChooseEscape.
std::uint16_t choose_video_driver(SetupState& state);
// True when the user accepted the detected chip; choice is what it found.
bool auto_detect_video(SetupState& state, VideoChoice& choice);
// True when the user accepted the test picture shown through the driver.
bool test_video_driver(SetupState& state, const std::string& driver_file);
// 1 when loaded, else the loader's code (8001 to 8006). A loaded driver
// stays loaded and sets the granularity of the bank switching.
int load_video_driver(SetupState& state, const std::string& driver_file);

// The palette at the next retrace, and the picture through the 64 KB window
// bank by bank (at most one screen of it).
void set_vga_palette(Display& display, const Palette& palette);
void copy_picture_to_screen(SetupState& state, Display& display, std::span<const std::uint8_t> pixels);

}  // namespace vb
