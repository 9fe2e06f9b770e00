// The shared fixture of the engine tests: small teams, universes, program
// states, games, and single situations of a game with scripted draws.
//
// Two kinds of team. Fixture teams are built from a new team record and blank
// players with a few fixed counters; generated teams draw every player's
// season line from a seeded generator around league-average rates and are
// meant for whole simulated games. Both keep the line in the historical,
// derived and in-force blocks and only the players' identities in the
// simulated-season block.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "generic/random.h"
#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"
#include "main/engine/gamesetup.h"
#include "main/engine/lineup.h"
#include "main/engine/simcore.h"

namespace vb::enginetest {

// ---------------------------------------------------------------------------
// Players and blocks

// A blank player of the given position named PREFIXnn, with year, age and
// team code; every counter zero and every rating at its default.
inline PlayerRecord blank_player(int position, const char* prefix, int number, const char* first_name, int year,
                                 int age, u8 team_code) {
    PlayerRecord p{};
    p.position = static_cast<u8>(position);
    clear_player_record(p);
    char name[13];
    std::snprintf(name, sizeof name, "%s%02d", prefix, number);
    p.last_name.set(name);
    p.first_name.set(first_name);
    p.season_year = static_cast<std::uint32_t>(year);
    p.age = static_cast<u8>(age);
    p.team_code = team_code;
    return p;
}

// A player's identity: names, years, hands, positions and team code, the
// counters cleared. With `ratings` the arm, range, endurance and control are
// kept as well; without, they are the defaults of the position.
inline PlayerRecord identity_of(const PlayerRecord& from, bool ratings) {
    PlayerRecord to = from;
    clear_player_record(to);
    to.last_name = from.last_name;
    to.first_name = from.first_name;
    to.season_year = from.season_year;
    to.birth_year = from.birth_year;
    to.age = from.age;
    to.team_code = from.team_code;
    to.hands_speed = from.hands_speed;
    to.position = from.position;
    to.second_position = from.second_position;
    if (ratings) {
        to.arm = from.arm;
        to.range = from.range;
        to.endurance = from.endurance;
        to.control = from.control;
    }
    return to;
}

// How put_player files a line beyond the historical, derived and in-force
// blocks, which always get the whole line.
enum class Filing {
    // Fixture teams: the simulated-season and career blocks keep the identity
    // with the player's own ratings.
    identity_career,
    // Generated teams: the career block gets the whole line; the
    // simulated-season block keeps the identity with default ratings.
    full_career,
};

// Fills player slot `slot` of every block from a line.
inline void put_player(TeamRecord& t, int slot, const PlayerRecord& p, Filing filing = Filing::identity_career) {
    for (int b : {BLOCK_HISTORICAL, BLOCK_DERIVED, BLOCK_IN_FORCE}) t.block[b].player[slot] = p;
    const bool full_career = filing == Filing::full_career;
    t.block[BLOCK_CAREER].player[slot] = full_career ? p : identity_of(p, true);
    t.block[BLOCK_SIMULATED].player[slot] = identity_of(p, !full_career);
}

// ---------------------------------------------------------------------------
// Fixture teams: fixed counters

struct FixtureTeamShape {
    const char* name = "FIXTURE";
    const char* stem = "FIX";
    u8 team_code = 0;
    u8 league = 0;  // 0 first league, 1 second
    int season_year = 1990;
    int position_players = 14;
    int pitchers = 11;
    int variant = 0;  // shifts the counters so that two teams differ
};

// A position player with batting and fielding counters.
inline PlayerRecord fixture_batter(int k, int position, int year, int variant, u8 team_code) {
    PlayerRecord p = blank_player(position, "BAT", k, "JOE", year, 24 + k % 10, team_code);
    const int bats = k % 3;  // L, R, S in turn
    p.hands_speed = static_cast<u8>((bats << 1) | (1 << 3));
    set_player_speed(p, 3 + (k * 5 + variant) % 8);
    p.second_position = static_cast<u8>(k % 2 ? 11 : 10);  // infield or outfield group
    const int v = (k * 37 + variant * 11) % 50;
    p.games = static_cast<std::uint32_t>(100 + v);
    p.at_bats[0] = static_cast<std::uint32_t>(120 + v);
    p.at_bats[1] = static_cast<std::uint32_t>(300 + 2 * v);
    p.hits[0] = static_cast<std::uint32_t>(30 + v / 2);
    p.hits[1] = static_cast<std::uint32_t>(75 + v);
    p.doubles[0] = static_cast<std::uint32_t>(5 + v % 7);
    p.doubles[1] = static_cast<std::uint32_t>(12 + v % 9);
    p.home_runs[0] = static_cast<std::uint32_t>(v % 6);
    p.home_runs[1] = static_cast<std::uint32_t>(v % 13);
    p.walks[0] = static_cast<std::uint32_t>(10 + v % 11);
    p.walks[1] = static_cast<std::uint32_t>(25 + v % 17);
    p.strikeouts[0] = static_cast<std::uint32_t>(20 + v % 9);
    p.strikeouts[1] = static_cast<std::uint32_t>(45 + v % 15);
    p.stolen_bases = static_cast<std::uint32_t>(v % 20);
    p.runs = static_cast<std::uint32_t>(40 + v);
    p.runs_batted_in = static_cast<std::uint32_t>(35 + v);
    p.clutch = static_cast<std::uint32_t>(1 + (k + variant) % 12);
    p.arm = static_cast<std::uint32_t>(4 + (k * 3) % 7);
    p.range = static_cast<std::uint32_t>(4 + (k * 5 + variant) % 7);
    p.putouts[0] = static_cast<std::uint32_t>(150 + v);
    p.assists[0] = static_cast<std::uint32_t>(40 + v);
    p.errors[0] = static_cast<std::uint32_t>(3 + v % 8);
    return p;
}

// A pitcher: the first five starters (endurance 7 and 8), the rest relievers.
inline PlayerRecord fixture_pitcher(int j, int year, int variant, u8 team_code) {
    PlayerRecord p = blank_player(POS_P, "PIT", j, "AL", year, 25 + j % 9, team_code);
    p.hands_speed = static_cast<u8>((1 << 1) | ((j % 3 ? 1 : 0) << 3));
    const bool starter = j < 5;
    const int v = (j * 29 + variant * 7) % 40;
    p.endurance = static_cast<std::uint32_t>(starter ? 7 + j % 2 : 2 + j % 3);
    p.control = static_cast<std::uint32_t>(3 + (j + variant) % 9);
    p.appearances = static_cast<std::uint32_t>(starter ? 32 : 45 + v);
    p.starts = static_cast<std::uint32_t>(starter ? 32 : 0);
    p.saves = static_cast<std::uint32_t>(starter ? 0 : (j == 7 ? 30 + v % 5 : v % 6));
    p.innings = static_cast<std::uint32_t>(starter ? 1900 + 10 * v : 600 + 10 * v);
    p.earned_runs = static_cast<std::uint32_t>(starter ? 70 + v : 25 + v / 2);
    p.batters_faced[0] = static_cast<std::uint32_t>(starter ? 350 + v : 120 + v);
    p.batters_faced[1] = static_cast<std::uint32_t>(starter ? 450 + v : 150 + v);
    p.hits_allowed[0] = static_cast<std::uint32_t>(starter ? 85 + v : 30 + v / 2);
    p.hits_allowed[1] = static_cast<std::uint32_t>(starter ? 100 + v : 35 + v / 2);
    p.walks_allowed[0] = static_cast<std::uint32_t>(25 + v % 9);
    p.walks_allowed[1] = static_cast<std::uint32_t>(30 + v % 11);
    p.pitching_strikeouts[0] = static_cast<std::uint32_t>(starter ? 70 + v : 30 + v);
    p.pitching_strikeouts[1] = static_cast<std::uint32_t>(starter ? 90 + v : 40 + v);
    return p;
}

// Positions of the position players in turn: the eight fielding positions,
// then a second catcher, infielders and outfielders.
inline int fixture_position(int k) {
    static constexpr int POS[] = {POS_C, POS_1B, POS_2B, POS_3B, POS_SS, POS_LF, POS_CF, POS_RF,
                                  POS_C, POS_SS, POS_CF, POS_1B, POS_3B, POS_RF, POS_2B, POS_LF};
    return POS[k % 16];
}

// A team of position players in slots 0.. and pitchers after them; no depth
// chart yet.
inline void make_fixture_team(TeamRecord& t, const FixtureTeamShape& shape) {
    make_new_team(t);
    t.name.set(shape.name);
    t.stem.set(shape.stem);
    t.team_code = shape.team_code;
    t.league = shape.league;
    t.era_class = 0;
    int slot = 0;
    for (int k = 0; k < shape.position_players && slot < TEAM_PLAYERS; ++k, ++slot) {
        put_player(t, slot, fixture_batter(k, fixture_position(k), shape.season_year, shape.variant, shape.team_code));
    }
    for (int j = 0; j < shape.pitchers && slot < TEAM_PLAYERS; ++j, ++slot) {
        put_player(t, slot, fixture_pitcher(j, shape.season_year, shape.variant, shape.team_code));
    }
}

inline std::unique_ptr<TeamRecord> fixture_team(const FixtureTeamShape& shape) {
    auto t = std::make_unique<TeamRecord>();
    make_fixture_team(*t, shape);
    return t;
}

// The shape of a team of the given size and year in the first league (0) or
// the second (1, with the designated hitter in the fixture universe).
inline FixtureTeamShape shape_of(int batters, int pitchers, int year = 1990, u8 league = 0) {
    FixtureTeamShape s;
    s.position_players = batters;
    s.pitchers = pitchers;
    s.season_year = year;
    s.league = league;
    s.team_code = static_cast<u8>(league ? 0x20 : 0);
    return s;
}

// ---------------------------------------------------------------------------
// Generated teams: lines drawn around the league averages

// League-average rates per 10000 plate appearances: singles, doubles,
// triples, home runs, walks, strikeouts, home runs again, the rest.
constexpr int AVERAGE_RATES[8] = {1550, 430, 50, 220, 850, 1650, 220, 5030};

inline int between(Random& r, int lo, int hi) { return lo + static_cast<int>(r.random_below(static_cast<std::uint32_t>(hi - lo + 1))); }

// A batting line of one split from plate appearances and rates per mille.
inline void batting_split(Random& r, PlayerRecord& p, int s, int pa, int quality) {
    const int walks = pa * between(r, 50, 120) / 1000;
    const int ab = pa - walks;
    const int hits = ab * (between(r, 220, 300) + quality) / 1000;
    const int hr = hits * between(r, 0, 180) / 1000;
    const int doubles = hits * between(r, 150, 250) / 1000;
    const int triples = hits * between(r, 0, 40) / 1000;
    p.at_bats[s] = static_cast<std::uint32_t>(ab);
    p.hits[s] = static_cast<std::uint32_t>(hits);
    p.home_runs[s] = static_cast<std::uint32_t>(hr);
    p.doubles[s] = static_cast<std::uint32_t>(doubles);
    p.triples[s] = static_cast<std::uint32_t>(triples);
    p.walks[s] = static_cast<std::uint32_t>(walks);
    p.strikeouts[s] = static_cast<std::uint32_t>(ab * between(r, 90, 250) / 1000);
}

inline PlayerRecord make_batter(Random& r, int k, int position, int second, int year, u8 code) {
    PlayerRecord p = blank_player(position, "HITTER", k, "SAM", year, 27, code);
    p.birth_year = static_cast<std::uint32_t>(year - 27);
    p.second_position = static_cast<u8>(second);
    const int bats = between(r, 0, 2);
    const int throws = between(r, 0, 3) ? 1 : 0;
    p.hands_speed = static_cast<u8>((bats << 1) | (throws << 3));
    set_player_speed(p, between(r, 2, 12));
    const bool regular = k < 9;
    const int pa = regular ? between(r, 420, 680) : between(r, 120, 330);
    const int quality = regular ? 10 : -15;
    batting_split(r, p, 0, pa * 30 / 100, quality);
    batting_split(r, p, 1, pa * 70 / 100, quality);
    p.games = static_cast<std::uint32_t>(regular ? between(r, 110, 160) : between(r, 40, 100));
    p.hit_by_pitch = static_cast<std::uint32_t>(between(r, 0, 8));
    p.sacrifices = static_cast<std::uint32_t>(between(r, 0, 10));
    p.runs = static_cast<std::uint32_t>(pa * between(r, 100, 160) / 1000);
    p.runs_batted_in = static_cast<std::uint32_t>(pa * between(r, 90, 170) / 1000);
    p.stolen_bases = static_cast<std::uint32_t>(between(r, 0, 35));
    p.caught_stealing = static_cast<std::uint32_t>(between(r, 0, 12));
    const int bip = static_cast<int>(p.at_bats[0] + p.at_bats[1] - p.strikeouts[0] - p.strikeouts[1]);
    const int gb = bip * between(r, 350, 550) / 1000;
    p.ground_balls = static_cast<std::uint32_t>(gb);
    p.ground_balls_pulled = static_cast<std::uint32_t>(gb * between(r, 350, 500) / 1000);
    p.ground_balls_opposite = static_cast<std::uint32_t>(gb * between(r, 150, 300) / 1000);
    p.fly_balls_pulled = static_cast<std::uint32_t>((bip - gb) * between(r, 300, 450) / 1000);
    p.fly_balls_opposite = static_cast<std::uint32_t>((bip - gb) * between(r, 200, 350) / 1000);
    p.grounded_into_dp = static_cast<std::uint32_t>(between(r, 2, 20));
    p.bunt = static_cast<std::uint32_t>(between(r, 1, 9));
    p.streak = static_cast<std::uint32_t>(between(r, 1, 12));
    p.clutch = static_cast<std::uint32_t>(between(r, 1, 12));
    p.day_night = static_cast<std::uint32_t>(between(r, 1, 12));
    p.arm = static_cast<std::uint32_t>(between(r, 3, 10));
    p.range = static_cast<std::uint32_t>(between(r, 3, 10));
    const int chances = position == POS_1B ? 1200 : (position == POS_C ? 800 : 350);
    p.putouts[0] = static_cast<std::uint32_t>(chances * between(r, 60, 100) / 100);
    p.assists[0] = static_cast<std::uint32_t>(position >= POS_2B && position <= POS_SS ? between(r, 250, 450) : between(r, 5, 60));
    p.errors[0] = static_cast<std::uint32_t>(between(r, 2, 20));
    p.putouts[1] = static_cast<std::uint32_t>(between(r, 0, 80));
    p.assists[1] = static_cast<std::uint32_t>(between(r, 0, 30));
    p.errors[1] = static_cast<std::uint32_t>(between(r, 0, 4));
    if (position == POS_C) {
        p.passed_balls = static_cast<std::uint32_t>(between(r, 2, 14));
        p.steal_attempts_against = static_cast<std::uint32_t>(between(r, 60, 140));
        p.runners_thrown_out = static_cast<std::uint32_t>(p.steal_attempts_against * between(r, 20, 40) / 100);
    }
    return p;
}

inline PlayerRecord make_pitcher(Random& r, int j, int year, u8 code) {
    PlayerRecord p = blank_player(POS_P, "PITCHER", j, "ED", year, 28, code);
    p.birth_year = static_cast<std::uint32_t>(year - 28);
    const int throws = between(r, 0, 2) ? 1 : 0;
    p.hands_speed = static_cast<u8>((1 << 1) | (throws << 3));
    set_player_speed(p, between(r, 1, 6));
    const bool starter = j < 5;
    const int bf = starter ? between(r, 650, 950) : between(r, 220, 380);
    for (int s = 0; s < 2; ++s) {
        const int n = bf * (s == 0 ? 40 : 60) / 100;
        const int hits = n * between(r, 210, 260) / 1000;
        p.batters_faced[s] = static_cast<std::uint32_t>(n);
        p.hits_allowed[s] = static_cast<std::uint32_t>(hits);
        p.doubles_allowed[s] = static_cast<std::uint32_t>(hits * between(r, 160, 220) / 1000);
        p.triples_allowed[s] = static_cast<std::uint32_t>(hits * between(r, 10, 30) / 1000);
        p.home_runs_allowed[s] = static_cast<std::uint32_t>(hits * between(r, 60, 140) / 1000);
        p.walks_allowed[s] = static_cast<std::uint32_t>(n * between(r, 60, 110) / 1000);
        p.pitching_strikeouts[s] = static_cast<std::uint32_t>(n * between(r, 120, 230) / 1000);
    }
    const int outs = bf * 70 / 100;
    p.innings = static_cast<std::uint32_t>(outs / 3 * 10 + outs % 3);
    p.earned_runs = static_cast<std::uint32_t>(outs / 3 * between(r, 30, 50) / 100);
    p.runs_allowed = p.earned_runs + static_cast<std::uint32_t>(between(r, 2, 10));
    p.appearances = static_cast<std::uint32_t>(starter ? between(r, 28, 34) : between(r, 40, 70));
    p.starts = static_cast<std::uint32_t>(starter ? p.appearances.get() : 0);
    p.saves = static_cast<std::uint32_t>(starter ? 0 : (j == 5 ? between(r, 25, 40) : between(r, 0, 6)));
    p.wins = static_cast<std::uint32_t>(between(r, 2, 18));
    p.losses = static_cast<std::uint32_t>(between(r, 2, 14));
    p.endurance = static_cast<std::uint32_t>(starter ? between(r, 6, 9) : between(r, 2, 5));
    p.control = static_cast<std::uint32_t>(between(r, 3, 9));
    p.balks = static_cast<std::uint32_t>(between(r, 0, 3));
    p.wild_pitches = static_cast<std::uint32_t>(between(r, 0, 10));
    p.hit_batters = static_cast<std::uint32_t>(between(r, 0, 8));
    p.pitch_clutch_streak = static_cast<u8>(between(r, 1, 12) | (between(r, 1, 12) << 4));
    p.pickoff_day_night = static_cast<u8>(between(r, 1, 12) | (between(r, 1, 10) << 4));
    p.release_fastball = static_cast<u8>(between(r, 1, 10) | (between(r, 1, 10) << 4));
    p.arm = static_cast<std::uint32_t>(between(r, 3, 9));
    p.range = static_cast<std::uint32_t>(between(r, 3, 9));
    p.putouts[0] = static_cast<std::uint32_t>(between(r, 5, 30));
    p.assists[0] = static_cast<std::uint32_t>(between(r, 10, 45));
    p.errors[0] = static_cast<std::uint32_t>(between(r, 0, 4));
    p.at_bats[1] = static_cast<std::uint32_t>(starter ? between(r, 40, 80) : between(r, 0, 6));
    p.hits[1] = p.at_bats[1].get() / 7;
    return p;
}

// A team of 14 batters and 11 pitchers drawn from `seed`.
inline void make_sim_team(TeamRecord& t, const UniverseRecord& u, std::uint32_t seed, u8 code, const char* stem,
                          int year = 1990) {
    static constexpr int POS[14] = {POS_C, POS_1B, POS_2B, POS_3B, POS_SS, POS_LF, POS_CF, POS_RF, POS_DH,
                                    POS_C, POS_SS, POS_CF, POS_3B, POS_RF};
    static constexpr int SECOND[14] = {13, 15, 11, 11, 11, 10, 10, 10, 12, 14, 11, 10, 12, 12};
    Random r(seed);
    make_new_team(t);
    t.name.set(stem);
    t.stem.set(stem);
    t.abbreviation.set(stem);
    t.team_code = code;
    t.league = team_in_league_b(code) ? 1 : 0;
    t.era_class = 0;
    for (int k = 0; k < 14; ++k) put_player(t, k, make_batter(r, k, POS[k], SECOND[k], year, code), Filing::full_career);
    for (int j = 0; j < 11; ++j) put_player(t, 14 + j, make_pitcher(r, j, year, code), Filing::full_career);
    set_computer_lineup(u, t);
}

// Turns every player's season line into the league average: each batter's
// splits and each pitcher's splits hit, walk and strike out at exactly the
// rates of AVERAGE_RATES, with neutral form, clutch and day/night ratings
// (the other ratings and the fielding lines are kept).
inline void make_league_average(TeamRecord& t) {
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
        for (int b : {BLOCK_HISTORICAL, BLOCK_DERIVED, BLOCK_IN_FORCE, BLOCK_CAREER}) {
            PlayerRecord& p = t.block[b].player[slot];
            if (player_is_empty(p)) continue;
            for (int s = 0; s < 2; ++s) {
                const int n = s == 0 ? 3000 : 7000;
                const int c[6] = {n * AVERAGE_RATES[0] / 10000, n * AVERAGE_RATES[1] / 10000, n * AVERAGE_RATES[2] / 10000,
                                  n * AVERAGE_RATES[3] / 10000, n * AVERAGE_RATES[4] / 10000, n * AVERAGE_RATES[5] / 10000};
                const int hits = c[0] + c[1] + c[2] + c[3];
                if (p.position == POS_P) {
                    p.batters_faced[s] = static_cast<std::uint32_t>(n);
                    p.hits_allowed[s] = static_cast<std::uint32_t>(hits);
                    p.doubles_allowed[s] = static_cast<std::uint32_t>(c[1]);
                    p.triples_allowed[s] = static_cast<std::uint32_t>(c[2]);
                    p.home_runs_allowed[s] = static_cast<std::uint32_t>(c[3]);
                    p.walks_allowed[s] = static_cast<std::uint32_t>(c[4]);
                    p.pitching_strikeouts[s] = static_cast<std::uint32_t>(c[5]);
                } else {
                    p.at_bats[s] = static_cast<std::uint32_t>(n - c[4]);
                    p.hits[s] = static_cast<std::uint32_t>(hits);
                    p.doubles[s] = static_cast<std::uint32_t>(c[1]);
                    p.triples[s] = static_cast<std::uint32_t>(c[2]);
                    p.home_runs[s] = static_cast<std::uint32_t>(c[3]);
                    p.walks[s] = static_cast<std::uint32_t>(c[4]);
                    p.strikeouts[s] = static_cast<std::uint32_t>(c[5]);
                }
            }
            if (p.position != POS_P) {
                p.hit_by_pitch = 0;
                p.sacrifices = 0;
            }
            // Form, clutch and day/night ratings at the neutral 7.
            p.streak = 7;
            p.clutch = 7;
            p.day_night = 7;
            p.pitch_clutch_streak = 0x77;
            set_lo_nibble(p.pickoff_day_night, 7);
        }
    }
}

