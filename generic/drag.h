// Dragging an element of the current screen with the mouse (a player in a
// line-up, for example) and dropping it on another.
#pragma once

#include <cstdint>
#include <span>

#include "generic/screen_types.h"

namespace vb {

// Element roles of a drag list, low 7 bits of each element's byte.
constexpr u8 DRAG_NONE = 0;
constexpr u8 DRAG_SOURCE = 1;
constexpr u8 DRAG_TARGET = 2;
constexpr u8 DRAG_BOTH = 3;

// Runs a drag that starts with a left press at the pointer. Returns 1537
// (no drag) when the right button is held or the element under the pointer
// cannot be picked up. Otherwise the element travels with the pointer until
// the buttons are released, and 13 is returned: selected holds the picked
// element (the one picked before is drawn normal first) and the runner's
// current element the element under the pointer at the release (NO_ELEMENT
// over none). A release over no element or over one that cannot receive a
// drop redraws the last target and the source normal. roles holds one byte
// per element; an element past its end has role 0.
int drag_element(Kit& kit, int& selected, std::span<const u8> roles, std::span<const ScreenElement> elements,
                 std::span<const std::uint16_t> data);

}  // namespace vb
