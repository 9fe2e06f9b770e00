/*
 * Shows one player of a team on three linked pop-up cards: batting, pitching and fielding. The
 * show functions store the team, slot and overlay in the shell's card state, then run a screen;
 * drawing and text callbacks read that state back, so it must be set before a card runs. The
 * layouts and the callbacks are templates on the screen number and share one numbering: elements 0
 * to 7 are the head, then come the figures, the name and three buttons. The text functions, the
 * layout and the button codes all depend on that numbering and must change together.
 */
#include "main/shell/cards.h"

#include <array>
#include <string>

#include "generic/elements.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "generic/valtext.h"
#include "generic/yesno.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/screen.h"

namespace vb {

namespace {

// ---- layouts ----
//
// Every card: the year, age and experience and the hands and positions in a
// row beside the portrait, the block switch at its end, the name under them,
// the figures in a grid of four columns of ten, the three buttons at the
// bottom. The captions are in the overlay: above the row beside the
// portrait, and in each figure's box at its left in the compact font (the
// boxes are lower than the normal one), the figure standing at the right. The fielder card's columns are the first position's, the second
// position's and the arm, range and catching figures, one row down, under
// the captions of the two positions.

constexpr std::array<ScreenPicture, 2> kPopUp = {{{PICTURE_NONE, 0}, {0, 0}}};

// The number of elements on a card. Everything that counts from the end relies on it: the name is
// element n - 4 and the buttons are the last three.
constexpr int card_elements(int screen) { return screen == PITCHER_CARD_SCREEN ? 51 : screen == BATTER_CARD_SCREEN ? 50 : 26; }

// Fills six words per element: the first style word, top, left, width, height and a closing word
// that is 0 for buttons and RESTORE_BACKGROUND for text. It runs at compile time, so a write past
// the array fails the build.
template <int N>
constexpr auto card_data() {
    constexpr int n = card_elements(N);
    constexpr int name = n - 4;
    std::array<std::uint16_t, 6 * n> d{};
    auto put = [&](int k, int w0, int top, int left, int width, int height) {
        const std::size_t at = 6 * static_cast<std::size_t>(k);
        d[at] = static_cast<std::uint16_t>(w0);
        d[at + 1] = static_cast<std::uint16_t>(top);
        d[at + 2] = static_cast<std::uint16_t>(left);
        d[at + 3] = static_cast<std::uint16_t>(width);
        d[at + 4] = static_cast<std::uint16_t>(height);
        d[at + 5] = w0 == BUTTON_BEVEL || w0 == BUTTON_BAR ? 0 : RESTORE_BACKGROUND;
    };
    const int head[] = {0, 1, 2, 4, 5, 6, 7};
    for (int i = 0; i < 7; ++i) put(head[i], RESTORE_BACKGROUND, 60, 226 + 44 * i, 38, 16);
    put(3, BUTTON_BEVEL, 90, 456, 70, 20);
    put(name, RESTORE_BACKGROUND, 150, 226, 300, 20);
    for (int k = 8; k < name; ++k) {
        // Figures run down a column before moving right. On the batter card element 27 gives i =
        // 19, row 9, column 1, so top 352 and left 206. Row 9 is the last that fits, because its
        // box ends at 366 and the buttons start at 378.
        const int i = k - 8;
        int row = i % 10, column = i / 10;
        // Five rows to a column, starting one row lower. Element 13 gives row 1, column 1, which
        // puts the second position's putouts beside the first position's in element 8.
        if (N == FIELDER_CARD_SCREEN) row = i % 5 + 1, column = i / 5;
        put(k, RESTORE_BACKGROUND, 190 + 18 * row, 96 + 110 * column, 100, 14);
    }
    for (int b = 0; b < 3; ++b) put(name + 1 + b, BUTTON_BAR, 378, 110 + 140 * b, 120, 29);
    return d;
}

// The second value is the index of the element's first word in card_data, so both must keep six
// words per element; element 10 starts at word 60. The array has one entry more than the card has
// elements, and it stays zero.
template <int N>
constexpr auto card_list() {
    constexpr int n = card_elements(N);
    std::array<ScreenElement, n + 1> e{};
    for (int k = 0; k < n; ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k == 3 || k >= n - 3 ? ELEMENT_BUTTON : ELEMENT_FIELD),
                                          static_cast<std::int16_t>(6 * k)};
    return e;
}

constexpr auto kBatterData = card_data<BATTER_CARD_SCREEN>();
constexpr auto kBatterElements = card_list<BATTER_CARD_SCREEN>();
constexpr auto kPitcherData = card_data<PITCHER_CARD_SCREEN>();
constexpr auto kPitcherElements = card_list<PITCHER_CARD_SCREEN>();
constexpr auto kFielderData = card_data<FIELDER_CARD_SCREEN>();
constexpr auto kFielderElements = card_list<FIELDER_CARD_SCREEN>();

// ---- the card being shown (the cards are modal) ----

CardState& card(ProgramState& state) { return shell_of(state).card; }

// Picks the player's line from the block now in view: block 4 while the ratings switch is on,
// otherwise the statistics view 0 to 2, and block 0 for any other view. It is looked up again for
// each text, so a redraw is enough after a change of view. The card's team must be set.
const PlayerRecord& shown(ProgramState& state) {
    const int view = state.runner->runner().stat_view;
    const int block = card(state).ratings ? 4 : (view >= 0 && view <= 2 ? view : 0);
    return card(state).team->block[block].player[card(state).slot];
}

std::string number(std::uint32_t v) {
    std::array<char, 32> b{};
    number_text(v, b);
    return b.data();
}
std::string fixed(std::uint32_t v, int decimals) {
    std::array<char, 32> b{};
    fixed_point_text(v, decimals, b);
    return b.data();
}
std::string position(int p) {
    std::array<char, 32> b{};
    position_text(p, b);
    return b.data();
}
std::string hand(int h) {
    std::array<char, 8> b{};
    bats_throws_text(h, b);
    return b.data();
}
std::string letter(int r) {
    std::array<char, 8> b{};
    rating_letter_text(r, b);
    return b.data();
}
std::string full_name(const PlayerRecord& p) {
    std::string s = p.first_name.str() + " " + p.last_name.str();
    // The cast to unsigned char is required, since toupper is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Elements 0..7 but 3, the same on every card.
bool head_text(const PlayerRecord& p, int e, std::string& t) {
    switch (e) {
        case 0: t = number(p.season_year.get()); return true;
        case 1: t = number(p.age); return true;
        case 2: t = number(p.experience); return true;
        // Element 3 is the switch button and has no text; returning true keeps the card's own
        // switch from looking at it.
        case 3: return true;
        // Batting hand 2 is shown as S here and not passed to the text routine; the throwing hand
        // has no such case.
        case 4: t = player_bats(p) == 2 ? "S" : hand(player_bats(p)); return true;
        case 5: t = hand(player_throws(p)); return true;
        case 6: t = position(p.position); return true;
        case 7: t = position(p.second_position); return true;
        default: return false;
    }
}

// The counts use split 2 of the statistics functions. The three averages from element 37 on each
// take three elements, and (e - 37 + 2) % 3 turns 37, 38, 39 into splits 2, 0, 1, so the split the
// counts use stands first.
std::string batter_text(const PlayerRecord& p, int e) {
    std::string t;
    if (head_text(p, e, t)) return t;
    switch (e) {
        case 8: return number(p.games.get());
        case 9: return number(at_bats(p, 2));
        case 10: return number(p.runs.get());
        case 11: return number(hits(p, 2));
        case 12: return number(doubles(p, 2));
        case 13: return number(triples(p, 2));
        case 14: return number(home_runs(p, 2));
        case 15: return number(p.runs_batted_in.get());
        case 16: return number(walks(p, 2));
        case 17: return number(strikeouts(p, 2));
        case 18: return number(p.stolen_bases.get());
        case 19: return number(p.caught_stealing.get());
        case 20: return number(p.sacrifices.get());
        case 21: return number(ground_ball_rate(p, 2));
        case 22: return number(ground_ball_pull_rate(p, 2));
        case 23: return number(ground_ball_opposite_rate(p, 2));
        case 24: return number(fly_ball_rate(p, 2));
        case 25: return number(fly_ball_pull_rate(p, 2));
        case 26: return number(fly_ball_opposite_rate(p, 2));
        case 27: return number(p.pinch_at_bats.get());
        case 28: return number(p.pinch_hits.get());
        case 29: return number(p.pinch_home_runs.get());
        case 30: return number(static_cast<std::uint32_t>(player_speed(p)));
        case 31: return number(p.power.get());
        case 32: return number(p.bunt.get());
        case 33: return number(p.hit_and_run.get());
        case 34: return number(p.clutch.get());
        case 35: return letter(p.streak.get());
        case 36: return number(p.day_night.get());
        case 37: case 38: case 39: return fixed(batting_average(p, (e - 37 + 2) % 3), 3);
        case 40: case 41: case 42: return fixed(slugging_average(p, (e - 40 + 2) % 3), 3);
        case 43: case 44: case 45: return fixed(on_base_average(p, (e - 43 + 2) % 3), 3);
        case 46: return full_name(p);
        case 47: return "DONE";
        case 48: return "PITCHING";
        case 49: return "FIELDING";
        default: return {};
    }
}

// Elements 8 to 12 read index 0 of the fielding arrays, the first position, and 13 to 17 index 1,
// the second. Elements 18 to 21 do not depend on the position.
std::string fielder_text(const PlayerRecord& p, int e) {
    std::string t;
    if (head_text(p, e, t)) return t;
    switch (e) {
        case 8: case 13: return number(p.putouts[e == 8 ? 0 : 1].get());
        case 9: case 14: return number(p.assists[e == 9 ? 0 : 1].get());
        case 10: case 15: return number(p.errors[e == 10 ? 0 : 1].get());
        case 11: case 16: return number(p.double_plays[e == 11 ? 0 : 1].get());
        case 12: case 17: return fixed(fielding_percentage(p, e == 12 ? 0 : 1), 3);
        case 18: return number(p.arm.get());
        case 19: return number(p.range.get());
        case 20: return number(p.passed_balls.get());
        case 21: return fixed(throw_out_percent(p, 2), 2);
        case 22: return full_name(p);
        case 23: return "DONE";
        case 24: return "BATTING";
        case 25: return "PITCHING";
        default: return {};
    }
}

// Works like the batter's text, but several ratings are packed two to a byte and must be split
// first. Averages follow the same 2, 0, 1 order of splits.
std::string pitcher_text(const PlayerRecord& p, int e) {
    std::string t;
    if (head_text(p, e, t)) return t;
    // The rating digits, in the nibbles of +230 to +234.
    const std::array<int, 7> digits = {p.pitch_clutch_streak >> 4, p.pickoff_day_night >> 4, p.release_fastball & 15,
                                       p.release_fastball >> 4,   p.curve_change & 15,       p.curve_change >> 4,
                                       p.fourth_quality_flags & 15};
    switch (e) {
        case 8: {
            std::array<char, 16> b{};
            // The low nibble is shifted by 3 to reach its texts in the shared routine, so a nibble
            // of 2 asks for text 5.
            hand_or_month_text(3 + (p.fourth_pitch & 15), b);
            return b.data();
        }
        case 9: return number(p.wins.get());
        case 10: return number(p.losses.get());
        case 11: return fixed(earned_run_average(p, 2), 2);
        case 12: return number(p.appearances.get());
        case 13: return number(p.starts.get());
        case 14: return number(p.complete_games.get());
        case 15: return number(p.shutouts.get());
        case 16: return number(p.saves.get());
        case 17: return fixed(p.innings.get(), 1);
        case 18: return number(hits_allowed(p, 2));
        case 19: return number(doubles_allowed(p, 2));
        case 20: return number(triples_allowed(p, 2));
        case 21: return number(home_runs_allowed(p, 2));
        case 22: return number(walks_allowed(p, 2));
        case 23: return number(pitcher_strikeouts(p, 2));
        case 24: return number(p.balks.get());
        case 25: return number(p.wild_pitches.get());
        case 26: return number(p.control.get());
        case 27: return number(p.velocity.get());
        case 28: return number(p.endurance.get());
        case 36: return letter(p.pitch_clutch_streak & 15);
        case 37: return number(static_cast<std::uint32_t>(p.pickoff_day_night & 15));
        case 38: case 39: case 40: return fixed(opponent_batting_average(p, (e - 38 + 2) % 3), 3);
        case 41: case 42: case 43: return fixed(opponent_slugging_average(p, (e - 41 + 2) % 3), 3);
        case 44: case 45: case 46: return fixed(opponent_on_base_average(p, (e - 44 + 2) % 3), 3);
        case 47: return full_name(p);
        case 48: return "DONE";
        case 49: return "BATTING";
        case 50: return "FIELDING";
        default:
            if (e >= 29 && e <= 35) return number(static_cast<std::uint32_t>(digits[static_cast<std::size_t>(e - 29)]));
            return {};
    }
}

std::string text_of(ProgramState& state, int screen, int e) {
    // Without a team in the card state there is no player to read, so every element is empty.
    if (!card(state).team) return {};
    const PlayerRecord& p = shown(state);
    if (screen == BATTER_CARD_SCREEN) return batter_text(p, e);
    if (screen == PITCHER_CARD_SCREEN) return pitcher_text(p, e);
    return fielder_text(p, e);
}

// The caller's overlay number is the first of three in a row: the batter card's, then the
// pitcher's, then the fielder's.
int overlay_of(ProgramState& state, int screen) {
    return card(state).overlay + (screen == PITCHER_CARD_SCREEN ? 1 : screen == FIELDER_CARD_SCREEN ? 2 : 0);
}

// Draws the whole card again, both on opening and after a change of view or switch. The overlay
// picture goes first because it carries the captions and would cover text drawn before it. The
// menu bar comes last, after the mask has changed its items.
template <int N>
void draw_card(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    mask_menu_items(r.menus, -2);  // the stat views stay, Player Info goes
    draw_overlay_picture(state, overlay_of(state, N), CARD_OVERLAY_X, CARD_OVERLAY_Y);
    // Taken from block 0 whatever block is in view, so the portrait stays the same while the
    // figures change.
    const int portrait = card(state).team->block[0].player[card(state).slot].portrait.get();
    draw_portrait(state, r.kit.screen(), portrait, 48, N == FIELDER_CARD_SCREEN ? 90 : 89);
    const int n = card_elements(N);
    for (int e = 0; e < n; ++e) {
        if (e == 3 || e >= n - 3) draw_element(r.kit, e);
        else draw_element_text(r.kit, e, 0, false);
    }
    draw_menu_bar(r.kit, state);
}

template <int N>
void card_text_callback(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    // The figures of the grid stand at the right of their boxes, clear of
    // their captions.
    style = TextStyle{3, 0, NO_SHADOW, static_cast<u8>(element >= 8 ? ALIGN_RIGHT : ALIGN_LEFT), 0};
    // The name is numbered after the figures and would get their right alignment, so its style
    // replaces the one above.
    if (element == card_elements(N) - 4) style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    text = text_of(state, N, element);
}

// The statistics views and print, from the menu bar or as keys, are the
// card's own; help and the other Opt commands keep it.
constexpr ScreenKeys kCardKeys{BATTER_CARD_SCREEN, nullptr, OPT_STAT_VIEWS | OPT_PRINT | OPT_HELP};

// The three buttons' results on each card: DONE, then the other two cards.
template <int N>
int card_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    const int n = card_elements(N);
    int result = RESULT_STAY;
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e == 3) {
            // Only the flag changes here; the redraw then fetches all the figures from the other
            // block.
            card(state).ratings = !card(state).ratings;
            draw_card<N>(state);
        } else if (e >= n - 3 && e < n) {
            draw_element_pressed(r.kit, e);
            // Presented at once, because the result ends this card and the pressed button would
            // otherwise not be seen.
            r.kit.screen().present_screen();
            // 256 is DONE, 257 leads to the pitcher card, 258 to the fielder card and 259 to the
            // batter card. The order must match the button labels in the text functions: on the
            // batter card element 48 is PITCHING, 48 - 47 = 1, so the code is 257.
            static constexpr int kBatter[] = {256, 257, 258}, kPitcher[] = {256, 259, 258}, kFielder[] = {256, 259, 257};
            const int* codes = N == BATTER_CARD_SCREEN ? kBatter : N == PITCHER_CARD_SCREEN ? kPitcher : kFielder;
            result = codes[e - (n - 3)];
        }
    } else if (const KeyStep step = screen_key_shell(state, event, kCardKeys); step.done) {
        result = step.code;
    } else if (step.code >= 572 && step.code <= 574) {
        draw_card<N>(state);  // the view changed
    } else if (step.code == 575) {
        std::string name;
        const int asked = ask_print_destination(state, name);
        // Only DONE prints, and STAY returns to the card without printing. Any other answer from
        // the prompt is passed on and closes the card too.
        if (asked != RESULT_STAY && asked != RESULT_DONE) {
            result = asked;
        } else {
            // Puts this card's elements and screen number back after the prompt, before the
            // printing and the redraw that depend on them.
            select_screen_elements(r.kit, N);
            r.runner().screen_number = N;
            if (asked == RESULT_DONE) print_screen_text(state, N == PITCHER_CARD_SCREEN ? 'F' : N, name);
            Screen& s = r.kit.screen();
            draw_card<N>(state);
            s.present_screen();
        }
    }
    // Takes back the menu mask set by draw_card, on every way out of the card.
    if (result != RESULT_STAY) mask_menu_items(r.menus, -1);
    return result;
}

