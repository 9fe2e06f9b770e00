/*
 * Replaces the universe's season with a new one built from the user's choices. The build first
 * runs the checks that can refuse it, then saves the user's team, wipes tables, counters and old
 * files, and fills each league's table from a prebuilt file or the generator, or sets play-off
 * dates alone. For the kinds with a regular season the post-season dates follow the filled tables,
 * because they count from the last scheduled day. Generated tables hold plain slots until the
 * second league's codes are marked, and their night games are dealt last. The universe record is
 * the state these steps share, so their order matters.
 */
#include "main/season/seasonbuild.h"

#include <cstring>
#include <fstream>
#include <memory>
#include <system_error>

#include "generic/files.h"
#include "generic/utility.h"
#include "main/engine/dhsets.h"
#include "main/era/balance.h"
#include "main/season/schedgen.h"
#include "main/season/schedule.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

constexpr std::size_t PREBUILT_MAX_BYTES = SCHEDULE_SLOTS * sizeof(ScheduleEntry);

// Deletes those of the named files of the current universe's directory that
// exist, each found as a path lookup finds it; a file that cannot be deleted
// is passed over. The directory is read once for all the names.
void remove_universe_files(ProgramState& state, const std::vector<std::string>& names) {
    const std::string universe = current_universe_name(state);
    // The name becomes part of a path, so with a name that is not a valid DOS name nothing is
    // looked up or deleted.
    if (!valid_dos_name(universe, false)) return;
    const std::filesystem::path dir = resolve_dos_path(state.program_dir, "teams30\\" + universe, state.directories);
    if (dir.empty()) return;
    std::error_code ec;
    for (const std::string& entry : find_dos_names(dir, names)) {
        const std::filesystem::path path = dir / entry;
        // This form of remove reports a failure in ec instead of throwing, so the loop goes on to
        // the next name.
        if (regular_file_exists(path)) std::filesystem::remove(path, ec);
    }
}

TimeMachineSelection era_for(const ProgramState& state, const SeasonServices& services) {
    // An era handed in by the caller wins; otherwise the selection is started from the universe
    // itself.
    if (services.era) return *services.era;
    TimeMachineSelection selection;
    begin_time_machine(selection, *state.universe, TIME_MACHINE_UNIVERSE);
    return selection;
}

int count_nonempty_divisions(const LeagueRecord& league) {
    return (league.division_sizes[0] != 0) + (league.division_sizes[1] != 0) + (league.division_sizes[2] != 0);
}

// The entries count only while status is still built. The file name is set before the first test
// so that a refusal can name it, and problem is filled only for a damaged file.
struct PrebuiltRead {
    SeasonBuildStatus status = SeasonBuildStatus::built;
    std::string file;
    std::string problem;
    std::vector<ScheduleEntry> entries;
};

// Reads and checks one prebuilt file for a league. At most the table's size
// is read; a larger file is damaged, never read over the league record.
PrebuiltRead read_prebuilt_schedule(ProgramState& state, int set, int league) {
    PrebuiltRead read;
    read.file = prebuilt_schedule_path(set, league);
    const std::filesystem::path path = resolve_dos_path(state.program_dir, read.file, state.directories);
    if (path.empty() || !regular_file_exists(path)) {
        read.status = SeasonBuildStatus::schedule_file_missing;
        return read;
    }
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A file whose size cannot be read is reported like one that is not there, as is one that
    // fails to open or read below.
    if (ec) {
        read.status = SeasonBuildStatus::schedule_file_missing;
        return read;
    }
    if (size > PREBUILT_MAX_BYTES) {
        read.status = SeasonBuildStatus::schedule_file_damaged;
        read.problem = "larger than a league's schedule";
        return read;
    }
    std::vector<u8> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        read.status = SeasonBuildStatus::schedule_file_missing;
        return read;
    }
    const LeagueRecord& record = state.universe->league[league];
    read.problem = prebuilt_schedule_problem(bytes, league, record.division_sizes);
    if (!read.problem.empty()) {
        read.status = SeasonBuildStatus::schedule_file_damaged;
        return read;
    }
    const std::size_t n = bytes.size() / sizeof(ScheduleEntry);
    for (std::size_t i = 0; i < n; ++i) {
        ScheduleEntry e;
        std::memcpy(&e, bytes.data() + i * sizeof e, sizeof e);
        // The check above has already made sure that nothing but blank entries follows the first
        // entry without a day, so stopping here loses no game.
        if (e.day == NO_DAY) break;
        read.entries.push_back(e);
    }
    return read;
}

