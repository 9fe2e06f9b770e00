// Screen 64: the pool's teams on the left, the chosen team's players on the
// right; a click on a player picks him.
#include <array>
#include <memory>
#include <string>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/valtext.h"
#include "generic/yesno.h"
#include "main/manager/layout.h"
#include "main/roster/player_edit.h"
#include "main/roster/pool_teams.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

// Marks no team, no slot and no row alike, so pool indices, player slots and list rows must all
// stay below 255.
constexpr u8 NONE = 255;
constexpr int POPUP_X = 90, POPUP_Y = 65, POPUP_WIDTH = 490, POPUP_HEIGHT = 380;
constexpr int LIST_TOP = 142;
constexpr int LIST_BOTTOM = 322;
constexpr int ROW_HEIGHT = 11;
constexpr int TEAM_BAR_X = 239;
constexpr int PLAYER_BAR_X = 532;

// What the pop-up keeps while it is open.
struct PickPlayer {
    std::array<u8, TEAM_POOL_SIZE> teams{};     // pool indices, NONE for no row
    std::array<std::string, TEAM_POOL_SIZE> names;
    int team_count = 0;
    std::array<u8, TEAM_PLAYERS> players{};     // slots, NONE for no row
    std::array<std::string, TEAM_PLAYERS> player_texts;
    int player_count = 0;
    int chosen = NONE;      // pool index of the chosen team
    int chosen_slot = NONE;
    // Each first is the list entry shown in the top row of its page: with first = 3, the third row
    // shows entry 5.
    int first = 0, percent = 0;    // team list
    int first2 = 0, percent2 = 0;  // player list
    // The list that scroll commands move: 0 teams, 1 players. It changes only when a scroll bar is
    // pressed, so commands go to the team list until the player bar is used.
    int last_bar = 0;
};
PickPlayer& pick_of(ProgramState& state) { return state.screens.get<PickPlayer>(); }

// The order of the two loops fixes the element numbers: team rows come first, then player rows,
// which must begin at PICK_PLAYER_FIRST. Rows are 11 apart, so the first stands at 142 and the
// second at 153.
ScreenLayout make_layout() {
    ScreenLayout l(0);
    l.pictures.front() = {PICTURE_NONE, 0};
    for (int k = 0; k < PICK_PLAYER_ROWS; ++k) l.row(LIST_TOP + ROW_HEIGHT * k, 105, 130, ROW_HEIGHT, {});
    for (int k = 0; k < PICK_PLAYER_ROWS; ++k) l.row(LIST_TOP + ROW_HEIGHT * k, 286, 242, ROW_HEIGHT, {});
    return l;
}
// Must stay above g_descriptor, which is built from it: objects in one source file are initialised
// in the order they are defined.
const ScreenLayout g_layout = make_layout();

// Packs the used pool entries into consecutive rows and keeps each one's pool index. With entries
// 0 and 2 used and 1 empty, teams starts 0, 2, so row 1 means pool entry 2. Without a universe the
// list stays empty.
void build_team_list(ProgramState& state) {
    PickPlayer& p = pick_of(state);
    p.teams.fill(NONE);
    p.team_count = 0;
    if (!state.universe) return;
    auto t = std::make_unique<TeamRecord>();
    for (int k = 0; k < TEAM_POOL_SIZE; ++k) {
        const FixedStr<9>& stem = state.universe->team_pool[k];
        if (stem.empty()) continue;
        p.teams[static_cast<std::size_t>(p.team_count)] = static_cast<u8>(k);
        // A team whose file cannot be read is still listed, under its stem; choosing it gives an
        // empty player list.
        std::string name = read_pool_team(state, stem.view(), t.get()) ? t->name.str() : stem.str();
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which accented letters can have where char is signed.
        for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        p.names[static_cast<std::size_t>(p.team_count++)] = std::move(name);
    }
}

