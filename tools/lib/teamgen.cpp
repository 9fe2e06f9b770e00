/*
 * Generates teams and whole universes of made-up players from one random stream, first in memory
 * and then on disk. build_universe lays out leagues, divisions and slots and calls generate_team
 * for each club, which sends every roster code it uses through the player generator and
 * finish_generated_player, then has the computer set the line-up. generate_universe seeds the
 * stream, builds, adds the minors pool if asked and passes the result to write_universe.
 * true_to_year has to run on the options before building, as it only fills in fields read later.
 * The shared Random ties it together: an added, dropped or reordered draw changes what is
 * generated after it.
 */
#include "tools/lib/teamgen.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "generic/files.h"
#include "generic/ladders.h"
#include "generic/ratings.h"
#include "generic/state.h"
#include "generic/utility.h"
#include "main/engine/lineup.h"
#include "main/era/eras.h"
#include "main/era/timemach.h"
#include "main/roster/minors.h"
#include "platform/dosfs.h"
#include "tools/lib/era_files.h"
#include "tools/lib/league_totals.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

// A universe record with one league's designated-hitter rule, for a team
// made without a universe.
std::unique_ptr<UniverseRecord> universe_for_rule(u8 designated_hitter) {
    auto u = std::make_unique<UniverseRecord>();
    // Clears every byte of the record, so the line-up builder sees nothing set but the rule below.
    std::memset(u.get(), 0, sizeof *u);
    u->league[0].designated_hitter = designated_hitter;
    u->league[1].designated_hitter = designated_hitter;
    return u;
}

std::string team_stem_of(int number) { return "T" + std::to_string(number); }

// Ballpark codes compare without regard to letter case.
bool same_code(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts to unsigned char are needed because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// A text field keeps its terminating NUL: longer texts are cut.
template <std::size_t N>
void set_text(FixedStr<N>& field, std::string_view text) {
    // N counts the NUL, so a field of 15 takes at most 14 characters.
    field.set(text.substr(0, N - 1));
}

}  // namespace

std::vector<int> default_roster_codes() {
    // 25 codes, 14 batters and 11 pitchers. The order is also the player slot order and the order
    // of the draws, so moving a code changes the players that a seed gives.
    return {
        POS_C, POS_C, POS_1B, POS_2B, POS_3B, POS_SS, POS_LF, POS_CF, POS_RF,  // the field and a second catcher
        11, 11, 10, 10, WANTED_ANY_BATTER,                                     // the bench
        WANTED_PITCHER_HEAVY, WANTED_PITCHER_HEAVY, WANTED_PITCHER_HEAVY, WANTED_PITCHER_HEAVY,
        WANTED_PITCHER_MIDDLE, WANTED_PITCHER_MIDDLE,
        WANTED_PITCHER_LIGHT, WANTED_PITCHER_LIGHT, WANTED_PITCHER_LIGHT, WANTED_PITCHER_LIGHT,
        WANTED_PITCHER_LIGHT,
    };
}