// Blanking the whole table first and copying at most 2499 games leaves a blank slot after the last
// game as the end marker.
void store_schedule(LeagueRecord& league, const std::vector<ScheduleEntry>& entries) {
    for (auto& e : league.schedule) blank_schedule_entry(e);
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(SCHEDULE_MAX_GAMES); ++i) {
        league.schedule[i] = entries[i];
    }
}

void mark_second_league_codes(LeagueRecord& league) {
    const int end = find_schedule_end(league);
    for (int i = 0; i < end; ++i) {
        // Slot 7 becomes 0x27. Setting a bit that is already set changes nothing, so an all-star
        // code such as 253 (0xFD) stays as it is.
        league.schedule[i].visitor = static_cast<u8>(league.schedule[i].visitor | LEAGUE_B_BIT);
        league.schedule[i].home = static_cast<u8>(league.schedule[i].home | LEAGUE_B_BIT);
    }
}

bool is_all_star_entry(const ScheduleEntry& e) {
    return e.visitor == ALL_STAR_TEAM_A || e.home == ALL_STAR_TEAM_A;
}

// Number of games a kind would book in a league, for the check against the
// table before anything is wiped.
std::int64_t games_to_book(int kind, int teams, int games) {
    // Each of the teams x (teams - 1) / 2 pairs plays the given number: 14 teams at 12 games make
    // 12 x 14 x 13 / 2 = 1092.
    if (kind == SCHEDULE_ROUND_ROBIN) return static_cast<std::int64_t>(games) * teams * (teams - 1) / 2;
    // Every game counts for two teams, hence the half: 14 teams at 162 games make 1134.
    return static_cast<std::int64_t>(games) * teams / 2;
}

}  // namespace

std::string prebuilt_schedule_path(int set, int league) {
    return std::string("extras30\\") + static_cast<char>('0' + set) + (league == 0 ? "A" : "N") + ".SCH";
}

std::string prebuilt_schedule_problem(std::span<const u8> bytes, int league, const u8 division_sizes[3]) {
    // An empty text means the bytes can be used. No bytes at all pass too and stand for a schedule
    // without games.
    if (bytes.size() % sizeof(ScheduleEntry) != 0) return "not a whole number of schedule entries";
    const std::size_t n = bytes.size() / sizeof(ScheduleEntry);
    if (n > static_cast<std::size_t>(SCHEDULE_SLOTS)) return "larger than a league's schedule";
    std::size_t games = 0;
    std::uint16_t previous_day = 0;
    bool ended = false;
    const u8 league_bit = league == 0 ? 0 : LEAGUE_B_BIT;
    const auto team_ok = [&](u8 code) {
        // The top three bits must match the league exactly, which also turns away the all-star
        // codes: 253 & 0xE0 is 0xE0, neither 0 nor 0x20.
        if ((code & 0xE0) != league_bit) return false;
        const int slot = team_slot_of(code);
        // Slot 23 is place 3 of division 2, so that division needs at least 4 teams. The limit of
        // 30 is tested first to keep slot / 10 inside the three sizes.
        return slot < LEAGUE_TEAMS && slot % 10 < division_sizes[slot / 10];
    };
    for (std::size_t i = 0; i < n; ++i) {
        ScheduleEntry e;
        std::memcpy(&e, bytes.data() + i * sizeof e, sizeof e);
        if (ended || e.day == NO_DAY) {
            ScheduleEntry blank;
            blank_schedule_entry(blank);
            // The first entry without a day and all after it must equal a blank entry byte for
            // byte, so neither a stray game nor leftover data can follow the end.
            if (std::memcmp(&e, &blank, sizeof e) != 0) return "entries after the end of the schedule";
            ended = true;
            continue;
        }
        ++games;
        if (e.day < previous_day) return "not sorted by day at entry " + std::to_string(i);
        previous_day = e.day;
        // Only the night flag describes a game still to come; a played or featured mark belongs to
        // a season in progress.
        if (e.flags & ~SCHED_NIGHT) return "flags other than the night flag at entry " + std::to_string(i);
        if (!team_ok(e.visitor) || !team_ok(e.home) || e.visitor == e.home) {
            return "a team that is not in the league at entry " + std::to_string(i);
        }
    }
    // The size test lets 2500 entries through, but if all of them were games no slot would remain
    // for the end marker.
    if (games > static_cast<std::size_t>(SCHEDULE_MAX_GAMES)) return "more games than a league's schedule holds";
    return {};
}

