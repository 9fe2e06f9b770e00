/*
 * Rebuilds current schedule, league, team and ballpark records from byte images of older files,
 * where fields are found by fixed offset. The record converters work in memory: league, team and
 * ballpark targets are zeroed first, then filled from the image, then given fixed values that
 * replace or add to what was copied. Wrappers around the schedule and team converters read the
 * sources and write the results. Converted teams carry team code 0, so stamping is a separate,
 * later pass that needs a universe and its team files already in place.
 */
#include "tools/lib/converters.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>

#include "generic/fatal.h"
#include "generic/files.h"
#include "generic/ratings.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "main/engine/dhsets.h"
#include "main/engine/lineup.h"
#include "main/era/import_files.h"
#include "main/roster/colours.h"
#include "platform/dosfs.h"
#include "tools/lib/schedule_files.h"

namespace vb {

namespace {

namespace fs = std::filesystem;

// Copies all n bytes or none: a range that runs past the end of the image leaves the target as it
// was, which in the zeroed records here means zero. Only the source is checked, so n must fit the
// target field.
void copy_bytes(void* to, std::span<const u8> from, std::size_t at, std::size_t n) {
    if (at + n <= from.size()) std::memcpy(to, from.data() + at, n);
}

// Old league record fields, by their offset in the old record.
constexpr std::size_t OLD_LEAGUE_RECORD_A = 537;
constexpr std::size_t OLD_LEAGUE_RECORD_B = 29663;
// The two league records lie back to back, so their distance is their length: 29663 - 537 = 29126
// bytes. The second ends at 58789, just where the first block of averages starts.
constexpr std::size_t OLD_LEAGUE_RECORD_BYTES = OLD_LEAGUE_RECORD_B - OLD_LEAGUE_RECORD_A;
constexpr std::size_t OLD_AVERAGES_A = 58789;
constexpr std::size_t OLD_AVERAGES_B = 58853;
constexpr int OLD_LEAGUE_SLOTS = 16;

// The weather, wind, attendance and capacity figures of an old ballpark.
// One typical set serves every place of the list: monthly rain chances
// (per cent) and temperatures (degrees), no prevailing wind, 60 per cent
// attendance and 45000 seats.
constexpr std::array<u8, 12> kRainChance = {20, 20, 20, 14, 12, 10, 8, 8, 10, 12, 16, 20};
constexpr std::array<int, 12> kTemperature = {35, 38, 45, 55, 65, 75, 82, 80, 72, 60, 48, 38};
constexpr u8 kAttendancePercent = 60;
constexpr std::int32_t kCapacity = 45000;

}  // namespace

// Only bit 0x10 and the low four bits of the old code count; higher bits are dropped. From file 0
// or 1, code 0x19 is slot 9 of the second league and becomes slot 11 with the league bit, 0x2B.
u8 convert_old_team_code(u8 code, int source) {
    int slot = code & 0x0F;
    if (source == 2) {
        // The test for 10 must come first, since those slots would also pass the test for 5. Each
        // group of five then starts at a multiple of ten: 5 becomes 10, 9 becomes 14, 10 becomes
        // 20.
        if (slot >= 10) slot += 10;
        else if (slot >= 5) slot += 5;
    } else if (slot > 7) {
        slot += 2;
    }
    // The largest moved slot is 15 + 10 = 25, which stays below the league bit 0x20, so the two
    // parts can be joined with an or.
    return static_cast<u8>(slot | ((code & 0x10) ? LEAGUE_B_BIT : 0));
}

std::vector<ScheduleEntry> convert_old_schedule_half(std::span<const u8> half, int source) {
    std::vector<ScheduleEntry> out;
    for (int day = 0; day < OLD_SCHEDULE_DAYS; ++day) {
        // The days fill only the first 244 x 18 = 4392 bytes of a half; the rest of it is not
        // read. A shorter span ends the loop at its last whole day.
        const std::size_t at = static_cast<std::size_t>(day) * OLD_SCHEDULE_DAY_BYTES;
        if (at + OLD_SCHEDULE_DAY_BYTES > half.size()) break;
        const u8 night = half[at + 2 * OLD_SCHEDULE_SLOTS];
        const u8 second = half[at + 2 * OLD_SCHEDULE_SLOTS + 1];
        for (int slot = 0; slot < OLD_SCHEDULE_SLOTS; ++slot) {
            const u8 visitor = half[at + 2 * static_cast<std::size_t>(slot)];
            const u8 home = half[at + 2 * static_cast<std::size_t>(slot) + 1];
            // The raw codes are compared, before any slot is moved. A zeroed day therefore yields
            // no games.
            if (visitor == home) continue;
            const u8 bit = static_cast<u8>(0x80 >> slot);
            ScheduleEntry e;
            // Blanking comes before the assignments, so a field not set here has its blank value
            // rather than stray memory; the entries are later written out byte for byte.
            blank_schedule_entry(e);
            e.day = static_cast<std::uint32_t>(day);
            e.flags = (night & bit) ? 1 : 0;
            e.visitor = convert_old_team_code(visitor, source);
            e.home = convert_old_team_code(home, source);
            // A slot with both mask bits set gives two entries for the same day and clubs: the
            // first with flag bit 0 cleared, then the second with it set. Pushing the copy first
            // keeps them in playing order.
            if (second & bit) {
                ScheduleEntry first = e;
                first.flags = static_cast<u8>(first.flags & ~1);
                out.push_back(first);
            }
            out.push_back(e);
        }
    }
    return out;
}

// Files are written as the work goes on, so a failure at a later source leaves the schedules of
// the earlier ones in place.
bool convert_old_schedules(const std::array<fs::path, 3>& sources, const fs::path& out_dir, std::string& error) {
    for (int source = 0; source < 3; ++source) {
        std::vector<u8> old(OLD_SCHEDULE_BYTES);
        if (!read_whole_file(sources[static_cast<std::size_t>(source)], old)) {
            error = "cannot read " + sources[static_cast<std::size_t>(source)].string() + " as an old schedule file of " +
                    std::to_string(OLD_SCHEDULE_BYTES) + " bytes";
            return false;
        }
        for (int league = 0; league < 2; ++league) {
            const auto entries = convert_old_schedule_half(
                std::span<const u8>(old).subspan(static_cast<std::size_t>(league) * OLD_SCHEDULE_HALF, OLD_SCHEDULE_HALF),
                source);
            // The file is the plain memory image of the entries, so the layout of ScheduleEntry is
            // the file format. A half without games gives an empty file.
            std::vector<u8> bytes(entries.size() * sizeof(ScheduleEntry));
            if (!entries.empty()) std::memcpy(bytes.data(), entries.data(), bytes.size());
            const fs::path target = out_dir / prebuilt_schedule_file_name(source, league);
            if (!write_file_atomic(target, bytes)) {
                error = "cannot write " + target.string();
                return false;
            }
        }
    }
    return true;
}

void convert_1993_league_record(std::span<const u8> old, LeagueRecord& league) {
    std::memset(&league, 0, sizeof league);
    // Must follow the memset, which would wipe the blank entries again.
    for (ScheduleEntry& e : league.schedule) blank_schedule_entry(e);
    // The fields copied through this pointer are addressed by their offset in LeagueRecord, so a
    // change to that record's layout must be carried over to these numbers by hand.
    u8* const out = bytes_of(league);
    copy_bytes(league.name.c, old, 0, 15);
    for (int i = 0; i < OLD_LEAGUE_SLOTS; ++i) {
        // Old slots 8 to 15 become 10 to 17, the same move that convert_old_team_code makes for
        // source files 0 and 1, so schedule codes and club slots agree.
        const int slot = i < 8 ? i : i + 2;
        const auto k = static_cast<std::size_t>(i);
        copy_bytes(league.team_names[slot].c, old, 15 + k * 16, 15);
        copy_bytes(league.team_abbreviations[slot].c, old, 271 + k * 3, 3);
        copy_bytes(league.team_stems[slot].c, old, 319 + k * 8, 8);
        for (auto [to, from] : {std::pair{1043, 450}, {1073, 466}, {1103, 482}, {1163, 498}})
            copy_bytes(out + to + slot, old, static_cast<std::size_t>(from) + k, 1);
        copy_bytes(out + 1250 + 2 * slot, old, 514 + 2 * k, 2);
    }
    copy_bytes(&league.division_sizes[0], old, 448, 1);
    copy_bytes(&league.division_sizes[1], old, 449, 1);
    copy_bytes(&league.designated_hitter, old, 447, 1);
}

void convert_1993_league(std::span<const u8> old, UniverseRecord& u) {
    std::memset(&u, 0, sizeof u);
    // Reads past the end of the image give 0, in line with copy_bytes leaving zeroed fields alone.
    auto byte = [&](std::size_t at) -> u8 { return at < old.size() ? old[at] : 0; };
    copy_bytes(u.directory.c, old, 0, 8);
    copy_bytes(u.display_name.c, old, 0, 8);
    u.abbreviation.c[0] = static_cast<char>(byte(8));
    u.abbreviation.c[1] = static_cast<char>(byte(9));
    for (std::size_t k = 0; k < TEAM_POOL_SIZE; ++k) copy_bytes(u.team_pool[k].c, old, 10 + k * 8, 8);
    u.league_count = byte(524);
    u.division_sizes_a[0] = byte(526);
    u.division_sizes_a[1] = byte(527);
    u.division_sizes_b[0] = byte(528);
    u.division_sizes_b[1] = byte(529);
    u.gm_challenge = 0;
    u.first_year = 1995;
    u.season_year = 1995;
    u.opening_day = byte(530);
    u.last_regular_day = byte(531);
    u.final_day = byte(533);
    // The first round starts ten days before the league series, but not before day 0. The
    // subtraction is done in int: a series day of 5 gives -5 and is raised to 0, where a direct
    // cast to unsigned would give a huge day number.
    u.first_round_day = static_cast<std::uint32_t>(std::max(0, byte(532) - 10));
    u.league_series_day = byte(532);
    // The old file has one length for both rounds, so byte 534 is used twice.
    u.first_round_length = byte(534);
    u.league_series_length = byte(534);
    u.final_length = byte(535);
    u.all_star_day = byte(536);
    // Both league records are converted or neither: the image must reach the end of the second
    // one, at 58789.
    if (old.size() >= OLD_LEAGUE_RECORD_B + OLD_LEAGUE_RECORD_BYTES) {
        convert_1993_league_record(old.subspan(OLD_LEAGUE_RECORD_A, OLD_LEAGUE_RECORD_BYTES), u.league[0]);
        convert_1993_league_record(old.subspan(OLD_LEAGUE_RECORD_B, OLD_LEAGUE_RECORD_BYTES), u.league[1]);
    }
    // These fixed values replace the designated hitter byte just copied from each old record, so
    // they must come after the conversion.
    u.league[0].designated_hitter = 1;
    u.league[1].designated_hitter = 0;
    // Has to follow convert_1993_league_record, which zeroes the whole league and would erase the
    // averages.
    copy_bytes(&u.league[0].averages, old, OLD_AVERAGES_A, sizeof(EraAverages));
    copy_bytes(&u.league[1].averages, old, OLD_AVERAGES_B, sizeof(EraAverages));
}

// Seven files to a group: k = 17 gives group 2 and number 4, "1993NLE4". A k outside 0..27 would
// index past the group names.
std::string team_1993_stem(int k) {
    static constexpr const char* kGroups[4] = {"ALE", "ALW", "NLE", "NLW"};
    return "1993" + std::string(kGroups[k / 7]) + std::to_string(k % 7 + 1);
}

void convert_1993_player(std::span<const u8> old, PlayerRecord& p, u8 team_code) {
    convert_old_player_line(old, p, team_code);
    // The old records keep no batted balls against a pitcher: his balls in
    // play against are shared out in fixed proportions.
    const std::int64_t k = balls_in_play_against(p, 2);
    // The player line must be converted by now, as the balls in play are worked out from it. With
    // 700 of them, 372 are ground balls, 167 pulled and 74 the other way; the 328 fly balls give
    // 147 and 65. Divisions round down.
    const std::int64_t ground = k * 532 / 1000;
    // Taken as the remainder, so that rounding loses no ball: ground and fly always add up to k.
    const std::int64_t fly = k - ground;
    // Keeps the low 16 bits, so a count of 65536 would wrap to 0.
    auto count = [](std::int64_t v) { return static_cast<std::uint32_t>(v & 0xFFFF); };
    p.ground_balls_against = count(ground);
    p.ground_balls_pulled_against = count(ground * 450 / 1000);
    p.ground_balls_opposite_against = count(ground * 200 / 1000);
    p.fly_balls_pulled_against = count(fly * 450 / 1000);
    p.fly_balls_opposite_against = count(fly * 200 / 1000);
}

void convert_1993_team(std::span<const u8> old, int k, TeamRecord& team) {
    std::memset(&team, 0, sizeof team);
    if (old.size() < OLD_TEAM_BYTES) return;
    // Comes before the assignments below, which replace some of the header's values with fixed
    // starting ones.
    convert_old_team_header(old, team);
    team.home_town.c[0] = 0;
    team.stadium.set(IMPORT_STADIUM);
    apply_shirt_colour_preset(team, 0);
    apply_cap_colour_preset(team, 0);
    // For k = 20 the league is 1, and 20 % 14 = 6 gives division 0, matching the stem "1993NLE7".
    team.league = k < TEAMS_1993 / 2 ? 0 : 1;
    team.division = (k % (TEAMS_1993 / 2)) < 7 ? 0 : 1;
    team.next_starter = 0;
    team.streak = 0;
    team.last_ten = 0xFFFF;
    team.reserved53 = 0;
    std::memset(team.season_record, 0, sizeof team.season_record);
    put16(team.reserved109, old[108]);
    // The manager profile: the old first part, even tendencies and even
    // scouting weights.
    std::memset(team.tendencies, 50, sizeof team.tendencies);
    std::memset(team.manager.scouting_weights, 20, sizeof team.manager.scouting_weights);
    // The team code is stamped when the universe is put together; until then
    // the team and its players carry the code 0 of the zeroed record.
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        const std::span<const u8> o =
            old.subspan(OLD_TEAM_HEADER_BYTES + OLD_PLAYER_BYTES * static_cast<std::size_t>(i), OLD_PLAYER_BYTES);
        if (o[0] == 0) continue;  // an empty slot stays empty in every block
        PlayerRecord& p = team.block[BLOCK_HISTORICAL].player[i];
        convert_1993_player(o, p, team.team_code);
        PlayerRecord& derived = team.block[BLOCK_DERIVED].player[i];
        derive_ratings_from_stats(p, derived);
        copy_player(p, derived);
        copy_player(p, team.block[BLOCK_SIMULATED].player[i]);
        // Plain assignment duplicates the whole historical record, so p must be complete before
        // this point.
        team.block[BLOCK_CAREER].player[i] = p;
        team.block[BLOCK_IN_FORCE].player[i] = p;
    }
    set_closer_and_relievers(team);
    // The 1993 leagues: the first plays with the designated hitter.
    auto rules = std::make_unique<UniverseRecord>();
    // sync_dh_lineups takes a whole universe, so a zeroed one is made up with just the two league
    // rules set, the same values convert_1993_league writes.
    std::memset(rules.get(), 0, sizeof *rules);
    rules->league[0].designated_hitter = 1;
    rules->league[1].designated_hitter = 0;
    sync_dh_lineups(*rules, team);
    team.stem.set(team_1993_stem(k));
}

