/*
 * Runs modal pop-ups in which the user takes one team, marks several teams or picks a position.
 * For teams, lay_out_teams reads the universe and the team files into a table with one team code
 * per button, kept in the shell's ChooserState, and the draw, text and key functions look
 * everything up there. That step must come before run_screen, because it also decides between the
 * divided and the undivided screen. Event 13 acts on the runner's current element, and other
 * events go to the shared menu keys. RESULT_STAY keeps a pop-up open; another result goes back to
 * the caller.
 */
#include "main/shell/choosers.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/yesno.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/screen.h"

namespace vb {

namespace {

constexpr int DIVIDED_BUTTONS = 48;
constexpr int UNDIVIDED_BUTTONS = 20;
constexpr int CHOOSER_OVERLAY = 3;
constexpr int UNDIVIDED_OVERLAY = 107;
constexpr int OVERLAY_X = 39;
constexpr int OVERLAY_Y = 79;
constexpr int POSITION_OVERLAY = 40;

// ---- layouts ----

constexpr std::array<ScreenPicture, 2> kPopUp = {{{PICTURE_NONE, 0}, {0, 0}}};

// The first entries, as many as buttons says, become buttons and the rest fields. The second
// number is where the element's six words start in the data array, so element 34 points at word
// 204. The one extra entry stays {0, 0}, like the closing entry of kPopUp.
template <std::size_t N>
constexpr std::array<ScreenElement, N + 1> element_list(int buttons) {
    std::array<ScreenElement, N + 1> e{};
    for (int k = 0; k < static_cast<int>(N); ++k)
        e[static_cast<std::size_t>(k)] = {static_cast<std::int16_t>(k < buttons ? ELEMENT_BUTTON : ELEMENT_FIELD),
                                          static_cast<std::int16_t>(6 * k)};
    return e;
}

// Writes the six words of element k at the offset element_list gives it, so both must keep the
// step of six. Note the order: top before left, but width before height.
constexpr void put(std::uint16_t* d, int k, int w0, int top, int left, int width, int height) {
    std::uint16_t* w = d + 6 * k;
    w[0] = static_cast<std::uint16_t>(w0);
    w[1] = static_cast<std::uint16_t>(top);
    w[2] = static_cast<std::uint16_t>(left);
    w[3] = static_cast<std::uint16_t>(width);
    w[4] = static_cast<std::uint16_t>(height);
    w[5] = w0 == BUTTON_BEVEL ? 0 : RESTORE_BACKGROUND;
}

// With divisions: six columns of eight, league A's three groups then
// league B's; the league names above their columns and the prompt below.
constexpr std::array<std::uint16_t, 6 * 51> divided_data() {
    std::array<std::uint16_t, 6 * 51> d{};
    // Numbers run down a column, then across the groups, then the leagues. League 1, group 1, row
    // 2 is element 24 + 8 + 2 = 34, at top 112 + 68 = 180 and left 45 + 92 * 4 = 413.
    // lay_out_teams numbers its buttons by the same formula, so the two must change together.
    for (int league = 0; league < 2; ++league)
        for (int group = 0; group < 3; ++group)
            for (int k = 0; k < 8; ++k)
                put(d.data(), league * 24 + group * 8 + k, BUTTON_BEVEL, 112 + 34 * k, 45 + 92 * (league * 3 + group),
                    88, 30);
    for (int league = 0; league < 2; ++league) put(d.data(), 48 + league, 0xFFFF, 86, 45 + 276 * league, 272, 22);
    put(d.data(), 50, 0xFFFF, 392, 45, 548, 24);
    return d;
}

// Undivided: two columns of ten.
constexpr std::array<std::uint16_t, 6 * 23> undivided_data() {
    std::array<std::uint16_t, 6 * 23> d{};
    for (int league = 0; league < 2; ++league)
        for (int k = 0; k < 10; ++k) put(d.data(), league * 10 + k, BUTTON_BEVEL, 112 + 27 * k, 59 + 276 * league, 250, 25);
    for (int league = 0; league < 2; ++league) put(d.data(), 20 + league, 0xFFFF, 86, 45 + 276 * league, 272, 22);
    put(d.data(), 22, 0xFFFF, 392, 45, 548, 24);
    return d;
}

// The position chooser: one column of seventeen, under the menu bar that
// the pop-up's top lies beneath.
constexpr std::array<std::uint16_t, 6 * 17> position_data() {
    std::array<std::uint16_t, 6 * 17> d{};
    for (int k = 0; k < 17; ++k) put(d.data(), k, BUTTON_BEVEL, 32 + 19 * k, 258, 124, 18);
    return d;
}

constexpr auto kDividedElements = element_list<51>(DIVIDED_BUTTONS);
constexpr auto kDividedData = divided_data();
constexpr auto kUndividedElements = element_list<23>(UNDIVIDED_BUTTONS);
constexpr auto kUndividedData = undivided_data();
constexpr auto kPositionElements = element_list<17>(17);
constexpr auto kPositionData = position_data();

// Indexed by element number. position_key returns 1000 plus that index, so reordering the captions
// changes what a result means; CANCEL at index 16 gives 1016, which is POSITION_CANCEL.
constexpr std::array<std::string_view, 17> kPositionCaptions = {
    "ALL BATTERS",   "STARTER",        "FIRST BASEMEN", "LEFT FIELDER",   "ALL PITCHERS",      "CLOSER",
    "SECOND BASEMEN", "CENTER FIELDER", "INFIELDER",    "MIDDLE RELIEF",  "THIRD BASEMEN",     "RIGHT FIELDER",
    "OUTFIELDER",    "CATCHER",        "SHORTSTOP",     "DESIGNATED HITTER", "CANCEL"};

// ---- the chooser's state while it runs (it is modal) ----

ChooserState& chooser(ProgramState& state) { return shell_of(state).chooser; }

// The number of team buttons in the current layout, and also the element number of the first
// league name: the three text elements follow the buttons, as 48 to 50 or 20 to 22.
int buttons(ProgramState& state) { return chooser(state).divided ? DIVIDED_BUTTONS : UNDIVIDED_BUTTONS; }

bool is_marked(ProgramState& state, u8 code) {
    return std::find(chooser(state).marked.begin(), chooser(state).marked.begin() + chooser(state).marked_count, code) !=
           chooser(state).marked.begin() + chooser(state).marked_count;
}

// Fills the buttons from the universe: every team file is read once for its
// division (+60) and its manager mode (+48).
void lay_out_teams(ProgramState& state) {
    chooser(state).divided = !leagues_are_undivided(*state.universe);
    // A button that gets no team below keeps NO_TEAM, which the drawing and key functions test
    // for.
    chooser(state).team.fill(NO_TEAM);
    chooser(state).human.fill(false);
    const bool challenge = state.universe->gm_challenge == 1;
    auto scratch = std::make_unique<TeamRecord>();
    for (int league = 0; league < 2; ++league) {
        const LeagueRecord& l = state.universe->league[league];
        std::array<int, LEAGUE_TEAMS> division{};
        std::array<bool, LEAGUE_TEAMS> human{};
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
            if (l.team_stems[slot].view().empty()) continue;
            // One record serves all slots, so it is cleared before each load to keep the preceding
            // team's division and mode out of a read that fails.
            std::memset(scratch.get(), 0, sizeof *scratch);
            load_team(state, l.team_stems[slot].view(), *scratch);
            // A team that cannot be read still gets its button (in division
            // 0), so that choosing it says why it cannot be taken.
            if (!team_was_read(*scratch, l.team_stems[slot].view())) std::memset(scratch.get(), 0, sizeof *scratch);
            division[static_cast<std::size_t>(slot)] = scratch->division;
            human[static_cast<std::size_t>(slot)] = challenge && scratch->era_class == 1;
        }
        const u8 league_bit = league == 1 ? LEAGUE_B_BIT : 0;
        auto place = [&](int button, int slot) {
            // Slot and league share one byte: slot 5 of the second league becomes 0x25. Readers
            // split it again with 0x1F and LEAGUE_B_BIT.
            chooser(state).team[static_cast<std::size_t>(button)] = static_cast<u8>(slot | league_bit);
            chooser(state).human[static_cast<std::size_t>(button)] = human[static_cast<std::size_t>(slot)];
        };
        if (chooser(state).divided) {
            // Division numbers in column order. Division 0 comes last, and an unreadable team
            // lands there too, since its record was zeroed.
            static constexpr std::array<int, 3> kGroups = {1, 2, 0};
            for (int g = 0; g < 3; ++g) {
                int k = 0;
                // The limit of eight keeps a ninth team from running into the next group's
                // buttons. k advances just for matching teams, so the used buttons sit together at
                // the top of the column.
                for (int slot = 0; slot < LEAGUE_TEAMS && k < 8; ++slot)
                    if (!l.team_stems[slot].view().empty() && division[static_cast<std::size_t>(slot)] == kGroups[static_cast<std::size_t>(g)])
                        place(league * 24 + g * 8 + k++, slot);
            }
        } else {
            int k = 0;
            for (int slot = 0; slot < LEAGUE_TEAMS && k < 10; ++slot)
                if (!l.team_stems[slot].view().empty()) place(league * 10 + k++, slot);
        }
    }
}

// A marked team is shown as a pressed button. choose_key also calls this to bring a button back up
// after a failed load, which works because nothing is marked in that chooser.
void draw_button(ProgramState& state, Kit& kit, int e) {
    const u8 code = chooser(state).team[static_cast<std::size_t>(e)];
    if (code == NO_TEAM) return;  // a button without a team is not shown and does nothing
    if (is_marked(state, code)) draw_element_pressed(kit, e);
    else draw_element(kit, e);
}

void draw_chooser(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    draw_overlay_picture(state, chooser(state).divided ? CHOOSER_OVERLAY : UNDIVIDED_OVERLAY, OVERLAY_X, OVERLAY_Y);
    for (int e = 0; e < buttons(state); ++e) draw_button(state, r.kit, e);
    for (int e = buttons(state); e < buttons(state) + 3; ++e) draw_element_text(r.kit, e, 0, false);
    draw_menu_bar(r.kit, state);
}

// Supplies style and caption for one element. Buttons go through their team code to the league's
// team names; the three elements after them give the two league names and the prompt. An empty
// button returns with text untouched.
void chooser_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    if (element < buttons(state)) {
        const u8 code = chooser(state).team[static_cast<std::size_t>(element)];
        if (code == NO_TEAM) return;
        const LeagueRecord& l = state.universe->league[(code & LEAGUE_B_BIT) ? 1 : 0];
        text = l.team_names[code & 0x1F].str();
        // A human-managed team of the challenge is drawn in the marked colour.
        if (chooser(state).human[static_cast<std::size_t>(element)]) style.colour = 4;
        return;
    }
    style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
    if (element == buttons(state) || element == buttons(state) + 1) text = state.universe->league[element - buttons(state)].name.str();
    else if (element == buttons(state) + 2) text = chooser(state).prompt;
}

