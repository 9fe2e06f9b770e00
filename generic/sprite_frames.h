// The frames of the two standing sprite sets by role: set 0 is misc.ani, set 1
// misc2.ani. The disc builder draws each frame for the role given here, so the
// numbers are part of the disc's layout and do not change.
#pragma once

namespace vb {

constexpr int MISC_SET = 0;
constexpr int MISC2_SET = 1;

// Set 0 (misc.ani).
namespace misc_frame {
constexpr int YES_PRESSED = 0;         // the yes/no box's pressed Yes
constexpr int NO_PRESSED = 1;          // the yes/no box's pressed No
constexpr int UP_ARROW = 2;            // vertical scroll bar
constexpr int DOWN_ARROW = 3;
constexpr int THUMB = 4;
constexpr int CHECK_MARK = 5;          // option boxes
constexpr int ARROW_POINTER = 6;       // the standard pointer
constexpr int BUSY_POINTER = 7;
constexpr int UP_ARROW_PRESSED = 8;
constexpr int DOWN_ARROW_PRESSED = 9;
constexpr int THUMB_DRAG_POINTER = 10; // the pointer while a vertical thumb is dragged
constexpr int HAND_POINTER = 11;
constexpr int CROSS_POINTER = 12;
constexpr int CHOICE_MARK = 13;
constexpr int TRACK_TOP = 30;          // vertical track caps
constexpr int TRACK_BOTTOM = 31;
constexpr int TRACK_LEFT = 32;         // horizontal track caps
constexpr int TRACK_RIGHT = 33;
}  // namespace misc_frame

// Set 1 (misc2.ani).
namespace misc2_frame {
constexpr int STAR = 0;
constexpr int BALL = 1;
constexpr int DAY_GAME = 2;
constexpr int NIGHT_GAME = 3;
constexpr int H_THUMB = 4;             // horizontal scroll bar
constexpr int LEFT_ARROW = 5;
constexpr int RIGHT_ARROW = 6;
constexpr int LEFT_ARROW_PRESSED = 7;
constexpr int RIGHT_ARROW_PRESSED = 8;
constexpr int MESSAGE_BOX = 9;         // drawn at column 150, row 100
constexpr int CLIP_LEAVE_PRESSED = 19;     // strategy clips: the leave button pressed
constexpr int CLOSEUP_HOT_PRESSED = 25;    // stadium history: a close-up area pressed
constexpr int NEXT_PAGE_PRESSED = 28;
constexpr int PREVIOUS_PAGE_PRESSED = 29;
constexpr int CLOSEUP_BACK_PRESSED = 30;   // stadium close-up: its hot area pressed
}  // namespace misc2_frame

}  // namespace vb
