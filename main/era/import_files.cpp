// The importers of team, universe and older-edition files, and the test that
// tells the importable files apart.
#include "main/era/import_files.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>
#include <vector>

#include "generic/files.h"
#include "generic/ladders.h"
#include "generic/msgbox.h"
#include "generic/ratings.h"
#include "generic/runner.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "main/engine/dhsets.h"
#include "main/engine/lineup.h"
#include "main/era/eras.h"
#include "main/era/import_stats.h"
#include "main/roster/colours.h"
#include "main/universe/alignment.h"
#include "platform/dosfs.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

using i64 = std::int64_t;

// Without a runner there is no screen to draw on, so the text is dropped. The importers still
// report the failure through their return value.
void message(ProgramState& state, std::string_view a, std::string_view b, std::string_view c = {}) {
    if (state.runner) message_box(state.runner->kit, a, b, c, MESSAGE_BOX_WAIT);
}
void fail(ProgramState& state, const std::string_view (&text)[2]) { message(state, text[0], text[1]); }

// The cast to unsigned char is needed because std::toupper is undefined for negative values, which
// a plain char above 127 can have.
std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

bool same_name(std::string_view a, std::string_view b) { return upper(a) == upper(b); }

// Both filesystem calls take an error code, so a missing or locked file gives 0 instead of an
// exception. The sizes that classify_import_file looks for are all above zero, so a 0 matches none
// of them.
std::uint64_t regular_file_size(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return 0;
    const auto size = fs::file_size(path, ec);
    return ec ? 0 : static_cast<std::uint64_t>(size);
}

// A text field of n bytes of a file image, up to its first NUL (a full field
// has none).
std::string field_text(std::span<const u8> bytes, std::size_t at, std::size_t n) {
    std::string s;
    // The bound on bytes.size() ends the field at the end of the image even when n reaches
    // further.
    for (std::size_t i = 0; i < n && at + i < bytes.size() && bytes[at + i] != 0; ++i)
        s.push_back(static_cast<char>(bytes[at + i]));
    return s;
}

// A name that becomes a file or directory name: empty, or a valid DOS name.
bool usable_name(std::string_view name) { return name.empty() || valid_dos_name(name, false); }

// Nothing is checked here: the caller must make sure that at + n lies within the source and that
// the target has room for n bytes. No NUL is added either, so a shorter text relies on a target
// that was zeroed beforehand.
void copy_bytes_to(void* target, std::span<const u8> source, std::size_t at, std::size_t n) {
    std::memcpy(target, source.data() + at, n);
}

u8 byte(std::span<const u8> b, std::size_t at) { return b[at]; }
std::uint16_t word(std::span<const u8> b, std::size_t at) { return get16(b.data() + at); }

// Touches the historical block alone and leaves unused player slots as they are, so an empty slot
// does not gain a year. A season of 1870 becomes 1871, one of 1999 becomes 1994.
void clamp_block_years(TeamRecord& team) {
    for (PlayerRecord& p : team.block[BLOCK_HISTORICAL].player)
        if (player_slot_used(p)) p.season_year = static_cast<std::uint32_t>(clamp_import_year(p.season_year.get()));
}

// teams30\<universe>\ of the program directory, when the name is usable.
fs::path universe_directory(const ProgramState& state, std::string_view name) {
    // The name is tested before it is joined to the path, so a name that is no plain DOS name
    // cannot lead outside teams30. The callers take the empty path as failure.
    if (!valid_dos_name(name, false)) return {};
    return resolve_dos_path(state.program_dir, "teams30\\" + std::string(name));
}

// The bytes land directly in the record or buffer, so n must be the size of the target. An empty
// path counts as a failed read.
bool read_exact(const fs::path& path, void* target, std::size_t n) {
    return !path.empty() && read_whole_file(path, {static_cast<u8*>(target), n});
}

// A new universe directory teams30\<name>; false when it cannot be made.
bool make_universe_directory(const ProgramState& state, std::string_view name, fs::path& dir) {
    dir = universe_directory(state, name);
    std::error_code ec;
    // create_directories returns true only when it really made a directory, so one that already
    // exists counts as a failure. That is why the importers may later delete this directory on an
    // error: it cannot be an older universe's.
    return !dir.empty() && fs::create_directories(dir, ec) && !ec;
}

void remove_directory(const fs::path& dir) {
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
}

// Every pool stem and every league slot stem of a universe names nothing or
// is a valid file name.
bool universe_names_usable(const UniverseRecord& u) {
    // These stems are later joined to directories to form team file names, so the importers call
    // this before they use one as a path. An empty stem marks a free slot and passes.
    for (const auto& stem : u.team_pool)
        if (!usable_name(stem.view())) return false;
    for (const LeagueRecord& l : u.league)
        for (const auto& stem : l.team_stems)
            if (!usable_name(stem.view())) return false;
    return true;
}

}  // namespace

// ---- telling the files apart ----

