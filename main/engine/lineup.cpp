/*
 * Chooses who plays where, who bats when, who pitches and who sits out, and writes the result into
 * the team record, where 255 marks an empty place. A field choice puts the best-scored player at
 * one position after another, the batting order then rearranges those players together with their
 * positions, and the pitching staff is built from the pitchers, rotation first because the closer
 * and relief choices pass over its members. set_computer_lineup works from the historical ratings
 * and fills the reserve list beforehand, since its later choices skip reserve players.
 * set_computer_team_lineup starts from an empty reserve list, takes the field from the ratings in
 * force and settles the reserves near the end. The order of these calls matters, because a step
 * reads lists that an earlier one has written.
 */
#include "main/engine/lineup.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "generic/ratings.h"
#include "generic/rosters.h"
#include "generic/stats.h"
#include "generic/value_scores.h"
#include "main/era/eras.h"

namespace vb {

namespace {

using i64 = std::int64_t;

constexpr u8 NONE = 255;
constexpr int FIRST_RELIEF_OFFSET = 112;  // rotation place 0; places 5..12 run into the relief list

// Rejects 255 and other bytes outside the roster, so a list entry must pass this before it is used
// as an index.
bool valid(u8 p) { return p < TEAM_PLAYERS; }

const PlayerRecord& historical(const TeamRecord& t, int p) { return t.block[BLOCK_HISTORICAL].player[p]; }
const PlayerRecord& in_force(const TeamRecord& t, int p) { return t.block[BLOCK_IN_FORCE].player[p]; }

// The role comes from the historical block, even for a caller that compares players by the ratings
// in force.
bool is_position_player(const TeamRecord& t, int p) {
    return is_named_player(t, p) && historical(t, p).position != POS_P;
}
bool is_pitcher(const TeamRecord& t, int p) {
    return is_named_player(t, p) && historical(t, p).position == POS_P;
}

// Since p is compared as a plain number, passing NONE finds an empty place; list_has_room depends
// on that.
bool contains(const u8* list, int n, int p) {
    for (int i = 0; i < n; ++i) {
        if (list[i] == p) return true;
    }
    return false;
}

// Eras by the team's season year: 1 before 1893, 3 up to 1945, 6 from 1977 on.
int team_era(const TeamRecord& t) { return era_of_year(team_season_year(t)); }

// Score of a pitcher as a starter; lower is better. E is the "ENDURANCE" /
// "ERA" slider.
i64 starter_score(const TeamRecord& t, const PlayerRecord& p) {
    // At a slider of 50 the earned run average and x both count once; at 0 the average drops out
    // and x counts double, at 100 x drops out. x is subtracted, so endurance helps: 6 gives 800
    // and 5 gives 500, but 3 gives -1000, which adds 1000 to the score and pushes a short-stint
    // pitcher far down. Saves also count against a starter.
    const i64 e_slider = t.tendencies[2];
    const i64 e = p.endurance;
    i64 x;
    if (e >= 6) {
        x = 50 * e + 500;
    } else if (e < 4) {
        x = 1000 * e - 4000;
    } else {
        x = 100 * e;
    }
    return e_slider * static_cast<i64>(earned_run_average(p, 2)) / 50 +
           static_cast<i64>(opponent_on_base_average(p, 2)) + 10 * static_cast<i64>(p.saves) -
           static_cast<i64>(strikeout_ratio(p, 2)) - x * (100 - e_slider) / 50;
}

i64 closer_value(const PlayerRecord& p) {
    // A zero earned run average leaves the value undivided, which avoids a division by zero and
    // ranks such a pitcher high.
    const i64 v = (static_cast<i64>(p.saves) + static_cast<i64>(p.control)) * 100;
    const i64 era = earned_run_average(p, 2);
    return era > 0 ? v / era : v;
}

bool in_rotation(const TeamRecord& t, int p, int places) {
    for (int i = 0; i < places; ++i) {
        if (rotation_slot(t, i) == p) return true;
    }
    return false;
}

// Takes the best pitcher not yet in the first `places` rotation places, so a caller must empty
// those places before the first pick and store each pick before asking for the next. NONE means
// that no candidate is left.
u8 pick_starter(const TeamRecord& t, int places) {
    u8 choice = NONE;
    i64 choice_score = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!is_pitcher(t, p) || on_reserve_list(t, p) || in_rotation(t, p, places)) continue;
        const PlayerRecord& r = historical(t, p);
        const i64 score = starter_score(t, r);
        if (choice == NONE) {
            choice = static_cast<u8>(p);
            choice_score = score;
            continue;
        }
        const i64 ip = r.innings;
        const i64 choice_ip = historical(t, choice).innings;
        // Innings can outweigh the score. Against a choice with 200 innings, a better score wins
        // only with at least 160 innings, while a worse or equal score still wins with 260,
        // because 260 * 4 / 5 = 208 is above 200. The result therefore depends on the roster order
        // in which the pitchers are met.
        const bool take = score < choice_score ? ip >= choice_ip * 4 / 5 : choice_ip < ip * 4 / 5;
        if (take) {
            choice = static_cast<u8>(p);
            choice_score = score;
        }
    }
    return choice;
}