void finish_generated_player(Random& rng, int season_year, TeamRecord& team, int slot,
                             const PlayerRecord& ratings, const PlayerRecord& statistics,
                             const SeasonConversion* conversion) {
    // A slot out of range returns before any draw, leaving both the team and the random sequence
    // as they were.
    if (slot < 0 || slot >= TEAM_PLAYERS) return;
    const u8 code = team.team_code;

    // The historical season: the synthetic line, dated to the team's season
    // (so the era rules read that season) and carrying the team's code; with
    // a conversion, dated to the base season whose rates the generator's
    // norms are, in its league, so the program reads that season's averages
    // for him.
    PlayerRecord line = statistics;
    line.team_code = code;
    line.season_year = static_cast<std::uint32_t>(conversion ? GENERATOR_BASE_YEAR : season_year);
    line.condition = 0;
    line.league_code = conversion ? static_cast<unsigned>(LEAGUE_CODE_AL) : (team_in_league_b(code) ? 1u : 0u);

    // The derived ratings, as the program derives them from the historical
    // line when it starts.
    PlayerRecord derived{};
    derived.position = line.position;
    clear_player_record(derived);
    // The derivation works on a copy, so the line stored in the historical block stays exactly as
    // set above. The copy later supplies the identity for the empty records.
    PlayerRecord source = line;
    derive_ratings_from_stats(source, derived);
    derived.team_code = code;

    // The ratings in force, as a call-up gets them: the generator's ratings
    // record projected for his age, every rating forced into its range.
    PlayerRecord in_force = ratings;
    in_force.team_code = code;
    in_force.season_year = line.season_year;
    in_force.birth_year = line.birth_year;
    in_force.condition = 0;
    // Reads the untouched ratings record and writes in_force. The clamp has to follow, since it is
    // the projected values that must lie in range.
    project_ratings(rng, ratings, in_force, ratings.age);
    clamp_player_ratings(in_force);
    if (conversion) {
        // As the time machine converts a player: from his historical line,
        // rescaled from his own season's averages to those of the team's
        // league in the universe's year, his ratings recomputed. The
        // projection's draws above are kept, so the generator's sequence is
        // the same with and without a conversion.
        EraAverages source_set = conversion->base;
        // A fresh copy of the base set for each player: the conversion is const and shared by the
        // whole team, so nothing done to this set can reach the next player.
        const PlayerRecord historical = line;
        // The first league's teams take target[0], the second's target[1]; team code 0x23, for
        // example, uses target[1].
        convert_player(rng, historical, in_force, source_set, conversion->target[team_in_league_b(code) ? 1 : 0],
                       conversion->target_era);
        // Set again after the conversion, so the team's code and a zero condition hold whatever
        // convert_player wrote to the record.
        in_force.team_code = code;
        in_force.condition = 0;
    }

    // The simulated season and the career start empty, with his identity.
    PlayerRecord empty{};
    empty.position = line.position;
    clear_player_record(empty);
    copy_player(source, empty);
    empty.team_code = code;
    // Dated to the real season even with a conversion: for a 1927 universe the historical line
    // says 1993 while these empty records say 1927.
    empty.season_year = static_cast<std::uint32_t>(season_year);

    // Nothing is stored in the team before this point. The same slot is filled in all five blocks,
    // so one index means one player throughout the team.
    team.block[BLOCK_HISTORICAL].player[slot] = line;
    team.block[BLOCK_SIMULATED].player[slot] = empty;
    team.block[BLOCK_CAREER].player[slot] = empty;
    team.block[BLOCK_DERIVED].player[slot] = derived;
    team.block[BLOCK_IN_FORCE].player[slot] = in_force;
}

void generate_team(Random& rng, const NameLists& names, int season_year, const TeamIdentity& identity,
                   TeamRecord& team, const TeamGenOptions& options, const UniverseRecord* universe) {
    // Has to come first: the header texts, codes and players below are written onto the new
    // record.
    make_new_team(team);
    set_text(team.name, identity.name);
    set_text(team.home_town, identity.home_town);
    set_text(team.abbreviation, identity.abbreviation);
    set_text(team.stem, identity.stem);
    set_text(team.universe_code, identity.universe_code);
    set_text(team.stadium, identity.stadium);
    team.team_code = identity.team_code;
    team.league = team_in_league_b(identity.team_code) ? 1 : 0;
    team.division = identity.division;
    team.era_class = static_cast<u8>(options.era_class < 0 ? era_of_year(season_year) : options.era_class);

    // The players are made as the program makes them in a season of that
    // year of play; their lines are then dated to the season itself.
    const int players = std::min<int>(static_cast<int>(options.roster.size()), TEAM_PLAYERS);
    // Roster codes beyond TEAM_PLAYERS are ignored and cost no draws; a shorter roster leaves the
    // remaining slots as make_new_team set them.
    for (int i = 0; i < players; ++i) {
        PlayerRecord ratings{};
        PlayerRecord statistics{};
        generate_player_for_position(rng, names, season_year, ratings, options.roster[static_cast<std::size_t>(i)]);
        // The statistics record starts as a copy of the ratings record, so fields that
        // generate_player_stats leaves alone, whichever they are, still describe the same player
        // when finish_generated_player reads position and birth year from it.
        statistics = ratings;
        generate_player_stats(rng, season_year, ratings, statistics);
        finish_generated_player(rng, season_year, team, i, ratings, statistics,
                                options.conversion ? &*options.conversion : nullptr);
    }

    std::unique_ptr<UniverseRecord> own;
    if (!universe) {
        own = universe_for_rule(0);
        universe = own.get();
    }
    // Comes last because the line-up is chosen from the players already in the slots. A universe
    // still being built will do, provided the designated-hitter rule of the team's league is
    // already set.
    set_computer_lineup(*universe, team);
}

