/*
 * Counts a descriptor's elements, reaches the screen and clock through the kit's platform, and
 * supplies the turn that waiting loops repeat.
 */
#include "generic/screen_types.h"

#include "platform/platform.h"

namespace vb {

int element_count(const ScreenDescriptor& descriptor) {
    int n = 0;
    for (const ScreenElement& e : descriptor.elements) {
        if (e.type == 0) break;
        ++n;
    }
    return n;
}

Screen& Kit::screen() const { return platform.screen(); }
Clock& Kit::clock() const { return platform.clock(); }

void kit_wait_turn(Kit& kit) {
    kit.platform.poll_input();
    // The callback may be unset, and calling an empty std::function would throw.
    if (kit.keep_music_going) kit.keep_music_going();
    kit.clock().sleep_ms(1);
}

void wait_for_button_release(Kit& kit) {
    while (kit.platform.mouse_button_down() && !kit.platform.quit_requested()) kit_wait_turn(kit);
}

}  // namespace vb
