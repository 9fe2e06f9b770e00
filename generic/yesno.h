// The yes/no box: a question of up to three lines over the current screen, in
// a framed overlay picture with a Yes and a No button (the words are part of
// the picture). It is a pop-up screen (12), so the menu bar stays usable
// while it is shown.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "generic/screen_types.h"

namespace vb {

constexpr int YES_NO_SCREEN = 12;
constexpr int YES_NO_OVERLAY = 11;  // the overlay every question of the program uses
constexpr int YES_NO_OVERLAY_X = 136;
constexpr int YES_NO_OVERLAY_Y = 130;
constexpr int YES_PRESSED_X = 238;
constexpr int NO_PRESSED_X = 327;
constexpr int YES_NO_PRESSED_Y = 227;
// A picture button whose face the picture carries: the element draws nothing
// of its own and only gives the hit area.
constexpr int BUTTON_PICTURE_ONLY = 3;

// Screen 12's elements: 0..2 the three lines, 3 Yes, 4 No.
const ScreenDescriptor& yes_no_screen();

// Asks the question; 256 Yes, 257 No, or a menu command code (0..127) when
// the user leaves through the menu bar instead of answering. Empty lines are
// allowed. Before any screen was shown the box stands on picture 0.
int ask_yes_no(ProgramState& state, std::string_view line1, std::string_view line2, std::string_view line3,
               int overlay = YES_NO_OVERLAY);

// Draws overlay picture n (ovrlys30\ of the CD) into the back buffer at
// (x, y), leaving out its transparent colour, and registers its rectangle; a
// missing or damaged overlay is fatal.
void draw_overlay_picture(ProgramState& state, int n, int x, int y);

}  // namespace vb
