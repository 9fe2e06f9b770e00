// The message box: up to three centred lines on the box picture (frame 9 of
// sprite set 1) over the current screen, drawn into the second buffer so
// that presenting the back buffer again removes it.
#pragma once

#include <string_view>

#include "generic/screen_types.h"

namespace vb {

constexpr int MESSAGE_BOX_COLUMN = 150;
constexpr int MESSAGE_BOX_ROW = 100;
constexpr int MESSAGE_BOX_WAIT = 1;  // the mode that waits for the user

// How long a waiting box stays up when the user does nothing. The box was
// bounded by 100,000 polls of the keyboard and the mouse buttons; on the
// machines the program was made for each poll was a BIOS keyboard call
// through the DOS extender plus a read of the button state, some 20
// microseconds, so the bound came to about two seconds.
constexpr int MESSAGE_BOX_WAIT_MS = 2000;

// Shows the lines (rows 140, 160 and 180, each centred on column 320; an
// empty line draws nothing) in main.fnt, colour 6, shadow 0. Mode 1 waits
// until a key waits or a button is held, at most MESSAGE_BOX_WAIT_MS, and
// then presents the back buffer, which removes the box; the key or button is
// left for the screen. Any other mode polls once and leaves the box on the
// display. Returns the mode.
int message_box(Kit& kit, std::string_view line1, std::string_view line2, std::string_view line3, int mode);

}  // namespace vb
