// The mouse pointer: limits, positions, hot spot and drag images.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {
namespace {

// With the default transparent colour 255, an image of another colour is opaque throughout, so a
// test can look at one pixel to see whether the pointer is there.
PointerImage solid(int w, int h, u8 colour, u8 transparent = 255) {
    PointerImage p;
    p.width = w;
    p.height = h;
    p.transparent = transparent;
    p.pixels.assign(static_cast<std::size_t>(w) * h, colour);
    return p;
}

// Each test starts with a 16 x 16 pointer of colour 15 at (0, 0) that is not yet drawn.
// move_device feeds raw device coordinates with no button pressed through the same handler that
// real events use. Tests that expect motion to take effect must show the pointer first.
class PointerTest : public ::testing::Test {
protected:
    HeadlessDisplay display;
    Screen screen{display};
    void SetUp() override { init_mouse_pointer(screen, solid(16, 16, 15)); }
    void move_device(int x, int y) { pointer_event(screen, x, y, 0); }
};

// The limits are 639 - 16 = 623 and 479 - 16 = 463. At x = 623 the pointer covers columns 623 to
// 638, which leaves column 639 free.
TEST_F(PointerTest, StartUpLimitsKeepA16PixelPointerOffTheLastColumnAndRow) {
    const MouseState& m = screen.mouse();
    EXPECT_EQ(m.x_max, 623);
    EXPECT_EQ(m.y_max, 463);
    EXPECT_EQ(m.x, 0);
    EXPECT_EQ(m.y, 0);
    EXPECT_FALSE(m.drawing);
}

TEST_F(PointerTest, HandlerClampsToTheLimits) {
    // Without this the events below would not move the pointer, since motion is held back while
    // drawing is off.
    show_mouse_pointer(screen, true);
    struct Case {
        int device_x, device_y;
        int x, y;
    };
    const Case cases[] = {
        {700, 10, 623, 10},  // never covers column 639
        {639, 479, 623, 463},
        {-5, -7, 0, 0},
        {300, 200, 300, 200},
        {623, 463, 623, 463},
    };
    // The handler stops exactly at the limit: device x 700 gives 623. set_mouse_position treats
    // the same value differently, as the next test shows.
    for (const Case& c : cases) {
        move_device(c.device_x, c.device_y);
        EXPECT_EQ(screen.mouse().x, c.x) << c.device_x;
        EXPECT_EQ(screen.mouse().y, c.y) << c.device_y;
    }
}

// A position beyond a limit is not clamped to it but set back by a further pointer size: 700 gives
// 623 - 16 = 607, and 500 gives 463 - 16 = 447. The limit itself is accepted, so 623 stays while
// 624 jumps to 607. Below zero it is a plain clamp to 0.
TEST_F(PointerTest, SetMousePositionCases) {
    struct Case {
        int x, y;
        int expect_x, expect_y;
    };
    const Case cases[] = {
        {700, 10, 607, 10},   // above x max: x max minus the width
        {10, 500, 10, 447},   // the same for y
        {-3, -9, 0, 0},
        {623, 463, 623, 463},
        {624, 464, 607, 447},
    };
    for (const Case& c : cases) {
        set_mouse_position(screen, c.x, c.y);
        EXPECT_EQ(screen.mouse().x, c.expect_x) << c.x << "," << c.y;
        EXPECT_EQ(screen.mouse().y, c.expect_y) << c.x << "," << c.y;
    }
    // This call takes its arguments in the opposite order to set_mouse_position, so swapping one
    // for the other would exchange the axes.
    move_mouse_pointer(screen, 40, 100);  // row, column: x = column + 5
    EXPECT_EQ(screen.mouse().x, 105);
    EXPECT_EQ(screen.mouse().y, 40);
    int x = 0, y = 0;
    EXPECT_EQ(get_mouse_position(screen, x, y), 1);
    EXPECT_EQ(x, 105);
    EXPECT_EQ(y, 40);
}

// An event that arrives while the pointer is hidden changes neither the position nor the display,
// and showing the pointer does not catch up by itself.
TEST_F(PointerTest, MotionWhileDrawingIsOffAppliesAtTheFirstEventAfter) {
    move_device(200, 100);
    EXPECT_EQ(screen.mouse().x, 0);
    EXPECT_EQ(screen.mouse().y, 0);
    EXPECT_TRUE(std::all_of(display.video().begin(), display.video().end(), [](u8 v) { return v == 0; }));
    show_mouse_pointer(screen, true);
    EXPECT_EQ(screen.mouse().x, 0);
    // The coordinates repeat those of the event that was held back. It must still count as motion,
    // so the handler may not treat the earlier event as already applied.
    pointer_event(screen, 200, 100, 0);
    EXPECT_EQ(screen.mouse().x, 200);
    EXPECT_EQ(screen.mouse().y, 100);
    // The display is indexed as row * 640 + column, so this is the pointer's top-left pixel at x =
    // 200, y = 100.
    EXPECT_EQ(display.video()[100 * 640 + 200], 15);
    EXPECT_EQ(display.video()[0], 0);  // the old place was restored
}

TEST_F(PointerTest, FrozenAxisIgnoresMotion) {
    show_mouse_pointer(screen, true);
    move_device(100, 100);
    // The two flags are for x and y, so from here x is held at 100 while y still follows the
    // device.
    set_mouse_freeze(screen, true, false);
    move_device(300, 250);
    EXPECT_EQ(screen.mouse().x, 100);
    EXPECT_EQ(screen.mouse().y, 250);
    // The motion along the frozen axis is lost, not kept for later.
    EXPECT_EQ(screen.mouse().device_x, 100);
    set_mouse_freeze(screen, false, false);
    // The device reports x = 100 again after the release. If the blocked move to 300 had been
    // kept, the pointer would now jump.
    move_device(100, 260);
    EXPECT_EQ(screen.mouse().x, 100);
    EXPECT_EQ(screen.mouse().y, 260);
}

// The return value is the drawing state before the call, which lets a caller hide the pointer and
// later put the old state back.
TEST_F(PointerTest, ShowAndHideRestoreTheDisplay) {
    std::vector<u8> frame(kScreenBytes, 33);
    // The frame must be on the display before the pointer is shown, because showing it saves the
    // pixels underneath and hiding it writes them back.
    display.copy_to_video(frame);
    set_mouse_position(screen, 50, 60);
    EXPECT_FALSE(show_mouse_pointer(screen, true));
    EXPECT_EQ(display.video()[60 * 640 + 50], 15);
    EXPECT_TRUE(show_mouse_pointer(screen, false));
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), display.video().begin()));
}

