/*
 * Shows a scrolling list of strategy topics beside a scroll bar and plays the clip of the topic
 * chosen. Entering resets the shared StrategyClipsState, stops the music and masks menu items; the
 * key function lifts the music ban and sets the mask again when its result ends the screen. In
 * between, that state carries the scroll position and the clip waiting to play. A row stands for
 * topic top plus row number, in drawing and choosing alike.
 */
#include "main/shell/clips.h"

#include <cctype>
#include <string>

#include "generic/elements.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/sound.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/yesno.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "main/shell/video.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

// Clip numbers do not follow the list index: 5, 6 and 23 do not occur, so index 4 plays clip 7.
// Keep each text with its number when moving entries.
const std::array<StrategyTopic, STRATEGY_TOPICS> STRATEGY_TOPIC_LIST = {{
    {"SPEED VS. POWER", 1},       {"DEFENSE VS. OFFENSE", 2}, {"BATTING ORDER", 3},      {"LEADOFF MAN", 4},
    {"SUPER STARS", 7},           {"POST SEASON GAMES", 8},   {"PITCHING TIPS", 9},      {"STARTERS/RELIEVERS", 10},
    {"NOT ENOUGH STARTERS", 11},  {"USING THE BULLPEN", 12},  {"PITCHER STRUGGLING", 13}, {"YOUR SETUP MAN", 14},
    {"CLOSERS", 15},              {"USING THE BENCH", 16},    {"PINCH RUNNERS", 17},     {"AGGRESSIVE RUNNING", 18},
    {"HIT AND RUN", 19},          {"SACRIFICE BUNTS", 20},    {"INTENTIONAL WALKS", 21}, {"SQUEEZE PLAY", 22},
    {"INFIELD DEPTH", 24},        {"EXTREME DEFENSES", 25},   {"BUNT DEFENSES", 26},     {"PITCH AROUND", 27},
    {"PITCHOUT", 28},             {"POST SEASON", 29},        {"ALL-STAR MATCHUP", 30},  {"ROSTER EXPANSION", 31},
    {"STARTER'S DAY OFF", 32},    {"ASYMMETRICAL STADIUMS", 33}, {"BRIGHTWELL", 34},
}};

namespace {

constexpr int ROWS = 10;
constexpr int LEAVE_ELEMENT = 10;
constexpr int BAR_X = 380;
constexpr int BAR_TOP = 214;
// Ten rows of ten pixels starting at 214 end at 313, so the bar is as tall as the list.
constexpr int BAR_BOTTOM = 313;
constexpr int LEAVE_PRESSED_FRAME = 19;
constexpr int NO_CLIP = 255;

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};
constexpr std::array<ScreenElement, 12> make_elements() {
    std::array<ScreenElement, 12> e{};
    for (int k = 0; k < 11; ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k < ROWS ? ELEMENT_FIELD : ELEMENT_BUTTON),
                                          static_cast<std::int16_t>(1 + 6 * k)};
    return e;
}
// The rows beside the scroll bar, ten pixels apart; the leave button (its
// face is in the picture) above them.
constexpr std::array<std::uint16_t, 1 + 6 * 11> make_data() {
    std::array<std::uint16_t, 1 + 6 * 11> d{};
    // Word 0 is the picture number that redraw_with_picture also loads, which is why element
    // offsets start at 1: row 3 has its words at 19 and its top at 244.
    d[0] = 79;
    for (int k = 0; k < ROWS; ++k) {
        const std::size_t at = 1 + 6 * static_cast<std::size_t>(k);
        d[at] = RESTORE_BACKGROUND;
        d[at + 1] = static_cast<std::uint16_t>(BAR_TOP + 10 * k);
        d[at + 2] = 200;
        d[at + 3] = 178;
        d[at + 4] = 10;
        d[at + 5] = RESTORE_BACKGROUND;
    }
    const std::array<std::uint16_t, 6> leave = {BUTTON_PICTURE_ONLY, 157, 204, 120, 30, 0};
    for (std::size_t i = 0; i < leave.size(); ++i) d[1 + 6 * ROWS + i] = leave[i];
    return d;
}
constexpr auto kElements = make_elements();
constexpr auto kData = make_data();

using Clips = StrategyClipsState;
Clips& clips(ProgramState& state) { return shell_of(state).clips; }

