// The working state of a simulated game and the building blocks of a half
// inning: the events before the pitch, the pitch outcome, the batted ball and
// its fielding, the running, the injuries and the computer manager's pitching
// changes and substitutions.
//
// Every chance is a draw of random_below against an integer threshold computed
// in signed 64-bit steps in a fixed order, so the order of the draws below is
// part of the behaviour: a seed gives the same game record, byte for byte.
// Nothing here allocates: a game is played on the game record and on the
// stack.
#pragma once

#include <cstdint>

#include "generic/random.h"
#include "generic/records.h"
#include "generic/state.h"
#include "main/engine/gamerec.h"

namespace vb {

using i64 = std::int64_t;

// Outcomes of a plate appearance.
enum : int {
    OUT_SINGLE = 0,
    OUT_DOUBLE = 1,
    OUT_TRIPLE = 2,
    OUT_HOME_RUN = 3,
    OUT_WALK = 4,
    OUT_STRIKEOUT = 5,
    OUT_FLY_OUT = 6,
    OUT_IN_PLAY = 7,
};

// Air types of a ball in the air.
enum : int { AIR_POP = 0, AIR_LINE = 1, AIR_FLY = 2 };

// A half inning that runs this many plate appearances is ended: every later
// batter of the half is out on strikes, without a draw, so that a pitcher
// whose rates cannot be beaten (no batters faced doubles every rate) or a
// batter who cannot be put out never stalls a game.
constexpr int HALF_INNING_PLATE_APPEARANCE_LIMIT = 100;

// Working values of the current plate appearance.
struct PlateAppearance {
    u8 batter = NO_PLAYER;
    bool pinch = false;
    u8 fielder = NO_PLAYER;   // line-up position of the fielder of the play
    u8 fielder2 = NO_PLAYER;  // the second fielder (who takes the throw)
    bool error = false;
    bool infield_hit = false;
    bool ground = false;
    int air_type = AIR_FLY;
    int direction = 1;
    int runs = 0;     // runs of the event being run, not yet added to the score
    int advance = 0;  // advance word of the play
    int code = 0;     // play code
    bool at_plate = false;  // the batter of this plate appearance is chosen
};

// The pitch outcome's own values, kept for one game while ps.engine_caches
// is set, each in the steps that do not depend on the situation and in those
// that do. A fielding side's rate values are those of its current pitcher and
// are emptied when it changes pitchers; every filled rate slot gets a number
// not used before in the game, so a batter's weights name the exact rates
// they were weighed against: the slot's number and the fatigue added. A
// change of the day or of the night flag empties everything. A player's
// counts, ratings and the league averages stay as they are through a game.
struct PitcherRateSteps {
    bool filled;
    bool faced_nobody;  // of that batter side: his rates are 2000 each, without steps
    std::uint64_t step[7];
};
struct PitchRateSlot {
    std::uint32_t id;            // 0 while empty
    bool keep_last;              // rate 7 is left as it stands (the pitcher faced nobody)
    std::uint8_t unused[11];     // a slot is 32 bytes: its place is a shift
    le16 rate[8];                // the rates as the game record holds them; the eighth 1000
};
static_assert(sizeof(PitchRateSlot) == 32);
// One batter's values against one arm (64 bytes: its place is a shift);
// whether they are filled is kept in PitchCache::batter_filled.
struct BatterArmSteps {
    std::uint64_t step[7];  // his count steps
    i64 pa;                 // the plate appearances the weights are divided by
};
static_assert(sizeof(BatterArmSteps) == 64);
struct PitchCache {
    // Bits of batter_filled: his count steps against arm a and his clutch
    // factors (bit a).
    static constexpr int STEPS_BIT = 1;
    // A weight is compared only with a draw below 1000, so it is kept held
    // to -1..1000.
    static constexpr int WEIGHT_FLOOR = -1, WEIGHT_CEILING = 1000;
    bool ready = false;
    std::uint16_t day;
    std::uint8_t night;
    std::uint8_t month_bucket;
    std::uint32_t next_id;
    std::uint8_t pitcher[2];                // whose rates a fielding side's values are
    std::uint8_t arm[2];                    // his throwing arm (1 without a pitcher)
    // That pitcher's month and day-or-night factors and his clutch factor by
    // situation.
    std::int16_t pitcher_month[2], pitcher_day_night[2], pitcher_clutch[2][2];
    PitcherRateSteps rate_steps[2][2];      // [fielding side][batter side]
    PitchRateSlot rates[2][2][2];           // [fielding side][batter side][situation]
    std::uint8_t batter_filled[2][TEAM_PLAYERS];
    // [batting side][batter][situation]: the rates his weights were weighed
    // against, the rate slot's number times 2^32 plus the fatigue added; 0 none.
    std::uint64_t weighed[2][TEAM_PLAYERS][2];
    // [batting side][batter][situation]: his cumulative weights against those
    // rates, each the highest of it and those before it (the first weight
    // reaching a draw is then the first that is not below it), held to
    // WEIGHT_FLOOR..WEIGHT_CEILING; the eighth is WEIGHT_CEILING.
    std::int16_t weight[2][TEAM_PLAYERS][2][8];
    BatterArmSteps batter_steps[2][TEAM_PLAYERS][2];  // [batting side][batter][arm]
    // [batting side][batter][situation]: his clutch factor, filled with his
    // first steps.
    std::int16_t batter_clutch[2][TEAM_PLAYERS][2];
};

// Called after every batter while the status is 0x4000; its result becomes
// the status.
using ViewPoll = int (*)(ProgramState& ps, void* context);

// Figures of the players' records in force that the decisions before the
// pitch and the manager read again and again, by side, player and figure (see
// figures.h). A player's counts stay as they are through a game (its
// statistics are posted after it), so a figure, once taken, holds for the
// game; a figure not yet taken holds FIGURE_UNKNOWN, a value no figure
// reaches.
struct PlayerFigureMemo {
    static constexpr std::uint32_t FIGURE_UNKNOWN = 0xFFFFFFFFu;
    std::uint32_t value[2][TEAM_PLAYERS][8];
    // Every byte of an unknown figure is 0xFF, so the whole memo is set at once.
    PlayerFigureMemo() { std::memset(value, 0xFF, sizeof value); }
};

// What the injury pass keeps for one game while ps.engine_caches is set: by
// side and player, the factor his games put on his injury chance (0 at the
// universe's games limit or past it, 10 when his season has more games than
// his ratings, else 1; UNKNOWN until first needed). The records' games and
// the universe stay as they are through a game.
// And by side, for a fielder (0) and for the pitcher (1), the replacement
// last found fit and not yet in the game (NO_PLAYER while none is known):
// the bench and the bullpen stay as they are through a game, so while he is
// still fit and unused a replacement exists without a search.
struct InjuryMemo {
    static constexpr std::uint8_t UNKNOWN = 0xFF;
    std::uint8_t games_factor[2][TEAM_PLAYERS];
    std::uint8_t replacement[2][2];
    InjuryMemo() {
        std::memset(games_factor, UNKNOWN, sizeof games_factor);
        std::memset(replacement, NO_PLAYER, sizeof replacement);
    }
};

// Chances of the events before the pitch and of a fielding error that
// depend only on one player's records, which stay as they are through a
// game (its statistics are posted after it): kept per side and player while
// ps.engine_caches is set, CHANCE_UNKNOWN while not yet taken.
struct EventChanceMemo {
    static constexpr std::int32_t CHANCE_UNKNOWN = -1;
    static constexpr std::uint16_t LIMIT_UNKNOWN = 0xFFFF;
    // The pitcher's balk chance before the lead runner's speed, for his
    // balks or, with none, for a drawn 1.
    std::int32_t balk[2][TEAM_PLAYERS];
    std::int32_t wild_pitch[2][TEAM_PLAYERS];
    std::int32_t passed_ball[2][TEAM_PLAYERS];
    // By fielding position 0..9: the highest draw that is no error, plus
    // ERROR_OTHER_SPLIT when an error is counted in his other split.
    static constexpr std::uint16_t ERROR_OTHER_SPLIT = 0x8000;
    std::uint16_t error_limit[2][TEAM_PLAYERS][10];
    // By fielding position 0..9: his out-of-position penalty there.
    static constexpr std::uint8_t PENALTY_UNKNOWN = 0xFF;
    std::uint8_t penalty[2][TEAM_PLAYERS][10];
    // Every "unknown" above is all bits set: the memo starts as one fill.
    EventChanceMemo() { __builtin_memset(static_cast<void*>(this), 0xFF, sizeof *this); }
};

// What the check whether the pitcher in the field should go reads of his
// allowance, his being the starter and the manager's slider (relief.cpp), by
// side: taken for the pitcher on the mound when first needed and dropped at
// every pitching change (the allowance is set only then, the slider stays as
// it is through a game), while ps.engine_caches is set.
struct PitcherLimits {
    std::uint32_t pitches_limit;  // allowance x (slider + 150) / 225
    std::uint32_t per_25;         // slider / 25
    std::uint32_t runs_limit;     // runs allowed beyond which he goes
    bool starter;
};
struct PitcherLimitMemo {
    bool taken[2] = {false, false};
    PitcherLimits limits[2] = {};
};

// The best pinch hitter on each side's bench (subs.cpp), by side, the
// opposing pitcher's arm and whether a runner is on: the first bench player,
// in the order of the places, of the highest pinch value among those fit and
// not yet in the game, with that value; UNKNOWN until first looked for. The
// bench and the values stay as they are through a game and a player once in
// the game (or unfit) stays out, so the one found holds while he is still
// available, and "nobody" holds for the rest of the game.
struct PinchMemo {
    static constexpr std::uint8_t UNKNOWN = 0xFE;
    std::uint8_t best[2][2][2];
    std::int64_t value[2][2][2];
    PinchMemo() { std::memset(best, UNKNOWN, sizeof best); }
};

struct Sim {
    ProgramState& ps;
    GameState& g;
    int mode = 0;  // 0 normal, 1 walk-off
    int plays_logged = 0;
    int plate_appearances = 0;  // of the current half
    bool injury_latch = false;
    PlateAppearance pa;
    // Earned runs of the shadow replay not yet matched by a real run of the
    // same pitcher, per player of the fielding side (cleared every half).
    u8 earned_pending[TEAM_PLAYERS] = {};
    int status = 0x4000;
    ViewPoll poll = nullptr;
    void* poll_context = nullptr;