std::unique_ptr<TeamRecord> generate_team(std::uint32_t seed, int season_year, u8 team_code,
                                          const TeamGenOptions& options) {
    NameLists names;
    // The result is ignored on purpose: without the name directory the lists are empty and the
    // team is still made.
    load_repository_name_lists(names);
    Random rng(seed);
    TeamIdentity identity;
    // Numbers by slot, with the second league starting at LEAGUE_TEAMS: with 30 teams a league,
    // code 0x23 gives 33, hence "T33" and "TEAM 33". build_universe instead counts the teams
    // actually made, so its numbers differ from these.
    const int number = (team_code & LEAGUE_B_BIT ? LEAGUE_TEAMS : 0) + team_slot_of(team_code);
    identity.stem = team_stem_of(number);
    identity.name = "TEAM " + std::to_string(number);
    identity.abbreviation = "T" + std::to_string(number % 100);
    identity.team_code = team_code;
    auto team = std::make_unique<TeamRecord>();
    generate_team(rng, names, season_year, identity, *team, options);
    return team;
}

bool load_repository_name_lists(NameLists& names) {
    // Three steps up from this source file's path as the compiler saw it, so the source tree must
    // still be there at run time. A relative path would depend on the working directory.
    const fs::path directory = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "names30";
    std::error_code ec;
    // With the error_code overload an unreadable path counts as not found instead of throwing.
    const bool found = fs::is_directory(directory, ec);
    if (found) {
        load_name_lists(directory, names);
    } else {
        // Drops whatever the caller's lists held, so old names can't stay in use after a failure.
        names = NameLists{};
        names.open = true;
    }
    return found;
}

std::vector<TeamName> parse_team_names(std::string_view csv) {
    const auto rows = parse_commented_csv(csv);
    if (rows.empty() || rows[0] != std::vector<std::string>{"city", "nickname", "abbreviation"})
        throw std::runtime_error("team names: want the header city,nickname,abbreviation");
    std::vector<TeamName> names;
    std::set<std::string> abbreviations, teams;
    // Row 0 is the header, so "row 1" in a message is the first team, not the first line of the
    // text.
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& f = rows[r];
        const std::string where = "team names: row " + std::to_string(r);
        if (f.size() != 3) throw std::runtime_error(where + " wants three fields");
        // Lengths are counted in bytes. Texts too long for the record fields are refused here
        // rather than cut silently by set_text later.
        auto fits = [](const std::string& text, std::size_t most) { return !text.empty() && text.size() <= most; };
        if (!fits(f[0], 14) || !fits(f[1], 14) || !fits(f[2], 3))
            throw std::runtime_error(where + ": a name is empty or too long");
        // insert gives false in second when the key is already there. Two teams may share a city
        // or a nickname; only the pair has to be new.
        if (!abbreviations.insert(f[2]).second || !teams.insert(f[0] + "," + f[1]).second)
            throw std::runtime_error(where + " repeats a team or an abbreviation");
        names.push_back(TeamName{f[0], f[1], f[2]});
    }
    return names;
}

std::vector<TeamName> load_repository_team_names() {
    const fs::path path = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "team_names.csv";
    std::ifstream in(path, std::ios::binary);
    // Only a file that cannot be opened gives an empty list; a malformed table still throws from
    // parse_team_names.
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return parse_team_names(text.str());
}

std::array<u8, 2> designated_hitter_rules(int season_year) {
    // 1972 gives {0, 0}, 1973 gives {0, 1} and 2022 gives {1, 1}.
    return {static_cast<u8>(season_year >= 2022 ? 1 : 0), static_cast<u8>(season_year >= 1973 ? 1 : 0)};
}