// (620, 460) is within the limits of the 16-pixel image but not of a 32-pixel one. Changing the
// image must therefore recompute the limits, pull the position back and redraw there, all in one
// call.
TEST_F(PointerTest, NewImageMovesThePointerInsideTheScreen) {
    show_mouse_pointer(screen, true);
    move_device(620, 460);
    set_pointer_image(screen, solid(32, 32, 9), true);
    EXPECT_EQ(screen.mouse().x, 607);  // 639 - 32
    EXPECT_EQ(screen.mouse().y, 447);  // 479 - 32
    EXPECT_EQ(screen.mouse().x_max, 607);
    EXPECT_TRUE(screen.mouse().drawing);
    EXPECT_EQ(display.video()[447 * 640 + 607], 9);
}

// The drag image spans both the element and the arrow, so its corner is usually not the arrow's
// point. The hot spot holds the difference, and position plus hot spot must still give the point
// the user aims with: (280 + 0, 200 + 5).
TEST_F(PointerTest, DragImageKeepsTheArrowPointAsTheHitPoint) {
    std::vector<u8> source(kScreenBytes, 0);
    for (int y = 200; y < 220; ++y)
        for (int x = 300; x < 360; ++x) source[static_cast<std::size_t>(y) * 640 + x] = 44;
    set_mouse_position(screen, 280, 205);
    const PointerImage arrow = solid(16, 16, 15);
    // The element lies to the right of the arrow.
    build_drag_pointer(screen, 300, 200, 60, 20, source, 280, 205, arrow);
    const MouseState& m = screen.mouse();
    EXPECT_EQ(m.image.width, 80);   // 280 .. 360
    EXPECT_EQ(m.image.height, 21);  // 200 .. 221
    EXPECT_EQ(m.hot_x, 0);
    EXPECT_EQ(m.hot_y, 5);
    EXPECT_EQ(m.x, 280);
    EXPECT_EQ(m.y, 200);
    EXPECT_EQ(pointer_hit_x(screen), 280);
    EXPECT_EQ(pointer_hit_y(screen), 205);
    // Drag limits are measured from 640 and 480, not 639 and 479, so a dragged image may reach the
    // last column and row.
    EXPECT_EQ(m.x_max, 640 - 80);
    EXPECT_EQ(m.y_max, 480 - 21);
    // Index 0 is the screen point (280, 200), which is left of the element and above the arrow, so
    // it must not be drawn.
    EXPECT_EQ(m.image.pixels[0], 255);                // outside both: transparent
    EXPECT_EQ(m.image.pixels[5 * 80 + 0], 15);        // the arrow
    EXPECT_EQ(m.image.pixels[0 * 80 + 79], 44);       // the element
    EXPECT_FALSE(m.drawing);
    // Going back to a plain image has to clear the hot spot too, otherwise hits would stay 5 rows
    // too low.
    set_pointer_image(screen, arrow, true);
    EXPECT_EQ(screen.mouse().hot_x, 0);
    EXPECT_EQ(screen.mouse().hot_y, 0);
}

