/*
 * Builds the element layout by which both line-up screens are drawn and clicked, and formats the
 * cells of a defence row. Elements are numbered in the order they are added here, so the line-up
 * rows must come first, then the list, the four buttons and the team's line. The cell numbers in
 * defence_column follow the defence headings from left to right.
 */
#include "main/manager/lineup_layout.h"

#include "generic/stats.h"
#include "generic/valtext.h"
#include "main/manager/manager_common.h"

namespace vb {

using namespace lineup_rows;

ScreenLayout lineup_layout(bool order, int picture) {
    ScreenLayout l(picture);
    auto row = [&](int top, std::initializer_list<int> edges) { l.row(top, LEFT, WIDTH, ROW_STEP - 1, edges); };
    if (order) {
        // Seven inner edges make eight cells, one for each heading below; the defence's nine make
        // ten.
        const std::initializer_list<int> edges = {230, 270, 310, 340, 400, 440, 480};
        for (int k = 0; k < 9; ++k) {
            row(ROWS_TOP + ROW_STEP * k, edges);
            if (k == 0) l.head({"ACTIVE", "DU", "POS", "B", "AVG", "HR", "SB", "AB"});
        }
        // The first pinch hitter's row: 290 - 6 - 17 = 267, which leaves a gap of 6 below the
        // ninth line-up row and another above the list.
        row(BAR_TOP_ORDER - 6 - ROW_STEP, edges);
        for (int i = 0; i < ORDER_LIST_ROWS; ++i) row(BAR_TOP_ORDER + ROW_STEP * i, edges);
    } else {
        const std::initializer_list<int> edges = {200, 230, 265, 300, 325, 375, 425, 475, 500};
        for (int k = 0; k < 9; ++k) {
            row(ROWS_TOP + ROW_STEP * k, edges);
            if (k == 0) l.head({"STARTERS", "DU", "POS1", "POS2", "B", "AVG", "FA1", "FA2", "A", "R"});
        }
        for (int i = 0; i < DEFENCE_LIST_ROWS; ++i) row(BAR_TOP_DEFENCE + ROW_STEP * i, edges);
    }
    for (int b = 0; b < 4; ++b) l.button(BUTTON_TOP, LEFT + 150 * b, 140);
    l.field(TEAM_LINE_TOP, LEFT, 600, 20);
    return l;
}

std::string defence_column(const PlayerRecord& shown, const PlayerRecord& condition, int cell, int hand) {
    TextBuffer<> b;
    switch (cell) {
        case 0: return player_name_text(shown);
        case 1: return player_condition_text(condition, true);
        case 2: position_text(shown.position, b); return std::string(b.view());
        case 3: position_text(shown.second_position, b); return std::string(b.view());
        // Bats and average are cells 3 and 4 of a batting-order row, so batter_column formats them
        // here too.
        case 4: return batter_column(shown, condition, 3, 0);
        case 5: return batter_column(shown, condition, 4, hand);
        case 6: fixed_point_text(fielding_percentage(shown, 0), 3, b); return std::string(b.view());
        case 7: fixed_point_text(fielding_percentage(shown, 1), 3, b); return std::string(b.view());
        case 8: number_text(shown.arm, b); return std::string(b.view());
        case 9: number_text(shown.range, b); return std::string(b.view());
        default: return {};
    }
}

}  // namespace vb