// The elements, the data and the three callbacks of a descriptor must be for the same card, since
// each works out element numbers from that card's count.
const ScreenDescriptor kBatter{kPopUp, kBatterElements, kBatterData, draw_card<BATTER_CARD_SCREEN>,
                               card_text_callback<BATTER_CARD_SCREEN>, card_key<BATTER_CARD_SCREEN>};
const ScreenDescriptor kPitcher{kPopUp, kPitcherElements, kPitcherData, draw_card<PITCHER_CARD_SCREEN>,
                                card_text_callback<PITCHER_CARD_SCREEN>, card_key<PITCHER_CARD_SCREEN>};
const ScreenDescriptor kFielder{kPopUp, kFielderElements, kFielderData, draw_card<FIELDER_CARD_SCREEN>,
                                card_text_callback<FIELDER_CARD_SCREEN>, card_key<FIELDER_CARD_SCREEN>};

int run_card(ProgramState& state, int screen) {
    // A selection left from the card before would name something else here: 48 is PITCHING on the
    // batter card but DONE on the pitcher card.
    runner_of(state).runner().current_element = NO_ELEMENT;
    return run_screen(runner_of(state), screen);
}

}  // namespace

const ScreenDescriptor& batter_card_screen() { return kBatter; }
const ScreenDescriptor& pitcher_card_screen() { return kPitcher; }
const ScreenDescriptor& fielder_card_screen() { return kFielder; }

