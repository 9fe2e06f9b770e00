// Screen buffers, changed rectangles, copies and presentation.
#include <gtest/gtest.h>

#include "platform/headless.h"
#include "platform/screen.h"

namespace vb {
namespace {

// Each test gets its own display, which records whole copies and rectangle updates, and a screen
// built on it. The display has to be declared first because the screen is constructed from it.
// Most checks compare the recorded video memory with a buffer, or count which kind of copy was
// made.
class ScreenTest : public ::testing::Test {
protected:
    HeadlessDisplay display;
    Screen screen{display};

    static PointerImage arrow() {
        // 16 x 16 with a transparent border column: 255 is left out.
        PointerImage p;
        p.width = 16;
        p.height = 16;
        p.transparent = 255;
        p.pixels.assign(256, 255);
        // Row y gets colour 15 in columns 0 to y, at most to column 14. The triangle is lopsided,
        // so a flipped or shifted pointer does not match, and the transparent rest shows whether
        // the background survives.
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x <= y && x < 15; ++x) p.pixels[static_cast<std::size_t>(y) * 16 + x] = 15;
        return p;
    }
    void fill_back(u8 base) {
        auto b = screen.back_buffer();
        // The pattern repeats after 251 bytes, which does not divide the 640-byte row: each row
        // starts 138 further on in the pattern, so a copy that is off by a row is noticed.
        for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<u8>(base + i % 251);
    }
};

// Rectangles are top, left, height, width. The cases turn on how much area a merge would add that
// neither rectangle covers.
TEST(MergeDirtyRects, Cases) {
    struct Case {
        const char* name;
        std::vector<Rect> in;
        std::vector<Rect> out;
    };
    // Columns 0 to 9 and 14 to 23 join to 10 x 24 = 240 pixels against 200 covered, 40 extra, and
    // merge. Starting at column 20, the union is 300 and the extra 100, and they stay apart. In
    // the last case the first two alone would waste 200 pixels, but once the third has joined one
    // of them the other is adjacent, so merging must go on until nothing changes.
    const std::vector<Case> cases = {
        {"side by side merge", {{0, 0, 10, 10}, {0, 10, 10, 10}}, {{0, 0, 10, 20}}},
        {"far apart stay", {{0, 0, 10, 10}, {100, 100, 10, 10}}, {{0, 0, 10, 10}, {100, 100, 10, 10}}},
        {"nearby within 100 pixels merge", {{0, 0, 10, 10}, {0, 14, 10, 10}}, {{0, 0, 10, 24}}},
        {"just too far stay", {{0, 0, 10, 10}, {0, 20, 10, 10}}, {{0, 0, 10, 10}, {0, 20, 10, 10}}},
        {"contained", {{5, 5, 100, 100}, {10, 10, 5, 5}}, {{5, 5, 100, 100}}},
        {"a merge lets a third merge", {{0, 0, 10, 10}, {0, 30, 10, 10}, {0, 10, 10, 20}}, {{0, 0, 10, 40}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(merge_dirty_rects(c.in), c.out);
    }
}

// An empty list means the extent of the change is unknown, not that nothing changed, so the whole
// screen is copied.
TEST_F(ScreenTest, PresentingAfterNoRegistrationCopiesTheWholeScreen) {
    fill_back(3);
    screen.flush_back_buffer(screen.back_buffer());
    EXPECT_EQ(display.whole_copies(), 1);
    EXPECT_TRUE(std::equal(display.video().begin(), display.video().end(), screen.back_buffer().begin()));
}

TEST_F(ScreenTest, RegisteredRectanglesAreCopiedMerged) {
    fill_back(3);
    screen.add_dirty_rect(0, 0, 10, 10);
    screen.add_dirty_rect(0, 10, 10, 10);
    screen.add_dirty_rect(200, 300, 5, 5);
    screen.flush_back_buffer(screen.back_buffer());
    EXPECT_EQ(display.whole_copies(), 0);
    // The first two rectangles touch and arrive as one update; the third is too far away and stays
    // separate.
    EXPECT_EQ(display.rect_updates(), (std::vector<Rect>{{0, 0, 10, 20}, {200, 300, 5, 5}}));
    EXPECT_EQ(display.video()[5 * 640 + 15], screen.back_buffer()[5 * 640 + 15]);
    // The buffer holds 3 + 64100 % 251 = 98 at this point, so a 0 on the display can only mean
    // that it was not copied.
    EXPECT_EQ(display.video()[100 * 640 + 100], 0);  // not registered: not copied
    EXPECT_EQ(screen.dirty_count(), 0);
}

TEST_F(ScreenTest, FiftyRegistrationsCopyTheWholeScreenAndAFiftyFirstIsDropped) {
    // The last rectangle starts at row 450, column 600, so all 51 lie on the screen and none is
    // lost to clipping. What is tested is the limit of the list.
    for (int i = 0; i < 51; ++i) screen.add_dirty_rect(i * 9, i * 12, 2, 2);
    EXPECT_EQ(screen.dirty_count(), kMaxDirtyRects);
    screen.flush_back_buffer(screen.back_buffer());
    // A full list is answered with a whole copy, which also covers the registration that was
    // dropped.
    EXPECT_EQ(display.whole_copies(), 1);
    EXPECT_TRUE(display.rect_updates().empty());
}

// The request overrides the registered rectangle for one flush. whole_copies counts up over the
// display's life, so its staying at 1 after the second flush shows that the request was used up.
TEST_F(ScreenTest, FullRedrawRequestWinsOnceAndIsCleared) {
    screen.add_dirty_rect(0, 0, 10, 10);
    screen.request_full_redraw();
    screen.flush_back_buffer(screen.back_buffer());
    EXPECT_EQ(display.whole_copies(), 1);
    EXPECT_FALSE(screen.full_redraw_requested());
    screen.add_dirty_rect(0, 0, 10, 10);
    screen.flush_back_buffer(screen.back_buffer());
    EXPECT_EQ(display.whole_copies(), 1);
    EXPECT_EQ(display.rect_updates().size(), 1u);
}

TEST_F(ScreenTest, RegisteredRectanglesAreCutToTheScreen) {
    // 50 rows from row 470 are cut to 480 - 470 = 10, and 50 columns from column 630 to 640 - 630
    // = 10.
    screen.add_dirty_rect(470, 630, 50, 50);
    screen.add_dirty_rect(-10, -10, 5, 5);  // wholly off the screen: nothing
    ASSERT_EQ(screen.dirty_count(), 1);
    EXPECT_EQ(screen.dirty_rects()[0], (Rect{470, 630, 10, 10}));
}

// One destination takes three blits that cross different edges, and each must register its own
// changed rectangle. The last two arguments of blit_rect are x, then y.
TEST_F(ScreenTest, BlitsRegisterAndAreClippedToTheirBuffer) {
    const std::vector<u8> picture(40 * 30, 7);
    // Guard bytes behind a 640 x 480 destination catch any write past it.
    std::vector<u8> guarded(kScreenBytes + 640, 1);
    std::span<u8> dest(guarded.data(), kScreenBytes);
    // The picture is 30 high and 40 wide, of which 20 columns and 10 rows fit in the bottom right
    // corner.
    screen.blit_rect(dest, picture, 640, 30, 40, 620, 470);
    // Starting at x = -20, y = -10, what is left is 20 columns by 20 rows from (0, 0). Colour 0 is
    // the transparent one, so the 7s are all drawn.
    screen.blit_transparent(dest, picture, 640, 30, 40, -20, -10, 0);
    // Covers columns 630 to 639 of the top rows. Column 619 in row 0 lies between this blit and
    // the previous one and must keep its 1.
    screen.blit_rect_from(dest, picture, 0, 0, 640, 40, 630, -5, 40, 30);
    EXPECT_EQ(screen.dirty_count(), 3);
    EXPECT_EQ(dest[479 * 640 + 639], 7);
    EXPECT_EQ(dest[630], 7);
    EXPECT_EQ(dest[619], 1);
    EXPECT_EQ(dest[0], 7);
    EXPECT_TRUE(std::all_of(guarded.begin() + kScreenBytes, guarded.end(), [](u8 v) { return v == 1; }));
}

TEST(Copies, TransparentAndFromASourceRectangle) {
    std::vector<u8> dest(10 * 4, 0);
    const std::vector<u8> picture{5, 9, 5, 6};  // 2 x 2, 9 transparent
    // The destination is 10 wide and the picture goes to x = 3, y = 1, so its first pixel is at 1
    // * 10 + 3 = 13. Index 14 meets the transparent 9 and stays 0.
    copy_rect_transparent(dest, picture, 10, 2, 2, 3, 1, 9);
    EXPECT_EQ(dest[13], 5);
    EXPECT_EQ(dest[14], 0);
    EXPECT_EQ(dest[23], 5);
    EXPECT_EQ(dest[24], 6);
    // A source rectangle partly outside its source takes only what is there.
    std::vector<u8> source(8 * 2);
    for (std::size_t i = 0; i < source.size(); ++i) source[i] = static_cast<u8>(i + 1);
    std::vector<u8> d2(8 * 4, 0);
    // The source is 8 x 2 and is read from x = 6, y = 1, where two pixels are left: indexes 14 and
    // 15, with values 15 and 16. The rest of the requested 4 x 3 must not wrap into a neighbouring
    // row or read past the end.
    copy_rect_from(d2, source, 6, 1, 8, 8, 0, 0, 4, 3);
    EXPECT_EQ(d2[0], 15);
    EXPECT_EQ(d2[1], 16);
    EXPECT_EQ(d2[2], 0);
    EXPECT_EQ(d2[8], 0);
    std::vector<u8> small(3, 0);
    // The count of 100 exceeds both buffers, so the copy is limited by the smaller one.
    copy_bytes(small, source, 100);
    EXPECT_EQ(small, (std::vector<u8>{1, 2, 3}));
}

TEST_F(ScreenTest, HeadlessDisplayAfterAPresentIsTheBackBufferPlusThePointer) {
    fill_back(40);
    // Taken before presenting, so that the later comparison can show that the pointer never stays
    // in the back buffer.
    const auto back_before = std::vector<u8>(screen.back_buffer().begin(), screen.back_buffer().end());
    const PointerImage a = arrow();
    init_mouse_pointer(screen, a);
    set_mouse_position(screen, 100, 50);
    screen.present_screen();

    std::vector<u8> expected = back_before;
    draw_pointer_image(expected, 640, a, 100, 50);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), display.video().begin()));
    // The back buffer keeps no pointer; the pointer's pixels are saved for its next move.
    EXPECT_TRUE(std::equal(back_before.begin(), back_before.end(), screen.back_buffer().begin()));
    // Presenting has also switched the pointer on, which the event below needs in order to move
    // it.
    EXPECT_TRUE(screen.mouse().drawing);