// Esc and a press on a title run the menu bar; its Opt and help codes, and
// the function keys themselves, keep the chooser (help opens no viewer here).
constexpr ScreenKeys kChooserKeys{CHOOSE_TEAM_SCREEN, nullptr, OPT_HELP};

int chooser_menu(ProgramState& state, int event) { return screen_key_result(state, event, kChooserKeys); }

// Takes the team on the current button as the user's team. The file is read into a separate record
// first, so the stored code and the user-team buffer change together, and just after a successful
// read.
int choose_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    if (event != 13) return chooser_menu(state, event);
    const int e = r.runner().current_element;
    if (e < 0 || e >= buttons(state)) return RESULT_STAY;
    const u8 code = chooser(state).team[static_cast<std::size_t>(e)];
    if (code == NO_TEAM) return RESULT_STAY;
    draw_element_pressed(r.kit, e);
    r.kit.screen().present_screen();
    const LeagueRecord& l = state.universe->league[(code & LEAGUE_B_BIT) ? 1 : 0];
    // A team whose file cannot be read is not taken: the chooser says so and
    // stays, and the user's team stays what it was.
    auto team = std::make_unique<TeamRecord>();
    std::memset(team.get(), 0, sizeof *team);
    load_team(state, l.team_stems[code & 0x1F].view(), *team);
    if (!team_was_read(*team, l.team_stems[code & 0x1F].view())) {
        const auto m = unreadable_team_message(l.team_stems[code & 0x1F].view());
        message_box(r.kit, m[0], m[1], m[2], MESSAGE_BOX_WAIT);
        draw_button(state, r.kit, e);
        return RESULT_STAY;
    }
    state.system->user_team = code;
    *state.user_team = *team;
    if (state.runner->shell) shell_of(state).user_team_loaded = true;
    return RESULT_DONE;
}

