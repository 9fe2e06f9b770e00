#include "platform/pointer.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"

namespace vb {

namespace {

Rect pointer_rect(int x, int y, const PointerImage& image) { return Rect{y, x, image.height, image.width}; }

// Saves the display pixels under the pointer at (x, y) into the save-under
// buffer (the part off the display stays 0).
void save_under_cursor(Screen& screen) {
    MouseState& m = screen.mouse();
    const int w = m.image.width;
    const int h = m.image.height;
    m.save_under.assign(static_cast<std::size_t>(std::max(w, 0)) * std::max(h, 0), 0);
    if (w <= 0 || h <= 0) return;
    copy_rect_from(m.save_under, screen.display().video(), m.x, m.y, w, kScreenWidth, 0, 0, w, h);
}

// Draws the pointer into the video memory at its position and records it.
void show_cursor(Screen& screen) {
    MouseState& m = screen.mouse();
    if (m.image.empty()) return;
    save_under_cursor(screen);
    draw_pointer_image(screen.display().video_memory(), kScreenWidth, m.image, m.x, m.y);
    m.drawn_x = m.x;
    m.drawn_y = m.y;
    screen.display().show_video_rect(pointer_rect(m.x, m.y, m.image));
}

// Puts the saved pixels back where the pointer was drawn.
void hide_cursor(Screen& screen) {
    MouseState& m = screen.mouse();
    const int w = m.image.width;
    const int h = m.image.height;
    if (w <= 0 || h <= 0 || m.save_under.size() < static_cast<std::size_t>(w) * h) return;
    copy_rect(screen.display().video_memory(), m.save_under, kScreenWidth, h, w, m.drawn_x, m.drawn_y);
    screen.display().show_video_rect(pointer_rect(m.drawn_x, m.drawn_y, m.image));
}

void set_limits_for_image(MouseState& m) {
    m.x_min = 0;
    m.y_min = 0;
    m.x_max = 639 - m.image.width;
    m.y_max = 479 - m.image.height;
}

}  // namespace

void draw_pointer_image(std::span<u8> dest, int pitch, const PointerImage& image, int x, int y) {
    if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height) return;
    copy_rect_transparent(dest, image.pixels, pitch, image.height, image.width, x, y, image.transparent);
}

bool init_mouse_pointer(Screen& screen, const PointerImage& arrow) {
    MouseState& m = screen.mouse();
    m = MouseState{};
    m.image = arrow;
    m.has_image = true;
    m.save_under.assign(static_cast<std::size_t>(std::max(arrow.width, 0)) * std::max(arrow.height, 0), 0);
    set_limits_for_image(m);
    set_mouse_position(screen, 0, 0);
    m.drawn_x = 0;
    m.drawn_y = 0;
    return true;
}

void set_pointer_image(Screen& screen, const PointerImage& image, bool show) {
    show_mouse_pointer(screen, false);
    MouseState& m = screen.mouse();
    m.image = image;
    m.has_image = true;
    m.save_under.assign(static_cast<std::size_t>(std::max(image.width, 0)) * std::max(image.height, 0), 0);
    set_limits_for_image(m);
    m.hot_x = 0;
    m.hot_y = 0;
    int x = m.x;
    int y = m.y;
    if (x + image.width >= 639) x = 639 - image.width;
    if (y + image.height >= 479) y = 479 - image.height;
    if (x != m.x || y != m.y) set_mouse_position(screen, x, y);
    if (show) show_mouse_pointer(screen, true);
}

bool show_mouse_pointer(Screen& screen, bool on) {
    MouseState& m = screen.mouse();
    const bool previous = m.drawing;
    if (on && !previous) show_cursor(screen);
    m.drawing = on;
    if (!on && previous) hide_cursor(screen);
    return previous;
}

void enable_mouse_pointer(Screen& screen, bool on) {
    MouseState& m = screen.mouse();
    if (on) {
        show_cursor(screen);
        m.drawing = true;
    } else {
        m.drawing = false;
        hide_cursor(screen);
    }
}

