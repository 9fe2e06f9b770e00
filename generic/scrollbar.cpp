/*
 * Draws the two scroll bars, turns a press on one into a command code and applies such a code to a
 * list. Drawing goes to the back buffer and is marked dirty; only the track shown during a thumb
 * drag is written straight to the display. The thumb's place is not stored: drawing and hit
 * testing both work it out from the track's ends and the list's counts, so a mouse handler must
 * get the same values the bar was last drawn with. The handlers change neither the first row nor
 * the selection. That happens in the scroll functions, which also redraw the bar and so bring back
 * a released arrow and the thumb.
 */
#include "generic/scrollbar.h"

#include <algorithm>
#include <vector>

#include "generic/elements.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

struct Size {
    int width = 0;
    int height = 0;
};

// A frame that cannot be found counts as 0 x 0, so the layout sums of the callers still work
// without it.
Size frame_size(const Kit& kit, int set, int frame) {
    const SpriteFrame* f = sprite_frame(kit.sprites, set, frame);
    return f ? Size{f->width(), f->height()} : Size{};
}

// Codes are compared by their low 16 bits, so -1 and 0xFFFF are the same command.
int code16(int code) { return code & 0xFFFF; }

// Puts a frame into dest without registering (transparent or copied).
void put_frame(const Kit& kit, std::span<u8> dest, int set, int frame, int x, int y, bool transparent, int rows = -1) {
    const SpriteFrame* f = sprite_frame(kit.sprites, set, frame);
    if (!f) return;
    // A negative row count means the whole frame; a larger count than the frame has is cut to its
    // height, so no row past its pixels is read.
    const int h = rows < 0 ? f->height() : std::min(rows, f->height());
    if (h <= 0) return;
    if (transparent) copy_rect_transparent(dest, f->pixels, kScreenWidth, h, f->width(), x, y, f->transparent());
    else copy_rect(dest, f->pixels, kScreenWidth, h, f->width(), x, y);
}

// Pixels outside the screen are dropped, since an x past the right edge would otherwise land on
// the next row of the buffer.
void put(std::span<u8> dest, int x, int y, u8 colour) {
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) return;
    dest[static_cast<std::size_t>(y) * kScreenWidth + x] = colour;
}

// The rectangle a vertical track covers: from the top cap to the bottom cap.
Rect vertical_track_rect(int top, int bottom, int x) { return Rect{top, x, bottom - top + 1, TRACK_WIDTH}; }
// Both end columns belong to the track, hence the + 1: left 10 and right 109 give a width of 100.
Rect horizontal_track_rect(int left, int right, int y) { return Rect{y, left, TRACK_WIDTH, right - left + 1}; }

// The vertical track: caps (drawn leaving out their transparent colour, so a
// rounded cap shows the screen behind its corners), then the body copied over
// them.
void put_vertical_track(const Kit& kit, std::span<u8> dest, int top, int bottom, int x) {
    const Size tcap = frame_size(kit, MISC_SET, misc_frame::TRACK_TOP);
    const Size bcap = frame_size(kit, MISC_SET, misc_frame::TRACK_BOTTOM);
    put_frame(kit, dest, MISC_SET, misc_frame::TRACK_TOP, x, top, true);
    put_frame(kit, dest, MISC_SET, misc_frame::TRACK_BOTTOM, x, bottom - bcap.height + 1, true);
    // The body starts on the top cap's last row and ends on the row above the bottom cap, which
    // itself ends on row bottom.
    int first = top + tcap.height - 1;
    int last = bottom - bcap.height;
    if (last < first) {  // the caps leave no room: 4 rows over the bottom cap's first row
        first = bottom - bcap.height + 1 - 2;
        last = first + 3;
    }
    // Limiting the rows to the screen here spares the loop the rows that put would drop one pixel
    // at a time.
    for (int row = std::max(first, 0); row <= std::min(last, kScreenHeight - 1); ++row)
        for (int p = 0; p < TRACK_WIDTH; ++p) put(dest, x + p, row, TRACK_PROFILE[p]);
}