int is_stats_text_file(const fs::path& path) {
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec)) return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    std::string line;
    // Strips the carriage return of a CR LF line end, then compares just the leading characters,
    // so text after the header is allowed. A line shorter than the header compares unequal.
    auto header = [&] {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return line.compare(0, STATS_HEADER_LINE.size(), STATS_HEADER_LINE) == 0;
    };
    char c = 0;
    while (in.get(c)) {
        if (c == '\0') return 0;
        // The header test runs only on a finished line. A match ends the scan at once, so overlong
        // lines or NUL bytes further down no longer matter.
        if (c == '\n') {
            if (header()) return 1;
            line.clear();
            continue;
        }
        // The length is tested after the append: 119 characters pass, and a carriage return as the
        // 120th passes too, but any other 120th character refuses the file. This also keeps the
        // buffer small when a large binary file without line breaks is tested.
        line.push_back(c);
        // A carriage return may still follow the longest line.
        if (line.size() > IMPORT_LINE_LIMIT + (c == '\r' ? 1 : 0)) return 0;
    }
    // The last line may end with the file instead of a line feed, so it gets its own test.
    return header() ? 1 : 0;
}

// Extension and exact size must agree. A .MAJ file of 59771 bytes is the second layout, for
// example, while one of 59770 bytes matches no binary kind and falls through to the text test, as
// does any path shorter than four characters.
int classify_import_file(const fs::path& path) {
    const std::string text = path.string();
    if (text.size() >= 4) {
        const std::string ext = upper(std::string_view(text).substr(text.size() - 4));
        const std::uint64_t size = regular_file_size(path);
        if (ext == ".T30" && size == sizeof(TeamRecord)) return IMPORT_TEAM;
        if (ext == ".M30" && size == sizeof(UniverseRecord)) return IMPORT_UNIVERSE;
        if (ext == ".V20" && size == OLD_TEAM_BYTES) return IMPORT_OLD_TEAM;
        if (ext == ".MAJ" && (size == OLD_LEAGUE_FIRST_BYTES || size == OLD_LEAGUE_FIRST_AVERAGES_BYTES))
            return IMPORT_OLD_LEAGUE_FIRST;
        if (ext == ".MAJ" && size == OLD_LEAGUE_SECOND_BYTES) return IMPORT_OLD_LEAGUE_SECOND;
    }
    return is_stats_text_file(path) ? IMPORT_STATS_TEXT : IMPORT_NONE;
}

// ---- shared steps ----

int find_free_pool_slot(const UniverseRecord& universe) {
    // Slots need not be filled from the front; a gap left in the middle is found first. Callers
    // must compare the result with TEAM_POOL_SIZE before they index with it.
    for (int i = 0; i < TEAM_POOL_SIZE; ++i)
        if (universe.team_pool[i].empty()) return i;
    return TEAM_POOL_SIZE;
}

std::string choose_import_universe_name(const ProgramState& state, std::string_view wanted) {
    if (valid_dos_name(wanted, false) && !universe_exists(state, wanted)) return std::string(wanted);
    // Reached when the wanted name is invalid or taken. With universes 0 and 1 present the result
    // is "2". The name is not reserved: the directory is made later by make_universe_directory,
    // which fails if it has appeared meanwhile.
    for (int n = 0;; ++n) {
        const std::string name = std::to_string(n);
        if (!universe_exists(state, name)) return name;
    }
}

int clamp_import_year(int year) { return std::clamp(year, IMPORT_FIRST_YEAR, IMPORT_LAST_YEAR); }

// ---- current team and universe files ----

namespace {

// Where a team goes in the current universe: its pool slot and a stem that no
// pool entry uses (the slot's own number may be another entry's stem, whose
// file the import would replace). False after the message.
bool take_pool_slot(ProgramState& state, int& slot, std::string& stem, fs::path& file) {
    // This test also covers the callers, which use state.universe afterwards without testing it
    // again.
    if (!state.universe) {
        fail(state, UNWRITABLE_TEXT);
        return false;
    }
    // Slot and stem are only looked up here. The pool changes in write_pool_team, so an importer
    // that fails in between leaves it as it was.
    slot = find_free_pool_slot(*state.universe);
    if (slot >= TEAM_POOL_SIZE) {
        message(state, POOL_FULL_TEXT[0], POOL_FULL_TEXT[1], POOL_FULL_TEXT[2]);
        return false;
    }
    stem = next_free_team_stem(*state.universe);
    // The directory must already be on disk: a team joins an existing universe, and none is
    // created for it.
    const fs::path dir = universe_directory(state, current_universe_name(state));
    std::error_code ec;
    if (dir.empty() || !fs::is_directory(dir, ec)) {
        fail(state, UNWRITABLE_TEXT);
        return false;
    }
    file = resolve_dos_path(dir, stem + ".t30");
    return true;
}

// Writes an imported team into the current universe under the stem and
// lists it in the pool slot.
bool write_pool_team(ProgramState& state, TeamRecord& team, int slot, const std::string& stem, const fs::path& file) {
    // The record carries its own stem, so it is set before the bytes are written. The pool entry
    // follows only after a successful write, so that a failed one leaves no entry without a file.
    team.stem.set(stem);
    if (file.empty() || !write_file_atomic(file, {bytes_of(team), sizeof team})) {
        fail(state, UNWRITABLE_TEXT);
        return false;
    }
    // The pool in memory lists the team; it reaches the universe file when
    // the universe is saved.
    state.universe->team_pool[slot].set(stem);
    return true;
}

bool enough_space(ProgramState& state, std::uint64_t bytes) {
    if (enough_disk_space(state, bytes)) return true;
    fail(state, DISK_SPACE_TEXT);
    return false;
}

}  // namespace

