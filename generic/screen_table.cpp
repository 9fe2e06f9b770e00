/*
 * Holds the fixed facts about screens, looked up by screen number: a picture and palette pair for
 * each, the file name behind a palette index, and which screens count as pop-ups. The runner
 * compares a screen's palette index with the one in force to decide whether to fade out and load
 * another.
 */
#include "generic/screen_table.h"

#include <algorithm>

namespace vb {

namespace {
constexpr int P = SCREEN_POPUP_PICTURE;
constexpr int N = SCREEN_NO_PICTURE;
constexpr int K = PALETTE_KEEP;
}  // namespace

// The position in the table is the screen number, so an entry inserted midway would shift all
// later screens. Screen 28, {27, K}, leaves the palette in force untouched.
const std::array<ScreenInfo, SCREEN_COUNT> SCREEN_INFO = {{
    {1, 3},    {2, 3},    {P, K},   {4, 3},   {27, 0},  {P, K},   {5, 0},   {6, 6},    {53, 4},  {8, 4},    // 0-9
    {55, 4},   {10, 3},   {P, K},   {N, K},   {13, 3},  {77, 10}, {N, K},   {16, 3},   {16, 3},  {18, 3},   // 10-19
    {19, 3},   {N, K},    {21, 0},  {79, 7},  {23, 0},  {24, 9},  {N, K},   {75, 3},   {27, K},  {N, K},    // 20-29
    {1, 3},    {34, 3},   {35, 3},  {36, 3},  {17, 3},  {39, 3},  {37, 3},  {38, 3},   {N, 3},   {41, 1},   // 30-39
    {42, 1},   {43, 3},   {N, K},   {45, 1},  {46, 2},  {N, K},   {48, 2},  {49, 2},   {50, 2},  {51, 2},   // 40-49
    {52, 2},   {53, 4},   {55, 4},  {58, 4},  {56, 4},  {57, 4},  {59, 4},  {60, 4},   {61, 5},  {62, 5},   // 50-59
    {N, K},    {64, 5},   {69, 11}, {65, 5},  {N, K},   {66, 5},  {68, 5},  {70, 2},   {71, 0},  {P, K},    // 60-69
    {P, K},    {P, K},    {N, K},   {N, 2},   {22, 7},  {77, 1},  {98, 5},  {99, 5},   {106, 3}, {P, K},    // 70-79
    {106, 3},  {P, K},    {105, 1}, {108, 12}, {109, 12}, {N, 13}, {159, 13}, {191, 13}, {N, K}, {N, K},  // 80-89
    {193, 4},  {196, K},                                                                                  // 90-91
}};

std::string_view palette_file_name(int index) {
    switch (index) {
        case 1: return "league.pal";
        case 2: return "gmc.pal";
        case 3: return "season.pal";
        case 4: return "manager.pal";
        case 5: return "util.pal";
        case 6: return "exchange.pal";
        case 7: return "mainmenu.pal";
        case 8: return "ground.pal";
        case 9: return "trophy.pal";
        case 11: return "editcolo.pal";
        case 12: return "timemach.pal";
        case 13: return "stadhist.pal";
        // Index 0 lands here, as does any index without a case; the runner names the stadium
        // palette itself and does not ask here.
        default: return "action.pal";
    }
}

// The list can't be derived from the table: 38 has N and is a pop-up, 13 has N and is not.
bool is_popup_screen(int n) {
    constexpr int popups[] = {2, 5, 12, 38, 42, 45, 64, 69, 70, 71, 72, 73, 79, 81, 88, 89};
    return std::find(std::begin(popups), std::end(popups), n) != std::end(popups);
}

}  // namespace vb
