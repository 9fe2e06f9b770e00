#include "main/shell/mainmenu.h"

#include <array>
#include <cstring>
#include <filesystem>
#include <string>
#include <utility>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar_draw.h"
#include "generic/msgbox.h"
#include "generic/rosters.h"
#include "generic/runner.h"
#include "generic/sound.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/utility.h"
#include "generic/yesno.h"
#include "main/era/stadium_import.h"
#include "main/handover/handover.h"
#include "main/manager/manager.h"
#include "main/roster/roster_screens.h"
#include "main/roster/player_edit.h"
#include "main/roster/team_build.h"
#include "main/seasonui/allstar/allstar_screen.h"
#include "main/seasonui/newseason/newseason.h"
#include "main/seasonui/play/play.h"
#include "main/seasonui/views/views.h"
#include "main/universe/chooser.h"
#include "main/universe/gm.h"
#include "main/shell/choosers.h"
#include "main/shell/help_screen.h"
#include "main/shell/notbuilt.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "main/shell/stadiums.h"
#include "main/universe/ballparks.h"
#include "main/shell/video.h"
#include "platform/dosfs.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace vb {

namespace {

// ---- screen 74 ----

constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};
constexpr std::array<ScreenElement, 5> kElements = {
    {{ELEMENT_BUTTON, 1}, {ELEMENT_BUTTON, 7}, {ELEMENT_BUTTON, 13}, {ELEMENT_BUTTON, 19}, {0, 0}}};
// The picture carries the buttons' words; the elements are their hit areas.
constexpr std::array<std::uint16_t, 25> kData = {
    MAIN_MENU_PICTURE,
    BUTTON_PICTURE_ONLY, 112, 130, 185, 40, 0,
    BUTTON_PICTURE_ONLY, 160, 130, 185, 40, 0,
    BUTTON_PICTURE_ONLY, 112, 332, 185, 40, 0,
    BUTTON_PICTURE_ONLY, 160, 332, 185, 40, 0,
};
// What each button returns: Exhibition Game, Fantasy Draft, Stadium
// Histories, Exit to System.
constexpr std::array<int, 4> kButtonCodes = {0, 2, 3, 6};
constexpr int MARK_COLOUR = 9;

void draw_main_menu(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    // A keyboard Enter chooses nothing until a button was clicked.
    r.runner().current_element = NO_ELEMENT;
    for (int e = 0; e < 4; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void main_menu_text(ProgramState&, int, int, TextStyle& style, std::string&) {
    style = TextStyle{0, 0, NO_SHADOW, ALIGN_CENTRE, 0};
}

// The chosen button's mark: a frame around it, presented at once. The
// picture carries the buttons, so the mark is drawn over their edges.
void mark_button(ScreenRunner& r, int e) {
    const auto g = element_geometry(*r.runner().current, e);
    if (!g) return;
    fill_element_rect(r.kit, g->top, g->left, 3, g->width, MARK_COLOUR);
    fill_element_rect(r.kit, g->top + g->height - 3, g->left, 3, g->width, MARK_COLOUR);
    fill_element_rect(r.kit, g->top, g->left, g->height, 3, MARK_COLOUR);
    fill_element_rect(r.kit, g->top, g->left + g->width - 3, g->height, 3, MARK_COLOUR);
    r.kit.screen().present_screen();
}

constexpr ScreenKeys kKeys{MAIN_MENU_SCREEN, nullptr, OPT_HELP};

int main_menu_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    // What a hand-over brought back is told once the menu is up and idle.
    if (auto& back = shell_of(state).handed_back; event == 0 && !back[0].empty()) {
        const auto lines = std::exchange(back, {});
        shell_message(state, lines[0], lines[1]);
        return RESULT_STAY;
    }
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e < 0 || e > 3) return RESULT_STAY;
        if (e == 1 && state.universe && state.universe->gm_challenge == 1) {
            shell_message(state, "YOU CAN NOT DRAFT TEAMS", "WHILE IN THE GM CHALLENGE.");
            return RESULT_STAY;
        }
        mark_button(r, e);
        return kButtonCodes[static_cast<std::size_t>(e)];
    }
    const KeyStep step = screen_key_shell(state, event, kKeys);
    if (step.done) return step.code;
    // Help (580): after the viewer the main menu is entered again (5).
    const int help = show_help(state, MAIN_MENU_SCREEN);
    return help == RESULT_STAY ? 5 : help;
}

