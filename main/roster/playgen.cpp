/*
 * Makes fictional players from random draws: first a record of ratings and rates, where 100 stands
 * for the norm, then a full season line computed from those rates. A body is drawn first, position
 * and workload follow from it, and hands, pitches, fielding, batting and tendencies build on what
 * is already stored, so the order of the steps matters. All draws come from one shared random
 * stream, and adding, dropping or moving one changes each value drawn after it. The name lists are
 * read from disk beforehand and passed in; when they are empty the names come out blank but the
 * rest of the player is still made.
 */
#include "main/roster/playgen.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "generic/ladders.h"
#include "generic/ratings.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

using i64 = std::int64_t;

// Per-position tables, indexed by the position code 0..8 (P, C, 1B, 2B, 3B,
// SS, LF, CF, RF). The handedness and fitness tables carry a tenth entry for
// the designated hitter.
constexpr std::array<int, 9> SPEED_BASE = {50, 55, 65, 75, 60, 70, 80, 85, 75};
constexpr std::array<int, 9> ARM_BASE = {60, 85, 50, 60, 80, 75, 75, 75, 75};
constexpr std::array<int, 9> RANGE_BASE = {55, 55, 60, 75, 70, 80, 75, 80, 75};
constexpr std::array<int, 9> POWER_BASE = {30, 75, 85, 60, 75, 55, 80, 60, 80};
constexpr std::array<int, 9> EYE_BASE = {30, 60, 65, 75, 70, 75, 70, 75, 70};
// Fielding averages in thousandths. They are used as their distance from 1000: shortstop's 965
// means 35 errors per 1000 chances in season_fielding.
constexpr std::array<int, 9> FIELDING_PER_MILLE = {950, 975, 975, 965, 960, 965, 975, 975, 975};
// Percentages by which the position scales each raw batting rate in batting_rates; 100 leaves the
// rate as it is. The row order must match the event order of the rate array there.
constexpr std::array<std::array<int, 9>, 6> BATTING_PERCENT = {{
    {55, 100, 100, 95, 105, 100, 105, 100, 100},   // singles
    {65, 105, 110, 95, 115, 95, 105, 80, 105},     // doubles
    {40, 40, 60, 135, 65, 100, 135, 125, 130},     // triples
    {20, 110, 145, 65, 105, 45, 130, 75, 130},     // home runs
    {55, 80, 150, 85, 95, 105, 110, 90, 100},      // walks
    {240, 105, 85, 85, 105, 95, 105, 95, 120},     // strikeouts
}};
// Chances out of 200, before build is taken into account: a shortstop of neutral build gets 40 +
// 20 = 60 of 200, or 30%.
constexpr std::array<int, 10> SWITCH_HITTER_BASE = {0, 10, 25, 40, 25, 40, 15, 20, 20, 15};
// Chances out of 100 of throwing left. The 0 for shortstops means that no draw can make one
// left-handed.
constexpr std::array<int, 10> LEFT_THROW_PERCENT = {35, 25, 70, 5, 10, 0, 25, 25, 25, 25};
// Typical games, the middle value of the draw that fills the ratings record's games.
constexpr std::array<int, 10> FITNESS_BASE = {35, 120, 140, 140, 140, 140, 140, 140, 140, 140};

// Candidates for the second position, by position 1..8.
constexpr std::array<std::array<u8, 5>, 8> SECOND_POSITION = {{
    {11, 10, 2, 4, 12},
    {11, 10, 4, 1, 14},
    {5, 2, 11, 4, 14},
    {11, 2, 2, 5, 1},
    {3, 4, 11, 12, 14},
    {7, 2, 8, 10, 4},
    {10, 10, 5, 4, 12},
    {7, 2, 6, 10, 4},
}};

// Steals by speed 1..12 (entry 0 for a speed of 0).
constexpr std::array<int, 13> STEAL_TABLE = {0, 0, 0, 0, 1, 1, 2, 3, 5, 8, 13, 21, 34};

// Batting-rate bounds of the draws: singles, doubles, triples, home runs,
// walks, strikeouts.
constexpr std::array<int, 6> BATTING_LOW = {70, 50, 0, 0, 30, 30};
// Rates in percent of the norm. For a pitcher's own batting the first four lower bounds are
// replaced by 0 in batting_rates.
constexpr std::array<int, 6> BATTING_HIGH = {130, 250, 400, 500, 300, 300};
// Pitching-rate bounds: hits, doubles, triples, home runs, walks, strikeouts.
constexpr std::array<int, 6> PITCHING_LOW = {80, 70, 70, 60, 40, 40};
constexpr std::array<int, 6> PITCHING_HIGH = {120, 130, 130, 140, 200, 200};

// Norms per 1000 plate appearances and the spreads of the season line's
// counts: hits, doubles, triples, home runs, walks, strikeouts.
constexpr std::array<int, 6> LINE_NORM = {243, 43, 5, 23, 90, 154};
// Percent either side of the computed count within which the season's figure is drawn.
constexpr std::array<int, 6> LINE_SPREAD = {20, 40, 40, 50, 25, 25};

// Games of a pitcher's season line by workload class 1..9.
constexpr std::array<int, 9> PITCHER_GAMES = {45, 40, 30, 27, 27, 27, 27, 27, 27};

// A season's fielding at the first position, per 100 games there: putouts,
// assists and double plays. Errors follow from the chances and the position's
// fielding average.
constexpr std::array<int, 9> PUTOUTS_PER_100 = {15, 700, 950, 220, 75, 190, 190, 270, 200};
// These and the putouts per 100 games add up to the chances from which errors are computed, so
// changing an entry changes the errors too.
constexpr std::array<int, 9> ASSISTS_PER_100 = {110, 65, 70, 300, 200, 310, 7, 6, 9};
constexpr std::array<int, 9> DOUBLE_PLAYS_PER_100 = {8, 8, 85, 65, 18, 65, 2, 2, 2};

// Pitch kinds of the +227 low nibble.
constexpr int PITCH_SLIDER = 4;
constexpr int PITCH_SINKER = 6;
constexpr int PITCH_SPLIT_FINGER = 7;
constexpr int PITCH_KNUCKLER = 9;

// How often the pitch-value draws are repeated to bring the rate value into
// -35..35 before the value itself is held at the nearer bound.
constexpr int MAX_RATE_VALUE_DRAWS = 1000;

// The argument is cast to unsigned, so n must be at least 1. Callers with a computed n see to that
// themselves, as pick_name does by testing for an empty list.
int below(Random& rng, i64 n) { return static_cast<int>(rng.random_below(static_cast<std::uint32_t>(n))); }

// Narrows the 64-bit intermediate values to the int that random_around takes; the middle value may
// lie outside low..high when it comes from a formula.
int around(Random& rng, i64 low, i64 typical, i64 high) {
    return random_around(rng, static_cast<int>(low), static_cast<int>(typical), static_cast<int>(high));
}

// Holds the value in 0..65535 before storing, so a negative result of a formula becomes 0 instead
// of wrapping round to a large count.
void store16(le16& field, i64 v) { field = static_cast<std::uint32_t>(std::clamp<i64>(v, 0, 65535)); }

int table_row(int position) { return std::clamp(position, 0, 8); }
int hand_row(int position) { return std::clamp(position, 0, 9); }

// A drawn body, position and workload class, tested against the wanted code
// before the rest of the player is made.
struct Frame {
    int height = 73;
    int weight = 190;
    int position = 0;
    int second = 0;
    int workload = 1;
    int h() const { return height - 73; }
    // Weight in steps of 5 from 190, less what the height accounts for, so positive means heavy
    // for his height. 75 inches and 210 give 20 / 5 - 2 = 2. The division drops the remainder
    // towards zero, so 187 still counts as 0 steps.
    int w() const { return (weight - 190) / 5 - (height - 73); }
};