// ---------------------------------------------------------------------------
// Universes

// Two leagues, the first without the designated hitter and the second with
// it, a blank schedule and no post-season.
struct UniverseShape {
    const char* directory = "FIXTURE";
    const char* display_name = "FIXTURE LEAGUE";
    int current_day = 40;
    bool league_rates = false;  // every league's averages at AVERAGE_RATES
    int home_stem_slot = 0;     // slot of the "HOME" stem in the second league
};

inline std::unique_ptr<UniverseRecord> make_universe(const UniverseShape& shape) {
    auto u = std::make_unique<UniverseRecord>();
    std::memset(u.get(), 0, sizeof *u);
    u->directory.set(shape.directory);
    u->display_name.set(shape.display_name);
    u->season_year = 1990;
    u->era_year = 1990;
    u->current_day = static_cast<std::uint16_t>(shape.current_day);
    u->opening_day = 0;
    u->last_regular_day = 180;
    u->games_per_team = 162;
    u->league_count = 2;
    for (auto& l : u->league) {
        std::memset(l.postseason, NO_TEAM, sizeof l.postseason);
        for (auto& e : l.schedule) blank_schedule_entry(e);
        if (!shape.league_rates) continue;
        for (int a = 0; a < 2; ++a) {
            for (int b = 0; b < 2; ++b) {
                for (int i = 0; i < 8; ++i) l.averages.rate[a][b][i] = static_cast<std::uint32_t>(AVERAGE_RATES[i]);
            }
        }
    }
    u->league[0].designated_hitter = 0;
    u->league[1].designated_hitter = 1;
    u->league[0].team_stems[0].set("VIS");
    u->league[1].team_stems[shape.home_stem_slot].set("HOME");
    return u;
}

