#include "generic/ratings.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

#include "generic/ladders.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "generic/value_scores.h"

namespace vb {

namespace {

using i64 = std::int64_t;

constexpr i64 FIELD_MAX = 65535;

// Stores a value in a 16-bit counter. A rate of a tiny sample (one batter
// faced with a triple is 20000 percent of the norm) or a projection of such a
// rate can pass 65535; it is held at 65535 instead of wrapping to a small
// number, and a negative value is 0.
void store16(le16& field, i64 v) { field = static_cast<std::uint32_t>(std::clamp<i64>(v, 0, FIELD_MAX)); }

// The counter of event index 1..24.
template <typename Player>
auto& event_field(Player& p, int i) {
    using Field = std::remove_reference_t<decltype(p.hits[0])>;
    const int kind = (i - 1) % 6;
    const int split = ((i - 1) / 6) % 2;
    if (i <= 12) {
        Field* const batting[6] = {p.hits, p.doubles, p.triples, p.home_runs, p.walks, p.strikeouts};
        return batting[kind][split];
    }
    Field* const pitching[6] = {p.hits_allowed, p.doubles_allowed, p.triples_allowed,
                                p.home_runs_allowed, p.walks_allowed, p.pitching_strikeouts};
    return pitching[kind][split];
}

i64 event_value(const PlayerRecord& p, int i) { return event_field(p, i); }

bool is_batting_event(int i) { return i >= 1 && i <= 12; }
bool is_pitching_event(int i) { return i >= 13 && i <= 24; }
i64 norm_of(int i) { return LEAGUE_NORMS[(i - 1) % 6]; }
bool is_strikeout_event(int i) { return (i - 1) % 6 == 5; }

// ---------------------------------------------------------------------------
// Ageing tables, ages 20..49.
//
// Only a few rows are known in part: stolen bases, doubles (both splits) and
// pitching hits allowed (both splits), each for ages 20..27. The table is the
// smallest one that agrees with them: each known row holds its age-27 value
// from 28 on, and every other event (and every other age) is 100, no change.

constexpr int AGES = 30;
using AgeRow = std::array<std::uint8_t, AGES>;

constexpr AgeRow known_row(std::array<std::uint8_t, 8> first) {
    AgeRow row{};
    for (int a = 0; a < AGES; ++a) row[a] = first[a < 8 ? a : 7];
    return row;
}

constexpr AgeRow NO_AGEING = known_row({100, 100, 100, 100, 100, 100, 100, 100});
constexpr AgeRow STOLEN_BASE_AGEING = known_row({100, 100, 100, 100, 99, 98, 97, 96});
constexpr AgeRow DOUBLES_AGEING = known_row({109, 105, 100, 88, 73, 59, 51, 44});
constexpr AgeRow HITS_ALLOWED_AGEING = known_row({84, 87, 90, 95, 97, 103, 105, 104});

const AgeRow& ageing_row(int index) {
    switch (index) {
        case 0: return STOLEN_BASE_AGEING;
        case 2: case 8: return DOUBLES_AGEING;
        case 13: case 19: return HITS_ALLOWED_AGEING;
        default: return NO_AGEING;
    }
}

// Stolen bases of a season by speed rating 1..12.
constexpr std::array<i64, 13> STEALS_BY_SPEED = {0, 0, 0, 0, 1, 1, 2, 3, 5, 8, 13, 21, 34};

// The season-scale base of event index i.
i64 projection_base(const PlayerRecord& src, int i) {
    if (i == 0) return STEALS_BY_SPEED[std::clamp(player_speed(src), 1, 12)];
    if (is_batting_event(i)) return event_value(src, i) * norm_of(i) / 300;
    if (is_pitching_event(i)) return event_value(src, i) * norm_of(i) / 200;
    switch (i) {
        case 25: return src.range;
        case 26: return src.arm;
        case 27: return player_speed(src);
        case 28: return src.errors[0];
        case 29: return src.errors[1];
        default: return static_cast<i64>(src.games) * 145 / 100;
    }
}

// ---------------------------------------------------------------------------
// Trimming of a projected line. A side is one split of the batting line (at
// bats, hits, ...) or of the pitching line (batters faced, hits allowed, ...).

struct Side {
    le16* opportunities;  // at bats, or batters faced
    le16* hits;
    le16* doubles;
    le16* triples;
    le16* home_runs;
    le16* walks;
    bool pitching;