// Two balanced sums of four draws each give the height, 66 to 80, and then a weight centred on
// that height.
void draw_body(Random& rng, Frame& f) {
    int a = below(rng, 5), b = below(rng, 5), c = below(rng, 4), d = below(rng, 4);
    f.height = 73 + a - b + c - d;
    // 78 does not occur as a height. The move comes before the weight draws, so the weight is
    // centred on 79.
    if (f.height == 78) f.height = 79;
    a = below(rng, 5);
    b = below(rng, 5);
    c = below(rng, 4);
    d = below(rng, 4);
    // A height of 73 with balanced draws gives 73 * 5 + 81 = 446, and 446 - 256 = 190. The sum in
    // brackets runs from 59 to 87, which gives weights of 120 up to 255; just the extreme 87 wraps
    // a second time, 516 - 512 = 4.
    f.weight = ((f.height + a - b + c - d) * 5 + 81) % 256;
    // Catches the wrapped value 4 and makes it a heavy player. The result fits the record's single
    // byte either way.
    if (f.weight < 100) f.weight = 250;
}

// Picks a position with weights that depend on the build. For a neutral body (h and w both 0) the
// weights are 40, 11 and seven times 7, in total 100: 40% pitchers, 11% catchers and 7% for each
// other position. Height favours pitchers strongly, weight for height favours catchers.
void draw_position(Random& rng, Frame& f) {
    const int h = f.h();
    const int w = f.w();
    std::array<int, 9> weight = {10 * h + 40, 2 * w + 11, h + w + 7,     7 - w - h,        7,
                                 7 - w - h,   h + 7,      h - w + 7,     h / 2 + w / 2 + 7};
    int total = 0;
    for (auto& x : weight) {
        // An extreme build can push a weight below 0; such a position counts as impossible instead
        // of reducing the total.
        x = std::max(x, 0);
        total += x;
    }
    // The third-base weight is always 7, so the total is never 0.
    const int r = below(rng, 1000) % total;
    int sum = 0;
    f.position = 8;
    for (int i = 0; i < 9; ++i) {
        // The first position whose running sum exceeds r wins. A position of weight 0 leaves the
        // sum unchanged and so cannot be picked.
        sum += weight[i];
        if (sum > r) {
            f.position = i;
            break;
        }
    }
}

void draw_second_position(Random& rng, Frame& f) {
    if (f.position == POS_P) {
        f.second = 0;
        return;
    }
    // Remainders 51..99 pass, so 49% of the batters have no real second position: it equals the
    // first.
    if (below(rng, 1000) % 100 > 50) {
        f.second = f.position;
        return;
    }
    const int r = below(rng, 100) % 20;
    // The height cancels out, leaving (weight - 190) / 5. At 190 s is 0 and the first two columns
    // cannot be reached: r of 0..13 gives column 2, 14..18 column 3 and 19 column 4. At 205 s is 3
    // and r of 0..2 goes to column 1; at 175 the same r goes to column 0.
    const int s = f.w() + f.h();
    int column;
    if (r < -s) {
        column = 0;
    } else if (r < s) {
        column = 1;
    } else if (r <= 13) {
        column = 2;
    } else if (r > 18) {
        column = 4;
    } else {
        column = 3;
    }
    // The table starts with the catcher, hence the - 1. Pitchers have returned above, so the index
    // cannot become negative.
    f.second = SECOND_POSITION[f.position - 1][column];
}

void draw_workload(Random& rng, Frame& f) {
    if (f.position != POS_P) {
        f.workload = 1;
        return;
    }
    const int r = below(rng, 1000);
    // Cumulative bounds out of 1000: class 1 takes 18%, class 2 takes 12%, class 7 is the most
    // common with 20%. A draw of 620 passes the bound 600, stays below 750 and gives class 6.
    static constexpr std::array<int, 8> limits = {180, 300, 400, 500, 600, 750, 950, 990};
    // Stands for draws of 990 and more, which no bound catches.
    f.workload = 9;
    for (int i = 0; i < 8; ++i) {
        if (r < limits[i]) {
            f.workload = i + 1;
            break;
        }
    }
}

bool frame_fits(const Frame& f, int code) {
    // An otherwise empty record is enough because wanted_position_fits reads just the position and
    // the endurance. Using that function keeps the generator and the outside test in agreement; if
    // it starts to read another field, the probe must carry that too.
    PlayerRecord probe{};
    probe.position = static_cast<u8>(f.position);
    probe.endurance = static_cast<std::uint32_t>(f.workload);
    return wanted_position_fits(probe, code);
}

// The position, second position and workload class the generator gives when
// no drawn frame fits in MAX_POSITION_DRAWS draws: the code's own position.
void place_frame_at(Frame& f, int code) {
    // Third base serves the code for any batter. Each position and workload chosen below passes
    // wanted_position_fits for its code: 7 lies above 5 for the heavy pitcher, 4 within 3..5 for
    // the middle one, 1 below 3 for the light one.
    int position = POS_3B;
    int workload = 1;
    if (code >= 0 && code <= 8) {
        position = code;
        if (code == POS_P) workload = 4;
    } else if (code == 10 || code == 12 || code == 21) {
        position = POS_LF;
    } else if (code == 11 || code == 20) {
        position = POS_2B;
    } else if (code >= 13 && code <= 15) {
        position = POS_C;
    } else if (code == WANTED_PITCHER_HEAVY) {
        position = POS_P;
        workload = 7;
    } else if (code == WANTED_PITCHER_MIDDLE) {
        position = POS_P;
        workload = 4;
    } else if (code == WANTED_PITCHER_LIGHT) {
        position = POS_P;
        workload = 1;
    }
    // Height and weight are left alone, so the player keeps the body of the last failed draw even
    // though his position was not derived from it.
    f.position = position;
    f.second = position;
    f.workload = workload;
}

std::string pick_name(Random& rng, const std::vector<std::string>& list) {
    // Must come before the draw, which needs a count of at least 1.
    if (list.empty()) return {};
    return list[below(rng, static_cast<i64>(list.size()))];
}

// The generated last name ends in "*": the name and the star, cut to the
// field's 12 characters with the twelfth becoming the star.
std::string starred_last_name(std::string name) {
    // A name of 11 letters keeps them all and gets the star as its twelfth character; one of 12
    // letters grows to 13, is cut back and loses its last letter to the star. An empty name
    // becomes a lone star.
    name += '*';
    if (name.size() > LAST_NAME_CHARS) {
        name.resize(LAST_NAME_CHARS);
        name.back() = '*';
    }
    return name;
}

// Draws in this order: the first-name list (random_below(100), drawn in
// every year, also when the second list's chance is 0), the first name, the
// one-in-20000 draw of the built-in last name, then, unless that draw hit,
// the last-name list (random_below(5), each list equally likely) and the
// name in it. An empty list gives an empty name without a draw.
void draw_name(Random& rng, const NameLists& names, int current_year, PlayerRecord& p) {
    // Percent chance of the second first-name list: 0 up to 2010, 25 in 2035, and held at 50 from
    // 2060 on.
    const int second_list_chance = std::clamp(current_year - 2010, 0, 50);
    const int list = below(rng, 100) < second_list_chance ? 1 : 0;
    std::string first = pick_name(rng, names.first[list]);
    if (first.size() > FIRST_NAME_CHARS) first.resize(FIRST_NAME_CHARS);
    std::string last;
    if (below(rng, 20000) == 0) {
        last = std::string(BUILT_IN_LAST_NAME);
    } else {
        last = pick_name(rng, names.last[below(rng, static_cast<i64>(names.last.size()))]);
    }
    p.first_name.set(first);
    p.last_name.set(starred_last_name(last));
}

