/*
 * Sets up a season without a screen, plays it and checks the result, with the program state as the
 * one thing passed from step to step. Preparing a season writes era files, teams and, for kind 0,
 * schedules to disk, loads the universe from there into the state and builds the season on it.
 * Playing then advances that same state, and the checks and the summary read the universe record
 * it leaves behind. Building the first season of an existing universe is the exception: it works
 * on a state of its own and hands its result over through the saved files. Steps that can be
 * refused return false and put the reason in the error string.
 */
#include "tools/lib/seasonrun.h"

#include <iostream>
#include <map>
#include <stdexcept>
#include <sstream>

#include "generic/files.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "main/roster/playgen.h"
#include "main/season/dayloop.h"
#include "main/season/newseason_rules.h"
#include "main/season/postseason.h"
#include "main/season/seasonbuild.h"
#include "main/season/standings.h"
#include "main/stats/yearend.h"
#include "main/seasonui/newseason/newseason.h"
#include "tools/lib/era_files.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/schedule_files.h"
#include "tools/lib/teamgen.h"

namespace vb {

namespace {

constexpr const char* kUniverse = "SEASON";

// A team code holds the slot in its low five bits and the league in LEAGUE_B_BIT. A slot at or
// beyond LEAGUE_TEAMS gives "?", so the name table is not read out of range.
std::string team_name(const UniverseRecord& u, u8 code) {
    if ((code & 0x1F) >= LEAGUE_TEAMS) return "?";
    return u.league[(code & LEAGUE_B_BIT) ? 1 : 0].team_names[code & 0x1F].str();
}

}  // namespace

bool build_season_headless(ProgramState& state, const NewSeasonChoice& choice, std::string& error) {
    SeasonServices services;
    services.start_playoffs_if_done = [](ProgramState& s) { return start_playoffs_if_done(s); };
    services.reload_user_team = [](ProgramState&) { return 0; };
    const SeasonBuildResult built = build_season(state, choice, services);
    if (built.status == SeasonBuildStatus::built) return true;
    const auto lines = season_build_message(built);
    error = lines[0] + " " + lines[1] + " " + lines[2];
    return false;
}

bool prepare_generated_season(ProgramState& state, const std::filesystem::path& program_dir,
                              const SeasonRunOptions& options, std::string& error) {
    std::filesystem::create_directories(program_dir / "extras30");
    state.program_dir = program_dir;
    // The era files the simulation measures players against, on a CD of
    // the run's own beside the program directory.
    state.cd_root = program_dir / "cd";
    // Three steps up from tools/lib/seasonrun.cpp lead through lib and tools to the root of the
    // source tree. __FILE__ is fixed when the program is compiled, so data/league_totals.csv has
    // to be found by that path when it runs. Moving this source file to another depth means
    // changing the number of steps.
    const auto repository = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    std::vector<LeagueSeason> totals;
    try {
        totals = read_league_totals_file(repository / "data" / "league_totals.csv");
        write_era_files(totals, state.cd_root / "data30");
    } catch (const std::exception& e) {
        error = std::string("the era files could not be written: ") + e.what();
        return false;
    }
    // The state's generator and the local one that creates the universe start from the same seed
    // but advance separately, so drawing more or fewer numbers for the teams does not shift the
    // draws made later from the state.
    state.rng.seed(options.seed);
    NameLists names;
    load_repository_name_lists(names);
    UniverseGenOptions u;
    u.name = kUniverse;
    u.teams = options.teams;
    u.divisions = options.divisions;
    // Players, averages and designated-hitter rules of the season year.
    if (!true_to_year(u, totals, options.season_year)) {
        error = "the league totals have no season " + std::to_string(options.season_year);
        return false;
    }
    // The teams are written as the new season's reset will leave them, so
    // that the season's build finds their files unchanged and does not write
    // them again.
    Random generator(options.seed);
    GeneratedUniverse built = build_universe(generator, names, options.season_year, u);
    for (auto& team : built.teams) reset_team_for_season(*built.universe, *team);
    if (!write_universe(built, program_dir)) {
        error = "the universe could not be written";
        return false;
    }
    // Only kind 0 takes its schedule from prebuilt files, and they must be in place before the
    // season is built below. The writer fills in the reason itself.
    if (options.kind == 0 && !write_prebuilt_schedules(program_dir / "extras30", &error)) return false;
    // load_universe is given nothing but the state, so the system record must exist and name the
    // current universe before the call.
    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    state.system->current_universe.set(kUniverse);
    load_universe(state);

    NewSeasonChoice choice = initial_new_season_choice(*state.universe);
    set_kind_defaults(*state.universe, options.kind, choice);
    choice.kind = static_cast<u8>(options.kind);
    // Set after the kind's defaults so that the requested number of games is the value that
    // stands.
    if (options.kind == 3) choice.games.value = options.games;
    if (!build_season_headless(state, choice, error)) return false;
    // The kind goes into the universe record only once the build has succeeded.
    // check_league_schedule reads it there to choose its rules.
    state.universe->schedule_kind = choice.kind;
    // This flag makes start_next_season_headless take the year roll-over instead of building the
    // same year anew.
    if (options.challenge) {
        state.universe->gm_challenge = 1;
        state.universe->first_year = static_cast<std::uint16_t>(options.season_year);
    }
    return true;
}

bool start_next_season_headless(ProgramState& state, std::string& error) {
    UniverseRecord& u = *state.universe;
    // The three lines stay empty unless a branch below fails. Text in either of the first two is
    // what marks the failure at the end.
    std::array<std::string, 3> message;
    if (u.gm_challenge != 0) {
        const RollOverResult r = roll_over_year(state, year_roll_over_services());
        if (!r.built) message = r.message;
    } else {
        const NewSeasonChoice choice = season_choice_from_header(u);
        u.all_star_flag = 0;
        if (!new_season_valid(u, choice.kind, choice)) {
            message = {"THE CURRENT SCHEDULE CAN NOT", "BE BUILT AS YOU HAVE ARRANGED IT.", ""};
        } else {
            return build_season_headless(state, choice, error);
        }
    }
    if (!message[0].empty() || !message[1].empty()) {
        error = message[0] + " " + message[1] + " " + message[2];
        return false;
    }
    return true;
}

std::vector<std::string> check_league_schedule(const UniverseRecord& u, int league) {
    const LeagueRecord& l = u.league[league];
    std::vector<u8> bytes;
    // A day of 0xFFFF ends the list early; a completely full schedule has no such entry and ends
    // at SCHEDULE_SLOTS.
    for (int i = 0; i < SCHEDULE_SLOTS && l.schedule[i].day.get() != 0xFFFF; ++i) {
        // The entries are passed on as raw bytes, so the layout of ScheduleEntry in memory has to
        // be the layout the schedule-file checks read.
        const auto* b = reinterpret_cast<const u8*>(&l.schedule[i]);
        bytes.insert(bytes.end(), b, b + sizeof(ScheduleEntry));
    }
    ScheduleFileRules rules;
    rules.league = league;
    for (int d = 0; d < 3; ++d) rules.divisions[static_cast<std::size_t>(d)] = l.division_sizes[d];
    rules.games_per_team = u.games_per_team;
    // The home and road games of a team are held close only in the prebuilt
    // files; the generator balances each pair of teams over the season, so
    // its schedules are not held to that rule.
    if (u.schedule_kind != SCHEDULE_162) rules.home_road_tolerance = u.games_per_team;
    return validate_schedule_file(bytes, rules);
}

bool build_first_season(const std::filesystem::path& program_dir, const std::filesystem::path& cd_root,
                        const std::string& universe, std::uint32_t seed, std::string& error) {
    ProgramState state;
    state.program_dir = program_dir;
    state.cd_root = cd_root;
    state.headless = true;
    // A fatal error becomes an exception, which the catch below turns into a false return with its
    // text as the reason.
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    state.rng.seed(seed);
    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    state.system->current_universe.set(universe);
    try {
        load_universe(state);
        UniverseRecord& u = *state.universe;
        const NewSeasonChoice choice = initial_new_season_choice(u);
        if (choice.kind == NO_SEASON_KIND) {
            error = "no season kind fits the universe's alignment";
            return false;
        }
        u.all_star_flag = 0;  // the all-star question answered no
        SeasonServices services;
        services.start_playoffs_if_done = [](ProgramState& s) { return start_playoffs_if_done(s); };
        const SeasonBuildResult built = build_season(state, choice, services);
        if (built.status != SeasonBuildStatus::built) {
            const auto lines = season_build_message(built);
            error = lines[0] + " " + lines[1] + " " + lines[2];
            return false;
        }
        u.schedule_kind = choice.kind;
        // The state is local and gone on return, so the save has to follow both the build and the
        // storing of the kind.
        save_universe(state);
    } catch (const std::runtime_error& e) {
        error = e.what();
        return false;
    }
    return true;
}

int play_season_headless(ProgramState& state, int play_to) {
    state.universe->target_day = static_cast<std::uint32_t>(play_to);
    SeasonPlay play;
    // A general managers' challenge ends its season with the year-end work,
    // as the program does.
    play.year_end = run_year_end_work;
    play.team_unreadable = [](ProgramState&, const std::array<std::string, 3>& m) {
        std::cerr << m[0] << " " << m[1] << " " << m[2] << "\n";
    };
    return play_season_in_background(state, play);
}

// Counts games, runs and hits from the schedule entries and compares them with the team records,
// the league's counters and the players' totals. Failures are collected rather than stopping at
// the first, so an empty result means that every comparison held.
std::vector<std::string> check_season(ProgramState& state) {
    std::vector<std::string> failures;
    UniverseRecord& u = *state.universe;
    load_team_cache(state);
    const int last = u.last_regular_day.get();
    long wins = 0;
    long losses = 0;
    for (int li = 0; li < 2; ++li) {
        const LeagueRecord& l = u.league[li];
        std::map<u8, int> games;  // regular-season games played per team
        std::map<u8, long> runs, hits;
        for (int i = 0; i < SCHEDULE_SLOTS && l.schedule[i].day.get() != 0xFFFF; ++i) {
            const ScheduleEntry& e = l.schedule[i];
            const bool played = e.flags & 0x04;
            // An unplayed regular-season entry is a failure only when the whole regular season is
            // past. With a last day of 180 and a run stopped on day 90, an open entry of day 120
            // is in order.
            if (e.day.get() <= last && !played && u.current_day.get() > last)
                failures.push_back("an entry of day " + std::to_string(e.day.get()) + " was not played");
            // Post-season games stay out of the counts, which are compared with regular-season
            // records.
            if (!played || e.day.get() > last) continue;
            ++games[e.home];
            ++games[e.visitor];
            runs[e.home] += e.home_runs;
            runs[e.visitor] += e.visitor_runs;
            hits[e.home] += e.home_hits;
            hits[e.visitor] += e.visitor_hits;
        }
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
            if (l.team_stems[slot].view().empty()) continue;
            // Built the same way as the home and visitor codes of the schedule, since it is the
            // key into the maps filled above.
            const u8 code = static_cast<u8>(slot | (li ? LEAGUE_B_BIT : 0));
            const TeamRecord* t = cached_team(state, code);
            if (!t) {
                failures.push_back("team " + l.team_stems[slot].str() + " is not in the cache");
                // The missing team's wins and losses are then absent from the totals, so the final
                // comparison of the two may fail as well.
                continue;
            }
            // The season record runs home wins, away wins, home losses, away losses, the order in
            // which it is matched with the league's counters below.
            const int w = t->season_record[0] + t->season_record[1];
            const int lo = t->season_record[2] + t->season_record[3];
            wins += w;
            losses += lo;
            const std::string name = l.team_stems[slot].str();
            // Each game played gives a team one decision: 50 wins and 40 losses need 90 played
            // entries. A team without any gets 0 from the map.
            if (w + lo != games[code])
                failures.push_back(name + ": " + std::to_string(w + lo) + " decisions for " + std::to_string(games[code]) + " games");
            if (t->season_record[0] != l.home_wins[slot] || t->season_record[1] != l.away_wins[slot] ||
                t->season_record[2] != l.home_losses[slot] || t->season_record[3] != l.away_losses[slot])
                failures.push_back(name + ": the league's counters differ from the team's");
            long player_runs = 0;
            long player_hits = 0;
            for (int p = 0; p < TEAM_PLAYERS; ++p) {
                const PlayerRecord& s = t->block[BLOCK_SIMULATED].player[p];
                player_runs += s.runs.get();
                // Hits are kept in two parts, and only their sum can be compared with the
                // schedule.
                player_hits += s.hits[0].get() + s.hits[1].get();
            }
            if (player_runs != runs[code] || player_hits != hits[code])
                failures.push_back(name + ": runs/hits " + std::to_string(runs[code]) + "/" + std::to_string(hits[code]) +
                                   " on the schedule, " + std::to_string(player_runs) + "/" +
                                   std::to_string(player_hits) + " by the players");
        }
    }
    // Every game gives one win and one loss, so the totals over both leagues must agree.
    if (wins != losses) failures.push_back("wins " + std::to_string(wins) + " and losses " + std::to_string(losses) + " differ");
    // The team pointers obtained above belong to the cache and must not be used after this.
    free_team_cache(state);
    return failures;
}