// The pool is checked before the file is read, so a full pool is reported first.
bool import_team_file(ProgramState& state, const fs::path& path) {
    if (!enough_space(state, TEAM_IMPORT_BYTES)) return false;
    int slot = 0;
    std::string stem;
    fs::path file;
    if (!take_pool_slot(state, slot, stem, file)) return false;
    auto team = std::make_unique<TeamRecord>();
    if (!read_exact(path, team.get(), sizeof *team)) {
        fail(state, UNREADABLE_TEXT);
        return false;
    }
    // The team leaves the league it had in its old universe and stands in the pool alone. Its
    // line-ups and ratings stay as the file has them.
    team->team_code = NO_TEAM;
    team->era_class = IMPORT_ERA_CLASS;
    team->stadium.set(IMPORT_STADIUM);
    clamp_block_years(*team);
    return write_pool_team(state, *team, slot, stem, file);
}

bool import_universe_file(ProgramState& state, const fs::path& path) {
    if (!enough_space(state, UNIVERSE_IMPORT_BYTES)) return false;
    // The records are large, so they are held on the heap instead of the stack.
    auto u = std::make_unique<UniverseRecord>();
    if (!read_exact(path, u.get(), sizeof *u)) {
        fail(state, UNREADABLE_TEXT);
        return false;
    }
    // Must come before the directory is made and before the stems serve as file names. The
    // universe's own name is not tested here, since choose_import_universe_name replaces an
    // unusable one with a number.
    if (!universe_names_usable(*u)) {
        fail(state, BAD_NAME_TEXT);
        return false;
    }
    // The era in force stays as it is: the imported universe is not made current.
    u->era_year = static_cast<std::uint32_t>(clamp_import_year(u->era_year.get()));
    u->gm_challenge = 0;
    const std::string target = choose_import_universe_name(state, u->directory.view());
    fs::path dir;
    if (!make_universe_directory(state, target, dir)) {
        fail(state, UNWRITABLE_TEXT);
        return false;
    }
    // The team files sit beside the chosen universe file, so its whole directory is copied. The
    // universe record is written after the copy, so that a copied .m30 of the same name is
    // replaced by the adjusted record and not the other way round.
    copy_directory_files(path.parent_path(), dir);
    u->directory.set(target);
    if (!write_file_atomic(resolve_dos_path(dir, target + ".m30"), {bytes_of(*u), sizeof *u})) {
        // Takes the copied files along with it; the directory was made by this import.
        remove_directory(dir);
        fail(state, UNWRITABLE_TEXT);
        return false;
    }
    // The copied team files become imported teams; one that cannot be read
    // or written back keeps what was copied.
    auto team = std::make_unique<TeamRecord>();
    // The directory is searched, not the pool, so team files that no pool entry names are adjusted
    // too. Team code and stem stay, unlike in import_team_file, because these teams keep their
    // places in their own universe. One buffer serves all files, as each successful read fills it
    // completely.
    for (const std::string& name : find_dos_entries(dir, "*.t30", DosEntryKind::files)) {
        const fs::path file = dir / name;
        if (!read_exact(file, team.get(), sizeof *team)) continue;
        team->era_class = IMPORT_ERA_CLASS;
        team->stadium.set(IMPORT_STADIUM);
        clamp_block_years(*team);
        write_file_atomic(file, {bytes_of(*team), sizeof *team});
    }
    return true;
}

// ---- older-edition teams ----

