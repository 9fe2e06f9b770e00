#include "main/shell/startup.h"

#include <cctype>
#include <memory>
#include <optional>


#include "generic/files.h"
#include "generic/hwconfig.h"
#include "generic/msgbox.h"
#include "generic/random.h"
#include "generic/scrollbar.h"
#include "generic/sprite_frames.h"
#include "main/engine/gamerec.h"
#include "main/season/dayloop.h"
#include "main/shell/mainmenu.h"
#include "main/shell/screens.h"
#include "main/universe/gm.h"
#include "platform/audiolib.h"
#include "platform/dosfs.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace vb {

Program::Program(Platform& p, ProgramState& s) : platform(p), state(s) {
    kit = std::make_unique<Kit>(Kit{platform, fonts, sprites, runner_state, &state, shell_screen_table()});
    runner = std::make_unique<ScreenRunner>(ScreenRunner{*kit, menus, sound, state, {}, {}, {}, {}, &shell});
    // Both scroll bars are reset with every argument 0, which draws nothing.
    runner->reset_scroll_bars = [this] {
        draw_scroll_bar(*kit, 0, 0, 0, 0, 0, 0);
        draw_second_scroll_bar(*kit, 0, 0, 0, 0, 0, 0);
    };
    state.runner = runner.get();
    kit->keep_music_going = [this] { service_music(sound, state); };
    kit->message_box_shown = [this](std::string_view a, std::string_view b, std::string_view c) {
        std::string line = std::string(a) + "/" + std::string(b);
        if (!c.empty()) line += "/" + std::string(c);
        boxes.push_back(std::move(line));
    };
    runner->message_box = [this](std::string_view a, std::string_view b) {
        message_box(*kit, a, b, "", MESSAGE_BOX_WAIT);
    };
    runner->screen_entered = [this](int n) { screens.push_back(n); };
    menus.human_team_count = [this] { return shell.human_team_count; };
}

namespace {

std::string upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A team of a handed-back game by its name in the universe, else its file stem.
std::string game_team_name(const ProgramState& state, u8 code, std::string_view stem) {
    if (state.universe && (code & 0x1F) < LEAGUE_TEAMS) {
        const LeagueRecord& league = state.universe->league[(code & LEAGUE_B_BIT) ? 1 : 0];
        const std::string_view name = league.team_names[code & 0x1F].view();
        if (!name.empty()) return upper(name);
    }
    return upper(stem);
}

}  // namespace

std::optional<std::string> final_score_of_handed_back_game(const ProgramState& state) {
    const auto path = resolve_dos_path(state.program_dir, "game.30");
    auto game = std::make_unique<GameState>();
    if (path.empty() || !read_whole_file(path, {reinterpret_cast<u8*>(game.get()), sizeof(GameState)})) return std::nullopt;
    if (game->game_over != 1) return std::nullopt;
    return game_team_name(state, game->visitor_code, game->visitor_stem.view()) + " " + std::to_string(game->runs[0]) +
           ", " + game_team_name(state, game->home_code, game->home_stem.view()) + " " + std::to_string(game->runs[1]);
}

void start_up(Program& program, int argument_count, const std::string& cd_argument) {
    ProgramState& state = program.state;
    ShellState& shell = program.shell;
    shell.argument_count = argument_count;
    if (argument_count > 1) {
        shell.cd_argument = cd_argument;
        state.cd_root = cd_argument;
    }
    program.runner_state.stat_view = STAT_VIEW_HISTORICAL;
    program.menus.stat_view = STAT_VIEW_HISTORICAL;
    shell.team_selection.fill(NO_TEAM);
    // A run may be given its seed (tests that compare two runs); otherwise
    // the time of day seeds it.
    if (program.seed)
        state.rng.seed(*program.seed);
    else
        seed_random(state.rng);
    if (!state.user_team) state.user_team = std::make_unique<TeamRecord>();
    load_system_record(state);

    // The hardware: vintage.cfg names the display driver and the sound
    // drivers. The display is the platform's whatever the file says. Digital
    // sound is the driver DIG.INI names; before the setup program has ever
    // run here (no vintage.cfg) the platform's sound device is used, since
    // setup is optional on this system.
    const bool have_config = load_hardware_config(state.program_dir / HARDWARE_CONFIG_FILE, state.hardware,
                                                  HardwareStartHooks{[](const HardwareConfig&) { return true; }, {}});
    start_digital_sound(program.sound, digital_sound_device(state.program_dir, &program.platform.audio(), have_config));
    read_joystick_calibration(state.hardware, *state.system);

    reset_font_tables(program.fonts);
    load_fonts(program.fonts, state);
    load_standing_sprite_sets(program.sprites, state);
    load_palette_file(*program.runner, "main.pal");
    init_mouse_pointer(program.platform.screen(), standard_arrow(*program.kit));

    load_universe(state);
    // What the last hand-over brought back is told in the window, not only
    // on the launcher's terminal: the draft program drafts no players, and
    // either left the universe a challenge or left it as it was; a game
    // played to its end has its final score.
    if (state.system->mode == MODE_DRAFT) {
        if (state.universe && state.universe->gm_challenge == 1)
            shell.handed_back = {"NO PLAYERS WERE DRAFTED. NAME THE", "GENERAL MANAGERS ON GM SET UP."};
        else
            shell.handed_back = {"NO DRAFT WAS HELD.", "THE UNIVERSE IS AS IT WAS."};
    }
    if (auto score = final_score_of_handed_back_game(state)) shell.handed_back = {"FINAL SCORE", *score};
    // A game the on-field game program played and left in game.30 is posted
    // before anything else happens.
    recover_interrupted_game(state);
    // In a challenge the menus and the team chooser go by the human-managed
    // teams.
    shell.human_team_count = 0;
    count_human_teams(state);
    program.platform.flush_keyboard();
}

int shut_down(Program& program) {
    ProgramState& state = program.state;
    if (program.shell.user_team_loaded) save_team(state, *state.user_team);
    state.system->title_seen = 1;
    stop_music(program.sound);
    stop_title_tune(program.sound);
    free_fonts(program.fonts);
    free_sprite_sets(program.sprites);
    if (state.universe) save_universe(state);
    const int mode = state.system->mode;
    if (mode != MODE_PLAY_GAME) fade_out(*program.runner, 0);
    show_mouse_pointer(program.platform.screen(), false);
    save_system_record(state);
    stop_digital_sound(program.sound);
    return mode;
}

int run_program(Program& program, int argument_count, const std::string& cd_argument) {
    start_up(program, argument_count, cd_argument);
    run_main_menu(program.state);
    return shut_down(program);
}

}  // namespace vb