u8 choose_closer(const TeamRecord& t) {
    if (team_era(t) < 6) return NONE;  // no closer before 1977
    u8 choice = NONE;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!is_pitcher(t, p) || on_reserve_list(t, p) || in_rotation(t, p, ROTATION_SLOTS)) continue;
        if (choice == NONE) {
            choice = static_cast<u8>(p);
            continue;
        }
        // Appearances decide first, and closer_value only between pitchers of similar use. Against
        // a choice with 60 appearances, 47 is passed over (below 48), 48 to 75 are compared by
        // value, and 80 takes the place outright because 80 * 4 / 5 = 64 exceeds 60.
        const i64 a = historical(t, choice).appearances;
        const i64 b = historical(t, p).appearances;
        bool compare;
        if (b <= a) {
            if (b < a * 4 / 5) continue;
            compare = true;
        } else if (a >= b * 4 / 5) {
            compare = true;
        } else {
            choice = static_cast<u8>(p);
            continue;
        }
        if (compare && closer_value(historical(t, p)) > closer_value(historical(t, choice))) {
            choice = static_cast<u8>(p);
        }
    }
    return choice;
}

// Fills the first gap and returns false when there is none, which lets callers try one list after
// another. It does not look for duplicates; the caller checks that the player is not listed
// already.
bool add_to_list(u8* list, int n, u8 p) {
    for (int i = 0; i < n; ++i) {
        if (list[i] == NONE) {
            list[i] = p;
            return true;
        }
    }
    return false;
}

bool list_has_room(const u8* list, int n) { return contains(list, n, NONE); }

// Sum by which a designated hitter and a fielder are compared for the field.
i64 fielding_sum(const PlayerRecord& p) {
    return static_cast<i64>(p.arm) + static_cast<i64>(p.range) + fielding_percentage(p, 0) / 10;
}

// Steps 1..3 of the line-up choice for one arm, from the given block: the best
// player for every position (and the designated hitter), the designated
// hitter's swap into the field and the outfield rearrangement. Returns the
// remembered positions of the old order.
std::array<u8, 9> choose_field(TeamRecord& t, int dh, int arm, int block, bool skip_reserve) {
    // Copied before the positions are overwritten, because pick_lineup_for_hand needs the old
    // sequence to restore the batting places.
    std::array<u8, 9> remembered;
    std::memcpy(remembered.data(), t.positions[dh][arm], 9);
    u8* order = t.batting_order[dh][arm];
    u8* pos = t.positions[dh][arm];
    std::memset(order, NONE, 9);

    const auto record = [&](int p) -> const PlayerRecord& { return t.block[block].player[p]; };
    std::array<bool, TEAM_PLAYERS> placed{};
    const int last = dh ? POS_DH : POS_RF;
    // The choice is greedy: a player taken for an earlier position is out of reach for the later
    // ones, even where he would score higher.
    for (int position = POS_C; position <= last; ++position) {
        u8 best = NONE;
        i64 best_score = 0;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (placed[p] || !is_named_player(t, p) || record(p).position == POS_P) continue;
            if (skip_reserve && on_reserve_list(t, p)) continue;
            const i64 score = lineup_score(t, record(p), position, arm);
            if (best == NONE || score > best_score) {
                best = static_cast<u8>(p);
                best_score = score;
            }
        }
        // Within this function place position - 1 belongs to that position, and both
        // rearrangements below find players by this index. The position is written even when
        // nobody was found, so a gap keeps its place in the field.
        order[position - 1] = best;
        pos[position - 1] = static_cast<u8>(position);
        if (best != NONE) placed[best] = true;
    }
    if (!dh) {
        // Without a designated hitter the ninth place is the pitcher's and names nobody at this
        // stage.
        order[8] = NONE;
        pos[8] = POS_P;
    } else if (valid(order[8])) {
        // The designated hitter takes the field at his own position when he
        // fields it better than the player chosen there.
        const int own = record(order[8]).position;
        if (own >= POS_C && own <= POS_RF && valid(order[own - 1]) &&
            fielding_sum(record(order[8])) > fielding_sum(record(order[own - 1]))) {
            std::swap(order[8], order[own - 1]);
        }
    }
    // Outfield rearrangement: a natural outfielder placed at another outfield
    // position changes places with the player at his own position unless that
    // player is a natural there himself.
    for (int position = POS_LF; position <= POS_RF; ++position) {
        const u8 p = order[position - 1];
        if (!valid(p)) continue;
        const int own = record(p).position;
        if (own < POS_LF || own > POS_RF || own == position) continue;
        // An empty place at his own position does not stop the exchange; the gap then moves to the
        // position he leaves. A natural centre fielder standing in left thus goes to centre unless
        // a natural centre fielder is already there.
        const u8 other = order[own - 1];
        if (valid(other) && record(other).position == own) continue;
        std::swap(order[position - 1], order[own - 1]);
    }
    return remembered;
}