// Second pitch (+227 low nibble) and its quality (+234 low nibble).
void draw_second_pitch(Random& rng, PlayerRecord& p, int workload) {
    // Shares out of 1000: 300 get a slider of quality 1 and 450 a better slider; the next 225
    // split into 30, 100, 70 and 25 for kinds 5 to 8. The last 25 can get a knuckler. Quality 1
    // marks the weakest pitch.
    const int r = below(rng, 1000);
    int kind = PITCH_SLIDER;
    int quality = 1;
    if (r < 300) {
        kind = PITCH_SLIDER;
        quality = 1;
    } else if (r < 750) {
        kind = PITCH_SLIDER;
        quality = around(rng, 3, 8, 12);
    } else if (r < 975) {
        // 5 screwball, 6 sinker, 7 split finger, 8 fork ball.
        kind = r < 780 ? 5 : r < 880 ? PITCH_SINKER : r < 950 ? PITCH_SPLIT_FINGER : 8;
        quality = around(rng, 3, 9, 12);
    } else if (workload >= 4 && (p.generation_flags & 0x04) == 0) {
        // Needs workload class 4 or more and a clear 0x04 mark, so generation_flags must be set
        // before this is called. Pitchers who fail the test keep the starting values, a slider of
        // quality 1.
        kind = PITCH_KNUCKLER;
        quality = around(rng, 5, 9, 12);
    }
    set_lo_nibble(p.fourth_pitch, kind);
    set_lo_nibble(p.fourth_quality_flags, quality);
}

// Fast ball and the two further pitches, and the rate value they give.
int draw_pitch_values(Random& rng, PlayerRecord& p, int workload) {
    // Set by draw_second_pitch, which must therefore run first; it takes part in the rate value
    // but is not redrawn here.
    const int quality = lo_nibble(p.fourth_quality_flags);
    int v = 0;
    for (int attempt = 0;; ++attempt) {
        // Class 1 pitchers draw from a higher range, so short relievers tend to throw harder.
        const int fast = workload == 1 ? around(rng, 7, 9, 12) : around(rng, 5, 8, 12);
        const int curve = below(rng, 1000) >= 160 ? around(rng, 4, 7, 12) : 1;
        const int change = below(rng, 1000) >= 350 ? around(rng, 4, 7, 12) : 1;
        set_hi_nibble(p.release_fastball, fast);
        set_lo_nibble(p.curve_change, curve);
        set_hi_nibble(p.curve_change, change);
        // Better pitches push v down, and a lower v means fewer hits and more strikeouts.
        // Qualities 9, 7, 7 and 8 give 243 / 8 = 30 and so the neutral 0; four twelves give 576 /
        // 8 = 72 and so -42, which is drawn again.
        v = 30 - (fast * fast + curve * curve + change * change + quality * quality) / 8;
        // Out of -35..35 the fast ball, curve and change-up are drawn again
        // (the second pitch and its quality stay): the loop redraws values the
        // test reads, and every round can pass, so it ends; the bound holds it
        // in any case.
        if (v >= -35 && v <= 35) break;
        if (attempt + 1 >= MAX_RATE_VALUE_DRAWS) {
            v = std::clamp(v, -35, 35);
            break;
        }
    }
    return v;
}

// Wins, losses and saves of a pitching line, and its complete games and
// shutouts when asked: the work follows the workload class (high classes
// start and finish games, class 1 saves them) and the decisions follow the
// earned run average.
// Decisions: about two starts in three and one relief outing in seven end
// in a decision, the share of wins falls with the earned run average (half at
// 4.00, within a quarter and three quarters); saves go to the short relievers
// (classes 1 and 2) and halve for an average above 4.50; complete games are
// 4% of the starts per class above 4 and shutouts a share of them, up to a
// half, that shrinks to none at 4.50.
void set_pitching_decisions(PlayerRecord& p, int workload, i64 games, i64 starts, bool complete_games) {
    // The average in hundredths, 400 for 4.00. It is computed from the record, so innings and
    // earned runs must be stored before the call.
    const i64 era = earned_run_average(p, 2);
    const i64 relief = std::max<i64>(games - starts, 0);
    if (complete_games) {
        const i64 cg = starts * std::max(0, workload - 4) * 4 / 100;
        store16(p.complete_games, cg);
        store16(p.shutouts, cg * std::max<i64>(0, 450 - era) / 900);
    }
    const int save_percent = workload <= 1 ? 35 : workload == 2 ? 15 : workload <= 5 ? 3 : 0;
    // A class 1 pitcher with 45 games of which 7 are starts has 38 relief games and 38 * 35 / 100
    // = 13 saves, or 6 when his average is above 4.50.
    i64 saves = relief * save_percent / 100;
    if (era > 450) saves /= 2;
    store16(p.saves, saves);
    const i64 decisions = starts * 65 / 100 + relief * 15 / 100;
    // At 3.00 the share is 50 + 100 / 8 = 62 percent. With 35 starts and no relief there are 22
    // decisions, of which 13 are wins and 9 losses.
    const i64 share = std::clamp<i64>(50 + (400 - era) / 8, 25, 75);
    const i64 wins = decisions * share / 100;
    store16(p.wins, wins);
    // Taken as the remainder so that rounding cannot make wins and losses differ from the
    // decisions.
    store16(p.losses, decisions - wins);
}

// Turns the rate value v into six rates for each split. It reads the throwing hand and the pitch
// nibbles from the record, so those must be stored first.
void pitching_rates(Random& rng, PlayerRecord& p, int v) {
    const int throws = player_throws(p);
    const int curve = lo_nibble(p.curve_change);
    std::array<int, 2> adjustment{};
    // The split with the number of his throwing hand gets 0 to -7; the other one gets 0 to 7 plus
    // half the curve, so a good curve widens the gap between the two. The hand must be 0 or 1, as
    // it indexes a pair.
    adjustment[throws] = -below(rng, 8);
    adjustment[1 - throws] = ((curve / 2) & 7) + below(rng, 8);
    const int fast = hi_nibble(p.release_fastball);
    for (int s = 0; s < 2; ++s) {
        le16* const fields[6] = {&p.hits_allowed[s],      &p.doubles_allowed[s], &p.triples_allowed[s],
                                 &p.home_runs_allowed[s], &p.walks_allowed[s],   &p.pitching_strikeouts[s]};
        for (int k = 0; k < 6; ++k) {
            // Strikeouts move against the other five rates. With v at 0, a fast ball of 9 and an
            // adjustment of 5 the middle value is 100 + 2 + 5 = 107 for strikeouts and 95 for the
            // rest.
            const int typical =
                k == 5 ? 100 - v + (2 * fast - 16) + adjustment[s] : 100 + v - adjustment[s];
            store16(*fields[k], around(rng, PITCHING_LOW[k], typical, PITCHING_HIGH[k]));
        }
    }
}