// The universe of the fixture teams: no league averages.
inline std::unique_ptr<UniverseRecord> make_fixture_universe() { return make_universe(UniverseShape{}); }

// The universe of the generated teams: league averages at AVERAGE_RATES.
inline std::unique_ptr<UniverseRecord> make_sim_universe() {
    return make_universe(UniverseShape{"SIMTEST", "SIM TEST", 60, true, 1});
}

// ---------------------------------------------------------------------------
// Program states and games

inline void default_system(ProgramState& ps) {
    ps.system = std::make_unique<SystemRecord>();
    default_system_record(*ps.system);
}

// A program state with the fixture universe, default options and two fixture
// teams with computer-built depth charts: the visitor in the first league
// (code 0), the home team in the second (code 0x21).
inline void make_fixture_state(ProgramState& ps, int visitor_variant = 1, int home_variant = 2) {
    default_system(ps);
    ps.universe = make_fixture_universe();
    FixtureTeamShape v;
    v.name = "VISITORS";
    v.stem = "VIS";
    v.team_code = 0x00;
    v.league = 0;
    v.variant = visitor_variant;
    make_fixture_team(*ps.visiting_team, v);
    FixtureTeamShape h;
    h.name = "HOME TEAM";
    h.stem = "HOME";
    h.team_code = 0x21;
    h.league = 1;
    h.variant = home_variant;
    make_fixture_team(*ps.home_team, h);
    set_computer_lineup(*ps.universe, *ps.visiting_team);
    set_computer_lineup(*ps.universe, *ps.home_team);
}

