// The time machine's selection, the conversion of teams and of one player.
#include "main/era/timemach.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>
#include <span>
#include <system_error>

#include "generic/files.h"
#include "generic/ladders.h"
#include "generic/stats.h"
#include "main/engine/gamerec.h"
#include "main/era/eras.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

using i64 = std::int64_t;

void call(const std::function<void()>& f) {
    if (f) f();
}
void call(const std::function<void(bool)>& f, bool v) {
    if (f) f(v);
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

// v rescaled from the source rate to the target rate, rounded; unchanged when
// the source rate is 0.
i64 scale_count(i64 v, i64 source_rate, i64 target_rate) {
    if (source_rate == 0) return v;
    return (v * target_rate + source_rate / 2) / source_rate;
}

// Counters are 16-bit; a rescaled count is kept within the field rather than
// wrapped.
void store(le16& field, i64 v) { field = static_cast<std::uint32_t>(std::clamp<i64>(v, 0, 65535)); }

i64 rate(const EraAverages& set, int hand, int side, int i) { return set.rate[hand][side][i].get(); }

// The batter side a split is scaled with: his own side, and for a switch
// hitter the side opposite the pitcher's hand.
int batter_side(const PlayerRecord& p, int split) {
    const int bats = player_bats(p);
    if (bats == 2) return 1 - split;
    return bats == 0 ? 0 : 1;
}

// Seasons before 1920 carry few home runs; before they are scaled to a later
// era the player's home runs are rebuilt from his power (slugging over
// average, triples) against his season's home-run rate, and that season's
// rate is replaced by the fixed one his new counts stand for.
void correct_early_home_runs(const PlayerRecord& source, PlayerRecord& target, EraAverages& s_set) {
    const int throws = player_throws(source);
    for (int s = 0; s < 2; ++s) {
        const int b = batter_side(source, s);
        const i64 r3 = rate_per_1000(triples(source, s), at_bats(source, s));
        i64 x = 4500 - 20 * r3 + (static_cast<i64>(slugging_average(source, s)) - batting_average(source, s)) -
                (rate(s_set, s, b, 3) * 425 + 5) / 10;
        x = std::max<i64>(x * target.home_runs[s].get() + 500, 0);
        store(target.home_runs[s], x / 1000);

        i64 y = 4300 - (rate(s_set, throws, s, 3) * 425 + 5) / 10;
        const i64 allowed = target.home_runs_allowed[s].get();
        if (allowed != 0) y *= allowed;
        y = std::max<i64>(y + 500, 0);
        store(target.home_runs_allowed[s], y / 1000);

        s_set.rate[s][0][3] = HRFIX[s][0];
        s_set.rate[s][1][3] = HRFIX[s][1];
    }
}

void convert_batting(const PlayerRecord& source, PlayerRecord& target, const EraAverages& s_set,
                     const EraAverages& t_set) {
    for (int s = 0; s < 2; ++s) {
        const int b = batter_side(source, s);
        const std::array<i64, 6> counts = {singles(source, s),           doubles(source, s),
                                           triples(source, s),           target.home_runs[s].get(),
                                           walks(source, s),             strikeouts(source, s)};
        std::array<i64, 6> n{};
        for (int i = 0; i < 6; ++i) n[i] = scale_count(counts[i], rate(s_set, s, b, i), rate(t_set, s, b, i));
        store(target.hits[s], n[0]);
        store(target.doubles[s], n[1]);
        store(target.triples[s], n[2]);
        store(target.home_runs[s], n[3]);
        store(target.walks[s], n[4]);
        store(target.strikeouts[s], n[5]);
        store(target.hits[s], static_cast<i64>(target.hits[s].get()) + target.doubles[s].get() +
                                  target.triples[s].get() + target.home_runs[s].get());
    }
}

// Errors follow the fielding level of the target era: the chances are kept
// and the errors are what the target era's fielding average leaves of them,
// at most three times the old errors plus three.
void convert_fielding(const PlayerRecord& source, PlayerRecord& target, int target_era) {
    const i64 own = FIELD_FACTOR[era_of_year(source.season_year.get())];
    const i64 to = FIELD_FACTOR[target_era];
    for (int s = 0; s < 2; ++s) {
        const i64 putouts = source.putouts[s].get();
        const i64 assists = source.assists[s].get();
        const i64 errors = source.errors[s].get();
        const i64 chances = putouts + assists + errors;
        const i64 x = (chances * own + to / 2) / to - putouts - assists;
        i64 e;
        if (x < 0) e = 0;
        else if ((errors + 3) * 3 < x) e = (errors + 3) * 3;
        else e = x;
        store(target.errors[s], e);
    }
}

void convert_stealing(const PlayerRecord& source, PlayerRecord& target, int target_era) {
    const i64 sb = source.stolen_bases.get();
    const i64 cs = source.caught_stealing.get();
    const i64 v = 3 * static_cast<i64>(singles(target, 2)) * STEAL_FACTOR[target_era];
    i64 new_sb = (4000 * sb <= v) ? 4 * sb : v / 1000;
    new_sb = std::min<i64>(new_sb, 135);
    store(target.stolen_bases, new_sb);
    if (sb != 0) store(target.caught_stealing, (new_sb * cs * 100 / sb) / 100);
}

void convert_pitching(const PlayerRecord& source, PlayerRecord& target, const EraAverages& s_set,
                      const EraAverages& t_set) {
    const int t = player_throws(source);
    for (int s = 0; s < 2; ++s) {
        const i64 home_runs = target.home_runs_allowed[s].get();
        const std::array<i64, 6> counts = {singles_allowed(source, s), doubles_allowed(source, s),
                                           triples_allowed(source, s), home_runs == 0 ? 1 : home_runs,
                                           walks_allowed(source, s),   pitcher_strikeouts(source, s)};
        std::array<i64, 6> n{};
        for (int i = 0; i < 6; ++i) n[i] = scale_count(counts[i], rate(s_set, t, s, i), rate(t_set, t, s, i));
        store(target.hits_allowed[s], n[0]);
        store(target.doubles_allowed[s], n[1]);
        store(target.triples_allowed[s], n[2]);
        store(target.home_runs_allowed[s], n[3]);
        store(target.walks_allowed[s], n[4]);
        store(target.pitching_strikeouts[s], n[5]);
        store(target.hits_allowed[s], static_cast<i64>(target.hits_allowed[s].get()) +
                                          target.doubles_allowed[s].get() + target.triples_allowed[s].get() +
                                          target.home_runs_allowed[s].get());
    }
    store(target.ground_balls_against,
          (static_cast<i64>(ground_ball_rate_against(source, 2)) * hits_allowed(target, 2) + 500) / 1000);
}

std::string cut_text(std::string text) {
    if (text.size() > TIME_MACHINE_TEXT_LIMIT) text.resize(TIME_MACHINE_TEXT_LIMIT);
    return text;
}

// Game mode: reads the team of a game code into cache slot `slot` and saves
// its file, unconverted, as tmp_name in the program directory. A code with no
// league slot or an empty slot loads nothing.
void load_game_team(ProgramState& state, u8 code, int slot, std::string_view tmp_name) {
    const std::filesystem::path tmp = resolve_dos_path(state.program_dir, tmp_name);
    // A copy left from an earlier game must never be restored over this
    // game's team, whether or not the new copy can be written.
    if (!tmp.empty()) {
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
    }
    if (code >= 0x40 || team_slot_of(code) >= LEAGUE_TEAMS || !state.universe) return;
    const LeagueRecord& league = state.universe->league[team_in_league_b(code) ? 1 : 0];
    const std::string stem = league.team_stems[team_slot_of(code)].str();
    if (stem.empty()) return;
    state.team_cache[slot] = std::make_unique<TeamRecord>();
    state.team_changed[slot] = false;
    TeamRecord& team = *state.team_cache[slot];
    load_team_into_slot(state, stem, team, slot);
    if (!tmp.empty()) write_file_atomic(tmp, std::span<const u8>(bytes_of(team), sizeof team));
}

}  // namespace

