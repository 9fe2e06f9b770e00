// Batted balls, fielding, errors, putouts, assists and double plays.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "generic/byte_words.h"
#include "generic/stats.h"
#include "main/engine/lineup.h"
#include "main/engine/simcore.h"

namespace vb {

namespace {

// Out-of-position penalty by the player's position (rows catcher .. designated
// hitter) and the fielding position (columns catcher .. right field).
constexpr int PEN[9][8] = {
    {0, 3, 6, 7, 5, 5, 6, 5},  // C
    {4, 0, 2, 3, 3, 4, 5, 4},  // 1B
    {6, 3, 0, 2, 3, 4, 5, 4},  // 2B
    {6, 3, 2, 0, 2, 4, 5, 4},  // 3B
    {5, 3, 3, 2, 0, 4, 5, 4},  // SS
    {7, 4, 5, 5, 5, 0, 2, 2},  // LF
    {7, 4, 5, 5, 5, 1, 0, 1},  // CF
    {7, 4, 5, 5, 5, 2, 2, 0},  // RF
    {8, 6, 6, 6, 6, 6, 6, 6},  // DH
};

// The penalty row of a position code. Group codes read as a position: 10 as
// left field, 11 as shortstop, 12 as second base, and the catcher groups 13,
// 14 and 15 as catcher; a pitcher playing the field takes the designated
// hitter's row.
int penalty_row(int code) {
    switch (code) {
    case 10: return POS_LF - 1;
    case 11: return POS_SS - 1;
    case 12: return POS_2B - 1;
    case 13:
    case 14:
    case 15: return POS_C - 1;
    default: break;
    }
    if (code >= POS_C && code <= POS_DH) return code - 1;
    return POS_DH - 1;
}

// The penalty at a position; a player out of place on the mound pays the
// largest penalty of the table.
int pen(int code, int position) {
    if (position < POS_C || position > POS_RF) return 8;
    return PEN[penalty_row(code)][position - 1];
}

int fit_split(const PlayerRecord& r, int position) { return position_fit(r, position) == 0 ? 0 : 1; }

i64 rating(const le16& v) { return static_cast<i64>(v.get()); }

}  // namespace

namespace {

// The body of player_at_position, inlined into every search of this file
// (the fielding routines look up a fielder on nearly every play).
[[gnu::always_inline]] inline u8 find_player_at(const GameState& g, int side, int position) {
    if (position == LINEUP_PITCHER) return g.current_pitcher[side];
    if (position < 0 || position > LINEUP_DH) return NO_PLAYER;
#if defined(__SSE2__)
    // The nine places are compared at once. Sixteen bytes of the game record
    // are read from the side's first place on; the bytes past the ninth are
    // masked off.
    static_assert(offsetof(GameState, lineup_position) + 2 * LINEUP_SLOTS + 7 <= sizeof(GameState));
    const unsigned char* bytes =
        reinterpret_cast<const unsigned char*>(&g) + offsetof(GameState, lineup_position) + LINEUP_SLOTS * side;
    const __m128i places = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
    const __m128i wanted = _mm_set1_epi8(static_cast<char>(position));
    const unsigned found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(places, wanted))) & 0x1FFu;
    return found != 0 ? g.batting_order[side][std::countr_zero(found)] : NO_PLAYER;
#else
    // The first eight places are searched at once; the lowest holding the
    // position is the first such place.
    const u8* places = g.lineup_position[side];
    const std::uint64_t at = byte_words::equal_flags(byte_words::load(places), static_cast<u8>(position));
    if (at != 0) return g.batting_order[side][byte_words::lowest_byte(at)];
    static_assert(LINEUP_SLOTS == 9);
    return places[8] == position ? g.batting_order[side][8] : NO_PLAYER;
#endif
}

}  // namespace

u8 player_at_position(const GameState& g, int side, int position) { return find_player_at(g, side, position); }

int out_of_position_penalty(const PlayerRecord& player, int position) {
    if (position_fit(player, position) != 2) return 0;
    return std::min(pen(player.position, position), pen(player.second_position, position));
}

namespace {

// The out-of-position penalty of player p (a valid player) of `side` at a
// fielding position 0..9, from his historical record; kept for the game
// while ps.engine_caches is set.
[[gnu::noinline, gnu::cold]] int take_fielding_penalty(Sim& s, int side, int p, int position) {
    const int v = out_of_position_penalty(s.hist(side, p), position);
    if (s.ps.engine_caches) s.event_chances.penalty[side][p][position] = static_cast<std::uint8_t>(v);
    return v;
}

int fielding_penalty(Sim& s, int side, int p, int position) {
    const std::uint8_t v = s.event_chances.penalty[side][p][position];
    return v != EventChanceMemo::PENALTY_UNKNOWN ? v : take_fielding_penalty(s, side, p, position);
}

}  // namespace

