// Screen 62: a pool team's uniform, its shirt and cap chosen from the
// presets' swatches, the team list to switch teams, RESTORE and the other
// view of the uniform.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/utility.h"
#include "main/manager/layout.h"
#include "main/roster/colours.h"
#include "main/roster/pool_teams.h"
#include "main/shell/help_screen.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "platform/screen.h"

namespace vb {

namespace {

constexpr int LIST_TOP = 133;
constexpr int LIST_BOTTOM = 257;
// The rows are a font's height tall, a little more than the bar's length
// shared among twelve rows; they stand centred on the bar.
constexpr int ROW_HEIGHT = 11;
// Twelve rows of 11 take 132 lines against the bar's 124 (133 to 257), so they start 4 above it
// and end 4 below it, at 261.
constexpr int ROWS_TOP = 129;
constexpr int BAR_X = 227;
// Swatch k starts at 57 + 28k and is 22 wide, so swatch 19 starts at 589. choose_swatch works out
// a swatch's centre from these same constants, which keeps the drawn and the sampled places
// together.
constexpr int SWATCH_X = 57;
constexpr int SWATCH_STEP = 28;
constexpr int SHIRT_Y = 377;
constexpr int CAP_Y = 425;
constexpr int SWATCH_SIZE = 22;

struct PoolRow {
    // The index in the universe's team_pool. Empty places are left out of the list, so a row
    // number and a pool number can differ.
    int pool = 0;
    std::string name;
};

// What the screen keeps while it is open.
struct TeamColours {
    // Null until a team's file has been read, so code that uses it tests it first.
    std::unique_ptr<TeamRecord> team;
    // The team as open_team read it, kept for RESTORE; it is replaced whenever a team is opened.
    std::unique_ptr<TeamRecord> backup;
    std::vector<PoolRow> rows;
    int chosen = NO_ELEMENT;  // the row of the team shown
    int first = 0, percent = 0;
    int shirt_colour = 0, cap_colour = 0;  // the previews' colours
    bool pitcher_view = false;
};
TeamColours& colours_of(ProgramState& state) { return state.screens.get<TeamColours>(); }

// The order of these calls must match the COLOURS_ element constants: two previews (0, 1), the
// shirt and cap swatches (2 to 41), twelve rows (42 to 53), the team name (54) and the two buttons
// (55, 56).
ScreenLayout make_layout() {
    ScreenLayout l(0);
    l.field(150, 300, 80, 80);
    l.field(150, 420, 80, 80);
    auto swatch = [&l](int top, int k, int colour) {
        l.field(top, SWATCH_X + SWATCH_STEP * k, SWATCH_SIZE, SWATCH_SIZE);
        // Both words are counted from the end of data, so they must be set straight after the
        // field is added; another element added in between would receive the colour instead.
        l.data[l.data.size() - 6] = static_cast<std::uint16_t>(colour);
        l.data[l.data.size() - 1] = static_cast<std::uint16_t>(colour);
    };
    for (int k = 0; k < COLOUR_PRESETS; ++k) swatch(SHIRT_Y, k, shirt_swatch_colour(k));
    for (int k = 0; k < COLOUR_PRESETS; ++k) swatch(CAP_Y, k, cap_swatch_colour(k));
    for (int k = 0; k < COLOURS_TEAM_ROWS; ++k) l.row(ROWS_TOP + ROW_HEIGHT * k, 30, 190, ROW_HEIGHT, {});
    l.field(100, 260, 340, 22);
    l.button(290, 260, 150);
    l.button(290, 440, 160);
    return l;
}
const ScreenLayout g_layout = make_layout();

void list_pool_teams(ProgramState& state) {
    TeamColours& c = colours_of(state);
    c.rows.clear();
    if (!state.universe) return;
    // One record serves for the whole loop, since nothing but the name is kept from it.
    auto t = std::make_unique<TeamRecord>();
    for (int k = 0; k < TEAM_POOL_SIZE; ++k) {
        const FixedStr<9>& stem = state.universe->team_pool[k];
        if (stem.empty()) continue;
        // A team whose file cannot be read is listed by its stem.
        c.rows.push_back({k, read_pool_team(state, stem.view(), t.get()) ? t->name.str() : stem.str()});
    }
}

void set_previews(ProgramState& state) {
    TeamColours& c = colours_of(state);
    if (!c.team) return;
    // A ramp equal to no preset is found as 19, so a team with such colours gets the previews of
    // preset 19: 211 for the shirt and 232 for the cap.
    c.shirt_colour = shirt_swatch_colour(find_shirt_preset(*c.team));
    c.cap_colour = cap_swatch_colour(find_cap_preset(*c.team));
}

// Reads the team of row `row` and makes it the one shown; false when its
// file cannot be read (nothing changes then).
bool open_team(ProgramState& state, int row) {
    TeamColours& c = colours_of(state);
    // Rows exist only when list_pool_teams found a universe, so an empty list is turned away here
    // before state.universe is used.
    if (row < 0 || row >= static_cast<int>(c.rows.size())) return false;
    auto t = std::make_unique<TeamRecord>();
    std::memset(t.get(), 0, sizeof *t);
    const int pool = c.rows[static_cast<std::size_t>(row)].pool;
    if (!read_pool_team(state, state.universe->team_pool[pool].view(), t.get())) return false;
    // Team, backup and chosen row change together and only after a good read, so RESTORE goes back
    // to the team marked in the list.
    c.team = std::move(t);
    c.backup = std::make_unique<TeamRecord>(*c.team);
    c.chosen = row;
    set_previews(state);
    return true;
}

void draw_previews(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const TeamColours& c = colours_of(state);
    for (int e : {COLOURS_SHIRT_PREVIEW, COLOURS_CAP_PREVIEW}) {
        const auto g = element_geometry(*r.runner().current, e);
        if (!g) continue;
        fill_element_rect(r.kit, g->top, g->left, g->height, g->width,
                          e == COLOURS_SHIRT_PREVIEW ? c.shirt_colour : c.cap_colour);
    }
}

void draw_rows(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const TeamColours& c = colours_of(state);
    for (int k = 0; k < COLOURS_TEAM_ROWS; ++k) {
        const int e = COLOURS_TEAM_FIRST + k;
        // The mark follows the team and not the place on the screen: with row 7 chosen and the
        // list starting at row 5, k = 2 is drawn pressed.
        if (c.chosen != NO_ELEMENT && c.first + k == c.chosen) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
    draw_scroll_bar(r.kit, LIST_TOP, LIST_BOTTOM, BAR_X, COLOURS_TEAM_ROWS, static_cast<int>(c.rows.size()), c.first);
}

void draw_all(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    TeamColours& c = colours_of(state);
    // The picture comes first because the elements are drawn over it.
    load_screen_picture(r, c.pitcher_view ? TEAM_COLOURS_PITCHER_PICTURE : TEAM_COLOURS_BATTER_PICTURE);
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    // The loop starts past the two previews, whose colour depends on the team; draw_previews fills
    // them.
    for (int e = COLOURS_SHIRT_FIRST; e < COLOURS_TEAM_FIRST; ++e) draw_element(r.kit, e);
    draw_rows(state);
    draw_previews(state);
    for (int e : {COLOURS_TEAM_NAME, COLOURS_RESTORE, COLOURS_VIEW}) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void redraw(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    // The screen's own elements are selected before draw_all, which draws by element number.
    select_screen_elements(r.kit, TEAM_COLOURS_SCREEN);
    r.runner().screen_number = TEAM_COLOURS_SCREEN;
    draw_all(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

void enter_team_colours(ProgramState& state) {
    TeamColours& c = state.screens.fresh<TeamColours>();
    // The list must be built before open_team, which takes its row from it. With an empty list or
    // an unreadable first file no team is shown and no row is marked, and the screen still opens.
    list_pool_teams(state);
    open_team(state, 0);
    // The palette is uploaded when the screen fades in.
    if (c.team) load_team_colours(state, *c.team, false);
    draw_all(state);
}

void colours_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    TeamColours& c = colours_of(state);
    style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    if (element >= COLOURS_TEAM_FIRST && element < COLOURS_TEAM_FIRST + COLOURS_TEAM_ROWS) {
        const int k = c.first + element - COLOURS_TEAM_FIRST;
        // Rows past the end of a short list leave the text as it came in.
        if (k < static_cast<int>(c.rows.size())) text = c.rows[static_cast<std::size_t>(k)].name;
    } else if (element == COLOURS_TEAM_NAME) {
        style.align = ALIGN_CENTRE;
        if (c.team) text = c.team->name.str();
    } else if (element == COLOURS_RESTORE || element == COLOURS_VIEW) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        // The button names the view it leads to, not the one on the screen.
        text = element == COLOURS_RESTORE ? "RESTORE" : c.pitcher_view ? "BATTER VIEW" : "PITCHER VIEW";
    }
    for (char& ch : text) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
}

void save_shown_team(ProgramState& state) {
    TeamColours& c = colours_of(state);
    // Runs before another team is opened and when the screen ends, whether or not a colour was
    // changed.
    if (c.team && !c.team->stem.empty()) save_team(state, *c.team);
}

// A swatch chosen: the preview takes the swatch's colour on the screen and
// the team the preset.
void choose_swatch(ProgramState& state, int e) {
    ScreenRunner& r = runner_of(state);
    TeamColours& c = colours_of(state);
    if (!c.team) return;
    const bool shirt = e < COLOURS_CAP_FIRST;
    const int k = e - (shirt ? COLOURS_SHIRT_FIRST : COLOURS_CAP_FIRST);
    const int x = SWATCH_X + SWATCH_STEP * k + SWATCH_SIZE / 2;
    const int y = (shirt ? SHIRT_Y : CAP_Y) + SWATCH_SIZE / 2;
    // The colour is read back from the middle of the drawn swatch: shirt preset 3 is sampled at x
    // = 57 + 84 + 11 = 152 and y = 377 + 11 = 388.
    const int pixel = buffer_pixel(r.kit.screen().back_buffer(), x, y, kScreenWidth);
    if (shirt) {
        c.shirt_colour = pixel;
        apply_shirt_colour_preset(*c.team, k);
    } else {
        c.cap_colour = pixel;
        apply_cap_colour_preset(*c.team, k);
    }
    draw_previews(state);
    r.kit.screen().present_screen();
    load_team_colours(state, *c.team, true);
}

constexpr ScreenKeys kKeys{.help_topic = TEAM_COLOURS_SCREEN, .redraw = redraw, .own = OPT_HELP};

int colours_inner(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    TeamColours& c = colours_of(state);
    const int count = static_cast<int>(c.rows.size());
    if (event == EVENT_BUTTON_HELD &&
        menu_title_at(state, pointer_hit_x(r.kit.screen()), pointer_hit_y(r.kit.screen())) == 0) {
        // Any answer but 13 means the held button is dealt with; 13 is passed on and handled below
        // like any other event 13.
        if (handle_scroll_bar_mouse(r.kit, c.first, c.percent, BAR_X, LIST_TOP, LIST_BOTTOM, count, COLOURS_TEAM_ROWS) != 13)
            return RESULT_STAY;
        event = 13;
    }
    if (event == 13) {
        const int e = r.runner().current_element;
        if (is_scroll_command(e)) {
            // scroll_list needs this argument, but its value is not used here: scrolling moves the
            // list and leaves the shown team alone.
            int row = NO_ELEMENT;
            scroll_list(r.kit, c.first, c.percent, e, count, COLOURS_TEAM_FIRST, COLOURS_TEAM_ROWS, LIST_TOP, LIST_BOTTOM,
                        BAR_X, row, 0);
            draw_rows(state);
            r.kit.screen().present_screen();
        } else if (e >= COLOURS_SHIRT_FIRST && e < COLOURS_TEAM_FIRST) {
            choose_swatch(state, e);
        } else if (e >= COLOURS_TEAM_FIRST && e < COLOURS_TEAM_FIRST + COLOURS_TEAM_ROWS) {
            const int row = c.first + e - COLOURS_TEAM_FIRST;
            if (row >= count) return RESULT_STAY;
            // The save must precede open_team, which replaces both the team and its backup and
            // would drop the chosen colours. When the new file cannot be read, the old team stays
            // on the screen.
            save_shown_team(state);
            if (open_team(state, row)) {
                redraw(state);
                load_team_colours(state, *c.team, true);
            }
        } else if (e == COLOURS_RESTORE) {
            // The contents are copied, not the pointer, so the backup survives and RESTORE can be
            // used again after further changes.
            if (c.team && c.backup) *c.team = *c.backup;
            set_previews(state);
            redraw(state);
            if (c.team) load_team_colours(state, *c.team, true);
        } else if (e == COLOURS_VIEW) {
            c.pitcher_view = !c.pitcher_view;
            redraw(state);
        }
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kKeys);
    if (step.done) return step.code;
    if (step.code == 580) {
        // Help gives a result other than RESULT_STAY, so the caller below saves and releases the
        // team; entering the screen anew opens row 0 again.
        show_help(state, TEAM_COLOURS_SCREEN);
        return TEAM_COLOURS_AFTER_HELP;
    }
    return RESULT_STAY;
}

int handle_team_colours_screen_key(ProgramState& state, int event) {
    const int result = colours_inner(state, event);
    // Every way out of the screen passes here, so this is the one place that saves on leaving. The
    // save has to come before the reset, which drops the record it writes.
    if (result != RESULT_STAY) {
        save_shown_team(state);
        TeamColours& c = colours_of(state);
        c.team.reset();
        c.backup.reset();
        reload_user_team(state);
    }
    return result;
}

// Built from g_layout during start-up; objects of one source file are initialised in the order
// they stand, so this must stay below g_layout.
const ScreenDescriptor g_descriptor = g_layout.descriptor(enter_team_colours, colours_text, handle_team_colours_screen_key);

}  // namespace

int shirt_swatch_colour(int k) { return 192 + k; }
// Presets 0 to 11 count up from 212 to 223, and presets 12 to 19 count down from 239 to 232.
int cap_swatch_colour(int k) { return k <= 11 ? 212 + k : 251 - k; }

const ScreenDescriptor& team_colours_screen() { return g_descriptor; }

void load_team_colours(ProgramState& state, const TeamRecord& team, bool upload) {
    ScreenRunner& r = runner_of(state);
    Palette& p = r.runner().palette;
    // A palette entry is three bytes, so the cap ramp fills bytes 144 to 155 and the shirt ramp
    // bytes 174 to 191.
    std::memcpy(p.data() + 3 * 48, team.cap_colours, 12);
    std::memcpy(p.data() + 3 * 58, team.shirt_colours, 18);
    if (upload) r.kit.platform.display().set_palette(p, 0, 256);
}

}  // namespace vb