bool in_order(const TeamRecord& t, int dh, int arm, int p) { return contains(t.batting_order[dh][arm], 9, p); }

// Slot score of a player for batting place `place` (0-based) of an order.
i64 slot_score(const TeamRecord& t, const u8* order, int place, int p, int arm) {
    // Batting places are always judged by the historical ratings, also when the field was chosen
    // from the ratings in force.
    const PlayerRecord& r = historical(t, p);
    const i64 obp = on_base_average(r, arm);
    const i64 slg = slugging_average(r, arm);
    const i64 speed = player_speed(r);
    const i64 clutch = r.clutch;
    switch (place) {
    case 0:
        // The first place rewards reaching base, speed and steals, and subtracts slugging so that
        // power hitters are left for the middle of the order.
        return 2 * obp + 50 * speed + 15 * static_cast<i64>(r.stolen_bases) - slg;
    case 1: {
        i64 v = 2 * obp + slg + 30 * speed;
        if (speed < 6) v /= 2;
        const int bats = player_bats(r);
        // A second batter who bats like both of his neighbours keeps three quarters of his score,
        // 1000 becoming 750. The test needs places 0 and 2 to be settled already, which the
        // filling sequence in order_batting_lineup ensures.
        if (valid(order[0]) && valid(order[2]) && bats == player_bats(historical(t, order[0])) &&
            bats == player_bats(historical(t, order[2]))) {
            v = v * 3 / 4;
        }
        return v;
    }
    case 2:
    case 4:
        return obp + 2 * slg + 20 * clutch;
    case 3:
        return obp + 4 * slg + 20 * clutch;
    default:
        return obp + slg;
    }
}

void clear_list(u8* list, int n) { std::memset(list, NONE, static_cast<std::size_t>(n)); }

// Picks `count` players by `eligible` with the lowest `key`, the first of
// equals, into reserve places first..first+count-1.
template <typename Eligible, typename Key>
void mark_weakest(TeamRecord& t, int first, int count, Eligible eligible, Key key) {
    // Keeps a player from being picked twice, since `eligible` does not know about the picks made
    // in this call.
    std::array<bool, TEAM_PLAYERS> chosen{};
    for (int k = 0; k < count; ++k) {
        int best = -1;
        i64 best_key = 0;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (chosen[p] || !eligible(p)) continue;
            const i64 v = key(historical(t, p));
            if (best < 0 || v < best_key) {
                best = p;
                best_key = v;
            }
        }
        // With fewer eligible players than places, the remaining places keep what the caller put
        // there, which is NONE after its clearing.
        if (best < 0) return;
        chosen[best] = true;
        t.reserve_list[first + k] = static_cast<u8>(best);
    }
}

// A reserve place that is empty or names an empty player slot.
int free_reserve_place(const TeamRecord& t) {
    for (int i = 0; i < RESERVE_SLOTS; ++i) {
        const u8 r = t.reserve_list[i];
        if (!valid(r) || !is_named_player(t, r)) return i;
    }
    return -1;
}

}  // namespace