    // Moving it puts the old place back and draws it at the new one.
    pointer_event(screen, 300, 200, 0);
    expected = back_before;
    draw_pointer_image(expected, 640, a, 300, 200);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), display.video().begin()));
}

// The display must end up with one pointer at its new place and nothing left of the one drawn at
// (0, 0).
TEST_F(ScreenTest, PresentByRectanglesLeavesNoStalePointer) {
    const PointerImage a = arrow();
    init_mouse_pointer(screen, a);
    screen.present_screen();  // whole copy, pointer at (0, 0)
    // The pointer is moved by the program while hidden, then a small change is presented.
    show_mouse_pointer(screen, false);
    set_mouse_position(screen, 400, 300);
    screen.blit_rect(screen.back_buffer(), std::vector<u8>(4, 2), 640, 2, 2, 10, 600);
    screen.present_screen();
    std::vector<u8> expected(screen.back_buffer().begin(), screen.back_buffer().end());
    draw_pointer_image(expected, 640, a, 400, 300);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), display.video().begin()));
}

TEST_F(ScreenTest, SecondBufferPresentsWithThePointerAndCopyBackBuffer) {
    fill_back(1);
    screen.copy_back_buffer();
    EXPECT_TRUE(std::equal(screen.back_buffer().begin(), screen.back_buffer().end(), screen.second_buffer().begin()));
    // This call has no effect until a pointer has been set up, unlike present_screen, which still
    // shows a picture then.
    screen.present_second_buffer();  // no pointer yet: nothing
    EXPECT_EQ(display.whole_copies(), 0);
    init_mouse_pointer(screen, arrow());
    // Changes the second buffer alone, so the two buffers no longer agree.
    screen.second_buffer()[0] = 200;
    screen.present_second_buffer();
    EXPECT_EQ(display.whole_copies(), 1);
    // Row 5, column 20 is outside the 16-pixel pointer at (0, 0), so the display must match the
    // buffer there.
    EXPECT_EQ(display.video()[640 * 5 + 20], screen.second_buffer()[640 * 5 + 20]);
}

// Without a pointer, present_screen takes its picture from the second buffer and ignores
// registered rectangles. The two buffers are given different patterns so that a copy from the
// wrong one is noticed.
TEST_F(ScreenTest, PresentBeforeThePointerExistsShowsTheWholeSecondBuffer) {
    fill_back(9);
    auto second = screen.second_buffer();
    for (std::size_t i = 0; i < second.size(); ++i) second[i] = static_cast<u8>(i % 7);
    screen.add_dirty_rect(0, 0, 10, 10);
    screen.present_screen();
    EXPECT_EQ(display.whole_copies(), 1);
    EXPECT_TRUE(std::equal(display.video().begin(), display.video().end(), second.begin()));
}

}  // namespace
}  // namespace vb
