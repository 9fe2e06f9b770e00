// A half inning: its set-up, then plate appearance after plate appearance,
// each a fixed sequence of chances (balk, pick-off, steals, passed ball, wild
// pitch, intentional walk, hit batsman, bunt) before the pitch outcome, its
// batted ball and the running that follows.
#include <algorithm>

#include "generic/stats.h"
#include "main/engine/figures.h"
#include "main/engine/simcore.h"

namespace vb {

namespace {

int slider(const TeamRecord& t, int offset) { return t.tendencies[offset - 328]; }

int pitcher_arm(Sim& s) {
    const u8 p = s.pitcher();
    return valid_player(p) ? player_throws(s.rated(s.fld(), p)) : 1;
}

int lead_runner_speed(Sim& s) {
    const int b = lead_base(s.g);
    return b == 0 ? 0 : player_speed(s.rated(s.bat(), s.g.bases[b][0]));
}

i64 below(Sim& s) { return static_cast<i64>(s.draw(1000)); }

// The batter's slot in the order, 255 when he holds none.
int slot_of(const GameState& g, int side, int player) {
    for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
        if (g.batting_order[side][slot] == player) return slot;
    }
    return 255;
}

// The situations in which try_steals sends a runner: a runner on second
// with third open and fewer than two out, or a runner on first with second
// open.
bool steal_possible(const GameState& g) {
    return (base_occupied(g, 2) && !base_occupied(g, 3) && g.outs < 2) || (base_occupied(g, 1) && !base_occupied(g, 2));
}

// The situation in which bunt_decision may call for a bunt: a runner on first
// and fewer than two out.
bool bunt_possible(const GameState& g) { return base_occupied(g, 1) && g.outs <= 1; }

// A chance of the game's memo (EventChanceMemo), computed when not yet
// taken and kept while ps.engine_caches is set.
template <class Compute>
i64 kept_chance(Sim& s, std::int32_t& kept, Compute compute) {
    if (kept != EventChanceMemo::CHANCE_UNKNOWN) return kept;
    const i64 v = compute();
    if (s.ps.engine_caches) kept = static_cast<std::int32_t>(v);
    return v;
}

}  // namespace

void start_half_inning(Sim& s) {
    GameState& g = s.g;
    for (auto& base : g.bases) {
        base[0] = NO_PLAYER;
        base[2] = NO_PLAYER;
    }
    const int h = g.logged_halves;
    if (h < LOG_HALVES) {
        // A log half emptied here before and logged into again by the half
        // just played (it scored no run) holds runners only in the entries
        // of its plays and the one after the last; plays_logged still counts
        // them.
        // Fewer than a few such entries are emptied as a block of that many
        // (the entries past them are empty already); both blocks are
        // unrolled, so that no loop's end has to be foreseen.
        constexpr int FEW = 8;
        const int entries =
            s.ps.engine_caches && h == s.log_half_emptied ? std::min(s.plays_logged + 1, LOG_PLAYS) : LOG_PLAYS;
        PlayLogEntry* const half = g.play_log[h];
        if (entries <= FEW) {
#pragma GCC unroll 8
            for (int i = 0; i < FEW; ++i) {
                for (int b = 1; b <= 3; ++b) clear_log_runner(half[i], b);
            }
        } else {
#pragma GCC unroll 18
            for (int i = 0; i < LOG_PLAYS; ++i) {
                for (int b = 1; b <= 3; ++b) clear_log_runner(half[i], b);
            }
        }
        s.log_half_emptied = h;
    }
    g.occupied = 0;
    g.half_counter = static_cast<u8>(g.half_counter + 1);
    g.side_at_bat = static_cast<u8>((g.half_counter + 1) % 2);
    // The visitors' half starts the next inning; added rather than tested,
    // as the side changes every half.
    g.inning = static_cast<u8>(g.inning + (g.side_at_bat == 0 ? 1 : 0));
    g.outs = 0;
    g.recon_outs = 255;
    g.half_runs = 0;
    g.half_hits = 0;
    g.half_walks = 0;
    g.half_errors = 0;
    g.occupied = 0;
    s.plate_appearances = 0;
    s.pa = PlateAppearance{};
    for (auto& e : s.earned_pending) e = 0;
    defensive_replacements(s);
    g.pitcher_at_half_start = g.current_pitcher[s.bat()];
}

