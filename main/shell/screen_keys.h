// The part of a screen's key callback that every screen shares: the menu bar
// (Esc, a held button over its titles), the help topic (580, from the bar or
// as a key) with the redraw after it, the Opt commands 571-576 that only keep
// the screen, and keys of no meaning. A key callback handles its own
// elements first, then hands the event here and handles only what comes back
// as its own.
#pragma once

#include "generic/state.h"

namespace vb {

// Opt commands a screen handles itself (bit of code - 571).
constexpr unsigned OPT_PLAYER_INFO = 1u << 0;   // 571
constexpr unsigned OPT_STAT_VIEWS = 7u << 1;    // 572-574, the statistics views
constexpr unsigned OPT_PRINT = 1u << 4;         // 575
constexpr unsigned OPT_SELECT_TEAM = 1u << 5;   // 576
constexpr unsigned OPT_HELP = 1u << 9;          // 580: the screen's own help (a viewer of its own, or none)

// Where a screen's help topic opens from.
constexpr unsigned char HELP_BAR_AND_KEY = 0;  // the menu's help item and the help key (580)
constexpr unsigned char HELP_BAR_ONLY = 1;     // the menu's item; the key has no meaning there
constexpr unsigned char HELP_NONE = 2;         // nowhere: help keeps the screen as it is

struct ScreenKeys {
    int help_topic = 0;                        // the screen's help topic (its number)
    void (*redraw)(ProgramState&) = nullptr;   // after the help viewer; null: the screen is redrawn whole
    unsigned own = 0;                          // OPT_... the screen handles itself
    bool own_drags = false;                    // a held button off the menu bar is the screen's (scroll bar drags)
    void (*after_menu)(ProgramState&) = nullptr;  // when the menu bar closes with nothing to do; null: no redraw
    unsigned char help_from = HELP_BAR_AND_KEY;  // HELP_...
    bool own_from_bar = false;  // own Opt commands 571-576 only from the menu bar: as keys they keep the screen
};

// What the shared part made of an event: done with the callback's result, or
// the screen's own event to handle (an own Opt command, 580 with OPT_HELP, or
// EVENT_BUTTON_HELD off the menu bar when own_drags).
struct KeyStep {
    bool done = true;
    int code = 0;
};

KeyStep screen_key_shell(ProgramState& state, int event, const ScreenKeys& keys);

// The shared handling of a code the menu bar already gave, for a screen that
// read the bar itself (menu_bar_event): where a code of the bar means
// something of its own there, or every code waits for a question first.
KeyStep screen_menu_code_shell(ProgramState& state, int code, const ScreenKeys& keys);

// The same, for a screen that has nothing of its own to get back: the
// callback's result.
int screen_key_result(ProgramState& state, int event, const ScreenKeys& keys);

}  // namespace vb
