// A whole season played headless: a generated (or given) universe, a season
// built for it, every day played to the champion or to a given day, then the
// checks that tie the schedule, the standings and the players' statistics
// together.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "generic/state.h"
#include "main/season/newseason_rules.h"
#include "tools/lib/league_totals.h"

namespace vb {

struct SeasonRunOptions {
    std::uint32_t seed = 1;
    int season_year = 1995;
    // Season kind of the new-season choice: 0 the prebuilt 162-game
    // schedules, 3 a generated schedule of `games` per team.
    int kind = 3;
    int games = 162;
    // Play up to this day; 0xFFFF to the end of the post-season.
    int play_to = 0xFFFF;
    // The teams of the two leagues and their division sizes (at most ten a
    // division; {n, 0, 0} in both: undivided leagues).
    std::array<int, 2> teams = {14, 14};
    std::array<std::array<u8, 3>, 2> divisions = {{{7, 7, 0}, {7, 7, 0}}};
    // Played as a general-manager challenge from the season year on: the
    // seasons after the first start with the year roll-over.
    bool challenge = false;
};

// Builds the season of choice as the new-season screen does with nobody to
// answer: the play-offs start when the season is already over, and no user's
// team is read again. False, with the message's three lines in error, when it
// cannot be built.
bool build_season_headless(ProgramState& state, const NewSeasonChoice& choice, std::string& error);

// Generates a universe (by default 28 teams, two leagues of 7/7 divisions) under
// program_dir with the seed, loads it into state (system record included)
// and builds its season. False, with a reason, when the season cannot be built.
bool prepare_generated_season(ProgramState& state, const std::filesystem::path& program_dir,
                              const SeasonRunOptions& options, std::string& error);

// Builds the first season of a universe already written under program_dir
// the way the new-season screen does when its starting choice is taken: the
// first available kind with its games and series lengths, no all-star
// match-up in the action game, the universe's own era; the kind is stored in
// the universe record, which is saved with its teams. The era files are read
// from cd_root; `seed` seeds the night-game draws (and a generated
// schedule's). False, with a reason, when no kind is available or the build
// is refused.
bool build_first_season(const std::filesystem::path& program_dir, const std::filesystem::path& cd_root,
                        const std::string& universe, std::uint32_t seed, std::string& error);

// The start of the next season after one was played: in a challenge the
// year roll-over (the year advances), otherwise the season built anew with
// the universe's kind, games and series lengths, as the new-season screen
// does (the year stays). False, with
// a reason, when the new season cannot be built.
bool start_next_season_headless(ProgramState& state, std::string& error);

// The rules a built league schedule meets (the schedule-file checks, the
// home and road balance of the prebuilt files only for the prebuilt kind);
// one text per failure.
std::vector<std::string> check_league_schedule(const UniverseRecord& u, int league);

// Plays from the current day to options.play_to; returns the loop's result.
int play_season_headless(ProgramState& state, int play_to);

// The invariants of a played stretch; one text per failure.
std::vector<std::string> check_season(ProgramState& state);

// Final standings, post-season slots and the champion as text.
std::string season_summary(const ProgramState& state);

// ---------------------------------------------------------------------------
// Playing a universe that already exists, and the fidelity report.

// Where a universe lies: DIR is a program directory holding one universe
// under teams30\, or a universe's own directory teams30\<name> of one. False,
// with a reason, when DIR holds none or several (then the universe's own
// directory must be given).
bool locate_universe(const std::filesystem::path& dir, std::filesystem::path& program_dir, std::string& universe,
                     std::string& error);

// Builds the first season of an existing universe under program_dir and
// loads it into state: the era files of the league totals on a CD of the
// run's own (program_dir/cd), the kind and games of options when the
// universe's alignment allows them (else the first kind it allows, as the
// new-season screen starts), no all-star match-up in the action game.
bool prepare_universe_season(ProgramState& state, const std::filesystem::path& program_dir,
                             const std::string& universe, const SeasonRunOptions& options, std::string& error);

// A league's batting line: counts summed over its teams' players' simulated
// season (block 1), or a league-season's real totals; team_games counts each
// team's games (two a game). Counts the source lacks are -1.
struct LeagueLine {
    std::string label;  // "1927 AL" and the like
    std::int64_t team_games = 0;
    std::int64_t at_bats = 0, hits = 0, doubles = 0, triples = 0, home_runs = 0, walks = 0, strikeouts = 0;
    std::int64_t hit_by_pitch = 0, sacrifice_flies = 0;
    std::int64_t runs = -1, stolen_bases = -1, errors = -1;

    void add(const LeagueLine& other);
    double average() const;
    double on_base() const;
    double slugging() const;
    // Per team-game; negative when unknown.
    double per_game(std::int64_t count) const;
};

// The simulated line of league 0 or 1 from the teams in state's universe
// (the team cache is loaded and freed).
LeagueLine simulated_league_line(ProgramState& state, int league);

// The real league-season a league of a universe of that year stands for:
// the league id equal to its abbreviation when the year has one and the
// league bears that league's name (as a universe of a real season does), else the
// first set's league (NL, or NA) for league 0 and the second's (AL, or AA)
// for league 1. Empty when the year has none.
std::string real_league_of(const UniverseRecord& u, int league, const std::vector<LeagueSeason>& seasons);
std::optional<LeagueLine> real_league_line(const std::vector<LeagueSeason>& seasons, int year,
                                           const std::string& league);

// Rows of the report: the simulated line, the real line and the gaps
// (simulated less real), as fixed-width text.
std::string format_fidelity_table(const LeagueLine& simulated, const LeagueLine& real);

struct FidelityRun {
    std::filesystem::path dir;          // program directory the runs play in
    std::filesystem::path universe_dir; // an existing universe to replay; empty: generate one a run
    SeasonRunOptions options;           // seed of the first run (each next run adds one), year, games
    int runs = 1;
};

// Plays the regular season of every run, each on a fresh copy of the
// universe (or a newly generated one of the run's seed), and returns the
// report: per league the simulated line over all runs beside the real one.
// False, with a reason, when a run cannot be built.
bool fidelity_report(const FidelityRun& run, std::string& report, std::string& error);

}  // namespace vb
