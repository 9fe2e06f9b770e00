// Screen 50, the general managers' review.
#include "main/stats/gmreview.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/scrollbar.h"
#include "generic/valtext.h"
#include "main/manager/layout.h"
#include "main/shell/print.h"
#include "main/shell/screen_keys.h"
#include "platform/screen.h"

namespace vb {

// For example 90 wins, 72 losses, 2 seasons and 1 title: 90000 / 162 gives 555, then 445 * 1 / 3 /
// 2 gives 74, for a score of 629. Each division drops its remainder, so the order of the
// operations is part of the result.
std::uint32_t manager_score(const ManagerRecord& m) {
    const std::uint32_t w = static_cast<std::uint32_t>(m.total_wins.get());
    const std::uint32_t l = static_cast<std::uint32_t>(m.total_losses.get());
    if (w + l == 0) return 0;
    const std::uint32_t p = w * 1000 / (w + l);
    const std::uint32_t seasons = m.seasons.get();
    // The bonus is divided by the seasons, so a manager with games but no season counted keeps the
    // bare percentage.
    if (seasons == 0) return p;
    const std::uint32_t titles = static_cast<std::uint32_t>(m.pennants.get()) + m.championships.get();
    return p + (1000 - p) * titles / 3 / seasons;
}

std::vector<ManagerRecord> build_review_list(ProgramState& state) {
    std::vector<ManagerRecord> list;
    if (!state.universe) return list;
    auto t = std::make_unique<TeamRecord>();
    for (const LeagueRecord& league : state.universe->league)
        for (const auto& stem : league.team_stems) {
            if (stem.empty()) continue;
            // One record serves all teams in turn; clearing it keeps the last team's data from
            // passing for this one when load_team leaves it unfilled.
            std::memset(t.get(), 0, sizeof *t);
            load_team(state, stem.view(), *t);
            if (!team_is_loaded(*t)) continue;
            ManagerRecord m = t->manager;
            m.score = static_cast<std::int32_t>(manager_score(m));
            list.push_back(m);
        }
    // Highest score first; equal scores keep the league order.
    std::stable_sort(list.begin(), list.end(),
                     [](const ManagerRecord& a, const ManagerRecord& b) { return a.score.get() > b.score.get(); });
    return list;
}

namespace {

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string one_decimal(std::uint32_t v) {
    std::array<char, 24> t{};
    fixed_point_text(v, 1, t);
    return t.data();
}
std::string won_lost(std::int64_t w, std::int64_t l) {
    return std::to_string(std::max<std::int64_t>(w, 0)) + "-" + std::to_string(std::max<std::int64_t>(l, 0));
}

}  // namespace

// Elements 2 and 3 join regular season and postseason, while element 8 shows the postseason alone.
// The percentage is in thousandths with one decimal place: 95 won and 70 lost give 95000 / 165 =
// 575, shown as 57.5. An element outside 0..8 gives an empty text.
std::string review_detail_text(const ManagerRecord& m, int element) {
    const std::int64_t regular_w = m.total_wins.get(), regular_l = m.total_losses.get();
    const std::int64_t post_w = m.postseason_wins.get(), post_l = m.postseason_losses.get();
    switch (element) {
        case 0: return upper(m.name.str()) + ", " + one_decimal(static_cast<std::uint32_t>(m.score.get()));
        case 1: return std::to_string(m.seasons.get());
        case 2: return won_lost(regular_w + post_w, regular_l + post_l);
        case 3: {
            const std::int64_t games = regular_w + post_w + regular_l + post_l;
            return one_decimal(games <= 0 ? 0 : static_cast<std::uint32_t>((regular_w + post_w) * 1000 / games));
        }
        // A first entry of 255 marks that no season is held; the regular-season career totals then
        // stand in for the best season, and likewise for the worst below.
        case 4: return m.best_season[0] == 255 ? won_lost(regular_w, regular_l) : won_lost(m.best_season[0], m.best_season[1]);
        case 5: return m.worst_season[0] == 255 ? won_lost(regular_w, regular_l) : won_lost(m.worst_season[0], m.worst_season[1]);
        case 6: return std::to_string(m.pennants.get());
        case 7: return std::to_string(m.championships.get());
        case 8: return won_lost(post_w, post_l);
        default: return {};
    }
}

namespace {

// The detail fields stand on the rows the printed page gives their captions.
constexpr std::array<int, 9> kDetailTops = {114, 142, 156, 184, 198, 226, 241, 269, 283};
// Must agree with the bar: the first top is BAR_TOP and the last, 410, plus ROW_HEIGHT is
// BAR_BOTTOM.
constexpr std::array<int, GM_REVIEW_ROWS> kRowTops = {339, 353, 368, 382, 396, 410};
constexpr int DETAIL_LEFT = 400;
constexpr int DETAIL_WIDTH = 180;
constexpr int ROW_LEFT = 40;
constexpr int ROW_WIDTH = 360;
constexpr int ROW_HEIGHT = 14;
constexpr int BAR_X = 410;
constexpr int BAR_TOP = 339;
constexpr int BAR_BOTTOM = 424;

// The order of the calls sets the element numbers: nine fields become 0..8 and the rows follow
// from GM_REVIEW_FIRST_ROW. A field added before the rows would shift them away from the numbers
// the drawing and key code use.
ScreenLayout make_layout() {
    ScreenLayout l(GM_REVIEW_PICTURE);
    l.field(kDetailTops[0], 168, 420, ROW_HEIGHT);
    for (std::size_t k = 1; k < kDetailTops.size(); ++k) l.field(kDetailTops[k], DETAIL_LEFT, DETAIL_WIDTH, ROW_HEIGHT);
    for (int k = 0; k < GM_REVIEW_ROWS; ++k) {
        l.row(kRowTops[static_cast<std::size_t>(k)], ROW_LEFT, ROW_WIDTH, ROW_HEIGHT, {168, 352});
        if (k == 0) l.head({"RANK", "NAME", "SCORE"});
    }
    return l;
}

struct Review {
    std::vector<ManagerRecord> list;
    // Index into list, 255 for none. Two leagues cannot fill a list that long, so the size checks
    // elsewhere also rule out 255.
    int selection = 255;
    int first = 0;
    int percent = 0;
};
Review& review_of(ProgramState& state) { return state.screens.get<Review>(); }

void draw_all(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    const Review& v = review_of(state);
    mask_opt_for_plain_screen(r.menus);
    mask_menu_items(r.menus, -1);
    // Print stays; no statistics views, no team choice.
    mask_menu_items(r.menus, 0xFFD1);
    draw_bottom_bar(r.kit);
    for (int e = 0; e < GM_REVIEW_FIRST_ROW + GM_REVIEW_ROWS; ++e) {
        // With first 2 and selection 4, element 11 is drawn pressed. A selection scrolled out of
        // view matches no row, though its details stay on show.
        if (e >= GM_REVIEW_FIRST_ROW && v.first + e - GM_REVIEW_FIRST_ROW == v.selection) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
    draw_scroll_bar(r.kit, BAR_TOP, BAR_BOTTOM, BAR_X, GM_REVIEW_ROWS, static_cast<int>(v.list.size()), v.first);
    draw_menu_bar(r.kit, state);
    // The key handler acts on current_element at event 13, so the element left from before the
    // redraw is dropped.
    r.runner().current_element = NO_ELEMENT;
}

// Kind 1 restores the background, 2 reloads the picture; reset puts the list
// back at its top.
void redraw_review(ProgramState& state, int kind, bool reset) {
    ScreenRunner& r = *state.runner;
    if (reset) review_of(state).first = 0;
    select_screen_elements(r.kit, GM_REVIEW_SCREEN);
    r.runner().screen_number = GM_REVIEW_SCREEN;
    if (kind == 2) load_screen_picture(r, GM_REVIEW_PICTURE);
    else {
        Screen& screen = r.kit.screen();
        std::copy(screen.background_buffer().begin(), screen.background_buffer().end(), screen.back_buffer().begin());
    }
    draw_all(state);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}
void redraw(ProgramState& state) { redraw_review(state, 2, false); }

void enter_gm_review_screen(ProgramState& state) {
    // The list is built on entry only; redraws and scrolling work on it as it stands. It must be
    // filled before draw_all, whose element texts are read from it.
    Review& v = state.screens.fresh<Review>();
    v.list = build_review_list(state);
    v.selection = v.list.empty() ? 255 : 0;
    draw_all(state);
}

void get_gm_review_screen_text(ProgramState& state, int e, int cell, TextStyle& style, std::string& text) {
    const Review& v = review_of(state);
    style = TextStyle{0, 6, 0, ALIGN_LEFT, 0};
    if (e < GM_REVIEW_FIRST_ROW) {
        if (v.selection < static_cast<int>(v.list.size())) text = review_detail_text(v.list[static_cast<std::size_t>(v.selection)], e);
        return;
    }
    const int i = v.first + e - GM_REVIEW_FIRST_ROW;
    if (i >= static_cast<int>(v.list.size())) return;
    const ManagerRecord& m = v.list[static_cast<std::size_t>(i)];
    // The rank is the place in the sorted list, so managers with equal scores still get different
    // ranks.
    if (cell == 0) text = std::to_string(i + 1);
    else if (cell == 1) text = upper(m.name.str());
    else if (cell == 2) text = one_decimal(static_cast<std::uint32_t>(m.score.get()));
}

void scroll(ProgramState& state, int command) {
    Review& v = review_of(state);
    int selected = NO_ELEMENT;
    const int count = static_cast<int>(v.list.size());
    scroll_list(state.runner->kit, v.first, v.percent, command, count, GM_REVIEW_FIRST_ROW, GM_REVIEW_ROWS, BAR_TOP,
                BAR_BOTTOM, BAR_X, selected, 0);
    // With 20 managers first may run from 0 to 14. With 4 the limit would be -2, and std::max
    // lifts it to 0 because std::clamp needs its upper bound no lower than its lower one.
    v.first = std::clamp(v.first, 0, std::max(0, count - GM_REVIEW_ROWS));
    redraw_review(state, 1, false);
}

// The shell hands Print and held mouse buttons back to the handler instead of dealing with them,
// which is what the code after screen_key_shell relies on.
constexpr ScreenKeys kKeys{.help_topic = GM_REVIEW_SCREEN, .redraw = redraw, .own = OPT_PRINT, .own_drags = true};

int handle_gm_review_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = *state.runner;
    Review& v = review_of(state);
    if (event == 13) {
        const int e = r.runner().current_element;
        if (is_scroll_command(e)) {
            scroll(state, e & 0xFFFF);
        } else if (e >= GM_REVIEW_FIRST_ROW && e < GM_REVIEW_FIRST_ROW + GM_REVIEW_ROWS &&
                   v.first + e - GM_REVIEW_FIRST_ROW < static_cast<int>(v.list.size())) {
            v.selection = v.first + e - GM_REVIEW_FIRST_ROW;
            redraw_review(state, 1, false);
        }
        return RESULT_STAY;
    }
    if (is_scroll_command(event)) {
        scroll(state, event & 0xFFFF);
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kKeys);
    if (step.done) return step.code;
    if (step.code == EVENT_BUTTON_HELD) {
        // A result of 13 means the bar was hit and current_element holds the scroll command, whose
        // low 16 bits scroll() takes.
        if (handle_scroll_bar_mouse(r.kit, v.first, v.percent, BAR_X, BAR_TOP, BAR_BOTTOM,
                                    static_cast<int>(v.list.size()), GM_REVIEW_ROWS) == 13)
            scroll(state, r.runner().current_element & 0xFFFF);
        return RESULT_STAY;
    }
    // Print (575).
    std::string name;
    const int code = ask_print_destination(state, name);
    if (code == RESULT_DONE || (code & RESULT_STAY)) {
        // The question about the destination has used the screen, so the full picture is reloaded
        // whether or not printing follows; any other code leaves the screen and is passed up.
        redraw(state);
        if (code == RESULT_DONE) print_screen_text(state, GM_REVIEW_SCREEN, name);
        return RESULT_STAY;
    }
    return code;
}

// Must stay above g_descriptor: objects of one source file are initialised in the order of their
// definition, and the descriptor is made from the layout.
const ScreenLayout g_layout = make_layout();
const ScreenDescriptor g_descriptor =
    g_layout.descriptor(enter_gm_review_screen, get_gm_review_screen_text, handle_gm_review_screen_key);

}  // namespace

const ScreenDescriptor& gm_review_screen() { return g_descriptor; }
const std::vector<ManagerRecord>& review_list(ProgramState& state) { return review_of(state).list; }
int review_selection(ProgramState& state) { return review_of(state).selection; }

}  // namespace vb