std::optional<std::array<EraAverages, 2>> season_year_sets(const std::vector<LeagueSeason>& seasons, int year) {
    // As the year's era file holds them: the first set the National League
    // (or the association of 1871-75), the second the American League (or
    // the association of 1882-91); a file of one set serves both leagues.
    std::array<PlateAppearanceCounts, 2> sets{};
    for (const LeagueSeason& s : seasons) {
        if (s.year != year) continue;
        // Leagues without a set are passed over. Leagues that share a set are pooled by adding
        // their counts, not by averaging their rates, so the one with more plate appearances
        // weighs more.
        if (const auto set = era_file_set_of_league(s.league)) sets[static_cast<std::size_t>(*set)].add(s);
    }
    if (sets[0].empty() && sets[1].empty()) return std::nullopt;
    // At least one set is filled by now, so at most one of these two copies happens.
    if (sets[0].empty()) sets[0] = sets[1];
    if (sets[1].empty()) sets[1] = sets[0];
    return std::array<EraAverages, 2>{era_averages_from_counts(sets[0]), era_averages_from_counts(sets[1])};
}

std::optional<EraAverages> league_season_set(const std::vector<LeagueSeason>& seasons, int year,
                                             std::string_view league) {
    PlateAppearanceCounts counts;
    for (const LeagueSeason& s : seasons)
        if (s.year == year && s.league == league) counts.add(s);
    // No matching season means no rates, so the caller gets nullopt rather than averages worked
    // out from nothing.
    if (counts.empty()) return std::nullopt;
    return era_averages_from_counts(counts);
}

bool true_to_year(UniverseGenOptions& options, const std::vector<LeagueSeason>& seasons, int season_year) {
    const auto base = league_season_set(seasons, GENERATOR_BASE_YEAR, GENERATOR_BASE_LEAGUE);
    const auto target = season_year_sets(seasons, season_year);
    // Both lookups come before the first write to the options; that is what keeps them unchanged
    // on a false return.
    if (!base || !target) return false;
    options.designated_hitter = designated_hitter_rules(season_year);
    // The leagues' averages and the players' conversion targets come from the same sets, so the
    // players are moved to the very rates their league records state. Change one and the other
    // must follow.
    options.averages = {(*target)[0], (*target)[1]};
    options.team.conversion = SeasonConversion{*base, *target, era_of_year(season_year)};
    return true;
}

std::vector<LeagueSeason> load_repository_league_totals() {
    const fs::path path = fs::path(__FILE__).parent_path().parent_path().parent_path() / "data" / "league_totals.csv";
    // A table that is missing or cannot be parsed becomes an empty one; true_to_year then finds no
    // base season and returns false.
    try {
        return read_league_totals_file(path);
    } catch (const std::exception&) {
        return {};
    }
}

EraAverages league_norm_averages() {
    // Per 1000 plate appearances; the hits norm holds the extra-base hits.
    PlateAppearanceCounts counts;
    counts.plate_appearances = 1000;
    counts.doubles = LEAGUE_NORMS[1];
    counts.triples = LEAGUE_NORMS[2];
    counts.home_runs = LEAGUE_NORMS[3];
    // Reads back the three counts set just above, so it must follow them. With norms of 243 hits,
    // 43 doubles, 5 triples and 23 home runs, 172 singles remain.
    counts.singles = LEAGUE_NORMS[0] - counts.doubles - counts.triples - counts.home_runs;
    counts.walks = LEAGUE_NORMS[4];
    counts.strikeouts = LEAGUE_NORMS[5];
    return era_averages_from_counts(counts);
}