void convert_old_player_line(std::span<const u8> o, PlayerRecord& p, u8 team_code) {
    copy_bytes_to(p.last_name.c, o, 0, 12);
    copy_bytes_to(p.first_name.c, o, 12, 8);
    // Years: the old record keeps the season as years after 1870 and the age;
    // the age is kept as the low bytes of the two years give it.
    const int age = byte(o, 20);
    // Worked example: bytes 25 and 60 give season 1930 and birth year 1905, and the low bytes 138
    // - 113 give age 25. Across a multiple of 256 the cast mends the difference: season 1871 at
    // age 80 gives birth year 1791, 79 - 255 = -176, which wraps to 80. Birth year and age use the
    // season before it is clamped.
    const int season = 1870 + byte(o, 21);
    const int birth = season - age;
    p.birth_year = static_cast<std::uint32_t>(birth);
    p.age = static_cast<u8>((season & 0xFF) - (birth & 0xFF));
    p.season_year = static_cast<std::uint32_t>(clamp_import_year(season));
    p.experience = byte(o, 22);
    // Byte 31 packs two positions: 0x62 means position 2 and second position 6. The first is taken
    // out early because the next field but one depends on it.
    const int position = lo_nibble(byte(o, 31));
    p.games = byte(o, 23);
    // The old record has one count of games. A pitcher's is taken as his appearances as well;
    // everybody else gets none.
    p.appearances = position == POS_P ? byte(o, 23) : 0;
    p.condition = byte(o, 24);
    p.carried_value = word(o, 25);
    p.portrait = 0;
    p.hands_speed = byte(o, 29);
    p.nibbles57 = byte(o, 30);
    p.position = static_cast<u8>(position);
    p.second_position = static_cast<u8>(hi_nibble(byte(o, 31)));
    p.runs = byte(o, 32);
    p.runs_batted_in = byte(o, 33);
    p.sacrifices = byte(o, 34);
    p.stolen_bases = byte(o, 35);
    p.caught_stealing = byte(o, 36);
    // These statistics come as pairs, one value for each split. Word fields step by two bytes and
    // byte fields by one, so at_bats is read from 37 and 39, triples from 49 and 50.
    for (int s = 0; s < 2; ++s) {
        p.at_bats[s] = word(o, 37 + 2 * s);
        p.hits[s] = word(o, 41 + 2 * s);
        p.doubles[s] = word(o, 45 + 2 * s);
        p.triples[s] = byte(o, 49 + s);
        p.home_runs[s] = byte(o, 51 + s);
        p.walks[s] = word(o, 53 + 2 * s);
        p.strikeouts[s] = word(o, 57 + 2 * s);
        p.putouts[s] = word(o, 77 + 2 * s);
        p.assists[s] = word(o, 81 + 2 * s);
        p.errors[s] = byte(o, 85 + s);
        p.double_plays[s] = byte(o, 87 + s);
        p.batters_faced[s] = word(o, 107 + 2 * s);
        p.hits_allowed[s] = word(o, 111 + 2 * s);
        p.doubles_allowed[s] = word(o, 115 + 2 * s);
        p.triples_allowed[s] = byte(o, 119 + s);
        p.walks_allowed[s] = word(o, 121 + 2 * s);
        p.pitching_strikeouts[s] = word(o, 125 + 2 * s);
        p.home_runs_allowed[s] = byte(o, 129 + s);
    }
    p.pinch_at_bats = byte(o, 71);
    p.pinch_hits = byte(o, 72);
    p.pinch_home_runs = byte(o, 73);
    // The order of this table is the packing order of bytes 74 to 76, low nibble first: byte 75
    // gives hit_and_run from its low nibble and streak from its high one. Reordering the entries
    // would swap ratings without an error.
    le16* nibble_words[6] = {&p.power, &p.bunt, &p.hit_and_run, &p.streak, &p.clutch, &p.day_night};
    for (int k = 0; k < 3; ++k) {
        *nibble_words[2 * k] = static_cast<std::uint32_t>(lo_nibble(byte(o, 74 + static_cast<std::size_t>(k))));
        *nibble_words[2 * k + 1] = static_cast<std::uint32_t>(hi_nibble(byte(o, 74 + static_cast<std::size_t>(k))));
    }
    p.passed_balls = byte(o, 89);
    p.runners_thrown_out = word(o, 90);
    p.steal_attempts_against = word(o, 92);
    p.arm = static_cast<std::uint32_t>(lo_nibble(byte(o, 94)));
    p.range = static_cast<std::uint32_t>(hi_nibble(byte(o, 94)));
    // Again the order is the file's: wins at byte 95 through saves at byte 100. The old bytes
    // widen into words here.
    le16* pitching[6] = {&p.wins, &p.losses, &p.complete_games, &p.starts, &p.shutouts, &p.saves};
    for (int k = 0; k < 6; ++k) *pitching[k] = byte(o, 95 + static_cast<std::size_t>(k));
    p.innings = word(o, 101);
    p.earned_runs = word(o, 103);
    p.runs_allowed = word(o, 105);
    p.balks = byte(o, 131);
    p.wild_pitches = byte(o, 132);
    p.games_in_a_row = byte(o, 133);
    p.control = static_cast<std::uint32_t>(lo_nibble(byte(o, 134)));
    p.velocity = static_cast<std::uint32_t>(hi_nibble(byte(o, 134)));
    set_lo_nibble(p.fourth_pitch, lo_nibble(byte(o, 135)));
    p.endurance = static_cast<std::uint32_t>(hi_nibble(byte(o, 135)));
    p.pitch_clutch_streak = byte(o, 136);
    p.pickoff_day_night = byte(o, 137);
    p.release_fastball = byte(o, 138);
    p.curve_change = byte(o, 139);
    set_lo_nibble(p.fourth_quality_flags, lo_nibble(byte(o, 140)));

    // Batted balls: the old shares (tenths of a per cent) of the balls in
    // play, ground balls first and the pulled and opposite ones of each kind.
    const i64 b = balls_in_play(p, 2);
    const i64 ground = b * word(o, 61) / 1000;
    const i64 fly = b - ground;
    p.ground_balls = static_cast<std::uint32_t>(ground & 0xFFFF);
    p.ground_balls_pulled = static_cast<std::uint32_t>((ground * word(o, 63) / 1000) & 0xFFFF);
    p.ground_balls_opposite = static_cast<std::uint32_t>((ground * word(o, 65) / 1000) & 0xFFFF);
    p.fly_balls_pulled = static_cast<std::uint32_t>((fly * word(o, 67) / 1000) & 0xFFFF);
    p.fly_balls_opposite = static_cast<std::uint32_t>((fly * word(o, 69) / 1000) & 0xFFFF);

    // The values from here to the weight are the same for every converted player.
    p.ability_factor = 100;
    p.flags &= static_cast<u8>(~1u);
    p.height = 73;
    p.weight = 190;
    p.team_code = team_code;
    // A home run drives in at least the batter himself. With 5 and 3 home runs and 6 runs batted
    // in, the total is raised to 8.
    const int home_runs = p.home_runs[0].get() + p.home_runs[1].get();
    if (home_runs > p.runs_batted_in.get()) p.runs_batted_in = static_cast<std::uint32_t>(home_runs);
}