// Lists the chosen team's named players and returns the list to its top. The count is cleared
// before the early returns, so a missing or unreadable team shows no players; old texts may remain
// in player_texts, but pick_text never reads past the count.
void build_player_list(ProgramState& state) {
    PickPlayer& p = pick_of(state);
    p.players.fill(NONE);
    p.player_count = 0;
    p.first2 = p.percent2 = 0;
    if (p.chosen == NONE || !state.universe) return;
    auto t = std::make_unique<TeamRecord>();
    if (!read_pool_team(state, state.universe->team_pool[p.chosen].view(), t.get())) return;
    for (int s = 0; s < TEAM_PLAYERS; ++s) {
        const PlayerRecord& pl = t->block[BLOCK_HISTORICAL].player[s];
        // Unnamed slots are skipped, so a row number can differ from the slot; players keeps the
        // slot for each row.
        if (pl.last_name.empty()) continue;
        TextBuffer<> pos;
        position_text(pl.position, pos);
        std::string text = pl.first_name.str() + " " + pl.last_name.str() + ", " + std::string(pos.view());
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        p.players[static_cast<std::size_t>(p.player_count)] = static_cast<u8>(s);
        p.player_texts[static_cast<std::size_t>(p.player_count++)] = std::move(text);
    }
}

// Turns the chosen pool index into its row in the packed list, or NONE when no row holds it.
int chosen_row(const PickPlayer& p) {
    for (int k = 0; k < p.team_count; ++k)
        if (p.teams[static_cast<std::size_t>(k)] == p.chosen) return k;
    return NONE;
}

void draw_lists(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const PickPlayer& p = pick_of(state);
    const int row = chosen_row(p);
    for (int k = 0; k < PICK_PLAYER_ROWS; ++k) {
        // The highlight follows the team, not the screen row: with first = 3 and the chosen team
        // in row 5, element 2 is drawn pressed, and none is when that row is scrolled out of the
        // page.
        if (row != NONE && p.first + k == row) draw_element_pressed(r.kit, k);
        else draw_element(r.kit, k);
        draw_element(r.kit, PICK_PLAYER_FIRST + k);
    }
    draw_scroll_bar(r.kit, LIST_TOP, LIST_BOTTOM, TEAM_BAR_X, PICK_PLAYER_ROWS, p.team_count, p.first);
    draw_scroll_bar(r.kit, LIST_TOP, LIST_BOTTOM, PLAYER_BAR_X, PICK_PLAYER_ROWS, p.player_count, p.first2);
}

void draw_pick(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    draw_overlay_picture(state, PICK_PLAYER_OVERLAY, POPUP_X, POPUP_Y);
    Screen& screen = r.kit.screen();
    // Copied before the rows are drawn, so the background holds the bare overlay without any list
    // text.
    copy_rect_from(screen.background_buffer(), screen.back_buffer(), POPUP_X, POPUP_Y, kScreenWidth, kScreenWidth, POPUP_X,
                   POPUP_Y, POPUP_WIDTH, POPUP_HEIGHT);
    draw_lists(state);
    draw_menu_bar(r.kit, state);
}

void pick_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    const PickPlayer& p = pick_of(state);
    style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    if (element < PICK_PLAYER_ROWS) {
        const int k = p.first + element;
        if (k < p.team_count) text = p.names[static_cast<std::size_t>(k)];
    } else {
        const int k = p.first2 + element - PICK_PLAYER_FIRST;
        if (k < p.player_count) text = p.player_texts[static_cast<std::size_t>(k)];
    }
}

// Opt commands and help keep the pop-up.
constexpr ScreenKeys kKeys{.help_topic = PICK_PLAYER_SCREEN, .help_from = HELP_NONE};