// Reads the record by byte offset because a rotation longer than five places continues in the
// relief list: place 5 is byte 117, the first reliever. The index is not checked.
u8 rotation_slot(const TeamRecord& team, int i) { return bytes_of(team)[FIRST_RELIEF_OFFSET + i]; }
void set_rotation_slot(TeamRecord& team, int i, u8 player) { bytes_of(team)[FIRST_RELIEF_OFFSET + i] = player; }

int team_season_year(const TeamRecord& team) {
    // The first named player alone decides the year, so a team of mixed seasons takes the era of
    // its lowest-numbered player. A team without named players gives 0.
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (is_named_player(team, p)) return historical(team, p).season_year;
    }
    return 0;
}

bool is_early_era_team(const TeamRecord& team) { return team_era(team) == 1; }

int league_uses_dh(const UniverseRecord& universe, const TeamRecord& team) {
    // League values other than 1 count as the first league. The result is also the first index of
    // the stored orders, positions and benches, so it has to stay 0 or 1.
    return universe.league[team.league == 1 ? 1 : 0].designated_hitter == 1 ? 1 : 0;
}

bool on_reserve_list(const TeamRecord& team, int player) {
    static_assert(sizeof team.reserve_list == RESERVE_SLOTS);
    return valid(static_cast<u8>(player)) && in_team_list(team, static_cast<u8>(player)) == 1;
}

// With arm 8 and range 6 a catcher gets 160 + 30 = 190, a shortstop 96 + 72 = 168 and a first
// baseman 60. The designated hitter falls to the default, so defence adds nothing to his score.
std::int64_t defensive_weight(const PlayerRecord& player, int position) {
    const i64 a = player.arm;
    const i64 r = player.range;
    switch (position) {
    case POS_C: return 20 * a + 5 * r;
    case POS_1B: return 10 * r;
    case POS_2B: return 5 * a + 10 * r;
    case POS_3B: return 10 * a + 8 * r;
    case POS_SS: return 12 * a + 12 * r;
    case POS_LF:
    case POS_RF: return 5 * a + 5 * r;
    case POS_CF: return 7 * a + 7 * r;
    default: return 0;
    }
}

std::int64_t lineup_score(const TeamRecord& team, const PlayerRecord& player, int position, int arm) {
    const i64 s = team.tendencies[0];  // "SPEED" / "POWER"
    const i64 h = team.tendencies[1];  // "DEFENSE" / "HITTERS"
    const i64 slg = slugging_average(player, arm);
    const i64 obp = on_base_average(player, arm);
    const i64 speed = player_speed(player);
    // With both sliders at 50, slugging 400, on-base 350 and speed 5, batting gives 400 + 400 =
    // 800, times 60 / 50 = 960; a defensive weight of 168 then makes 1128. The divisions are in
    // whole numbers, so changing their order changes results.
    i64 o = (slg * (100 - s) / 50 + (10 * speed + obp) * s / 50) * (h + 10) / 50 +
            h * defensive_weight(player, position) / 50;
    // Fit weighs more than most differences in ratings: a score of 1128 becomes 1328 at fit 0, 564
    // at fit 1 and 141 otherwise.
    switch (position_fit(player, position)) {
    case 0: o += 200; break;
    case 1: o /= 2; break;
    default: o /= 8; break;
    }
    // Few plate appearances discount the score, so a small sample does not displace a regular:
    // 1328 falls to 664 at 150 appearances, to 885 at 275 and to 996 at 400, and stays whole above
    // that.
    const i64 pa = plate_appearances(player, 2);
    if (pa <= 150) {
        o /= 2;
    } else if (pa <= 275) {
        o = o * 2 / 3;
    } else if (pa <= 400) {
        o = o * 3 / 4;
    }
    return std::max<i64>(o, 1);
}