const ScreenDescriptor kMainMenu{kPictures, kElements, kData, draw_main_menu, main_menu_text, main_menu_key};

// ---- waits of the title and the credits ----

// Waits ms or until a key; the key (0 when none). The tune of the title
// sequence is kept going.
int wait_or_key(ScreenRunner& r, std::int64_t ms) {
    Platform& p = r.kit.platform;
    const std::int64_t until = p.clock().now_ms() + ms;
    while (p.clock().now_ms() < until && !p.quit_requested()) {
        kit_wait_turn(r.kit);
        service_title_tune(r.sound);
        int key = 0;
        for (int k = p.read_key(); k != 0; k = p.read_key()) key = k;
        if (key != 0) return key;
    }
    return 0;
}

void show_picture(ScreenRunner& r, int n) {
    load_screen_picture(r, n);
    r.kit.screen().request_full_redraw();
    r.kit.screen().present_screen();
}

bool has_team_stem(const LeagueRecord& league, int slot) {
    return slot >= 0 && slot < LEAGUE_TEAMS && !league.team_stems[slot].view().empty();
}

// The divisional alignment screens switch to each other: 256 asks for the
// one-division layout, 257 for the three-division one.
int divisional_alignment(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    int result = 0;
    int screen = leagues_are_undivided(*state.universe) ? 82 : 40;
    for (;;) {
        set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, false);
        result = run_shell_screen(state, screen);
        if (result == RESULT_DONE) screen = 82;
        else if (result == RESULT_NO && !screen_not_built(screen)) screen = 40;
        else break;
    }
    return result;
}

}  // namespace

const ScreenDescriptor& main_menu_screen() { return kMainMenu; }

// ---- team choices ----

void clear_team_choices(ProgramState& state) {
    shell_of(state).user_team_loaded = false;
    SystemRecord& s = *state.system;
    s.user_team = NO_TEAM;
    s.trade_teams[0] = NO_TEAM;
    s.trade_teams[1] = NO_TEAM;
    s.logged_team = NO_TEAM;
}

namespace {
enum class UserTeam { none, loaded, unreadable };

// Reads the user's team (system byte 105) into the user-team buffer: none
// when there is no team or its slot has none; unreadable (the buffer
// untouched) when its file cannot be read or holds another team.
UserTeam load_user_team(ProgramState& state) {
    const u8 code = state.system->user_team;
    if (code == NO_TEAM || !state.universe) return UserTeam::none;
    const LeagueRecord& league = (code & LEAGUE_B_BIT) ? state.league_b() : state.league_a();
    const int slot = code & 0x1F;
    if (!has_team_stem(league, slot)) return UserTeam::none;
    auto team = std::make_unique<TeamRecord>();
    std::memset(team.get(), 0, sizeof *team);
    load_team(state, league.team_stems[slot].view(), *team);
    if (!team_was_read(*team, league.team_stems[slot].view())) return UserTeam::unreadable;
    *state.user_team = *team;
    return UserTeam::loaded;
}

void say_user_team_unreadable(ProgramState& state) {
    const u8 code = state.system->user_team;
    const LeagueRecord& league = (code & LEAGUE_B_BIT) ? state.league_b() : state.league_a();
    const auto m = unreadable_team_message(league.team_stems[code & 0x1F].view());
    if (state.runner) message_box(state.runner->kit, m[0], m[1], m[2], MESSAGE_BOX_WAIT);
}
}  // namespace

