// What the screen runner knows of every screen number 0..91 before any
// screen's own code: its full-screen picture, its palette and whether it is a
// pop-up drawn over what is on the display.
#pragma once

#include <array>
#include <string_view>

namespace vb {

constexpr int SCREEN_COUNT = 92;
constexpr int SCREEN_NONE_NUMBER = 29;  // no screen has this number
constexpr int SCREEN_POPUP_PICTURE = -1;  // drawn over what is shown
constexpr int SCREEN_NO_PICTURE = -2;     // draws on what is there, not a pop-up
constexpr int PALETTE_KEEP = 255;
constexpr int PALETTE_STADIUM = 10;  // the current stadium's own palette

struct ScreenInfo {
    int picture;  // load_screen_picture number, or one of the two values above
    int palette;  // palette index, or PALETTE_KEEP
};

extern const std::array<ScreenInfo, SCREEN_COUNT> SCREEN_INFO;

// The palette file of a palette index (in extras30\); every index not listed
// reads "action.pal". Index 10 is the stadium's own and has no fixed name.
std::string_view palette_file_name(int index);

// The pop-up screens, which the runner neither starts nor stops music for.
bool is_popup_screen(int n);

}  // namespace vb