GeneratedUniverse build_universe(Random& rng, const NameLists& names, int season_year,
                                 const UniverseGenOptions& options) {
    GeneratedUniverse built;
    built.universe = std::make_unique<UniverseRecord>();
    UniverseRecord& u = *built.universe;
    // Zeroes the whole record, so fields not set below have a fixed value and equal seeds give
    // equal bytes.
    std::memset(&u, 0, sizeof u);
    set_text(u.directory, options.name);
    set_text(u.display_name, options.display_name);
    set_text(u.abbreviation, options.abbreviation);
    u.era_year = static_cast<std::uint32_t>(season_year);
    u.first_year = static_cast<std::uint32_t>(season_year);
    u.season_year = static_cast<std::uint32_t>(season_year);

    int league_count = 0;
    int number = 0;  // the team's place in the team pool
    const EraAverages norms = league_norm_averages();
    // number is not reset between leagues: with 14 teams in each, the second league starts at team
    // 14, stem "T14".
    for (int l = 0; l < 2; ++l) {
        LeagueRecord& league = u.league[l];
        set_text(league.name, options.league_names[static_cast<std::size_t>(l)]);
        set_text(league.abbreviation, options.league_abbreviations[static_cast<std::size_t>(l)]);
        // Must be set before the teams are made, since generate_team is handed this unfinished
        // record and its line-up builder works from the rule.
        league.designated_hitter = options.designated_hitter[static_cast<std::size_t>(l)];
        league.averages = options.averages[static_cast<std::size_t>(l)].value_or(norms);
        // Zero would not do for an empty place, because slot 0 is a real team. Places past a
        // division's size keep NO_TEAM.
        std::memset(league.standings, NO_TEAM, sizeof league.standings);
        std::memset(league.postseason, NO_TEAM, sizeof league.postseason);
        for (auto& entry : league.schedule) blank_schedule_entry(entry);

        // The limit also keeps the division count below at three or fewer, the size of the array.
        const int teams = std::clamp(options.teams[static_cast<std::size_t>(l)], 0, LEAGUE_TEAMS);
        if (teams > 0) ++league_count;
        // Division sizes as given when they add up to the league's teams,
        // else as few divisions of at most ten as hold them, the teams
        // spread evenly and the first divisions taking the odd ones.
        std::array<u8, 3> sizes = options.divisions[static_cast<std::size_t>(l)];
        // 14 teams as {7, 7, 0} are kept. 25 teams with those sizes do not add up, so count is (25
        // + 9) / 10 = 3 and the sizes become 9, 8 and 8.
        if (sizes[0] + sizes[1] + sizes[2] != teams || sizes[0] > 10 || sizes[1] > 10 || sizes[2] > 10) {
            const int count = std::max(1, (teams + 9) / 10);
            sizes = {0, 0, 0};
            for (int d = 0; d < count; ++d) sizes[static_cast<std::size_t>(d)] = static_cast<u8>(teams / count + (d < teams % count ? 1 : 0));
        }
        std::memcpy(league.division_sizes, sizes.data(), 3);
        // The universe record has its own copy of the sizes, which has to agree with the league's.
        std::memcpy(l == 0 ? u.division_sizes_a : u.division_sizes_b, sizes.data(), 3);

        // Division d holds the slots 10d .. 10d + size - 1.
        for (int d = 0; d < 3; ++d) {
            for (int k = 0; k < sizes[static_cast<std::size_t>(d)]; ++k, ++number) {
                // Slot and number part ways after a division of fewer than ten: with sizes 7 and
                // 7, the second division's first team is number 7 but slot 10, and slots 7 to 9
                // stay unused.
                const int slot = 10 * d + k;
                league.standings[d][k] = static_cast<u8>(slot);
                TeamIdentity identity;
                identity.stem = team_stem_of(number);
                if (number < static_cast<int>(options.team_names.size())) {
                    const TeamName& named = options.team_names[static_cast<std::size_t>(number)];
                    identity.name = named.nickname;
                    identity.home_town = named.city;
                    identity.abbreviation = named.abbreviation;
                } else {
                    identity.name = "TEAM " + std::to_string(number);
                    identity.home_town = "TOWN " + std::to_string(number);
                    // The remainder keeps the abbreviation within three characters.
                    identity.abbreviation = "T" + std::to_string(number % 100);
                }
                identity.universe_code = options.abbreviation;
                // Slots stop at 29, below the league bit 0x20, so the two never overlap: slot 12
                // of the second league becomes 0x2C.
                identity.team_code = static_cast<u8>(slot | (l == 1 ? LEAGUE_B_BIT : 0));
                identity.division = static_cast<u8>(d);
                set_text(league.team_names[slot], identity.name);
                set_text(league.team_abbreviations[slot], identity.abbreviation);
                set_text(league.team_universe_codes[slot], options.abbreviation);
                set_text(league.team_stems[slot], identity.stem);
                league.dome[slot] = 0;
                // The ballpark is TeamIdentity's default for each team here, so the list gives
                // every slot the same flag.
                for (const std::string& code : options.domed_ballparks)
                    if (same_code(code, identity.stadium)) league.dome[slot] = 1;
                // A team beyond the end of the pool is still built and listed in its league; only
                // its pool entry is left out.
                if (number < TEAM_POOL_SIZE) set_text(u.team_pool[number], identity.stem);

                auto team = std::make_unique<TeamRecord>();
                generate_team(rng, names, season_year, identity, *team, options.team, &u);
                // Teams are stored in number order, so a team's index in the vector equals the
                // number in its stem.
                built.teams.push_back(std::move(team));
            }
        }
    }
    u.league_count = static_cast<u8>(league_count);
    return built;
}

