/*
 * Spot-checks the table of screens, with pictures, palettes and pop-up marks, and the naming of
 * palette files.
 */
#include "generic/screen_table.h"

#include <gtest/gtest.h>

namespace vb {
namespace {

TEST(ScreenTable, PicturesPalettesAndPopUps) {
    struct Case {
        // A missing picture alone makes no pop-up: screens 38 and 73 have none and are pop-ups,
        // screen 13 has none and is not.
        int screen, picture, palette;
        bool popup;
    } cases[] = {{0, 1, 3, false},    {12, SCREEN_POPUP_PICTURE, PALETTE_KEEP, true},
                 {15, 77, PALETTE_STADIUM, false}, {38, SCREEN_NO_PICTURE, 3, true},
                 {74, 22, 7, false},  {83, 108, 12, false},
                 {91, 196, PALETTE_KEEP, false},   {73, SCREEN_NO_PICTURE, 2, true},
                 {13, SCREEN_NO_PICTURE, PALETTE_KEEP, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(SCREEN_INFO[c.screen].picture, c.picture) << c.screen;
        EXPECT_EQ(SCREEN_INFO[c.screen].palette, c.palette) << c.screen;
        EXPECT_EQ(is_popup_screen(c.screen), c.popup) << c.screen;
    }
    EXPECT_EQ(palette_file_name(7), "mainmenu.pal");
    EXPECT_EQ(palette_file_name(0), "action.pal");
    // A number outside the known palettes falls back to the name of palette 0.
    EXPECT_EQ(palette_file_name(40), "action.pal");
    EXPECT_EQ(palette_file_name(13), "stadhist.pal");
}

}  // namespace
}  // namespace vb