bool is_half_over(const Sim& s, int mode) {
    return s.g.outs > 2 || (mode == 1 && s.g.runs[0] < s.g.runs[1]);
}

bool try_balk(Sim& s) {
    GameState& g = s.g;
    // With the bases empty there is no balk and no draw.
    if (g.occupied == 0) return false;
    const u8 p = s.pitcher();
    if (!valid_player(p)) return false;
    const int f = s.fld();
    const PlayerRecord& P = s.rated(f, p);
    const i64 balks = P.balks.get();
    // Without balks of his own a 0 or 1 is drawn in their place; the chance
    // kept is that of his balks or of the 1.
    const i64 scaled = kept_chance(s, s.event_chances.balk[f][p], [&] {
        const i64 e = static_cast<i64>(figure_batters_faced(s, f, p)) * 450 / 1000;
        const i64 n = balks == 0 ? 1 : balks;
        return e != 0 ? n * 1000 / e : n;
    });
    const i64 d = balks != 0 || s.draw(2) != 0 ? scaled : 0;
    const i64 speed = lead_runner_speed(s);
    if (below(s) >= d * speed / 7) return false;
    advance_all_runners(s);
    count_box(g, s.fld(), BOX_BALKS, p);
    log_play(s, PLAY_BALK, 73);
    return true;
}

bool try_pickoff(Sim& s) {
    GameState& g = s.g;
    if (g.occupied == 0) return false;
    const u8 p = s.pitcher();
    if (!valid_player(p)) return false;
    const PlayerRecord& P = s.rated(s.fld(), p);
    const int lead = lead_base(g);
    // The lead runner's speed, from the lead base already found.
    i64 a = lead == 0 ? 0 : 10 * static_cast<i64>(player_speed(s.rated(s.bat(), g.bases[lead][0])));
    s.pa.fielder2 = POS_1B;
    // The lead runner draws the throw: with a runner on third the throw goes
    // there and no choice of second-base cover is drawn.
    if (base_occupied(g, 3)) {
        a /= 100;
        s.pa.fielder2 = POS_3B;
    } else if (base_occupied(g, 2)) {
        a /= 2;
        s.pa.fielder2 = s.draw(1000) >= 500 ? POS_SS : POS_2B;
    }
    if (below(s) >= a) return false;
    s.pa.fielder = POS_P;
    if (check_error(s)) {
        earned_run_start(s, false);
        advance_all_runners(s);
        s.pa.error = false;
        log_play(s, PLAY_THROW_AWAY, 73);
        return true;
    }
    if (below(s) >= 2 * static_cast<i64>(hi_nibble(P.pickoff_day_night))) return false;
    record_out(s);
    const u8 runner = g.bases[lead][0];
    if (valid_player(runner)) count_box(g, s.bat(), BOX_CAUGHT_STEALING, runner);
    clear_base(g, lead);
    credit_play(s, POS_P, s.pa.fielder2);
    update_base_bits(g);
    log_play(s, PLAY_PICK_OFF, 3 << (3 * (lead - 1)));
    return true;
}

