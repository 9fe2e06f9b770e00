// The computer manager's pitching: when a pitcher tires or gets hit, when a
// save situation calls for the closer, warm-ups in pairs, and the rest given
// to the pitchers who leave.
#include <algorithm>
#include <cstdint>
#include <cstring>

#include "generic/stats.h"
#include "main/engine/bullpen.h"
#include "main/engine/gamesetup.h"
#include "main/era/eras.h"
#include "main/engine/simcore.h"

namespace vb {

namespace {

i64 yank_slider(Sim& s, int side) { return s.team(side).tendencies[331 - 328]; }

bool in_field(const Sim& s, int side) { return s.fld() == side; }

i64 runs_allowed_now(Sim& s, int side) {
    const u8 p = s.g.current_pitcher[side];
    return valid_player(p) ? box_counter(s.g, side, BOX_RUNS_ALLOWED, p) : 0;
}

bool is_starter(const GameState& g, int side) {
    return g.current_pitcher[side] != NO_PLAYER && g.current_pitcher[side] == g.starting_pitcher[side];
}

i64 runs_limit(Sim& s, int side) {
    const i64 Y = yank_slider(s, side);
    return is_starter(s.g, side) ? 2 * (Y / 25) + 1 : Y / 25 + 1;
}

// Warm-up units are kept signed: 255 is a warm-up not yet begun.
int units_of(u8 v) { return static_cast<std::int8_t>(v); }

// The batter the fielding side pitches to next: the one at the plate, or
// before the first batter of the half the one due up.
u8 batter_due(Sim& s) {
    const int b = s.bat();
    if (s.pa.at_plate) return s.pa.batter;
    const u8 slot = s.g.batting_slot[b];
    const int next = slot == NO_PLAYER ? 0 : (slot + 1) % LINEUP_SLOTS;
    return s.g.batting_order[b][next];
}

}  // namespace

int lead_of(const GameState& g, int side) { return static_cast<int>(g.runs[side]) - static_cast<int>(g.runs[1 - side]); }

bool is_trailing(const GameState& g, int side) { return g.runs[side] < g.runs[1 - side]; }

bool late_lead_reached(const GameState& g, int side) {
    const int v = std::max(0, static_cast<int>(g.inning) + lead_of(g, side) - 6);
    return v > 3;
}

bool either_side_late_lead_reached(const GameState& g) { return late_lead_reached(g, 1) || late_lead_reached(g, 0); }

// The loops over the lists are kept rolled: a pitching change comes a few
// times a game, between which its code leaves the instruction cache.
int count_available_relievers(const GameState& g, int side) {
    int n = 0;
#pragma GCC unroll 1
    for (const u8 p : g.relievers[side]) {
        if (valid_player(p) && !g.used[side][p]) ++n;
    }
#pragma GCC unroll 1
    for (const u8 p : g.second_relievers[side]) {
        if (valid_player(p) && !g.used[side][p]) ++n;
    }
    const u8 c = g.closer[side];
    if (valid_player(c) && !g.used[side][c]) ++n;
    return n;
}

int reliever_rest_need(Sim& s, int era, int side) {
    const int p = s.g.pitch_count[side];
    const int r = static_cast<int>(s.draw(1000));
    if (p < 80 - 10 * era) return r < 250 ? 130 : 0;
    if (p < 160 - 20 * era) return r >= 500 ? 130 : 0;
    if (p < 240 - 30 * era) return r >= 500 ? 131 : 130;
    if (p < 320 - 40 * era) return r >= 500 ? 132 : 131;
    if (p >= 400 - 50 * era) return 133;
    return r >= 500 ? 133 : 132;
}

void count_warmup_pitches(GameState& g) {
    // Mostly nobody is warming on either side: the four places are looked at
    // at once.
    std::uint32_t places;
    static_assert(sizeof places == sizeof g.warming && NO_PLAYER == 0xFF);
    std::memcpy(&places, g.warming, sizeof places);
    if (places == 0xFFFFFFFFu) return;
    for (int side = 0; side < 2; ++side) {
        for (int slot = 0; slot < 2; ++slot) {
            if (g.warming[side][slot] == NO_PLAYER) continue;
            // Units count up from the unstarted 255 and hold at 127.
            const int v = units_of(g.warmup_units[side][slot]);
            g.warmup_units[side][slot] = static_cast<u8>(std::min(127, v + 1));
        }
    }
}

bool reliever_ready(Sim& s, int side, int slot) {
    const u8 p = s.g.warming[side][slot];
    if (!valid_player(p)) return false;
    const int e = s.rated(side, p).endurance.get();
    const int needed = e <= 2 ? 2 : (e == 3 ? 3 : (e <= 6 ? 4 : 5));
    return units_of(s.g.warmup_units[side][slot]) >= needed - s.g.pitches[side][p] / 2;
}

void reset_bullpen_warmup(Sim& s, int side) {
    GameState& g = s.g;
    for (int slot = 0; slot < 2; ++slot) {
        const u8 p = g.warming[side][slot];
        if (valid_player(p) && reliever_ready(s, side, slot)) {
            const int units = std::max(0, units_of(g.warmup_units[side][slot]));
            g.pitches[side][p] = static_cast<u8>(std::min(255, g.pitches[side][p] + units));
        }
        g.warming[side][slot] = NO_PLAYER;
        g.warmup_units[side][slot] = 0;
    }
}

namespace {

// The common first part of the tiredness rules; 1 tired, 0 not tired, -1 go
// on to the rules that follow.
int tired_by_pitches(Sim& s, int side, bool& decided_no_runs) {
    const GameState& g = s.g;
    const i64 A = g.pitch_allowance[side];
    const i64 Y = yank_slider(s, side);
    const i64 d = g.pitch_count[side];
    const i64 gg = A * (Y + 150);
    decided_no_runs = false;
    if (d == 0) return 0;
    if (is_starter(g, side) && g.hits[1 - side] == 0) return 0;
    if (g.runs[1 - side] == 0) {
        decided_no_runs = true;
        return gg / 225 + gg / 2250 < d ? 1 : 0;
    }
    return gg / 225 < d ? 1 : -1;
}

}  // namespace

bool pitcher_is_tired(Sim& s, int side) {
    bool no_runs;
    const int t = tired_by_pitches(s, side, no_runs);
    if (t >= 0) return t == 1;
    return runs_allowed_now(s, side) > runs_limit(s, side);
}

namespace {

// The hits and walks of the half beyond which a pitcher in the field goes
// before the ninth are the slider's twenty-fifths plus these, by inning:
// (8 - inning) / 3.
constexpr std::uint8_t EARLY_INNING_EXTRA[9] = {2, 2, 2, 1, 1, 1, 0, 0, 0};

// The allowance, the slider and the counts are bytes, so every step of the
// limits is of small non-negative numbers and is taken unsigned in 32 bits,
// with the same results as in signed 64.
PitcherLimits take_pitcher_limits(Sim& s, int side) {
    const GameState& g = s.g;
    PitcherLimits k;
    const std::uint32_t A = g.pitch_allowance[side];
    const std::uint32_t Y = s.team(side).tendencies[331 - 328];
    k.pitches_limit = A * (Y + 150) / 225;
    k.per_25 = Y / 25;
    k.starter = is_starter(g, side);
    k.runs_limit = k.starter ? 2 * k.per_25 + 1 : k.per_25 + 1;
    return k;
}

// Whether the side's pitcher should go, for a side known to be in the field
// (FIELDING true) or either side. The checks at the start of an inning and
// before each batter ask it of the side in the field, so they take it inline
// with that test settled, and with the limits kept.
template <bool FIELDING>
[[gnu::always_inline]] inline bool should_go(Sim& s, int side) {
    const GameState& g = s.g;
    const std::uint32_t d = g.pitch_count[side];
    if (d == 0) return false;
    PitcherLimits taken;
    const PitcherLimits* k = &taken;
    if (FIELDING && s.ps.engine_caches) {
        PitcherLimitMemo& m = s.pitcher_limits;
        if (!m.taken[side]) {
            m.limits[side] = take_pitcher_limits(s, side);
            m.taken[side] = true;
        }
        k = &m.limits[side];
    } else {
        taken = take_pitcher_limits(s, side);
    }
    const bool starter = k->starter;
    if (starter && g.hits[1 - side] == 0) return false;
    const std::uint32_t pitches_limit = k->pitches_limit;
    if (FIELDING || in_field(s, side)) {
        // In the field the pitches are past the limit less ten whenever they
        // are past the limit itself (with or without the tenth part added
        // while the other side has not scored), so that test alone decides.
        if (pitches_limit < d + 10) return true;
        std::uint32_t l = k->per_25;
        if (g.inning < 9) l += EARLY_INNING_EXTRA[g.inning];
        if (static_cast<std::uint32_t>(g.half_hits) + g.half_walks > l) return true;
    } else if (g.runs[1 - side] == 0) {
        const std::uint32_t gg = static_cast<std::uint32_t>(g.pitch_allowance[side]) *
                                 (static_cast<std::uint32_t>(s.team(side).tendencies[331 - 328]) + 150);
        if (pitches_limit + gg / 2250 < d) return true;
    } else if (pitches_limit < d) {
        return true;
    }
    const u8 p = g.current_pitcher[side];
    const std::uint32_t allowed = valid_player(p) ? box_counter(g, side, BOX_RUNS_ALLOWED, p) : 0;
    if (allowed > k->runs_limit) return true;
    // The closer's call in the ninth; its parts past the inning are taken
    // together, one branch on the answer.
    if (g.inning != 9) return false;
    const int lead = lead_of(g, side);
    return (g.runs[1 - side] > 0) & (g.late_change[side] == 0) &
           (((lead >= 1) & (lead <= 3)) | ((lead == 0) & (side == 1))) & !starter;
}

}  // namespace

bool pitcher_should_go(Sim& s, int side) { return should_go<false>(s, side); }

bool starter_is_tired(Sim& s, int side) {
    const GameState& g = s.g;
    const i64 A = g.pitch_allowance[side];
    const i64 Y = yank_slider(s, side);
    const i64 d = g.pitch_count[side];
    const i64 gg = A * (Y + 150);
    if (g.runs[1 - side] == 0) return gg / 225 + gg / 2250 < d;
    return gg / 225 < d || runs_allowed_now(s, side) > 2 * (Y / 25) + 1;
}

namespace {

// Nobody of the side is warming up: only then does asking for relievers to
// warm change anything, so only then is it asked whether the pitcher should
// go (which changes nothing itself).
bool nobody_warming(const GameState& g, int side) {
    // Both places at once, one test.
    std::uint16_t places;
    static_assert(sizeof places == sizeof g.warming[side] && NO_PLAYER == 0xFF);
    std::memcpy(&places, g.warming[side], sizeof places);
    return places == 0xFFFFu;
}

}  // namespace

void check_pitcher_at_inning_start(Sim& s) {
    GameState& g = s.g;
    const int f = s.fld();
    const int lead = lead_of(g, f);
    if (nobody_warming(g, f) &&
        (should_go<true>(s, f) || (g.inning >= 9 && lead > 0 && !late_lead_reached(g, f)))) {
        need_reliever(s.ps, f, true);
    }
    if (g.pitch_count[f] == 0 || g.inning < 9) return;
    if (!((lead >= 1 && lead <= 3) || (lead == 0 && f == 1))) return;
    if (g.late_change[f]) return;
    if (is_starter(g, f) && !starter_is_tired(s, f)) return;
    reset_bullpen_warmup(s, f);
    if (need_reliever(s.ps, f, true) != NO_PLAYER && change_pitcher(s, f)) g.late_change[f] = 1;
}

void check_pitcher_before_batter(Sim& s) {
    GameState& g = s.g;
    const int f = s.fld();
    if (nobody_warming(g, f)) {
        if (!should_go<true>(s, f)) return;
        need_reliever(s.ps, f, true);
        // Nobody warming is nobody ready.
        if (nobody_warming(g, f)) return;
    }
    if (!reliever_ready(s, f, 0) && !reliever_ready(s, f, 1)) return;
    const i64 Y = yank_slider(s, f);
    const i64 b = static_cast<i64>(g.pitch_allowance[f]) * (Y + 150) / 200;
    const i64 c = g.pitch_count[f];
    const i64 B = static_cast<i64>(g.half_hits) + g.half_walks;
    if (c <= b) {
        if (g.inning >= 9) {
            if (c < b && B < 2) return;
        } else if (B <= Y / 25 || runs_allowed_now(s, f) <= Y / 25) {
            return;
        }
    }
    change_pitcher(s, f);
}

bool change_pitcher(Sim& s, int side) {
    GameState& g = s.g;
    const int n = count_available_relievers(g, side);
    if (n == 0) return false;
    if (n == 1 && (either_side_late_lead_reached(g) || (g.inning >= 8 && g.runs[0] == g.runs[1])) &&
        static_cast<i64>(g.pitch_count[side]) * 13 < static_cast<i64>(g.pitch_allowance[side]) * 10) {
        return false;
    }
    const u8 w0 = g.warming[side][0];
    const u8 w1 = g.warming[side][1];
    if (w0 == NO_PLAYER && w1 == NO_PLAYER) return false;

    // The departing pitcher's rest; a tired arm grows more tired but never
    // past 255, which would wrap into the injured range.
    const u8 old = g.current_pitcher[side];
    if (valid_player(old)) {
        PlayerRecord& r = s.rated(side, old);
        const int rest = reliever_rest_need(s, era_of_year(r.season_year.get()), side);
        r.condition = static_cast<u8>(r.condition == 0 ? rest : std::min(255, r.condition + (rest & 127)));
    }

    const int lead = lead_of(g, side);
    if (lead <= 0) {
        g.save_flag[side] = 0;
    } else if (lead <= 3) {
        g.save_flag[side] = 1;
    } else if (in_field(s, side)) {
        g.save_flag[side] = lead <= 2 + runners_on(g) ? 1 : 0;
    }

    u8 chosen;
    if (w0 == NO_PLAYER || w1 == NO_PLAYER) {
        chosen = w0 == NO_PLAYER ? w1 : w0;
    } else if (g.inning < 7 || !in_field(s, side)) {
        chosen = pitcher_stat_rank_key(s.rated(side, w0), 2) > pitcher_stat_rank_key(s.rated(side, w1), 2) ? w0 : w1;
    } else {
        const u8 batter = batter_due(s);
        const int split = valid_player(batter) ? std::min(1, player_bats(s.rated(s.bat(), batter))) : 1;
        chosen = pitcher_stat_rank_key(s.rated(side, w0), split) > pitcher_stat_rank_key(s.rated(side, w1), split) ? w0 : w1;
    }

    g.current_pitcher[side] = chosen;
#pragma GCC unroll 1
    for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
        if (g.lineup_position[side][slot] == LINEUP_PITCHER) g.batting_order[side][slot] = chosen;
    }
    g.used[side][chosen] = 1;
    record_player_in_game(g, side, chosen, 255, LINEUP_PITCHER, false);
    set_pitcher_stamina(s.ps, chosen, side, false);
    // A new pitcher and allowance: his limits are taken when next needed.
    s.pitcher_limits.taken[side] = false;
    reset_bullpen_warmup(s, side);
    if (in_field(s, side)) {
        g.half_runs = 0;
        g.half_hits = 0;
        g.half_walks = 0;
    }
    return true;
}

}  // namespace vb