// Opens the pitcher card first for a player whose position is 0, else the batter card, and moves
// between the cards until a result other than the three card codes comes back. The card state is
// set once, so the ratings switch carries over from card to card. The state keeps a pointer to the
// team, which must outlive the call. A slot outside the team shows nothing.
int show_batter_card(ProgramState& state, const TeamRecord& team, int slot, int overlay) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return RESULT_STAY;
    ScreenRunner& r = runner_of(state);
    const int view = r.runner().stat_view;
    card(state) = CardState{&team, slot, overlay, false};
    int result = run_card(state, team.block[0].player[slot].position == 0 ? PITCHER_CARD_SCREEN : BATTER_CARD_SCREEN);
    for (;;) {
        if (result == 257) result = run_card(state, PITCHER_CARD_SCREEN);
        else if (result == 258) result = run_card(state, FIELDER_CARD_SCREEN);
        else if (result == 259) result = run_card(state, BATTER_CARD_SCREEN);
        else break;
    }
    // The view can be changed while a card is up, so the caller's view is put back in both the
    // runner and the menus, which each keep a copy.
    r.runner().stat_view = view;
    r.menus.stat_view = view;
    // DONE closes only the card, so the calling screen is told to stay; other results pass through
    // for it to act on.
    return result == RESULT_DONE ? RESULT_STAY : result;
}

// Runs the one card without the loop of show_batter_card, so the codes 256 to 259 of its buttons
// reach the caller, and a changed statistics view stays in force.
int show_pitcher_card(ProgramState& state, const TeamRecord& team, int slot, int overlay) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return RESULT_STAY;
    card(state) = CardState{&team, slot, overlay, false};
    return run_card(state, PITCHER_CARD_SCREEN);
}

// Opens the fielder card, whatever the player's position, and likewise returns the button codes
// unhandled.
int show_player_card(ProgramState& state, const TeamRecord& team, int slot, int overlay) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return RESULT_STAY;
    card(state) = CardState{&team, slot, overlay, false};
    return run_card(state, FIELDER_CARD_SCREEN);
}

// Gives the text an element would show without drawing anything. It reads the current card state
// and view, so the result is empty until a card has been set up.
std::string card_text(ProgramState& state, int screen, int element) { return text_of(state, screen, element); }

}  // namespace vb