void pick_lineup_for_hand(const UniverseRecord& universe, TeamRecord& team, int arm) {
    const int dh = league_uses_dh(universe, team);
    // Reserve players are skipped here, so the reserve list must be settled before this call.
    const std::array<u8, 9> remembered = choose_field(team, dh, arm, BLOCK_HISTORICAL, true);
    u8* order = team.batting_order[dh][arm];
    u8* pos = team.positions[dh][arm];

    // Bring the new line-up back into the old batting order where it can.
    for (int j = 0; j < 8; ++j) {
        // If the old first batter was the shortstop, the new shortstop moves to place 0 and the
        // player standing there takes his place. Player and position are swapped together, and the
        // search looks only at later places so that those already restored stay put. An old
        // position missing from the later places leaves place j as it is.
        if (pos[j] == remembered[j]) continue;
        for (int k = j + 1; k < 9; ++k) {
            if (pos[k] == remembered[j]) {
                std::swap(order[j], order[k]);
                std::swap(pos[j], pos[k]);
                break;
            }
        }
    }

    u8* bench = team.bench[dh][arm];
    clear_list(bench, TEAM_BENCH_SLOTS);
    int n = 0;
    // The bench is filled by roster number, not by quality; order_batting_lineup later brings its
    // best hitter to the front. Players left over when it is full are in no list of this arm.
    for (int p = 0; p < TEAM_PLAYERS && n < TEAM_BENCH_SLOTS; ++p) {
        if (!is_position_player(team, p) || on_reserve_list(team, p) || in_order(team, dh, arm, p)) continue;
        bench[n++] = static_cast<u8>(p);
    }
}

void pick_field_from_ratings(const UniverseRecord& universe, TeamRecord& team, int arm) {
    const int dh = league_uses_dh(universe, team);
    // The old positions are not used, so the places stay in field order until order_batting_lineup
    // runs. Reserve players compete here too.
    choose_field(team, dh, arm, BLOCK_IN_FORCE, false);

    u8* bench = team.bench[dh][arm];
    clear_list(bench, TEAM_BENCH_SLOTS);
    // With a designated hitter nine batters are in the order, and the last bench place is left
    // empty.
    const int places = dh ? TEAM_BENCH_SLOTS - 1 : TEAM_BENCH_SLOTS;
    for (int b = 0; b < places; ++b) {
        int best = -1;
        std::int32_t best_score = 0;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (!is_named_player(team, p) || in_force(team, p).position == POS_P) continue;
            if (in_order(team, dh, arm, p) || contains(bench, TEAM_BENCH_SLOTS, p)) continue;
            const std::int32_t score = player_season_score(in_force(team, p));
            if (best < 0 || score > best_score) {
                best = p;
                best_score = score;
            }
        }
        if (best < 0) break;
        bench[b] = static_cast<u8>(best);
    }
}

void order_batting_lineup(const UniverseRecord& universe, TeamRecord& team, int arm) {
    const int dh = league_uses_dh(universe, team);
    u8* order = team.batting_order[dh][arm];
    u8* pos = team.positions[dh][arm];
    // Places in the sequence they are filled: fourth, first, third, fifth, second, then sixth to
    // eighth. The more important places choose first, and the second waits for both of its
    // neighbours. The ninth gets whoever is left.
    static constexpr std::array<int, 8> TEMPLATE = {3, 0, 2, 4, 1, 5, 6, 7};
    std::array<bool, 9> fixed{};
    for (const int place : TEMPLATE) {
        int best = -1;
        i64 best_score = 0;
        for (int k = 0; k < 9; ++k) {
            // The pitcher's empty place is never a candidate. With eight fielders named, each of
            // the eight template places receives one, and the pitcher's place ends up ninth.
            if (fixed[k] || !valid(order[k])) continue;
            const i64 score = slot_score(team, order, place, order[k], arm);
            if (best < 0 || score > best_score) {
                best = k;
                best_score = score;
            }
        }
        // The displaced player goes to the place the chosen one came from and stays a candidate
        // for later places; his position moves with him.
        if (best >= 0 && best != place) {
            std::swap(order[place], order[best]);
            std::swap(pos[place], pos[best]);
        }
        fixed[place] = true;
    }

    u8* bench = team.bench[dh][arm];
    // Only the first bench place is ranked: values 30, 50, 40 become 50, 30, 40. An empty first
    // place starts at -1, so a named player further down can move into it.
    i64 best = valid(bench[0]) ? static_cast<i64>(production_times_factor(historical(team, bench[0]), arm)) : -1;
    for (int i = 1; i < TEAM_BENCH_SLOTS; ++i) {
        if (!valid(bench[i])) continue;
        const i64 v = production_times_factor(historical(team, bench[i]), arm);
        if (v > best) {
            std::swap(bench[0], bench[i]);
            best = v;
        }
    }
}

