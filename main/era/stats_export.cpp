// The statistics provider's text export read into 28 teams of a universe.
#include "main/era/stats_export.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "generic/ladders.h"
#include "generic/ratings.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "main/engine/lineup.h"
#include "main/era/eras.h"
#include "main/roster/colours.h"

namespace vb {

namespace {

using i64 = std::int64_t;

// The clubs by team index: the first league's 14, then the second's.
constexpr std::array<StatsClub, STATS_IMPORT_TEAMS> kClubs = {{
    {"BAL", "Baltimore"},  {"BOS", "Boston"},      {"DET", "Detroit"},     {"NYA", "New York A"},
    {"TOR", "Toronto"},    {"CHA", "Chicago A"},   {"CLE", "Cleveland"},   {"KC", "Kansas City"},
    {"MIL", "Milwaukee"},  {"MIN", "Minnesota"},   {"CAL", "California"},  {"OAK", "Oakland"},
    {"SEA", "Seattle"},    {"TEX", "Texas"},       {"ATL", "Atlanta"},     {"FLA", "Florida"},
    {"MON", "Montreal"},   {"NYN", "New York N"},  {"PHI", "Philadelphia"}, {"CHN", "Chicago N"},
    {"CIN", "Cincinnati"}, {"HOU", "Houston"},     {"PIT", "Pittsburgh"},  {"STL", "St. Louis"},
    {"COL", "Colorado"},   {"LA", "Los Angeles"},  {"SD", "San Diego"},    {"SF", "San Francisco"},
}};

// Team index of the export's team codes 1..28.
constexpr std::array<int, STATS_IMPORT_TEAMS + 1> kCodeToIndex = {
    -1, 0, 1, 10, 5, 6, 2, 7, 8, 9, 3, 11, 12, 13, 4, 14, 19, 20, 21, 25, 16, 17, 18, 22, 23, 26, 27, 24, 15};

// Each league's three divisions of 5, 4 and 5 clubs hold the team indexes
// below (the first league's, then the second's) in league slots 0-4, 10-13
// and 20-24.
constexpr u8 kDivisionSizes[3] = {5, 4, 5};
constexpr std::array<std::array<int, 3>, 2> kDivisionFirstIndex = {{{0, 10, 5}, {14, 24, 19}}};

constexpr std::string_view kBattingHeader = "PLAYER         IDTM   G  AB   R   H2B3BHR ";
constexpr std::string_view kPitchingHeader = "PLAYER         IDTM W L S GGSCGGFQSSOBSHD ";
constexpr std::string_view kFieldingHeader = "PLAYER         IDTM  P  C 1B 2B 3B SS LF C";
constexpr std::string_view kEndOfFile = "End of File";

// League norms of a full season's fielding (162 games) at each position:
// putouts and assists.
constexpr std::array<std::array<int, 2>, 9> kFieldingNorms = {{
    {15, 35},     // P
    {850, 70},    // C
    {1300, 100},  // 1B
    {320, 450},   // 2B
    {120, 300},   // 3B
    {250, 470},   // SS
    {280, 10},    // LF
    {400, 10},    // CF
    {300, 12},    // RF
}};

void store(le16& field, i64 v) { field = static_cast<std::uint32_t>(std::clamp<i64>(v, 0, 0xFFFF)); }

// The split share of a data line: the second split (against right-handed
// opponents) takes s per cent of each split count, the first the rest.
int draw_split_share(Random& rng) { return static_cast<int>(rng.random_below(3000) % 40) + 30; }

void store_split(le16 (&pair)[2], i64 count, int share) {
    const i64 second = count * share / 100;
    store(pair[1], second);
    store(pair[0], count - second);
}

bool starts_with(std::string_view line, std::string_view head) {
    return line.size() >= head.size() && line.substr(0, head.size()) == head;
}

struct LineName {
    std::string last;
    std::string first;
    bool operator==(const LineName&) const = default;
};

// Last name: columns 1 up to the first comma (or the 15 columns of the name
// field without one), trailing blanks dropped, cut to 12 characters so that
// the stored name always ends in a NUL. First-name field: the initial and a
// point when the comma lies within the first 11 characters and the second
// character after it is a capital letter.
LineName line_name(std::string_view line) {
    LineName n;
    const std::size_t comma = line.find(',');
    std::string_view last = line.substr(0, comma == std::string_view::npos ? std::min<std::size_t>(line.size(), 15) : comma);
    while (!last.empty() && last.back() == ' ') last.remove_suffix(1);
    n.last = std::string(last.substr(0, 12));
    if (comma != std::string_view::npos && comma < 11 && comma + 2 < line.size() && line[comma + 2] >= 'A' &&
        line[comma + 2] <= 'Z')
        n.first = std::string{line[comma + 2], '.'};
    return n;
}

// A data line: a capital letter first and a team code of 1..28. The team
// index, or -1.
int data_line_team(std::string_view line) {
    if (line.empty() || line[0] < 'A' || line[0] > 'Z') return -1;
    return stats_team_index(static_cast<int>(stats_number(line, 18, 19)));
}

struct Sections {
    std::vector<std::string_view> batting, pitching, fielding;
};

// The data lines of the three sections, each after its header line and up to
// a line beginning "End of File" (or the end of the text).
Sections find_sections(const std::vector<std::string_view>& lines) {
    Sections s;
    std::vector<std::string_view>* into = nullptr;
    int next = 0;  // the header looked for: 0 batting, 1 pitching, 2 fielding, 3 none
    constexpr std::string_view heads[3] = {kBattingHeader, kPitchingHeader, kFieldingHeader};
    std::vector<std::string_view>* const lists[3] = {&s.batting, &s.pitching, &s.fielding};
    for (std::string_view line : lines) {
        if (next < 3 && starts_with(line, heads[next])) {
            into = lists[next++];
            continue;
        }
        if (!into) continue;
        if (starts_with(line, kEndOfFile)) {
            into = nullptr;
            continue;
        }
        into->push_back(line);
    }
    return s;
}

// What the reader knows of a player slot beside the record.
struct SlotNotes {
    int batting_share = -1;   // split share of his batting line, -1 without one
    int pitching_share = -1;  // of his pitching line
    std::array<int, 10> position_games{};  // from his fielding line
    bool fielded = false;
};

struct Club {
    TeamRecord* team = nullptr;
    std::array<SlotNotes, TEAM_PLAYERS> notes;
    int batters = 0;   // taken from the batting section
    int pitchers = 0;  // taken from the pitching section
    int first_free() const {
        for (int i = 0; i < TEAM_PLAYERS; ++i)
            if (!player_slot_used(team->block[0].player[i])) return i;
        return -1;
    }
};

void set_name(PlayerRecord& p, const LineName& n) {
    p.last_name.set(n.last);
    p.first_name.set(n.first);
}

void fill_batting(PlayerRecord& p, std::string_view line, int share) {
    auto n = [&](int from, int to) { return static_cast<i64>(stats_number(line, from, to)); };
    store(p.games, n(21, 23));
    store_split(p.at_bats, n(25, 27), share);
    store(p.runs, n(29, 31));
    store_split(p.hits, n(33, 35), share);
    store_split(p.doubles, n(36, 37), share);
    store_split(p.triples, n(38, 39), share);
    store_split(p.home_runs, n(40, 41), share);
    store(p.runs_batted_in, n(46, 48));
    store(p.sacrifices, n(50, 51) + n(52, 53));
    store_split(p.walks, n(56, 58), share);
    store_split(p.strikeouts, n(61, 63), share);
    store(p.stolen_bases, n(64, 66));
    store(p.caught_stealing, n(67, 68));
    store(p.errors[0], n(69, 70));
    store(p.double_plays[0], n(71, 73));
    const i64 b = balls_in_play(p, 2);
    store(p.ground_balls, b / 2);
    store(p.ground_balls_pulled, b / 4);
    store(p.ground_balls_opposite, b / 8);
    store(p.fly_balls_pulled, (b - b / 2) / 2);
    store(p.fly_balls_opposite, (b - b / 2) / 4);
}

void fill_pitching(PlayerRecord& p, std::string_view line, int share) {
    auto n = [&](int from, int to) { return static_cast<i64>(stats_number(line, from, to)); };
    store(p.wins, n(20, 21));
    store(p.losses, n(22, 23));
    store(p.saves, n(24, 25));
    if (p.games == 0) store(p.games, n(26, 27));
    store(p.starts, n(28, 29));
    store(p.complete_games, n(30, 31));
    store(p.shutouts, n(36, 37));
    store(p.innings, n(42, 44) * 10 + n(46, 46));
    store_split(p.batters_faced, n(47, 50), share);
    store_split(p.hits_allowed, n(51, 53), share);
    store(p.runs_allowed, n(54, 56));
    store(p.earned_runs, n(57, 59));
    store_split(p.home_runs_allowed, n(60, 61), share);
    store_split(p.walks_allowed, n(68, 70), share);
    store_split(p.pitching_strikeouts, n(73, 75), share);
    store(p.wild_pitches, n(76, 77));
    store(p.balks, n(78, 79));
    const i64 k = balls_in_play_against(p, 2);
    store(p.ground_balls_against, k / 2);
    store(p.ground_balls_pulled_against, k / 4);
    store(p.ground_balls_opposite_against, k / 8);
    store(p.fly_balls_pulled_against, (k - k / 2) / 2);
    store(p.fly_balls_opposite_against, (k - k / 2) / 4);
}

i64 plate_appearances_of(const PlayerRecord& p) {
    return i64{p.at_bats[0]} + p.at_bats[1] + p.walks[0] + p.walks[1] + p.sacrifices;
}

void clear_player(PlayerRecord& p) {
    std::memset(&p, 0, sizeof p);
    p.team_code = NO_TEAM;
}

// Fielding counts of position slot k from the norms of the position for the
// games played there; putouts raised to five times the errors when lower.
void set_fielding(PlayerRecord& p, int k, int position, i64 games) {
    if (position < 0 || position > POS_RF) return;
    const auto& norm = kFieldingNorms[static_cast<std::size_t>(position)];
    i64 putouts = norm[0] * games / 162;
    const i64 assists = norm[1] * games / 162;
    putouts = std::max<i64>(putouts, 5 * i64{p.errors[k]});
    store(p.putouts[k], putouts);
    store(p.assists[k], assists);
}

// Bats and throws from the split shares: a batter who had more than 56 per
// cent of his at bats against right-handers bats left, one with at most 32
// per cent is a switch hitter, every other bats right; a pitcher who faced
// 60 per cent or more right-handed batters throws left. A left-handed
// batter at first base or in the outfield throws left too; a pitcher who did
// not bat bats on his throwing side.
void set_hands(PlayerRecord& p, const SlotNotes& notes) {
    const bool pitcher = p.position == POS_P;
    int throws = 1;
    if (pitcher && notes.pitching_share >= 60) throws = 0;
    int bats = throws;
    if (notes.batting_share >= 0) {
        bats = notes.batting_share > 56 ? 0 : notes.batting_share <= 32 ? 2 : 1;
        if (!pitcher && bats == 0 && (p.position == POS_1B || p.position >= POS_LF)) throws = 0;
    }
    p.hands_speed = static_cast<u8>((p.hands_speed & 0xF1) | (bats << 1) | (throws << 3));
}

// Finishes a player once every section is read: the season, age and
// experience, fielding counts, a catcher's runners caught (attempts against
// 80..120 per cent of his games, 25..40 per cent of them caught, drawn in that
// order), hands, the ratings read off his line (speed among them), then the
// five blocks: the simulated season his identity, the derived ratings from
// his line, the career and the ratings in force copies of the line.
void finish_player(Random& rng, TeamRecord& team, int slot, const SlotNotes& notes) {
    PlayerRecord& p = team.block[0].player[slot];
    p.season_year = STATS_IMPORT_YEAR;
    p.age = 25;
    p.experience = 3;
    const i64 first_games = notes.fielded ? notes.position_games[p.position] : i64{p.games};
    set_fielding(p, 0, p.position, first_games);
    if (notes.fielded && p.second_position != p.position && p.second_position <= POS_RF)
        set_fielding(p, 1, p.second_position, notes.position_games[p.second_position]);
    if (p.position == POS_C) {
        const i64 attempts = i64{p.games} * (80 + rng.random_below(41)) / 100;
        const i64 caught = attempts * (25 + rng.random_below(16)) / 100;
        store(p.steal_attempts_against, attempts);
        store(p.runners_thrown_out, caught);
    }
    set_hands(p, notes);
    derive_player_ratings(rng, p);
    clamp_player_ratings(p);
    p.team_code = team.team_code;

    PlayerRecord& simulated = team.block[BLOCK_SIMULATED].player[slot];
    clear_player(simulated);
    copy_player(p, simulated);
    derive_ratings_from_stats(p, team.block[BLOCK_DERIVED].player[slot]);
    team.block[BLOCK_CAREER].player[slot] = p;
    team.block[BLOCK_IN_FORCE].player[slot] = p;
}

// The most-played position of a fielding line and the runner-up (-1 for
// none), among catcher to right field; ties go to the lower position code.
std::pair<int, int> most_played(const std::array<int, 10>& games) {
    int best = -1, second = -1;
    for (int pos = POS_C; pos <= POS_RF; ++pos) {
        if (games[static_cast<std::size_t>(pos)] <= 0) continue;
        if (best < 0 || games[static_cast<std::size_t>(pos)] > games[static_cast<std::size_t>(best)]) {
            second = best;
            best = pos;
        } else if (second < 0 || games[static_cast<std::size_t>(pos)] > games[static_cast<std::size_t>(second)]) {
            second = pos;
        }
    }
    return {best, second};
}

void make_leagues(UniverseRecord& u) {
    std::memset(&u, 0, sizeof u);
    u.display_name.set("STATS IMPORT");
    u.era_year = STATS_IMPORT_YEAR;
    u.first_year = STATS_IMPORT_YEAR;
    u.season_year = STATS_IMPORT_YEAR;
    u.league_count = 2;
    std::memcpy(u.division_sizes_a, kDivisionSizes, 3);
    std::memcpy(u.division_sizes_b, kDivisionSizes, 3);
    for (int i = 0; i < STATS_IMPORT_TEAMS; ++i) u.team_pool[i].set(std::to_string(i));
    for (int l = 0; l < 2; ++l) {
        LeagueRecord& league = u.league[l];
        league.name.set(l == 0 ? "A" : "N");
        league.abbreviation.set(l == 0 ? "A" : "N");
        std::memcpy(league.division_sizes, kDivisionSizes, 3);
        std::memset(league.standings, NO_TEAM, sizeof league.standings);
        std::memset(league.postseason, NO_TEAM, sizeof league.postseason);
        for (ScheduleEntry& e : league.schedule) blank_schedule_entry(e);
    }
    for (int i = 0; i < STATS_IMPORT_TEAMS; ++i) {
        const u8 code = stats_team_code(i);
        const int slot = code & 0x1F;
        LeagueRecord& league = u.league[stats_team_league(i)];
        league.team_stems[slot].set(std::to_string(i));
        league.team_names[slot].set(kClubs[static_cast<std::size_t>(i)].city);
        league.team_abbreviations[slot].set(kClubs[static_cast<std::size_t>(i)].abbreviation);
        league.standings[slot / 10][slot % 10] = static_cast<u8>(slot);
    }
}

void make_team(TeamRecord& t, int index) {
    make_new_team(t);
    const StatsClub& club = kClubs[static_cast<std::size_t>(index)];
    t.name.set(club.city);
    t.home_town.set(club.city);
    t.abbreviation.set(club.abbreviation);
    t.stem.set(std::to_string(index));
    t.stadium.set("FENWAY");
    t.team_code = stats_team_code(index);
    t.league = static_cast<u8>(stats_team_league(index));
    t.division = static_cast<u8>(stats_team_division(index));
    apply_shirt_colour_preset(t, 0);
    apply_cap_colour_preset(t, 0);
}

std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

const StatsClub& stats_club(int index) { return kClubs[static_cast<std::size_t>(std::clamp(index, 0, STATS_IMPORT_TEAMS - 1))]; }

int stats_team_index(int code) {
    return code >= 1 && code <= STATS_IMPORT_TEAMS ? kCodeToIndex[static_cast<std::size_t>(code)] : -1;
}

int stats_team_league(int index) { return index < 14 ? 0 : 1; }

int stats_team_division(int index) {
    const auto& first = kDivisionFirstIndex[static_cast<std::size_t>(stats_team_league(index))];
    for (int d = 0; d < 3; ++d)
        if (index >= first[static_cast<std::size_t>(d)] && index < first[static_cast<std::size_t>(d)] + kDivisionSizes[d])
            return d;
    return 0;
}

u8 stats_team_code(int index) {
    const int league = stats_team_league(index);
    const int d = stats_team_division(index);
    const int place = index - kDivisionFirstIndex[static_cast<std::size_t>(league)][static_cast<std::size_t>(d)];
    return static_cast<u8>(league * LEAGUE_B_BIT + d * 10 + place);
}

long stats_number(std::string_view line, int from, int to) {
    long v = 0;
    for (int c = from; c <= to && c >= 1 && static_cast<std::size_t>(c) <= line.size(); ++c) {
        const char ch = line[static_cast<std::size_t>(c - 1)];
        if (ch >= '0' && ch <= '9') v = v * 10 + (ch - '0');
    }
    return v;
}

StatsReadResult read_stats_export(std::string_view text, Random& rng, UniverseRecord& universe,
                                  std::span<TeamRecord, STATS_IMPORT_TEAMS> teams) {
    StatsReadResult result;
    make_leagues(universe);
    for (int i = 0; i < STATS_IMPORT_TEAMS; ++i) make_team(teams[static_cast<std::size_t>(i)], i);
    if (text.size() > STATS_FILE_LIMIT) {
        result.status = StatsReadStatus::too_large;
        return result;
    }
    const std::vector<std::string_view> lines = split_lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].size() > static_cast<std::size_t>(STATS_LINE_LIMIT)) {
            result.status = StatsReadStatus::too_long;
            result.line = static_cast<int>(i) + 1;
            return result;
        }
    }
    const Sections sections = find_sections(lines);

    std::vector<Club> clubs(STATS_IMPORT_TEAMS);
    for (int i = 0; i < STATS_IMPORT_TEAMS; ++i) clubs[static_cast<std::size_t>(i)].team = &teams[static_cast<std::size_t>(i)];

    // A pitcher who also batted is one player: his batting line waits for his
    // pitching line and both fill the same slot there (the batting line's
    // split draw first), and he counts among the pitchers, not the batters.
    std::map<std::pair<int, std::string>, int> pitching_names;  // lines per club and name
    for (std::string_view line : sections.pitching) {
        const int team = data_line_team(line);
        if (team < 0) continue;
        const LineName n = line_name(line);
        ++pitching_names[{team, n.last + "," + n.first}];
    }
    std::map<std::pair<int, std::string>, std::vector<std::string_view>> waiting;

    for (std::string_view line : sections.batting) {
        const int team = data_line_team(line);
        if (team < 0) continue;
        const LineName n = line_name(line);
        const std::pair<int, std::string> key{team, n.last + "," + n.first};
        auto pitched = pitching_names.find(key);
        if (pitched != pitching_names.end() && pitched->second > 0) {
            --pitched->second;
            waiting[key].push_back(line);
            continue;
        }
        Club& club = clubs[static_cast<std::size_t>(team)];
        const int slot = club.first_free();
        if (slot < 0 || club.batters >= STATS_BATTER_LIMIT) continue;
        PlayerRecord& p = club.team->block[0].player[slot];
        clear_player(p);
        set_name(p, n);
        const int share = draw_split_share(rng);
        fill_batting(p, line, share);
        p.position = POS_C;
        p.second_position = POS_C;
        p.team_code = club.team->team_code;
        club.notes[static_cast<std::size_t>(slot)] = SlotNotes{};
        if (plate_appearances_of(p) == 0) {
            clear_player(p);
            continue;
        }
        club.notes[static_cast<std::size_t>(slot)].batting_share = share;
        ++club.batters;
    }

    for (std::string_view line : sections.pitching) {
        const int team = data_line_team(line);
        if (team < 0) continue;
        const LineName n = line_name(line);
        Club& club = clubs[static_cast<std::size_t>(team)];
        const int slot = club.first_free();
        if (slot < 0 || club.pitchers >= STATS_PITCHER_LIMIT) continue;
        PlayerRecord& p = club.team->block[0].player[slot];
        clear_player(p);
        set_name(p, n);
        SlotNotes notes;
        auto batted = waiting.find({team, n.last + "," + n.first});
        if (batted != waiting.end() && !batted->second.empty()) {
            notes.batting_share = draw_split_share(rng);
            fill_batting(p, batted->second.front(), notes.batting_share);
            batted->second.erase(batted->second.begin());
        }
        notes.pitching_share = draw_split_share(rng);
        fill_pitching(p, line, notes.pitching_share);
        p.position = POS_P;
        p.second_position = POS_P;
        p.team_code = club.team->team_code;
        if (p.innings == 0) {
            clear_player(p);
            continue;
        }
        club.notes[static_cast<std::size_t>(slot)] = notes;
        ++club.pitchers;
    }

    // Fielding: the player by last name and first-name field in his club.
    // A pitcher stays a pitcher; any other player takes his most-played
    // position as his first and the runner-up as his second (both the
    // most-played without a runner-up). A player who played only as the
    // designated hitter is put at first base.
    for (std::string_view line : sections.fielding) {
        const int team = data_line_team(line);
        if (team < 0) continue;
        const LineName n = line_name(line);
        Club& club = clubs[static_cast<std::size_t>(team)];
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
            PlayerRecord& p = club.team->block[0].player[slot];
            SlotNotes& notes = club.notes[static_cast<std::size_t>(slot)];
            if (!player_slot_used(p) || notes.fielded || p.last_name.str() != n.last || p.first_name.str() != n.first)
                continue;
            notes.fielded = true;
            for (int k = 0; k < 10; ++k)
                notes.position_games[static_cast<std::size_t>(k)] = static_cast<int>(stats_number(line, 20 + 3 * k, 22 + 3 * k));
            if (p.position != POS_P) {
                const auto [best, second] = most_played(notes.position_games);
                if (best >= 0) {
                    p.position = static_cast<u8>(best);
                    p.second_position = static_cast<u8>(second >= 0 ? second : best);
                } else if (notes.position_games[POS_DH] > 0) {
                    p.position = POS_1B;
                    p.second_position = POS_1B;
                }
            }
            break;
        }
    }

    // Every player is finished, whether or not a fielding line named him;
    // then each club gets its depth charts.
    for (Club& club : clubs) {
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
            if (!player_slot_used(club.team->block[0].player[slot])) continue;
            finish_player(rng, *club.team, slot, club.notes[static_cast<std::size_t>(slot)]);
            ++result.players;
        }
    }
    if (result.players == 0) return result;
    for (Club& club : clubs) {
        TeamRecord& t = *club.team;
        set_players_team_code(t);
        set_computer_lineup(universe, t);
        t.era_class = static_cast<u8>(era_of_year(STATS_IMPORT_YEAR));
    }
    result.status = StatsReadStatus::read;
    return result;
}

}  // namespace vb