// The order matters: the ratings are derived from the line, and the clamp then works on what was
// derived.
void convert_old_player(Random& rng, std::span<const u8> o, PlayerRecord& p, u8 team_code) {
    convert_old_player_line(o, p, team_code);
    derive_player_ratings(rng, p);
    clamp_player_ratings(p);
}

// Copies 15 bytes of the name and 3 of the abbreviation without a terminator, so the team must
// have been zeroed first, as convert_old_team does. The line-up arrays are taken as whole blocks
// of 36, 36 and 28 bytes covering every line-up set at once.
void convert_old_team_header(std::span<const u8> o, TeamRecord& team) {
    copy_bytes_to(team.name.c, o, 0, 15);
    copy_bytes_to(team.abbreviation.c, o, 16, 3);
    copy_bytes_to(team.rotation, o, 111, 5);
    copy_bytes_to(team.batting_order, o, 122, 36);
    copy_bytes_to(team.positions, o, 158, 36);
    copy_bytes_to(team.bench, o, 194, 28);
    copy_bytes_to(team.reserve_list, o, 222, 15);
    copy_bytes_to(team.reserved320, o, 237, 8);
}

void convert_old_team(Random& rng, const UniverseRecord& universe, std::span<const u8> o, TeamRecord& team,
                      u8 team_code, OldTeamWeights weights) {
    // Everything below depends on this: the text copies add no NUL, the player conversion expects
    // zeroed records, and a skipped player slot stays empty in all blocks.
    std::memset(&team, 0, sizeof team);
    team.team_code = team_code;
    if (team_code == NO_TEAM) {
        team.league = 255;
        team.division = 255;
    } else {
        // Divisions occupy runs of ten slots, the same spacing old_league_slot produces: slot 12
        // is in division 1, slot 20 in division 2.
        team.league = team_in_league_b(team_code) ? 1 : 0;
        const int slot = team_slot_of(team_code);
        team.division = static_cast<u8>(slot < 10 ? 0 : slot < 20 ? 1 : 2);
    }
    for (int k = 0; k < 11; ++k)
        team.manager.scouting_weights[k] = weights == OldTeamWeights::even ? 30 : (k == 0 ? 100 : 0);
    convert_old_team_header(o, team);
    // The scale runs the other way round in the new record: an old value of 30 becomes 70.
    for (int k = 0; k < 15; ++k) team.tendencies[k] = static_cast<u8>(100 - byte(o, 245 + static_cast<std::size_t>(k)));
    team.stadium.set(IMPORT_STADIUM);
    apply_shirt_colour_preset(team, 0);
    apply_cap_colour_preset(team, 0);
    // The image has 11735 - 295 = 11440 bytes of players, room for 80 records of 143; the loop
    // takes the first TEAM_PLAYERS of them. Player 1 starts at 295 + 143 = 438. Each keeps his
    // index, because the line-up lists were copied unchanged.
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        const std::span<const u8> old = o.subspan(OLD_TEAM_HEADER_BYTES + OLD_PLAYER_BYTES * static_cast<std::size_t>(i),
                                                  OLD_PLAYER_BYTES);
        // An empty last name marks an unused slot.
        if (old[0] == 0) continue;
        PlayerRecord& p = team.block[BLOCK_HISTORICAL].player[i];
        convert_old_player(rng, old, p, team_code);
        // Reads the finished historical record, so it has to follow the conversion. The derived
        // record must in turn be complete before it is copied into the block in force below.
        derive_ratings_from_stats(p, team.block[BLOCK_DERIVED].player[i]);
        // The simulated season and the career start empty with his identity
        // and ratings; the ratings in force are the derived ones.
        copy_player(p, team.block[BLOCK_SIMULATED].player[i]);
        team.block[BLOCK_CAREER].player[i] = team.block[BLOCK_SIMULATED].player[i];
        team.block[BLOCK_IN_FORCE].player[i] = team.block[BLOCK_DERIVED].player[i];
    }
    // Both calls take the whole team and therefore come after the player loop and the copied
    // line-ups.
    set_closer_and_relievers(team);
    sync_dh_lineups(universe, team);
}