// The problem text is not part of the message; it stays in the result for the caller. A finished
// build gives three empty lines.
std::array<std::string, 3> season_build_message(const SeasonBuildResult& result) {
    switch (result.status) {
        case SeasonBuildStatus::built: return {};
        case SeasonBuildStatus::no_universe:
        case SeasonBuildStatus::invalid_kind: return {"THE CURRENT SCHEDULE CAN NOT", "BE BUILT AS YOU HAVE ARRANGED IT.", ""};
        case SeasonBuildStatus::schedule_file_missing: return {"THE SCHEDULE FILE", result.file, "CAN NOT BE FOUND."};
        case SeasonBuildStatus::schedule_file_damaged: return {"THE SCHEDULE FILE", result.file, "IS DAMAGED."};
        case SeasonBuildStatus::games_cannot_be_shared:
            return {"THE GAMES CAN NOT BE SHARED", "EVENLY AMONG AN ODD", "NUMBER OF TEAMS."};
        case SeasonBuildStatus::schedule_too_large:
            return {"THE SCHEDULE HAS MORE GAMES", "THAN A LEAGUE CAN HOLD.", ""};
    }
    return {};
}

// ---------------------------------------------------------------------------
// Reset

void clear_team_season_counters(TeamRecord& team) {
    team.streak = 0;
    team.last_ten = 0;
    team.reserved53 = 0;
    std::memset(team.season_record, 0, sizeof team.season_record);
    team.next_starter = 0;
}

void copy_player_identity(PlayerRecord& from, PlayerRecord& to) { copy_player(from, to); }

void delete_postseason_copies(ProgramState& state) {
    std::vector<std::string> names;
    for (int n = 0; n < 62; ++n) {
        // This leaves 0 to 29 and 32 to 61, the same numbers as the team codes of the two leagues
        // with 0x20 added for the second.
        if (n >= 30 && n < 32) continue;
        names.push_back("playoffs." + std::to_string(n));
        names.push_back("series." + std::to_string(n));
    }
    remove_universe_files(state, names);
}

void clear_league_schedule(LeagueRecord& league) {
    // The post-season slots are filled with the code for no team, not with 0, because 0 is a real
    // team slot.
    std::memset(league.postseason, NO_TEAM, sizeof league.postseason);
    std::memset(league.series_wins, 0, sizeof league.series_wins);
    std::memset(league.series_losses, 0, sizeof league.series_losses);
    for (auto& e : league.schedule) blank_schedule_entry(e);
}

