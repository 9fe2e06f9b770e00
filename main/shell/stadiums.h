// The built-in ballparks' screens: the stadium viewer (screen 15), which
// shows a ballpark's large picture and moves over it; "Select a Stadium"
// (screen 88), the list of the ballpark files on the CD; the stadium history
// (screen 85), three full-screen pages of a ballpark's history with buttons
// to its close-ups, its picture, another ballpark and the author's notes;
// and the close-up (screen 86).
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int STADIUM_VIEW_SCREEN = 15;
constexpr int STADIUM_HISTORY_SCREEN = 85;
constexpr int STADIUM_CLOSEUP_SCREEN = 86;
constexpr int STADIUM_CHOICE_SCREEN = 88;

const ScreenDescriptor& stadium_view_screen();     // 15
const ScreenDescriptor& stadium_history_screen();  // 85
const ScreenDescriptor& stadium_closeup_screen();  // 86
const ScreenDescriptor& stadium_choice_screen();   // 88

// ---- the stadium viewer ----

// The large picture sdms30\hires\<code>.sdm: raw pixels, row by row, in the
// ballpark's own palette <code>.pal.
constexpr int STADIUM_PICTURE_WIDTH = 2216;
constexpr int STADIUM_PICTURE_HEIGHT = 936;
constexpr int STADIUM_PICTURE_BYTES = STADIUM_PICTURE_WIDTH * STADIUM_PICTURE_HEIGHT;
// The window on it: 640 x 424 pixels at (0, 27) of the screen.
constexpr int STADIUM_VIEW_WIDTH = 640;
constexpr int STADIUM_VIEW_HEIGHT = 424;
constexpr int STADIUM_VIEW_TOP = 27;
constexpr int STADIUM_VIEW_LAST_ROW = STADIUM_PICTURE_HEIGHT - STADIUM_VIEW_HEIGHT;       // 512
constexpr int STADIUM_VIEW_LAST_COLUMN = STADIUM_PICTURE_WIDTH - STADIUM_VIEW_WIDTH;     // 1576

struct StadiumViewer {
    std::vector<u8> picture;   // allocated on the first load, freed when the viewer ends
    std::string code;          // the ballpark shown
    std::string last_viewed;   // read by the history screen and the screen palette
    int row = 0;               // the view's top-left corner in the picture
    int column = 0;
    bool message_shown = false;
};
StadiumViewer& stadium_viewer(ProgramState& state);

// Shows the viewer on a ballpark code; 0x4000 when the user leaves with
// DONE, else the menu code that ended it.
int show_stadium_picture(ProgramState& state, std::string_view code);
// Copies the window of the picture at (column, row) to (0, 27) of the back
// buffer.
void draw_stadium_view(ProgramState& state, int row, int column);
// Centres the view on a clicked screen point, kept inside the picture; draws
// it and presents the screen.
void scroll_stadium_view(ProgramState& state, int y, int x);

// ---- "Select a Stadium" ----

constexpr int STADIUM_CHOICE_ENTRIES = 28;
constexpr int STADIUM_CHOICE_ROWS = 10;
struct StadiumChoice {
    std::array<FixedStr<30>, STADIUM_CHOICE_ENTRIES> name{};
    std::array<FixedStr<13>, STADIUM_CHOICE_ENTRIES> code{};
    int count = 0;
    int chosen = 255;  // 255 none
    int first = 0;
    int percent = 0;
};
StadiumChoice& stadium_choice(ProgramState& state);

// The list's pop-up: overlay 192 at (190, 90), the ten rows (elements 0-9)
// and the title (element 10) over it, the scroll bar at x 445 from row 155
// to row 255. The stadium import's list (screen 89) is the same pop-up with
// callbacks of its own.
constexpr int STADIUM_LIST_OVERLAY = 192;
constexpr int STADIUM_LIST_OVERLAY_X = 190, STADIUM_LIST_OVERLAY_Y = 90;
constexpr int STADIUM_LIST_BAR_TOP = 155, STADIUM_LIST_BAR_BOTTOM = 255, STADIUM_LIST_BAR_X = 445;
constexpr int STADIUM_LIST_TITLE = STADIUM_CHOICE_ROWS;
ScreenDescriptor stadium_list_descriptor(ScreenDrawCallback draw, ScreenTextCallback text, ScreenKeyCallback key);

// The CD's sdms30\*.cfg, up to 28: each file that reads as a whole stadium
// record gives its name and its code (the file name less ".cfg"). The count.
int list_stadium_files(ProgramState& state);
// Runs the list; on 256 with an entry chosen its code goes into `code`.
// The screen's result.
int choose_stadium(ProgramState& state, std::string& code);

// ---- the history and the close-ups ----

// Where the history was opened from: the main menu, the viewer, or the
// stadium screens of the leagues.
constexpr int HISTORY_FROM_MENU = 0;
constexpr int HISTORY_FROM_VIEWER = 1;
constexpr int HISTORY_FROM_STADIUMS = 2;

struct StadiumHistory {
    std::string code;
    int mode = HISTORY_FROM_MENU;
    int picture = 0;        // the history page shown
    int closeup = 0;        // the close-up shown
};
StadiumHistory& stadium_history(ProgramState& state);

// The history of a ballpark: 0x4000 when it ends with DONE from the viewer
// (whose code becomes the history's) or from the stadium screens, 5 when it
// ends with MAIN MENU from the main menu; any other result is returned.
int show_stadium_history(ProgramState& state, std::string_view code, int mode);
// Close-up 0 or 1 of the history's ballpark; the screen's result.
int show_stadium_closeup(ProgramState& state, int view);

}  // namespace vb