bool import_old_team_file(ProgramState& state, const fs::path& path) {
    if (!enough_space(state, TEAM_IMPORT_BYTES)) return false;
    int slot = 0;
    std::string stem;
    fs::path file;
    if (!take_pool_slot(state, slot, stem, file)) return false;
    std::vector<u8> old(OLD_TEAM_BYTES);
    if (!read_exact(path, old.data(), old.size())) {
        fail(state, UNREADABLE_TEXT);
        return false;
    }
    auto team = std::make_unique<TeamRecord>();
    // With NO_TEAM the league and the division become 255. The era class is set afterwards, since
    // the conversion begins by zeroing the record.
    convert_old_team(state.rng, *state.universe, old, *team, NO_TEAM, OldTeamWeights::even);
    team->era_class = IMPORT_ERA_CLASS;
    clamp_block_years(*team);
    return write_pool_team(state, *team, slot, stem, file);
}

// ---- older-edition leagues ----

namespace {

// The first group holds the file offsets of the two leagues and the length of one. In the second
// group the offsets count from the start of a league, while name_slots and division_count are
// numbers of entries.
struct OldLeagueLayout {
    std::size_t league_a, league_b, league_bytes;
    std::size_t names, name_slots, abbreviations, stems, dh, divisions, division_count, domes;
    std::size_t averages;  // of league A; league B's follow (0: none)
};

OldLeagueLayout layout_of(int layout, std::size_t file_size) {
    // The numbers chain together. Here 541 + 29551 = 30092 is the start of league B, and 30092 +
    // 29551 = 59643 that of the averages. Within a league, 15 + 24 * 16 = 399 begins the
    // abbreviations, 399 + 24 * 3 = 471 the stems and 471 + 24 * 8 = 663 the designated-hitter
    // byte. A changed entry count would move everything behind it.
    if (layout == IMPORT_OLD_LEAGUE_SECOND) return {541, 30092, 29551, 15, 24, 399, 471, 663, 664, 3, 667, 59643};
    // In the first layout the averages are optional and simply follow league B: 29663 + 29126 =
    // 58789, the size of a file without them.
    return {537, 29663, 29126, 15, 16, 271, 319, 447, 448, 2, 450,
            file_size == OLD_LEAGUE_FIRST_AVERAGES_BYTES ? OLD_LEAGUE_FIRST_BYTES : 0};
}

// The most frequent season year of the converted players (the later one of
// equally frequent years); 0 when there are none.
int most_frequent_year(const std::map<int, int>& years) {
    // The map runs in ascending order of years, so the >= is what lets a later year win a tie: 20
    // players each from 1927 and 1961 give 1961.
    int best = 0, count = 0;
    for (const auto& [year, n] : years)
        if (n >= count) best = year, count = n;
    return best;
}

}  // namespace

int old_league_slot(int old_slot, int divisions, int layout) {
    // The old file spaces its divisions eight slots apart, the new record ten. With three
    // divisions, old slots 0-4, 8-12 and 16-21 become 0-4, 10-14 and 20-25; slot 17, for example,
    // moves to 21. The slots between these runs are dropped.
    if (layout == IMPORT_OLD_LEAGUE_SECOND && divisions == 3) {
        if (old_slot >= 0 && old_slot <= 4) return old_slot;
        if (old_slot >= 8 && old_slot <= 12) return old_slot + 2;
        if (old_slot >= 16 && old_slot <= 21) return old_slot + 4;
        return -1;
    }
    // Two runs of eight: 0-7 stay and 8-15 become 10-17. In the second layout this also serves any
    // division count other than 3, and slots 16-23 are then dropped.
    if (old_slot >= 0 && old_slot <= 7) return old_slot;
    if (old_slot >= 8 && old_slot <= 15) return old_slot + 2;
    return -1;
}

