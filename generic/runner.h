// The screen runner: shows a screen by number, with its palette, pictures and
// elements, then feeds events to its key callback until a result without the
// stay bit (0x4000) ends it. Screens nest: a key callback may run another
// screen and go on when it returns. The runner also owns the palette files,
// the fades and the polling with its hot keys (F1 player info, F2-F4 stat
// views, F7 music, F11/F12 screen shots).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "generic/menubar.h"
#include "generic/screen_types.h"
#include "generic/sound.h"
#include "generic/state.h"

namespace vb {

constexpr int RESULT_STAY = 0x4000;
constexpr int RESULT_DONE = 256;
constexpr int RESULT_NO = 257;
constexpr int EVENT_RIGHT_CLICK = 570;
constexpr int EVENT_BUTTON_HELD = 1537;
constexpr int RESULT_HELP = 580;

struct ShellState;

// Everything a screen works with: the kit (platform, fonts, sprites, runner
// state, screen table), the menu bar, the sound and the program's state.
struct ScreenRunner {
    Kit& kit;
    MenuBar& menus;
    Sound& sound;
    ProgramState& state;

    // Shows a message box of two lines and waits for a key or a click (the
    // kit's message box); tests record the texts.
    std::function<void(std::string_view, std::string_view)> message_box{};
    // Resets both scroll bars when a screen is drawn (the kit's scroll bars).
    std::function<void()> reset_scroll_bars{};
    // The stadium viewer's current stadium file stem, for palette index 10.
    std::string stadium_palette_stem{};
    // Every screen number run, in order (headless traces).
    std::function<void(int screen)> screen_entered{};
    // The program shell's own state (main/shell/), null outside the program.
    ShellState* shell = nullptr;

    RunnerState& runner() { return kit.runner; }
};

// Shows screen n (modulo 256) and returns its key callback's final result. A
// number without a descriptor is not run and gives 257.
int run_screen(ScreenRunner& r, int n);
// Makes n the current screen without running it: with flags holding 2 draws
// it as run_screen does, else only calls its draw callback; then shows the
// pointer and presents.
void redraw_current_screen(ScreenRunner& r, int n, int flags);
// Pictures, scroll-bar reset, draw callback, the arrow pointer and a full
// redraw request.
void draw_current_screen(ScreenRunner& r);
int run_screen_loop(ScreenRunner& r, int n);

// Loads screen n's palette when it needs another than the one in force (or
// its own stadium palette); true when it loaded one (the display is then
// black until the screen fades in).
bool set_screen_palette(ScreenRunner& r, int n);
// Reads extras30\name into the palette buffer; a missing file is fatal.
void load_palette_file(ScreenRunner& r, std::string_view name);
void fade_out(ScreenRunner& r, int pace);
void fade_in(ScreenRunner& r, int pace);

// Loads full-screen picture n (scrns30\ of the CD) into the back and the
// background buffer; a missing or damaged picture is fatal.
void load_screen_picture(ScreenRunner& r, int n);

int poll_screen_event(ScreenRunner& r);
int poll_key_event(ScreenRunner& r);
int poll_key_with_hot_keys(ScreenRunner& r);
int poll_mouse_click(ScreenRunner& r);
int element_at_pointer(ScreenRunner& r);
bool input_pending(ScreenRunner& r);
void flush_keyboard(ScreenRunner& r);

// The usual handling of the menu bar in a key callback: Esc opens it by
// keyboard, a held button over a title by mouse; returns the bar's result
// (code 0 is "Exhibition Game"), or MENU_NOT_OPENED when the event is neither.
constexpr int MENU_NOT_OPENED = -1;
int menu_bar_event(ScreenRunner& r, int event);

}  // namespace vb
