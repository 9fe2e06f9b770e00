// The setup program's shell: start-up, the first-run sequence, the main menu
// and the write-back of vintage.cfg.
#pragma once

#include <cstdint>

#include "setup/setup_state.h"

namespace vb {

inline constexpr std::uint16_t kMenuEscape = 0xFFFF;
inline constexpr int kMainMenuItems = 4;
inline constexpr const char* kMainMenuTexts[kMainMenuItems] = {
    "Video Card Configuration", "Sound Card Configuration", "Joystick Calibration", "DONE (Exit)"};

// The whole run: text mode, title screen, then the main menu when vintage.cfg
// could be read, else the first-run sequence; the record is written back at
// the end of either. Returns the exit status: 0, or 1 when vintage.cfg could
// not be written (the error box said so).
int setup_main(SetupState& state);

// Video choice, sound configuration, joystick calibration, then the file.
// False when the file could not be written.
bool run_setup_first_time(SetupState& state);

// The main menu; the chosen item 0 to 3, or kMenuEscape when Escape left it.
std::uint16_t setup_main_menu(SetupState& state);

// Writes the 303-byte record; when it cannot, shows the error box and waits
// for a key. False then.
bool write_hardware_config(SetupState& state);

// The BIOS mode set (mode 3: 80 x 25 colour text, the page cleared).
void set_video_mode(SetupState& state, int mode);
// Blinking off (attribute bit 7 selects bright backgrounds) and the hardware
// cursor off.
void reset_text_attributes(SetupState& state);
// The hardware cursor through the BIOS (page 0).
void set_text_cursor(SetupState& state, int column, int row);

// The list boxes of the setup screens: rows of texts in a box at (4, 6) of
// width 35, the selected row's 34 cells from column 5 in 0xF1, "More" marks at
// column 33 on the box's top and bottom lines.
void draw_list_rows(SetupState& state, const std::vector<std::string>& texts, int top, int selected,
                    int visible);

}  // namespace vb
