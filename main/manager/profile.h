// The manager profile's sliders apart from drawing: the fifteen tendencies
// (team bytes +328..+342) stay within 0..100 whatever is pressed or dragged.
#pragma once

#include "generic/records.h"

namespace vb {

constexpr int TENDENCY_COUNT = 15;
constexpr int TENDENCY_BAR_LEFT = 180;
constexpr int TENDENCY_BAR_LENGTH = 299;

// The value of a knob whose centre stands at x: (x - 180) x 100 / 299, held
// within 0..100.
int tendency_from_knob(int knob_centre_x);
// Adds delta to tendency i, held within 0..100.
void step_tendency(TeamRecord& team, int i, int delta);

}  // namespace vb
