// Small fixture teams, a two-league universe and a program state for the
// engine tests. Teams are built from a new team record and blank players with
// a few counters, the same in the historical, derived and in-force blocks;
// the simulated-season and career blocks keep only the players' identities.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"
#include "main/engine/gamesetup.h"
#include "main/engine/lineup.h"

namespace vb::test {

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

// Identity of a player kept in every block: names, years, hands, positions,
// team code and ratings; counters only where the caller copies them.
inline void copy_identity(const PlayerRecord& from, PlayerRecord& to) {
    to = from;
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
    to.arm = from.arm;
    to.range = from.range;
    to.endurance = from.endurance;
    to.control = from.control;
}

// Fills player slot i of every block from a historical record.
inline void put_player(TeamRecord& t, int i, const PlayerRecord& p) {
    for (int b : {BLOCK_HISTORICAL, BLOCK_DERIVED, BLOCK_IN_FORCE}) t.block[b].player[i] = p;
    copy_identity(p, t.block[BLOCK_SIMULATED].player[i]);
    copy_identity(p, t.block[BLOCK_CAREER].player[i]);
}

// A position player with batting and fielding counters.
inline PlayerRecord fixture_batter(int k, int position, int year, int variant, u8 team_code) {
    PlayerRecord p{};
    p.position = static_cast<u8>(position);
    clear_player_record(p);
    char name[13];
    std::snprintf(name, sizeof name, "BAT%02d", k);
    p.last_name.set(name);
    p.first_name.set("JOE");
    p.season_year = static_cast<std::uint32_t>(year);
    p.age = static_cast<u8>(24 + k % 10);
    p.team_code = team_code;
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
    PlayerRecord p{};
    p.position = POS_P;
    clear_player_record(p);
    char name[13];
    std::snprintf(name, sizeof name, "PIT%02d", j);
    p.last_name.set(name);
    p.first_name.set("AL");
    p.season_year = static_cast<std::uint32_t>(year);
    p.age = static_cast<u8>(25 + j % 9);
    p.team_code = team_code;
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

// Two leagues: the first without the designated hitter, the second with it.
inline std::unique_ptr<UniverseRecord> make_fixture_universe() {
    auto u = std::make_unique<UniverseRecord>();
    std::memset(u.get(), 0, sizeof *u);
    u->directory.set("FIXTURE");
    u->display_name.set("FIXTURE LEAGUE");
    u->season_year = 1990;
    u->era_year = 1990;
    u->current_day = 40;
    u->opening_day = 0;
    u->last_regular_day = 180;
    u->games_per_team = 162;
    u->league_count = 2;
    for (auto& l : u->league) {
        std::memset(l.postseason, NO_TEAM, sizeof l.postseason);
        for (auto& e : l.schedule) blank_schedule_entry(e);
    }
    u->league[0].designated_hitter = 0;
    u->league[1].designated_hitter = 1;
    u->league[0].team_stems[0].set("VIS");
    u->league[1].team_stems[0].set("HOME");
    return u;
}

// A program state with the fixture universe, default options and two teams
// with computer-built depth charts: the visitor in the first league (code 0),
// the home team in the second (code 0x21).
inline void make_fixture_state(ProgramState& ps, int visitor_variant = 1, int home_variant = 2) {
    ps.system = std::make_unique<SystemRecord>();
    default_system_record(*ps.system);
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

// Allocates and sets up a game between the state's two teams.
inline GameState& setup_fixture_game(ProgramState& ps, u8 kind, u8 night = 0) {
    GameState& g = allocate_game_state(ps, 6, 0);
    g.visitor_code = ps.visiting_team->team_code;
    g.home_code = ps.home_team->team_code;
    g.kind = kind;
    g.night = night;
    select_game_team_buffers(ps);
    setup_game_park_and_options(ps);
    setup_game_teams(ps);
    return g;
}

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

}  // namespace vb::test
