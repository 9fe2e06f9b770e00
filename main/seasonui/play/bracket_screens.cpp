// The post-season watch views: the two brackets (screen 36 when the
// post-season starts with the league series, 37 when it starts with a first
// round of four seeds) and the list of a round's games (screen 33).
#include <array>
#include <cstring>
#include <memory>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/sprites.h"
#include "generic/text.h"
#include "generic/valtext.h"
#include "main/season/postseason.h"
#include "main/season/schedule.h"
#include "main/seasonui/play/internal.h"
#include "main/seasonui/play/play.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

using namespace seasonplay;

namespace {

enum FieldKind { NAME, RECORD, LEAGUE_NAME };
struct BracketField {
    FieldKind kind;
    int league;
    int slot;
};

constexpr std::array<BracketField, 15> kTwoTeam = {{
    {NAME, 0, SLOT_SERIES_A}, {RECORD, 0, SLOT_SERIES_A}, {NAME, 0, SLOT_SERIES_B}, {RECORD, 0, SLOT_SERIES_B},
    {NAME, 1, SLOT_SERIES_A}, {RECORD, 1, SLOT_SERIES_A}, {NAME, 1, SLOT_SERIES_B}, {RECORD, 1, SLOT_SERIES_B},
    {NAME, 0, SLOT_PENNANT},  {RECORD, 0, SLOT_PENNANT},  {NAME, 1, SLOT_PENNANT},  {RECORD, 0, SLOT_OPPONENT},
    {NAME, 0, SLOT_CHAMPION}, {LEAGUE_NAME, 0, 0},        {LEAGUE_NAME, 1, 0},
}};

constexpr std::array<BracketField, 31> kFourTeam = {{
    {NAME, 0, SLOT_SEED1},    {RECORD, 0, SLOT_SEED1},    {NAME, 0, SLOT_SEED4},    {RECORD, 0, SLOT_SEED4},
    {NAME, 0, SLOT_SEED2},    {RECORD, 0, SLOT_SEED2},    {NAME, 0, SLOT_SEED3},    {RECORD, 0, SLOT_SEED3},
    {NAME, 1, SLOT_SEED1},    {RECORD, 1, SLOT_SEED1},    {NAME, 1, SLOT_SEED4},    {RECORD, 1, SLOT_SEED4},
    {NAME, 1, SLOT_SEED2},    {RECORD, 1, SLOT_SEED2},    {NAME, 1, SLOT_SEED3},    {RECORD, 1, SLOT_SEED3},
    {NAME, 0, SLOT_SERIES_A}, {RECORD, 0, SLOT_SERIES_A}, {NAME, 0, SLOT_SERIES_B}, {RECORD, 0, SLOT_SERIES_B},
    {NAME, 1, SLOT_SERIES_A}, {RECORD, 1, SLOT_SERIES_A}, {NAME, 1, SLOT_SERIES_B}, {RECORD, 1, SLOT_SERIES_B},
    {NAME, 0, SLOT_PENNANT},  {RECORD, 0, SLOT_PENNANT},  {NAME, 1, SLOT_PENNANT},  {RECORD, 0, SLOT_OPPONENT},
    {NAME, 0, SLOT_CHAMPION}, {LEAGUE_NAME, 0, 0},        {LEAGUE_NAME, 1, 0},
}};

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};

template <std::size_t N>
constexpr std::array<ScreenElement, N + 1> field_list() {
    std::array<ScreenElement, N + 1> e{};
    for (std::size_t k = 0; k < N; ++k) e[k] = {ELEMENT_FIELD, static_cast<std::int16_t>(1 + 6 * k)};
    return e;
}

// The first league's bracket on the left half, the second league's on the
// right, the final and the champion in the middle, the names of the leagues
// above their halves, under the title and as wide as a half, so that a
// league's or the champion's name in the large font keeps whole. A team
// field has its record field under it.
template <std::size_t N>
constexpr std::array<std::uint16_t, 1 + 6 * N> bracket_data(int picture, const std::array<BracketField, N>& fields) {
    std::array<std::uint16_t, 1 + 6 * N> d{};
    d[0] = static_cast<std::uint16_t>(picture);
    std::array<int, 2> column_rows{};
    for (std::size_t k = 0; k < N; ++k) {
        const BracketField& f = fields[k];
        int top = 0, left = 0, width = 180, height = 16;
        if (f.kind == LEAGUE_NAME) {
            top = 80;
            left = f.league == 0 ? 20 : 330;
            width = 290;
            height = 26;
        } else if (f.slot == SLOT_CHAMPION) {
            top = 400, left = 170, width = 300, height = 26;
        } else if (f.slot == SLOT_PENNANT || f.slot == SLOT_OPPONENT) {
            // The two finalists in the middle: the first league's above.
            const bool second = (f.league == 1) || f.slot == SLOT_OPPONENT;
            top = second ? 300 : 250;
            left = 230;
            if (f.kind == RECORD) top += 18;
        } else {
            int& row = column_rows[static_cast<std::size_t>(f.league)];
            top = 116 + 22 * row++;
            left = f.league == 0 ? 20 : 440;
        }
        put_element(d, static_cast<int>(k), RESTORE_BACKGROUND, top, left, width, height, RESTORE_BACKGROUND);
    }
    return d;
}