void trim_batters_to_limit(TeamRecord& team) {
    int count = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) count += is_position_player(team, p) ? 1 : 0;
    // At or under the limit the reserve list is left exactly as it was, including batters already
    // on it.
    if (count <= ACTIVE_BATTERS) return;
    // Never more than the reserve list's nine batter places.
    const int surplus = std::min(count - ACTIVE_BATTERS, RESERVE_BATTER_PLACES);
    // Only the batters' part of the list is rebuilt; the pitchers' part belongs to
    // trim_pitchers_to_limit.
    clear_list(team.reserve_list + RESERVE_BATTER_FIRST, RESERVE_BATTER_PLACES);
    mark_weakest(
        team, RESERVE_BATTER_FIRST, surplus, [&](int p) { return is_position_player(team, p); },
        [](const PlayerRecord& r) {
            // Playing time and hits keep a batter active: 500 at-bats with 150 hits give 1250,
            // against 250 for 100 at-bats with 30 hits.
            return static_cast<i64>(at_bats(r, 2)) + 5 * static_cast<i64>(hits(r, 2));
        });
}

void trim_pitchers_to_limit(TeamRecord& team) {
    int count = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) count += is_pitcher(team, p) ? 1 : 0;
    if (count <= ACTIVE_PITCHERS) return;
    const int surplus = std::min(count - ACTIVE_PITCHERS, RESERVE_PITCHER_PLACES);
    clear_list(team.reserve_list + RESERVE_PITCHER_FIRST, RESERVE_PITCHER_PLACES);
    mark_weakest(
        team, RESERVE_PITCHER_FIRST, surplus, [&](int p) { return is_pitcher(team, p); },
        [](const PlayerRecord& r) {
            // Saves protect relievers, who face fewer batters: 250 batters, 30 saves and 60
            // strikeouts give 670, where the same pitcher without saves would have 370.
            return static_cast<i64>(batters_faced(r, 2)) + 10 * static_cast<i64>(r.saves) +
                   2 * static_cast<i64>(pitcher_strikeouts(r, 2));
        });
}

void trim_roster_to_limits(TeamRecord& team) {
    trim_batters_to_limit(team);
    trim_pitchers_to_limit(team);
}

void set_pitching_staff(TeamRecord& team) {
    const bool early = is_early_era_team(team);
    const int places = early ? EARLY_ROTATION_SLOTS : ROTATION_SLOTS;
    // The places are emptied first because pick_starter passes over pitchers it finds in them; an
    // old name would otherwise keep its owner from being chosen again. In the early era this also
    // empties the start of the relief list.
    for (int i = 0; i < places; ++i) set_rotation_slot(team, i, NONE);
    for (int i = 0; i < places; ++i) set_rotation_slot(team, i, pick_starter(team, places));
    set_closer_and_relievers(team);
}

void set_closer_and_relievers(TeamRecord& team) {
    const int era = team_era(team);
    // The rotation must be final by now: its members are excluded both here and from the relief
    // lists below.
    const u8 closer = choose_closer(team);
    team.closer = closer;
    if (valid(closer)) {
        for (auto& r : team.relievers) {
            if (r == closer) r = NONE;
        }
        for (auto& r : team.second_relievers) {
            if (r == closer) r = NONE;
        }
    }

    // Before 1893 the first relief list holds the rotation's places 5..12.
    if (era >= 2) clear_list(team.relievers, 8);
    clear_list(team.second_relievers, 8);
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!is_pitcher(team, p) || p == closer || in_rotation(team, p, ROTATION_SLOTS)) continue;
        if (contains(team.relievers, 8, p)) continue;  // an early-era starter of the longer rotation
        const u8 id = static_cast<u8>(p);
        if (era <= 3) {  // before 1946
            if (on_reserve_list(team, p)) {
                add_to_list(team.second_relievers, 8, id);
            } else {
                // The result is not used, so a pitcher who finds the list full stays outside the
                // staff lists.
                add_to_list(team.relievers, 8, id);
            }
        } else if (historical(team, p).endurance < 4 || !list_has_room(team.relievers, 8)) {
            // In the later eras endurance separates the lists and the reserve list is not
            // consulted. Pitchers of endurance 4 or more overflow into the second list once the
            // first is full, in roster order.
            add_to_list(team.second_relievers, 8, id);
        } else {
            add_to_list(team.relievers, 8, id);
        }
    }
}