void reset_team_for_season(const UniverseRecord& universe, TeamRecord& team) {
    clear_team_season_counters(team);
    sync_dh_lineups(universe, team);
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        PlayerRecord& simulated = team.block[BLOCK_SIMULATED].player[i];
        // The simulated player is wiped before the copy, so whatever copy_player does not fill
        // starts the season at zero.
        std::memset(&simulated, 0, sizeof simulated);
        copy_player_identity(team.block[BLOCK_HISTORICAL].player[i], simulated);
        // The condition is cleared after the copy and in every block, so a value brought over from
        // the historical player does not survive.
        for (auto& block : team.block) block.player[i].condition = 0;
    }
}

void reset_league_for_season(ProgramState& state, LeagueRecord& league, const SeasonServices& services) {
    // The totals take no league argument and so are shared. They must be emptied before this
    // league's teams are added, or the balancing at the end would include the other league.
    clear_league_totals();
    for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
        league.streak[slot] = 0;
        league.home_wins[slot] = 0;
        league.away_wins[slot] = 0;
        league.home_losses[slot] = 0;
        league.away_losses[slot] = 0;
        league.games_behind[slot] = 0;
        // The table is laid out by division and place: slot 23 clears row 2, place 3.
        league.standings[slot / 10][slot % 10] = NO_TEAM;
        league.last_ten[slot] = 0x4000;
    }
    auto team = std::make_unique<TeamRecord>();
    // The league's teams are written together once every one is reset.
    TeamSaveBatch saved(state);
    for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
        if (league.team_stems[slot].empty()) continue;
        // The buffer is reused for each team. Without the wipe a failed load could leave the
        // previous team in it, to be counted and saved a second time.
        std::memset(team.get(), 0, sizeof *team);
        load_team(state, league.team_stems[slot].view(), *team);
        // A team whose file cannot be read has nothing to reset or save.
        if (!team_is_loaded(*team)) continue;
        reset_team_for_season(*state.universe, *team);
        // The team is added after its reset, so the totals describe the teams as they start the
        // season.
        sum_league_totals(*team);
        saved.add(*team);
    }
    saved.commit();
    balance_league_to_era(state, era_for(state, services), league);
}

void delete_saved_games(ProgramState& state) {
    std::vector<std::string> names;
    for (int n = 0; n < 30; ++n) names.push_back("game." + std::to_string(n));
    remove_universe_files(state, names);
}

void delete_special_log(ProgramState& state) { remove_universe_files(state, {"special.b30"}); }

void reset_season(ProgramState& state, const SeasonServices& services) {
    UniverseRecord& universe = *state.universe;
    universe.current_day = 0;
    universe.target_day = 0;
    delete_postseason_copies(state);
    for (LeagueRecord& league : universe.league) clear_league_schedule(league);
    for (LeagueRecord& league : universe.league) reset_league_for_season(state, league, services);
    delete_saved_games(state);
    delete_special_log(state);
    // The old dates would carry play from 0-0 standings straight into a
    // post-season: the day after the old last regular-season day would start
    // the play-offs. Until a season is built there is no regular season and
    // no post-season, and no day of play can pass "no day".
    universe.last_regular_day = NO_DAY;
    universe.first_round_day = NO_DAY;
    universe.league_series_day = NO_DAY;
    universe.final_day = NO_DAY;
}

// reset_season stores NO_DAY and the date setters below replace it. A play-offs-only season stores
// 0, so it counts as built as well.
bool season_is_built(const UniverseRecord& universe) { return universe.last_regular_day != NO_DAY; }

// ---------------------------------------------------------------------------
// Dates, the all-star game and night games