    i64 at_bats() const {
        const i64 o = *opportunities;
        return pitching ? std::max<i64>(0, o - *walks) : o;
    }
    i64 plate_appearances() const { return pitching ? i64{*opportunities} : i64{*opportunities} + *walks; }
    i64 average() const { return rate_per_1000(*hits, at_bats()); }
};

Side batting_side(PlayerRecord& p, int s) {
    return {&p.at_bats[s], &p.hits[s], &p.doubles[s], &p.triples[s], &p.home_runs[s], &p.walks[s], false};
}

Side pitching_side(PlayerRecord& p, int s) {
    return {&p.batters_faced[s], &p.hits_allowed[s], &p.doubles_allowed[s], &p.triples_allowed[s],
            &p.home_runs_allowed[s], &p.walks_allowed[s], true};
}

void add1(le16* f) { *f = static_cast<std::uint32_t>(*f) + 1; }
void sub1(le16* f) {
    if (*f > 0) *f = static_cast<std::uint32_t>(*f) - 1;
}

// Weighted trials on the current hits: a double, then a home run, then a
// triple, each taken with the chance count / hits.
le16* draw_extra_base_kind(Random& rng, const Side& side) {
    const std::uint32_t h = *side.hits;
    if (rng.random_below(h) < *side.doubles) return side.doubles;
    if (rng.random_below(h) < *side.home_runs) return side.home_runs;
    if (rng.random_below(h) < *side.triples) return side.triples;
    return nullptr;
}

// One more at bat and hit; false when the counters are full.
bool add_hit(Random& rng, const Side& side) {
    if (*side.opportunities >= FIELD_MAX || *side.hits >= FIELD_MAX) return false;
    add1(side.opportunities);
    add1(side.hits);
    if (le16* kind = draw_extra_base_kind(rng, side)) {
        if (*kind < FIELD_MAX) add1(kind);
    }
    return true;
}

void remove_hit(Random& rng, const Side& side) {
    if (le16* kind = draw_extra_base_kind(rng, side)) sub1(kind);
    sub1(side.hits);
}

void walk_cap(const Side& side) {
    while (*side.walks > 0 && side.plate_appearances() / *side.walks < 8) sub1(side.walks);
}

void average_floor(Random& rng, const Side& side, i64 floor) {
    while (side.average() < floor) {
        if (!add_hit(rng, side)) break;
    }
}

void average_ceiling(Random& rng, const Side& side, i64 ceiling) {
    while (side.average() > ceiling) remove_hit(rng, side);
    const i64 h = *side.hits;
    *side.doubles = static_cast<std::uint32_t>(std::min<i64>(*side.doubles, h / 2));
    *side.home_runs = static_cast<std::uint32_t>(std::min<i64>(*side.home_runs, h / 3));
    *side.triples = static_cast<std::uint32_t>(std::min<i64>(*side.triples, h / 5));
}

i64 total_at_bats(const Side (&sides)[2]) {
    if (!sides[0].pitching) return i64{*sides[0].opportunities} + *sides[1].opportunities;
    const i64 faced = i64{*sides[0].opportunities} + *sides[1].opportunities;
    return std::max<i64>(0, faced - *sides[0].walks - *sides[1].walks);
}

i64 total_hits(const Side (&sides)[2]) { return i64{*sides[0].hits} + *sides[1].hits; }

void whole_line_ceiling(Random& rng, const Side (&sides)[2], i64 limit) {
    while (rate_per_1000(total_hits(sides), total_at_bats(sides)) > limit) {
        const auto h = static_cast<std::uint32_t>(total_hits(sides));
        const int split = rng.random_below(h) < *sides[0].hits ? 0 : 1;
        remove_hit(rng, sides[split]);
    }
}

void home_run_cap(Random& rng, const Side (&sides)[2]) {
    for (;;) {
        const i64 hr = i64{*sides[0].home_runs} + *sides[1].home_runs;
        if (hr <= 0 || total_at_bats(sides) / hr > 10) break;
        const int split = rng.random_below(static_cast<std::uint32_t>(hr)) < *sides[0].home_runs ? 0 : 1;
        sub1(sides[split].home_runs);
        sub1(sides[split].hits);
    }
}

void trim_projected_line(Random& rng, PlayerRecord& p) {
    const Side bat[2] = {batting_side(p, 0), batting_side(p, 1)};
    for (const Side& side : bat) {
        walk_cap(side);
        average_floor(rng, side, 220);
        average_ceiling(rng, side, 370);
    }
    whole_line_ceiling(rng, bat, random_skewed(rng, 340, 350, 360, 7, 8));
    home_run_cap(rng, bat);

    const Side pitch[2] = {pitching_side(p, 0), pitching_side(p, 1)};
    if (p.position == POS_P) {
        for (const Side& side : pitch) {
            walk_cap(side);
            average_floor(rng, side, 220);
            average_ceiling(rng, side, 370);
        }
        if (p.endurance >= 7) {
            p.starts = random_skewed(rng, 10, 20, 30, 11, 6);
        } else if (p.endurance < 5) {
            p.starts = 0;
        } else {
            p.starts = random_skewed(rng, 5, 15, 25, 6, 11);
        }
        whole_line_ceiling(rng, pitch, 350);
    }
    home_run_cap(rng, pitch);
}

// A pitcher's projected line made consistent: a line with no batters faced
// gets a standard one, then batters faced are raised to at least one and a
// half times the hits and walks allowed, and hits allowed raised until they
// are at least a fifth of the batters faced.
void normalise_pitching_line(PlayerRecord& p) {
    if (p.batters_faced[0] + p.batters_faced[1] == 0) {
        p.batters_faced[0] = 200, p.batters_faced[1] = 500;
        p.walks_allowed[0] = 20, p.walks_allowed[1] = 50;
        p.pitching_strikeouts[0] = 30, p.pitching_strikeouts[1] = 75;
        p.hits_allowed[0] = 50, p.hits_allowed[1] = 125;
        p.doubles_allowed[0] = 8, p.doubles_allowed[1] = 20;
        p.triples_allowed[0] = 4, p.triples_allowed[1] = 10;
        p.home_runs_allowed[0] = 8, p.home_runs_allowed[1] = 20;
    }
    i64 s = 0;
    for (int k = 0; k < 2; ++k) {
        s += i64{p.hits_allowed[k]} + p.doubles_allowed[k] + p.triples_allowed[k] + p.home_runs_allowed[k] +
             p.walks_allowed[k];
    }
    // Worked in 64 bits and stored held at 65535, so an extreme line cannot
    // wrap a counter or keep the loop from ending.
    i64 bf0 = p.batters_faced[0], bf1 = p.batters_faced[1];
    while (2 * (bf0 + bf1) < 3 * s) bf0 += 10, bf1 += 25;
    i64 h0 = p.hits_allowed[0], h1 = p.hits_allowed[1];
    while (5 * s < bf0 + bf1) h0 += 2, h1 += 5, s += 7;
    store16(p.batters_faced[0], bf0);
    store16(p.batters_faced[1], bf1);
    store16(p.hits_allowed[0], h0);
    store16(p.hits_allowed[1], h1);
}

}  // namespace

int ageing_factor(int index, int age) {
    const int a = std::clamp(age, 20, 49) - 20;
    return ageing_row(index)[a];
}

int fold_projected_rating(std::int64_t e) {
    if (e <= 0) return 1;
    if (e > 12) e = 24 - e;
    // A stored rating far above 12 could reflect below 1; it is held at 1.
    return e < 1 ? 1 : static_cast<int>(e);
}

void derive_ratings_from_stats(PlayerRecord& source, PlayerRecord& target) {
    copy_player(source, target);
    target.endurance = source.endurance;
    target.clutch = source.clutch;
    target.day_night = source.day_night;
    target.streak = source.streak;
    target.pitch_clutch_streak = source.pitch_clutch_streak;
    target.pickoff_day_night = source.pickoff_day_night;
    target.release_fastball = source.release_fastball;
    target.curve_change = source.curve_change;
    set_lo_nibble(target.fourth_pitch, lo_nibble(source.fourth_pitch));
    set_lo_nibble(target.fourth_quality_flags, lo_nibble(source.fourth_quality_flags));

    const bool pitcher = source.position == POS_P;
    const i64 a = i64{source.at_bats[0]} + source.walks[0];
    const i64 c = i64{source.at_bats[1]} + source.walks[1];
    const i64 e = source.batters_faced[0];
    const i64 f = source.batters_faced[1];

    for (int i = 1; i <= 24; ++i) {
        const bool strikeout = is_strikeout_event(i);
        const bool split1 = ((i - 1) / 6) % 2 == 1;
        i64 value;
        if (is_batting_event(i) && a + c < 100) {
            value = !pitcher ? 90 : strikeout ? 200 : 50;
        } else if (is_pitching_event(i) && e + f < 100) {
            value = pitcher ? 110 : strikeout ? 30 : 300;
        } else {
            const i64 chances = is_batting_event(i) ? (split1 ? c : a) : (split1 ? f : e);
            const i64 rate = chances == 0 ? 0 : event_value(source, i) * 1000 / chances;
            value = rate * 100 / norm_of(i);
        }
        store16(event_field(target, i), value);
    }

    le16* const batted[5] = {&target.ground_balls, &target.ground_balls_pulled, &target.ground_balls_opposite,
                             &target.fly_balls_pulled, &target.fly_balls_opposite};
    const le16* const counts[5] = {&source.ground_balls, &source.ground_balls_pulled,
                                   &source.ground_balls_opposite, &source.fly_balls_pulled,
                                   &source.fly_balls_opposite};
    const i64 b = balls_in_play(source, 2);
    if (b > 20 && source.ground_balls > 0 && source.ground_balls < b) {
        for (int k = 0; k < 5; ++k) store16(*batted[k], i64{*counts[k]} * 100 / b);
    } else {
        constexpr i64 STANDARD[5] = {40, 15, 10, 20, 18};
        for (int k = 0; k < 5; ++k) *batted[k] = static_cast<std::uint32_t>(STANDARD[k]);
    }

    target.games = source.games < 146 ? 100u : static_cast<std::uint32_t>(i64{source.games} * 100 / 145);
}

void project_ratings(Random& rng, const PlayerRecord& source, PlayerRecord& target, int age) {
    const PlayerRecord src = source;  // the target may be the source itself

    for (int i = 0; i < EVENT_INDEXES; ++i) {
        const i64 b = projection_base(src, i);
        const i64 c = static_cast<i64>(rng.random_below(20)) + rng.random_below(20) + 81;
        const i64 d = ageing_factor(i, age);
        const i64 e = (b * ((c * d + c / 2) / 100) + b / 2) / 100;
        if (i == 0) {
            store16(target.stolen_bases, e);
        } else if (i <= 24) {
            store16(event_field(target, i), e);
        } else if (i == 25) {
            target.range = fold_projected_rating(e);
        } else if (i == 26) {
            target.arm = fold_projected_rating(e);
        } else if (i == 27) {
            set_player_speed(target, fold_projected_rating(e));
        } else if (i == 28 || i == 29) {
            const int slot = i - 28;
            target.putouts[slot] = 900;
            target.assists[slot] = 100;
            store16(target.errors[slot], e);
        } else {
            // Games are drawn by the target's position; the variation drawn
            // above for them is not used.
            target.games = target.position == POS_P ? random_skewed(rng, 10, 30, 70, 5, 7)
                                                    : random_skewed(rng, 45, 162, 162, 20, 0);
        }
    }

    if (src.position == POS_P) normalise_pitching_line(target);

    for (int s = 0; s < 2; ++s) target.at_bats[s] = target.walks[s] > 332 ? 0u : 333u - target.walks[s];
    target.batters_faced[1] = 500;

    const i64 sb = target.stolen_bases;
    target.caught_stealing = random_skewed(rng, static_cast<int>(sb * 10 / 100), static_cast<int>(sb * 30 / 100),
                                           static_cast<int>(sb * 50 / 100), 5, 6);

    trim_projected_line(rng, target);
    clamp_player_ratings(target);

    const i64 bip = balls_in_play(target, 2);
    store16(target.ground_balls, bip * src.ground_balls / 100);
    store16(target.ground_balls_pulled, bip * src.ground_balls_pulled / 100);
    store16(target.ground_balls_opposite, bip * src.ground_balls_opposite / 100);
    store16(target.fly_balls_pulled, bip * src.fly_balls_pulled / 100);
    store16(target.fly_balls_opposite, bip * src.fly_balls_opposite / 100);
}

void choose_reserve_players(TeamRecord& team) {
    const PlayerBlock& roster = team.block[BLOCK_HISTORICAL];
    const auto on_list = [](const u8* list, int n, int slot) { return std::find(list, list + n, slot) != list + n; };
    const auto spare_pitcher = [&](int j) {
        const PlayerRecord& p = roster.player[j];
        return player_slot_used(p) && p.position == POS_P && team.closer != j && !on_list(team.rotation, 5, j) &&
               !on_list(team.reserve_list, 15, j);
    };

    int pitchers = 0;
    for (const PlayerRecord& p : roster.player) {
        if (player_slot_used(p) && p.position == POS_P) ++pitchers;
    }

    int added = 0;
    for (int k = 0; k < TEAM_PLAYERS; ++k) {
        if (!spare_pitcher(k) || added >= pitchers - 10) continue;
        int weakest = -1;
        std::int32_t lowest = 0;
        for (int j = 0; j < TEAM_PLAYERS; ++j) {
            if (!spare_pitcher(j)) continue;
            const std::int32_t score = player_season_score(team.block[BLOCK_IN_FORCE].player[j]);
            if (weakest < 0 || score < lowest) weakest = j, lowest = score;
        }
        u8* free_place = std::find(team.reserve_list, team.reserve_list + 15, 255);
        if (free_place == team.reserve_list + 15) continue;
        *free_place = static_cast<u8>(weakest);
        ++added;
    }
}

}  // namespace vb
