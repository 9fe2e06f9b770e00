#include "generic/elements.h"

#include <gtest/gtest.h>

#include "generic/bevelbar.h"
#include "kit_fixture.h"

namespace vb {
namespace {

using kit_test::KitTest;

// The text callback's answers: one style and text for every element, with
// per-element overrides.
struct Texts {
    TextStyle style{0, 9, NO_SHADOW, ALIGN_LEFT, 0};
    std::array<std::string, 8> text{};
    std::array<int, 8> align{-1, -1, -1, -1, -1, -1, -1, -1};
} texts;

void text_callback(ProgramState&, int element, int cell, TextStyle& style, std::string& text) {
    style = texts.style;
    if (texts.align[element] >= 0) style.align = static_cast<u8>(texts.align[element]);
    text = texts.text[element];
    if (!text.empty() && text[0] == '*') text = std::string(1, static_cast<char>('0' + cell));
}

// Elements: 0 a row of three cells (top 50, left 100, width 400, height 20,
// fill 20, highlight 21, edges 200, 300, 500); 1 a text field (top 100, left
// 50, 60 x 20, fill 22, highlight 23); 2 a bar button (top 200, left 300,
// width 60); 3 a bevel button; 4 a framed button with inset 3.
constexpr std::uint16_t DATA[] = {
    20, 50, 100, 400, 20, 21, 2, 8,  // 0: row
    200, 300, 500,                   // 8: its right edges
    22, 100, 50, 60, 20, 23,         // 11: field
    0, 200, 300, 60, 40, 3,          // 17: bar button, 40 high (hit area 27)
    1, 300, 100, 40, 20, 0,          // 23: bevel button
    2, 300, 200, 40, 21, 3,          // 29: framed button, inset 3
};
constexpr ScreenElement ELEMENTS[] = {{5, 0}, {6, 11}, {7, 17}, {7, 23}, {7, 29}, {0, 0}};

struct ElementsTest : KitTest {
    ScreenDescriptor descriptor{{}, ELEMENTS, DATA, nullptr, text_callback, nullptr};
    ElementsTest() {
        texts = Texts{};
        fill(back(), 0);
        select_screen_descriptor(kit, descriptor);
    }
    // The w x h block of the back buffer at (x, y), row by row.
    std::vector<std::vector<int>> block(int x, int y, int w, int h) {
        std::vector<std::vector<int>> out(h, std::vector<int>(w));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) out[j][i] = back_at(x + i, y + j);
        return out;
    }
    // First row, from y0 down, where column x has colour c (-1 none).
    int first_row_with(int x, u8 c, int y0 = 0) {
        for (int y = y0; y < kScreenHeight; ++y)
            if (back_at(x, y) == c) return y;
        return -1;
    }
};

TEST_F(ElementsTest, FramedBoxesArePaintedPixelByPixel) {
    draw_framed_box_normal(kit, 10, 10, 6, 5, 1);
    const int L = 87, D = 0, F = 89, I = 86;
    EXPECT_EQ(block(10, 10, 6, 5), (std::vector<std::vector<int>>{
                                       {L, L, L, L, L, L},
                                       {L, I, I, I, I, D},
                                       {L, I, F, F, D, D},
                                       {L, I, D, D, D, D},
                                       {L, D, D, D, D, D},
                                   }));
    // An inset that leaves no inner area: only the outer frame, with its
    // light pixel under the top right corner and its dark one over the bottom
    // right corner.
    draw_framed_box_pressed(kit, 30, 10, 5, 4, 2);
    const int l = 125, d = 8, f = 5;
    EXPECT_EQ(block(30, 10, 5, 4), (std::vector<std::vector<int>>{
                                       {l, l, l, l, l},
                                       {l, f, f, l, d},
                                       {l, f, f, d, d},
                                       {l, d, d, d, d},
                                   }));
    EXPECT_EQ(block(28, 9, 1, 1)[0][0], 0);  // nothing outside
}

TEST_F(ElementsTest, BevelBoxesFollowTheirRules) {
    draw_bevel_box_normal(kit, 10, 10, 6, 6);
    EXPECT_EQ(block(10, 10, 6, 6), (std::vector<std::vector<int>>{
                                       {9, 9, 9, 9, 9, 9},
                                       {9, 127, 5, 5, 6, 9},
                                       {9, 6, 6, 6, 7, 9},
                                       {9, 6, 6, 6, 7, 9},
                                       {9, 7, 7, 7, 7, 9},
                                       {9, 9, 9, 9, 9, 9},
                                   }));
    draw_bevel_box_pressed(kit, 20, 10, 6, 6);
    EXPECT_EQ(block(20, 10, 6, 6), (std::vector<std::vector<int>>{
                                       {1, 1, 1, 1, 1, 1},
                                       {1, 127, 5, 5, 6, 1},
                                       {1, 6, 127, 127, 5, 1},
                                       {1, 6, 127, 127, 5, 1},
                                       {1, 5, 5, 5, 5, 1},
                                       {1, 1, 1, 1, 1, 1},
                                   }));
}

TEST_F(ElementsTest, ARowFillsEachCellOverItsSpanAndPlacesEachText) {
    const auto g = element_geometry(descriptor, 0);
    ASSERT_TRUE(g);
    EXPECT_EQ(cell_span(*g, 0).start, 100);
    EXPECT_EQ(cell_span(*g, 0).width, 99);
    EXPECT_EQ(cell_span(*g, 1).start, 200);
    EXPECT_EQ(cell_span(*g, 1).width, 99);
    EXPECT_EQ(cell_span(*g, 2).start, 300);
    EXPECT_EQ(cell_span(*g, 2).width, 200);

    texts.text[0] = "A";
    texts.style.align = ALIGN_RIGHT;
    runner.present_needed = false;
    draw_element(kit, 0);
    EXPECT_TRUE(runner.present_needed);
    for (int x : {100, 150, 198, 200, 298, 300, 499}) EXPECT_EQ(back_at(x, 51), 20) << x;
    for (int x : {99, 199, 299, 500}) EXPECT_EQ(back_at(x, 51), 0) << x;
    // Right-aligned 4 pixels in from each cell's end; text row 50 + 1 + (20 - 8) / 2.
    EXPECT_EQ(first_row_with(190, 9), 57);
    EXPECT_EQ(back_at(190, 64), 9);
    EXPECT_EQ(back_at(190, 65), 20);
    EXPECT_EQ(back_at(290, 57), 9);
    EXPECT_EQ(back_at(491, 57), 9);

    // Pressed: the highlight colour; centred and left-aligned texts.
    texts.style.align = ALIGN_CENTRE;
    draw_element_pressed(kit, 0);
    EXPECT_EQ(back_at(101, 51), 21);
    EXPECT_EQ(back_at(147, 57), 9);  // centre 149, "A" 5 wide
    EXPECT_EQ(back_at(398, 57), 9);  // centre 400
    texts.style.align = ALIGN_LEFT;
    draw_element(kit, 0);
    EXPECT_EQ(back_at(103, 57), 9);
    EXPECT_EQ(back_at(203, 57), 9);
    EXPECT_EQ(back_at(303, 57), 9);
}

TEST_F(ElementsTest, TextIsCutToItsElementsWidth) {
    texts.text[1] = std::string(30, 'A');  // 150 pixels into a 60-pixel field
    draw_element(kit, 1);
    // 12 glyphs fit: the last at 50 + 3 + 55.
    EXPECT_EQ(back_at(108, 110), 9);
    EXPECT_EQ(back_at(113, 110), 0);  // past the field: untouched
}

TEST_F(ElementsTest, FieldTextIsCentredVerticallyOrTopAligned) {
    texts.text[1] = "A";
    draw_element(kit, 1);
    EXPECT_EQ(first_row_with(53, 9), 100 + (20 - 8) / 2 + 2);
    fill(back(), 0);
    texts.align[1] = ALIGN_TOP_FLAG | ALIGN_RIGHT;
    draw_element_pressed(kit, 1);
    EXPECT_EQ(back_at(60, 105), 23);
    EXPECT_EQ(first_row_with(101, 9), 101);  // 50 + 60 - 4 - 5
}

TEST_F(ElementsTest, TextTallerThanThePlacementLeavesMovesUpInsideItsElement) {
    // A field and a row too low for font 0 (8 rows) and its shadow where the
    // placement would put them: the text moves up to end on the last row.
    struct Case {
        int type, height, first_ink;
    } cases[] = {{ELEMENT_FIELD, 10, 1}, {ELEMENT_FIELD, 20, 8}, {ELEMENT_ROW, 9, 0}, {ELEMENT_ROW, 20, 7}};
    for (const Case& c : cases) {
        const std::uint16_t data[] = {22, 100, 50, 60, static_cast<std::uint16_t>(c.height), 23, 0, 8, 110};
        const ScreenElement elements[] = {{static_cast<std::int16_t>(c.type), 0}, {0, 0}};
        const ScreenDescriptor d{{}, elements, data, nullptr, text_callback, nullptr};
        select_screen_descriptor(kit, d);
        texts.text[0] = "A";
        texts.style.shadow = 0;
        fill(back(), 5);
        draw_element(kit, 0);
        EXPECT_EQ(first_row_with(53, 9), 100 + c.first_ink) << c.type << " " << c.height;
        for (int x = 45; x < 115; ++x) EXPECT_EQ(back_at(x, 100 + c.height), 5) << c.type << " " << c.height;
    }
}

TEST_F(ElementsTest, APressedRowOrFieldKeepsItsTextReadableOnTheHighlight) {
    // Text colour 9 is nearly as bright as the highlights 21 and 23; black
    // stands out from them. The normal face (22) is dark enough as it is.
    auto set = [&](int c, u8 v) {
        const u8 rgb[3] = {v, v, v};
        platform->display().set_palette(rgb, c, 1);
    };
    set(0, 0);
    set(9, 58);
    set(21, 63);
    set(22, 10);
    set(23, 63);
    texts.text = {"*", "A"};
    texts.style.shadow = 0;
    draw_element(kit, 1);
    EXPECT_EQ(first_row_with(53, 9), 108);
    fill(back(), 0);
    draw_element_pressed(kit, 1);
    EXPECT_EQ(first_row_with(53, 9), -1);
    EXPECT_EQ(back_at(53, 108), 0);
    fill(back(), 5);
    draw_element_pressed(kit, 0);
    EXPECT_EQ(first_row_with(103, 9), -1);
    const int ink = first_row_with(103, 0);
    EXPECT_GE(ink, 50);
    EXPECT_LT(ink, 70);
}

TEST_F(ElementsTest, AStandardButtonsPressedTextSitsThreeRowsLower) {
    texts.text[2] = "A";
    draw_element(kit, 2);
    // Sprite font 0 (colour 40), centred on 330, drawn 2 rows above row 210.
    EXPECT_EQ(first_row_with(327, 40), 208);
    EXPECT_EQ(back_at(300, 201), BAR_PLAIN_BANDS[1]);
    fill(back(), 0);
    draw_element_pressed(kit, 2);
    EXPECT_EQ(first_row_with(327, 41), 211);  // buttonhi.ani at row 213
    EXPECT_EQ(back_at(310, 201), BAR_PRESSED_BANDS[1]);
}

TEST_F(ElementsTest, AStandardButtonIsOneBarFromFiveLeftToSixRightOfItsPiece) {
    draw_element(kit, 2);  // piece 300..359, row 200
    EXPECT_EQ(back_at(295, 210), 95);  // the right cap's outer edge at x - 5
    EXPECT_EQ(back_at(295, 200), 0);   // its corner left out
    EXPECT_EQ(back_at(296, 210), BAR_PLAIN_BANDS[10]);
    EXPECT_EQ(back_at(359, 210), BAR_PLAIN_BANDS[10]);  // the left cap over the piece's last column
    EXPECT_EQ(back_at(366, 210), 95);
    EXPECT_EQ(back_at(367, 210), 0);
    EXPECT_EQ(back_at(330, 229), 0);   // 29 rows
    // In a general managers' challenge the bar takes the challenge's colours.
    state.universe = std::make_unique<UniverseRecord>();
    state.universe->gm_challenge = 1;
    draw_element(kit, 2);
    EXPECT_EQ(back_at(310, 201), BAR_PLAIN_BANDS_CHALLENGE[1]);
    EXPECT_EQ(back_at(310, 210), BAR_PLAIN_BANDS_CHALLENGE[10]);
}

TEST_F(ElementsTest, ASelectedButtonIsAFramedBoxWhateverItsKind) {
    draw_element_selected(kit, 2);
    EXPECT_EQ(back_at(300, 200), 9);   // light
    EXPECT_EQ(back_at(359, 239), 10);  // dark
    EXPECT_EQ(back_at(303, 210), 8);   // inner light at the inset 3
    EXPECT_EQ(back_at(310, 210), 7);   // face
    // Rows and fields have no selected state.
    fill(back(), 0);
    draw_element_selected(kit, 1);
    EXPECT_EQ(back_at(60, 110), 0);
}

TEST_F(ElementsTest, PictureButtonTextIsCentredAndMovesWhenPressed) {
    texts.style.colour = 99;
    texts.text[3] = "A";
    texts.text[4] = "A";
    draw_element(kit, 3);  // 40 x 20 at (100, 300): x 120, row 300 + 10 - 4
    EXPECT_EQ(first_row_with(118, 99, 300), 306);
    draw_element(kit, 4);  // 21 high: one row lower
    EXPECT_EQ(first_row_with(218, 99, 300), 307);
    EXPECT_EQ(back_at(200, 300), 87);
    draw_element_pressed(kit, 3);
    EXPECT_EQ(first_row_with(119, 99, 300), 307);
    EXPECT_EQ(back_at(118, 307), 127);  // the pressed interior
}

TEST_F(ElementsTest, RestoringFillShowsTheBackgroundAsItIsNow) {
    fill(screen().background_buffer(), 44);
    fill_element_rect(kit, 10, 10, 5, 5, RESTORE_BACKGROUND);
    EXPECT_EQ(back_at(12, 12), 44);
    fill(screen().background_buffer(), 45);
    fill_element_rect(kit, 10, 10, 5, 5, 0xFFFF);
    EXPECT_EQ(back_at(14, 14), 45);
    EXPECT_EQ(back_at(15, 14), 0);
    fill_element_rect(kit, 10, 10, 0, 5, 3);
    EXPECT_EQ(back_at(10, 10), 45);
}

TEST_F(ElementsTest, NothingIsDrawnOutsideTheBuffers) {
    const std::size_t size = back().size();
    draw_bar_piece(kit, 600, 460, 100);
    draw_bar_right_cap(kit, -3, -10);
    draw_framed_box_normal(kit, 630, 470, 40, 40, 2);
    draw_bevel_box_pressed(kit, -20, -20, 25, 25);
    fill_element_rect(kit, 475, -10, 100, 700, 33);
    EXPECT_EQ(back_at(639, 479), 33);
    EXPECT_EQ(back_at(0, 0), 127);
    EXPECT_EQ(back_at(639, 470), 87);
    EXPECT_EQ(back_at(639, 465), BAR_PLAIN_BANDS[5]);
    EXPECT_EQ(back().size(), size);
    // Element words that reach past the data draw nothing.
    constexpr std::uint16_t short_data[] = {20, 10, 10, 50, 10, 21, 1, 40};
    constexpr ScreenElement short_elements[] = {{5, 0}, {6, 5}, {0, 0}};
    EXPECT_FALSE(element_geometry(short_elements, short_data, 0));
    EXPECT_FALSE(element_geometry(short_elements, short_data, 1));
    EXPECT_FALSE(element_geometry(short_elements, short_data, 2));
}

TEST_F(ElementsTest, HitTestFindsTheFirstElementAndCellUnderAPoint) {
    struct Case {
        int x, y, element, cell;
    } cases[] = {
        {101, 51, 0, 0},   {100, 51, -1, NO_CELL}, {199, 60, 0, NO_CELL}, {250, 69, 0, 1},
        {499, 55, 0, 2},   {250, 70, -1, NO_CELL}, {51, 101, 1, NO_CELL}, {109, 119, 1, NO_CELL},
        {110, 110, -1, NO_CELL}, {310, 227, 2, NO_CELL}, {310, 228, -1, NO_CELL}, {110, 320, 3, NO_CELL},
        {210, 321, 4, NO_CELL},  {210, 322, -1, NO_CELL},
    };
    for (const auto& c : cases) {
        const ElementHit hit = hit_test_elements(ELEMENTS, DATA, c.x, c.y);
        EXPECT_EQ(hit.element, c.element) << c.x << "," << c.y;
        EXPECT_EQ(hit.cell, c.cell) << c.x << "," << c.y;
    }
    runner.current_element = 7;
    point_at(600, 400);
    EXPECT_EQ(element_under_pointer(kit, ELEMENTS, DATA).element, -1);
    EXPECT_EQ(runner.current_element, 7);
    EXPECT_FALSE(runner.element_hit);
    point_at(250, 60);
    element_under_pointer(kit, ELEMENTS, DATA);
    EXPECT_EQ(runner.current_element, 0);
    EXPECT_EQ(runner.current_cell, 1);
    EXPECT_TRUE(runner.element_hit);
}

TEST_F(ElementsTest, SelectingAScreenRequestsAFullRedraw) {
    const ScreenDescriptor table[] = {{}, descriptor};
    kit.screens = table;
    screen().flush_back_buffer(back());
    select_screen_elements(kit, 0);  // no screen there
    EXPECT_FALSE(screen().full_redraw_requested());
    select_screen_elements(kit, 1);
    EXPECT_TRUE(screen().full_redraw_requested());
    EXPECT_EQ(runner.current, &table[1]);
}

}  // namespace
}  // namespace vb
