// The all-star match-up: the Season menu's entry, which needs two leagues,
// and screen 4 (also run as screen 28), on which the user picks the
// statistics that select the all-stars (the historical season, the simulated
// season or the career) before PLAY BALL builds both teams and hands the
// game over.
#pragma once

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int ALL_STAR_SCREEN = 4;
constexpr int ALL_STAR_SCREEN_COPY = 28;  // the same screen under a second number

// Screen 4's elements: the click areas of the three bases (two each) and
// the button.
constexpr int ALL_STAR_PLAY_BALL = 3;
constexpr int ALL_STAR_ELEMENTS = 7;

// The check mark of each basis: column and rows (top-left corner).
constexpr int ALL_STAR_CHECK_X = 189;
constexpr int ALL_STAR_CHECK_Y[3] = {155, 181, 207};

const ScreenDescriptor& all_star_screen();       // 4
const ScreenDescriptor& all_star_copy_screen();  // 28 (the same callbacks)

// The basis an element chooses (0 historical season, 1 simulated season,
// 2 career), or -1 for an element that chooses none.
int all_star_basis_of_element(int element);

// The basis now chosen (0 whenever the screen is entered).
int all_star_basis(ProgramState& state);

// The Season menu's all-star match-up: with fewer or more than two leagues
// the user is told and 0x4000 is returned. Otherwise screen 4 runs; a result
// other than 256 is returned as it is; on 256 the teams are built on the
// chosen basis and the result of the all-star game's hand-over is returned.
int enter_all_star_game(ProgramState& state);

}  // namespace vb