int convert_1993_teams(const fs::path& source_dir, const fs::path& target_dir, std::FILE* out, std::string& error) {
    // This state exists for debug_log, whose notes belong in the target directory.
    ProgramState log;
    log.program_dir = target_dir;
    log.headless = true;
    int written = 0;
    std::vector<u8> old(OLD_TEAM_BYTES);
    auto team = std::make_unique<TeamRecord>();
    for (int k = 0; k < TEAMS_1993; ++k) {
        const std::string stem = team_1993_stem(k);
        const fs::path source = resolve_dos_path(source_dir, stem + ".V20");
        if (source.empty() || !read_whole_file(source, old)) {
            debug_log(log, "convert team pool");
            // The buffer is reused from team to team; without clearing it, a missing file would be
            // converted from the previous team's bytes.
            std::fill(old.begin(), old.end(), u8{0});
        }
        convert_1993_team(old, k, *team);
        if (out) std::fprintf(out, "team league, division (New/Old): %d, %d \n", team->league, team->division);
        const fs::path target = resolve_dos_path(target_dir, stem + ".t30");
        if (target.empty() || !write_file_atomic(target, {bytes_of(*team), sizeof *team})) {
            // The other teams are still converted.
            error += "cannot write " + (target_dir / (stem + ".t30")).string() + "\n";
            continue;
        }
        ++written;
    }
    return written;
}