TEST_F(PointerTest, DragImageCases) {
    // The image is the union of the element and the 16 x 16 arrow; the hot
    // spot is the arrow's place in it, so the hit point stays the arrow's point.
    struct Case {
        const char* name;
        int x, y, width, height;  // the element
        int arrow_x, arrow_y;
        int image_w, image_h, hot_x, hot_y;
    };
    // For the element left of the arrow, x runs from 100 to max(150, 160 + 16) = 176, so the image
    // is 76 wide with the hot spot at 160 - 100 = 60. Its height stays 30, because the arrow ends
    // at row 126, before the element does at 130.
    const Case cases[] = {
        {"element right of the arrow", 300, 200, 60, 20, 280, 205, 80, 21, 0, 5},
        {"element left of the arrow", 100, 100, 50, 30, 160, 110, 76, 30, 60, 10},
        {"arrow inside the element", 200, 200, 100, 50, 250, 220, 100, 50, 50, 20},
        {"element above and left", 50, 40, 30, 10, 90, 60, 56, 36, 40, 20},
        {"at the screen's corner", 600, 450, 40, 30, 610, 460, 40, 30, 10, 10},
    };
    const std::vector<u8> source(kScreenBytes, 44);
    const PointerImage arrow = solid(16, 16, 15);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the 16 x 16 limits back before positioning. The fourth case leaves x_max at 640 -
        // 56 = 584, and under that limit the fifth case's x of 610 would be set back.
        set_pointer_image(screen, arrow, false);
        set_mouse_position(screen, c.arrow_x, c.arrow_y);
        build_drag_pointer(screen, c.x, c.y, c.width, c.height, source, c.arrow_x, c.arrow_y, arrow);
        const MouseState& m = screen.mouse();
        EXPECT_EQ(m.image.width, c.image_w);
        EXPECT_EQ(m.image.height, c.image_h);
        EXPECT_EQ(m.hot_x, c.hot_x);
        EXPECT_EQ(m.hot_y, c.hot_y);
        EXPECT_EQ(m.x_max, 640 - c.image_w);
        EXPECT_EQ(m.y_max, 480 - c.image_h);
        EXPECT_EQ(pointer_hit_x(screen), m.x + c.hot_x);
        EXPECT_EQ(pointer_hit_y(screen), m.y + c.hot_y);
        // The element is 44 throughout, so finding 15 at the hot spot shows that the arrow is laid
        // over it where they overlap.
        EXPECT_EQ(m.image.pixels[static_cast<std::size_t>(c.hot_y) * c.image_w + c.hot_x], 15);
    }
}

TEST_F(PointerTest, PointerDrawnAtTheEdgeIsClipped) {
    // Widens the limits past the screen, so that clipping while drawing is tested instead of
    // clamping.
    set_mouse_limits(screen, -100, -100, 700, 700);
    show_mouse_pointer(screen, true);
    // Just columns 635 to 639 and rows 475 to 479 of the pointer are visible here. Saving and
    // restoring the background must be cut the same way as drawing.
    move_device(635, 475);
    EXPECT_EQ(display.video()[479 * 640 + 639], 15);
    move_device(-8, -8);
    // The corner is 0 again, so the clipped part was restored when the pointer left.
    EXPECT_EQ(display.video()[479 * 640 + 639], 0);
    EXPECT_EQ(display.video()[0], 15);
}

}  // namespace
}  // namespace vb
