/*
 * Runs two small text-entry pop-ups over the screen being shown, one for a manager's name and one
 * for a team's three texts. An enter function makes a fresh NamePopups, copies the record's texts
 * into its char arrays and calls run_screen, which works through the draw, text and key callbacks
 * of a descriptor. Typing changes only those arrays, and the text callbacks read them back at each
 * redraw. The manager's name is stored after run_screen returns, the team's texts inside the key
 * handler, so the team pointer must be set before the screen runs.
 */
#include "main/roster/name_popups.h"

#include <array>
#include <cstring>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/valtext.h"
#include "generic/yesno.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/screen.h"

namespace vb {

namespace {

// What the two pop-ups edit while they are open: the team and the typed
// copies of its texts (each one byte longer than its longest text).
struct NamePopups {
    // Borrowed from the caller for one run, not owned. It is null in a fresh object, so gm_text
    // and tn_key test it before use.
    TeamRecord* team = nullptr;
    std::array<char, GM_NAME_LIMIT + 1> manager{};
    std::array<char, TEAM_NAME_LIMIT + 1> name{};
    std::array<char, TEAM_NAME_LIMIT + 1> nickname{};
    std::array<char, TEAM_ABBREVIATION_LIMIT + 1> abbreviation{};
    int active = 0;  // screen 60: the field being typed
};
NamePopups& popups_of(ProgramState& state) { return state.screens.get<NamePopups>(); }

// Clears the whole array first and copies at most N - 1 characters, so a terminator always
// remains: the 15-byte name array takes no more than 14.
template <std::size_t N, std::size_t M>
void copy_text(std::array<char, N>& to, const FixedStr<M>& from) {
    to.fill('\0');
    const std::string_view s = from.view();
    std::memcpy(to.data(), s.data(), std::min(s.size(), N - 1));
}
template <std::size_t N>
std::string text_of(const std::array<char, N>& a) {
    return std::string(a.data(), strnlen(a.data(), N));
}

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_NONE, 0}, {0, 0}}};

// ---- screen 45: the overlay's title line shows the club, the name under
// it, DONE at the foot ----

constexpr int GM_X = 105, GM_Y = 165, GM_WIDTH = 430, GM_HEIGHT = 150;
// The second number of an element is where its six values start in the data table below. DONE
// starts at 12: top 272, left 260, width 120, height 29, so it ends at 301, inside the pop-up's
// area of 165 to 315.
constexpr std::array<ScreenElement, 4> kGmElements = {
    {{ELEMENT_FIELD, 0}, {ELEMENT_FIELD, 6}, {ELEMENT_BUTTON, 12}, {0, 0}}};
constexpr std::array<std::uint16_t, 18> kGmData = {
    RESTORE_BACKGROUND, 196, 125, 390, 22, RESTORE_BACKGROUND,
    0,                  228, 170, 300, 24, 43,
    BUTTON_BAR,         272, 260, 120, 29, 0,
};

void draw_popup_back(ProgramState& state, int overlay, int x, int y, int width, int height) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    draw_overlay_picture(state, overlay, x, y);
    // The fields stand on the overlay: it becomes their background.
    Screen& screen = r.kit.screen();
    // Must come after the overlay is drawn and before any field is. A field that restores its
    // background would otherwise bring back the screen beneath the pop-up.
    copy_rect_from(screen.background_buffer(), screen.back_buffer(), x, y, kScreenWidth, kScreenWidth, x, y, width, height);
}

void draw_gm(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    draw_popup_back(state, GM_NAME_OVERLAY, GM_X, GM_Y, GM_WIDTH, GM_HEIGHT);
    draw_element(r.kit, GM_NAME_CLUB);
    draw_element(r.kit, GM_NAME_FIELD);
    // DONE stands highlighted while the name is typed.
    draw_element_pressed(r.kit, GM_NAME_DONE);
    draw_menu_bar(r.kit, state);
}

void gm_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    NamePopups& p = popups_of(state);
    style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
    if (element == GM_NAME_CLUB && p.team) {
        text = p.team->name.str();
    } else if (element == GM_NAME_FIELD) {
        style = TextStyle{0, 15, 0, ALIGN_LEFT, 0};
        // Shows the working copy, not the record, so each keystroke is visible before anything is
        // stored.
        text = text_of(p.manager);
    } else if (element == GM_NAME_DONE) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = "DONE";
    }
}

// Opt commands and help keep the pop-up as it is.
constexpr ScreenKeys kGmKeys{.help_topic = GM_NAME_SCREEN, .help_from = HELP_NONE};

// Event 13 acts on the current element, and only DONE ends the screen. Other codes from 1 to 255
// are kept for typing even when text_entry_key changes nothing, so they never reach the general
// screen keys; 27 and codes above 255 do.
int gm_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    NamePopups& p = popups_of(state);
    if (event == 13) {
        if (r.runner().current_element != GM_NAME_DONE) return RESULT_STAY;
        return RESULT_DONE;
    }
    if (event > 0 && event < 256 && event != 27) {
        if (text_entry_key(p.manager, event, GM_NAME_LIMIT)) {
            draw_element(r.kit, GM_NAME_FIELD);
            r.kit.screen().present_screen();
        }
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kGmKeys);
}