void reload_user_team(ProgramState& state) {
    if (state.system->user_team != NO_TEAM && shell_of(state).user_team_loaded)
        shell_of(state).user_team_loaded = load_user_team(state) == UserTeam::loaded;
}

int need_team(ProgramState& state) {
    ShellState& shell = shell_of(state);
    if (state.system->user_team != NO_TEAM && !shell.user_team_loaded) {
        // A team whose file cannot be read is never shown empty: the user
        // is told and the command ends.
        const UserTeam loaded = load_user_team(state);
        if (loaded == UserTeam::unreadable) {
            say_user_team_unreadable(state);
            return RESULT_NO;
        }
        shell.user_team_loaded = loaded == UserTeam::loaded;
    }
    if (shell.user_team_loaded) return RESULT_DONE;
    const int result = choose_team(state, "CHOOSE A TEAM");
    if (result == RESULT_DONE) shell.user_team_loaded = load_user_team(state) == UserTeam::loaded;
    return shell.user_team_loaded ? RESULT_DONE : (result == RESULT_DONE ? RESULT_NO : result);
}

// ---- the menu loop ----

int carry_out_result(ProgramState& state, int result) {
    const int menu = result >> 4;
    const int item = result & 15;
    if (result >= 0 && result < 128) {
        switch (menu) {
            case 0: return run_main_command(state, item);
            case 1: return run_league_command(state, item);
            case 2: return run_season_command(state, item);
            case 3: return run_manager_command(state, item);
            case 4: return run_utilities_command(state, item);
            case 5: return RESULT_STAY;  // Help, reached only when a screen passes its code on
            case 6: return item;
            case 7: return run_gm_command(state, item);
            default: break;
        }
    }
    if (result == RESULT_STAY) return RESULT_STAY;
    // The stadium chooser passes the Select New Team(s) code 576 on; it is
    // carried out as its item of the Main menu, as it always was.
    if (result == 576) return item;
    // Every other result of 128 or more (256 done, 257 cancelled, the Opt
    // codes 572..575 and 580 that a screen did not absorb, anything else) was
    // read as a Main menu item (256 would start an exhibition game, 257 load
    // a saved game): it now returns to the main menu.
    return RESULT_STAY;
}

void run_main_menu(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    SystemRecord& s = *state.system;
    if (s.title_seen == 0) {
        play_logo_video(state);
        play_title_sequence(state);
    }
    s.mode = MODE_MENU;
    set_mouse_pointer(r.kit, misc_frame::ARROW_POINTER, false);
    int result = RESULT_STAY;
    while (s.mode == MODE_MENU) {
        if (result == RESULT_STAY) result = run_screen(r, MAIN_MENU_SCREEN);
        result = carry_out_result(state, result);
        // A window closed by the user ends the program as "Exit to System".
        if (r.kit.platform.quit_requested()) s.mode = MODE_QUIT;
    }
    set_mouse_pointer(r.kit, misc_frame::BUSY_POINTER, false);
}

// ---- the command handlers ----

int run_main_command(ProgramState& state, int item) {
    switch (item) {
        case 0: return play_exhibition_game(state);
        case 1: return load_saved_game(state);
        case 2: {
            const auto teams = [](const LeagueRecord& l) {
                return l.division_sizes[0] + l.division_sizes[1] + l.division_sizes[2];
            };
            if (teams(state.league_a()) + teams(state.league_b()) < 2) {
                shell_message(state, "YOU DO NOT HAVE ENOUGH TEAMS", "TO START THE FANTASY DRAFT.");
            } else {
                state.system->mode = MODE_DRAFT;
            }
            return RESULT_STAY;
        }
        case 3: {
            std::string code;
            const int result = choose_stadium(state, code);
            return result == RESULT_DONE ? show_stadium_history(state, code, HISTORY_FROM_MENU) : result;
        }
        case 4: return show_credits(state);
        case 5: return RESULT_STAY;
        case 6: state.system->mode = MODE_QUIT; return RESULT_STAY;
        default: return RESULT_STAY;
    }
}