int stamp_team_codes(const fs::path& program_dir, const std::string& universe) {
    if (!valid_dos_name(universe, false)) return -1;
    ProgramState state;
    state.program_dir = program_dir;
    state.headless = true;
    // Turns a fatal error into an exception, so that an unreadable universe can be returned as -1
    // and a failed save can skip one team.
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    // Must be set before load_universe, which is given only the state and so learns from it which
    // universe to load.
    state.system->current_universe.set(universe);
    try {
        load_universe(state);
    } catch (const std::runtime_error&) {
        return -1;
    }
    int written = 0;
    auto team = std::make_unique<TeamRecord>();
    for (int l = 0; l < 2; ++l) {
        for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
            const std::string stem = state.universe->league[l].team_stems[slot].str();
            if (!valid_dos_name(stem, false)) continue;
            // Clears the previous club from the shared record, so that a load that fills nothing
            // cannot pass team_is_loaded with old data.
            std::memset(team.get(), 0, sizeof *team);
            load_team(state, stem, *team);
            if (!team_is_loaded(*team)) continue;
            // Same form as the codes in the converted schedules: slot 3 of the second league
            // becomes 0x23.
            team->team_code = static_cast<u8>(slot | (l == 1 ? LEAGUE_B_BIT : 0));
            for (int i = 0; i < TEAM_PLAYERS; ++i) {
                // Block 0 decides for the player's slot in every block, so the blocks cannot
                // disagree on whether he belongs to the club.
                const u8 code = team->block[0].player[i].first_name.c[0] != 0 ? team->team_code : NO_TEAM;
                for (PlayerBlock& b : team->block) b.player[i].team_code = code;
            }
            try {
                save_team(state, *team);
            } catch (const std::runtime_error&) {
                continue;
            }
            ++written;
        }
    }
    return written;
}

