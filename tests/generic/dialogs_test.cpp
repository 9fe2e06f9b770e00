#include <gtest/gtest.h>

#include "generic/drag.h"
#include "generic/elements.h"
#include "generic/msgbox.h"
#include "generic/pixelops.h"
#include "kit_fixture.h"

namespace vb {
namespace {

using namespace kit_test;

struct MessageBoxTest : KitTest {
    std::vector<std::string> shown;
    MessageBoxTest() {
        fill(back(), 3);
        kit.message_box_shown = [this](std::string_view a, std::string_view b, std::string_view c) {
            shown.push_back(std::string(a) + "|" + std::string(b) + "|" + std::string(c));
        };
        screen().present_screen();
    }
    u8 video_at(int x, int y) { return at(platform->display().video(), x, y); }
    VirtualClock& clock() { return *platform->virtual_clock(); }
};

TEST_F(MessageBoxTest, LinesAreCentredOnTheBoxInTheSecondBuffer) {
    // 20 and 60 glyphs of 5 pixels: widths 100 and 300.
    EXPECT_EQ(message_box(kit, std::string(20, 'A'), "", std::string(60, 'A'), 0), 0);
    const auto second = screen().second_buffer();
    EXPECT_EQ(at(second, MESSAGE_BOX_COLUMN + 1, MESSAGE_BOX_ROW + 1), 80);
    EXPECT_EQ(at(second, MESSAGE_BOX_COLUMN + 1, MESSAGE_BOX_ROW), 3);  // the picture's transparent row
    EXPECT_EQ(at(second, 270, 142), 6);
    EXPECT_EQ(at(second, 269, 142), 80);
    EXPECT_EQ(at(second, 271, 142), 0);  // shadow
    EXPECT_EQ(at(second, 170, 182), 6);
    EXPECT_EQ(at(second, 465, 182), 6);
    for (int x = 150; x < 490; ++x) EXPECT_NE(at(second, x, 162), 6) << x;  // the empty line
    EXPECT_EQ(back_at(270, 142), 3);  // the screen itself is untouched
    // Mode 0 leaves the box on the display.
    EXPECT_EQ(video_at(270, 142), 6);
    EXPECT_EQ(shown, (std::vector<std::string>{std::string(20, 'A') + "||" + std::string(60, 'A')}));
}

TEST_F(MessageBoxTest, AWaitingBoxWithAKeyWaitingReturnsAtOnceAndLeavesTheKey) {
    input().append(InputEvent::key('x'));
    platform->poll_input();
    const auto start = clock().now_ms();
    EXPECT_EQ(message_box(kit, "HELLO", "", "", MESSAGE_BOX_WAIT), MESSAGE_BOX_WAIT);
    EXPECT_EQ(clock().now_ms(), start);
    EXPECT_EQ(platform->read_key(), 'x');
    // The box is gone from the display.
    EXPECT_EQ(video_at(160, 110), 3);
}

TEST_F(MessageBoxTest, AWaitingBoxEndsAtAKeyAButtonOrItsTimeBound) {
    struct Case {
        const char* what;
        std::vector<InputEvent> script;
        std::int64_t waited;
    } cases[] = {
        {"a key after 300 ms", {InputEvent::wait(300), InputEvent::key(13)}, 300},
        {"a press after 500 ms", {InputEvent::wait(500), InputEvent::press()}, 500},
        {"nothing", {}, MESSAGE_BOX_WAIT_MS},
    };
    for (const auto& c : cases) {
        input().append(c.script);
        const auto start = clock().now_ms();
        message_box(kit, "WAIT", "", "", MESSAGE_BOX_WAIT);
        const auto waited = clock().now_ms() - start;
        EXPECT_GE(waited, c.waited) << c.what;
        EXPECT_LE(waited, c.waited + 5) << c.what;
        EXPECT_EQ(video_at(160, 110), 3) << c.what;
        platform->flush_keyboard();
        input().append(InputEvent::release());
        poll_until_buttons(0);
    }
}

// Drag list: elements 0..3 fields (top 20 + 30 i, left 100, 80 x 20, fill
// 20 + i, highlight 30); 4 a row (top 200, left 100, width 300, cells to
// 150 and 400). Roles: 0 source, 1 target, 2 both, 3 none, 4 source.
constexpr std::uint16_t DRAG_DATA[] = {
    20, 20, 100, 80, 20, 30,  21, 50, 100, 80, 20, 30, 22, 80, 100, 80, 20, 30,
    23, 110, 100, 80, 20, 30, 24, 200, 100, 300, 20, 30, 1, 32, 150, 400,
};
constexpr ScreenElement DRAG_ELEMENTS[] = {{6, 0}, {6, 6}, {6, 12}, {6, 18}, {5, 24}, {0, 0}};
constexpr u8 ROLES[] = {DRAG_SOURCE, DRAG_TARGET, DRAG_BOTH | 0x80, DRAG_NONE, DRAG_SOURCE};

struct DragTest : KitTest {
    ScreenDescriptor descriptor{{}, DRAG_ELEMENTS, DRAG_DATA, nullptr, nullptr, nullptr};
    DragTest() {
        fill(back(), 0);
        select_screen_descriptor(kit, descriptor);
        for (int i = 0; i < 5; ++i) draw_element(kit, i);
    }
    int drag(int& selected) { return drag_element(kit, selected, ROLES, DRAG_ELEMENTS, DRAG_DATA); }
    // Presses at (x, y) and scripts a move of the pointer device to (to_x,
    // to_y), a pause and the release.
    void press_and_move(int x, int y, int to_x, int to_y) {
        point_at(x, y);
        input().append({InputEvent::press(), InputEvent::move(to_x, to_y), InputEvent::wait(20),
                        InputEvent::release()});
        poll_until_buttons(kLeftButton);
    }
};

TEST_F(DragTest, AFinishedDragGivesEnterWithTheSourceAndTheElementUnderThePointer) {
    int selected = NO_ELEMENT;
    // Pick element 0 at (140, 30); the drag image's arrow sits at the element's
    // centre, and the image's top-left follows the device: the hit point is
    // the device position plus (width / 2, height / 2).
    press_and_move(140, 30, 100, 50);  // hit point (140, 60): element 1
    EXPECT_EQ(drag(selected), 13);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(runner.current_element, 1);
    // The standard arrow is back, its point where the drag image's was.
    EXPECT_EQ(screen().mouse().image.width, POINTER_W);
    EXPECT_EQ(screen().mouse().hot_x, 0);
    EXPECT_EQ(screen().mouse().x, 140);
    EXPECT_EQ(screen().mouse().y, 60);
    EXPECT_EQ(runner.previous_buttons, 0u);
    // A role byte's bit 7 does not count: element 2 takes drops too.
    press_and_move(140, 30, 100, 80);
    EXPECT_EQ(drag(selected), 13);
    EXPECT_EQ(runner.current_element, 2);
}

TEST_F(DragTest, AnInvalidDropRedrawsTheSourceAndStillGivesEnter) {
    int selected = 2;
    draw_element_pressed(kit, 2);
    draw_element_pressed(kit, 0);
    // Over element 3 (role 0): redrawn normal, the current item is element 3.
    press_and_move(140, 30, 100, 110);
    EXPECT_EQ(drag(selected), 13);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(runner.current_element, 3);
    EXPECT_EQ(back_at(120, 30), 20);  // the source, normal
    EXPECT_EQ(back_at(120, 90), 22);  // the earlier selection, normal
    // Over no element: the current item is none.
    press_and_move(140, 30, 500, 400);
    EXPECT_EQ(drag(selected), 13);
    EXPECT_EQ(runner.current_element, NO_ELEMENT);
}

TEST_F(DragTest, NoDragStartsWithTheRightButtonOrOffASource) {
    int selected = NO_ELEMENT;
    point_at(140, 30);
    input().append(InputEvent::press(kRightButton));
    poll_until_buttons(kRightButton);
    EXPECT_EQ(drag(selected), 1537);
    input().append(InputEvent::release(kRightButton));
    poll_until_buttons(0);
    for (auto [x, y] : {std::pair{140, 60}, {140, 120}, {600, 300}}) {
        point_at(x, y);
        EXPECT_EQ(drag(selected), 1537) << x << "," << y;
    }
    EXPECT_EQ(selected, NO_ELEMENT);
    EXPECT_EQ(screen().mouse().image.width, POINTER_W);
}

TEST_F(DragTest, OnlyTheElementsContentTravels) {
    int selected = NO_ELEMENT;
    // A row is picked up by its first cell: 100..149 wide, 20 high.
    point_at(120, 210);
    input().append(InputEvent::press());
    poll_until_buttons(kLeftButton);
    // Look at the drag image while the button is still held.
    kit.keep_music_going = [this] {
        const PointerImage& image = screen().mouse().image;
        if (image.width == POINTER_W) return;
        EXPECT_EQ(image.width, 49);
        EXPECT_EQ(screen().mouse().hot_x, 24);
        EXPECT_EQ(screen().mouse().hot_y, 10);
        // The row's fill colour 24 became transparent; the arrow is drawn.
        EXPECT_EQ(image.pixels[0], 255);
        EXPECT_EQ(image.pixels[static_cast<std::size_t>(10) * image.width + 24], 15);
        input().append(InputEvent::release());
    };
    EXPECT_EQ(drag(selected), 13);
    EXPECT_EQ(selected, 4);
}

TEST(PixelOpsTest, FillExceptColourChangesTheColumnsAfterX) {
    std::vector<u8> buffer(40 * 4, 1);
    buffer[2 * 40 + 13] = 9;
    fill_rect_except_colour(buffer, 10, 1, 40, 5, 2, 7, 9);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool inside = y >= 1 && y <= 2 && x >= 11 && x <= 15;
            const u8 want = (y == 2 && x == 13) ? 9 : inside ? 7 : 1;
            EXPECT_EQ(buffer[static_cast<std::size_t>(y) * 40 + x], want) << x << "," << y;
        }
    // Cut at the buffer.
    fill_rect_except_colour(buffer, 35, 3, 40, 20, 20, 5, 9);
    EXPECT_EQ(buffer[3 * 40 + 39], 5);
    EXPECT_EQ(buffer.size(), 160u);
}

TEST(PixelOpsTest, RecolourChangesOnlyTheOldColourInsideTheRectangle) {
    std::vector<u8> picture = {1, 2, 1, 2,  //
                               2, 1, 2, 1,  //
                               1, 1, 1, 1};
    recolour_rect(picture, 0, 1, 4, 5, 255, 1);
    EXPECT_EQ(picture, (std::vector<u8>{1, 2, 1, 2, 2, 255, 2, 255, 255, 255, 255, 255}));
    recolour_rect(picture, 2, 0, 4, 1, 7, 1);  // cut to the row
    EXPECT_EQ(picture[2], 7);
    EXPECT_EQ(picture[0], 1);
    EXPECT_EQ(picture[4], 2);
}

}  // namespace
}  // namespace vb