// Allocates a game record between the state's two teams and selects their
// buffers; the park, options and teams are not set up yet.
inline GameState& new_game(ProgramState& ps, u8 kind, u8 night = 0) {
    GameState& g = allocate_game_state(ps, 6, 0);
    g.visitor_code = ps.visiting_team->team_code;
    g.home_code = ps.home_team->team_code;
    g.kind = kind;
    g.night = night;
    select_game_team_buffers(ps);
    return g;
}

// Allocates and sets up a game between the state's two teams.
inline GameState& setup_fixture_game(ProgramState& ps, u8 kind, u8 night = 0) {
    GameState& g = new_game(ps, kind, night);
    setup_game_park_and_options(ps);
    setup_game_teams(ps);
    return g;
}

// A program state with two generated teams: the visitor (code 0) in the first
// league, the home team (code 0x21) in the second.
struct SimWorld {
    ProgramState ps;
    std::unique_ptr<TeamRecord> visitor_template = std::make_unique<TeamRecord>();
    std::unique_ptr<TeamRecord> home_template = std::make_unique<TeamRecord>();
    std::unique_ptr<UniverseRecord> universe_template;

    explicit SimWorld(std::uint32_t team_seed = 7) {
        default_system(ps);
        universe_template = make_sim_universe();
        make_sim_team(*visitor_template, *universe_template, team_seed, 0x00, "VIS");
        make_sim_team(*home_template, *universe_template, team_seed + 1000, 0x21, "HOME");
        ps.universe = std::make_unique<UniverseRecord>();
        reset();
    }