// The arm of the fielder at a position less his penalty there, computed
// signed and held at 0: a poor arm never turns into a strong one.
int fielder_arm(Sim& s, int position) {
    const int side = s.fld();
    const u8 p = find_player_at(s.g, side, position);
    // A valid player holds a fielding position 0..9.
    if (!valid_player(p)) return 0;
    const i64 v = rating(s.hist(side, p).arm) - fielding_penalty(s, side, p, position);
    return static_cast<int>(std::clamp<i64>(v, 0, 65535));
}

namespace {

// The fielder of a batted ball by its kind (pop-up, liner, fly, grounder),
// its direction and the fielder draw: the draw's bucket is the number of the
// kind's three bounds it reaches (a bound of 1000 is never reached), and the
// fielder is that bucket's. Looked up rather than tested bound by bound,
// since the draw is fresh and a test on it cannot be foreseen.
enum : int { BALL_GROUND = 3 };
struct FielderChoice {
    std::int32_t bound[3];
    std::uint8_t fielder[4];
};
static_assert(sizeof(FielderChoice) == 16);
constexpr FielderChoice FIELDER_CHOICE[4][3] = {
    // AIR_POP
    {{{400, 800, 1000}, {POS_3B, POS_SS, POS_C, POS_C}},
     {{400, 800, 1000}, {POS_2B, POS_SS, POS_C, POS_C}},
     {{400, 800, 1000}, {POS_1B, POS_2B, POS_C, POS_C}}},
    // AIR_LINE
    {{{300, 750, 1000}, {POS_3B, POS_SS, POS_LF, POS_LF}},
     {{50, 100, 150}, {POS_P, POS_SS, POS_2B, POS_CF}},
     {{200, 600, 1000}, {POS_1B, POS_2B, POS_RF, POS_RF}}},
    // AIR_FLY
    {{{1000, 1000, 1000}, {POS_LF, POS_LF, POS_LF, POS_LF}},
     {{1000, 1000, 1000}, {POS_CF, POS_CF, POS_CF, POS_CF}},
     {{1000, 1000, 1000}, {POS_RF, POS_RF, POS_RF, POS_RF}}},
    // BALL_GROUND
    {{{40, 50, 530}, {POS_P, POS_C, POS_3B, POS_SS}},
     {{100, 125, 550}, {POS_P, POS_C, POS_2B, POS_SS}},
     {{40, 50, 530}, {POS_P, POS_C, POS_1B, POS_2B}}},
};

u8 choose_fielder(int kind, int direction, int draw) {
    const FielderChoice& c = FIELDER_CHOICE[kind][direction];
    const int bucket = (draw >= c.bound[0]) + (draw >= c.bound[1]) + (draw >= c.bound[2]);
    return c.fielder[bucket];
}

// The direction of a batted ball from the direction draw: pulled below the
// pull rate, then to the opposite field below the two rates together, else
// up the middle (1). Chosen by selects, not branches, for the same reason.
int choose_direction(i64 draw, i64 pull_rate, i64 opposite_rate, int pulled, int opposite) {
    int d = 1;
    d = draw < pull_rate + opposite_rate ? opposite : d;
    d = draw < pull_rate ? pulled : d;
    return d;
}

}  // namespace