constexpr auto kTwoElements = field_list<15>();
constexpr auto kTwoData = bracket_data(37, kTwoTeam);
constexpr auto kFourElements = field_list<31>();
constexpr auto kFourData = bracket_data(38, kFourTeam);

bool finalists_set(const UniverseRecord& u) {
    return u.league[0].postseason[SLOT_PENNANT] != EMPTY_SLOT && u.league[0].postseason[SLOT_OPPONENT] != EMPTY_SLOT;
}

template <std::size_t N>
void draw_bracket(ProgramState& state) {
    Kit& kit = state.runner->kit;
    mask_watch_menu(state, true, true);
    draw_bottom_bar(kit);
    for (std::size_t k = 0; k < N; ++k) draw_element(kit, static_cast<int>(k));
    draw_menu_bar(kit, state);
    if (finalists_set(*state.universe)) draw_bottom_bar(kit);
}

void bracket_text(const UniverseRecord& u, const BracketField& f, TextStyle& style, std::string& text) {
    style = TextStyle{0, 18, 0, ALIGN_RIGHT, 0};
    if (f.kind == LEAGUE_NAME) {
        style.font = SPRITE_FONT_BIT | 5;
        text = u.league[f.league].name.str();
    } else if (f.kind == RECORD) {
        text = series_record_text(u.league[f.league], f.slot);
    } else {
        if (f.slot == SLOT_CHAMPION) style.font = SPRITE_FONT_BIT | 5;
        text = team_name_of_code(u, u.league[f.league].postseason[f.slot]);
    }
}

void enter_watch_bracket2_screen(ProgramState& state) { draw_bracket<15>(state); }
void enter_watch_bracket4_screen(ProgramState& state) { draw_bracket<31>(state); }
void get_watch_bracket2_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    if (element >= 0 && element < 15) bracket_text(*state.universe, kTwoTeam[static_cast<std::size_t>(element)], style, text);
}
void get_watch_bracket4_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    if (element >= 0 && element < 31) bracket_text(*state.universe, kFourTeam[static_cast<std::size_t>(element)], style, text);
}
int pass_key(ProgramState&, int event) { return event; }

// Enter on a bracket's team or record field of a slot that holds a team
// shows the games of that slot's series (view 33) for the rest of the day:
// the league whose record holds the slot, series 1 for the first round's
// seeds 2 and 3, else series 0. The selector keeps view 33 until its first
// selection of another day, which forces the bracket again; the final's
// games are the first league's, as the selector shows once both pennant
// winners are known. A league's name is no series and stays as it is.
template <std::size_t N>
int choose_bracket_series(ProgramState& state, WatchState& w, const std::array<BracketField, N>& fields, int element) {
    if (element < 0 || element >= static_cast<int>(N)) return RESULT_STAY;
    const BracketField& f = fields[static_cast<std::size_t>(element)];
    const UniverseRecord& u = *state.universe;
    if (f.kind == LEAGUE_NAME || u.league[f.league].postseason[f.slot] == EMPTY_SLOT) return RESULT_STAY;
    w.view = WATCH_POSTSEASON;
    w.league = f.league;
    w.series = f.slot == SLOT_SEED2 || f.slot == SLOT_SEED3 ? 1 : 0;
    w.games_day = u.current_day.get();
    return RESULT_STAY;
}

// ========================= post-season games (33) ==========================

constexpr int PG_DATE = 0, PG_TITLE = 1, PG_OTHER_SERIES = 2, PG_OTHER_LEAGUE = 3;
constexpr std::array<ScreenElement, 5> kPgElements = {
    {{ELEMENT_FIELD, 1}, {ELEMENT_FIELD, 7}, {ELEMENT_BUTTON, 13}, {ELEMENT_BUTTON, 19}, {0, 0}}};
constexpr std::array<std::uint16_t, 25> kPgData = {
    36,
    RESTORE_BACKGROUND, 60, 30, 260, 20, RESTORE_BACKGROUND,
    RESTORE_BACKGROUND, 30, 30, 380, 26, RESTORE_BACKGROUND,
    BUTTON_BAR, 446, 120, 180, 28, 0,
    BUTTON_BAR, 446, 340, 180, 28, 0,
};