void set_postseason_days(UniverseRecord& universe, const NewSeasonChoice& choice) {
    const int l1 = choice.first_round.value;
    const int l2 = choice.league_series.value;
    // The tables must be filled before this call. If both are empty the last day is 0 and the
    // first round starts on day 2.
    universe.last_regular_day = last_scheduled_day(universe);
    universe.first_round_length = static_cast<u8>(l1);
    universe.league_series_length = static_cast<u8>(l2);
    universe.final_length = static_cast<u8>(choice.final_round.value);
    const int first_round = universe.last_regular_day + 2;
    // A series of L games gets L x 4 / 3 days, rounded down, plus a gap of 2. With last day 180
    // and lengths 5 and 7, the rounds start on days 182, 190 (182 + 6 + 2) and 201 (190 + 9 + 2).
    const int league_series = l1 * 4 / 3 + first_round + 2;
    const int final_day = l2 * 4 / 3 + league_series + 2;
    universe.first_round_day = static_cast<std::uint32_t>(first_round);
    universe.league_series_day = static_cast<std::uint32_t>(league_series);
    universe.final_day = static_cast<std::uint32_t>(final_day);
}

void set_playoffs_only_dates(UniverseRecord& universe, const NewSeasonChoice& choice) {
    for (int l = 0; l < 2; ++l) {
        // reset_season has set these slots to no team, so the chosen teams can go in only after
        // it.
        std::memcpy(universe.league[l].postseason, choice.playoff_slots[l].data(), 9);
    }
    const int l1 = choice.first_round.value;
    const int l2 = choice.league_series.value;
    // Day 1 already lies past the last regular day, 0, so there is no regular season left to play.
    universe.current_day = 1;
    universe.last_regular_day = 0;
    const int first_round = 2;
    // Here the gap is 3 days: a first round of 5 games puts the league series on day 6 + 2 + 3 =
    // 11. A first round of length 0 takes no days and the league series starts on day 2.
    const int league_series = l1 != 0 ? l1 * 4 / 3 + first_round + 3 : 2;
    const int final_day = l2 != 0 ? l2 * 4 / 3 + league_series + 3 : 2;
    universe.first_round_day = static_cast<std::uint32_t>(first_round);
    universe.league_series_day = static_cast<std::uint32_t>(league_series);
    universe.final_day = static_cast<std::uint32_t>(final_day);
    universe.first_round_length = static_cast<u8>(l1);
    universe.league_series_length = static_cast<u8>(l2);
    universe.final_length = static_cast<u8>(choice.final_round.value);
    universe.all_star_flag = 0;
}

bool add_all_star_game(UniverseRecord& universe, std::uint16_t day) {
    for (const LeagueRecord& league : universe.league) {
        // Both leagues are tested before either is changed, so the game goes into both tables or
        // into neither.
        if (find_schedule_end(league) >= SCHEDULE_MAX_GAMES) return false;
    }
    universe.all_star_day = day;
    ScheduleEntry entry;
    clear_schedule_entry(entry);
    entry.day = day;
    // The user-game flag lets next_featured_game stop at the all-star game.
    entry.flags = SCHED_NIGHT | SCHED_USER_GAME;
    // The home side changes with the year: team A is at home in odd years and team B in even ones.
    const bool odd_year = (universe.season_year.get() & 1) != 0;
    entry.home = odd_year ? ALL_STAR_TEAM_A : ALL_STAR_TEAM_B;
    entry.visitor = odd_year ? ALL_STAR_TEAM_B : ALL_STAR_TEAM_A;
    for (LeagueRecord& league : universe.league) insert_schedule_entry(league, entry);
    return true;
}

