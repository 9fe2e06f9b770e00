// The league program's screen table: the 92 screen descriptors, screen n at
// entry n. Screens of later work stand in the table as slots that show
// "NOT AVAILABLE YET" (main/shell/notbuilt.h).
#pragma once

#include <array>

#include "generic/screen_table.h"
#include "generic/screen_types.h"

namespace vb {

const std::array<ScreenDescriptor, SCREEN_COUNT>& shell_screen_table();

}  // namespace vb
