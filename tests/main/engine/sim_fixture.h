// Generated teams for the simulation tests: every player's season line is
// drawn from a seeded generator around league-average rates, the same line in
// the historical, derived and in-force blocks, with the computer's depth
// charts. The universe has two leagues (the second with the designated
// hitter) whose average rates match the generator's.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "generic/random.h"
#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"
#include "main/engine/gamesetup.h"
#include "main/engine/lineup.h"

namespace vb::simtest {

// League-average rates per 10000 plate appearances: singles, doubles,
// triples, home runs, walks, strikeouts, home runs again, the rest.
constexpr int AVERAGE_RATES[8] = {1550, 430, 50, 220, 850, 1650, 220, 5030};

// Both ends are inclusive: between(r, 0, 2) asks random_below for one of 3 values and adds lo. hi
// must not be below lo, since the span is cast to unsigned. Each call uses up a draw, so adding,
// removing or moving a call shifts the values that follow it for the same seed.
inline int between(Random& r, int lo, int hi) { return lo + static_cast<int>(r.random_below(static_cast<std::uint32_t>(hi - lo + 1))); }

// The four filled blocks get identical copies of the line, while the simulated block gets the same
// player with his statistics cleared, so games played start from an empty line.
inline void put_in_blocks(TeamRecord& t, int slot, const PlayerRecord& p) {
    for (int b : {BLOCK_HISTORICAL, BLOCK_DERIVED, BLOCK_IN_FORCE, BLOCK_CAREER}) t.block[b].player[slot] = p;
    PlayerRecord s = p;
    // Clearing the copy wipes more than the statistics, so the identity fields are put back one by
    // one afterwards. A new field that must survive into the simulated block has to be added to
    // that list.
    clear_player_record(s);
    s.last_name = p.last_name;
    s.first_name = p.first_name;
    s.season_year = p.season_year;
    s.birth_year = p.birth_year;
    s.age = p.age;
    s.team_code = p.team_code;
    s.hands_speed = p.hands_speed;
    s.position = p.position;
    s.second_position = p.second_position;
    t.block[BLOCK_SIMULATED].player[slot] = s;
}

// A batting line of one split from plate appearances and rates per mille.
inline void batting_split(Random& r, PlayerRecord& p, int s, int pa, int quality) {
    // Integer division drops fractions throughout. With pa 150, a walk draw of 80 gives 12 walks
    // and 138 at-bats; a hit draw of 260 with quality 10 gives 138 * 270 / 1000 = 37 hits.
    const int walks = pa * between(r, 50, 120) / 1000;
    const int ab = pa - walks;
    const int hits = ab * (between(r, 220, 300) + quality) / 1000;
    // Home runs, doubles and triples are shares of the hits and take at most 180 + 250 + 40 = 470
    // per mille, so singles always remain the larger part and the parts never exceed the total.
    const int hr = hits * between(r, 0, 180) / 1000;
    const int doubles = hits * between(r, 150, 250) / 1000;
    const int triples = hits * between(r, 0, 40) / 1000;
    p.at_bats[s] = static_cast<std::uint32_t>(ab);
    p.hits[s] = static_cast<std::uint32_t>(hits);
    p.home_runs[s] = static_cast<std::uint32_t>(hr);
    p.doubles[s] = static_cast<std::uint32_t>(doubles);
    p.triples[s] = static_cast<std::uint32_t>(triples);
    p.walks[s] = static_cast<std::uint32_t>(walks);
    // Strikeouts are at most a quarter of the at-bats and hits at most 310 per mille, so together
    // they stay within the at-bats.
    p.strikeouts[s] = static_cast<std::uint32_t>(ab * between(r, 90, 250) / 1000);
}

inline PlayerRecord make_batter(Random& r, int k, int position, int second, int year, u8 code) {
    PlayerRecord p{};
    // The position is set before the clear and not again afterwards, so this relies on the clear
    // leaving it in place.
    p.position = static_cast<u8>(position);
    clear_player_record(p);
    char name[13];
    std::snprintf(name, sizeof name, "HITTER%02d", k);
    p.last_name.set(name);
    p.first_name.set("SAM");
    p.season_year = static_cast<std::uint32_t>(year);
    p.birth_year = static_cast<std::uint32_t>(year - 27);
    p.age = 27;
    p.team_code = code;
    p.second_position = static_cast<u8>(second);
    // The batting value 0 to 2 goes into bits 1 and 2 and the throwing flag into bit 3; bats 2
    // with throws 1 gives 4 | 8 = 12. The flag is set in three draws out of four.
    const int bats = between(r, 0, 2);
    const int throws = between(r, 0, 3) ? 1 : 0;
    p.hands_speed = static_cast<u8>((bats << 1) | (throws << 3));
    // Comes after the assignment to hands_speed, which writes the whole byte and would wipe out a
    // speed stored there earlier.
    set_player_speed(p, between(r, 2, 12));
    // The first nine batters get full-season playing time and ten points of extra hitting; the
    // other five get fewer appearances and lose fifteen points.
    const bool regular = k < 9;
    const int pa = regular ? between(r, 420, 680) : between(r, 120, 330);
    const int quality = regular ? 10 : -15;
    // The splits take 30 and 70 percent of the appearances, each rounded down, so one can be lost:
    // 421 gives 126 and 294, or 420 in all.
    batting_split(r, p, 0, pa * 30 / 100, quality);
    batting_split(r, p, 1, pa * 70 / 100, quality);
    p.games = static_cast<std::uint32_t>(regular ? between(r, 110, 160) : between(r, 40, 100));
    p.hit_by_pitch = static_cast<std::uint32_t>(between(r, 0, 8));
    p.sacrifices = static_cast<std::uint32_t>(between(r, 0, 10));
    p.runs = static_cast<std::uint32_t>(pa * between(r, 100, 160) / 1000);
    p.runs_batted_in = static_cast<std::uint32_t>(pa * between(r, 90, 170) / 1000);
    p.stolen_bases = static_cast<std::uint32_t>(between(r, 0, 35));
    p.caught_stealing = static_cast<std::uint32_t>(between(r, 0, 12));
    // At-bats that did not end in a strikeout, home runs included. It cannot go negative because
    // strikeouts are a bounded share of the at-bats.
    const int bip = static_cast<int>(p.at_bats[0] + p.at_bats[1] - p.strikeouts[0] - p.strikeouts[1]);
    const int gb = bip * between(r, 350, 550) / 1000;
    p.ground_balls = static_cast<std::uint32_t>(gb);
    // Pulled and opposite-field balls take at most 80 percent of the grounders, and likewise of
    // the fly balls below, which leaves a remainder hit to neither side.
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
    // The range test needs the position constants from POS_2B to POS_SS to be consecutive; those
    // infielders get hundreds of assists, the others at most 60.
    p.assists[0] = static_cast<std::uint32_t>(position >= POS_2B && position <= POS_SS ? between(r, 250, 450) : between(r, 5, 60));
    p.errors[0] = static_cast<std::uint32_t>(between(r, 2, 20));
    p.putouts[1] = static_cast<std::uint32_t>(between(r, 0, 80));
    p.assists[1] = static_cast<std::uint32_t>(between(r, 0, 30));
    p.errors[1] = static_cast<std::uint32_t>(between(r, 0, 4));
    if (position == POS_C) {
        p.passed_balls = static_cast<std::uint32_t>(between(r, 2, 14));
        p.steal_attempts_against = static_cast<std::uint32_t>(between(r, 60, 140));
        // Derived from the attempts just drawn, so runners thrown out can never exceed them: 100
        // attempts at 30 percent gives 30.
        p.runners_thrown_out = static_cast<std::uint32_t>(p.steal_attempts_against * between(r, 20, 40) / 100);
    }
    return p;
}

// The index sets the role: 0 to 4 are starters, 5 is the reliever with 25 to 40 saves, and higher
// numbers are relievers with at most 6.
inline PlayerRecord make_pitcher(Random& r, int j, int year, u8 code) {
    PlayerRecord p{};
    p.position = POS_P;
    clear_player_record(p);
    char name[13];
    std::snprintf(name, sizeof name, "PITCHER%02d", j);
    p.last_name.set(name);
    p.first_name.set("ED");
    p.season_year = static_cast<std::uint32_t>(year);
    p.birth_year = static_cast<std::uint32_t>(year - 28);
    p.age = 28;
    p.team_code = code;
    const int throws = between(r, 0, 2) ? 1 : 0;
    p.hands_speed = static_cast<u8>((1 << 1) | (throws << 3));
    set_player_speed(p, between(r, 1, 6));
    const bool starter = j < 5;
    const int bf = starter ? between(r, 650, 950) : between(r, 220, 380);
    for (int s = 0; s < 2; ++s) {
        // Batters faced are split 40 to 60, and each count below is a share of this split or of
        // its hits. Extra-base hits take at most 390 per mille of the hits, so singles remain.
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
    // Innings are stored as whole innings times ten plus the leftover outs. For 700 batters faced,
    // outs are 490, which is 163 innings and 1 out, stored as 1631.
    p.innings = static_cast<std::uint32_t>(outs / 3 * 10 + outs % 3);
    // Earned runs are 30 to 50 per hundred whole innings, an earned run average of about 2.7 to
    // 4.5. With 163 innings and a draw of 40 the result is 65.
    p.earned_runs = static_cast<std::uint32_t>(outs / 3 * between(r, 30, 50) / 100);
    // Built on top of the earned runs, so the total is always at least 2 higher.
    p.runs_allowed = p.earned_runs + static_cast<std::uint32_t>(between(r, 2, 10));
    p.appearances = static_cast<std::uint32_t>(starter ? between(r, 28, 34) : between(r, 40, 70));
    // A starter starts every game he appears in and a reliever none, so starts never exceed
    // appearances.
    p.starts = static_cast<std::uint32_t>(starter ? p.appearances.get() : 0);
    p.saves = static_cast<std::uint32_t>(starter ? 0 : (j == 5 ? between(r, 25, 40) : between(r, 0, 6)));
    p.wins = static_cast<std::uint32_t>(between(r, 2, 18));
    p.losses = static_cast<std::uint32_t>(between(r, 2, 14));
    p.endurance = static_cast<std::uint32_t>(starter ? between(r, 6, 9) : between(r, 2, 5));
    p.control = static_cast<std::uint32_t>(between(r, 3, 9));
    p.balks = static_cast<std::uint32_t>(between(r, 0, 3));
    p.wild_pitches = static_cast<std::uint32_t>(between(r, 0, 10));
    p.hit_batters = static_cast<std::uint32_t>(between(r, 0, 8));
    // Two ratings share one byte, a half byte each, so neither may exceed 15. Ratings 5 and 9 pack
    // as 0x95, with the 9 in the upper half.
    p.pitch_clutch_streak = static_cast<u8>(between(r, 1, 12) | (between(r, 1, 12) << 4));
    p.pickoff_day_night = static_cast<u8>(between(r, 1, 12) | (between(r, 1, 10) << 4));
    p.release_fastball = static_cast<u8>(between(r, 1, 10) | (between(r, 1, 10) << 4));
    p.arm = static_cast<std::uint32_t>(between(r, 3, 9));
    p.range = static_cast<std::uint32_t>(between(r, 3, 9));
    p.putouts[0] = static_cast<std::uint32_t>(between(r, 5, 30));
    p.assists[0] = static_cast<std::uint32_t>(between(r, 10, 45));
    p.errors[0] = static_cast<std::uint32_t>(between(r, 0, 4));
    p.at_bats[1] = static_cast<std::uint32_t>(starter ? between(r, 40, 80) : between(r, 0, 6));
    // About one hit in seven at-bats; a reliever with 6 or fewer gets none because the division
    // rounds down.
    p.hits[1] = p.at_bats[1].get() / 7;
    return p;
}

// A team of 14 batters and 11 pitchers drawn from `seed`.
inline void make_sim_team(TeamRecord& t, const UniverseRecord& u, std::uint32_t seed, u8 code, const char* stem,
                          int year = 1990) {
    // Entry k here and in SECOND describes the same batter. The first nine cover the regular
    // positions and the designated hitter, matching the k < 9 test in make_batter; the last five
    // are reserves.
    static constexpr int POS[14] = {POS_C, POS_1B, POS_2B, POS_3B, POS_SS, POS_LF, POS_CF, POS_RF, POS_DH,
                                    POS_C, POS_SS, POS_CF, POS_3B, POS_RF};
    static constexpr int SECOND[14] = {13, 15, 11, 11, 11, 10, 10, 10, 12, 14, 11, 10, 12, 12};
    // One generator serves the whole team in slot order, so an extra draw for one batter changes
    // every player after him, pitchers included.
    Random r(seed);
    make_new_team(t);
    t.name.set(stem);
    t.stem.set(stem);
    t.abbreviation.set(stem);
    t.team_code = code;
    t.league = team_in_league_b(code) ? 1 : 0;
    t.era_class = 0;
    for (int k = 0; k < 14; ++k) put_in_blocks(t, k, make_batter(r, k, POS[k], SECOND[k], year, code));
    // Pitchers follow the batters directly, in slots 14 to 24.
    for (int j = 0; j < 11; ++j) put_in_blocks(t, 14 + j, make_pitcher(r, j, year, code));
    // Done last, because the lineup can only be chosen once the players are in their slots.
    set_computer_lineup(u, t);
}

// Turns every player's season line into the league average: each batter's
// splits and each pitcher's splits hit, walk and strike out at exactly the
// rates of AVERAGE_RATES, with neutral form, clutch and day/night ratings
// (the other ratings and the fielding lines are kept).
inline void make_league_average(TeamRecord& t) {
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
        // The simulated block is left out, so its cleared lines stay as they are. The depth charts
        // are not rebuilt either and remain those chosen from the generated lines.
        for (int b : {BLOCK_HISTORICAL, BLOCK_DERIVED, BLOCK_IN_FORCE, BLOCK_CAREER}) {
            PlayerRecord& p = t.block[b].player[slot];
            if (player_is_empty(p)) continue;
            for (int s = 0; s < 2; ++s) {
                // These sizes keep the 30 to 70 split and make every product below divide by 10000
                // without remainder. For 3000 the singles, doubles, triples and home runs are 465,
                // 129, 15 and 66, or 675 hits; for 7000 the hits are 1575, the same 22.5 percent.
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
                    // Walks are not at-bats, so they come off the appearances: 3000 - 255 = 2745.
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
                // These would count as appearances beyond the ones that follow the rates, so
                // batters have them zeroed.
                p.hit_by_pitch = 0;
                p.sacrifices = 0;
            }
            // Form, clutch and day/night ratings at the neutral 7.
            p.streak = 7;
            p.clutch = 7;
            p.day_night = 7;
            p.pitch_clutch_streak = 0x77;
            // Only the low half is the day/night rating; the pickoff rating in the high half is
            // kept.
            set_lo_nibble(p.pickoff_day_night, 7);
        }
    }
}

inline std::unique_ptr<UniverseRecord> make_sim_universe() {
    auto u = std::make_unique<UniverseRecord>();
    // Fields not assigned below stay zero. This bytewise fill is valid only while the record is
    // plain data.
    std::memset(u.get(), 0, sizeof *u);
    u->directory.set("SIMTEST");
    u->display_name.set("SIM TEST");
    u->season_year = 1990;
    u->era_year = 1990;
    u->current_day = 60;
    u->opening_day = 0;
    u->last_regular_day = 180;
    u->games_per_team = 162;
    u->league_count = 2;
    for (auto& l : u->league) {
        // Zero is a real team code, the visitor's, so empty postseason places must be marked with
        // NO_TEAM instead of being left zeroed.
        std::memset(l.postseason, NO_TEAM, sizeof l.postseason);
        for (auto& e : l.schedule) blank_schedule_entry(e);
        for (int a = 0; a < 2; ++a) {
            for (int b = 0; b < 2; ++b) {
                // All four combinations of the first two indexes get the same rates, so no split
                // favours either side.
                for (int i = 0; i < 8; ++i) l.averages.rate[a][b][i] = static_cast<std::uint32_t>(AVERAGE_RATES[i]);
            }
        }
    }
    u->league[0].designated_hitter = 0;
    u->league[1].designated_hitter = 1;
    // The stems match those SimWorld gives its two teams, each in the league its team plays in.
    u->league[0].team_stems[0].set("VIS");
    u->league[1].team_stems[1].set("HOME");
    return u;
}

// A program state with two generated teams: the visitor (code 0) in the first
// league, the home team (code 0x21) in the second.
struct SimWorld {
    ProgramState ps;
    // The templates stay unplayed: games work on the copies in ps, and a test compares the home
    // team with its template to show that nothing changed.
    std::unique_ptr<TeamRecord> visitor_template = std::make_unique<TeamRecord>();
    std::unique_ptr<TeamRecord> home_template = std::make_unique<TeamRecord>();
    std::unique_ptr<UniverseRecord> universe_template;

