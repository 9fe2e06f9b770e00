// The mouse pointer, drawn by the program itself.
//
// The pointer device only reports positions and buttons; the handler
// (pointer_event) keeps the position inside the limits and, while drawing is
// on, redraws the pointer straight into the display's video memory, saving
// and restoring the pixels under it. The position is the image's top-left
// pixel; hit tests add the hot-spot offset (pointer_hit_x/y), which is 0, 0
// except for drag images.
//
// The images themselves are sprite frames of the screen kit (the standard
// arrow is frame 6 of sprite set 0); here they arrive as PointerImage.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vb {

using u8 = std::uint8_t;
class Screen;

struct PointerImage {
    int width = 0;
    int height = 0;
    u8 transparent = 0;       // colour of the image that is not drawn
    std::vector<u8> pixels;   // height x width, row by row
    bool empty() const { return width <= 0 || height <= 0; }
};

struct MouseState {
    int x = 0, y = 0;                   // position: the image's top-left pixel
    int x_max = 0, y_max = 0, x_min = 0, y_min = 0;
    int drawn_x = 0, drawn_y = 0;       // where the pointer was last drawn on the display
    unsigned buttons = 0;               // bit 0 left, bit 1 right, from the last event
    bool drawing = false;               // the handler follows motion and redraws the pointer
    bool has_image = false;             // no image before init_mouse_pointer
    PointerImage image;
    std::vector<u8> save_under;         // pixels under the pointer (as large as the image)
    bool freeze_x = false, freeze_y = false;  // motion along that axis is ignored
    int hot_x = 0, hot_y = 0;           // hot-spot offset added for hit tests
    int device_x = 0, device_y = 0;     // the pointer device's own latest position
};

// Start-up: the standard arrow becomes the pointer, limits (0, 0, 639 - width,
// 479 - height), position (0, 0), drawing off. Returns true (a pointer device
// is always there; the window or the script stands in for the mouse).
bool init_mouse_pointer(Screen& screen, const PointerImage& arrow);
// Makes image the pointer (the screen kit's set_mouse_pointer passes the frame);
// a true show also shows it.
void set_pointer_image(Screen& screen, const PointerImage& image, bool show);
// Shows or hides the pointer; returns the previous drawing state.
bool show_mouse_pointer(Screen& screen, bool on);
// The same without regard to the previous state.
void enable_mouse_pointer(Screen& screen, bool on);
// x below x min becomes x min, x above x max becomes x max minus the image
// width (the same for y); only the record changes, nothing is drawn.
void set_mouse_position(Screen& screen, int x, int y);
void set_mouse_limits(Screen& screen, int x_min, int y_min, int x_max, int y_max);
// set_mouse_position(column + 5, row).
void move_mouse_pointer(Screen& screen, int row, int column);
// The position (image top-left); returns 1.
int get_mouse_position(const Screen& screen, int& x, int& y);
// The point that hit tests use: position plus hot-spot offset.
int pointer_hit_x(const Screen& screen);
int pointer_hit_y(const Screen& screen);
// Freezes motion along an axis (slider screens while a slider is dragged).
void set_mouse_freeze(Screen& screen, bool freeze_x, bool freeze_y);

// A drag image: the width x height rectangle at (x, y) of source (pitch 640)
// with the standard arrow drawn over it at (arrow_x, arrow_y); the arrow's
// point stays the hit point through the hot-spot offset. Drawing is off
// afterwards; the drag ends with set_pointer_image(arrow, true).
void build_drag_pointer(Screen& screen, int x, int y, int width, int height, std::span<const u8> source,
                        int arrow_x, int arrow_y, const PointerImage& arrow);

// The handler: the device is at (device_x, device_y) with these buttons.
// Stores the buttons; while drawing is on, moves the pointer there (axes not
// frozen), clamps it (y max, x max, y min, x min in this order) and redraws it.
// While drawing is off only the device position is noted; it applies at the
// first event after drawing is turned on.
void pointer_event(Screen& screen, int device_x, int device_y, unsigned buttons);

// Shut-down: hides the pointer and drops the image and the save-under buffer.
void free_mouse_pointer(Screen& screen);

// Draws image into a buffer (row length pitch) at (x, y), leaving out its
// transparent colour; clipped to the buffer.
void draw_pointer_image(std::span<u8> dest, int pitch, const PointerImage& image, int x, int y);

}  // namespace vb