void put_horizontal_track(const Kit& kit, std::span<u8> dest, int left, int right, int y) {
    const Size lcap = frame_size(kit, MISC_SET, misc_frame::TRACK_LEFT);
    const Size rcap = frame_size(kit, MISC_SET, misc_frame::TRACK_RIGHT);
    put_frame(kit, dest, MISC_SET, misc_frame::TRACK_LEFT, left, y, true);
    // This cap ends at column right - 1, unlike the bottom cap of the vertical track, which
    // includes row bottom.
    put_frame(kit, dest, MISC_SET, misc_frame::TRACK_RIGHT, right - rcap.width, y, true);
    // Drawn after the caps, so the body covers the right cap's first column.
    int first = left + lcap.width - 1;
    int last = right - rcap.width;
    // When the caps leave no room, four columns are drawn around the right cap's first column,
    // from one column before it to two after it.
    if (last < first) {
        first = right + 1 - rcap.width - 2;
        last = first + 3;
    }
    for (int column = std::max(first, 0); column <= std::min(last, kScreenWidth - 1); ++column)
        for (int p = 0; p < TRACK_WIDTH; ++p) put(dest, column, y + p, TRACK_PROFILE[p]);
}

// Shows a track without its thumb straight on the display (the thumb is then
// carried by the pointer).
void show_track_on_display(Kit& kit, const Rect& area, bool vertical, int a, int b, int c) {
    Screen& screen = kit.screen();
    // The track is drawn into a copy, so the back buffer keeps its thumb while the display shows
    // the track without one.
    std::vector<u8> frame(screen.back_buffer().begin(), screen.back_buffer().end());
    if (vertical) put_vertical_track(kit, frame, a, b, c);
    else put_horizontal_track(kit, frame, a, b, c);
    // Clipped first, because the copy to the display reads and writes at these coordinates
    // directly.
    const Rect r = clip_rect(area);
    if (r.width > 0 && r.height > 0)
        screen.display().copy_rect_to_video(r.left, r.top, kScreenWidth, frame, r.left, r.top, r.width, r.height);
}

// Share of the free track length the thumb has covered, rounded down: offset 30 of span 80 gives
// 3000 / 80 = 37. A thumb as long as its track leaves no span and gives 0, which also avoids a
// division by zero.
int drag_percent(int offset, int span) {
    if (span <= 0) return 0;
    return std::clamp(offset * 100 / span, 0, 100);
}

// The standard arrow comes back at (x, y), shown.
void restore_arrow_at(Kit& kit, int x, int y) {
    set_mouse_pointer(kit, misc_frame::ARROW_POINTER, false);
    set_mouse_position(kit.screen(), x, y);
    show_mouse_pointer(kit.screen(), true);
}

// The command shares the field that otherwise holds an element index; its codes, from 0xFFF6 up,
// lie far above NO_ELEMENT (255).
void set_command(Kit& kit, int command) { kit.runner.current_element = code16(command); }

// Here start and selected are element indexes on the screen, not row numbers of the list.
void redraw_rows(Kit& kit, int start, int visible, int selected) {
    for (int e = start; e < start + visible; ++e) {
        if (e == selected) draw_element_pressed(kit, e);
        else draw_element(kit, e);
    }
}

}  // namespace

bool is_scroll_command(int code) {
    const int c = code16(code);
    return c >= SCROLL_DRAG && c <= SCROLL_ROW_UP;
}

bool is_second_scroll_command(int code) {
    const int c = code16(code);
    return c >= SCROLL_SECOND_DRAG && c <= SCROLL_STEP_BACK;
}

int scroll_thumb_y(const Kit& kit, int top, int bottom, int visible, int total, int first) {
    // A list whose rows all fit (or a count below the page) keeps the thumb at the top.
    if (total <= visible) return top;
    const int thumb = frame_size(kit, MISC_SET, misc_frame::THUMB).height;
    // With top 20, bottom 180, a thumb of 10, 10 of 50 rows visible and first 20, this is 20 + 20
    // * 150 / 40 = 95. At the last page the thumb ends at bottom. The product is taken in 64 bits
    // so that a long list cannot overflow it.
    return top + static_cast<int>(static_cast<long long>(first) * (bottom - top - thumb) / (total - visible));
}

int scroll_thumb_x(const Kit& kit, int left, int right, int visible, int total, int first) {
    if (total <= visible) return left;
    const int thumb = frame_size(kit, MISC2_SET, misc2_frame::H_THUMB).width;
    return left + static_cast<int>(static_cast<long long>(first) * (right - left - thumb) / (total - visible));
}

// Mind the order of the arguments: bottom comes before top, the reverse of the other functions
// here. The whole track is painted again first, which wipes out the thumb at its old place.
void draw_scroll_thumb(Kit& kit, int thumb_y, int x, int bottom, int top) {
    if (top >= bottom) return;
    auto back = kit.screen().back_buffer();
    put_vertical_track(kit, back, top, bottom, x);
    // The thumb is copied without its last row.
    const Size thumb = frame_size(kit, MISC_SET, misc_frame::THUMB);
    put_frame(kit, back, MISC_SET, misc_frame::THUMB, x + 5, thumb_y, false, thumb.height - 1);
    const Rect r = vertical_track_rect(top, bottom, x);
    kit.screen().add_dirty_rect(r.top, r.left, r.height, r.width);
    kit.screen().add_dirty_rect(thumb_y, x + 5, thumb.height - 1, thumb.width);
}