void set_mouse_position(Screen& screen, int x, int y) {
    MouseState& m = screen.mouse();
    // As the original handler's limits do: above the maximum the position goes
    // back by the image size, below the minimum it sits on the minimum.
    if (x < m.x_min) x = m.x_min;
    else if (x > m.x_max) x = m.x_max - m.image.width;
    if (y < m.y_min) y = m.y_min;
    else if (y > m.y_max) y = m.y_max - m.image.height;
    const bool moved = x != m.x || y != m.y;
    m.x = x;
    m.y = y;
    if (!moved) return;
    // The device is taken along, so its next report does not undo the move.
    m.device_x = x;
    m.device_y = y;
    if (screen.on_program_moved_pointer) screen.on_program_moved_pointer(x, y);
}

void set_mouse_limits(Screen& screen, int x_min, int y_min, int x_max, int y_max) {
    MouseState& m = screen.mouse();
    m.x_min = x_min;
    m.y_min = y_min;
    m.x_max = x_max;
    m.y_max = y_max;
}

void move_mouse_pointer(Screen& screen, int row, int column) { set_mouse_position(screen, column + 5, row); }

int get_mouse_position(const Screen& screen, int& x, int& y) {
    x = screen.mouse().x;
    y = screen.mouse().y;
    return 1;
}

int pointer_hit_x(const Screen& screen) { return screen.mouse().x + screen.mouse().hot_x; }
int pointer_hit_y(const Screen& screen) { return screen.mouse().y + screen.mouse().hot_y; }

void set_mouse_freeze(Screen& screen, bool freeze_x, bool freeze_y) {
    screen.mouse().freeze_x = freeze_x;
    screen.mouse().freeze_y = freeze_y;
}

void build_drag_pointer(Screen& screen, int x, int y, int width, int height, std::span<const u8> source,
                        int arrow_x, int arrow_y, const PointerImage& arrow) {
    MouseState& m = screen.mouse();
    const int pointer_w = m.image.width;
    const int pointer_h = m.image.height;
    const int left = std::min(x, arrow_x);
    const int top = std::min(y, arrow_y);
    // The image is kept to the screen's size whatever the caller passes.
    const int w = std::clamp(std::max(x + width, arrow_x + pointer_w) - left, 1, kScreenWidth);
    const int h = std::clamp(std::max(y + height, arrow_y + pointer_h) - top, 1, kScreenHeight);

    enable_mouse_pointer(screen, false);
    PointerImage image;
    image.width = w;
    image.height = h;
    image.transparent = 255;
    image.pixels.assign(static_cast<std::size_t>(w) * h, 255);
    copy_rect_from(image.pixels, source, x, y, w, kScreenWidth, x - left, y - top, width, height);
    draw_pointer_image(image.pixels, w, arrow, arrow_x - left, arrow_y - top);

    m.hot_x = arrow_x - left;
    m.hot_y = arrow_y - top;
    m.image = std::move(image);
    m.has_image = true;
    m.save_under.assign(static_cast<std::size_t>(w) * h, 0);
    set_mouse_position(screen, left, top);
    set_mouse_limits(screen, 0, 0, 640 - w, 480 - h);
}

void pointer_event(Screen& screen, int device_x, int device_y, unsigned buttons) {
    MouseState& m = screen.mouse();
    m.buttons = buttons;
    m.device_x = device_x;
    m.device_y = device_y;
    if (!m.drawing) return;
    int x = m.freeze_x ? m.x : device_x;
    int y = m.freeze_y ? m.y : device_y;
    // Motion along a frozen axis is lost, as with a mouse that reports motion
    // counts: the device is put back on the pointer's line, so that it does
    // not jump to where the device went once the axis is free again.
    if ((m.freeze_x && device_x != m.x) || (m.freeze_y && device_y != m.y)) {
        m.device_x = x;
        m.device_y = y;
        if (screen.on_program_moved_pointer) screen.on_program_moved_pointer(x, y);
    }
    if (y >= m.y_max) y = m.y_max;
    if (x >= m.x_max) x = m.x_max;
    if (y <= m.y_min) y = m.y_min;
    if (x <= m.x_min) x = m.x_min;
    if (x == m.x && y == m.y && m.drawn_x == x && m.drawn_y == y) return;
    hide_cursor(screen);
    m.x = x;
    m.y = y;
    show_cursor(screen);
}

void free_mouse_pointer(Screen& screen) {
    show_mouse_pointer(screen, false);
    MouseState& m = screen.mouse();
    m.image = PointerImage{};
    m.has_image = false;
    m.save_under.clear();
}

}  // namespace vb