void place_new_player_in_lineup(const UniverseRecord& universe, TeamRecord& team) {
    const int dh = league_uses_dh(universe, team);
    // Counts the active players of one kind without p himself, so the result tells whether there
    // is room for him. It is recomputed for each new player because places given out earlier in
    // the loops change it.
    const auto active_others = [&](int p, bool pitchers) {
        int n = 0;
        for (int q = 0; q < TEAM_PLAYERS; ++q) {
            if (q == p || on_reserve_list(team, q)) continue;
            if (pitchers ? is_pitcher(team, q) : is_position_player(team, q)) ++n;
        }
        return n;
    };

    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!is_position_player(team, p)) continue;
        bool listed = on_reserve_list(team, p);
        for (int arm = 0; arm < 2 && !listed; ++arm) {
            // Being named for either arm is enough to count as placed; a new player is one that
            // neither arm nor the reserve list knows.
            listed = in_order(team, dh, arm, p) || contains(team.bench[dh][arm], TEAM_BENCH_SLOTS, p);
        }
        if (listed) continue;
        const u8 id = static_cast<u8>(p);
        if (active_others(p, false) < ACTIVE_BATTERS) {
            // Without a designated hitter the ninth place is not offered to a batter.
            const int order_places = dh ? 9 : 8;
            const int bench_places = dh ? TEAM_BENCH_SLOTS - 1 : TEAM_BENCH_SLOTS;
            for (int arm = 0; arm < 2; ++arm) {
                // A gap in the order is filled before the bench. The stored position of that place
                // is not changed, so the new player takes over the position of the gap, whatever
                // his own is.
                if (!add_to_list(team.batting_order[dh][arm], order_places, id)) {
                    add_to_list(team.bench[dh][arm], bench_places, id);
                }
            }
        } else {
            const int place = free_reserve_place(team);
            // With no free reserve place the player stays unlisted.
            if (place >= 0) team.reserve_list[place] = id;
        }
    }

    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (!is_pitcher(team, p)) continue;
        if (contains(team.rotation, ROTATION_SLOTS, p) || contains(team.relievers, 8, p) ||
            contains(team.second_relievers, 8, p) || team.closer == p) {
            continue;
        }
        const u8 id = static_cast<u8>(p);
        if (active_others(p, true) > ACTIVE_PITCHERS - 1) {
            if (!on_reserve_list(team, p)) {
                const int place = free_reserve_place(team);
                if (place >= 0) team.reserve_list[place] = id;
            }
        } else if (!add_to_list(team.rotation, ROTATION_SLOTS, id) && !add_to_list(team.relievers, 8, id) &&
                   !add_to_list(team.second_relievers, 8, id)) {
            // The closer's place is the last resort, reached only when the rotation and both
            // relief lists are full.
            team.closer = id;
        }
    }
}

void set_computer_lineup(const UniverseRecord& universe, TeamRecord& team) {
    // Runs first so that surplus players are already on the reserve list when the field, bench,
    // starters and closer are chosen.
    trim_roster_to_limits(team);
    pick_lineup_for_hand(universe, team, 0);
    pick_lineup_for_hand(universe, team, 1);
    order_batting_lineup(universe, team, 0);
    order_batting_lineup(universe, team, 1);
    set_pitching_staff(team);
    sync_dh_lineups(universe, team);
}

void set_computer_team_lineup(const UniverseRecord& universe, TeamRecord& team) {
    // An old reserve list would keep players out of the staff and distort the active counts in
    // place_new_player_in_lineup.
    clear_list(team.reserve_list, RESERVE_SLOTS);
    pick_field_from_ratings(universe, team, 0);
    pick_field_from_ratings(universe, team, 1);
    order_batting_lineup(universe, team, 0);
    order_batting_lineup(universe, team, 1);
    place_new_player_in_lineup(universe, team);
    // Rebuilds the rotation and relief lists after the placement above. Pitchers that step put on
    // the reserve list are thereby passed over as starters and closer.
    set_pitching_staff(team);
    choose_reserve_players(team);
    sync_dh_lineups(universe, team);
}

}  // namespace vb