void pitching_line_seeds(PlayerRecord& p, int workload) {
    // Innings are kept times ten: class 6 gives 2400, that is 240 innings.
    const i64 innings = 300 * static_cast<i64>(workload) + 600;
    store16(p.innings, innings);
    // The square makes class 7 the lowest with 32 games; class 1 gets 36 + 32 = 68 and class 9
    // gets 36.
    const i64 games = static_cast<i64>(workload - 7) * (workload - 7) + 32;
    store16(p.games, games);
    i64 sum = 400;
    for (int s = 0; s < 2; ++s) {
        sum += p.hits_allowed[s] + p.doubles_allowed[s] + p.triples_allowed[s] + p.home_runs_allowed[s] +
               p.walks_allowed[s];
        // Strikeouts count against the sum. With each rate at 100 it is 400 + 1000 - 200 = 1200,
        // and a class 6 pitcher gets 2400 * 4 / 90 = 106, times 1.2, which is 127 earned runs.
        sum -= p.pitching_strikeouts[s];
    }
    store16(p.earned_runs, innings * 4 / 90 * sum / 1000);
    const i64 walk_rates = static_cast<i64>(p.walks_allowed[0]) + p.walks_allowed[1];
    // Two walk rates of 100 give 300 / 35 - 1 = 7, the middle of the 1..12 scale. The velocity
    // formula below likewise gives 200 / 45 + 3 = 7 for normal strikeout rates.
    const i64 control = walk_rates > 400 ? 1 : std::clamp<i64>((500 - walk_rates) / 35 - 1, 1, 12);
    store16(p.control, control);
    const i64 strikeout_rates = static_cast<i64>(p.pitching_strikeouts[0]) + p.pitching_strikeouts[1];
    store16(p.velocity, std::clamp<i64>(strikeout_rates / 45 + 3, 1, 12));
    // Comes last because the decisions read the innings and earned runs stored above. From class 6
    // on the pitcher starts all his games; class 3 starts half of them. Complete games and
    // shutouts are not written here.
    set_pitching_decisions(p, workload, games, std::min(games, workload * games / 6), false);
}

void fielding_ratings(Random& rng, PlayerRecord& p, int h, int w) {
    const int row = table_row(p.position);
    // A centre fielder of neutral build has (85 + 70) / 2 = 77 as his middle value, which is
    // rating 8. Weight for height and height itself both slow a player down.
    const int speed = rating_to_scale_12(rng, (SPEED_BASE[row] - 5 * w - 2 * h + 70) / 2);
    set_player_speed(p, speed);
    p.arm = static_cast<std::uint32_t>(rating_to_scale_12(rng, ARM_BASE[row]));
    // Uses the speed rating just drawn, times ten to bring it to the scale of the base table, so
    // speed has to be drawn first.
    p.range = static_cast<std::uint32_t>(rating_to_scale_12(rng, (RANGE_BASE[row] + 10 * speed) / 2));
    const int power = rating_to_scale_12(rng, (3 * h + 7 * w + POWER_BASE[row] + 70) / 2);
    p.power = static_cast<std::uint32_t>(power);
    // Power works against this rating. A first baseman with power 8 has 65 + 42 - 40 = 67 as his
    // middle value, which is rating 7; with power 12 it is 27.
    p.hit_and_run = static_cast<std::uint32_t>(
        rating_to_scale_12(rng, EYE_BASE[row] + POWER_BASE[row] / 2 - 5 * power));
    p.clutch = static_cast<std::uint32_t>(rating_to_scale_12(rng, 70));
    // These ratings stay within 1..12 and so fit half a byte; the other half of each of these
    // bytes holds a different rating and must survive.
    set_hi_nibble(p.pitch_clutch_streak, rating_to_scale_12(rng, 70));
    set_hi_nibble(p.pickoff_day_night, rating_to_scale_12(rng, 70));
    set_lo_nibble(p.release_fastball, rating_to_scale_12(rng, 70));
}

void batting_rates(Random& rng, PlayerRecord& p) {
    const int row = table_row(p.position);
    const i64 speed_base = SPEED_BASE[row];
    const i64 power_base = POWER_BASE[row];
    const i64 eye_base = EYE_BASE[row];
    const i64 speed = player_speed(p);
    const i64 power = p.power;
    const i64 eye = p.hit_and_run;
    // Middle values built from the ratings that fielding_ratings stored. A first baseman with
    // power 8 and hit_and_run 7 gets 101 for singles, 145 * 112 / 100 = 162 for home runs, 160 for
    // walks and 80 for strikeouts. Power and speed enter as squares, so high ratings stand out.
    std::array<i64, 6> rate = {
        BATTING_PERCENT[0][row] * ((power_base - 10 * power) / 5 + 100) / 100,
        BATTING_PERCENT[1][row] * (75 * speed * speed / speed_base + 75 * power * power / power_base) / 100,
        BATTING_PERCENT[2][row] * (150 * speed * speed / speed_base) / 100,
        BATTING_PERCENT[3][row] * (150 * power * power / power_base) / 100,
        BATTING_PERCENT[4][row] * (1000 * eye / eye_base) / 100,
        BATTING_PERCENT[5][row] * (eye_base - 10 * eye + 100) / 100,
    };
    const bool pitcher = p.position == POS_P;
    for (int k = 0; k < 6; ++k) {
        // Lets a pitcher's singles, doubles, triples and home runs fall to 0; walks and strikeouts
        // keep the common lower bounds.
        const int low = pitcher && k < 4 ? 0 : BATTING_LOW[k];
        rate[k] = around(rng, low, rate[k], BATTING_HIGH[k]);
        // Tones the batter down a little with rounding: the five good events lose 5% (162 becomes
        // 154) and strikeouts are divided by 0.95 (80 becomes 84).
        rate[k] = k < 5 ? (rate[k] * 95 + 50) / 100 : (rate[k] * 100 + 47) / 95;
    }

    std::array<std::array<i64, 6>, 2> split = {rate, rate};
    i64 d = below(rng, 30);
    int side = player_bats(p);
    // A switch hitter gets half the difference between the splits, and its direction follows his
    // throwing hand, as he has no single batting side.
    if (side == 2) {
        d /= 2;
        side = player_throws(p);
    }
    // A left-handed batter hits better against right-handers (split 1).
    const i64 shift = side == 0 ? d / 2 : -(d / 2);
    // The same amount leaves one split and enters the other, so their mean is kept. A draw of 20
    // for a left-handed batter takes 10 from split 0 and adds 10 to split 1; for a right-handed
    // one the sign is reversed.
    for (int k = 0; k < 5; ++k) {
        split[0][k] -= shift;
        split[1][k] += shift;
    }
    // Strikeouts are a bad event for the batter, so they move the other way.
    split[0][5] += shift;
    split[1][5] -= shift;
    // The second move of the home runs comes with random_below(100) < 50.
    if (below(rng, 100) < 50) {
        split[0][3] -= shift;
        split[1][3] += shift;
    }
    for (int s = 0; s < 2; ++s) {
        // The shifts can push a low rate below 0, which must be mended before the comparison in
        // the next loop.
        for (auto& x : split[s]) x = std::max<i64>(x, 0);
        // Limits home runs to four times the singles rate by trading 20 of one for 5 of the other.
        // 40 singles and 200 home runs become 45 and 180, where 4 * 45 = 180 ends the loop. It
        // ends in any case, since home runs fall towards 0.
        while (4 * split[s][0] < split[s][3]) {
            split[s][3] = std::max<i64>(split[s][3] - 20, 0);
            split[s][0] += 5;
        }
        // The batting fields now hold rates against a norm of 100 and not counts; season_batting
        // reads them that way.
        store16(p.at_bats[s], 100);
        store16(p.hits[s], split[s][0]);
        store16(p.doubles[s], split[s][1]);
        store16(p.triples[s], split[s][2]);
        store16(p.home_runs[s], split[s][3]);
        store16(p.walks[s], split[s][4]);
        store16(p.strikeouts[s], split[s][5]);
    }
}