    // The universe is built before the teams, whose lineups are chosen with it, and ps.universe is
    // allocated before reset, which assigns through the pointer.
    explicit SimWorld(std::uint32_t team_seed = 7) {
        ps.system = std::make_unique<SystemRecord>();
        default_system_record(*ps.system);
        universe_template = make_sim_universe();
        make_sim_team(*visitor_template, *universe_template, team_seed, 0x00, "VIS");
        // The offset gives the two teams different draws: the default seed 7 builds the home team
        // from 1007.
        make_sim_team(*home_template, *universe_template, team_seed + 1000, 0x21, "HOME");
        ps.universe = std::make_unique<UniverseRecord>();
        reset();
    }

    // Fresh copies of the teams and the universe, and a new game record set
    // up for a game of the given kind (not yet simulated).
    void reset() {
        *ps.universe = *universe_template;
        *ps.visiting_team = *visitor_template;
        *ps.home_team = *home_template;
    }

    // Call it after reset and after any change to the teams, since the codes are copied from them
    // here. It does not seed the generator; the caller does that before simulating.
    GameState& new_game(u8 kind = GAME_REGULAR, u8 night = 0) {
        GameState& g = allocate_game_state(ps, 6, 0);
        g.visitor_code = ps.visiting_team->team_code;
        g.home_code = ps.home_team->team_code;
        g.kind = kind;
        g.night = night;
        select_game_team_buffers(ps);
        return g;
    }
};

// Hashes the raw bytes of the object, xor first and then multiply, so byte order matters and
// overflow simply wraps at 64 bits. Padding and pointer values would count too, so it gives
// repeatable results only for plain records with settled padding.
template <typename T>
std::uint64_t fnv_hash(const T& record) {
    std::uint64_t h = 1469598103934665603ull;
    const u8* b = bytes_of(record);
    for (std::size_t i = 0; i < sizeof record; ++i) {
        h ^= b[i];
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace vb::simtest