void draw_scroll_bar(Kit& kit, int top, int bottom, int x, int visible, int total, int first) {
    if (top >= bottom) return;
    const Size up = frame_size(kit, MISC_SET, misc_frame::UP_ARROW);
    auto back = kit.screen().back_buffer();
    // draw_sprite_frame takes the row before the column, while put_frame takes x before y.
    draw_sprite_frame(kit, MISC_SET, misc_frame::UP_ARROW, top - up.height, x, back);
    draw_sprite_frame(kit, MISC_SET, misc_frame::DOWN_ARROW, bottom, x, back);
    // Drawn after the arrows, because the track's last row, bottom, is also the first row of the
    // down arrow.
    draw_scroll_thumb(kit, scroll_thumb_y(kit, top, bottom, visible, total, first), x, bottom, top);
    if (kit.runner.draw_trace) {
        const Size down = frame_size(kit, MISC_SET, misc_frame::DOWN_ARROW);
        DrawTraceEvent e;
        e.kind = DrawTraceEvent::Kind::scroll_bar;
        e.number = 1;
        // Covers the track and both arrows, from the top of the upper one to the end of the lower
        // one.
        e.rect = Rect{top - up.height, x, bottom - top + up.height + down.height, TRACK_WIDTH};
        kit.runner.draw_trace(e);
    }
}

void draw_second_scroll_bar(Kit& kit, int left, int right, int y, int visible, int total, int first) {
    if (left >= right) return;
    const Size la = frame_size(kit, MISC2_SET, misc2_frame::LEFT_ARROW);
    auto back = kit.screen().back_buffer();
    draw_sprite_frame(kit, MISC2_SET, misc2_frame::LEFT_ARROW, y, left - la.width, back);
    draw_sprite_frame(kit, MISC2_SET, misc2_frame::RIGHT_ARROW, y, right, back);
    // The track has to come before the thumb, which is copied on top of it.
    put_horizontal_track(kit, back, left, right, y);
    const Rect r = horizontal_track_rect(left, right, y);
    kit.screen().add_dirty_rect(r.top, r.left, r.height, r.width);
    const int thumb_x = scroll_thumb_x(kit, left, right, visible, total, first);
    put_frame(kit, back, MISC2_SET, misc2_frame::H_THUMB, thumb_x, y + 5, false);
    const Size thumb = frame_size(kit, MISC2_SET, misc2_frame::H_THUMB);
    kit.screen().add_dirty_rect(y + 5, thumb_x, thumb.height, thumb.width);
    if (kit.runner.draw_trace) {
        const Size ra = frame_size(kit, MISC2_SET, misc2_frame::RIGHT_ARROW);
        DrawTraceEvent e;
        e.kind = DrawTraceEvent::Kind::scroll_bar;
        e.number = 2;
        e.rect = Rect{y, left - la.width, TRACK_WIDTH, right - left + la.width + ra.width};
        kit.runner.draw_trace(e);
    }
}