    // Fresh copies of the teams and the universe.
    void reset() {
        *ps.universe = *universe_template;
        *ps.visiting_team = *visitor_template;
        *ps.home_team = *home_template;
    }

    // A new game record of the given kind (not yet set up or simulated).
    GameState& new_game(u8 kind = GAME_REGULAR, u8 night = 0) { return enginetest::new_game(ps, kind, night); }
};

// A set-up game between the generated teams, paused before a plate
// appearance: the bases, outs and score are placed by hand, the draws are
// scripted, and one routine of the half inning runs on it.
struct ScriptedGame {
    SimWorld w;
    std::unique_ptr<Sim> s;
    std::vector<std::uint32_t> script;

    ScriptedGame() {
        w.new_game(GAME_EXHIBITION);
        setup_game_park_and_options(w.ps);
        setup_game_teams(w.ps);
        s = std::make_unique<Sim>(w.ps, *w.ps.game);
    }

    GameState& g() { return *w.ps.game; }

    // The draws the routine under test takes, in order, and how many it took.
    void draws(std::vector<std::uint32_t> v) {
        script = std::move(v);
        s->use_script(script.data(), static_cast<int>(script.size()));
    }
    int used() const { return s->script_position; }
};

// The same, with the given side at bat in the given inning and the batter of
// the fifth slot up.
struct Situation : ScriptedGame {
    explicit Situation(int side = 0, int inning = 3) {
        GameState& g = *w.ps.game;
        g.inning = static_cast<u8>(inning);
        g.half_counter = static_cast<u8>(2 * inning - 1 + side);
        g.side_at_bat = static_cast<u8>(side);
        g.recon_outs = 255;
        s->mode = side == 1 && inning >= 9 ? 1 : 0;
        s->pa.batter = g.batting_order[side][4];
        g.batting_slot[side] = 4;
    }

