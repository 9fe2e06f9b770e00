// The three 640x480 screen buffers, the changed-rectangle list, the copies
// between buffers and the presentation of a buffer on the display.
//
// Screens draw into the back buffer and then present it: the whole buffer, or
// only the rectangles that the registering copies (blit_*) put on the list,
// with the mouse pointer put into the copy. The second buffer holds a copy of
// the back buffer under pop-ups; the background buffer the screen's clean
// picture.
//
// Every copy here is clipped to its destination (and source) buffer, so a
// rectangle that reaches past an edge is cut there rather than writing outside.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

#include "platform/display.h"
#include "platform/pointer.h"

namespace vb {

// Changed-rectangle list: at most 50 rectangles, plus the whole-screen flag.
inline constexpr int kMaxDirtyRects = 50;

// Merges a list: two rectangles merge when their bounding box is smaller than
// the sum of their areas plus 100 pixels; the box replaces the first, the second
// goes, and the scan starts again from the first pair until no pair merges.
std::vector<Rect> merge_dirty_rects(std::span<const Rect> rects);

class Screen {
public:
    explicit Screen(Display& display);
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Display& display() { return *display_; }

    std::span<u8> back_buffer() { return back_; }
    std::span<u8> second_buffer() { return second_; }
    std::span<u8> background_buffer() { return background_; }
    std::span<const u8> back_buffer() const { return back_; }
    std::span<const u8> second_buffer() const { return second_; }
    std::span<const u8> background_buffer() const { return background_; }

    // Registers a changed rectangle (cut to the screen; one that lies wholly off
    // the screen is not registered); dropped when the list is full (the flush
    // then copies everything).
    void add_dirty_rect(int top, int left, int height, int width);
    void request_full_redraw() { whole_ = true; }
    void clear_dirty_rects() { count_ = 0; }
    int dirty_count() const { return count_; }
    bool full_redraw_requested() const { return whole_; }
    std::span<const Rect> dirty_rects() const { return std::span<const Rect>(rects_.data(), count_); }

    // Puts buffer on the display: the whole of it when nothing or 50 rectangles
    // were registered or the whole-screen flag is set (the flag is cleared),
    // otherwise the merged rectangles. Empties the list.
    void flush_back_buffer(std::span<const u8> buffer);

    // Presents the back buffer with the pointer in it (the argument is not used).
    // Before the pointer has an image (early start-up) it copies the whole
    // second buffer to the display instead.
    void present_screen(int flag = 0);
    // The same for the second buffer; nothing before the pointer has an image.
    void present_second_buffer();
    // Back buffer -> second buffer.
    void copy_back_buffer();

    // Copies that register the destination rectangle (y, x, height, width)
    // whatever the destination is. pitch is the destination's row length.
    void blit_transparent(std::span<u8> dest, std::span<const u8> picture, int pitch, int height, int width, int x,
                          int y, u8 transparent);
    void blit_rect(std::span<u8> dest, std::span<const u8> picture, int pitch, int height, int width, int x, int y);
    void blit_rect_from(std::span<u8> dest, std::span<const u8> source, int source_x, int source_y, int dest_pitch,
                        int source_pitch, int x, int y, int width, int height);

    MouseState& mouse() { return mouse_; }
    const MouseState& mouse() const { return mouse_; }
    // Called when the program moves the pointer (so the system's pointer can follow).
    std::function<void(int, int)> on_program_moved_pointer;

    // Writes the back buffer (from_back) or the second buffer as the next
    // screen shot "<n>.pcx" in directory, with the palette given (the current
    // palette, 6-bit). The counter starts at 0 and grows by one per shot; a name
    // that already exists is skipped, so no earlier shot is ever overwritten.
    // Returns the number used, or -1 when nothing could be written.
    int save_pcx_screenshot(bool from_back, std::span<const u8> palette, const std::filesystem::path& directory);
    int next_screenshot_number() const { return shot_counter_; }
    // True when the last presentation showed the second buffer (a pop-up, an
    // open pull-down), false when it showed the back buffer.
    bool second_buffer_shown() const { return second_shown_; }

private:
    Display* display_;
    std::vector<u8> back_, second_, background_;
    std::array<Rect, kMaxDirtyRects> rects_{};
    int count_ = 0;
    bool whole_ = false;
    MouseState mouse_;
    int shot_counter_ = 0;
    bool second_shown_ = false;

    void present_with_pointer(std::span<u8> buffer);
};

// The same copies without registration. Every copy is clipped to the
// destination (rows = dest size / pitch) and to the picture or source.
void copy_rect_transparent(std::span<u8> dest, std::span<const u8> picture, int pitch, int height, int width, int x,
                           int y, u8 transparent);
void copy_rect(std::span<u8> dest, std::span<const u8> picture, int pitch, int height, int width, int x, int y);
void copy_rect_from(std::span<u8> dest, std::span<const u8> source, int source_x, int source_y, int dest_pitch,
                    int source_pitch, int x, int y, int width, int height);
// Copies n bytes (no more than either side has).
void copy_bytes(std::span<u8> dest, std::span<const u8> source, std::size_t n);

}  // namespace vb