void convert_old_league_record(std::span<const u8> o, LeagueRecord& league, int divisions, int layout) {
    // The file size only decides where the averages are, which this function does not use, so 0
    // will do.
    const OldLeagueLayout l = layout_of(layout, 0);
    copy_bytes_to(league.name.c, o, 0, 15);
    for (int old = 0; old < static_cast<int>(l.name_slots); ++old) {
        // s indexes the new record and old the file; mixing them up would give a team its
        // neighbour's name or stem.
        const int s = old_league_slot(old, divisions, layout);
        if (s < 0) continue;
        const auto k = static_cast<std::size_t>(old);
        // Names lie 16 bytes apart although 15 are copied; the last byte of each is left out.
        copy_bytes_to(league.team_names[s].c, o, l.names + 16 * k, 15);
        copy_bytes_to(league.team_abbreviations[s].c, o, l.abbreviations + 3 * k, 3);
        copy_bytes_to(league.team_stems[s].c, o, l.stems + 8 * k, 8);
        league.dome[s] = byte(o, l.domes + k);
    }
    league.designated_hitter = byte(o, l.dh);
    for (std::size_t d = 0; d < l.division_count; ++d) league.division_sizes[d] = byte(o, l.divisions + d);
    // Old schedules are not taken over; every entry starts blank.
    for (ScheduleEntry& e : league.schedule) blank_schedule_entry(e);
}