    // A scripted source of draws for tests (use_script): draw() hands out
    // these values in turn (each held below its n) and then falls back to the
    // program's generator. script_position counts the values handed out.
    int script_position = 0;
    // Chances of the events before the pitch and of fielding errors that hold
    // for the game (playhalf.cpp, batted.cpp).
    EventChanceMemo event_chances;
    // The log half whose runners start_half_inning last emptied (-1 none).
    int log_half_emptied = -1;

    // The pitch outcome's values of this game (pitch.cpp), used while
    // ps.engine_caches is set.
    PitchCache pitch_cache;
    // The injury pass's values of this game (injury.cpp), used while
    // ps.engine_caches is set.
    InjuryMemo injury_memo;
    // Figures of the players in force, by side and player (see figures.h).
    PlayerFigureMemo figures;
    // The best pinch hitter of each bench, kept for the game (subs.cpp).
    PinchMemo pinch_memo;
    // The limits of the pitcher on the mound of each side (relief.cpp).
    PitcherLimitMemo pitcher_limits;

    // Whether the generator reports its draws to a trace is asked once, for
    // the game: a trace is set before a game, not during one.
    Sim(ProgramState& state, GameState& game) : ps(state), g(game), special_draws_(state.rng.traced()) {}

    void use_script(const std::uint32_t* values, int length) {
        script_ = values;
        script_length_ = length;
        script_position = 0;
        special_draws_ = true;
    }

