// The gallery: the league program run headless on a built disc with a
// universe in mid-season, every registered screen and pop-up entered the way
// the program enters it and left when it waits for input, its frame kept as
// a picture and everything the kit drew recorded; and the layout checks over
// what was drawn.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"
#include "tools/lib/disc_pictures.h"

namespace vb {

struct GalleryOptions {
    std::filesystem::path disc;      // the built disc (mkdisc's output)
    std::filesystem::path work_dir;  // the program directory is made under it
    std::filesystem::path png_dir;   // one PNG a shot and index.txt; empty: none
    std::filesystem::path data_dir;  // the repository's data/ (picture labels)
};

// A text still on the display when the shot was taken: its drawn box, and
// for an element's text the element (or cell) rectangle it belongs in.
struct DrawnText {
    std::string text;
    std::string whole;  // an element's text before it was cut to the element's width
    Rect box{};
    int row = 0, column = 0;  // where it was drawn (the column its alignment places it by)
    int screen = -1;   // the screen whose descriptor was current
    int element = -1;  // -1: drawn by a screen's own drawing, not an element
    int cell = 0;
    Rect element_rect{};
    bool second_buffer = false;
    bool on_picture = false;  // the picture's own title or label
};

struct DrawnElement {
    int screen = -1;
    int index = 0;
    Rect rect{};
    bool paints = false;  // the kit paints over the picture there (not a picture button, not the background)
};

struct GalleryShot {
    int screen = -1;   // the screen shown; -1 for a pop-up of no screen number
    std::string name;  // file stem: screen-NN-name or popup-name
    std::string via;   // how it is reached
    bool reached = false;
    std::string note;  // what ended the run other than the script (a fatal text)
    int picture = -1;  // the last full-screen picture loaded
    std::vector<int> overlays;
    std::vector<Rect> overlay_rects;  // where each was drawn
    std::vector<DrawnText> texts;
    std::vector<DrawnElement> elements;
    std::vector<DrawnElement> scroll_bars;  // index 1 vertical, 2 horizontal
    // Texts an element drawn later erased (and nothing drew again), with it.
    std::vector<std::pair<DrawnText, DrawnElement>> painted_over;
};

// Builds the fixture (a generated universe, a season built and its first days
// played, the user's team logging its box scores) and takes every shot.
// Throws std::runtime_error when the fixture cannot be built.
std::vector<GalleryShot> run_gallery(const GalleryOptions& options);

// A finding: the shot, the check and what it found, named by element
// numbers and places so that it stays the same finding whatever the texts
// read (a free text by its place, a picture's text by its words); detail
// says what was seen (the texts and rectangles).
struct LayoutFinding {
    std::string shot;   // the shot's name
    std::string check;  // reached, placeholder, off-screen, outside-element, cut, overlap, covered, off-box
    std::string what;
    std::string detail;
    std::string line() const { return shot + " | " + check + " | " + what; }
};

// Every check on one shot: the screen was reached; its picture is not a
// stand-in; every text lies on the screen and inside its element, and is not
// cut or painted over; no two texts or scroll bars overlap; a pop-up's texts
// and scroll bars lie inside its overlay; every element of a full-screen
// screen lies on a box of its picture. layouts: the disc's screen pictures (screen_picture_layouts).
std::vector<LayoutFinding> check_layout(const GalleryShot& shot, const std::map<int, ScreenPictureLayout>& layouts);

}  // namespace vb