void tendencies(Random& rng, PlayerRecord& p) {
    const int speed = std::clamp(player_speed(p), 0, 12);
    // A rate and not a season's count: speed 8 has the table entry 5 and gives 500 / 8 = 62.
    store16(p.stolen_bases, STEAL_TABLE[speed] * 100 / 8);
    p.caught_stealing = 0;
    p.putouts[0] = 800;
    p.putouts[1] = 800;
    p.assists[0] = 150;
    p.assists[1] = 150;

    // The outer bound of 1 protects the division below. A draw of 100 turns shortstop's 35 errors
    // per 1000 into 35; a lower draw gives a worse fielder.
    const i64 e = std::max(around(rng, 60, 100, 200), 1);
    i64 first = (1000 - FIELDING_PER_MILLE[table_row(p.position)]) * 100 / e;
    const i64 second_divisor = std::max(around(rng, 30, 75, e), 1);
    // The second position may be one of the combined codes, which position_table_row maps to a row
    // of the nine-entry table.
    i64 second = (1000 - FIELDING_PER_MILLE[position_table_row(p.second_position)]) * 100 / second_divisor;
    while (second > 100) second /= 2;
    while (first > second) first /= 2;
    // By now the first position's error rate is at most the second's, and the second's at most
    // 100, so a player does not field better away from his main position.
    store16(p.errors[0], first);
    store16(p.errors[1], second);

    // A percentage of 26 to 56. The loop below leaves at least 5 points for balls hit neither to
    // the pull nor to the opposite side; its smallest pair, 10 + 5, needs only 20, so a fitting
    // pair can be drawn for each value.
    p.ground_balls = static_cast<std::uint32_t>(26 + below(rng, 31));
    do {
        p.ground_balls_pulled = static_cast<std::uint32_t>(10 + below(rng, 16));
        p.ground_balls_opposite = static_cast<std::uint32_t>(5 + below(rng, 11));
    } while (p.ground_balls_pulled + p.ground_balls_opposite + 5 > p.ground_balls);
    // The fly balls share what the ground balls leave, at least 44 points, with 10 kept for the
    // middle. The smallest pair needs 30, so the loop can end.
    do {
        p.fly_balls_pulled = static_cast<std::uint32_t>(10 + below(rng, 21));
        p.fly_balls_opposite = static_cast<std::uint32_t>(10 + below(rng, 21));
    } while (p.fly_balls_pulled + p.fly_balls_opposite + 10 > 100 - p.ground_balls);

    const int kind = lo_nibble(p.fourth_pitch);
    int against = 30 + below(rng, 16);
    // A sinker or split finger brings more ground balls, in step with its quality. Even 45 + 12 =
    // 57 leaves 43 points for fly balls, just above the 40 the last loop needs at least; a larger
    // bonus could make that loop endless.
    if (kind == PITCH_SINKER || kind == PITCH_SPLIT_FINGER) against += lo_nibble(p.fourth_quality_flags);
    p.ground_balls_against = static_cast<std::uint32_t>(against);
    do {
        p.ground_balls_pulled_against = static_cast<std::uint32_t>(10 + below(rng, 16));
        p.ground_balls_opposite_against = static_cast<std::uint32_t>(5 + below(rng, 11));
    } while (p.ground_balls_pulled_against + p.ground_balls_opposite_against + 5 > p.ground_balls_against);
    do {
        p.fly_balls_pulled_against = static_cast<std::uint32_t>(15 + below(rng, 11));
        p.fly_balls_opposite_against = static_cast<std::uint32_t>(15 + below(rng, 11));
    } while (p.fly_balls_pulled_against + p.fly_balls_opposite_against + 10 > 100 - p.ground_balls_against);

    put16(p.reserved41, static_cast<std::uint32_t>(below(rng, 1000)));
    p.random_tendency = static_cast<std::uint32_t>(below(rng, 1000));
    // 81 to 105. generate_player_stats turns this into its percentage k, from 110 down to 97, so
    // lower factors give the better season.
    p.ability_factor = static_cast<u8>(81 + below(rng, 25));
}

// spread(x, s): a value around x within s percent either side.
i64 spread(Random& rng, i64 x, int s) { return around(rng, (100 - s) * x / 100, x, (100 + s) * x / 100); }

// Keeps a split of a line consistent: hits at least the extra-base hits,
// at bats at least the hits, strikeouts at most the outs left in the at bats.
void mend_batting_split(PlayerRecord& p, int s) {
    // The three corrections build on each other and must stay in this order. With 2 hits, 2
    // doubles and 1 home run, hits become 3; at bats of 2 then become 3; no outs are left, so
    // strikeouts become 0.
    const i64 extra = static_cast<i64>(p.doubles[s]) + p.triples[s] + p.home_runs[s];
    if (p.hits[s] < extra) store16(p.hits[s], extra);
    if (p.at_bats[s] < p.hits[s]) p.at_bats[s] = p.hits[s].get();
    const i64 outs = static_cast<i64>(p.at_bats[s]) - p.hits[s];
    if (p.strikeouts[s] > outs) store16(p.strikeouts[s], outs);
}

void mend_pitching_split(PlayerRecord& p, int s) {
    const i64 extra = static_cast<i64>(p.doubles_allowed[s]) + p.triples_allowed[s] + p.home_runs_allowed[s];
    if (p.hits_allowed[s] < extra) store16(p.hits_allowed[s], extra);
    // Batters faced include the walks, unlike at bats, so walks have to be counted before the outs
    // for strikeouts are worked out.
    const i64 on_base = static_cast<i64>(p.hits_allowed[s]) + p.walks_allowed[s];
    if (p.batters_faced[s] < on_base) store16(p.batters_faced[s], on_base);
    const i64 outs = static_cast<i64>(p.batters_faced[s]) - on_base;
    if (p.pitching_strikeouts[s] > outs) store16(p.pitching_strikeouts[s], outs);
}

// Reads rates from r and writes counts to p. k is a percentage: above 100 it raises hits and walks
// and lowers strikeouts.
void season_batting(Random& rng, const PlayerRecord& r, PlayerRecord& p, i64 k) {
    const bool pitcher = r.position == POS_P;
    i64 pa = around(rng, 360, 600, 720);
    if (pitcher) pa /= 6;
    // A pitcher's shift is his own draw; the batter's draw is not made for him.
    i64 u;
    if (pitcher) {
        u = below(rng, 20) - 10;
    } else {
        u = below(rng, 50);
        const int bats = player_bats(r);
        if (bats == 0) u -= 50;
        if (bats == 2) u -= 25;
    }
    // Splits the plate appearances about 2 to 5. With 600 and no shift that gives 171 and 428; a
    // right-handed batter with a shift of 20 gets 181 and 408, a left-handed one moves the other
    // way.
    const std::array<i64, 2> n = {std::max<i64>(2 * pa / 7 + u / 2, 0), std::max<i64>(5 * pa / 7 - u, 0)};
    for (int s = 0; s < 2; ++s) {
        const std::array<i64, 6> rate = {r.hits[s], r.doubles[s], r.triples[s], r.home_runs[s], r.walks[s],
                                         r.strikeouts[s]};
        std::array<i64, 6> count{};
        for (int e = 0; e < 6; ++e) {
            // The norm is per 1000 and the rate a percentage, hence the 100000. 428 appearances
            // with a hit rate of 100 give 428 * 243 / 1000 = 104 hits as the middle value.
            const i64 x = spread(rng, n[s] * LINE_NORM[e] * rate[e] / 100000, LINE_SPREAD[e]);
            // With k at 110, 104 hits become 114 while 65 strikeouts fall to 59.
            count[e] = e == 5 ? x * 100 / k : x * k / 100;
        }
        // Keeps the at bats below from becoming negative when walks are drawn high.
        const i64 walks = std::min(count[4], n[s]);
        store16(p.hits[s], count[0]);
        store16(p.doubles[s], count[1]);
        store16(p.triples[s], count[2]);
        store16(p.home_runs[s], count[3]);
        store16(p.walks[s], walks);
        store16(p.strikeouts[s], count[5]);
        store16(p.at_bats[s], n[s] - walks);
        // Needs all counts of the split in place, as the separate draws can contradict each other.
        mend_batting_split(p, s);
    }
}