bool write_universe(const GeneratedUniverse& built, const fs::path& program_dir) {
    if (!built.universe) return false;
    const std::string name = built.universe->directory.str();
    if (!valid_dos_name(name, false)) return false;
    std::error_code ec;
    std::string directory = name;
    // Only the directory on disk is lower case; the record keeps the name as given.
    for (char& c : directory) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Success is judged by ec, because create_directories also returns false when the directory
    // already exists.
    fs::create_directories(program_dir / "teams30" / directory, ec);
    if (ec) return false;

    // The team cache's flush writes the teams and the universe together.
    ProgramState state;
    state.program_dir = program_dir;
    state.headless = true;
    // Turns a fatal error during the flush into an exception, which the catch below reports as
    // false.
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    // The state owns its records, so it gets copies and the caller's universe stays untouched.
    state.universe = std::make_unique<UniverseRecord>(*built.universe);
    for (const auto& team : built.teams) {
        if (!team) continue;
        const int slot = cache_slot_of(team->team_code);
        // Gives up before the flush, so one team without a cache slot means that no team is
        // written.
        if (slot < 0) return false;
        state.team_cache[static_cast<std::size_t>(slot)] = std::make_unique<TeamRecord>(*team);
    }
    try {
        flush_team_cache(state);
    } catch (const std::runtime_error&) {
        return false;
    }
    return true;
}

bool generate_universe(std::uint32_t seed, int season_year, const fs::path& program_dir, const NameLists& names,
                       const UniverseGenOptions& options) {
    if (!valid_dos_name(options.name, false)) return false;  // never cut into another name
    Random rng(seed);
    GeneratedUniverse built = build_universe(rng, names, season_year, options);
    if (options.minors_pool) {
        const std::string name = built.universe->directory.str();
        if (!valid_dos_name(name, false)) return false;
        std::string directory = name;
        for (char& c : directory) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::error_code ec;
        fs::create_directories(program_dir / "teams30" / directory, ec);
        if (ec) return false;
        ProgramState state;
        state.program_dir = program_dir;
        state.headless = true;
        // Copies the generator as the last team left it, so the minors' draws carry on the same
        // sequence. The local one is not used again.
        state.rng = rng;
        state.universe = std::make_unique<UniverseRecord>(*built.universe);
        for (const auto& team : built.teams) {
            state.team_cache[static_cast<std::size_t>(cache_slot_of(team->team_code))] =
                std::make_unique<TeamRecord>(*team);
        }
        // The blank file has to exist before it is refilled; any result but 1 from the refill
        // counts as failure, and the universe is then not written.
        if (!create_blank_minors_file(state) || update_minors_file(state, names) != 1) return false;
        // The refill changed the state's copy, but write_universe saves built.universe, so without
        // this the saved record would keep the old byte.
        built.universe->minors_updated = state.universe->minors_updated;
    }
    return write_universe(built, program_dir);
}

}  // namespace vb
