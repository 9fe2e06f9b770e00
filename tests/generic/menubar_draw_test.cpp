/*
 * Draws the Manager pull-down over a screen filled with one value and reads single pixels back
 * from video. Every check follows a present(), so it sees what reached the display: 92 for a plain
 * item face, 94 for a highlighted one.
 */
#include "generic/menubar_draw.h"

#include <gtest/gtest.h>

#include "kit_fixture.h"

namespace vb {
namespace {

using namespace kit_test;

struct PullDownPainting : KitTest {
    MenuBar bar;
    KitMenuPainter painter{kit};
    u8 video_at(int x, int y) { return at(platform->display().video(), x, y); }
};

TEST_F(PullDownPainting, AHighlightShowsTheWholeItemFaceAndMovesWithTheSelection) {
    fill(back(), 3);
    screen().present_screen();
    painter.save_under_menu();
    painter.draw_pulldown(state, bar, MENU_MANAGER);
    painter.present();
    const MenuDef& m = MENUS[MENU_MANAGER];
    // The face's far end, right of any text, for items 1 and 2.
    const int x = m.pulldown_x + 2 + 180;
    auto face_y = [](int item) { return MENU_ITEM_HEIGHT * item + 27 + 2; };
    EXPECT_EQ(video_at(x, face_y(1)), 92);
    painter.draw_item(state, bar, MENU_MANAGER, 1, true);
    painter.present();
    EXPECT_EQ(video_at(x, face_y(1)), 94);
    // Moving the highlight takes two draws, one per item, shown by a single present().
    painter.draw_item(state, bar, MENU_MANAGER, 1, false);
    painter.draw_item(state, bar, MENU_MANAGER, 2, true);
    painter.present();
    EXPECT_EQ(video_at(x, face_y(1)), 92);
    EXPECT_EQ(video_at(x, face_y(2)), 94);
}

}  // namespace
}  // namespace vb