// ---- screen 60: three fields (the overlay carries their labels) and ACCEPT ----

constexpr int TN_X = 90, TN_Y = 180, TN_WIDTH = 460, TN_HEIGHT = 200;
constexpr std::array<ScreenElement, 5> kTnElements = {
    {{ELEMENT_FIELD, 0}, {ELEMENT_FIELD, 6}, {ELEMENT_FIELD, 12}, {ELEMENT_BUTTON, 18}, {0, 0}}};
constexpr std::array<std::uint16_t, 24> kTnData = {
    0,          214, 290, 200, 24, 43,
    0,          248, 290, 200, 24, 43,
    0,          282, 290, 70,  24, 43,
    BUTTON_BAR, 330, 260, 120, 29, 0,
};

// Redraws all three fields, so the one that was active before loses its highlight when another
// takes over.
void draw_tn_fields(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const int active = popups_of(state).active;
    for (int e = 0; e < 3; ++e) {
        if (e == active) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
}

void draw_tn(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    draw_popup_back(state, TEAM_NAME_OVERLAY, TN_X, TN_Y, TN_WIDTH, TN_HEIGHT);
    draw_tn_fields(state);
    draw_element(r.kit, TEAM_NAME_ACCEPT);
    draw_menu_bar(r.kit, state);
}

// Gives the working copy behind field e and, through limit, its longest text, one less than the
// array's size. Any e other than 0 and 1 means the abbreviation, so callers pass only 0 to 2.
std::span<char> tn_field(NamePopups& p, int e, int& limit) {
    switch (e) {
        case 0: limit = TEAM_NAME_LIMIT; return p.name;
        case 1: limit = TEAM_NAME_LIMIT; return p.nickname;
        default: limit = TEAM_ABBREVIATION_LIMIT; return p.abbreviation;
    }
}

void tn_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    NamePopups& p = popups_of(state);
    style = TextStyle{0, 15, 0, ALIGN_LEFT, 0};
    if (element < 3) {
        int limit = 0;
        const std::span<char> f = tn_field(p, element, limit);
        text.assign(f.data(), strnlen(f.data(), f.size()));
    } else if (element == TEAM_NAME_ACCEPT) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = "ACCEPT";
    }
}

constexpr ScreenKeys kTnKeys{.help_topic = TEAM_NAME_SCREEN, .help_from = HELP_NONE};

int tn_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    NamePopups& p = popups_of(state);
    if (event == 13) {
        const int e = r.runner().current_element;
        // Choosing a field only moves the typing to it. This is the one place that changes active,
        // which therefore stays within 0 to 2.
        if (e >= 0 && e < 3) {
            p.active = e;
            draw_tn_fields(state);
            r.kit.screen().present_screen();
            return RESULT_STAY;
        }
        if (e != TEAM_NAME_ACCEPT) return RESULT_STAY;
        if (p.team) {
            TeamRecord& t = *p.team;
            // Only the name has a substitute for an empty text; the other two may be stored empty.
            // The nickname array is the working copy of home_town, matching the copy made in
            // enter_team_name.
            t.name.set(p.name[0] == '\0' ? std::string_view("NO NAME") : std::string_view(p.name.data()));
            t.home_town.set(p.nickname.data());
            t.abbreviation.set(p.abbreviation.data());
        }
        return RESULT_DONE;
    }
    if (event > 0 && event < 256 && event != 27) {
        int limit = 0;
        const std::span<char> f = tn_field(p, p.active, limit);
        if (text_entry_key(f, event, limit)) {
            draw_tn_fields(state);
            r.kit.screen().present_screen();
        }
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kTnKeys);
}

const ScreenDescriptor kGm{kPictures, kGmElements, kGmData, draw_gm, gm_text, gm_key};
const ScreenDescriptor kTn{kPictures, kTnElements, kTnData, draw_tn, tn_text, tn_key};

}  // namespace

const ScreenDescriptor& gm_name_screen() { return kGm; }
const ScreenDescriptor& team_name_screen() { return kTn; }

int enter_gm_name(ProgramState& state, TeamRecord& team) {
    NamePopups& p = state.screens.fresh<NamePopups>();
    p.team = &team;
    copy_text(p.manager, team.manager.name);
    const int result = run_screen(runner_of(state), GM_NAME_SCREEN);
    if (result != RESULT_DONE) return result;
    // Stored before the fresh call below, because p refers to the object which that call replaces.
    team.manager.name.set(p.manager.data());
    state.screens.fresh<NamePopups>();
    return RESULT_STAY;
}

int enter_team_name(ProgramState& state, TeamRecord& team) {
    NamePopups& p = state.screens.fresh<NamePopups>();
    p.team = &team;
    copy_text(p.name, team.name);
    copy_text(p.nickname, team.home_town);
    copy_text(p.abbreviation, team.abbreviation);
    // On acceptance tn_key has already written the record, so nothing is copied here. RESULT_DONE
    // goes to the caller unchanged, while enter_gm_name turns it into RESULT_STAY.
    const int result = run_screen(runner_of(state), TEAM_NAME_SCREEN);
    state.screens.fresh<NamePopups>();
    return result;
}

}  // namespace vb