int run_league_command(ProgramState& state, int item) {
    switch (item) {
        case 0: return switch_universe(state, false);
        case 1: return run_shell_screen(state, 39);
        case 2: return run_shell_screen(state, 75);
        case 3:
            if (enough_disk_space(state, UNIVERSE_COPY_BYTES)) {
                shell_message(state, "WARNING! REMOVING TEAMS WILL", "ERASE THE CURRENT SEASON.");
                return run_shell_screen(state, 43);
            }
            shell_message(state, "YOU DO NOT HAVE ENOUGH HARD DISK", "SPACE TO DO THIS.");
            return RESULT_STAY;
        case 4: return divisional_alignment(state);
        default: return RESULT_STAY;
    }
}

int run_season_command(ProgramState& state, int item) {
    switch (item) {
        case 0: return run_season_setup(state);
        case 1: return start_next_year(state);
        case 2: {
            const int t = need_team(state);
            return t == RESULT_DONE ? run_shell_screen(state, 3) : t;
        }
        case 3: return run_shell_screen(state, 1);
        case 4: return show_standings(state);
        case 5: return run_shell_screen(state, 35);
        case 6: return run_shell_screen(state, 17);
        case 7: return enter_all_star_game(state);
        default: return RESULT_STAY;
    }
}

int run_manager_command(ProgramState& state, int item) {
    if (item == 6) {
        SystemRecord& s = *state.system;
        if (s.trade_teams[0] == NO_TEAM || s.trade_teams[1] == NO_TEAM) {
            std::array<u8, 60> picked{};
            const int result = flag_team_players(state, 2, picked, "CHOOSE TWO TEAMS");
            if (result != RESULT_DONE) return result;
            s.trade_teams[0] = picked[0];
            s.trade_teams[1] = picked[1];
        }
        return run_trades(state);
    }
    if (item > 7) return RESULT_STAY;
    const int t = need_team(state);
    if (t != RESULT_DONE) return t;
    switch (item) {
        case 0: return run_player_roster(state);
        case 1: return run_starting_defense(state);
        case 2: return run_batting_order(state);
        case 3: return run_pitching_staff(state);
        case 4: return run_pitching_rotation(state);
        case 5: return run_manager_profile(state);
        default: return RESULT_STAY;  // Select New Team(s): the team is loaded, nothing more
    }
}

int run_utilities_command(ProgramState& state, int item) {
    switch (item) {
        case 0: return create_team(state);
        case 1: return run_shell_screen(state, 61);
        case 2: return run_shell_screen(state, 62);
        case 3: return edit_player_stats(state);
        case 4: {
            ShellState& shell = shell_of(state);
            if (!shell.user_team_loaded) {
                const int result = choose_team(state, "CHOOSE A TEAM");
                if (result != RESULT_DONE) return result;
            }
            return enter_add_batter(state);
        }
        case 5: return run_team_stadiums(state);
        case 6: return run_shell_screen(state, 66);
        case 7: return import_stadium(state);
        default: return RESULT_STAY;
    }
}

int run_gm_command(ProgramState& state, int item) {
    switch (item) {
        case 0: return run_shell_screen(state, 44);
        case 1: return run_scouting(state);
        case 2: return enter_batter_callup(state);
        case 3: return run_shell_screen(state, 50);
        case 4: return run_shell_screen(state, 49);
        case 5: return run_shell_screen(state, 67);
        case 6: return switch_universe(state, true);
        case 7:
            if (state.universe) state.universe->gm_challenge = 0;
            return RESULT_STAY;
        default: return RESULT_STAY;
    }
}

// ---- the universe switch ----

