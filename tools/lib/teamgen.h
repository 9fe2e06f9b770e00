// Teams and universes of generated players.
//
// The data disc's prebuilt universes and the fixture teams of the tests are
// made of players from the player generator (main/roster/playgen.h), each
// finished the way the program itself puts a generated player on a club:
// his synthetic season is the historical line (block 0, dated to the team's
// season), the ratings in force (block 4) are his ratings record projected
// for his age with every rating forced into its range, the simulated season
// and the career (blocks 1 and 2) hold only his identity, and the derived
// ratings (block 3) are those the program derives from the historical line
// when it starts. The team header gets its depth charts from the computer's
// line-up builder, so a generated team can be played at once.
//
// Everything is drawn from one generator in a fixed order, so the same seed,
// name lists and options give byte-identical teams and files.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generic/random.h"
#include "generic/records.h"
#include "main/roster/playgen.h"

namespace vb {

// Generated players moved to the averages of their universe's season: the
// set of the league-season the generator's norms are those of (their lines
// are dated to it) and the target sets of the universe's two leagues, to
// which the time machine's player conversion moves them.
struct SeasonConversion {
    EraAverages base{};
    std::array<EraAverages, 2> target{};
    int target_era = 6;
};

// Wanted-position codes of the default roster, one a player: two catchers,
// one player at each other field position, two infielders, two
// outfielders and one more batter (14 batters), then four starters of a
// heavy workload, two of a middle one and five relievers (11 pitchers).
std::vector<int> default_roster_codes();

struct TeamGenOptions {
    // One wanted-position code a player (player slots 0, 1, ...); at most 40
    // are used.
    std::vector<int> roster = default_roster_codes();
    // Team byte +48. Below 0: the era number of the season year (as team
    // creation writes it); 0 makes a computer-managed team of the
    // general-manager mode, 1 a human-managed one.
    int era_class = -1;
    // When set, every player's line is dated to the generator's base season
    // and his ratings in force are that line converted to the target sets
    // (see finish_generated_player).
    std::optional<SeasonConversion> conversion;
};

// What names a team: its header texts, file stem and place in the universe.
struct TeamIdentity {
    std::string name = "GENERATED";   // up to 14 characters
    std::string home_town = "HOME TOWN";
    std::string abbreviation = "GEN";  // up to 3 characters
    std::string stem = "GEN";          // file stem: 1 to 8 letters, digits or _
    std::string universe_code;         // up to 3 characters (team +43)
    std::string stadium = "fenway";    // ballpark code (team +61)
    u8 team_code = 0;                  // slot, with 0x20 for the second league
    u8 division = 0;
};

// Makes a whole team of generated players for a season year into `team`:
// a new team record, the identity, one finished player a roster code and the
// computer's depth charts (the designated-hitter rule of `universe`'s league
// of the team, or none when universe is null).
void generate_team(Random& rng, const NameLists& names, int season_year, const TeamIdentity& identity,
                   TeamRecord& team, const TeamGenOptions& options = {},
                   const UniverseRecord* universe = nullptr);

// A fixture team from a seed alone: the repository's name lists (empty names
// when they cannot be found), stem and name from the team code.
std::unique_ptr<TeamRecord> generate_team(std::uint32_t seed, int season_year, u8 team_code = 0,
                                          const TeamGenOptions& options = {});

// Puts a generated player (the generator's ratings and statistics records)
// into player slot `slot` of every block of the team, finished as above, for
// the season year and with the team's code. With a conversion the line is
// instead dated to the generator's base season (GENERATOR_BASE_YEAR, in the
// American League) and the ratings in force are that line converted by the
// time machine to the target set of the team's league, as the program's own
// conversion of a universe from the base season to its year would make them.
void finish_generated_player(Random& rng, int season_year, TeamRecord& team, int slot,
                             const PlayerRecord& ratings, const PlayerRecord& statistics,
                             const SeasonConversion* conversion = nullptr);

// The league-season whose rates the generator's league norms are: of every
// league-season of data/league_totals.csv, the 1993 American League comes
// nearest to them per plate appearance (hits 238, doubles 44, triples 5,
// home runs 24, walks 92 and strikeouts 149 per 1000 against the norms' 243,
// 43, 5, 23, 90 and 154).
inline constexpr int GENERATOR_BASE_YEAR = 1993;
inline constexpr const char* GENERATOR_BASE_LEAGUE = "AL";

// The repository's committed name lists (data/names30). False, with the lists
// left open and empty, when the directory cannot be found.
bool load_repository_name_lists(NameLists& names);

// A team's names: its home town, nickname (the team name of its header and
// of its league's lists) and abbreviation.
struct TeamName {
    std::string city;
    std::string nickname;
    std::string abbreviation;
};

// The rows of a team-names table (data/team_names.csv: '#' comment lines, a
// header "city,nickname,abbreviation", then one team a row). Throws
// std::runtime_error for a malformed table: a row without its three fields, a
// city or nickname empty or over 14 characters, an abbreviation empty or over
// 3, or an abbreviation or a city and nickname that an earlier row has.
std::vector<TeamName> parse_team_names(std::string_view csv);

// The repository's committed table, data/team_names.csv; empty when it cannot
// be found.
std::vector<TeamName> load_repository_team_names();

struct UniverseGenOptions {
    std::string name = "GENUNIV";       // directory and file stem: 1 to 8 letters, digits or _
    std::string display_name = "GENERATED";  // up to 14 characters
    std::string abbreviation = "GEN";
    std::array<std::string, 2> league_names = {"FIRST LEAGUE", "SECOND LEAGUE"};
    std::array<std::string, 2> league_abbreviations = {"FL", "SL"};
    // Team n of the pool (league A's first) takes row n; past the table's
    // end (or with none) a team is "TEAM n" of "TOWN n", abbreviated "Tn".
    std::vector<TeamName> team_names;
    // Teams of each league (0..30) and their division sizes (at most ten
    // each); sizes that do not add up to the teams are replaced by as few
    // divisions as hold them, the teams spread evenly.
    std::array<int, 2> teams = {14, 14};
    std::array<std::array<u8, 3>, 2> divisions = {{{7, 7, 0}, {7, 7, 0}}};
    std::array<u8, 2> designated_hitter = {0, 1};
    // The designated-hitter rules, the league averages and the players'
    // conversion of a season year are set by true_to_year.
    // League-average rates of each league; the generator's league norms when
    // not given.
    std::array<std::optional<EraAverages>, 2> averages;
    TeamGenOptions team;
    // The codes of the ballparks with a closed roof: a league slot's dome
    // flag is set when its team's ballpark is one of them.
    std::vector<std::string> domed_ballparks;
    // generate_universe also writes the universe's minors pool (minors.pla),
    // created blank and refilled once as at a season roll-over, so every
    // team has its 25 prospects; the universe's minors-updated byte is set.
    bool minors_pool = false;
};

// A universe in memory: the record and its teams, league A's first.
struct GeneratedUniverse {
    std::unique_ptr<UniverseRecord> universe;
    std::vector<std::unique_ptr<TeamRecord>> teams;
};

// Builds the universe record (names, team pool, leagues, divisions and
// standings lists, league averages, an empty schedule, the season year) and
// every team of it. Team stems are "T" and the team's number in the pool.
GeneratedUniverse build_universe(Random& rng, const NameLists& names, int season_year,
                                 const UniverseGenOptions& options = {});

// Writes a built universe under a program directory: teams30\<name>\<name>.m30
// and teams30\<name>\<stem>.t30 for each team, the directories made when
// missing, every file through a temporary renamed into place. False when the
// universe name is not a valid directory name or a file cannot be written.
bool write_universe(const GeneratedUniverse& built, const std::filesystem::path& program_dir);

// build_universe with a generator seeded with `seed`, the minors pool when
// asked (its draws follow the teams' on the same generator), then
// write_universe.
bool generate_universe(std::uint32_t seed, int season_year, const std::filesystem::path& program_dir,
                       const NameLists& names, const UniverseGenOptions& options = {});

// The designated-hitter rule of the two leagues in a season year: the first
// league (the National League's place) from 2022, the second (the American
// League's) from 1973.
std::array<u8, 2> designated_hitter_rules(int season_year);

struct LeagueSeason;
// A generated universe made true to its season year from the league totals
// table: the designated-hitter rules of the year, each league's averages the
// year's own (the first league the year file's first set, the second its
// second), and its players converted from the base season to those sets.
// False, with the options unchanged, when the table lacks the base season or
// the year.
bool true_to_year(UniverseGenOptions& options, const std::vector<LeagueSeason>& seasons, int season_year);

// The two sets of a season year's era file as the program reads them (a
// one-set year gives both leagues the same set), and the set of one
// league-season; nullopt when the table has none.
std::optional<std::array<EraAverages, 2>> season_year_sets(const std::vector<LeagueSeason>& seasons, int year);
std::optional<EraAverages> league_season_set(const std::vector<LeagueSeason>& seasons, int year,
                                             std::string_view league);

// The repository's committed league totals table (data/league_totals.csv);
// empty when it cannot be read.
std::vector<LeagueSeason> load_repository_league_totals();

// League-average rates of the generator's league norms (main/roster/playgen.h
// rates are percent of them), split by hand as the era files are.
EraAverages league_norm_averages();

}  // namespace vb
