// Screens of a general managers' challenge's year-end: the awards and hall of
// fame (screen 67, the GM menu's "Awards") and the year in review (screen 49,
// "Year In Review").
#pragma once

#include <string>

#include "generic/screen_types.h"
#include "generic/state.h"
#include "main/stats/yearend.h"

namespace vb {

constexpr int YEAR_REVIEW_SCREEN = 49;
constexpr int AWARDS_SCREEN = 67;

const ScreenDescriptor& awards_screen();
const ScreenDescriptor& year_review_screen();

// The text of an award record as the awards screen shows it (empty for no
// winner).
std::string award_line(const AwardRecord& award, int kind);

}  // namespace vb