void try_steals(Sim& s) {
    GameState& g = s.g;
    const int bat = s.bat();
    const int fld = s.fld();
    const u8 catcher = player_at_position(g, fld, POS_C);
    const u8 p = s.pitcher();
    // Nobody steals against a side that has no catcher or no pitcher.
    if (!valid_player(catcher) || !valid_player(p)) return;
    const PlayerRecord& C = s.rated(fld, catcher);
    const i64 arm = C.arm.get() & 0xFF;
    // The battery's other values are read only for a runner who may go.
    const auto rate = [&] { return static_cast<i64>(rate_per_1000(C.runners_thrown_out.get(), C.steal_attempts_against.get())); };
    const auto k = [&] { return static_cast<i64>(lo_nibble(s.rated(fld, p).release_fastball)); };
    const auto T = [&] { return static_cast<i64>(slider(s.team(bat), 341)); };

    // The runner's success draw comes first; only when it fails is the
    // catcher's error checked.
    const auto succeeds = [&](i64 chance) {
        if (below(s) < chance) return true;
        s.pa.fielder = POS_C;
        if (check_error(s)) {
            earned_run_start(s, false);
            return true;
        }
        return false;
    };

    if (base_occupied(g, 2) && !base_occupied(g, 3) && g.outs < 2) {
        const u8 runner = g.bases[2][0];
        const PlayerRecord& r = s.rated(bat, runner);
        const int diff = static_cast<int>(g.runs[bat]) - static_cast<int>(g.runs[fld]);
        if (player_speed(r) > arm + 2 && diff != 0 && diff != -1) {
            const i64 A = static_cast<i64>(r.stolen_bases.get()) + r.caught_stealing.get();
            const i64 half_rate = rate() / 2;
            const i64 pitcher_factor = 14 - k();
            i64 t = A * (T() / 10) / 5;
            t = t * (200 - (25 * arm + half_rate + 75) / 10) / 200;
            t = t * pitcher_factor / 7;
            if (below(s) < t) {
                count_box(g, fld, BOX_STEAL_ATTEMPTS_AGAINST, catcher);
                const i64 S = A == 0 ? 0 : static_cast<i64>(r.stolen_bases.get()) * 100 / A;
                i64 u = (S + 20) / 10 * (200 - (25 * arm + half_rate + 100) / 10) / 20;
                u = u * pitcher_factor / 7;
                if (succeeds(u)) {
                    move_runner(g, 2, 3);
                    count_box(g, bat, BOX_STOLEN_BASES, runner);
                    s.pa.error = false;
                    update_base_bits(g);
                    log_play(s, PLAY_STEAL_THIRD, 8);
                } else {
                    record_out(s);
                    count_box(g, bat, BOX_CAUGHT_STEALING, runner);
                    count_box(g, fld, BOX_RUNNERS_CAUGHT, catcher);
                    credit_play(s, POS_C, POS_3B);
                    clear_base(g, 2);
                    update_base_bits(g);
                    log_play(s, PLAY_CAUGHT_STEALING, 24);
                }
            }
        }
    }

    if (base_occupied(g, 1) && !base_occupied(g, 2)) {
        const u8 runner = g.bases[1][0];
        const PlayerRecord& r = s.rated(bat, runner);
        if (player_speed(r) + 2 >= arm) {
            const i64 A = static_cast<i64>(r.stolen_bases.get()) + r.caught_stealing.get();
            const i64 half_rate = rate() / 2;
            const i64 pitcher_factor = 14 - k();
            const i64 c = hi_nibble(s.rated(fld, p).pickoff_day_night);
            i64 t = (A + 10) * (T() / 10) / 10;
            t = t * (200 - (25 * arm + half_rate + 100) / 10) / 20;
            t = t * pitcher_factor / 7;
            t = t * (14 - c) / 7;
            if (below(s) < t) {
                count_box(g, fld, BOX_STEAL_ATTEMPTS_AGAINST, catcher);
                // A runner who never tried before has no record of success.
                const i64 S = A == 0 ? 0 : static_cast<i64>(r.stolen_bases.get()) * 140 / A;
                i64 u = S * (200 - (25 * arm + half_rate + 200) / 10) / 20;
                u = u * pitcher_factor / 7;
                if (succeeds(u)) {
                    move_runner(g, 1, 2);
                    count_box(g, bat, BOX_STOLEN_BASES, runner);
                    s.pa.error = false;
                    update_base_bits(g);
                    log_play(s, PLAY_STEAL_SECOND, 1);
                } else {
                    record_out(s);
                    count_box(g, bat, BOX_CAUGHT_STEALING, runner);
                    count_box(g, fld, BOX_RUNNERS_CAUGHT, catcher);
                    const int side = batter_side_vs_pitcher(s, s.pa.batter);
                    credit_play(s, POS_C, side == 1 ? POS_2B : POS_SS);
                    clear_base(g, 1);
                    update_base_bits(g);
                    log_play(s, PLAY_CAUGHT_STEALING, 3);
                }
            }
        }
    }
}

