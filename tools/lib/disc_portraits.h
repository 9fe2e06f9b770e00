// The portrait archive port30\portrait.ani: a 16-bit count (733), then per
// portrait a 12-byte frame head (height 128, width 125) and 128 rows of 125
// pixels. The faces are drawn procedurally from the portrait number, in the
// interface colours only, with the cap in the cap ramp (48..51) and the shirt
// in the shirt ramp (58..63), so every portrait wears the colours of the team
// loaded into the palette.
#pragma once

#include <vector>

#include "tools/lib/disc_raster.h"

namespace vb {

inline constexpr int PORTRAIT_COUNT = 733;
inline constexpr int PORTRAIT_WIDTH = 125, PORTRAIT_HEIGHT = 128;
inline constexpr int PORTRAIT_BYTES = 12 + PORTRAIT_WIDTH * PORTRAIT_HEIGHT;  // 16012

Canvas draw_portrait_face(int number);
// The whole archive of `count` portraits (733 on the disc).
std::vector<u8> make_portrait_archive(int count = PORTRAIT_COUNT);

}  // namespace vb