void draw_parts(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    draw_scroll_bar(r.kit, BAR_TOP, BAR_BOTTOM, BAR_X, ROWS, STRATEGY_TOPICS, clips(state).top);
    for (int e = 0; e <= LEAVE_ELEMENT; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void enter_strategy_clips(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    r.runner().current_element = NO_ELEMENT;
    clips(state) = Clips{};
    mask_menu_items_c(r.menus, -3);
    mask_opt_for_plain_screen(r.menus);
    stop_music(r.sound);
    set_music_allowed(r.sound, false);
    draw_parts(state);
}

// After a clip: the screen with its picture again.
void redraw_with_picture(ProgramState& state) {
    // This does not go through enter_strategy_clips, which would reset the state, so the list
    // keeps its scroll position after a clip.
    ScreenRunner& r = runner_of(state);
    select_screen_elements(r.kit, STRATEGY_CLIPS_SCREEN);
    r.runner().screen_number = STRATEGY_CLIPS_SCREEN;
    mask_opt_for_plain_screen(r.menus);
    load_screen_picture(r, 79);
    draw_parts(state);
    r.kit.screen().present_screen();
}

void clips_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    const int row = clips(state).top + element;
    if (element >= 0 && element < ROWS && row < STRATEGY_TOPICS) text = STRATEGY_TOPIC_LIST[static_cast<std::size_t>(row)].text;
}

// Help and the Opt commands keep the list.
constexpr ScreenKeys kKeys{STRATEGY_CLIPS_SCREEN, nullptr, OPT_HELP};

int clips_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    Clips& c = clips(state);
    int result = RESULT_STAY;
    // A chosen clip plays at the next call, so the pressed row shows first.
    if (c.pending != NO_CLIP) {
        play_numbered_clip(state, c.pending);
        // Cleared so that the clip plays once; the call then goes on to handle its own event.
        c.pending = NO_CLIP;
        redraw_with_picture(state);
        set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, true);
    }
    Screen& screen = r.kit.screen();
    const bool on_title = menu_title_at(state, pointer_hit_x(screen), pointer_hit_y(screen)) != 0;
    // A held button away from the menu titles is offered to the scroll bar, and unless that
    // answers 13 the press ends here. With 13 it goes on as a choice of the current element, so
    // below this block EVENT_BUTTON_HELD can only mean a press on a title.
    if (event == EVENT_BUTTON_HELD && !on_title) {
        if (handle_scroll_bar_mouse(r.kit, c.top, c.percent, BAR_X, BAR_TOP, BAR_BOTTOM, STRATEGY_TOPICS, ROWS) != 13)
            return RESULT_STAY;
        event = 13;
    }
    if (event == 27 || event == EVENT_BUTTON_HELD) {
        result = screen_key_result(state, event, kKeys);
    } else if (event == 13) {
        const int e = r.runner().current_element;
        if (e >= 0 && e < ROWS && c.top + e < STRATEGY_TOPICS) {
            draw_element_pressed(r.kit, e);
            screen.present_screen();
            // With top at 12 and row 3 this is index 15, so clip 18 waits for the next call.
            c.pending = STRATEGY_TOPIC_LIST[static_cast<std::size_t>(c.top + e)].clip;
        } else if (e == LEAVE_ELEMENT) {
            // The button's normal face is part of the picture, so its pressed look is a sprite
            // placed at the same top and left as in make_data.
            draw_sprite_frame(r.kit, MISC2_SET, LEAVE_PRESSED_FRAME, 157, 204, screen.back_buffer());
            screen.present_screen();
            result = RESULT_DONE;
        } else if (is_scroll_command(e)) {
            // The current element can also hold a scroll command instead of a row. This list keeps
            // no selection, so scroll_list gets a throwaway variable.
            int selected = NO_ELEMENT;
            scroll_list(r.kit, c.top, c.percent, e, STRATEGY_TOPICS, 0, ROWS, BAR_TOP, BAR_BOTTOM, BAR_X, selected, 0);
            draw_parts(state);
        }
    }
    // Leaving by the button or by a menu command passes here, since the early return above gives
    // RESULT_STAY. Music is allowed again, but not started here.
    if (result != RESULT_STAY) {
        mask_menu_items_c(r.menus, -1);
        set_music_allowed(r.sound, true);
    }
    return result;
}

const ScreenDescriptor kClips{kPictures, kElements, kData, enter_strategy_clips, clips_text, clips_key};

}  // namespace

const ScreenDescriptor& strategy_clips_screen() { return kClips; }

int show_strategy_clips(ProgramState& state) { return run_screen(runner_of(state), STRATEGY_CLIPS_SCREEN); }

}  // namespace vb