int pick_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    PickPlayer& p = pick_of(state);
    // A held button is tried on the bars only while the pointer is on no menu title. The team bar
    // is asked first, the player bar only if the first did not answer 13. The event then becomes
    // 13, so the scroll branch below handles it like a chosen element.
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        if (handle_scroll_bar_mouse(r.kit, p.first, p.percent, TEAM_BAR_X, LIST_TOP, LIST_BOTTOM, p.team_count,
                                    PICK_PLAYER_ROWS) == 13)
            p.last_bar = 0;
        else if (handle_scroll_bar_mouse(r.kit, p.first2, p.percent2, PLAYER_BAR_X, LIST_TOP, LIST_BOTTOM,
                                         p.player_count, PICK_PLAYER_ROWS) == 13)
            p.last_bar = 1;
        else
            return RESULT_STAY;
        event = 13;
    }
    if (event != 13) return screen_key_result(state, event, kKeys);
    const int e = r.runner().current_element;
    if (is_scroll_command(e)) {
        int row = NO_ELEMENT;
        if (p.last_bar == 0)
            scroll_list(r.kit, p.first, p.percent, e, p.team_count, 0, PICK_PLAYER_ROWS, LIST_TOP, LIST_BOTTOM,
                        TEAM_BAR_X, row, 0);
        else
            scroll_list(r.kit, p.first2, p.percent2, e, p.player_count, PICK_PLAYER_FIRST, PICK_PLAYER_ROWS, LIST_TOP,
                        LIST_BOTTOM, PLAYER_BAR_X, row, 0);
        draw_lists(state);
        r.kit.screen().present_screen();
        return RESULT_STAY;
    }
    if (e >= 0 && e < PICK_PLAYER_ROWS) {
        const int k = p.first + e;
        // Rows below the last entry are still elements and can be chosen, so the entry number is
        // checked before the arrays are read.
        if (k >= p.team_count) return RESULT_STAY;
        p.chosen = p.teams[static_cast<std::size_t>(k)];
        build_player_list(state);
        draw_lists(state);
        r.kit.screen().present_screen();
        return RESULT_STAY;
    }
    if (e >= PICK_PLAYER_FIRST && e < PICK_PLAYER_FIRST + PICK_PLAYER_ROWS) {
        const int k = p.first2 + e - PICK_PLAYER_FIRST;
        if (k >= p.player_count) return RESULT_STAY;
        // Set before RESULT_DONE is returned, because pick_player reads it once run_screen has
        // ended.
        p.chosen_slot = p.players[static_cast<std::size_t>(k)];
        draw_element_pressed(r.kit, e);
        r.kit.screen().present_screen();
        return RESULT_DONE;
    }
    return RESULT_STAY;
}

// The order matters: the default choice needs the team list, and the player list needs the choice.
// A team already chosen is kept, whether the caller asked for it or the screen is being drawn
// again.
void enter_pick(ProgramState& state) {
    PickPlayer& p = pick_of(state);
    build_team_list(state);
    if (p.team_count > 0 && p.chosen == NONE) p.chosen = p.teams[0];
    build_player_list(state);
    // The chosen team's row is brought into the page. Its place in the list
    // is compared, not its pool index: the two differ when the pool has
    // empty entries before it.
    const int row = chosen_row(p);
    while (row != NONE && row >= p.first + PICK_PLAYER_ROWS) ++p.first;
    draw_pick(state);
}

const ScreenDescriptor g_descriptor = g_layout.descriptor(enter_pick, pick_text, pick_key);

}  // namespace

const ScreenDescriptor& pick_player_screen() { return g_descriptor; }

// On entry team is the pool index to preselect; one that is out of range or names an empty entry
// becomes NONE, and enter_pick then takes the first listed team. Both references are written only
// after a pick, which returns RESULT_STAY; any other result leaves them as they were. The slot
// counts within BLOCK_HISTORICAL, the block the list was built from.
int pick_player(ProgramState& state, int& team, int& slot) {
    PickPlayer& p = state.screens.fresh<PickPlayer>();
    p.chosen = team >= 0 && team < TEAM_POOL_SIZE && state.universe && !state.universe->team_pool[team].empty() ? team : NONE;
    const int result = run_screen(runner_of(state), PICK_PLAYER_SCREEN);
    if (result != RESULT_DONE) return result;
    team = pick_of(state).chosen;
    slot = pick_of(state).chosen_slot;
    return RESULT_STAY;
}

}  // namespace vb