bool try_passed_ball(Sim& s) {
    GameState& g = s.g;
    if (g.occupied == 0) return false;
    const int f = s.fld();
    const u8 catcher = player_at_position(g, f, POS_C);
    if (!valid_player(catcher)) return false;
    const i64 chance = kept_chance(s, s.event_chances.passed_ball[f][catcher], [&] {
        const PlayerRecord& C = s.rated(f, catcher);
        const i64 pb = C.passed_balls.get();
        const i64 games = C.games.get();
        return std::max<i64>(1, games == 0 ? pb * 1000 : pb * 1000 / (15 * games));
    });
    if (below(s) >= chance) return false;
    advance_all_runners(s);
    count_box(g, s.fld(), BOX_PASSED_BALLS, catcher);
    log_play(s, PLAY_PASSED_BALL, 73);
    return true;
}

bool try_wild_pitch(Sim& s) {
    GameState& g = s.g;
    if (g.occupied == 0) return false;
    const u8 p = s.pitcher();
    if (!valid_player(p)) return false;
    const int f = s.fld();
    const i64 chance = kept_chance(s, s.event_chances.wild_pitch[f][p], [&] {
        const i64 wp = s.rated(f, p).wild_pitches.get();
        const i64 bf = figure_batters_faced(s, f, p);
        return std::max<i64>(1, bf == 0 ? wp * 2000 : wp * 2000 / bf);
    });
    if (below(s) >= chance) return false;
    advance_all_runners(s);
    count_box(g, s.fld(), BOX_WILD_PITCHES, p);
    log_play(s, PLAY_WILD_PITCH, 73);
    return true;
}

// The conditions are tested in the order written and the draw is made only
// when all the others hold.
bool intentional_walk_decision(Sim& s) {
    GameState& g = s.g;
    const int bat = s.bat();
    const int lead = static_cast<int>(g.runs[bat]) - static_cast<int>(g.runs[s.fld()]);
    // Neither situation: nothing below is drawn.
    const bool first_open = g.occupied != 0 && !base_occupied(g, 1);
    const bool late = base_occupied(g, 3) && g.outs < 2 && g.inning >= 8 && lead >= 0 &&
                      (base_occupied(g, 1) != base_occupied(g, 2));
    if (!first_open && !late) return false;
    const PlayerRecord& B = s.rated(bat, s.pa.batter);
    const int arm = pitcher_arm(s);
    i64 a = 10 * static_cast<i64>(slider(s.team(bat), 337));
    const i64 slugging = figure_slugging(s, bat, s.pa.batter, arm);
    if (first_open) {
        const int slot = g.batting_slot[bat] == NO_PLAYER ? 0 : g.batting_slot[bat];
        const u8 next = g.batting_order[bat][(slot + 1) % LINEUP_SLOTS];
        a = a / 100 * slugging / 5;
        if (valid_player(next)) {
            const PlayerRecord& N = s.rated(bat, next);
            const i64 next_slugging = figure_slugging(s, bat, next, arm);
            if (next_slugging + 200 < slugging && (slugging > 400 || N.position == POS_P) && below(s) < a) return true;
        }
    }
    return late && slugging > 325 && B.position != POS_P && below(s) < a;
}