void season_running(Random& rng, PlayerRecord& p) {
    // The games come from the statistics record itself, which must hold them before the season is
    // made. Larger figures are brought into 126..140 in steps of 15, so 150 becomes 135.
    i64 games = p.games;
    while (games > 140) games -= 15;
    store16(p.games, games);
    int speed = player_speed(p);
    if (speed > 12) {
        speed -= 2;
        set_player_speed(p, speed);
    }
    speed = std::clamp(speed, 0, 12);
    // The spread widens with the distance from speed 6: speed 10 gives 16, speed 12 gives 36. The
    // lower bound of 2 keeps the draws below valid at speeds 5 to 7.
    const i64 m = std::max(2, (speed - 6) * (speed - 6));
    // "Plus or minus random_below(m)" is two draws, one added and one taken
    // away, so the spread is symmetric around the table's value.
    // The draws are made one statement at a time: the order of two draws in
    // one expression would be the compiler's choice.
    const i64 steal_up = below(rng, m);
    const i64 steal_down = below(rng, m);
    i64 steals = STEAL_TABLE[speed] + steal_up - steal_down;
    steals = std::max<i64>(steals, 0);
    while (steals > 70) steals -= 10;
    store16(p.stolen_bases, steals);
    const i64 caught_up = below(rng, m);
    const i64 caught_down = below(rng, m);
    // Slow runners are caught more often: 20 steals at speed 6 give 20 * 11 / 25 = 8 before the
    // spread, 34 at speed 12 give 6.
    const i64 caught = steals * (17 - speed) / 25 + caught_up - caught_down;
    store16(p.caught_stealing, std::max<i64>(caught, 0));

    const i64 home_runs = static_cast<i64>(p.home_runs[0]) + p.home_runs[1];
    // Reads the batting counts, so season_batting must have run. Speed 7 is neutral: an on-base
    // average of 330 over 140 games gives 46, plus 20 home runs 66, times 27 / 27. Runs batted in
    // work alike with clutch 7 as neutral.
    store16(p.runs, (static_cast<i64>(on_base_average(p, 2)) * games / 1000 + home_runs) * (speed + 20) / 27);
    store16(p.runs_batted_in,
            (static_cast<i64>(slugging_average(p, 2)) * games / 1000 + home_runs) * (p.clutch + 10) / 17);
    p.sacrifices = static_cast<std::uint32_t>(below(rng, 10));
    p.hit_by_pitch = static_cast<std::uint32_t>(below(rng, 5));
    const i64 bip = balls_in_play(p, 2);
    // Counts, where the ratings record holds percentages in the same fields. Of 420 balls in play
    // 210 are on the ground, 70 of them pulled and 52 to the opposite side; the other half are fly
    // balls.
    store16(p.ground_balls, bip / 2);
    store16(p.ground_balls_pulled, bip / 6);
    store16(p.ground_balls_opposite, bip / 8);
    store16(p.fly_balls_pulled, bip / 6);
    store16(p.fly_balls_opposite, bip / 6);
}

void clear_pitching_counters(PlayerRecord& p) {
    u8* b = bytes_of(p);
    // Clears by byte range, so it depends on the order of the fields in PlayerRecord: whatever
    // stands from appearances up to, but not including, games_in_a_row becomes 0. A field added
    // between them is cleared too.
    std::fill(b + offsetof(PlayerRecord, appearances), b + offsetof(PlayerRecord, games_in_a_row), u8{0});
}

void season_pitching(Random& rng, const PlayerRecord& r, PlayerRecord& p, i64 k) {
    // Held in 1..9 because it indexes the nine entries of PITCHER_GAMES below.
    const int workload = std::clamp<int>(r.endurance, 1, 9);
    // Typical batters faced: 800 for class 6, drawn between 480 and 960.
    const i64 b = 50 * static_cast<i64>(workload) + 500;
    const i64 faced = around(rng, 3 * b / 5, b, 6 * b / 5);
    i64 u = below(rng, 50);
    if (player_throws(r) == 1) u -= 50;
    const std::array<i64, 2> n = {std::max<i64>(2 * faced / 7 + u / 2, 0), std::max<i64>(5 * faced / 7 - u, 0)};
    for (int s = 0; s < 2; ++s) {
        store16(p.batters_faced[s], n[s]);
        le16* const fields[6] = {&p.hits_allowed[s],      &p.doubles_allowed[s], &p.triples_allowed[s],
                                 &p.home_runs_allowed[s], &p.walks_allowed[s],   &p.pitching_strikeouts[s]};
        const std::array<i64, 6> rate = {r.hits_allowed[s],      r.doubles_allowed[s], r.triples_allowed[s],
                                         r.home_runs_allowed[s], r.walks_allowed[s],   r.pitching_strikeouts[s]};
        for (int e = 0; e < 6; ++e) {
            const i64 x = spread(rng, n[s] * LINE_NORM[e] * rate[e] / 100000, LINE_SPREAD[e]);
            // The reverse of season_batting: here a k above 100 raises strikeouts and lowers hits,
            // walks and the rest, so it helps the pitcher just as it helps the batter.
            store16(*fields[e], e == 5 ? x * k / 100 : x * 100 / k);
        }
        mend_pitching_split(p, s);
    }
    const i64 faced_total = static_cast<i64>(p.batters_faced[0]) + p.batters_faced[1];
    const i64 hits_total = static_cast<i64>(p.hits_allowed[0]) + p.hits_allowed[1];
    const i64 outs = (faced_total - hits_total) * (100 + below(rng, 10)) / 100;
    // Whole innings times ten with the odd outs as the last digit: 605 outs are 201 innings and 2
    // outs, stored as 2012.
    const i64 innings = outs / 3 * 10 + outs % 3;
    store16(p.innings, innings);
    // Reads the opponents' counts stored above, so the splits must be mended first. Averages of
    // 320 and 400 leave 470; with 2000 innings units and a divisor of 900 the next line gives 88 *
    // 470 / 500 = 82 earned runs.
    const i64 against = static_cast<i64>(opponent_on_base_average(p, 2)) + opponent_slugging_average(p, 2) - 250;
    const i64 earned = innings * 40 / (800 + below(rng, 200)) * against / 500;
    store16(p.earned_runs, earned);
    // Unearned runs come on top of the earned ones.
    store16(p.runs_allowed, p.earned_runs * 110 / 100);

    i64 games = PITCHER_GAMES[workload - 1];
    if (innings < 201) {
        games -= below(rng, 10);
    } else {
        games += below(rng, 10);
    }
    // Replaces the games season_running stored. season_fielding reads this field, so it has to run
    // after the pitching.
    store16(p.games, games);
    store16(p.appearances, games);
    const i64 starts = std::min<i64>(games, workload * games / 6);
    store16(p.starts, starts);
    // Runs after the innings and earned runs are stored, since the decisions depend on the average
    // they give.
    set_pitching_decisions(p, workload, games, starts, true);

    // Walks and strikeouts put no ball in play. The shares below are the same as for the batter's
    // own line.
    const i64 bip = std::max<i64>(faced_total - static_cast<i64>(p.walks_allowed[0]) - p.walks_allowed[1] -
                                      p.pitching_strikeouts[0] - p.pitching_strikeouts[1],
                                  0);
    store16(p.ground_balls_against, bip / 2);
    store16(p.ground_balls_pulled_against, bip / 6);
    store16(p.ground_balls_opposite_against, bip / 8);
    store16(p.fly_balls_pulled_against, bip / 6);
    store16(p.fly_balls_opposite_against, bip / 6);
}