// What screen 33 shows while it is drawn: the watch state's league and
// series.
struct PlayoffsView {
    int league = 0;
    int series = 0;
};
PlayoffsView& playoffs_view(ProgramState& state) { return state.screens.get<PlayoffsView>(); }

int games_start_day(const UniverseRecord& u, const LeagueRecord& l) {
    if (l.postseason[SLOT_SERIES_A] == EMPTY_SLOT || l.postseason[SLOT_SERIES_B] == EMPTY_SLOT) return u.last_regular_day.get();
    if (l.postseason[SLOT_PENNANT] == EMPTY_SLOT || l.postseason[SLOT_OPPONENT] == EMPTY_SLOT) return u.league_series_day.get();
    return u.final_day.get();
}

void put_text(Kit& kit, int row, int column, const std::string& text, u8 colour = 0) {
    draw_text(kit, TextStyle{0, colour, NO_SHADOW, ALIGN_LEFT, 0}, row, column, text);
}

// The starter a team is expected to send out in row j: rotation slot j mod
// the filled rotation slots, read from the team file.
void draw_watch_playoffs_starters(ProgramState& state, const ScheduleEntry& e, int j, int y) {
    Kit& kit = state.runner->kit;
    const UniverseRecord& u = *state.universe;
    put_text(kit, y - 12, 320, "STARTERS  THROWS", 40);
    auto team = std::make_unique<TeamRecord>();
    const u8 codes[2] = {e.visitor, e.home};
    for (int side = 0; side < 2; ++side) {
        const u8 code = codes[side];
        if (code == NO_TEAM || code >= 253) continue;
        const auto stem = u.league[(code & LEAGUE_B_BIT) ? 1 : 0].team_stems[code & 0x1F].view();
        if (stem.empty()) continue;
        std::memset(team.get(), 0, sizeof *team);
        load_team(state, stem, *team);
        int filled = 0;
        for (u8 p : team->rotation) filled += p < TEAM_PLAYERS ? 1 : 0;
        if (filled == 0) continue;
        const u8 slot = team->rotation[static_cast<std::size_t>(j % filled)];
        if (slot >= TEAM_PLAYERS) continue;
        const PlayerRecord& p = team->block[0].player[slot];
        std::array<char, 32> name{};
        name_text(p, name);
        std::array<char, 4> hand{};
        bats_throws_text(player_throws(p), hand);
        put_text(kit, y + 12 * side, 320, name.data());
        put_text(kit, y + 12 * side, 417, hand.data());
    }
}

void draw_watch_playoffs_games(ProgramState& state) {
    Kit& kit = state.runner->kit;
    const UniverseRecord& u = *state.universe;
    const PlayoffsView& v = playoffs_view(state);
    const LeagueRecord& l = u.league[v.league & 1];
    const bool first_round = l.postseason[SLOT_SERIES_A] == EMPTY_SLOT;
    // The other first-round series' home teams.
    const u8 other_a = l.postseason[v.series == 0 ? SLOT_SEED2 : SLOT_SEED1];
    const u8 other_b = l.postseason[v.series == 0 ? SLOT_SEED3 : SLOT_SEED4];
    int j = 0;
    for (int i = first_entry_on_or_after(l, games_start_day(u, l)); i < SCHEDULE_SLOTS && j < 9; ++i) {
        const ScheduleEntry& e = l.schedule[i];
        if (e.day.get() == 0xFFFF) break;
        if (first_round && e.home != EMPTY_SLOT && (e.home == other_a || e.home == other_b)) continue;
        const int y = 37 * j + 87;
        draw_sprite_frame(kit, 1, (e.flags & SCHED_NIGHT) ? 3 : 2, y, 193, kit.screen().back_buffer());
        kit.screen().add_dirty_rect(y, 193, 24, 30);
        put_text(kit, y, 225, team_name_of_code(u, e.visitor));
        put_text(kit, y + 12, 225, team_name_of_code(u, e.home));
        if (e.flags & SCHED_PLAYED) {
            put_text(kit, y - 12, 320, "R  H  E", 40);
            const int cols[3][2] = {{e.visitor_runs, e.home_runs}, {e.visitor_hits, e.home_hits}, {e.visitor_errors, e.home_errors}};
            for (int c = 0; c < 3; ++c) {
                put_text(kit, y, 320 + 25 * c + (c == 2 ? 1 : 0), std::to_string(cols[c][0]));
                put_text(kit, y + 12, 320 + 25 * c + (c == 2 ? 1 : 0), std::to_string(cols[c][1]));
            }
        } else {
            draw_watch_playoffs_starters(state, e, j, y);
        }
        ++j;
    }
}

