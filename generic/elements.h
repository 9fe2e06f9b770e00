// Drawing of the current screen's elements (rows of cells, text fields,
// buttons) in their three states, the box painters the buttons are made of,
// and the hit test that finds the element under a point.
//
// An element is drawn from its data words (generic/screen_types.h) and gets
// its text and style from the screen's text callback. Every drawing sets the
// runner's present-needed flag, so the runner presents after the key callback.
// An element whose words lie outside the screen's data draws nothing, and
// nothing is drawn outside the 640 x 480 buffers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "generic/screen_types.h"

namespace vb {

// The geometry words of one element, read safely from the descriptor.
struct ElementGeometry {
    int type = 0;
    int w0 = 0;      // fill colour / button kind
    int top = 0;     // w1
    int left = 0;    // w2
    int width = 0;   // w3
    int height = 0;  // w4
    int w5 = 0;      // highlighted fill colour / framed-box inset
    int last_cell = 0;  // w6 of a row (cells - 1); 0 otherwise
    std::span<const std::uint16_t> edges;  // a row's right-edge table (last_cell + 1 words)
};

// Element `index` of a descriptor's elements and data; nullopt when there is
// no such element or its words lie outside the data.
std::optional<ElementGeometry> element_geometry(std::span<const ScreenElement> elements,
                                                std::span<const std::uint16_t> data, int index);
std::optional<ElementGeometry> element_geometry(const ScreenDescriptor& descriptor, int index);

// A cell's horizontal span: cell 0 starts at left, cell c > 0 at edge c - 1;
// a cell is edge c - start - 1 wide, except the last of several, which reaches
// the row's end (left + width - start).
struct CellSpan {
    int start = 0;
    int width = 0;
};
CellSpan cell_span(const ElementGeometry& row, int cell);

// Makes screen n's descriptor (Kit::screens) current and requests a full
// redraw. A number without a descriptor changes nothing.
void select_screen_elements(Kit& kit, int n);
// The same for a descriptor given directly.
void select_screen_descriptor(Kit& kit, const ScreenDescriptor& descriptor);

void draw_element(Kit& kit, int index);
void draw_element_pressed(Kit& kit, int index);
// Buttons only: the selected framed box with inset w5 whatever the kind, then
// the text as pressed.
void draw_element_selected(Kit& kit, int index);
// The text of one element or cell from the screen's text callback, placed by
// the element's type and cut to its width.
void draw_element_text(Kit& kit, int index, int column, bool pressed);

// Colour 0xFFFF restores the rectangle from the background buffer, any other
// value fills it with that colour (low byte); then registers it. A zero or
// negative height or width does nothing.
void fill_element_rect(Kit& kit, int top, int left, int height, int width, int colour);

// Box painters into the back buffer at (left, top), registering the rectangle.
void draw_framed_box_normal(Kit& kit, int left, int top, int width, int height, int inset);
void draw_framed_box_pressed(Kit& kit, int left, int top, int width, int height, int inset);
void draw_framed_box_selected(Kit& kit, int left, int top, int width, int height, int inset);
void draw_bevel_box_normal(Kit& kit, int left, int top, int width, int height);
void draw_bevel_box_pressed(Kit& kit, int left, int top, int width, int height);

// The colour of pixel (i, j) of a box (column, row from its top-left).
struct FramedBoxColours {
    u8 light, dark, face, inner_light;
};
inline constexpr FramedBoxColours FRAMED_BOX_NORMAL = {87, 0, 89, 86};
inline constexpr FramedBoxColours FRAMED_BOX_PRESSED = {125, 8, 5, 125};
inline constexpr FramedBoxColours FRAMED_BOX_SELECTED = {9, 10, 7, 8};
u8 framed_box_pixel(const FramedBoxColours& colours, int width, int height, int inset, int i, int j);
u8 bevel_box_pixel(bool pressed, int width, int height, int i, int j);

// The element under point (x, y): the first in list order whose rectangle
// holds it (x from left + 1 to left + width - 1; y from top + 1 to
// top + height - 1 for fields and rows, to top + height for picture buttons,
// to top + 27 for bar buttons). For a row, cell is the first cell whose span
// holds x (NO_CELL when none); other types give NO_CELL. element is -1 when
// no element is hit.
struct ElementHit {
    int element = -1;
    int cell = NO_CELL;
};
ElementHit hit_test_elements(std::span<const ScreenElement> elements, std::span<const std::uint16_t> data,
                             int x, int y);
// The hit test at the pointer's hit point (position plus hot-spot offset), as
// the screen runner does it: clears the runner's hit flag; on a hit makes the
// element and cell current and sets the flag; otherwise leaves the current
// element and cell as they were.
ElementHit element_under_pointer(Kit& kit, std::span<const ScreenElement> elements,
                                 std::span<const std::uint16_t> data);

}  // namespace vb