// Toggles the mark on the current button's team and ends the screen once marked_count reaches
// wanted. With wanted at 2, marking A, unmarking A and then marking B and C ends on C, with B and
// C listed.
int flag_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    if (event != 13) return chooser_menu(state, event);
    const int e = r.runner().current_element;
    if (e < 0 || e >= buttons(state)) return RESULT_STAY;
    const u8 code = chooser(state).team[static_cast<std::size_t>(e)];
    if (code == NO_TEAM) return RESULT_STAY;
    auto& m = chooser(state).marked;
    const auto end = m.begin() + chooser(state).marked_count;
    if (const auto at = std::find(m.begin(), end, code); at != end) {
        // Closes the gap so that the order of marking is kept: {3, 0x21, 7} without 0x21 becomes
        // {3, 7, NO_TEAM}. Shifting the whole tail and refilling the last entry keeps NO_TEAM
        // behind the marks, which flag_team_players relies on when it copies the array.
        std::copy(at + 1, m.end(), at);
        m.back() = NO_TEAM;
        --chooser(state).marked_count;
    } else if (chooser(state).marked_count < static_cast<int>(m.size())) {
        m[static_cast<std::size_t>(chooser(state).marked_count++)] = code;
    }
    draw_button(state, r.kit, e);
    return chooser(state).marked_count >= chooser(state).wanted ? RESULT_DONE : RESULT_STAY;
}