void convert_old_stadium(std::span<const u8> old, int number, StadiumRecord& park) {
    (void)number;  // every place of the list takes the same typical figures
    std::memset(&park, 0, sizeof park);
    // Source and target are both addressed by raw offset, so these numbers depend on the layout of
    // StadiumRecord. Old bytes 42 to 46 and 50 to 338 are not carried over. From old offset 339
    // on, everything moves down by 255, up to the last byte of the 1289-byte image.
    u8* const out = bytes_of(park);
    copy_bytes(out + 0, old, 0, 30);
    copy_bytes(out + 30, old, 30, 1);
    copy_bytes(out + 31, old, 31, 1);
    copy_bytes(out + 32, old, 32, 10);
    copy_bytes(out + 80, old, 47, 2);
    copy_bytes(out + 82, old, 49, 1);
    copy_bytes(out + 84, old, 339, 800);
    copy_bytes(out + 884, old, 1139, 2);
    copy_bytes(out + 886, old, 1141, 140);
    copy_bytes(out + 1026, old, 1281, 8);
    for (std::size_t m = 0; m < 12; ++m) {
        park.weather1[m] = kRainChance[m];
        park.weather2[m] = static_cast<std::uint32_t>(kTemperature[m]);
    }
    park.wind1 = 0;
    park.wind2 = 0;
    park.attendance_rate = kAttendancePercent;
    park.capacity = kCapacity;
    park.ticket_amount1 = 600;
    park.ticket_amount2 = 600;
    park.reserved1038 = 50;
}

}  // namespace vb