int choose_batted_ball(Sim& s, int outcome) {
    GameState& g = s.g;
    PlateAppearance& pa = s.pa;
    pa.fielder = 0;
    pa.direction = 1;
    pa.infield_hit = false;
    pa.ground = false;
    pa.air_type = AIR_FLY;
    if (outcome == OUT_WALK || outcome == OUT_STRIKEOUT) return pa.direction;

    const PlayerRecord& b = s.rated(s.bat(), pa.batter);
    const int side = batter_side_vs_pitcher(s, pa.batter);
    const int bat = s.bat();
    const int fld = s.fld();
    const u8 pitcher = s.pitcher();
    // A home run or a fly out is in the air whatever the ground-ball draw
    // shows.
    const bool forced_fly = outcome == OUT_HOME_RUN || outcome == OUT_FLY_OUT;

    // The ground-ball draw is made for every ball put in play.
    const bool ground_draw = static_cast<i64>(s.draw(1000)) < static_cast<i64>(ground_ball_rate(b, 2)) + 65;
    pa.ground = ground_draw & !forced_fly;

    // A batter's side is 0 or 1: a ball pulled goes to direction 0 or 2, one
    // to the opposite field to the other. Each opposite-field counter follows
    // its pulled counter, so a ball pulled or sent the other way is counted
    // in the one of the two its direction picks, and a ball up the middle (1)
    // adds 0 there: no branch on the direction.
    static_assert(BOX_AIR_OPPOSITE == BOX_AIR_PULLED + 1 && BOX_AIR_ALLOWED_OPPOSITE == BOX_AIR_ALLOWED_PULLED + 1);
    static_assert(BOX_GROUND_BALLS_OPPOSITE == BOX_GROUND_BALLS_PULLED + 1 &&
                  BOX_GROUND_BALLS_ALLOWED_OPPOSITE == BOX_GROUND_BALLS_ALLOWED_PULLED + 1);
    const int pulled = 2 * side;
    const int opposite = 2 - 2 * side;
    const auto count_direction = [&](int pulled_counter, int pitcher_pulled) {
        const int to_opposite = pa.direction == opposite;
        const int off_middle = pa.direction != 1;
        u8& b = box_counter(g, bat, pulled_counter + to_opposite, pa.batter);
        b = static_cast<u8>(b + off_middle);
        if (valid_player(pitcher)) {
            u8& p = box_counter(g, fld, pitcher_pulled + to_opposite, pitcher);
            p = static_cast<u8>(p + off_middle);
        }
    };
    if (!pa.ground) {
        const i64 r = s.draw(1000);
        pa.direction = choose_direction(r, fly_ball_pull_rate(b, 2), fly_ball_opposite_rate(b, 2), pulled, opposite);
        // The air-type draw and the fielder draw are made for every ball in
        // the air, flies included.
        const int t = static_cast<int>(s.draw(1000));
        const int drawn_type = (t >= 200) + (t >= 500);  // AIR_POP, AIR_LINE, AIR_FLY
        pa.air_type = forced_fly ? AIR_FLY : drawn_type;
        const int o = static_cast<int>(s.draw(1000));
        pa.fielder = choose_fielder(pa.air_type, pa.direction, o);
        count_direction(BOX_AIR_PULLED, BOX_AIR_ALLOWED_PULLED);
        return pa.direction;
    }

    const i64 r = s.draw(1000);
    pa.direction = choose_direction(r, ground_ball_pull_rate(b, 2), ground_ball_opposite_rate(b, 2), pulled, opposite);
    const int m = static_cast<int>(s.draw(1000));
    pa.fielder = choose_fielder(BALL_GROUND, pa.direction, m);
    count_box(g, bat, BOX_GROUND_BALLS, pa.batter);
    if (valid_player(pitcher)) count_box(g, fld, BOX_GROUND_BALLS_ALLOWED, pitcher);
    count_direction(BOX_GROUND_BALLS_PULLED, BOX_GROUND_BALLS_ALLOWED_PULLED);
    if (outcome == OUT_SINGLE) pa.infield_hit = s.draw(1000) < 100;
    return pa.direction;
}

int convert_by_fielding(Sim& s, int outcome) {
    const int F = s.pa.fielder;
    if (outcome == OUT_WALK || outcome == OUT_STRIKEOUT) return outcome;
    if (outcome == OUT_HOME_RUN) {
        s.draw(1000);
        return outcome;
    }
    // Ratings less the penalty, computed signed and held at 0.
    i64 r1 = 0;
    i64 r2 = 0;
    const int side = s.fld();
    const u8 p = find_player_at(s.g, side, F);
    if (valid_player(p)) {
        const PlayerRecord& r = s.hist(side, p);
        const int penalty = fielding_penalty(s, side, p, F);
        r1 = std::max<i64>(0, static_cast<i64>(r.arm.get() & 0xFF) - penalty);
        r2 = std::max<i64>(0, static_cast<i64>(r.range.get() & 0xFF) - penalty);
    }
    int result = outcome;
    // The range's weight: 4 up to third base, 5 at shortstop, 6 in the
    // outfield. Looked up rather than branched on: the fielder comes from
    // fresh draws.
    static constexpr std::uint8_t RANGE_WEIGHT[16] = {4, 4, 4, 4, 4, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6};
    const i64 range_weight = RANGE_WEIGHT[F & 15];
    if (outcome <= OUT_TRIPLE) {
        i64 g = range_weight * (r2 - 7);
        if (F == POS_1B) g += (4 * r1 - 28) / 10;
        if (F == POS_2B) g += 3 * (r1 - 7);
        if (F == POS_3B) g += (r1 - 7) * 42 / 5;
        if (F == POS_SS) g += 5 * (r1 - 7);
        if (static_cast<i64>(s.draw(1000)) < g) result = OUT_IN_PLAY;
    } else {
        const i64 l = (7 - r2) * range_weight;
        if (static_cast<i64>(s.draw(1000)) < l) {
            const int m = static_cast<int>(s.draw(1000));
            if (F >= POS_LF && F <= POS_RF) {
                result = m < 750 ? OUT_SINGLE : (m < 950 ? OUT_DOUBLE : OUT_TRIPLE);
            } else {
                result = (m < 200 && (F == POS_1B || F == POS_3B)) ? OUT_DOUBLE : OUT_SINGLE;
            }
        }
    }
    // A hit that an infielder stopped goes through to the outfielder of its
    // direction.
    const int through = (result <= OUT_HOME_RUN) & (F >= POS_1B) & (F <= POS_SS);
    s.pa.fielder = static_cast<u8>(F + through * (POS_LF + s.pa.direction - F));
    return result;
}