    // A draw is one test where it is made: whether a script or a trace asks
    // for the long way. Always inlined: a call would cost as much again.
    [[gnu::always_inline]] std::uint32_t draw(std::uint32_t n) {
        if (special_draws_) [[unlikely]] return special_draw(n);
        return ps.rng.random_below_untraced(n);
    }

private:
    // Kept out of line, so that a draw stays a few instructions where it is
    // made.
    [[gnu::noinline, gnu::cold]] std::uint32_t special_draw(std::uint32_t n) {
        if (script_position < script_length_) {
            const std::uint32_t v = script_[script_position++];
            return n == 0 ? 0 : (v < n ? v : n - 1);
        }
        return ps.rng.random_below(n);
    }

    const std::uint32_t* script_ = nullptr;
    int script_length_ = 0;
    bool special_draws_ = false;

public:
    int bat() const { return g.side_at_bat & 1; }
    int fld() const { return 1 - (g.side_at_bat & 1); }
    // Both teams' pointers are read and one is chosen without a branch: the
    // side asked for alternates from call to call, and a branch on it is
    // often foreseen wrong. (The pointers are read each time, not kept, as
    // the buffers are the program's.)
    TeamRecord& team(int side) {
        TeamRecord* const visiting = ps.visiting_team.get();
        TeamRecord* const home = ps.home_team.get();
        return side == 0 ? *visiting : *home;
    }
    PlayerRecord& rated(int side, int p) { return team(side).block[BLOCK_IN_FORCE].player[p]; }
    PlayerRecord& hist(int side, int p) { return team(side).block[BLOCK_HISTORICAL].player[p]; }
    PlayerRecord& season(int side, int p) { return team(side).block[BLOCK_SIMULATED].player[p]; }
    u8 pitcher() const { return g.current_pitcher[1 - (g.side_at_bat & 1)]; }
};

inline bool valid_player(int p) { return p >= 0 && p < TEAM_PLAYERS; }

// ---------------------------------------------------------------------------
// Bases, outs and the score (running.cpp).

// Base bits recomputed from the four base slots.
void update_base_bits(GameState& g);
inline bool base_occupied(const GameState& g, int base) { return g.bases[base][0] != NO_PLAYER; }
int runners_on(const GameState& g);
// Highest occupied base 1..3, 0 when the bases are empty.
int lead_base(const GameState& g);
void clear_base(GameState& g, int base);
void move_runner(GameState& g, int from, int to);

// An out by the defence: outs + 1 and the current pitcher's innings + 1/3.
void record_out(Sim& s);
// The runner on `base` scores: runs of the event, earned and allowed runs of
// his responsible pitcher, his run, the pitchers of record; the base empties.
void score_runner(Sim& s, int base);
// The runs of the event added to the score and to the half's runs.
void add_event_runs(Sim& s);

void advance_all_runners(Sim& s);
int force_advance(Sim& s);
int advance_on_hit(Sim& s, int n);
bool walk_off_reached(const Sim& s, int runs);
void update_pitchers_of_record(Sim& s, int responsible);
void fifth_inning_rule(Sim& s, int side);
void set_advance_field(Sim& s, int base_index, int value);

// Result routines of the dispatch: each sets the play code and advance word.
void hit_for_bases(Sim& s, int n);
void walk(Sim& s, bool intentional);
void strikeout(Sim& s);
void fly_out(Sim& s);
void out_in_play(Sim& s);
// Runs the routine of an outcome 0..7, counts its pitches and logs the play.
void dispatch_result(Sim& s, int outcome, bool intentional = false);

void earned_run_start(Sim& s, bool erred_out);
void earned_run_step(Sim& s, int outcome);

void log_play(Sim& s, int code, int advance);

// ---------------------------------------------------------------------------
// Fielding (batted.cpp).

u8 player_at_position(const GameState& g, int side, int position);
int out_of_position_penalty(const PlayerRecord& player, int position);
int fielder_arm(Sim& s, int position);
int choose_batted_ball(Sim& s, int outcome);
int convert_by_fielding(Sim& s, int outcome);
bool check_error(Sim& s);
// Putout to the player at `to`, assist to the player at `from` when he is
// another player; nothing when `to` is 255.
void credit_play(Sim& s, int from, int to);
void credit_putout_assist(Sim& s);
void credit_double_play(Sim& s, int first, int second, int third);

// ---------------------------------------------------------------------------
// Pitch outcome (pitch.cpp).

int batter_side_vs_pitcher(Sim& s, int batter);
int pitch_outcome(Sim& s, int batter);
void set_pitcher_rates(Sim& s, int pitcher, int fielding_side, int batter_side);
void apply_fatigue(Sim& s);
void batter_weights(Sim& s, int batter, i64 weights[7]);
int month_bucket(int day);
int situation_flag(const Sim& s);

// ---------------------------------------------------------------------------
// Half inning and the events before the pitch (playhalf.cpp).

int play_half_inning(Sim& s, int mode);
void start_half_inning(Sim& s);
bool is_half_over(const Sim& s, int mode);
void play_plate_appearance(Sim& s);
bool try_balk(Sim& s);
bool try_pickoff(Sim& s);
void try_steals(Sim& s);
bool try_passed_ball(Sim& s);
bool try_wild_pitch(Sim& s);
bool intentional_walk_decision(Sim& s);
bool try_hit_batsman(Sim& s);
bool bunt_decision(Sim& s);
void bunt_play(Sim& s);

// ---------------------------------------------------------------------------
// Injuries (injury.cpp).

void check_injuries_on_play(Sim& s);
void injury_check(Sim& s, int side, int position);

// ---------------------------------------------------------------------------
// Pitching changes (relief.cpp).

int reliever_rest_need(Sim& s, int era, int side);
void count_warmup_pitches(GameState& g);
bool reliever_ready(Sim& s, int side, int slot);
void reset_bullpen_warmup(Sim& s, int side);
bool pitcher_is_tired(Sim& s, int side);
bool pitcher_should_go(Sim& s, int side);
bool starter_is_tired(Sim& s, int side);
void check_pitcher_at_inning_start(Sim& s);
void check_pitcher_before_batter(Sim& s);
bool change_pitcher(Sim& s, int side);
bool is_trailing(const GameState& g, int side);
bool late_lead_reached(const GameState& g, int side);
bool either_side_late_lead_reached(const GameState& g);
int count_available_relievers(const GameState& g, int side);
int lead_of(const GameState& g, int side);

// ---------------------------------------------------------------------------
// Pinch hitters and defensive replacements (subs.cpp).

void manage_batter(Sim& s);
i64 pinch_value(Sim& s, int side, int player, int arm);
u8 best_substitute_for(Sim& s, int position, int side);
void defensive_replacements(Sim& s);
i64 defensive_value(const PlayerRecord& player, int position);

}  // namespace vb