// Each entry is decided once, day by day in table order, and the day is
// ordered after all its games are decided. (Ordering the day after each game
// would move a game that has just become a night game past the games still
// to be decided, so some of them would be decided twice and others never.)
void assign_night_games(UniverseRecord& universe, LeagueRecord& league, Random& rng) {
    const int end = find_schedule_end(league);
    int i = 0;
    while (i < end) {
        const std::uint16_t day = league.schedule[i].day;
        int next = i;
        while (next < end && league.schedule[next].day == day) ++next;
        for (int k = i; k < next; ++k) {
            ScheduleEntry& e = league.schedule[k];
            // The all-star game is a night game whatever the weekday, and it uses up no random
            // number.
            if (is_all_star_entry(e)) {
                e.flags = static_cast<u8>(e.flags | SCHED_NIGHT);
                continue;
            }
            // This reads the entry's night flag to tell the second game of a doubleheader from the
            // first, so it has to come before the line that clears the flag.
            const int game = doubleheader_game_number(league, k);
            if (game == 255) continue;
            e.flags = static_cast<u8>(e.flags & ~SCHED_NIGHT);
            bool night;
            if (game == 1) {
                night = false;
            } else if (game == 2) {
                night = true;
            } else {
                switch (day_of_week(day, universe.season_year)) {
                    case 0:
                    case 6: night = false; break;
                    // About one game in five on weekday 2, and one in three on weekday 3, is
                    // played by day. Single games on these two weekdays are the ones that draw a
                    // random number, so a change here shifts the numbers drawn afterwards.
                    case 2: night = !(rng.random_below(1000) < 200); break;
                    case 3: night = !(rng.random_below(1000) < 333); break;
                    default: night = true; break;
                }
            }
            if (night) e.flags = static_cast<u8>(e.flags | SCHED_NIGHT);
        }
        order_day_games(league, day);
        i = next;
    }
}

void rebalance_league_from_cache(ProgramState& state, LeagueRecord& league, const SeasonServices& services) {
    clear_league_totals();
    // The cache holds the second league from index 30, directly after the first, unlike the team
    // codes, where it starts at 32.
    const int first = league_index(*state.universe, league) == 1 ? 30 : 0;
    for (int s = first; s < first + LEAGUE_TEAMS; ++s) {
        if (state.team_cache[s]) sum_league_totals(*state.team_cache[s]);
    }
    balance_league_to_era(state, era_for(state, services), league);
}

// The user's team sits in its own buffer, which a reset of the team files leaves out of date. The
// result is 0 on every path, whether or not a team was loaded.
int reload_user_team_buffer(ProgramState& state) {
    if (!state.system || state.system->user_team == NO_TEAM || !state.universe) return 0;
    if (!team_is_loaded(*state.user_team)) return 0;
    const u8 code = state.system->user_team;
    const int slot = team_slot_of(code);
    if (slot >= LEAGUE_TEAMS) return 0;
    const LeagueRecord& league = state.universe->league[team_in_league_b(code) ? 1 : 0];
    load_team(state, league.team_stems[slot].view(), *state.user_team);
    return 0;
}

// ---------------------------------------------------------------------------
// Build