std::string season_summary(const ProgramState& state) {
    const UniverseRecord& u = *state.universe;
    std::ostringstream out;
    out << "Day " << u.current_day.get() << ", last regular day " << u.last_regular_day.get() << "\n";
    for (int li = 0; li < 2; ++li) {
        const LeagueRecord& l = u.league[li];
        if (league_team_count(l) == 0) continue;
        out << l.name.str() << "\n";
        for (int d = 0; d < 3; ++d) {
            if (l.division_sizes[d] == 0) continue;
            for (int p = 0; p < l.division_sizes[d] && p < 10; ++p) {
                const int slot = l.standings[d][p];
                // 255 marks a place in the standings that holds no team.
                if (slot == 255) continue;
                out << "  " << l.team_names[slot].str() << " " << team_wins(l, slot) << "-"
                    << (l.home_losses[slot] + l.away_losses[slot]) << "\n";
            }
            out << "\n";
        }
        out << "  post-season:";
        // Each slot prints its team, or "-" while it is open, with the series wins and losses:
        // "(4-2)" for a series won in six games.
        for (int s = 0; s < 9; ++s)
            out << " " << (l.postseason[s] == 255 ? std::string("-") : team_name(u, l.postseason[s])) << "("
                << int(l.series_wins[s]) << "-" << int(l.series_losses[s]) << ")";
        out << "\n";
    }
    // The champion is read from the first league's slots whichever league it plays in; the league
    // bit in the code leads team_name to the right names.
    const u8 champion = u.league[0].postseason[SLOT_CHAMPION];
    out << "Champion: " << (champion == 255 ? std::string("none yet") : team_name(u, champion)) << "\n";
    return out.str();
}

}  // namespace vb