bool import_old_league_file(ProgramState& state, const fs::path& path, int layout) {
    if (!enough_space(state, UNIVERSE_IMPORT_BYTES)) return false;
    const std::uint64_t size = regular_file_size(path);
    // The size is checked again because the layout comes from the caller and the fixed offsets
    // below are read without bounds checks. The buffer stays empty on a mismatch, and the test
    // below then skips the read.
    const bool size_fits = layout == IMPORT_OLD_LEAGUE_SECOND
                               ? size == OLD_LEAGUE_SECOND_BYTES
                               : size == OLD_LEAGUE_FIRST_BYTES || size == OLD_LEAGUE_FIRST_AVERAGES_BYTES;
    std::vector<u8> old(size_fits ? static_cast<std::size_t>(size) : 0);
    if (!size_fits || !read_exact(path, old.data(), old.size())) {
        fail(state, UNREADABLE_TEXT);
        return false;
    }
    const std::span<const u8> o(old);
    const OldLeagueLayout l = layout_of(layout, old.size());
    // Only the second layout stores a division count. The 0 of the first one sends old_league_slot
    // to its two-run mapping.
    const int divisions = layout == IMPORT_OLD_LEAGUE_SECOND ? byte(o, 525) : 0;

    auto u = std::make_unique<UniverseRecord>();
    std::memset(u.get(), 0, sizeof *u);
    // The name may fill all eight bytes without a NUL, so it is read as a bounded field before it
    // becomes a string.
    const std::string wanted = field_text(o, 0, 8);
    copy_bytes_to(u->display_name.c, o, 0, 8);
    copy_bytes_to(u->abbreviation.c, o, 8, 2);
    for (int i = 0; i < TEAM_POOL_SIZE; ++i) copy_bytes_to(u->team_pool[i].c, o, 10 + 8 * static_cast<std::size_t>(i), 8);
    u->league_count = byte(o, 524);
    // The second layout has three sizes per league, at 526-528 and 529-531; the first has two, at
    // 526-527 and 528-529, and its third entry stays zero.
    if (layout == IMPORT_OLD_LEAGUE_SECOND) {
        for (std::size_t k = 0; k < 3; ++k) u->division_sizes_a[k] = byte(o, 526 + k);
        for (std::size_t k = 0; k < 3; ++k) u->division_sizes_b[k] = byte(o, 529 + k);
    } else {
        u->division_sizes_a[0] = byte(o, 526);
        u->division_sizes_a[1] = byte(o, 527);
        u->division_sizes_b[0] = byte(o, 528);
        u->division_sizes_b[1] = byte(o, 529);
    }
    u->gm_challenge = 0;
    u->first_year = 1995;
    u->season_year = 1995;
    // The leagues must be converted before the teams: the loop below finds each team's slot
    // through the converted stems, and convert_old_team gets this universe for its line-up sets.
    convert_old_league_record(o.subspan(l.league_a, l.league_bytes), u->league[0], divisions, layout);
    convert_old_league_record(o.subspan(l.league_b, l.league_bytes), u->league[1], divisions, layout);
    if (l.averages) {
        std::memcpy(&u->league[0].averages, o.data() + l.averages, sizeof(EraAverages));
        std::memcpy(&u->league[1].averages, o.data() + l.averages + sizeof(EraAverages), sizeof(EraAverages));
    }
    // Comes before the pool loop, which already joins the stems to the source directory to read
    // the team files.
    if (!universe_names_usable(*u)) {
        fail(state, BAD_NAME_TEXT);
        return false;
    }

    // Every pool team converted in memory first, so that nothing is written
    // unless all of it can be.
    std::vector<std::unique_ptr<TeamRecord>> teams;
    std::map<int, int> years;
    const fs::path source_dir = path.parent_path();
    std::vector<u8> old_team(OLD_TEAM_BYTES);
    for (int i = 0; i < TEAM_POOL_SIZE; ++i) {
        const std::string stem = u->team_pool[i].str();
        if (stem.empty()) continue;
        // A team that neither league lists keeps NO_TEAM. The search does not stop at a match, so
        // the last slot with the stem counts; slot 12 of league B gives 12 with LEAGUE_B_BIT set.
        u8 code = NO_TEAM;
        for (int league = 0; league < 2; ++league)
            for (int s = 0; s < LEAGUE_TEAMS; ++s)
                if (same_name(stem, u->league[league].team_stems[s].view()))
                    code = static_cast<u8>(s | (league == 1 ? LEAGUE_B_BIT : 0));
        auto team = std::make_unique<TeamRecord>();
        if (read_exact(resolve_dos_path(source_dir, stem + ".V20"), old_team.data(), old_team.size())) {
            convert_old_team(state.rng, *u, old_team, *team, code,
                             layout == IMPORT_OLD_LEAGUE_SECOND ? OldTeamWeights::first_only : OldTeamWeights::even);
            // Counts players over the whole pool, not teams. The years are already clamped by the
            // conversion.
            for (const PlayerRecord& p : team->block[BLOCK_HISTORICAL].player)
                if (player_slot_used(p)) ++years[p.season_year.get()];
        } else {
            // A pool team whose file is missing becomes an empty team, so
            // that every stem of the pool names a team file.
            make_new_team(*team);
            // The same league and division rule as in convert_old_team, which this branch does not
            // call. The players get their code last, after the team has its own.
            team->team_code = code;
            team->league = code == NO_TEAM ? 255 : team_in_league_b(code) ? 1 : 0;
            const int slot = team_slot_of(code);
            team->division = code == NO_TEAM ? 255 : static_cast<u8>(slot < 10 ? 0 : slot < 20 ? 1 : 2);
            team->stadium.set(IMPORT_STADIUM);
            set_players_team_code(*team);
        }
        team->stem.set(stem);
        team->era_class = 0;
        teams.push_back(std::move(team));
    }
    // The season the players' lines come from; the file itself names none.
    u->era_year = static_cast<std::uint32_t>(clamp_import_year(most_frequent_year(years)));
    if (!l.averages) {
        // A file without era averages: the leagues get those of their season.
        const fs::path stk = resolve_dos_path(get_cd_path(state), "data30\\" + std::to_string(u->era_year.get()) + ".stk");
        // When this file cannot be loaded the averages stay zero and the import goes on.
        if (const auto file = load_era_averages_file(stk)) {
            u->league[0].averages = file->first;
            u->league[1].averages = file->second;
        }
    }

    const std::string target = choose_import_universe_name(state, wanted);
    u->directory.set(target.substr(0, 8));
    fs::path dir;
    if (!make_universe_directory(state, target, dir)) {
        fail(state, UNWRITABLE_TEXT);
        return false;
    }
    // Writing is done in two passes: every file is staged first, and the commits begin only if all
    // stagings succeeded. The universe file is staged last and so committed last, after the teams
    // it names.
    std::vector<StagedFile> staged;
    bool written = true;
    for (const auto& team : teams) {
        staged.emplace_back();
        written = written && staged.back().stage(resolve_dos_path(dir, team->stem.str() + ".t30"),
                                                 {bytes_of(*team), sizeof *team});
    }
    staged.emplace_back();
    written = written && staged.back().stage(resolve_dos_path(dir, target + ".m30"), {bytes_of(*u), sizeof *u});
    // After the first failed commit written is false and the remaining files are not committed.
    for (StagedFile& f : staged)
        if (written && f.staged()) written = f.commit();
    if (!written) {
        // The staged files are destroyed before their directory is deleted. The deletion also
        // removes teams that had already been committed.
        staged.clear();
        remove_directory(dir);
        fail(state, UNWRITABLE_TEXT);
        return false;
    }
    return true;
}

// The kind also picks the layout passed to the league importer. An unknown kind gives false
// without a message, unlike a failed import.
bool run_importer(ProgramState& state, int kind, const fs::path& path) {
    switch (kind) {
        case IMPORT_OLD_TEAM: return import_old_team_file(state, path);
        case IMPORT_OLD_LEAGUE_FIRST: return import_old_league_file(state, path, IMPORT_OLD_LEAGUE_FIRST);
        case IMPORT_OLD_LEAGUE_SECOND: return import_old_league_file(state, path, IMPORT_OLD_LEAGUE_SECOND);
        case IMPORT_STATS_TEXT: return import_outside_stats(state, path.string());
        case IMPORT_TEAM: return import_team_file(state, path);
        case IMPORT_UNIVERSE: return import_universe_file(state, path);
        default: return false;
    }
}

}  // namespace vb
