// Sprite frames and the .ani files of the disc: the standing sprite sets
// misc.ani (set 0) and misc2.ani (set 1). Which frame is which is fixed in
// data/frame_map.md; the frame numbers below follow it.
//
// .ani: a 16-bit frame count, then per frame a 12-byte head (16-bit: high
// byte the transparent colour; 16-bit height; 16-bit width; 16-bit vertical
// offset; 4 bytes 0) and height x width pixels, row by row. Every frame the
// builder makes is transparent in colour 255.
#pragma once

#include <vector>

#include "tools/lib/disc_raster.h"

namespace vb {

inline constexpr u8 SPRITE_TRANSPARENT = 255;

struct AniFrame {
    Canvas image;
    u8 transparent = SPRITE_TRANSPARENT;
    int vertical_offset = 0;
};

std::vector<u8> serialize_ani(const std::vector<AniFrame>& frames);

// Frames of set 0 (misc.ani).
namespace misc {
inline constexpr int YES_PRESSED = 0, NO_PRESSED = 1, UP_ARROW = 2, DOWN_ARROW = 3, THUMB = 4,
                     CHECK_MARK = 5, ARROW_POINTER = 6, PLATE_POINTER = 7, UP_ARROW_PRESSED = 8,
                     DOWN_ARROW_PRESSED = 9, THUMB_DRAG_POINTER = 10, HAND_POINTER = 11,
                     CROSS_POINTER = 12, CHOICE_MARK = 13, TRACK_TOP = 30, TRACK_BOTTOM = 31,
                     TRACK_LEFT = 32, TRACK_RIGHT = 33, COUNT = 34;
}
// Frames of set 1 (misc2.ani).
namespace misc2 {
inline constexpr int STAR = 0, BALL = 1, DAY_GAME = 2, NIGHT_GAME = 3, H_THUMB = 4, LEFT_ARROW = 5,
                     RIGHT_ARROW = 6, LEFT_ARROW_PRESSED = 7, RIGHT_ARROW_PRESSED = 8, MESSAGE_BOX = 9,
                     CLIP_LEAVE_PRESSED = 19,
                     CLOSEUP_HOT_PRESSED = 25, NEXT_PAGE_PRESSED = 28, PREVIOUS_PAGE_PRESSED = 29,
                     CLOSEUP_BACK_PRESSED = 30, COUNT = 31;
}

// The message box picture's size (drawn at column 150, row 100).
inline constexpr int MESSAGE_BOX_WIDTH = 340, MESSAGE_BOX_HEIGHT = 120;

std::vector<AniFrame> make_misc_frames();
std::vector<AniFrame> make_misc2_frames();

}  // namespace vb