namespace {

// The highest draw of check_error that is no error for the player at a
// fielding position, from his historical record, plus ERROR_OTHER_SPLIT when
// his error counts in his other split. Kept out of line, so that a limit
// already taken costs a load and a test.
[[gnu::noinline, gnu::cold]] std::uint16_t compute_error_limit(const PlayerRecord& r, int F) {
    const int fit = position_fit(r, F);
    const i64 own = fielding_percentage(r, 0);
    const i64 other = fielding_percentage(r, 1);
    i64 d;
    if (fit == 0) {
        d = own;
    } else if (fit == 1) {
        d = other;
        const i64 chances = static_cast<i64>(r.putouts[1].get()) + r.assists[1].get();
        if (chances < 50) d = std::min<i64>(d, 950);
    } else {
        const i64 a = std::max<i64>(0, own - 50 * pen(r.position, F));
        const i64 b = other - 50 * pen(r.second_position, F);
        d = std::max(a, b);
    }
    if (d < 880) d = own;
    if (d < 880) d = 880;
    const auto limit = static_cast<std::uint16_t>(std::min<i64>(d, 998));
    return fit == 0 ? limit : static_cast<std::uint16_t>(limit | EventChanceMemo::ERROR_OTHER_SPLIT);
}

}  // namespace

bool check_error(Sim& s) {
    const int F = s.pa.fielder;
    if (F == NO_PLAYER) return false;
    const int side = s.fld();
    const u8 p = find_player_at(s.g, side, F);
    // A valid player holds a fielding position 0..9.
    if (!valid_player(p)) return false;
    std::uint16_t& kept = s.event_chances.error_limit[side][p][F];
    std::uint16_t limit = kept;
    if (limit == EventChanceMemo::LIMIT_UNKNOWN) {
        limit = compute_error_limit(s.hist(side, p), F);
        if (s.ps.engine_caches) kept = limit;
    }
    if (s.draw(1000) <= (limit & ~EventChanceMemo::ERROR_OTHER_SPLIT)) return false;
    s.pa.error = true;
    count_box_pair(s.g, side, BOX_FIELDING_ERRORS, p, (limit & EventChanceMemo::ERROR_OTHER_SPLIT) != 0 ? 1 : 0);
    s.g.errors[side] = static_cast<u8>(s.g.errors[side] + 1);
    s.g.half_errors = static_cast<u8>(s.g.half_errors + 1);
    return true;
}

void credit_play(Sim& s, int from, int to) {
    if (to == NO_PLAYER) return;
    const int side = s.fld();
    const u8 receiver = find_player_at(s.g, side, to);
    if (valid_player(receiver)) {
        count_box_pair(s.g, side, BOX_PUTOUTS, receiver, fit_split(s.rated(side, receiver), to));
    }
    // A play made alone (the same place throwing and taking the out) has no
    // assist: the thrower would be the receiver.
    if (from == NO_PLAYER || from == to) return;
    const u8 thrower = find_player_at(s.g, side, from);
    if (valid_player(thrower) && thrower != receiver) {
        count_box_pair(s.g, side, BOX_ASSISTS, thrower, fit_split(s.rated(side, thrower), from));
    }
}

void credit_putout_assist(Sim& s) { credit_play(s, s.pa.fielder, s.pa.fielder2); }

void credit_double_play(Sim& s, int first, int second, int third) {
    const int side = s.fld();
    for (const int pos : {first, second, third}) {
        const u8 p = find_player_at(s.g, side, pos);
        if (valid_player(p)) count_box_pair(s.g, side, BOX_DOUBLE_PLAYS_TURNED, p, fit_split(s.rated(side, p), pos));
    }
    s.g.double_plays[side] = static_cast<u8>(s.g.double_plays[side] + 1);
}

}  // namespace vb