int handle_scroll_bar_mouse(Kit& kit, int first, int& percent, int x, int top, int bottom, int total, int visible) {
    Screen& screen = kit.screen();
    const int px = pointer_hit_x(screen);
    const int py = pointer_hit_y(screen);
    const Size up = frame_size(kit, MISC_SET, misc_frame::UP_ARROW);
    const Size thumb = frame_size(kit, MISC_SET, misc_frame::THUMB);
    const int thumb_y = scroll_thumb_y(kit, top, bottom, visible, total, first);
    // The borders are strict, so a press on column x itself does not count as a hit.
    if (!(x < px && px < x + up.width)) return 0;
    // Both arrows are triangles of the up arrow's size, point outward.
    if (top - up.height < py && py < top && x + (top - py) < px && px < x + up.width - (top - py)) {
        // The pressed arrow is presented at once and stays until scroll_list draws the bar again.
        draw_sprite_frame(kit, MISC_SET, misc_frame::UP_ARROW_PRESSED, top - up.height, x, screen.back_buffer());
        screen.present_screen();
        set_command(kit, SCROLL_ROW_UP);
        return 13;
    }
    if (bottom < py && py < bottom + up.height && x + (py - bottom) < px && px < x + up.width - (py - bottom)) {
        draw_sprite_frame(kit, MISC_SET, misc_frame::DOWN_ARROW_PRESSED, bottom, x, screen.back_buffer());
        screen.present_screen();
        set_command(kit, SCROLL_ROW_DOWN);
        return 13;
    }
    // Paging needs no drawing here; the command alone is left for scroll_list.
    if (top <= py && py < thumb_y) {
        set_command(kit, SCROLL_PAGE_UP);
        return 13;
    }
    if (thumb_y + thumb.height < py && py < bottom) {
        set_command(kit, SCROLL_PAGE_DOWN);
        return 13;
    }
    if (thumb_y <= py && py < thumb_y + thumb.height) {
        // The pointer is hidden while the display beneath it and its own image change, and is
        // shown again once both are ready.
        show_mouse_pointer(screen, false);
        show_track_on_display(kit, vertical_track_rect(top, bottom, x), true, top, bottom, x);
        // The pointer carries the thumb, held to the track.
        set_pointer_image(screen, pointer_image_of(sprite_frame(kit.sprites, MISC_SET, misc_frame::THUMB_DRAG_POINTER)),
                          false);
        // The column is fixed and the row runs over exactly the span used for the percentage
        // below, so the two ends of the drag give 0 and 100.
        set_mouse_limits(screen, x + 5, top, x + 5, bottom - thumb.height);
        // Starting at the thumb's own place keeps it from jumping when it is grabbed.
        set_mouse_position(screen, x + 5, thumb_y);
        show_mouse_pointer(screen, true);
        wait_for_button_release(kit);
        show_mouse_pointer(screen, false);
        const int y = screen.mouse().y;
        // Only a drag writes percent; the other commands leave the caller's value alone. With top
        // 20, bottom 180, a thumb of 10 and release at row 95, it is 75 * 100 / 150 = 50.
        percent = drag_percent(y - top, bottom - top - thumb.height);
        // Back to the arrow, 13 right and 3 down of the thumb pointer. The
        // arrow's own limits are in force before it is placed, so the move is
        // not cut by the drag's limits.
        restore_arrow_at(kit, screen.mouse().x + 13, y + 3);
        set_command(kit, SCROLL_DRAG);
        return 13;
    }
    return 0;
}

int handle_second_scroll_bar_mouse(Kit& kit, int first, int& percent, int y, int left, int right, int total,
                                   int visible) {
    Screen& screen = kit.screen();
    const int px = pointer_hit_x(screen);
    const int py = pointer_hit_y(screen);
    const Size arrow = frame_size(kit, MISC2_SET, misc2_frame::RIGHT_ARROW);
    const Size thumb = frame_size(kit, MISC2_SET, misc2_frame::H_THUMB);
    const int thumb_x = scroll_thumb_x(kit, left, right, visible, total, first);
    const bool arrow_rows = y - 5 < py && py < y + arrow.height - 5;
    const bool thumb_rows = y < py && py < y + thumb.height;
    // These arrows are tested as plain rectangles, not as triangles like those of the vertical
    // bar.
    if (left - arrow.width < px && px < left && arrow_rows) {
        const Size la = frame_size(kit, MISC2_SET, misc2_frame::LEFT_ARROW);
        draw_sprite_frame(kit, MISC2_SET, misc2_frame::LEFT_ARROW_PRESSED, y, left - la.width, screen.back_buffer());
        screen.present_screen();
        set_command(kit, SCROLL_STEP_BACK);
        return 13;
    }
    if (right < px && px < right + arrow.width && arrow_rows) {
        draw_sprite_frame(kit, MISC2_SET, misc2_frame::RIGHT_ARROW_PRESSED, y, right, screen.back_buffer());
        screen.present_screen();
        set_command(kit, SCROLL_STEP_FORWARD);
        return 13;
    }
    if (left < px && px < thumb_x && thumb_rows) {
        set_command(kit, SCROLL_PAGE_BACK);
        return 13;
    }
    if (thumb_x + thumb.width < px && px < right && thumb_rows) {
        set_command(kit, SCROLL_PAGE_FORWARD);
        return 13;
    }
    if (thumb_rows && thumb_x < px && px < thumb_x + thumb.width) {
        int remembered_x = 0, remembered_y = 0;
        // Kept from before the drag, so that the arrow can return to the same row and to the same
        // spot on the thumb.
        get_mouse_position(screen, remembered_x, remembered_y);
        show_mouse_pointer(screen, false);
        // Takes the thumb's pixels from the back buffer, which must therefore still hold the bar
        // as it was last drawn.
        build_drag_pointer(screen, thumb_x, y + 5, thumb.width, thumb.height, screen.back_buffer(), px, py,
                           standard_arrow(kit));
        set_mouse_limits(screen, left, y + 5, right - thumb.width, y + 5);
        show_track_on_display(kit, horizontal_track_rect(left, right, y), false, left, right, y);
        show_mouse_pointer(screen, true);
        wait_for_button_release(kit);
        show_mouse_pointer(screen, false);
        const int x = screen.mouse().x;
        percent = drag_percent(x - left, right - left - thumb.width);
        // Adds the distance between the grab point and the thumb's left edge: thumb at 60, grabbed
        // at 66 and released at 90 puts the arrow at 96.
        restore_arrow_at(kit, x + remembered_x - thumb_x, remembered_y);
        set_command(kit, SCROLL_SECOND_DRAG);
        return 13;
    }
    return 0;
}