int switch_universe(ProgramState& state, bool gm) {
    ShellState& shell = shell_of(state);
    const UniverseChoice choice = shell.choose_universe ? shell.choose_universe(state) : choose_universe_for_shell(state);
    SystemRecord& s = *state.system;
    if (choice.source == UNIVERSE_ON_DISK) {
        if (!valid_dos_name(choice.name, false)) return RESULT_STAY;
        save_universe(state);
        s.current_universe.set(choice.name);
        load_universe(state);
        state.screens.reset();  // nothing a screen kept of the old universe shows in the new one
        clear_team_choices(state);
        count_human_teams(state);
        return RESULT_STAY;
    }
    // Nothing chosen: a menu command the user left the chooser with is
    // carried out, anything else returns to the main menu.
    if (choice.source != UNIVERSE_ON_CD && choice.source != UNIVERSE_ON_CD2)
        return (choice.result & RESULT_STAY) || choice.result >= 128 ? RESULT_STAY : choice.result;
    if (!valid_dos_name(choice.name, false)) return RESULT_STAY;
    if (!gm && !enough_disk_space(state, UNIVERSE_COPY_BYTES)) {
        shell_message(state, "YOU DO NOT HAVE ENOUGH HARD DISK", "SPACE TO DO THIS.");
        return RESULT_STAY;
    }
    // The first free directory name: in the challenge the chosen name itself
    // first, then "0" to "254".
    std::string target;
    if (gm && !universe_exists(state, choice.name)) target = choice.name;
    for (int n = 0; target.empty() && n <= 254; ++n)
        if (!universe_exists(state, std::to_string(n))) target = std::to_string(n);
    if (target.empty()) return choice.result;
    std::string lower = target;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    std::filesystem::create_directories(state.program_dir / "teams30" / lower, ec);
    if (ec) return RESULT_STAY;
    copy_universe_from_cd(state, choice.name, target);
    save_universe(state);
    s.current_universe.set(target);
    rename_universe_file(state, choice.name, target);
    load_copied_universe(state);  // the copy still carries the CD universe's name
    state.screens.reset();
    clear_team_choices(state);
    if (!gm) {
        save_universe(state);
        load_universe(state);
    }
    count_human_teams(state);
    return RESULT_STAY;
}

// ---- title and credits ----

void play_title_sequence(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    fade_out(r, 0);
    load_palette_file(r, "title.pal");
    // The title palette is no screen's: the next screen loads its own.
    r.runner().palette_index = NO_PALETTE;
    for (int n = 199; n <= 232; ++n) {
        show_picture(r, n);
        if (n == 199) {
            play_title_tune(r.sound, state, "theme.raw");
            fade_in(r, 0);
        }
        if (wait_or_key(r, 900) != 0 || r.kit.platform.quit_requested()) {
            fade_out(r, 0);
            stop_title_tune(r.sound);
            break;
        }
    }
    show_picture(r, 110);
    std::int64_t hold = 23800;
    if (r.runner().faded_out) {
        fade_in(r, 0);
        hold = 11000;
    }
    wait_or_key(r, hold);
    stop_title_tune(r.sound);
}

int show_credits(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    Platform& p = r.kit.platform;
    fade_out(r, 0);
    show_mouse_pointer(r.kit.screen(), false);
    static constexpr std::array<int, 6> kPictures = {100, 101, 102, 103, 104, 95};
    for (std::size_t i = 0; i < kPictures.size(); ++i) {
        if (i == 0) load_palette_file(r, "credits.pal");
        load_screen_picture(r, kPictures[i]);
        p.display().present_rects(r.kit.screen().back_buffer(), std::array<Rect, 1>{Rect{0, 0, kScreenHeight, kScreenWidth}});
        if (i == 0) fade_in(r, 0);
        const std::int64_t until = p.clock().now_ms() + 15000;
        int key = 0;
        while (key == 0 && p.clock().now_ms() < until && !p.quit_requested()) {
            p.clock().sleep_ms(1);
            key = poll_key_with_hot_keys(r);
        }
        if (key == 27 || p.quit_requested()) break;
    }
    r.runner().palette_index = NO_PALETTE;
    show_mouse_pointer(r.kit.screen(), true);
    return RESULT_STAY;
}

}  // namespace vb
