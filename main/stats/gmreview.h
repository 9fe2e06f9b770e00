// The general managers' review (screen 50): the managers of every team of
// the universe ranked by their career score, with the details of the chosen
// one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int GM_REVIEW_SCREEN = 50;
constexpr int GM_REVIEW_PICTURE = 52;
constexpr int GM_REVIEW_ROWS = 6;
constexpr int GM_REVIEW_FIRST_ROW = 9;  // elements 0..8 the details, 9..14 the rows

// The career score: the regular-season winning percentage in thousandths,
// raised toward 1000 by a third of the share of pennants and championships
// per season managed; 0 without games.
std::uint32_t manager_score(const ManagerRecord& m);

// The review list: a copy of the manager record of every team of both
// leagues, in league order, each with its score (+67), sorted highest first.
std::vector<ManagerRecord> build_review_list(ProgramState& state);

// The text of a detail element (0..8) of a manager.
std::string review_detail_text(const ManagerRecord& m, int element);

const ScreenDescriptor& gm_review_screen();  // 50

// The screen's list and selection as they are now (tests).
const std::vector<ManagerRecord>& review_list(ProgramState& state);
int review_selection(ProgramState& state);

}  // namespace vb
