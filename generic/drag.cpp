#include "generic/drag.h"

#include "generic/elements.h"
#include "generic/pixelops.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "platform/input.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

int role_of(std::span<const u8> roles, int element) {
    if (element < 0 || static_cast<std::size_t>(element) >= roles.size()) return DRAG_NONE;
    return roles[static_cast<std::size_t>(element)] & 0x7F;
}

bool can_pick(int role) { return role == DRAG_SOURCE || role == DRAG_BOTH; }
bool can_receive(int role) { return role == DRAG_TARGET || role == DRAG_BOTH; }

}  // namespace

int drag_element(Kit& kit, int& selected, std::span<const u8> roles, std::span<const ScreenElement> elements,
                 std::span<const std::uint16_t> data) {
    Screen& screen = kit.screen();
    if (kit.platform.mouse_buttons() & kRightButton) return 1537;
    const ElementHit hit = element_under_pointer(kit, elements, data);
    if (hit.element < 0 || !can_pick(role_of(roles, hit.element))) return 1537;
    const auto g = element_geometry(elements, data, hit.element);
    if (!g) return 1537;

    const int source = hit.element;
    int press_x = 0, press_y = 0;
    get_mouse_position(screen, press_x, press_y);
    if (selected != NO_ELEMENT) draw_element(kit, selected);
    selected = source;

    // A row is dragged by its first cell only.
    const int top = g->top;
    const int left = g->left;
    const int height = g->height;
    const int width = g->type == ELEMENT_ROW && !g->edges.empty()
                          ? static_cast<std::int16_t>(g->edges[0]) - left - 1
                          : g->width;

    build_drag_pointer(screen, left, top, width, height, screen.back_buffer(), left + width / 2, top + height / 2,
                       standard_arrow(kit));
    set_mouse_position(screen, press_x - width / 2 + 1, press_y - height / 2 + 1);
    // Only the element's content travels: its fill colour becomes
    // transparent. A button's first word is its kind, not a colour, so a
    // button travels whole.
    if (g->type == ELEMENT_ROW || g->type == ELEMENT_FIELD) {
        PointerImage& image = screen.mouse().image;
        recolour_rect(image.pixels, 0, 0, image.width, image.height, 255, static_cast<u8>(g->w0 & 0xFF));
    }
    enable_mouse_pointer(screen, true);
    screen.present_screen();

    int target = -1;
    while (kit.platform.mouse_button_down() && !kit.platform.quit_requested()) {
        const ElementHit over = element_under_pointer(kit, elements, data);
        if (over.element < 0) {
            kit.runner.current_element = NO_ELEMENT;
            target = -1;
        } else if (can_receive(role_of(roles, over.element))) {
            target = over.element;
        }
        kit_wait_turn(kit);
    }
    // The release ends the drag; it is not also a click.
    kit.runner.previous_buttons = 0;

    const ElementHit drop = element_under_pointer(kit, elements, data);
    if (drop.element < 0) kit.runner.current_element = NO_ELEMENT;
    if (drop.element < 0 || !can_receive(role_of(roles, drop.element))) {
        if (target >= 0) draw_element(kit, target);
        draw_element(kit, source);
        screen.present_screen();
    }

    show_mouse_pointer(screen, false);
    const int x = screen.mouse().x + screen.mouse().hot_x;
    const int y = screen.mouse().y + screen.mouse().hot_y;
    // The arrow stays where it was: the drag image goes, and the standard
    // arrow is placed at the drag image's hit point.
    set_mouse_pointer(kit, misc_frame::ARROW_POINTER, false);
    set_mouse_position(screen, x, y);
    show_mouse_pointer(screen, true);
    return 13;
}

}  // namespace vb