// Position, games, arm and range are read from the statistics record. Ratings of 7 are neutral: a
// shortstop with 140 games gets 266 putouts, 434 assists and, from 700 chances, 24 errors. Higher
// arm and range raise errors as well as putouts and assists.
void season_fielding(Random& rng, PlayerRecord& p) {
    const int row = table_row(p.position);
    const i64 games = p.games;
    const i64 arm = p.arm;
    const i64 range = p.range;
    const i64 putouts = games * PUTOUTS_PER_100[row] / 100 * (range + 10) / 17;
    const i64 assists = games * ASSISTS_PER_100[row] / 100 * (arm + 8) / 15;
    const i64 chances = games * (PUTOUTS_PER_100[row] + ASSISTS_PER_100[row]) / 100;
    const i64 errors = chances * (1000 - FIELDING_PER_MILLE[row]) / 1000 * (arm + range + 16) / 30;
    store16(p.putouts[0], putouts);
    store16(p.assists[0], assists);
    store16(p.errors[0], errors);
    store16(p.double_plays[0], games * DOUBLE_PLAYS_PER_100[row] / 100 * (arm + 8) / 15);
    // The line is one season at the first position; nothing at the second.
    p.putouts[1] = 0;
    p.assists[1] = 0;
    p.errors[1] = 0;
    p.double_plays[1] = 0;
    p.passed_balls = 0;
    if (p.position == POS_C) {
        const i64 factor = 60 + below(rng, 30);
        const i64 by_games = games * factor / 100;
        // With 130 games, arm 8, a factor of 70 and a draw of 5 the two figures are 91 and (32 +
        // 5) * 70 / 100 = 25: 91 attempts and 25 runners thrown out.
        const i64 by_arm = (arm * arm / 2 + below(rng, 10)) * factor / 100;
        // The larger figure is the attempts, so throw-outs never exceed them.
        store16(p.steal_attempts_against, std::max(by_games, by_arm));
        store16(p.runners_thrown_out, std::min(by_games, by_arm));
    } else {
        p.steal_attempts_against = 0;
        p.runners_thrown_out = 0;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Name lists

std::vector<std::string> parse_name_list(std::string_view text, std::size_t limit) {
    // Takes one name per line, in capitals and without outer spaces: "  Smith" followed by a
    // carriage return and line feed gives "SMITH". Blank lines add nothing, and a last line
    // without a line feed still counts.
    std::vector<std::string> names;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string name;
        for (std::size_t i = start; i < end; ++i) {
            const auto c = static_cast<unsigned char>(text[i]);
            // Drops the carriage return of DOS line ends along with other control and non-ASCII
            // characters, before the spaces are trimmed.
            if (c < 0x20 || c > 0x7E) continue;
            name += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
        const std::size_t first = name.find_first_not_of(' ');
        if (first != std::string::npos) {
            name = name.substr(first, name.find_last_not_of(' ') - first + 1);
            if (name.size() > limit) name.resize(limit);
            if (!name.empty()) names.push_back(std::move(name));
        }
        start = end + 1;
    }
    return names;
}

std::vector<std::string> read_name_list(const std::filesystem::path& path, std::size_t limit) {
    // A missing or unreadable file gives an empty list and no error, so a caller cannot tell it
    // from an empty file.
    if (path.empty() || !regular_file_exists(path)) return {};
    // Binary mode hands the bytes over unchanged; the parser deals with line ends itself.
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read that broke off is discarded as a whole, so no half list is used.
    if (in.bad()) return {};
    return parse_name_list(text, limit);
}

void load_name_lists(const std::filesystem::path& directory, NameLists& lists) {
    for (std::size_t i = 0; i < FIRST_NAME_FILES.size(); ++i) {
        lists.first[i] = read_name_list(resolve_dos_path(directory, FIRST_NAME_FILES[i]), FIRST_NAME_CHARS);
    }
    for (std::size_t i = 0; i < LAST_NAME_FILES.size(); ++i) {
        lists.last[i] = read_name_list(resolve_dos_path(directory, LAST_NAME_FILES[i]), LAST_NAME_CHARS);
    }
    // Marks the lists as opened even if no file was found; a set flag does not promise that there
    // are names.
    lists.open = true;
}

void open_name_lists(const ProgramState& state, NameLists& lists) {
    // Filled apart from the caller's lists and moved over at the end, so the old lists stay whole
    // until the new ones are complete. Without a root path all lists are empty but still marked
    // open.
    NameLists loaded;
    const auto& root = state.cd_root;
    for (std::size_t i = 0; i < FIRST_NAME_FILES.size(); ++i) {
        const std::string dos = std::string(NAMES_DIRECTORY) + "\\" + std::string(FIRST_NAME_FILES[i]);
        loaded.first[i] = root.empty() ? std::vector<std::string>{}
                                       : read_name_list(resolve_dos_path(root, dos), FIRST_NAME_CHARS);
    }
    for (std::size_t i = 0; i < LAST_NAME_FILES.size(); ++i) {
        const std::string dos = std::string(NAMES_DIRECTORY) + "\\" + std::string(LAST_NAME_FILES[i]);
        loaded.last[i] = root.empty() ? std::vector<std::string>{}
                                      : read_name_list(resolve_dos_path(root, dos), LAST_NAME_CHARS);
    }
    loaded.open = true;
    lists = std::move(loaded);
}

void close_name_lists(NameLists& lists) { lists = NameLists{}; }

// ---------------------------------------------------------------------------
// Wanted positions

int effective_wanted_code(int wanted) {
    // Unknown codes, negative ones included, turn into the code for any batter, so the later tests
    // need no error case.
    if (wanted >= 0 && wanted <= WANTED_PITCHER_LIGHT) return wanted;
    if (wanted == 20 || wanted == 21) return wanted;
    return WANTED_ANY_BATTER;
}

bool wanted_position_fits(const PlayerRecord& player, int wanted) {
    const int position = player.position;
    const int workload = player.endurance;
    switch (effective_wanted_code(wanted)) {
    case 9: return position != POS_P;
    case 10: case 12: case 21: return position >= POS_LF && position <= POS_RF;
    case 11: case 20: return position >= POS_1B && position <= POS_SS;
    case 13: case 14: case 15: return position == POS_C;
    // The three pitcher codes divide the workload classes without gap or overlap: above 5, 3 to 5,
    // below 3.
    case WANTED_PITCHER_HEAVY: return position == POS_P && workload > 5;
    case WANTED_PITCHER_MIDDLE: return position == POS_P && workload >= 3 && workload <= 5;
    case WANTED_PITCHER_LIGHT: return position == POS_P && workload < 3;
    // Reached by the plain codes 0 to 8, which effective_wanted_code passes unchanged, so the raw
    // argument can be compared.
    default: return position == wanted;
    }
}

int position_table_row(int code) {
    // The result lies in 0..8 for any input, with right field for codes not listed, so it can
    // index the nine-entry tables.
    if (code >= 0 && code <= 8) return code;
    switch (code) {
    case 10: case 12: return POS_LF;
    case 11: return POS_1B;
    case 13: case 14: case 15: return POS_C;
    default: return POS_RF;
    }
}

// ---------------------------------------------------------------------------
// The generator

int rating_to_scale_12(Random& rng, int x) {
    // Converts a value of 10..120 to a rating: 70 and 75 give 7, 76 gives 8, 120 gives 12.
    return std::clamp((random_around(rng, 10, x, 120) + 4) / 10, 1, 12);
}

int body_build_index(const PlayerRecord& player) {
    // The same formula as Frame::w, for a finished record. Both must change together.
    return (static_cast<int>(player.weight) - 190) / 5 - (static_cast<int>(player.height) - 73);
}

std::string height_text(int inches) {
    // 74 gives 6'2".
    return std::to_string(inches / 12) + "'" + std::to_string(inches % 12) + "\"";
}

void generate_player_for_position(Random& rng, const NameLists& names, int current_year,
                                  PlayerRecord& ratings, int wanted) {
    const int code = effective_wanted_code(wanted);
    // Whole frames are drawn until one fits the code, so body and position still match each other.
    // The number of draws used varies, and the bound keeps an unlucky or rare code from looping
    // on.
    Frame f;
    bool fits = false;
    for (int attempt = 0; attempt < MAX_POSITION_DRAWS && !fits; ++attempt) {
        draw_body(rng, f);
        draw_position(rng, f);
        draw_second_position(rng, f);
        draw_workload(rng, f);
        fits = frame_fits(f, code);
    }
    if (!fits) place_frame_at(f, code);

    PlayerRecord& p = ratings;
    p.position = static_cast<u8>(f.position);
    // The position is not written again after this, yet later steps read it from the record, so
    // the clearing has to leave it in place. Other fields must be set below this line.
    clear_player_record(p);
    p.second_position = static_cast<u8>(f.second);
    p.height = static_cast<u8>(f.height);
    p.weight = static_cast<u8>(f.weight);
    p.endurance = static_cast<std::uint32_t>(f.workload);
    p.team_code = NO_TEAM;
    const int h = f.h();
    const int w = f.w();
    const bool pitcher = f.position == POS_P;

    draw_name(rng, names, current_year, p);

    // Age, fitness and the pitching values every player gets.
    const int age_a = below(rng, 100) % 6;
    const int age_b = below(rng, 100) % 5;
    // 18 to 27, with the middle ages more likely because two draws are added.
    const int age = age_a + age_b + 18;
    p.age = static_cast<u8>(age);
    p.birth_year = static_cast<std::uint32_t>(current_year - age);
    const int fitness = FITNESS_BASE[hand_row(f.position)];
    store16(p.games, around(rng, fitness / 2, fitness, 185));
    p.ability_factor = static_cast<u8>(61 + below(rng, 40));
    p.random_tendency = static_cast<std::uint32_t>(below(rng, 10));
    p.experience = 0;
    set_lo_nibble(p.nibbles57, 1 + below(rng, 12));
    p.streak = static_cast<std::uint32_t>(1 + below(rng, 12));
    p.day_night = static_cast<std::uint32_t>(1 + below(rng, 12));
    set_lo_nibble(p.pitch_clutch_streak, 1 + below(rng, 12));
    set_lo_nibble(p.pickoff_day_night, 1 + below(rng, 12));
    set_hi_nibble(p.release_fastball, 1 + below(rng, 3));
    set_lo_nibble(p.curve_change, 1 + below(rng, 3));
    set_hi_nibble(p.curve_change, 1 + below(rng, 3));
    set_lo_nibble(p.fourth_quality_flags, 1 + below(rng, 3));
    p.portrait = 0;

    // Build class and the early-tiring mark.
    int build = 0;
    // Build class 1 cannot occur up to w = 4, has a chance of one third at 5 and two thirds at 6,
    // and is certain from 7 on. Class 2 needs a player both light and short. Its tests stop at the
    // first failure, so the number of draws made differs between players.
    if (below(rng, 3) + 4 < w) {
        build = 1;
    } else if (below(rng, 6) < -w && below(rng, 6) < -h && below(rng, 100) < 50) {
        build = 2;
    }
    int flags = build;
    // For light pitchers: at w = -2 the chance is 2 in 5 times 30%, or 12%. It must be settled
    // before the pitches, as the mark rules out the knuckler.
    if (pitcher && below(rng, 5) < -w && below(rng, 100) < 30) flags |= 0x04;
    p.generation_flags = static_cast<u8>(flags);

    // Hands: throws, bats (a switch hitter or on his throwing side), the D/L bit.
    const int row = hand_row(f.position);
    const int throws = below(rng, 100) < LEFT_THROW_PERCENT[row] ? 0 : 1;
    const int bats = below(rng, 200) < SWITCH_HITTER_BASE[row] - 5 * w + 20 ? 2 : throws;
    const int day_light = below(rng, 1000) < 500 ? 1 : 0;
    // Bit 0 is the drawn bit, bits 1 and 2 the batting side, bit 3 the throwing hand. A
    // right-handed switch hitter with the bit set has 1 + 4 + 8 = 13. The upper half of the byte
    // is kept.
    p.hands_speed = static_cast<u8>((p.hands_speed & 0xF0) | day_light | (bats << 1) | (throws << 3));

    // Pitches and pitching rates; a batter has no real second pitch, the
    // weakest pitches and the neutral rate value.
    int v = 0;
    if (pitcher) {
        draw_second_pitch(rng, p, f.workload);
        v = draw_pitch_values(rng, p, f.workload);
    } else {
        set_lo_nibble(p.fourth_pitch, PITCH_SLIDER);
        set_lo_nibble(p.fourth_quality_flags, 1);
        set_hi_nibble(p.release_fastball, 1);
        p.curve_change = 0x11;
    }
    // Made for batters too, with v at 0, so their middle rates lie near 100. The seeds of the
    // pitching line follow for pitchers and read these rates.
    pitching_rates(rng, p, v);
    if (pitcher) pitching_line_seeds(p, f.workload);

    // Must come before batting_rates, which computes from the speed, power and hit_and_run stored
    // here.
    fielding_ratings(rng, p, h, w);
    batting_rates(rng, p);
    tendencies(rng, p);
    estimate_player_ratings(p);
    // The estimate's lowest power step is 0; a rating never leaves 1..12.
    if (p.power < 1) p.power = 1;
}

void generate_player_stats(Random& rng, int current_year, PlayerRecord& ratings, PlayerRecord& statistics) {
    ratings.flags |= 0x01;
    statistics.flags |= 0x01;
    statistics.condition = 0;
    // The line describes the season before the current one.
    statistics.season_year = static_cast<std::uint32_t>(current_year - 1);

    // A copy, so the rates stay readable while counts are written, even if the caller passes one
    // record for both arguments. The statistics record must already carry position, games, hands
    // and ratings, as the steps below read them there.
    const PlayerRecord r = ratings;
    PlayerRecord& p = statistics;
    // A factor of 100 gives k = 100 and leaves the counts as drawn; 81 gives 110, 105 gives 97.
    const i64 k = 20000 / (static_cast<i64>(r.ability_factor) + 100);
    season_batting(rng, r, p, k);
    season_running(rng, p);
    if (r.position == POS_P) {
        season_pitching(rng, r, p, k);
    } else {
        // A batter has no pitching line, so whatever the record held there before is removed.
        clear_pitching_counters(p);
    }
    season_fielding(rng, p);
}

void generate_player_for_position(ProgramState& state, const NameLists& names, PlayerRecord& ratings,
                                  int wanted) {
    generate_player_for_position(state.rng, names, current_year_of_play(state), ratings, wanted);
}

void generate_player_stats(ProgramState& state, PlayerRecord& ratings, PlayerRecord& statistics) {
    generate_player_stats(state.rng, current_year_of_play(state), ratings, statistics);
}

int current_year_of_play(const ProgramState& state) {
    // Without a universe the year is 0, which also gives the second first-name list no chance in
    // draw_name.
    return state.universe ? static_cast<int>(state.universe->season_year) : 0;
}

void derive_ratings_for_loaded_teams(ProgramState& state) {
    for (auto& team : state.team_cache) {
        // The cache may have empty places, and a team in it may not be loaded; both are passed
        // over.
        if (!team || !team_is_loaded(*team)) continue;
        for (int i = 0; i < TEAM_PLAYERS; ++i) {
            PlayerRecord& historical = team->block[BLOCK_HISTORICAL].player[i];
            // An unused slot is skipped, which leaves its derived ratings as they were.
            if (!player_slot_used(historical)) continue;
            derive_ratings_from_stats(historical, team->block[BLOCK_DERIVED].player[i]);
        }
    }
}

}  // namespace vb