namespace {

// The five commands of one bar, as offsets from its drag code: 0 drag,
// 1 page forward, 2 page back, 3 one forward, 4 one back.
bool apply_command(Kit& kit, int& first, int percent, int step, int total, int start, int visible, int& selected,
                   int redraw) {
    bool moved = false;
    switch (step) {
        case 0:
            // A list that fits on the page ignores the drag and keeps its selection.
            if (visible < total) {
                // Adding 50 rounds to the nearest row: 37 percent with 10 of 50 rows visible is
                // (37 * 40 + 50) / 100 = 15. Zero and 100 percent reach the first and last page
                // exactly.
                first = (std::clamp(percent, 0, 100) * (total - visible) + 50) / 100;
                selected = NO_ELEMENT;
                moved = true;
            }
            break;
        case 1:
            if (first + visible < total) {
                // The last page stays full: with 25 rows, 10 visible and first 10, the list moves
                // to 15, not 20.
                first = std::min(first + visible, total - visible);
                selected = NO_ELEMENT;
                moved = true;
            }
            break;
        case 2:
            if (first > 0) {
                first = first <= visible ? 0 : first - visible;
                selected = NO_ELEMENT;
                moved = true;
            }
            break;
        case 3:
            if (first + visible < total) {
                ++first;
                // The list moves up under a fixed set of elements, so the selected element drops
                // by one to stay on the same list row. A selection on the top element leaves the
                // page and is cleared.
                selected = (selected == NO_ELEMENT || selected == start) ? NO_ELEMENT : selected - 1;
                moved = true;
            }
            break;
        case 4:
            if (first > 0) {
                --first;
                // The reverse case: with start 3 and 10 visible, element 11 becomes 12, while a
                // selection on 12, the bottom element, is cleared.
                selected = (selected != NO_ELEMENT && selected < start + visible - 1) ? selected + 1 : NO_ELEMENT;
                moved = true;
            }
            break;
        default: break;
    }
    // Done after first and selected have their new values, since the rows are drawn from the new
    // state.
    if (redraw != 0 && moved) redraw_rows(kit, start, visible, selected);
    return moved;
}

}  // namespace

int scroll_list(Kit& kit, int& first, int percent, int command, int total, int start, int visible, int top,
                int bottom, int x, int& selected, int redraw) {
    const int c = code16(command);
    // Never 0 here, so a caller can tell other codes from a handled command: element 3 gives 3 -
    // 65531 = -65528, and the horizontal bar's codes give -5 to -1.
    if (!is_scroll_command(c)) return c - SCROLL_DRAG;
    // The subtraction gives the step number, so the five constants must keep their order: 0xFFFB
    // is 0 (drag) and 0xFFFF is 4 (one row back).
    apply_command(kit, first, percent, c - SCROLL_DRAG, total, start, visible, selected,
                  redraw);
    // Drawn even when the list did not move, as at its end, because a pressed arrow or a dragged
    // thumb still has to be put back.
    draw_scroll_bar(kit, top, bottom, x, visible, total, first);
    kit.screen().present_screen();
    return 0;
}

int scroll_second_list(Kit& kit, int& first, int percent, int command, int total, int start, int visible, int left,
                       int right, int y, int& selected, int redraw) {
    const int c = code16(command);
    // The vertical bar's codes come back as 5 to 9 here, and element indexes as negative numbers.
    if (!is_second_scroll_command(c)) return c - SCROLL_SECOND_DRAG;
    // 0xFFF6 to 0xFFFA map to the same steps 0 to 4, so both lists share one set of scrolling
    // rules.
    apply_command(kit, first, percent, c - SCROLL_SECOND_DRAG, total, start, visible, selected, redraw);
    draw_second_scroll_bar(kit, left, right, y, visible, total, first);
    kit.screen().present_screen();
    return 0;
}

}  // namespace vb
