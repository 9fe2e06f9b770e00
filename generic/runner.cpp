#include "generic/runner.h"

#include <algorithm>
#include <string>

#include "generic/ballpark_pictures.h"
#include "generic/elements.h"
#include "generic/fatal.h"
#include "generic/files.h"
#include "generic/menubar_draw.h"
#include "generic/screen_table.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "platform/codec.h"
#include "platform/dosfs.h"
#include "platform/palette.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace vb {

namespace {

// How long an idle screen rests between two polls.
constexpr int kIdlePollMs = 5;

constexpr int KEY_F1 = 571;
constexpr int KEY_F2 = 572;
constexpr int KEY_F4 = 574;
constexpr int KEY_F7 = 577;
constexpr int KEY_F11 = 645;
constexpr int KEY_F12 = 646;

bool has_descriptor(const ScreenRunner& r, int n) {
    return n >= 0 && n < static_cast<int>(r.kit.screens.size()) && n != SCREEN_NONE_NUMBER &&
           r.kit.screens[static_cast<std::size_t>(n)].key != nullptr;
}

void set_stat_view(ScreenRunner& r, int view) {
    r.runner().stat_view = view;
    r.menus.stat_view = view;
}

// Reads every waiting key; the last one counts.
int last_waiting_key(ScreenRunner& r) {
    r.kit.platform.poll_input();
    int key = 0;
    for (int k = r.kit.platform.read_key(); k != 0; k = r.kit.platform.read_key()) key = k;
    return key;
}

// A shot is of what the display shows: the buffer presented last (the
// second buffer holds an old pop-up or pull-down once the screen is shown
// again, the back buffer lacks a pop-up that is up).
void take_screen_shot(ScreenRunner& r) {
    Screen& screen = r.kit.screen();
    screen.save_pcx_screenshot(!screen.second_buffer_shown(), r.runner().palette, r.state.program_dir);
}

void toggle_music(ScreenRunner& r) {
    if (!r.state.system) return;
    r.state.system->music = r.state.system->music ? 0 : 1;
    if (r.state.system->music) {
        play_next_era_tune(r.sound, r.state);
    } else {
        stop_music(r.sound);
    }
}

void player_info(ScreenRunner& r) {
    if (menu_item_enabled(r.menus, MENU_OPT, 0) && r.message_box)
        r.message_box("TO SEE A PLAYER'S STATS, RIGHT", "CLICK ON THE PLAYER.");
}

}  // namespace

void load_palette_file(ScreenRunner& r, std::string_view name) {
    const std::string dos = "extras30\\" + std::string(name);
    const auto path = valid_dos_name(name, true) ? resolve_dos_path(r.state.program_dir, dos) : std::filesystem::path{};
    const auto palette = path.empty() ? std::nullopt : read_palette_file(path);
    if (!palette) fatal_error(r.state, dos, false);
    r.runner().palette = *palette;
}

void fade_out(ScreenRunner& r, int pace) {
    vb::fade_out(r.kit.platform.display(), r.runner().palette, r.kit.platform.pacer(), pace);
    r.runner().faded_out = true;
}

void fade_in(ScreenRunner& r, int pace) {
    vb::fade_in(r.kit.platform.display(), r.runner().palette, r.kit.platform.pacer(), pace);
    r.runner().faded_out = false;
}

bool set_screen_palette(ScreenRunner& r, int n) {
    if (n < 0 || n >= SCREEN_COUNT) return false;
    const int index = SCREEN_INFO[static_cast<std::size_t>(n)].palette;
    RunnerState& rs = r.runner();
    if (index == PALETTE_KEEP || (index != PALETTE_STADIUM && index == rs.palette_index)) return false;
    rs.palette_index = index;
    show_mouse_pointer(r.kit.screen(), false);
    fade_out(r, 0);
    load_palette_file(r, index == PALETTE_STADIUM ? r.stadium_palette_stem + ".pal" : std::string(palette_file_name(index)));
    return true;
}

void load_screen_picture(ScreenRunner& r, int n) {
    // The ballparks' history pages and close-ups are named by the ballpark
    // picture table's codes.
    const std::string dos = "scrns30\\" + picture_name(n, ballpark_picture_codes());
    const auto& root = get_cd_path(r.state);
    const auto path = root.empty() ? std::filesystem::path{} : resolve_dos_path(root, dos);
    if (path.empty() || load_screen_picture_file(path, r.kit.screen()) != PictureStatus::ok)
        fatal_error(r.state, (root / dos).string(), false);
    if (r.runner().draw_trace) {
        DrawTraceEvent e;
        e.kind = DrawTraceEvent::Kind::picture;
        e.number = n;
        e.rect = Rect{0, 0, kScreenHeight, kScreenWidth};
        r.runner().draw_trace(e);
    }
}

void draw_current_screen(ScreenRunner& r) {
    const ScreenDescriptor* d = r.runner().current;
    if (!d) return;
    for (const ScreenPicture& p : d->pictures) {
        if (p.kind == 0) break;
        if (p.kind == PICTURE_FULL_SCREEN && p.data_index >= 0 &&
            static_cast<std::size_t>(p.data_index) < d->data.size())
            load_screen_picture(r, d->data[static_cast<std::size_t>(p.data_index)]);
    }
    if (r.reset_scroll_bars) r.reset_scroll_bars();
    if (d->draw) d->draw(r.state);
    set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, false);
    r.kit.screen().request_full_redraw();
}