bool try_hit_batsman(Sim& s) {
    GameState& g = s.g;
    const u8 p = s.pitcher();
    if (!valid_player(p)) return false;
    // The chance is worked out afresh for every batter: its four terms are
    // each one player's count or memo figure, so it costs a few loads and a
    // division, where a chance kept per batter and pitcher would cost a
    // test that fails whenever the batter meets a pitcher for the first
    // time, which cannot be foreseen.
    const PlayerRecord& P = s.rated(s.fld(), p);
    const PlayerRecord& B = s.rated(s.bat(), s.pa.batter);
    // Two 16-bit counts times 1000 and two figures, each a sum of a few
    // 16-bit counts: both fit 32 bits, so the division is a 32-bit one.
    const std::uint32_t num = static_cast<std::uint32_t>(P.hit_batters.get()) + B.hit_by_pitch.get();
    const std::uint32_t den = figure_batters_faced(s, s.fld(), p) + figure_plate_appearances(s, s.bat(), s.pa.batter);
    i64 chance = den == 0 ? 0 : static_cast<i64>(num * 1000u / den);
    if (chance < 1) chance = 1;
    if (below(s) >= chance) return false;
    const bool first = base_occupied(g, 1);
    const bool second = base_occupied(g, 2);
    const bool third = base_occupied(g, 3);
    const int advance = first && second && third ? 585 : (first && second ? 521 : 513);
    const int runs = force_advance(s);
    add_event_runs(s);
    for (int i = 0; i < runs; ++i) count_box(g, s.bat(), BOX_RUNS_BATTED_IN, s.pa.batter);
    count_box(g, s.fld(), BOX_HIT_BATSMEN, p);
    count_box(g, s.bat(), BOX_HIT_BY_PITCH, s.pa.batter);
    log_play(s, PLAY_HIT_BY_PITCH, advance);
    if (s.ps.system->game_option_12 == 1 && s.rated(s.bat(), s.pa.batter).position != POS_P) {
        const int slot = slot_of(g, s.bat(), s.pa.batter);
        // A batter outside the order (a pinch hitter whose place a fielder
        // has taken) is not examined.
        if (slot != 255) {
            const int position = g.lineup_position[s.bat()][slot];
            if (position != LINEUP_PITCHER) {
                for (int i = 0; i < 10 && !s.injury_latch; ++i) injury_check(s, s.bat(), position);
            }
        }
    }
    return true;
}

bool bunt_decision(Sim& s) {
    GameState& g = s.g;
    if (!base_occupied(g, 1) || g.outs > 1) return false;
    const int bat = s.bat();
    const int arm = pitcher_arm(s);
    const PlayerRecord& B = s.rated(bat, s.pa.batter);
    const i64 S = slider(s.team(bat), 334);
    // The bunt value is worked out only when a draw is made against it.
    const auto value = [&] {
        const i64 runner_speed = player_speed(s.rated(bat, g.bases[1][0]));
        i64 v = S * 10 / 100;
        v = v * (1000 - static_cast<i64>(figure_on_base(s, bat, s.pa.batter, arm))) / 100;
        v = v * (1000 - static_cast<i64>(figure_slugging(s, bat, s.pa.batter, arm))) / 130;
        v = v * (14 - player_speed(B)) / 7;
        v = v * (14 - runner_speed) / 7;
        v = v * static_cast<i64>(B.bunt.get());
        v = g.outs == 1 ? v / 70 : v / 7;
        if (B.position == POS_P) v *= 10;
        return v;
    };
    if (!base_occupied(g, 3)) {
        return !late_lead_reached(g, s.fld()) && below(s) < value();
    }
    if (!base_occupied(g, 2) && figure_slugging(s, bat, s.pa.batter, arm) < 400) {
        const i64 Q = slider(s.team(s.fld()), 335);
        return below(s) < value() / 100 * Q / 50;
    }
    return false;
}