// The overlay reaches up to y 0, so the menu bar has to be drawn after it to stay visible.
void draw_position(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    draw_overlay_picture(state, POSITION_OVERLAY, 250, 0);
    for (int e = 0; e < 17; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void position_text(ProgramState&, int element, int, TextStyle& style, std::string& text) {
    style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
    if (element >= 0 && element < 17) text = kPositionCaptions[static_cast<std::size_t>(element)];
}

int position_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    if (event != 13) return chooser_menu(state, event);
    const int e = r.runner().current_element;
    if (e < 0 || e >= 17) return RESULT_STAY;
    draw_element_pressed(r.kit, e);
    r.kit.screen().present_screen();
    return 1000 + e;
}

// Choosing and marking share layouts, drawing and text, and differ in the key function. The screen
// run must agree with the divided flag, because buttons() goes by that flag: drawing 48 buttons
// from the undivided list would run past its 23 elements.
const ScreenDescriptor kChoose{kPopUp, kDividedElements, kDividedData, draw_chooser, chooser_text, choose_key};
const ScreenDescriptor kChooseUndivided{kPopUp, kUndividedElements, kUndividedData, draw_chooser, chooser_text, choose_key};
const ScreenDescriptor kFlag{kPopUp, kDividedElements, kDividedData, draw_chooser, chooser_text, flag_key};
const ScreenDescriptor kFlagUndivided{kPopUp, kUndividedElements, kUndividedData, draw_chooser, chooser_text, flag_key};
const ScreenDescriptor kPosition{kPopUp, kPositionElements, kPositionData, draw_position, position_text, position_key};

// Marks of an earlier run are cleared because draw_button would show them pressed, and resetting
// the current element starts the screen with no button selected. The callers set wanted
// themselves.
void start_chooser(ProgramState& state, std::string_view prompt) {
    lay_out_teams(state);
    chooser(state).prompt = std::string(prompt);
    chooser(state).marked.fill(NO_TEAM);
    chooser(state).marked_count = 0;
    runner_of(state).runner().current_element = NO_ELEMENT;
}

}  // namespace

const ScreenDescriptor& choose_team_screen() { return kChoose; }
const ScreenDescriptor& choose_team_undivided_screen() { return kChooseUndivided; }
const ScreenDescriptor& flag_teams_screen() { return kFlag; }
const ScreenDescriptor& flag_teams_undivided_screen() { return kFlagUndivided; }
const ScreenDescriptor& position_screen() { return kPosition; }

int choose_team(ProgramState& state, std::string_view prompt) {
    // Saving comes first because lay_out_teams reads the team files again, and choose_key later
    // overwrites this buffer.
    if (state.runner->shell && shell_of(state).user_team_loaded) save_team(state, *state.user_team);
    start_chooser(state, prompt);
    chooser(state).wanted = 0;
    return run_screen(runner_of(state), chooser(state).divided ? CHOOSE_TEAM_SCREEN : CHOOSE_TEAM_UNDIVIDED_SCREEN);
}

int flag_team_players(ProgramState& state, int count, std::span<u8> list, std::string_view prompt) {
    // Cleared before the run, so leaving through the menu gives the caller a list of NO_TEAM and
    // not a partial choice.
    std::fill(list.begin(), list.end(), NO_TEAM);
    start_chooser(state, prompt);
    chooser(state).wanted = std::max(1, count);
    const int result = run_screen(runner_of(state), chooser(state).divided ? FLAG_TEAMS_SCREEN : FLAG_TEAMS_UNDIVIDED_SCREEN);
    if (result == RESULT_DONE)
        std::copy_n(chooser(state).marked.begin(), std::min(list.size(), chooser(state).marked.size()), list.begin());
    return result;
}

int choose_position(ProgramState& state) {
    runner_of(state).runner().current_element = NO_ELEMENT;
    return run_screen(runner_of(state), POSITION_SCREEN);
}

// Runs no screen, but is more than a lookup: it rebuilds the shared button table and reads the
// team files again. Asking for the layout the universe does not use gives NO_TEAM for any button.
u8 chooser_button_team(ProgramState& state, bool divided, int button) {
    lay_out_teams(state);
    if (chooser(state).divided != divided || button < 0 || button >= buttons(state)) return NO_TEAM;
    return chooser(state).team[static_cast<std::size_t>(button)];
}

}  // namespace vb