int run_screen(ScreenRunner& r, int n) {
    n &= 0xFF;
    if (!has_descriptor(r, n)) return RESULT_NO;
    if (r.screen_entered) r.screen_entered(n);
    select_screen_elements(r.kit, n);
    reset_screen_menus(r.menus);
    set_screen_palette(r, n);
    draw_current_screen(r);
    show_mouse_pointer(r.kit.screen(), true);
    r.kit.screen().present_screen();
    if (r.runner().faded_out) fade_in(r, 0);
    r.runner().screen_number = n;
    const int result = run_screen_loop(r, n);
    set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, false);
    return result;
}

void redraw_current_screen(ScreenRunner& r, int n, int flags) {
    n &= 0xFF;
    if (!has_descriptor(r, n)) return;
    select_screen_elements(r.kit, n);
    if (flags & 2) {
        draw_current_screen(r);
    } else if (const ScreenDescriptor* d = r.runner().current; d && d->draw) {
        d->draw(r.state);
    }
    show_mouse_pointer(r.kit.screen(), true);
    r.kit.screen().present_screen();
    r.runner().screen_number = n;
}

int run_screen_loop(ScreenRunner& r, int n) {
    const bool music_screen = !is_popup_screen(n) && n != 25 && n != 23;
    if (music_screen) play_next_era_tune(r.sound, r.state);
    r.kit.platform.flush_keyboard();
    const ScreenDescriptor* d = r.runner().current;
    int result = 0;
    do {
        r.runner().present_needed = false;
        const int event = poll_screen_event(r);
        result = d->key(r.state, event);
        if (r.runner().present_needed) r.kit.screen().present_screen();
        // A window closed by the user ends every screen as "Exit to System".
        if (r.kit.platform.quit_requested() && (result & RESULT_STAY)) result = 6;
        // With nothing to do the loop rests a moment instead of spinning a
        // whole processor core (the virtual clock of headless runs only
        // moves on).
        if (event == 0 && (result & RESULT_STAY)) r.kit.platform.clock().sleep_ms(kIdlePollMs);
    } while (result & RESULT_STAY);
    if (!is_popup_screen(n)) stop_music(r.sound);
    return result;
}

namespace {

// F11 and F12 write a screen shot of what is shown; the event becomes 0.
int take_screen_shot_keys(ScreenRunner& r, int event) {
    if (event != KEY_F11 && event != KEY_F12) return event;
    take_screen_shot(r);
    return 0;
}

// F1 (player info) and F7 (music) are taken here; F2-F4 set the stat view and
// are passed on.
int take_hot_keys(ScreenRunner& r, int event) {
    if (event == KEY_F1) {
        player_info(r);
        return 0;
    }
    if (event >= KEY_F2 && event <= KEY_F4) set_stat_view(r, event - KEY_F2);
    if (event == KEY_F7) {
        toggle_music(r);
        return 0;
    }
    return event;
}

}  // namespace

int poll_screen_event(ScreenRunner& r) {
    int event = take_hot_keys(r, take_screen_shot_keys(r, last_waiting_key(r)));
    mark_stat_view_in_menu(r.menus);
    if (event == 0) event = poll_mouse_click(r);
    if (event == 0 && r.kit.platform.mouse_button_down() && !r.runner().press_taken) event = EVENT_BUTTON_HELD;
    service_music(r.sound, r.state);
    return event;
}

int poll_key_event(ScreenRunner& r) {
    const int event = take_screen_shot_keys(r, last_waiting_key(r));
    service_music(r.sound, r.state);
    return event;
}

int poll_key_with_hot_keys(ScreenRunner& r) {
    const int event = take_hot_keys(r, last_waiting_key(r));
    service_music(r.sound, r.state);
    return event;
}

int poll_mouse_click(ScreenRunner& r) {
    const unsigned now = r.kit.platform.mouse_buttons();
    const unsigned before = r.runner().previous_buttons;
    r.runner().previous_buttons = now;
    if (r.runner().press_taken) {
        // The press closed a message box: its release is no click.
        if (now == 0) r.runner().press_taken = false;
        return 0;
    }
    if (before == 0 || now != 0) return 0;
    // The released button decides the click's kind.
    const int hit = element_at_pointer(r);
    if (hit == 0) return 0;
    return (before & kLeftButton) ? 13 : EVENT_RIGHT_CLICK;
}

int element_at_pointer(ScreenRunner& r) {
    const ScreenDescriptor* d = r.runner().current;
    if (!d) return 0;
    const ElementHit hit = element_under_pointer(r.kit, d->elements, d->data);
    return hit.element < 0 ? 0 : 13;
}

bool input_pending(ScreenRunner& r) {
    r.kit.platform.poll_input();
    return r.kit.platform.input_pending();
}

void flush_keyboard(ScreenRunner& r) { r.kit.platform.flush_keyboard(); }

int menu_bar_event(ScreenRunner& r, int event) {
    const bool by_mouse = event == EVENT_BUTTON_HELD &&
                          menu_title_at(r.state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) != 0;
    if (event != 27 && !by_mouse) return MENU_NOT_OPENED;
    KitMenuPainter painter(r.kit);
    KitMenuInput input(r.kit, [&r] { return poll_key_event(r); });
    const int result = run_menu_bar(r.menus, r.state, painter, input, by_mouse, [&r](int code) {
        return opt_menu_command(
            r.menus, r.state, code,
            [&r](std::string_view a, std::string_view b) {
                if (r.message_box) r.message_box(a, b);
            },
            [&r](bool on) {
                if (on) {
                    play_next_era_tune(r.sound, r.state);
                } else {
                    stop_music(r.sound);
                }
            });
    });
    r.runner().stat_view = r.menus.stat_view;
    // The press that opened the bar, or the click that chose in it, belongs
    // to the bar: the screen beneath must not read its release as a click.
    r.runner().previous_buttons = r.kit.platform.mouse_buttons();
    return result;
}

}  // namespace vb