int initial_era_choice(const UniverseRecord& universe, const TimeMachineSelection& selection) {
    const int year = selection.target_year;
    if (year == 0) return 0;
    const int era = selection.era;
    const std::string_view name = universe.directory.view();
    int choice;
    if (era == 1 && year == 1884 && equal_ignoring_case(name, "1884u")) choice = 22;
    else if (era == 1 && year == 1890 && equal_ignoring_case(name, "1890p")) choice = 23;
    else if (era == 2 && year == 1914 && equal_ignoring_case(name, "1914f")) choice = 27;
    else if (era == 2 && year == 1915 && equal_ignoring_case(name, "1915f")) choice = 28;
    else choice = year - ERA_TABLE[std::clamp(era, 0, ERA_COUNT - 1)].first_year;
    // A season after the last one the era lists (a modern year past 1994)
    // keeps its own place, first year + choice: it names that season's file,
    // so a visit that converts at once leaves the universe in its own season.
    // The choice is a signed byte; seasons that far off are held at its top.
    return std::clamp(choice, 0, 127);
}

void begin_time_machine(TimeMachineSelection& selection, const UniverseRecord& universe, u8 mode) {
    selection.travel_text.clear();
    selection.destination_text.clear();
    selection.mode = mode;
    selection.target_year = universe.era_year.get();
    selection.era = static_cast<u8>(era_of_year(selection.target_year));
    selection.choice = static_cast<std::int8_t>(initial_era_choice(universe, selection));
}

void remove_game_team_copies(ProgramState& state) {
    for (const std::string_view name : {"home.tmp", "away.tmp"}) {
        const std::filesystem::path path = resolve_dos_path(state.program_dir, name);
        if (path.empty()) continue;
        std::error_code ec;
        std::filesystem::remove(path, ec);
    }
}