    int bat() const { return s->bat(); }
    u8 runner(int slot) { return g().batting_order[bat()][slot]; }

    // Runners on the given bases (bit 0 first ...), the players of the
    // first three batting slots, and the log entry's runner bytes to match.
    void bases(int bits) {
        for (int b = 1; b <= 3; ++b) {
            clear_base(g(), b);
            clear_log_runner(g().play_log[0][0], b);
            if (bits & (1 << (b - 1))) {
                g().bases[b][0] = runner(b - 1);
                g().bases[b][2] = s->pitcher();
                g().play_log[0][0].b[2 + b] = runner(b - 1);
            }
        }
        update_base_bits(g());
    }

    int batter_counter(int c) { return box_counter(g(), bat(), c, s->pa.batter); }
    int batter_pair(int c) { return box_pair(g(), bat(), c, s->pa.batter, 0) + box_pair(g(), bat(), c, s->pa.batter, 1); }
    int pitcher_counter(int c) { return box_counter(g(), s->fld(), c, s->pitcher()); }
    int pitcher_pair(int c) { return box_pair(g(), s->fld(), c, s->pitcher(), 0) + box_pair(g(), s->fld(), c, s->pitcher(), 1); }
};

// FNV-1a over a record's bytes.
template <typename T>
std::uint64_t record_hash(const T& record) {
    std::uint64_t h = 1469598103934665603ull;
    const u8* b = bytes_of(record);
    for (std::size_t i = 0; i < sizeof record; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace vb::enginetest
