#include "generic/msgbox.h"

#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/text.h"
#include "platform/platform.h"
#include "platform/screen.h"

namespace vb {

int message_box(Kit& kit, std::string_view line1, std::string_view line2, std::string_view line3, int mode) {
    Screen& screen = kit.screen();
    if (kit.message_box_shown) kit.message_box_shown(line1, line2, line3);
    screen.copy_back_buffer();
    draw_sprite_frame(kit, MISC2_SET, misc2_frame::MESSAGE_BOX, MESSAGE_BOX_ROW, MESSAGE_BOX_COLUMN,
                      screen.second_buffer());
    const TextStyle style{0, 6, 0, ALIGN_LEFT, 0};
    const std::string_view lines[] = {line1, line2, line3};
    for (int i = 0; i < 3; ++i) {
        if (lines[i].empty()) continue;
        draw_text_second_buffer(kit, style, 140 + 20 * i, 320 - text_width(kit.fonts, style, lines[i]) / 2, lines[i]);
    }
    screen.present_second_buffer();
    if (mode != MESSAGE_BOX_WAIT) {
        kit.platform.poll_input();
        return mode;
    }
    // A key typed ahead, or a button already held, ends the wait at once and
    // is left for the screen.
    if (kit.platform.input_pending()) {
        screen.present_screen();
        return mode;
    }
    const std::int64_t until = kit.clock().now_ms() + MESSAGE_BOX_WAIT_MS;
    while (!kit.platform.input_pending() && !kit.platform.quit_requested() && kit.clock().now_ms() < until)
        kit_wait_turn(kit);
    // The key or click that takes the box away is the box's: the screen
    // beneath must not read it as its own (Return would press the button
    // under the pointer, a click would click what lies under the box).
    if (kit.platform.key_waiting()) {
        kit.platform.read_key();
    } else if (kit.platform.mouse_button_down()) {
        kit.runner.press_taken = true;
    }
    screen.present_screen();
    return mode;
}

}  // namespace vb
