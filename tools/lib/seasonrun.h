// A whole season played headless: a generated (or given) universe, a season
// built for it, every day played to the champion or to a given day, then the
// checks that tie the schedule, the standings and the players' statistics
// together.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "generic/state.h"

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

}  // namespace vb
