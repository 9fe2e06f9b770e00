// The pictures of the disc (.cmp, imploded): the framework that draws a
// screen's background from the screen's own element rectangles, the plain
// titled pictures that stand for every picture name no screen draws yet,
// and the overlays of the pop-ups (the ballpark picture table they name the
// ballparks' pictures by is generic/ballpark_pictures.h).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/ballpark_pictures.h"
#include "generic/screen_types.h"
#include "tools/lib/disc_raster.h"

namespace vb {

// A text drawn into a screen picture where the picture carries it.
struct PictureLabel {
    int x = 0;
    int y = 0;
    std::string text;
    int align = 0;  // 0 left edge at x, 1 centred on x, 2 right edge at x
    bool compact = false;  // in the compact font: beside or in a row lower than the normal font
};

// What a screen's background is drawn from: its title, its elements and
// element data words (the screen table's own), the labels the picture
// carries, and whether it has the menu bar along its top and the bottom bar.
struct ScreenPictureLayout {
    std::string title;
    std::span<const ScreenElement> elements;
    std::span<const std::uint16_t> data;
    std::vector<PictureLabel> labels;
    std::span<const ColumnHeader> headers;
    // The element tables of the other screens shown over this picture,
    // whose boxes it has as well (without their transient elements or
    // labels): a watch view's buttons on the standings' picture.
    struct ElementTable {
        std::span<const ScreenElement> elements;
        std::span<const std::uint16_t> data;
    };
    std::vector<ElementTable> also;
    bool bottom_bar = false;
    // Elements the screen shows only at times, over others: the picture
    // gives them no panel.
    std::vector<int> transient;
    bool trophy = false;  // the championship trophy in the middle
};

inline constexpr int SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480;
// Rows 0..26 are the menu bar's; the bottom bar starts at row 451.
inline constexpr int MENU_BAR_ROWS = 27, BOTTOM_BAR_TOP = 451;

// A screen's background: the theme backdrop, the title, a sunk panel under
// every row of cells and text field (so their texts read on it), a frame
// around every picture button, and the labels.
Canvas draw_screen_background(const ScreenPictureLayout& layout);

// Where a screen picture's own texts lie (its title and labels), as
// draw_screen_background draws them.
struct PictureTextBox {
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
};
std::vector<PictureTextBox> picture_text_boxes(const ScreenPictureLayout& layout);

// The labels the pictures carry, from data/picture_labels.csv: rows of
// picture number, x, y (the text's top), alignment (0 left, 1 centred, 2
// right) and text. Throws std::runtime_error on a malformed row.
std::map<int, std::vector<PictureLabel>> parse_picture_labels(std::string_view text);

// A label tied to an element of a screen: its place is worked out from the
// element's rectangle, so the label always sits beside its box.
enum class LabelPlace { left, right, above, inside, centre, below };
struct ElementLabel {
    int element = 0;
    LabelPlace place = LabelPlace::left;
    std::string text;
};
// data/element_labels.csv: rows of screen number, element number, place
// (left, right, above or below it; inside it from its left edge, or centre
// in it) and text, by screen. Throws
// std::runtime_error on a malformed row.
std::map<int, std::vector<ElementLabel>> parse_element_labels(std::string_view text);
// The picture labels of element labels, placed from the elements' rectangles
// (in the table's data words) and shifted by (-dx, -dy) for an overlay that
// is drawn at (dx, dy). A label of an element the table does not have, or
// one that would leave the picture, throws std::runtime_error.
std::vector<PictureLabel> place_element_labels(std::span<const ElementLabel> labels,
                                               std::span<const ScreenElement> elements,
                                               std::span<const std::uint16_t> data, int width = SCREEN_WIDTH,
                                               int height = SCREEN_HEIGHT, int dx = 0, int dy = 0);

// The title of picture n: the screen it belongs to, or what it shows.
std::string picture_title(int n);
// What a picture that no screen layout draws carries: its title and the lines
// of text drawn on it (every text plain_picture draws is one of these).
struct PlainPage {
    std::string title;
    std::vector<std::string> lines;
};
struct BallparkFacts;
PlainPage plain_page(int n, const BallparkFacts* park = nullptr);
// What a ballpark's history pages and close-ups tell of it: its name and a
// few lines of facts (for the first history page).
struct BallparkFacts {
    std::string name;
    std::vector<std::string> lines;
};
// The plain titled picture of picture n (640 x 480). For the pictures of a
// ballpark row, park (when given) names the ballpark of that row.
Canvas plain_picture(int n, const BallparkFacts* park = nullptr);

// The overlays the pop-ups draw (ovrlys30\): number and picture.
struct Overlay {
    int number;
    Canvas picture;
};
// A built pop-up screen drawn over an overlay: the overlay's number, where
// the pop-up draws it, and the screen's elements, whose rows and text fields
// get light panels in the overlay so that their dark texts read.
struct OverlayScreen {
    int number = 0;
    int x = 0, y = 0;
    std::span<const ScreenElement> elements;
    std::span<const std::uint16_t> data;
    std::vector<PictureLabel> labels;  // in the overlay's own coordinates
};
std::vector<Overlay> make_overlays(std::span<const OverlayScreen> screens = {});

// A .cmp file of a canvas (transparent colour in the header's high byte).
std::vector<u8> cmp_of(const Canvas& c, u8 transparent = 0);

}  // namespace vb
