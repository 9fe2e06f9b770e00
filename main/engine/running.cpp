// Base running, scoring, earned runs and the play log.
#include <algorithm>
#include <cstdint>

#include "generic/stats.h"
#include "main/engine/simcore.h"

namespace vb {

namespace {

int slider(const TeamRecord& t, int offset) { return t.tendencies[offset - 328]; }

void count_batter(Sim& s, int counter) { count_box(s.g, s.bat(), counter, s.pa.batter); }
void count_batter_pair(Sim& s, int counter, int split) { count_box_pair(s.g, s.bat(), counter, s.pa.batter, split); }
void count_pitcher(Sim& s, int counter) { count_box(s.g, s.fld(), counter, s.pitcher()); }
void count_pitcher_pair(Sim& s, int counter, int split) { count_box_pair(s.g, s.fld(), counter, s.pitcher(), split); }

int pitcher_arm(Sim& s) { return player_throws(s.rated(s.fld(), s.pitcher())); }

int runner_speed(Sim& s, int base) { return player_speed(s.rated(s.bat(), s.g.bases[base][0])); }

// Counters of a batter's at bat and of the pitcher's batter faced.
void count_at_bat(Sim& s) { count_batter_pair(s, BOX_AT_BATS, pitcher_arm(s)); }
void count_batter_faced(Sim& s) { count_pitcher_pair(s, BOX_BATTERS_FACED, batter_side_vs_pitcher(s, s.pa.batter)); }

void put_batter_on(Sim& s, int base) {
    s.g.bases[base][0] = s.pa.batter;
    s.g.bases[base][1] = NO_PLAYER;
    s.g.bases[base][2] = s.pitcher();
}

}  // namespace

void update_base_bits(GameState& g) {
    g.occupied = static_cast<u8>((base_occupied(g, 1) ? 1 : 0) | (base_occupied(g, 2) ? 2 : 0) |
                                 (base_occupied(g, 3) ? 4 : 0));
}

int runners_on(const GameState& g) {
    return (base_occupied(g, 1) ? 1 : 0) + (base_occupied(g, 2) ? 1 : 0) + (base_occupied(g, 3) ? 1 : 0);
}

int lead_base(const GameState& g) {
    // Looked up by the bases taken rather than searched base by base: which
    // bases are taken cannot be foreseen.
    static constexpr std::uint8_t LEAD[8] = {0, 1, 2, 2, 3, 3, 3, 3};
    const unsigned taken = static_cast<unsigned>(base_occupied(g, 1)) | static_cast<unsigned>(base_occupied(g, 2)) << 1 |
                           static_cast<unsigned>(base_occupied(g, 3)) << 2;
    return LEAD[taken];
}

void clear_base(GameState& g, int base) {
    g.bases[base][0] = NO_PLAYER;
    g.bases[base][2] = NO_PLAYER;
}

void move_runner(GameState& g, int from, int to) {
    g.bases[to][0] = g.bases[from][0];
    g.bases[to][2] = g.bases[from][2];
    clear_base(g, from);
}

void record_out(Sim& s) {
    GameState& g = s.g;
    g.outs = static_cast<u8>(g.outs + 1);
    const u8 p = s.pitcher();
    if (!valid_player(p)) return;
    u8& ip = box_counter(g, s.fld(), BOX_INNINGS_PITCHED, p);
    int v = ip + 1;
    if (v % 10 == 3) v += 7;
    ip = static_cast<u8>(v);
}

void update_pitchers_of_record(Sim& s, int responsible) {
    GameState& g = s.g;
    const int b = s.bat();
    const int f = s.fld();
    const int own = g.runs[b] + s.pa.runs;
    const int other = g.runs[f];
    if (own == other) {
        g.pitcher_of_record[0] = NO_PLAYER;
        g.pitcher_of_record[1] = NO_PLAYER;
    } else if (own > other && g.pitcher_of_record[b] == NO_PLAYER && g.pitcher_of_record[f] == NO_PLAYER) {
        g.pitcher_of_record[b] = g.pitcher_at_half_start;
        g.pitcher_of_record[f] = static_cast<u8>(responsible);
    }
}

void score_runner(Sim& s, int base) {
    GameState& g = s.g;
    const u8 runner = g.bases[base][0];
    const u8 responsible = g.bases[base][2];
    if (runner == NO_PLAYER) return;
    s.pa.runs += 1;
    if (valid_player(responsible)) {
        count_box(g, s.fld(), BOX_RUNS_ALLOWED, responsible);
        if (g.recon_outs == 255) {
            count_box(g, s.fld(), BOX_EARNED_RUNS, responsible);
        } else if (s.earned_pending[responsible] > 0) {
            // A run the shadow replay scored before it happened for real.
            s.earned_pending[responsible] -= 1;
            count_box(g, s.fld(), BOX_EARNED_RUNS, responsible);
        }
    }
    if (valid_player(runner)) count_box(g, s.bat(), BOX_RUNS, runner);
    update_pitchers_of_record(s, responsible);
    clear_base(g, base);
}

void add_event_runs(Sim& s) {
    GameState& g = s.g;
    g.runs[s.bat()] = static_cast<u8>(g.runs[s.bat()] + s.pa.runs);
    g.half_runs = static_cast<u8>(g.half_runs + s.pa.runs);
}

void fifth_inning_rule(Sim& s, int side) {
    GameState& g = s.g;
    if (g.runs[side] > g.runs[1 - side]) g.pitcher_of_record[side] = g.current_pitcher[side];
}

void set_advance_field(Sim& s, int base_index, int value) {
    const int shift = 3 * base_index;
    s.pa.advance = (s.pa.advance & ~(7 << shift)) | ((value & 7) << shift);
}

void advance_all_runners(Sim& s) {
    GameState& g = s.g;
    s.pa.runs = 0;
    if (base_occupied(g, 3)) score_runner(s, 3);
    if (base_occupied(g, 2)) move_runner(g, 2, 3);
    if (base_occupied(g, 1)) move_runner(g, 1, 2);
    add_event_runs(s);
    update_base_bits(g);
}

int force_advance(Sim& s) {
    GameState& g = s.g;
    s.pa.runs = 0;
    if (base_occupied(g, 1)) {
        if (base_occupied(g, 2)) {
            score_runner(s, 3);
            move_runner(g, 2, 3);
        }
        move_runner(g, 1, 2);
    }
    put_batter_on(s, 1);
    update_base_bits(g);
    return s.pa.runs;
}

bool walk_off_reached(const Sim& s, int runs) {
    const GameState& g = s.g;
    // One test of the three together: the side at bat changes every half.
    return (s.bat() == 1) & (g.inning > 8) & (g.runs[0] < g.runs[1] + runs);
}

int advance_on_hit(Sim& s, int n) {
    GameState& g = s.g;
    const int R = slider(s.team(s.bat()), 340);
    s.pa.runs = 0;
    g.bases[0][0] = s.pa.batter;
    g.bases[0][1] = NO_PLAYER;
    g.bases[0][2] = s.pitcher();
    for (int step = 0; step < n; ++step) {
        // Mostly third base is empty: the call is made only for a runner.
        if (base_occupied(g, 3)) score_runner(s, 3);
        // Every runner moves up one base, from second down to the batter;
        // the base ahead of each is empty by then. An empty base's runner
        // byte already says nobody, so it is copied as it is, and the
        // responsible pitcher moves (and is emptied) by a mask: no branch on
        // which bases are taken.
        for (int b = 2; b >= 0; --b) {
            const unsigned stays = 0u - static_cast<unsigned>(!base_occupied(g, b));  // all ones for an empty base
            g.bases[b + 1][0] = g.bases[b][0];
            g.bases[b + 1][2] = static_cast<u8>((g.bases[b][2] & ~stays) | (g.bases[b + 1][2] & stays));
            g.bases[b][0] = NO_PLAYER;
            g.bases[b][2] = static_cast<u8>((NO_PLAYER & ~stays) | (g.bases[b][2] & stays));
        }
        clear_base(g, 0);
        if (n < 4 && walk_off_reached(s, s.pa.runs)) break;
    }
    s.pa.advance = n == 4 ? 2267 : 585 * n;

    const int F = s.pa.fielder;
    // The fielder's arm is looked up once, when first asked for: nothing
    // below changes who fields at F.
    int fielder_arm_value = -1;
    const auto arm = [&] {
        if (fielder_arm_value < 0) fielder_arm_value = fielder_arm(s, F);
        return static_cast<i64>(fielder_arm_value);
    };
    // Once the third out is made on the bases nobody runs any more.
    if (n == 1 && base_occupied(g, 3) && !s.pa.infield_hit && !walk_off_reached(s, s.pa.runs) && g.outs < 3) {
        const i64 speed = runner_speed(s, 3);
        if (static_cast<i64>(s.draw(1000)) < 75 * speed + 5 * R - 50 * arm() + 800) {
            if (static_cast<i64>(s.draw(1000)) < 75 * speed - 50 * arm() + 1100) {
                score_runner(s, 3);
            } else {
                record_out(s);
                credit_play(s, F, POS_C);
                clear_base(g, 3);
            }
            set_advance_field(s, 1, 3);
        }
    }
    if (n == 2 && base_occupied(g, 3) && !walk_off_reached(s, s.pa.runs) && g.outs < 3) {
        const i64 speed = runner_speed(s, 3);
        if (static_cast<i64>(s.draw(1000)) < 75 * speed + 5 * R - 50 * arm() + 500) {
            if (static_cast<i64>(s.draw(1000)) < 75 * speed - 50 * arm() + 600) {
                score_runner(s, 3);
            } else {
                record_out(s);
                credit_play(s, F, POS_C);
                clear_base(g, 3);
            }
            set_advance_field(s, 0, 3);
        }
    }
    if (n == 1 && base_occupied(g, 2) && !base_occupied(g, 3) && !s.pa.infield_hit &&
        !walk_off_reached(s, s.pa.runs) && g.outs < 3) {
        const i64 speed = runner_speed(s, 2);
        i64 c = 75 * speed + 5 * R - 50 * arm() + 600;
        if (F == POS_LF) c /= 20;
        if (F == POS_CF) c /= 5;
        if (static_cast<i64>(s.draw(1000)) < c) {
            i64 h = 75 * speed - 50 * arm() + 900;
            if (F == POS_CF) h = h * 2 / 3;
            if (F == POS_LF) h /= 2;
            if (static_cast<i64>(s.draw(1000)) < h) {
                move_runner(g, 2, 3);
                set_advance_field(s, 0, 2);
            } else {
                record_out(s);
                credit_play(s, F, POS_3B);
                clear_base(g, 2);
                set_advance_field(s, 0, 3);
            }
        }
    }
    update_base_bits(g);
    if (s.mode == 1 && n != 4 && g.runs[0] < g.runs[1] + s.pa.runs) {
        return g.runs[0] - g.runs[1] + 1;
    }
    return s.pa.runs;
}

void hit_for_bases(Sim& s, int n) {
    GameState& g = s.g;
    const int runs = advance_on_hit(s, n);
    s.pa.runs = runs;
    add_event_runs(s);
    const int side = batter_side_vs_pitcher(s, s.pa.batter);
    const int arm = pitcher_arm(s);
    count_pitcher_pair(s, BOX_BATTERS_FACED, side);
    count_batter_pair(s, BOX_AT_BATS, arm);
    if (!s.pa.error) {
        g.half_hits = static_cast<u8>(g.half_hits + 1);
        g.hits[s.bat()] = static_cast<u8>(g.hits[s.bat()] + 1);
        for (int i = 0; i < runs; ++i) count_batter(s, BOX_RUNS_BATTED_IN);
        count_batter_pair(s, BOX_HITS, arm);
        count_pitcher_pair(s, BOX_HITS_ALLOWED, side);
        if (n == 2) {
            count_batter_pair(s, BOX_DOUBLES, arm);
            count_pitcher_pair(s, BOX_DOUBLES_ALLOWED, side);
        } else if (n == 3) {
            count_batter_pair(s, BOX_TRIPLES, arm);
            count_pitcher_pair(s, BOX_TRIPLES_ALLOWED, side);
        } else if (n == 4) {
            count_batter_pair(s, BOX_HOME_RUNS, arm);
            count_pitcher_pair(s, BOX_HOME_RUNS_ALLOWED, side);
        }
    }
    const int F = s.pa.fielder;
    if (n == 1) {
        if (s.pa.error) {
            s.pa.code = PLAY_REACHES_ON_ERROR;
        } else if (s.pa.infield_hit) {
            s.pa.code = PLAY_INFIELD_SINGLE;
        } else if (F >= POS_LF && F <= POS_RF) {
            s.pa.code = F + 6;
        } else {
            // A single that no outfielder fielded (one the pitcher or the
            // catcher stopped) is named after the direction of the ball.
            s.pa.code = PLAY_SINGLE_LEFT + std::clamp(s.pa.direction, 0, 2);
        }
        return;
    }
    if (s.pa.error) {
        s.pa.code = PLAY_REACHES_SECOND_ON_ERROR;
        return;
    }
    // The direction of an extra-base hit is drawn only for a ball that an
    // outfielder fielded; any other fielder's is down the left-field line.
    // By fielder, the direction below the first bound, and the step for each
    // bound the draw reaches: left field 0, 1, 2 at 500 and 750; center
    // field 2, 3, 4 at 333 and 666; right field 6, 5, 4 at 500 and 750.
    // Counted rather than tested bound by bound, as the draw is fresh.
    struct Directions {
        int first, step, bound[2];
    };
    static constexpr Directions OUTFIELD[3] = {{0, 1, {500, 750}}, {2, 1, {333, 666}}, {6, -1, {500, 750}}};
    int d = 0;
    if (F >= POS_LF && F <= POS_RF) {
        const int r = static_cast<int>(s.draw(1000));
        const Directions& to = OUTFIELD[F - POS_LF];
        d = to.first + to.step * ((r >= to.bound[0]) + (r >= to.bound[1]));
    }
    s.pa.code = 16 + 7 * (n - 2) + d;
}

void walk(Sim& s, bool intentional) {
    GameState& g = s.g;
    const bool first = base_occupied(g, 1);
    const bool second = base_occupied(g, 2);
    const bool third = base_occupied(g, 3);
    // 513, 521 with first and second taken, 585 with the bases loaded: put
    // together from the bases rather than tested.
    const int forced_two = first & second;
    s.pa.advance = 513 + 8 * forced_two + 64 * (forced_two & third);
    const int runs = force_advance(s);
    add_event_runs(s);
    g.half_walks = static_cast<u8>(g.half_walks + 1);
    const int side = batter_side_vs_pitcher(s, s.pa.batter);
    count_pitcher_pair(s, BOX_BATTERS_FACED, side);
    count_pitcher_pair(s, BOX_WALKS_ALLOWED, side);
    for (int i = 0; i < runs; ++i) count_batter(s, BOX_RUNS_BATTED_IN);
    count_batter_pair(s, BOX_WALKS, pitcher_arm(s));
    s.pa.code = intentional ? PLAY_INTENTIONAL_WALK : PLAY_WALK;
}

void strikeout(Sim& s) {
    record_out(s);
    credit_play(s, POS_C, POS_C);
    const int side = batter_side_vs_pitcher(s, s.pa.batter);
    const int arm = pitcher_arm(s);
    count_pitcher_pair(s, BOX_BATTERS_FACED, side);
    count_pitcher_pair(s, BOX_PITCHING_STRIKEOUTS, side);
    count_batter_pair(s, BOX_AT_BATS, arm);
    count_batter_pair(s, BOX_STRIKEOUTS, arm);
    s.pa.code = PLAY_STRIKEOUT_2;
    s.pa.advance = 0;
}

void fly_out(Sim& s) {
    GameState& g = s.g;
    const int F = s.pa.fielder;
    const int R = slider(s.team(s.bat()), 340);
    s.pa.code = PLAY_FLY_OUT + F;
    s.pa.advance = 0;
    s.pa.runs = 0;
    if (base_occupied(g, 3) && g.outs < 2) {
        score_runner(s, 3);
        set_advance_field(s, 2, 3);
    }
    if (base_occupied(g, 2) && !base_occupied(g, 3) && g.outs < 2) {
        const i64 speed = runner_speed(s, 2);
        const i64 arm = fielder_arm(s, F);
        i64 c = 75 * speed + 5 * R - 50 * arm + 750;
        if (F == POS_CF) c /= 2;
        if (F == POS_LF) c /= 4;
        if (static_cast<i64>(s.draw(1000)) < c) {
            i64 f = 75 * speed - 50 * arm + 900;
            if (F == POS_CF) f = f * 2 / 3;
            if (F == POS_LF) f /= 2;
            if (static_cast<i64>(s.draw(1000)) < f) {
                move_runner(g, 2, 3);
                set_advance_field(s, 1, 1);
            } else {
                record_out(s);
                credit_play(s, F, POS_3B);
                clear_base(g, 2);
                set_advance_field(s, 1, 3);
            }
        }
    }
    const int runs = s.pa.runs;
    add_event_runs(s);
    record_out(s);
    credit_play(s, F, F);
    for (int i = 0; i < runs; ++i) {
        count_batter(s, BOX_RUNS_BATTED_IN);
        count_batter(s, BOX_SACRIFICES);
    }
    if (runs == 0) {
        count_at_bat(s);
        count_batter_faced(s);
    }
    update_base_bits(g);
}

void out_in_play(Sim& s) {
    GameState& g = s.g;
    const int F = s.pa.fielder;
    const int R = slider(s.team(s.bat()), 340);
    s.pa.runs = 0;
    s.pa.advance = 0;
    s.pa.code = s.pa.ground ? PLAY_GROUND_OUT + F : PLAY_POP_OUT + 9 * s.pa.air_type + F;

    bool double_play = false;
    bool loaded_force = false;
    bool second_to_third = false;
    bool first_to_second = false;
    bool batter_to_first = false;
    bool loaded_moves = false;

    // The force at second: the pivot man takes the throw. The second baseman
    // always throws to the shortstop; for any other fielder a draw of 499 or
    // less sends the throw to the shortstop, unless he fielded it himself.
    const auto force_at_second = [&](i64 dp_bonus) {
        int pivot = POS_2B;
        if (F == POS_2B) {
            pivot = POS_SS;
        } else if (s.draw(1000) <= 499 && F != POS_SS) {
            pivot = POS_SS;
        }
        credit_play(s, F, pivot);
        clear_base(g, 1);
        s.pa.advance = 515;
        const i64 chance = 25 * static_cast<i64>(fielder_arm(s, pivot)) + 25 * static_cast<i64>(fielder_arm(s, F)) + dp_bonus;
        if (static_cast<i64>(s.draw(1000)) < chance) {
            double_play = true;
            credit_double_play(s, F, pivot, POS_1B);
            count_batter(s, BOX_GROUNDED_INTO_DP);
            count_pitcher(s, BOX_DOUBLE_PLAYS_INDUCED);
            record_out(s);
            credit_play(s, pivot, POS_1B);
            s.pa.advance = 3;
        } else {
            batter_to_first = true;
        }
    };

    if (!s.pa.ground) {
        credit_play(s, F, F);
    } else if (g.outs >= 2) {
        credit_play(s, F, POS_1B);
    } else if (base_occupied(g, 3)) {
        const bool first = base_occupied(g, 1);
        const bool second = base_occupied(g, 2);
        if (first && second) {
            loaded_force = true;
            credit_play(s, F, POS_C);
            const i64 speed = runner_speed(s, 3);
            clear_base(g, 3);
            s.pa.advance = 713;
            const i64 chance = 25 * static_cast<i64>(fielder_arm(s, F)) + 25 * static_cast<i64>(fielder_arm(s, POS_C)) - 30 * speed;
            if (static_cast<i64>(s.draw(1000)) < chance) {
                double_play = true;
                credit_double_play(s, F, POS_C, POS_1B);
                count_batter(s, BOX_GROUNDED_INTO_DP);
                count_pitcher(s, BOX_DOUBLE_PLAYS_INDUCED);
                record_out(s);
                credit_play(s, POS_C, POS_1B);
                s.pa.advance = 201;
            } else {
                batter_to_first = true;
            }
            loaded_moves = true;
        } else if (second) {
            credit_play(s, F, POS_1B);
        } else if (first) {
            if (s.draw(1000) > 799) {
                credit_play(s, F, POS_1B);
                first_to_second = true;
            } else {
                const i64 speed3 = runner_speed(s, 3);
                force_at_second(200 - 30 * speed3);
            }
        } else {
            credit_play(s, F, POS_1B);
        }
    } else if (base_occupied(g, 1)) {
        if (base_occupied(g, 2)) second_to_third = true;
        if (s.draw(1000) > 799) {
            credit_play(s, F, POS_1B);
            first_to_second = true;
        } else {
            force_at_second(200);
        }
    } else {
        if (base_occupied(g, 2) && (F == POS_1B || F == POS_2B)) second_to_third = true;
        credit_play(s, F, POS_1B);
    }

    // A runner on third may try to score on the out.
    if (base_occupied(g, 3) && g.outs < 2 && !loaded_force && (s.pa.ground || s.pa.air_type == AIR_FLY) &&
        F != POS_P && F != POS_C) {
        const i64 speed = runner_speed(s, 3);
        const i64 arm = fielder_arm(s, F);
        bool goes;
        bool scores = false;
        if (s.pa.ground) {
            i64 h = 5 * R + 250 + 75 * speed - 50 * arm;
            const bool corner = F == POS_3B || F == POS_1B;
            if (corner) h /= 2;
            goes = static_cast<i64>(s.draw(1000)) < h;
            if (goes) {
                i64 o = 600 + 75 * speed - 50 * arm;
                if (corner) o = o * 2 / 3;
                scores = static_cast<i64>(s.draw(1000)) < o;
            }
        } else {
            goes = static_cast<i64>(s.draw(1000)) < 5 * R + 600 + 75 * speed - 50 * arm;
            if (goes) scores = static_cast<i64>(s.draw(1000)) < 900 + 75 * speed - 50 * arm;
        }
        if (goes) {
            if (scores) {
                score_runner(s, 3);
            } else {
                record_out(s);
                credit_play(s, F, POS_C);
                clear_base(g, 3);
            }
            set_advance_field(s, 2, 3);
        }
    }

    if (second_to_third && base_occupied(g, 2) && !base_occupied(g, 3)) {
        move_runner(g, 2, 3);
        set_advance_field(s, 1, 1);
    }
    if (first_to_second && base_occupied(g, 1) && !base_occupied(g, 2)) {
        move_runner(g, 1, 2);
        set_advance_field(s, 0, 1);
    }
    if (loaded_moves) {
        move_runner(g, 2, 3);
        move_runner(g, 1, 2);
    }
    if (batter_to_first && !base_occupied(g, 1)) put_batter_on(s, 1);

    if (double_play) s.pa.code = PLAY_GROUND_INTO_DP;
    const int runs = s.pa.runs;
    add_event_runs(s);
    record_out(s);
    count_batter_faced(s);
    count_at_bat(s);
    if (!double_play) {
        for (int i = 0; i < runs; ++i) count_batter(s, BOX_RUNS_BATTED_IN);
    }
    update_base_bits(g);
}

void dispatch_result(Sim& s, int outcome, bool intentional) {
    GameState& g = s.g;
    switch (outcome) {
    case OUT_SINGLE: hit_for_bases(s, 1); break;
    case OUT_DOUBLE: hit_for_bases(s, 2); break;
    case OUT_TRIPLE: hit_for_bases(s, 3); break;
    case OUT_HOME_RUN: hit_for_bases(s, 4); break;
    case OUT_WALK: walk(s, intentional); break;
    case OUT_STRIKEOUT: strikeout(s); break;
    case OUT_FLY_OUT: fly_out(s); break;
    default: out_in_play(s); break;
    }
    const int f = s.fld();
    // The pitch count holds at 255 rather than wrapping back to a fresh arm.
    const int pitches = static_cast<int>(s.draw(7)) + 1;
    g.pitch_count[f] = static_cast<u8>(std::min(255, g.pitch_count[f] + pitches));
    const u8 p = g.current_pitcher[f];
    if (valid_player(p)) g.pitches[f][p] = static_cast<u8>(std::min(255, g.pitches[f][p] + pitches));
    log_play(s, s.pa.code, s.pa.advance);
}

// ---------------------------------------------------------------------------
// Earned runs: after the first error of a half the half is replayed on the
// shadow bases as if it had been fielded cleanly; only the shadow's runs are
// earned.

void earned_run_start(Sim& s, bool erred_out) {
    GameState& g = s.g;
    if (g.recon_outs != 255) return;
    for (int b = 1; b <= 3; ++b) {
        g.shadow_bases[b][0] = g.bases[b][0];
        g.shadow_bases[b][1] = g.bases[b][1];
        g.shadow_bases[b][2] = g.bases[b][2];
    }
    g.recon_outs = static_cast<u8>(g.outs + (erred_out ? 1 : 0));
}

void earned_run_step(Sim& s, int outcome) {
    GameState& g = s.g;
    if (g.recon_outs == 255 || g.recon_outs >= 3) return;
    auto& sb = g.shadow_bases;
    const auto occupied = [&](int b) { return sb[b][0] != NO_PLAYER; };
    const auto empty = [&](int b) {
        sb[b][0] = NO_PLAYER;
        sb[b][2] = NO_PLAYER;
    };
    const auto move = [&](int from, int to) {
        sb[to][0] = sb[from][0];
        sb[to][2] = sb[from][2];
        empty(from);
    };
    // An earned run of the replay is charged at once while the pitcher has
    // allowed at least as many real runs; otherwise it waits for his next
    // real run of the half, so that no pitcher is charged an earned run that
    // never scored.
    const auto earned = [&](int b) {
        if (!occupied(b)) return;
        const u8 p = sb[b][2];
        if (valid_player(p)) {
            if (box_counter(g, s.fld(), BOX_EARNED_RUNS, p) < box_counter(g, s.fld(), BOX_RUNS_ALLOWED, p)) {
                count_box(g, s.fld(), BOX_EARNED_RUNS, p);
            } else if (s.earned_pending[p] < 255) {
                s.earned_pending[p] += 1;
            }
        }
        empty(b);
    };
    sb[0][0] = s.pa.batter;
    sb[0][2] = s.pitcher();
    if (outcome >= OUT_SINGLE && outcome <= OUT_HOME_RUN) {
        for (int step = 0; step <= outcome; ++step) {
            earned(3);
            for (int b = 2; b >= 0; --b) {
                if (occupied(b)) move(b, b + 1);
            }
            empty(0);
        }
        if (outcome == OUT_SINGLE) earned(3);
    } else if (outcome == OUT_WALK) {
        if (occupied(1)) {
            if (occupied(2)) {
                if (occupied(3)) earned(3);
                move(2, 3);
            }
            move(1, 2);
        }
        move(0, 1);
    } else if (outcome == OUT_FLY_OUT) {
        if (g.recon_outs < 2) earned(3);
        g.recon_outs = static_cast<u8>(g.recon_outs + 1);
    } else {
        g.recon_outs = static_cast<u8>(g.recon_outs + 1);
    }
}

// ---------------------------------------------------------------------------

void log_play(Sim& s, int code, int advance) {
    GameState& g = s.g;
    if (s.plays_logged >= LOG_PLAYS || g.logged_halves >= LOG_HALVES) return;
    const int h = g.logged_halves;
    if (s.plays_logged == 0) g.logged_inning[h] = g.inning;
    PlayLogEntry& e = g.play_log[h][s.plays_logged];
    set_log_side_pitcher(e, s.bat(), s.pitcher());
    set_log_outs_batter(e, std::min<int>(g.outs, 3), s.pa.batter);
    set_log_code(e, code);
    s.plays_logged += 1;
    // Each runner of the entry gets his advance; in the next entry (when there
    // is one) he stands on the base he reached, if he is still on base.
    PlayLogEntry* next = s.plays_logged < LOG_PLAYS ? &g.play_log[h][s.plays_logged] : nullptr;
    if (next) {
        for (int i = 0; i < 3; ++i) next->b[3 + i] = EMPTY_RUNNER;
    }
    // With nobody on base before the play (the empty runner is all ones) no
    // runner has an advance.
    static_assert(EMPTY_RUNNER == 0xFF);
    if ((e.b[3] & e.b[4] & e.b[5]) != EMPTY_RUNNER) {
        for (int i = 0; i < 3; ++i) {
            u8& r = e.b[3 + i];
            if (r == EMPTY_RUNNER) continue;
            const int moved = (advance >> (3 * i)) & 3;
            r = static_cast<u8>((r & 0x3F) | (moved << 6));
            if (next && i + moved < 3) next->b[3 + i + moved] = static_cast<u8>(r & 0x3F);
        }
    }
    if (next) {
        if (advance >= 512 && advance <= 2047) {
            const int base = (advance >> 9) & 3;
            if (base >= 1) next->b[2 + base] = static_cast<u8>(s.pa.batter & 0x3F);
        }
    }
}

}  // namespace vb
