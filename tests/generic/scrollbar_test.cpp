/*
 * Covers both scroll bars from the mouse press to the moved list. A press handler turns a point on
 * the bar into a command code, left in runner.current_element, and a drag also gives a percentage;
 * the scroll functions take both and change the first visible row and the selection. Drawing is
 * checked pixel by pixel in the back buffer, where the fixture's pictures have a recognisable
 * colour for each part, and in the video buffer where the result must already be presented. The
 * vertical and the horizontal bar have separate functions and codes but follow the same rules.
 */
#include "generic/scrollbar.h"

#include <gtest/gtest.h>

#include "generic/elements.h"
#include "kit_fixture.h"

namespace vb {
namespace {

using namespace kit_test;

// A vertical bar beside rows 100..300 at x 500; a horizontal one over
// columns 100..400 at y 200.
constexpr int TOP = 100, BOTTOM = 300, X = 500;
constexpr int LEFT = 100, RIGHT = 400, Y = 200;

struct ScrollTest : KitTest {
    // With the back buffer at 0, a pixel that still reads 0 was not drawn on.
    ScrollTest() { fill(back(), 0); }
    u8 video_at(int x, int y) { return at(platform->display().video(), x, y); }
    // Returns the handler's result, 13 for a hit and 0 for a miss; the command itself has to be
    // read from runner.current_element. The percentage is dropped, as it matters for drags alone.
    int press_vertical(int px, int py, int first, int total = 30, int visible = 10) {
        point_at(px, py);
        int percent = -1;
        return handle_scroll_bar_mouse(kit, first, percent, X, TOP, BOTTOM, total, visible);
    }
    int press_horizontal(int px, int py, int first, int total = 30, int visible = 10) {
        point_at(px, py);
        int percent = -1;
        return handle_second_scroll_bar_mouse(kit, first, percent, Y, LEFT, RIGHT, total, visible);
    }
};

// One call of a scroll function: the state before it, the command with its percentage, and the
// first row and selection expected after it.
struct CommandCase {
    const char* what;
    int command;
    int total, visible, first, selected, percent;
    int first_after, selected_after;
};

// Rows on the screen are elements 40..49 (start 40, visible 10).
TEST_F(ScrollTest, CommandsMoveTheFirstRowAndTheSelection) {
    // The first row stays between 0 and total - visible, here 20, so a page down from 15 stops at
    // 20 and not 25. A drag takes its percentage of that range: 50 gives row 10. Single steps move
    // the selected element the other way, so the same entry stays selected, 44 becoming 43 when
    // the rows move up by one. Pages and drags drop the selection, but a command that cannot move
    // leaves it alone.
    const CommandCase cases[] = {
        {"page down stops at total - visible", SCROLL_PAGE_DOWN, 30, 10, 15, 44, 0, 20, NO_ELEMENT},
        {"page down a whole page", SCROLL_PAGE_DOWN, 30, 10, 5, 44, 0, 15, NO_ELEMENT},
        {"page down at the end does nothing", SCROLL_PAGE_DOWN, 30, 10, 20, 44, 0, 20, 44},
        {"page up to the start", SCROLL_PAGE_UP, 30, 10, 5, 44, 0, 0, NO_ELEMENT},
        {"page up a whole page", SCROLL_PAGE_UP, 30, 10, 15, 44, 0, 5, NO_ELEMENT},
        {"page up at the start does nothing", SCROLL_PAGE_UP, 30, 10, 0, 44, 0, 0, 44},
        {"drag to the middle", SCROLL_DRAG, 30, 10, 0, 44, 50, 10, NO_ELEMENT},
        {"drag to the end", SCROLL_DRAG, 30, 10, 0, 44, 100, 20, NO_ELEMENT},
        {"drag when every row fits", SCROLL_DRAG, 10, 10, 0, 44, 50, 0, 44},
        {"row down moves the selection up", SCROLL_ROW_DOWN, 30, 10, 3, 44, 0, 4, 43},
        {"row down loses a selection on the first row", SCROLL_ROW_DOWN, 30, 10, 3, 40, 0, 4, NO_ELEMENT},
        {"row down at the end", SCROLL_ROW_DOWN, 30, 10, 20, 44, 0, 20, 44},
        {"row up moves the selection down", SCROLL_ROW_UP, 30, 10, 3, 44, 0, 2, 45},
        {"row up loses a selection on the last row", SCROLL_ROW_UP, 30, 10, 3, 49, 0, 2, NO_ELEMENT},
        {"row up keeps no selection", SCROLL_ROW_UP, 30, 10, 3, NO_ELEMENT, 0, 2, NO_ELEMENT},
        {"a negative code counts by its low 16 bits", -4, 30, 10, 15, 44, 0, 20, NO_ELEMENT},
    };
    for (const auto& c : cases) {
        // Both are passed by reference and changed, so the constant case is copied first.
        int first = c.first, selected = c.selected;
        EXPECT_EQ(scroll_list(kit, first, c.percent, c.command, c.total, 40, c.visible, TOP, BOTTOM, X, selected, 0), 0)
            << c.what;
        EXPECT_EQ(first, c.first_after) << c.what;
        EXPECT_EQ(selected, c.selected_after) << c.what;
    }
    // The horizontal list's codes act alike.
    const CommandCase second[] = {
        {"page forward", SCROLL_PAGE_FORWARD, 30, 10, 15, 44, 0, 20, NO_ELEMENT},
        {"page back", SCROLL_PAGE_BACK, 30, 10, 5, 44, 0, 0, NO_ELEMENT},
        {"step forward", SCROLL_STEP_FORWARD, 30, 10, 3, 44, 0, 4, 43},
        {"step back", SCROLL_STEP_BACK, 30, 10, 3, 44, 0, 2, 45},
        {"drag", SCROLL_SECOND_DRAG, 30, 10, 0, 44, 25, 5, NO_ELEMENT},
    };
    for (const auto& c : second) {
        int first = c.first, selected = c.selected;
        scroll_second_list(kit, first, c.percent, c.command, c.total, 40, c.visible, LEFT, RIGHT, Y, selected, 0);
        EXPECT_EQ(first, c.first_after) << c.what;
        EXPECT_EQ(selected, c.selected_after) << c.what;
    }
}

TEST_F(ScrollTest, OtherCodesAreLeftAloneAndGiveTheirDistance) {
    int first = 7, selected = 41;
    // For a code of the other bar or of no bar, the result is the code minus the list's own base,
    // 0xFFFB here: 5 gives -65526, and the step back code lies one below the base. The second list
    // has another base, so row up is 9 above it.
    EXPECT_EQ(scroll_list(kit, first, 0, 5, 30, 40, 10, TOP, BOTTOM, X, selected, 1), 5 - 0xFFFB);
    EXPECT_EQ(scroll_list(kit, first, 0, SCROLL_STEP_BACK, 30, 40, 10, TOP, BOTTOM, X, selected, 1), -1);
    EXPECT_EQ(scroll_second_list(kit, first, 0, SCROLL_ROW_UP, 30, 40, 10, LEFT, RIGHT, Y, selected, 1), 9);
    EXPECT_EQ(first, 7);
    EXPECT_EQ(selected, 41);
    EXPECT_EQ(back_at(X + 10, TOP + 50), 0);  // no bar drawn
}

// Three one-cell rows (fields) as elements 0..2: fill 20, highlight 21.
constexpr std::uint16_t ROWS[] = {20, 10, 10, 50, 10, 21, 20, 30, 10, 50, 10, 21, 20, 50, 10, 50, 10, 21};
// The second number is the row's start in ROWS, which advances by 6 because a row takes six
// values: fill, x, y, width, height and highlight.
constexpr ScreenElement ROW_ELEMENTS[] = {{6, 0}, {6, 6}, {6, 12}, {0, 0}};

TEST_F(ScrollTest, AMoveRedrawsTheRowsWithTheSelectionPressedAndTheBar) {
    const ScreenDescriptor d{{}, ROW_ELEMENTS, ROWS, nullptr, nullptr, nullptr};
    // The rows are redrawn from the selected descriptor, so it has to be set before the list
    // scrolls.
    select_screen_descriptor(kit, d);
    int first = 1, selected = 0;
    // The first row goes from 1 to 0 and the selection follows from element 0 to 1, so the middle
    // row, at y 30 to 39, is the one in the highlight colour.
    scroll_list(kit, first, 0, SCROLL_ROW_UP, 5, 0, 3, TOP, BOTTOM, X, selected, 1);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(back_at(20, 15), 20);
    EXPECT_EQ(back_at(20, 35), 21);
    EXPECT_EQ(back_at(20, 55), 20);
    EXPECT_EQ(back_at(X + 20, TOP + 50), TRACK_PROFILE[20]);
    EXPECT_EQ(video_at(X + 20, TOP + 50), TRACK_PROFILE[20]);  // presented
    // No move, no row drawn, but the bar is.
    fill(back(), 0);
    scroll_list(kit, first, 0, SCROLL_ROW_UP, 5, 0, 3, TOP, BOTTOM, X, selected, 1);
    EXPECT_EQ(back_at(20, 15), 0);
    EXPECT_EQ(back_at(X + 20, TOP + 50), TRACK_PROFILE[20]);
}

TEST_F(ScrollTest, TheVerticalBarIsArrowsTrackAndThumb) {
    // The last three numbers are the visible rows, the total and the first row. Sampling both
    // sides of a border fixes the drawing order: where two parts overlap, the one drawn later
    // wins.
    draw_scroll_bar(kit, TOP, BOTTOM, X, 10, 30, 15);
    EXPECT_EQ(back_at(X, TOP - ARROW_H), 50);
    EXPECT_EQ(back_at(X + 41, TOP - 1), 50);
    EXPECT_EQ(back_at(X, TOP - ARROW_H - 1), 0);
    EXPECT_EQ(back_at(X, TOP), 70);                // top cap
    // The body starts one row inside the top cap and covers the cap's last row.
    EXPECT_EQ(back_at(X, TOP + CAP_H - 1), 0);     // its last row is the body's first
    EXPECT_EQ(back_at(X + 1, TOP + CAP_H - 1), 117);
    EXPECT_EQ(back_at(X + 3, BOTTOM - CAP_H), 7);  // the body's last row
    EXPECT_EQ(back_at(X + 3, BOTTOM - CAP_H + 1), 71);
    EXPECT_EQ(back_at(X + 3, BOTTOM), 71);         // the bottom cap covers the arrow's first row
    EXPECT_EQ(back_at(X + 3, BOTTOM + 1), 52);
    for (int p = 0; p < TRACK_WIDTH; ++p) EXPECT_EQ(back_at(X + p, 150), TRACK_PROFILE[p]) << p;
    // The first column to the right of the track stays untouched.
    EXPECT_EQ(back_at(X + 42, 150), 0);
    // Thumb at 100 + 15 x (200 - 20) / 20 = 235, copied without its last row.
    EXPECT_EQ(scroll_thumb_y(kit, TOP, BOTTOM, 10, 30, 15), 235);
    EXPECT_EQ(back_at(X + 5, 234), TRACK_PROFILE[5]);
    EXPECT_EQ(back_at(X + 5, 235), 60);
    EXPECT_EQ(back_at(X + 36, 253), 60);
    EXPECT_EQ(back_at(X + 5, 254), TRACK_PROFILE[5]);
    EXPECT_EQ(back_at(X + 37, 240), TRACK_PROFILE[37]);
    // Every row fits: the thumb stays at the top.
    EXPECT_EQ(scroll_thumb_y(kit, TOP, BOTTOM, 10, 10, 0), TOP);
    EXPECT_EQ(scroll_thumb_y(kit, TOP, BOTTOM, 10, 4, 0), TOP);
    // A bar with no length draws nothing.
    fill(back(), 0);
    draw_scroll_bar(kit, 0, 0, 0, 0, 0, 0);
    draw_second_scroll_bar(kit, 0, 0, 0, 0, 0, 0);
    draw_scroll_bar(kit, 200, 200, X, 10, 30, 0);
    EXPECT_TRUE(std::all_of(back().begin(), back().end(), [](u8 v) { return v == 0; }));
}

TEST_F(ScrollTest, ATrackTooShortForItsCapsGetsAFourRowBody) {
    draw_scroll_thumb(kit, 105, X, 106, 100);  // caps 100..103 and 103..106
    // The body: 4 rows from 2 above the bottom cap's first row (103).
    EXPECT_EQ(back_at(X + 1, 101), 117);
    EXPECT_EQ(back_at(X + 1, 104), 117);
    EXPECT_EQ(back_at(X + 1, 105), 71);
    EXPECT_EQ(back_at(X + 1, 100), 70);
}

TEST_F(ScrollTest, TheHorizontalBarMirrorsIt) {
    draw_second_scroll_bar(kit, LEFT, RIGHT, Y, 10, 30, 10);
    EXPECT_EQ(back_at(LEFT - H_ARROW_W, Y), 54);
    EXPECT_EQ(back_at(RIGHT + H_ARROW_W - 1, Y + 41), 55);
    EXPECT_EQ(back_at(LEFT, Y + 10), 72);
    // As on the vertical bar, the body runs over the inner edge of both caps.
    EXPECT_EQ(back_at(LEFT + CAP_W - 1, Y + 10), TRACK_PROFILE[10]);
    EXPECT_EQ(back_at(RIGHT - CAP_W, Y + 10), TRACK_PROFILE[10]);  // covers the right cap's first column
    EXPECT_EQ(back_at(RIGHT - CAP_W + 1, Y + 10), 73);
    for (int p = 0; p < TRACK_WIDTH; ++p) EXPECT_EQ(back_at(150, Y + p), TRACK_PROFILE[p]) << p;
    // Thumb at 100 + 10 x 280 / 20 = 240, y + 5, every row.
    EXPECT_EQ(back_at(240, Y + 5), 62);
    // The thumb is 20 columns wide, 240 to 259. Unlike the vertical one it is copied with its last
    // row.
    EXPECT_EQ(back_at(259, Y + 5 + H_THUMB_H - 1), 62);
    EXPECT_EQ(back_at(239, Y + 10), TRACK_PROFILE[10]);
}

TEST_F(ScrollTest, APressOnTheVerticalBarBecomesItsCommand) {
    // The thumb for first row 15 begins at 235, so a press at 100 pages up and one at 256 pages
    // down. Row 255, just under the thumb, and the track's outermost column at x 500 belong to
    // nothing. Arrows react inside their triangle and not in the box around it: at y 85 the point
    // at x 520 hits and x 510 misses.
    struct Case {
        const char* what;
        int x, y, result, command;
    } cases[] = {
        {"up arrow near its base", 520, 99, 13, SCROLL_ROW_UP},
        {"up arrow's point", 520, 85, 13, SCROLL_ROW_UP},
        {"just above the point, outside the triangle", 510, 85, 0, -1},
        {"down arrow", 520, 301, 13, SCROLL_ROW_DOWN},
        {"down arrow's corner, outside", 502, 310, 0, -1},
        {"track above the thumb", 520, 100, 13, SCROLL_PAGE_UP},
        {"track below the thumb", 520, 256, 13, SCROLL_PAGE_DOWN},
        {"the thumb's lower edge", 520, 255, 0, -1},
        {"the bar's left edge", 500, 150, 0, -1},
        {"beside the bar", 542, 150, 0, -1},
    };
    for (const auto& c : cases) {
        // Reset before the press, so the command of the case before it cannot pass for the result
        // of a miss.
        runner.current_element = -1;
        EXPECT_EQ(press_vertical(c.x, c.y, 15), c.result) << c.what;
        EXPECT_EQ(runner.current_element, c.command) << c.what;
    }
    // A pressed arrow is drawn and presented.
    fill(back(), 0);
    press_vertical(520, 99, 15);
    EXPECT_EQ(back_at(X + 30, 90), 51);
    EXPECT_EQ(video_at(X + 30, 90), 51);
}

TEST_F(ScrollTest, APressOnTheHorizontalBarBecomesItsCommand) {
    // First row 10 puts the thumb at 240, so x 150 lies before it and 300 after it, while 260 is
    // the dead edge next to its last column. The border row y 200 does not react either.
    struct Case {
        const char* what;
        int x, y, command;
    } cases[] = {
        {"left arrow", 90, 230, SCROLL_STEP_BACK},    {"right arrow", 410, 196, SCROLL_STEP_FORWARD},
        {"before the thumb", 150, 210, SCROLL_PAGE_BACK}, {"after the thumb", 300, 231, SCROLL_PAGE_FORWARD},
        {"above the track", 150, 200, -1},            {"the thumb's edge", 260, 210, -1},
    };
    for (const auto& c : cases) {
        runner.current_element = -1;
        EXPECT_EQ(press_horizontal(c.x, c.y, 10), c.command == -1 ? 0 : 13) << c.what;
        EXPECT_EQ(runner.current_element, c.command) << c.what;
    }
}

TEST_F(ScrollTest, DraggingTheVerticalThumbGivesAPercentOfTheTrack) {
    struct Case {
        int to_y, percent, first;
    } cases[] = {{190, 50, 10}, {400, 100, 20}, {0, 0, 0}, {118, 10, 2}};
    // The percentage is the thumb's way along the 180 rows it can travel: 190 gives 90 x 100 / 180
    // = 50, and 118 gives 10. Targets beyond the ends, 400 and 0, are held to 280 and 100 and give
    // 100 and 0.
    for (const auto& c : cases) {
        point_at(520, 240);  // on the thumb of first 15
        input().append({InputEvent::press(), InputEvent::move(700, c.to_y), InputEvent::release()});
        // The press is polled here, before the call; the move and the release stay queued for the
        // handler's own drag loop.
        poll_until_buttons(kLeftButton);
        int percent = -1;
        ASSERT_EQ(handle_scroll_bar_mouse(kit, 15, percent, X, TOP, BOTTOM, 30, 10), 13);
        EXPECT_EQ(runner.current_element, SCROLL_DRAG);
        EXPECT_EQ(percent, c.percent) << c.to_y;
        // The thumb pointer was held to the track's column and rows.
        const int y = std::clamp(c.to_y, TOP, BOTTOM - THUMB_H);
        EXPECT_EQ(screen().mouse().x, X + 5 + 13);
        EXPECT_EQ(screen().mouse().y, y + 3);
        EXPECT_EQ(screen().mouse().image.width, POINTER_W);  // the arrow again
        EXPECT_TRUE(screen().mouse().drawing);
        // Feeds the percentage back into the list as a screen would: 10 percent of 20 is first row
        // 2.
        int first = 15, selected = NO_ELEMENT;
        scroll_list(kit, first, percent, runner.current_element, 30, 0, 10, TOP, BOTTOM, X, selected, 0);
        EXPECT_EQ(first, c.first);
    }
    // While the thumb travelled, the display showed the track without it.
    platform->display().copy_to_video(std::vector<u8>(kScreenBytes, 0));
    point_at(520, 240);
    input().append({InputEvent::press(), InputEvent::release()});
    poll_until_buttons(kLeftButton);
    int percent = 0;
    handle_scroll_bar_mouse(kit, 15, percent, X, TOP, BOTTOM, 30, 10);
    // The point lies inside the thumb's old place, rows 235 to 254, yet shows the track's colour.
    EXPECT_EQ(video_at(X + 30, 245), TRACK_PROFILE[30]);
}

TEST_F(ScrollTest, DraggingTheHorizontalThumbCarriesItsPicture) {
    draw_second_scroll_bar(kit, LEFT, RIGHT, Y, 10, 30, 10);
    point_at(250, 210);  // on the thumb at 240
    // During the drag the position stands for the thumb's left edge, so 170 is 70 columns from the
    // start of the track. The press was 10 columns inside the thumb, which brings the arrow back
    // at 170 + 10 = 180; the move to y 0 has no effect on the row.
    input().append({InputEvent::press(), InputEvent::move(170, 0), InputEvent::release()});
    poll_until_buttons(kLeftButton);
    int percent = -1;
    ASSERT_EQ(handle_second_scroll_bar_mouse(kit, 10, percent, Y, LEFT, RIGHT, 30, 10), 13);
    EXPECT_EQ(runner.current_element, SCROLL_SECOND_DRAG);
    EXPECT_EQ(percent, 25);  // (170 - 100) x 100 / 280
    // The arrow comes back where the press held it relative to the thumb.
    EXPECT_EQ(screen().mouse().x, 180);
    EXPECT_EQ(screen().mouse().y, 210);
    EXPECT_EQ(screen().mouse().hot_x, 0);
    EXPECT_EQ(screen().mouse().image.width, POINTER_W);
    // A list whose rows all fit ignores the drag.
    int first = 0, selected = NO_ELEMENT;
    scroll_second_list(kit, first, percent, runner.current_element, 10, 0, 10, LEFT, RIGHT, Y, selected, 0);
    EXPECT_EQ(first, 0);
    // With 30 rows the same drag counts: 25 percent of the 20 possible first rows is 5.
    scroll_second_list(kit, first, percent, runner.current_element, 30, 0, 10, LEFT, RIGHT, Y, selected, 0);
    EXPECT_EQ(first, 5);
}

}  // namespace
}  // namespace vb