void enter_watch_playoffs_screen(ProgramState& state) {
    Kit& kit = state.runner->kit;
    draw_bottom_bar(kit);
    // The rows' area is cleared first: field 0 draws the rows again.
    fill_element_rect(kit, 70, 190, 340, 440, RESTORE_BACKGROUND);
    for (int e = 0; e < 4; ++e) draw_element(kit, e);
    draw_menu_bar(kit, state);
    if (finalists_set(*state.universe)) draw_bottom_bar(kit);
}

void get_watch_playoffs_screen_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const UniverseRecord& u = *state.universe;
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_LEFT, 0};
    if (element == PG_DATE) {
        draw_watch_playoffs_games(state);
        text = date_string(u.current_day.get());
    } else if (element == PG_TITLE) {
        style = TextStyle{SPRITE_FONT_BIT | 4, 0, NO_SHADOW, ALIGN_LEFT, 0};
        text = u.current_day.get() < u.final_day.get() ? u.league[playoffs_view(state).league & 1].name.str() : "CHAMPIONSHIP";
    } else if (element == PG_OTHER_SERIES) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = "OTHER SERIES";
    } else if (element == PG_OTHER_LEAGUE) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = "OTHER LEAGUE";
    }
}

// The poll of screen 33: the menu bar's result is returned as it comes, the
// option codes included; the two buttons switch while their rounds last.
int poll_watch_playoffs(ProgramState& state, WatchState& w) {
    ScreenRunner& r = *state.runner;
    const UniverseRecord& u = *state.universe;
    const int event = poll_screen_event(r);
    if (event == 27 || event == EVENT_BUTTON_HELD) {
        const int code = menu_bar_event(r, event);
        return code == MENU_NOT_OPENED ? RESULT_STAY : code;
    }
    if (event != 13) return RESULT_STAY;
    const int e = r.runner().current_element;
    const LeagueRecord& l = u.league[w.league & 1];
    if (e == PG_OTHER_SERIES && l.postseason[SLOT_SERIES_A] == EMPTY_SLOT && l.postseason[SLOT_SERIES_B] == EMPTY_SLOT) {
        press_button(state, e);
        w.series ^= 1;
    } else if (e == PG_OTHER_LEAGUE && u.league[0].postseason[SLOT_PENNANT] == EMPTY_SLOT &&
               u.league[0].postseason[SLOT_OPPONENT] == EMPTY_SLOT) {
        press_button(state, e);
        w.league ^= 1;
    }
    return RESULT_STAY;
}

}  // namespace

std::string series_record_text(const LeagueRecord& league, int slot) {
    if (slot < 0 || slot >= 9 || league.postseason[slot] == EMPTY_SLOT) return "";
    const int wins = league.series_wins[slot], losses = league.series_losses[slot];
    if (wins + losses == 0) return "";
    return "WON " + std::to_string(wins) + ", LOST " + std::to_string(losses);
}

const ScreenDescriptor& watch_bracket2_screen() {
    static const ScreenDescriptor d{kPictures, kTwoElements, kTwoData, enter_watch_bracket2_screen,
                                    get_watch_bracket2_screen_text, pass_key};
    return d;
}
const ScreenDescriptor& watch_bracket4_screen() {
    static const ScreenDescriptor d{kPictures, kFourElements, kFourData, enter_watch_bracket4_screen,
                                    get_watch_bracket4_screen_text, pass_key};
    return d;
}
const ScreenDescriptor& watch_playoffs_screen() {
    static const ScreenDescriptor d{kPictures, kPgElements, kPgData, enter_watch_playoffs_screen,
                                    get_watch_playoffs_screen_text, pass_key};
    return d;
}

int run_postseason_watch_view(ProgramState& state, WatchState& w, int flags) {
    switch (w.view) {
        case WATCH_POSTSEASON:
            playoffs_view(state) = PlayoffsView{w.league, w.series};
            return run_watch_step(state, WATCH_POSTSEASON, flags, [&] {
                const int result = poll_watch_playoffs(state, w);
                playoffs_view(state) = PlayoffsView{w.league, w.series};
                return result;
            });
        case WATCH_TWO_TEAM_BRACKET:
            return run_watch_step(state, w.view, flags, [&] {
                return poll_watch_view(state, [&](int e) { return choose_bracket_series(state, w, kTwoTeam, e); });
            });
        case WATCH_FOUR_TEAM_BRACKET:
            return run_watch_step(state, w.view, flags, [&] {
                return poll_watch_view(state, [&](int e) { return choose_bracket_series(state, w, kFourTeam, e); });
            });
        default:
            // An unknown view code is shown as the standings.
            w.view = WATCH_DIVISIONS;
            return RESULT_STAY;
    }
}

}  // namespace vb