void bunt_play(Sim& s) {
    GameState& g = s.g;
    const PlayerRecord& B = s.rated(s.bat(), s.pa.batter);
    const i64 b = B.bunt.get();
    const i64 limit = b >= 10 ? 950 : 100 * b;
    const bool third = base_occupied(g, 3);
    s.pa.runs = 0;
    if (below(s) >= limit) {
        record_out(s);
        count_box_pair(g, s.fld(), BOX_BATTERS_FACED, s.pitcher(), batter_side_vs_pitcher(s, s.pa.batter));
        count_box_pair(g, s.bat(), BOX_AT_BATS, s.pa.batter, pitcher_arm(s));
        if (!third) {
            s.pa.fielder = s.draw(1000) >= 500 ? POS_C : POS_P;
            s.pa.fielder2 = s.draw(1000) >= 500 ? POS_2B : POS_SS;
            credit_putout_assist(s);
            update_base_bits(g);
            log_play(s, PLAY_STRIKEOUT, 0);
        } else {
            clear_base(g, 3);
            s.pa.fielder = POS_C;
            s.pa.fielder2 = POS_C;
            credit_putout_assist(s);
            update_base_bits(g);
            log_play(s, PLAY_SQUEEZE_OUT, 192);
        }
        return;
    }
    score_runner(s, 3);
    if (base_occupied(g, 2)) move_runner(g, 2, 3);
    if (base_occupied(g, 1)) move_runner(g, 1, 2);
    clear_base(g, 1);
    const int runs = s.pa.runs;
    add_event_runs(s);
    for (int i = 0; i < runs; ++i) count_box(g, s.bat(), BOX_RUNS_BATTED_IN, s.pa.batter);
    count_box(g, s.bat(), BOX_SACRIFICES, s.pa.batter);
    record_out(s);
    const i64 r = below(s);
    if (r < 300) {
        s.pa.fielder = POS_P;
        s.pa.fielder2 = POS_1B;
    } else if (r >= 600) {
        s.pa.fielder = POS_1B;
        s.pa.fielder2 = s.draw(1000) >= 800 ? POS_2B : POS_P;
    } else {
        s.pa.fielder = POS_C;
        s.pa.fielder2 = POS_1B;
    }
    credit_putout_assist(s);
    update_base_bits(g);
    log_play(s, third ? PLAY_SQUEEZE : PLAY_SACRIFICE, 73);
}

// Every routine that puts a runner on, moves him or takes him off brings the
// base bits up to date itself (start_half_inning empties them), so they are
// right when a plate appearance begins.
void play_plate_appearance(Sim& s) {
    GameState& g = s.g;
    s.pa.runs = 0;
    s.pa.at_plate = false;
    s.pa.pinch = false;
    manage_batter(s);
    // The fielding side's change before the batter never touches the
    // batting order, so the batter is known from here on.
    if (!s.pa.pinch) {
        // manage_batter has just put the batting slot inside the order.
        const int slot = g.batting_slot[s.bat()];
        s.pa.batter = g.batting_order[s.bat()][slot < LINEUP_SLOTS ? slot : slot % LINEUP_SLOTS];
    }
    s.pa.at_plate = true;
    check_pitcher_before_batter(s);

    s.pa.error = false;
    s.pa.fielder = NO_PLAYER;
    s.pa.fielder2 = NO_PLAYER;
    s.pa.infield_hit = false;
    if (!valid_player(s.pa.batter)) {
        // An empty place in the order bats as an out without a draw.
        record_out(s);
        return;
    }

    s.plate_appearances += 1;
    if (s.plate_appearances > HALF_INNING_PLATE_APPEARANCE_LIMIT) {
        strikeout(s);
        log_play(s, s.pa.code, s.pa.advance);
        return;
    }

    // In a walk-off half the game ends with the run that puts the home team
    // ahead: a balk, a pick-off throw error, a passed ball or a wild pitch that
    // scores it ends the plate appearance there, so no run is run out (and
    // credited) after the game is over.
    const auto won = [&] { return s.mode == 1 && g.runs[0] < g.runs[1]; };
    // A chance before the pitch moves runners only when it comes off, so the
    // base bits are brought up to date only then. With nobody on base (or,
    // for the steals, no runner who may go) a chance draws nothing and does
    // nothing, and is not tried.
    // Once the game is found not yet won, only a chance that came off can
    // win it (a steal scores no run), so it is looked at again only then.
    if (g.occupied != 0 && try_balk(s)) update_base_bits(g);
    if (won()) return;
    if (g.occupied != 0 && try_pickoff(s)) {
        update_base_bits(g);
        if (won()) return;
    }
    if (g.outs < 3 && steal_possible(g)) try_steals(s);
    if (g.outs >= 3) return;
    if (g.occupied != 0 && try_passed_ball(s)) {
        update_base_bits(g);
        if (won()) return;
    }
    if (g.occupied != 0 && try_wild_pitch(s)) {
        update_base_bits(g);
        if (won()) return;
    }
    // Both of the intentional walk's situations have a runner on.
    if (g.occupied != 0 && intentional_walk_decision(s)) {
        if (g.recon_outs != 255) earned_run_step(s, OUT_WALK);
        dispatch_result(s, OUT_WALK, true);
        return;
    }
    if (try_hit_batsman(s)) return;
    if (bunt_possible(g) && bunt_decision(s)) {
        bunt_play(s);
        return;
    }
    if (g.outs >= 3) return;

    int outcome = pitch_outcome(s, s.pa.batter);
    choose_batted_ball(s, outcome);
    outcome = convert_by_fielding(s, outcome);
    if (s.pa.pinch && outcome != OUT_WALK) {
        const int bat = s.bat();
        count_box(g, bat, BOX_PINCH_AT_BATS, s.pa.batter);
        if (outcome <= OUT_HOME_RUN) count_box(g, bat, BOX_PINCH_HITS, s.pa.batter);
        if (outcome == OUT_HOME_RUN) {
            count_box(g, bat, BOX_PINCH_HOME_RUNS, s.pa.batter);
            if (g.occupied == 7) g.pinch_grand_slam = 1;
        }
    }
    // The shadow replay runs only after the half's first error.
    if (g.recon_outs != 255) earned_run_step(s, outcome);
    if (outcome != OUT_HOME_RUN) {
        check_injuries_on_play(s);
        if (outcome != OUT_WALK && outcome != OUT_STRIKEOUT && check_error(s)) {
            earned_run_start(s, outcome == OUT_FLY_OUT || outcome == OUT_IN_PLAY);
            if (outcome == OUT_IN_PLAY) {
                if (s.draw(1000) < 700) {
                    outcome = OUT_SINGLE;
                } else {
                    outcome = s.draw(1000) >= 900 ? OUT_TRIPLE : OUT_DOUBLE;
                }
            } else if (outcome == OUT_FLY_OUT) {
                outcome = OUT_TRIPLE;
            }
        }
    }
    dispatch_result(s, outcome);
}