int open_time_machine(ProgramState& state, TimeMachineSelection& selection, u8 mode,
                      const TimeMachineScreen& screen) {
    if (!state.universe) return TIME_MACHINE_LEFT;
    begin_time_machine(selection, *state.universe, mode);
    // The copies of an earlier game's teams are never restored over this
    // game's teams: a game-mode visit starts without them, and only a
    // conversion writes them again.
    if (mode == TIME_MACHINE_GAME) remove_game_team_copies(state);
    if (!screen) return TIME_MACHINE_LEFT;
    return screen(state, selection);
}

void next_era_choice(TimeMachineSelection& selection) {
    const int n = era_choices(selection.era);
    const int c = selection.choice + 1;
    selection.choice = static_cast<std::int8_t>(c >= n ? 0 : c);
}

void previous_era_choice(TimeMachineSelection& selection) {
    const int n = era_choices(selection.era);
    const int c = selection.choice - 1;
    selection.choice = static_cast<std::int8_t>(c < 0 ? n - 1 : c);
}

void choose_era(TimeMachineSelection& selection, int era) {
    if (era < 0 || era >= ERA_COUNT || era == selection.era) return;
    selection.era = static_cast<u8>(era);
    selection.choice = static_cast<std::int8_t>(era_choices(era) - 1);
}

std::string era_choice_label(const TimeMachineSelection& selection) {
    std::string text = era_choice_short_text(selection.era, selection.choice);
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

int time_machine_target_year(const TimeMachineSelection& selection) {
    return era_choice_year(selection.era, selection.choice, selection.target_year);
}

void convert_player(Random& rng, const PlayerRecord& source, PlayerRecord& target, EraAverages& source_set,
                    const EraAverages& target_set, int target_era) {
    target_era = std::clamp(target_era, 0, ERA_COUNT - 1);
    target = source;
    if (source.season_year.get() < 1920 && target_era >= 3) correct_early_home_runs(source, target, source_set);
    convert_batting(source, target, source_set, target_set);
    convert_fielding(source, target, target_era);
    convert_stealing(source, target, target_era);
    if (source.position == POS_P || source.second_position == POS_P) {
        convert_pitching(source, target, source_set, target_set);
    }
    derive_player_ratings(rng, target);
    if (target_era <= 2 && target.endurance.get() < 4) target.endurance = 4;
}

void convert_team(ProgramState& state, TeamRecord& team, const EraAverages& first_set,
                  const EraAverages& second_set, int target_era, const TimeMachineDisplay& display) {
    const EraAverages& target_set = team.league == 1 ? second_set : first_set;
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
        if (slot % 5 == 0) call(display.animation_step);
        EraAverages source_set{};
        read_player_era_averages(state, team.block[BLOCK_HISTORICAL].player[slot], source_set);
        convert_player(state.rng, team.block[BLOCK_HISTORICAL].player[slot],
                       team.block[BLOCK_IN_FORCE].player[slot], source_set, target_set, target_era);
    }
}

int convert_teams_to_era(ProgramState& state, TimeMachineSelection& selection, const TimeMachineDisplay& display) {
    EraAverages first{};
    EraAverages second{};
    selection.target_year = time_machine_target_year(selection);
    selection.travel_text = "Now Travelling To ";
    selection.destination_text = cut_text(era_choice_title(selection.era, selection.choice));
    call(display.show_travel_texts, true);
    call(display.animation_step);

    read_era_averages(state, selection.era, selection.choice, first, second);
    call(display.animation_step);

    if (selection.mode == TIME_MACHINE_GAME) {
        // Only the two game teams are converted: nothing else may sit in the
        // cache when it is converted and written back.
        free_team_cache(state);
        const u8 home = state.game ? state.game->home_code : NO_TEAM;
        const u8 visitor = state.game ? state.game->visitor_code : NO_TEAM;
        load_game_team(state, home, 0, "home.tmp");
        load_game_team(state, visitor, 1, "away.tmp");
    } else {
        load_team_cache(state);
    }

    call(display.animation_step);
    for (int slot = 0; slot < TEAM_CACHE_SLOTS; ++slot) {
        // A slot whose team file could not be read holds no team.
        if (!state.team_cache[slot] || !team_is_loaded(*state.team_cache[slot])) continue;
        if (slot % 6 == 0) {
            call(display.busy_look, true);
            call(display.busy_look, false);
        }
        convert_team(state, *state.team_cache[slot], first, second, selection.era, display);
        state.team_changed[slot] = true;
    }

    // The universe is written together with the teams, so its year is set
    // first: on disk the converted teams and the universe's year agree.
    if (selection.mode == TIME_MACHINE_UNIVERSE && state.universe) {
        state.universe->era_year = static_cast<std::uint32_t>(selection.target_year);
    }
    flush_team_cache(state);
    free_team_cache(state);
    if (state.user_team && team_is_loaded(*state.user_team)) {
        const std::string stem = state.user_team->stem.str();
        load_team(state, stem, *state.user_team);
    }
    call(display.show_travel_texts, false);
    return TIME_MACHINE_CONVERTED;
}

}  // namespace vb
