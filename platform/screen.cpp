/*
 * Cuts and copies rectangles between 8-bit pixel buffers and brings a finished buffer to the
 * display with the pointer in it. The free copies and the blits end in copy_region; a blit also
 * registers its rectangle, which flush_back_buffer later merges and hands to the display.
 * Presentation shares MouseState with the pointer handler: it draws the pointer into the buffer,
 * flushes, then takes it out again, so the buffer itself stays free of the pointer. Drawing must
 * therefore be finished and registered before a present, which empties the list.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstring>

#include "platform/image_files.h"

namespace vb {

namespace {

// Copies the width x height rectangle at (source_x, source_y) of source (row
// length source_pitch) to (x, y) of dest (row length dest_pitch), cut to both
// buffers. transparent < 0 copies every pixel.
void copy_region(std::span<u8> dest, int dest_pitch, std::span<const u8> source, int source_pitch, int source_x,
                 int source_y, int x, int y, int width, int height, int transparent) {
    if (dest_pitch <= 0 || source_pitch <= 0 || width <= 0 || height <= 0) return;
    const int source_rows = static_cast<int>(source.size() / static_cast<std::size_t>(source_pitch));
    const int dest_rows = static_cast<int>(dest.size() / static_cast<std::size_t>(dest_pitch));
    // The source is cut first and the destination shifted by the same amount; then the destination
    // is cut and that loss carried back to the source. With source_x 0, x -3 and width 10, d.left
    // is -3, dc.left 0, dc.width 7 and sx 3, so the first three columns are skipped.
    const Rect s = clip_rect(Rect{source_y, source_x, height, width}, source_pitch, source_rows);
    if (s.width == 0 || s.height == 0) return;
    const Rect d{y + (s.top - source_y), x + (s.left - source_x), s.height, s.width};
    const Rect dc = clip_rect(d, dest_pitch, dest_rows);
    if (dc.width == 0 || dc.height == 0) return;
    const int sx = s.left + (dc.left - d.left);
    const int sy = s.top + (dc.top - d.top);
    for (int r = 0; r < dc.height; ++r) {
        const u8* from = source.data() + static_cast<std::size_t>(sy + r) * source_pitch + sx;
        u8* to = dest.data() + static_cast<std::size_t>(dc.top + r) * dest_pitch + dc.left;
        if (transparent < 0) {
            std::memmove(to, from, static_cast<std::size_t>(dc.width));
        } else {
            const u8 t = static_cast<u8>(transparent);
            for (int c = 0; c < dc.width; ++c)
                if (from[c] != t) to[c] = from[c];
        }
    }
}

// Multiplied in 64 bits so that a large rectangle does not overflow int.
long long area(const Rect& r) { return static_cast<long long>(r.width) * r.height; }

}  // namespace

void copy_rect_transparent(std::span<u8> dest, std::span<const u8> picture, int pitch, int height, int width, int x,
                           int y, u8 transparent) {
    copy_region(dest, pitch, picture, width, 0, 0, x, y, width, height, transparent);
}

void copy_rect(std::span<u8> dest, std::span<const u8> picture, int pitch, int height, int width, int x, int y) {
    copy_region(dest, pitch, picture, width, 0, 0, x, y, width, height, -1);
}

// The pitches come destination first and width precedes height, unlike in copy_rect; swapped
// arguments would still compile.
void copy_rect_from(std::span<u8> dest, std::span<const u8> source, int source_x, int source_y, int dest_pitch,
                    int source_pitch, int x, int y, int width, int height) {
    copy_region(dest, dest_pitch, source, source_pitch, source_x, source_y, x, y, width, height, -1);
}

void copy_bytes(std::span<u8> dest, std::span<const u8> source, std::size_t n) {
    n = std::min({n, dest.size(), source.size()});
    if (n > 0) std::memmove(dest.data(), source.data(), n);
}

// A merged box may now reach a pair passed over earlier, hence the restart. Each merge removes one
// entry, so the loop ends.
std::vector<Rect> merge_dirty_rects(std::span<const Rect> rects) {
    std::vector<Rect> work(rects.begin(), rects.end());
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < work.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < work.size(); ++j) {
                const Rect box = bounding_rect(work[i], work[j]);
                // Two 10 x 10 rectangles in one row with a gap of 5 give a box of 250, below 100 +
                // 100 + 100, and merge; with a gap of 10 the box is 300 and they stay apart.
                if (area(box) < area(work[i]) + area(work[j]) + 100) {
                    work[i] = box;
                    work.erase(work.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
    return work;
}

// The display is not owned and must outlive the Screen.
Screen::Screen(Display& display)
    : display_(&display), back_(kScreenBytes, 0), second_(kScreenBytes, 0), background_(kScreenBytes, 0) {}

void Screen::add_dirty_rect(int top, int left, int height, int width) {
    // A full list keeps its count at the maximum, which is how the flush learns that rectangles
    // may have been dropped.
    if (count_ >= kMaxDirtyRects) return;
    const Rect r = clip_rect(Rect{top, left, height, width});
    if (r.width == 0 || r.height == 0) return;
    rects_[static_cast<std::size_t>(count_++)] = r;
}

void Screen::flush_back_buffer(std::span<const u8> buffer) {
    // An empty list means that nothing was registered, not that nothing changed, so everything is
    // copied.
    if (count_ == 0 || count_ >= kMaxDirtyRects || whole_) {
        display_->copy_to_video(buffer);
        whole_ = false;
    } else {
        const std::vector<Rect> merged = merge_dirty_rects(dirty_rects());
        display_->present_rects(buffer, merged);
    }
    count_ = 0;
}

void Screen::present_with_pointer(std::span<u8> buffer) {
    second_shown_ = buffer.data() == second_.data();
    MouseState& m = mouse_;
    // With drawing off, pointer_event returns before it touches the display or the save-under
    // buffer.
    m.drawing = false;
    const int w = m.image.width;
    const int h = m.image.height;
    const int x = m.x;
    const int y = m.y;
    // The pixels under the pointer go into the save-under buffer, the pointer
    // into the buffer; after the copy the buffer gets its pixels back.
    m.save_under.assign(static_cast<std::size_t>(w) * h, 0);
    copy_region(m.save_under, w, buffer, kScreenWidth, x, y, 0, 0, w, h, -1);
    draw_pointer_image(buffer, kScreenWidth, m.image, x, y);
    // A copy by rectangles also covers where the pointer was drawn and where it
    // is now, so the display never keeps a stale pointer.
    if (count_ > 0 && count_ < kMaxDirtyRects && !whole_) {
        // An empty list is left alone, since adding to it would reduce a whole copy to the
        // pointer's two rectangles. From 48 entries these two reach 50 and the flush copies
        // everything, which covers the pointer as well.
        add_dirty_rect(m.drawn_y, m.drawn_x, h, w);
        add_dirty_rect(y, x, h, w);
    }
    flush_back_buffer(buffer);
    // The save-under buffer keeps these clean pixels, which hide_cursor later puts back on the
    // display.
    copy_region(buffer, kScreenWidth, m.save_under, w, 0, 0, x, y, w, h, -1);
    m.drawn_x = x;
    m.drawn_y = y;
    // The limits may move the position here without drawing, so the drawn position is recorded
    // first and still tells where the pointer is on the display.
    set_mouse_position(*this, x, y);
    m.drawing = true;
}

void Screen::present_screen(int) {
    if (!mouse_.has_image) {
        // Early start-up, before the pointer exists: the whole second buffer
        // goes to the display, and the changed-rectangle list is kept.
        display_->copy_to_video(second_);
        return;
    }
    present_with_pointer(back_);
}

void Screen::present_second_buffer() {
    if (!mouse_.has_image) return;
    present_with_pointer(second_);
}

// Registers nothing; both buffers have the same size from the constructor.
void Screen::copy_back_buffer() { std::memcpy(second_.data(), back_.data(), back_.size()); }

void Screen::blit_transparent(std::span<u8> dest, std::span<const u8> picture, int pitch, int height, int width,
                              int x, int y, u8 transparent) {
    add_dirty_rect(y, x, height, width);
    copy_rect_transparent(dest, picture, pitch, height, width, x, y, transparent);
}

void Screen::blit_rect(std::span<u8> dest, std::span<const u8> picture, int pitch, int height, int width, int x,
                       int y) {
    add_dirty_rect(y, x, height, width);
    copy_rect(dest, picture, pitch, height, width, x, y);
}

void Screen::blit_rect_from(std::span<u8> dest, std::span<const u8> source, int source_x, int source_y,
                            int dest_pitch, int source_pitch, int x, int y, int width, int height) {
    add_dirty_rect(y, x, height, width);
    copy_rect_from(dest, source, source_x, source_y, dest_pitch, source_pitch, x, y, width, height);
}

int Screen::save_pcx_screenshot(bool from_back, std::span<const u8> palette, const std::filesystem::path& directory) {
    const std::span<const u8> pixels = from_back ? std::span<const u8>(back_) : std::span<const u8>(second_);
    // A name in use is skipped; a bounded search keeps a full directory from
    // looping for ever.
    for (int tries = 0; tries < 100000; ++tries) {
        // The counter advances on every try, even a failed one. If 0.pcx and 1.pcx exist, the
        // first call returns 2 and the next starts at 3.
        const int n = shot_counter_++;
        const std::filesystem::path name = directory / (std::to_string(n) + ".pcx");
        const PcxWrite result = write_pcx_file(name, kScreenHeight, kScreenWidth, pixels, palette, true);
        if (result == PcxWrite::ok) return n;
        if (result != PcxWrite::exists) return -1;
    }
    return -1;
}

}  // namespace vb