int play_half_inning(Sim& s, int mode) {
    GameState& g = s.g;
    s.mode = mode;
    start_half_inning(s);
    check_pitcher_at_inning_start(s);
    s.plays_logged = 0;
    const int bat = s.bat();
    const int runs_before = g.runs[bat];
    do {
        play_plate_appearance(s);
        count_warmup_pitches(g);
        if (s.status == 0x4000 && s.poll) s.status = s.poll(s.ps, s.poll_context);
    } while (!is_half_over(s, mode));

    const int f = s.fld();
    if (!pitcher_is_tired(s, f)) reset_bullpen_warmup(s, f);
    count_warmup_pitches(g);
    count_warmup_pitches(g);

    if (g.inning < LINE_SCORE_INNINGS) {
        line_score(g, LINE_VISITOR_RUNS + bat, g.inning) = g.runs[bat];
        line_score(g, LINE_VISITOR_HITS + bat, g.inning) = g.hits[bat];
        line_score(g, LINE_VISITOR_ERRORS + f, g.inning) = g.errors[f];
    }
    line_score(g, LINE_VISITOR_RUNS, 0) = g.runs[0];
    line_score(g, LINE_HOME_RUNS, 0) = g.runs[1];
    line_score(g, LINE_VISITOR_HITS, 0) = g.hits[0];
    line_score(g, LINE_HOME_HITS, 0) = g.hits[1];
    line_score(g, LINE_VISITOR_ERRORS, 0) = g.errors[0];
    line_score(g, LINE_HOME_ERRORS, 0) = g.errors[1];
    g.left_on_base[bat] = static_cast<u8>(g.left_on_base[bat] + runners_on(g));
    if (g.runs[bat] != runs_before && g.logged_halves < LOG_HALVES) g.logged_halves = static_cast<u8>(g.logged_halves + 1);
    if (g.inning == 5) fifth_inning_rule(s, f);
    return s.status;
}

}  // namespace vb