SeasonBuildResult build_season(ProgramState& state, const NewSeasonChoice& choice, const SeasonServices& services) {
    SeasonBuildResult result;
    if (!state.universe) {
        result.status = SeasonBuildStatus::no_universe;
        return result;
    }
    UniverseRecord& universe = *state.universe;
    const int kind = choice.kind;
    const int games = choice.games.value;
    if (kind > SCHEDULE_POSTSEASON_ONLY) {
        result.status = SeasonBuildStatus::invalid_kind;
        return result;
    }

    // Everything that can refuse the build is checked while the old season is
    // still there.
    std::array<std::vector<ScheduleEntry>, 2> prebuilt;
    const int set = prebuilt_schedule_set(universe);
    if (kind == SCHEDULE_162 && set >= 0) {
        for (int l = 0; l < 2; ++l) {
            PrebuiltRead read = read_prebuilt_schedule(state, set, l);
            if (read.status != SeasonBuildStatus::built) {
                result.status = read.status;
                result.file = read.file;
                result.problem = read.problem;
                return result;
            }
            prebuilt[l] = std::move(read.entries);
        }
    }
    if (kind == SCHEDULE_81 || kind == SCHEDULE_GENERATED || kind == SCHEDULE_ROUND_ROBIN) {
        // The number is kept in a byte as games_per_team, so a value above 255 would be cut.
        if (games < 0 || games > 255) {
            result.status = SeasonBuildStatus::invalid_kind;
            return result;
        }
        for (const LeagueRecord& league : universe.league) {
            const int teams = league_team_count(league);
            const bool generated = kind != SCHEDULE_ROUND_ROBIN;
            // These limits match the ones used when the games are booked below, so a league passed
            // over here gets no games there either.
            if (generated ? teams <= 1 : teams < 1) continue;
            if (generated && !owed_games_can_be_shared(league, games)) {
                result.status = SeasonBuildStatus::games_cannot_be_shared;
                return result;
            }
            // The all-star game takes one slot in each table. With 30 teams, 166 games per team
            // need 2490 + 1 slots and fit, while 167 need 2505 and are refused.
            const int all_star_entry = generated && universe.all_star_flag == 1 ? 1 : 0;
            if (games_to_book(kind, teams, games) + all_star_entry > SCHEDULE_MAX_GAMES) {
                result.status = SeasonBuildStatus::schedule_too_large;
                return result;
            }
        }
    }

    // The reset reads the teams from their files, so changes held only in the user's buffer must
    // be written out first.
    if (team_is_loaded(*state.user_team)) save_team(state, *state.user_team);
    reset_season(state, services);

    GeneratorEnv env{universe, state.rng, services.progress};
    switch (kind) {
        case SCHEDULE_162: {
            for (int l = 0; l < 2; ++l) store_schedule(universe.league[l], prebuilt[l]);
            universe.games_per_team = static_cast<u8>(games);
            // The dates are set before the all-star game goes in, so that game has no part in the
            // last regular day.
            set_postseason_days(universe, choice);
            if (universe.all_star_flag == 1) {
                add_all_star_game(universe, count_nonempty_divisions(universe.league[0]) == 2 ? 107 : 103);
            }
            // The files were checked for order by day only, so within each day the day games are
            // moved ahead of the night games here.
            for (LeagueRecord& league : universe.league) order_all_day_games(league);
            break;
        }
        case SCHEDULE_ROUND_ROBIN:
            universe.games_per_team = static_cast<u8>(games);
            universe.opening_day = 2;
            for (LeagueRecord& league : universe.league) {
                if (league_team_count(league) >= 1) generate_round_robin(env, league, games);
            }
            set_postseason_days(universe, choice);
            break;
        case SCHEDULE_81:
        case SCHEDULE_GENERATED:
            universe.games_per_team = static_cast<u8>(games);
            universe.opening_day = 2;
            universe.current_day = 2;
            for (LeagueRecord& league : universe.league) {
                // The returned status is not looked at, because sharing and table size were tested
                // above with the same number of games.
                if (league_team_count(league) > 1) generate_schedule(env, league, games);
            }
            set_postseason_days(universe, choice);
            break;
        case SCHEDULE_POSTSEASON_ONLY:
            set_playoffs_only_dates(universe, choice);
            // The cache is loaded just for the play-off start and freed right after it.
            load_team_cache(state);
            if (services.start_playoffs_if_done) services.start_playoffs_if_done(state);
            free_team_cache(state);
            break;
        default: break;
    }
    // The marking waits until the generator is done, as it works with plain slots. Prebuilt files
    // must already carry the 0x20 codes to pass their check.
    if (kind == SCHEDULE_81 || kind == SCHEDULE_ROUND_ROBIN || kind == SCHEDULE_GENERATED) {
        mark_second_league_codes(universe.league[1]);
    }
    // Prebuilt games bring their night flags from the file, and dealing them again would overwrite
    // those. For a play-offs-only season the tables are empty and the loop changes nothing.
    if (kind != SCHEDULE_162) {
        for (LeagueRecord& league : universe.league) assign_night_games(universe, league, state.rng);
    }
    // This comes last, so that the user's buffer is read from the team files after the reset has
    // rewritten them.
    result.reload_result = services.reload_user_team ? services.reload_user_team(state) : reload_user_team_buffer(state);
    return result;
}

}  // namespace vb
