// The game record: the complete state of one game as the bytes of game.30.
//
// One 9944-byte record holds the two teams' line-ups and staffs, the
// situation (inning, outs, bases, score), the per-player box-score counters,
// the log of the plays of scoring half innings and the pre-game options. The
// same bytes are game.30, which carries a game to and from the on-field game
// program, and every entry of the saved box-score files, so every offset is
// part of an outside format. Bytes that nothing here names are carried as
// they were read.
//
// Side 0 is the visiting team (bats in the top half), side 1 the home team.
// Player indexes are 0..39, the player's slot in the team's blocks; 255 is
// none in every player, team-code and position byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "generic/fields.h"
#include "generic/records.h"
#include "generic/state.h"

namespace vb {

constexpr u8 NO_PLAYER = 255;
constexpr int GAME_SIDES = 2;
constexpr int LINEUP_SLOTS = 9;
constexpr int GAME_BENCH_SLOTS = 22;
constexpr int GAME_STARTER_SLOTS = 10;
constexpr int GAME_RELIEF_SLOTS = 8;
constexpr int LOG_HALVES = 18;
constexpr int LOG_PLAYS = 18;
constexpr int LINE_SCORE_INNINGS = 40;

// Game kinds (GameState::kind).
enum : u8 {
    GAME_REGULAR = 0,
    GAME_POSTSEASON = 1,
    GAME_EXHIBITION = 2,
    GAME_ALL_STAR = 3,
};

// Line-up positions: the fielding numbers of the play log as well.
enum : u8 {
    LINEUP_PITCHER = 0,
    LINEUP_DH = 9,
    PLAYED_PINCH = 10,  // position played by a player who entered only to pinch hit or run
};

// One logged play: six bytes whose fields are bit fields (see the accessors).
struct PlayLogEntry {
    u8 b[6];
};
static_assert(sizeof(PlayLogEntry) == 6);

struct GameState {
    u8 box[5600];                        // 0: the two sides' box-score areas (overlaid, see box_counter)
    u8 logged_halves;                    // 5600: 0..18
    u8 logged_inning[LOG_HALVES];        // 5601
    PlayLogEntry play_log[LOG_HALVES][LOG_PLAYS];  // 5619
    u8 home_in_league_b;                 // 7563
    le16s special_kind;                  // 7564: written by the on-field game program
    u8 batting_order[2][LINEUP_SLOTS];   // 7566
    u8 lineup_position[2][LINEUP_SLOTS]; // 7584
    u8 bench[2][GAME_BENCH_SLOTS];       // 7602
    u8 starters[2][GAME_STARTER_SLOTS];  // 7646
    u8 relievers[2][GAME_RELIEF_SLOTS];  // 7666
    u8 second_relievers[2][GAME_RELIEF_SLOTS];  // 7682
    u8 closer[2];                        // 7698
    u8 used[2][TEAM_PLAYERS];            // 7700: 1 = has appeared
    u8 appearance[2][TEAM_PLAYERS];      // 7780: low nibble slot (9 = pitcher out of the order), high nibble entry order
    u8 position_played[2][TEAM_PLAYERS]; // 7860: 10 = pinch appearance only
    u8 pitcher_of_record[2];             // 7940
    u8 save_pitcher[2];                  // 7942
    u8 starting_pitcher[2];              // 7944
    u8 save_flag[2];                     // 7946
    u8 night;                            // 7948
    u8 double_plays[2];                  // 7949: per fielding side
    u8 pinch_grand_slam;                 // 7951
    u8 inning;                           // 7952
    u8 runs[2];                          // 7953
    u8 hits[2];                          // 7955: per batting side
    u8 errors[2];                        // 7957: per fielding side
    u8 visitor_code;                     // 7959
    u8 home_code;                        // 7960
    u8 era;                              // 7961: era of the time-machine conversion in force
    le32 era_year;                       // 7962: its year, 0 = none
    u8 kind;                             // 7966
    le16 day;                            // 7967
    le16 game_time;                      // 7969
    le32 attendance;                     // 7971
    u8 left_on_base[2];                  // 7975
    FixedStr<9> home_stem;               // 7977
    FixedStr<9> visitor_stem;            // 7986
    FixedStr<9> universe;                // 7995
    FixedStr<9> stadium;                 // 8004
    u8 designated_hitter;                // 8013
    u8 unused8014[8];                    // 8014
    le16 pitcher_rates[2][2][8];         // 8022: [fielding side][batter side][outcome]
    u8 bases[4][3];                      // 8086: [0 batter, 1..3 bases]: runner, unused, responsible pitcher
    u8 shadow_bases[4][3];               // 8098
    u8 outs;                             // 8110
    u8 half_counter;                     // 8111
    u8 occupied;                         // 8112: bit 0 first, bit 1 second, bit 2 third
    u8 unused8113[14];                   // 8113
    u8 warmup_units[2][2];               // 8127
    u8 warming[2][2];                    // 8131
    u8 pitches[2][TEAM_PLAYERS];         // 8135: pitches thrown, warm-up pitches included
    u8 late_change[2];                   // 8215
    u8 batting_slot[2];                  // 8217: 255 before the first batter
    u8 current_pitcher[2];               // 8219
    u8 pitcher_at_half_start;            // 8221
    u8 pitch_count[2];                   // 8222
    u8 pitch_allowance[2];               // 8224
    u8 recon_outs;                       // 8226: 255 = no error yet this half
    u8 half_runs;                        // 8227
    u8 half_hits;                        // 8228
    u8 half_errors;                      // 8229
    u8 half_walks;                       // 8230
    u8 unused8231[2];                    // 8231
    u8 side_at_bat;                      // 8233
    u8 unused8234;                       // 8234
    u8 wind1;                            // 8235: signed
    u8 wind2;                            // 8236: signed
    u8 temperature;                      // 8237
    u8 humidity;                         // 8238
    le16 park_value;                     // 8239: 100 without a ballpark
    u8 surface;                          // 8241
    u8 option_8242;                      // 8242 <- system +22 (league games 0)
    u8 option_8243;                      // 8243 <- system +11 (league games 1)
    u8 injuries;                         // 8244 <- system +12
    u8 option_8245;                      // 8245 <- system +13 (league games 0)
    u8 option_8246;                      // 8246 <- system +14
    u8 option_8247;                      // 8247: a new game starts with 0
    u8 option_8248;                      // 8248 <- system +16
    u8 option_8249;                      // 8249 <- system +17
    u8 option_8250;                      // 8250 <- system +20
    u8 option_8251;                      // 8251 <- system +19
    u8 option_8252;                      // 8252 <- system +18
    u8 innings_minus_one;                // 8253 <- system +21
    u8 option_8254;                      // 8254
    u8 game_over;                        // 8255
    u8 option_8256;                      // 8256 <- system +101
    u8 control_mode[2];                  // 8257 <- system +23, +24
    u8 manager_level[2];                 // 8259 <- system +25, +26
    u8 option_8261;                      // 8261 <- system +27
    u8 option_8262;                      // 8262 <- system +28
    u8 unused8263[9944 - 8263];          // 8263
};
static_assert(sizeof(GameState) == 9944);
static_assert(offsetof(GameState, logged_halves) == 5600);
static_assert(offsetof(GameState, logged_inning) == 5601);
static_assert(offsetof(GameState, play_log) == 5619);
static_assert(offsetof(GameState, home_in_league_b) == 7563);
static_assert(offsetof(GameState, special_kind) == 7564);
static_assert(offsetof(GameState, batting_order) == 7566);
static_assert(offsetof(GameState, lineup_position) == 7584);
static_assert(offsetof(GameState, bench) == 7602);
static_assert(offsetof(GameState, starters) == 7646);
static_assert(offsetof(GameState, relievers) == 7666);
static_assert(offsetof(GameState, second_relievers) == 7682);
static_assert(offsetof(GameState, closer) == 7698);
static_assert(offsetof(GameState, used) == 7700);
static_assert(offsetof(GameState, appearance) == 7780);
static_assert(offsetof(GameState, position_played) == 7860);
static_assert(offsetof(GameState, pitcher_of_record) == 7940);
static_assert(offsetof(GameState, save_pitcher) == 7942);
static_assert(offsetof(GameState, starting_pitcher) == 7944);
static_assert(offsetof(GameState, save_flag) == 7946);
static_assert(offsetof(GameState, night) == 7948);
static_assert(offsetof(GameState, double_plays) == 7949);
static_assert(offsetof(GameState, pinch_grand_slam) == 7951);
static_assert(offsetof(GameState, inning) == 7952);
static_assert(offsetof(GameState, runs) == 7953);
static_assert(offsetof(GameState, hits) == 7955);
static_assert(offsetof(GameState, errors) == 7957);
static_assert(offsetof(GameState, visitor_code) == 7959);
static_assert(offsetof(GameState, home_code) == 7960);
static_assert(offsetof(GameState, era) == 7961);
static_assert(offsetof(GameState, era_year) == 7962);
static_assert(offsetof(GameState, kind) == 7966);
static_assert(offsetof(GameState, day) == 7967);
static_assert(offsetof(GameState, game_time) == 7969);
static_assert(offsetof(GameState, attendance) == 7971);
static_assert(offsetof(GameState, left_on_base) == 7975);
static_assert(offsetof(GameState, home_stem) == 7977);
static_assert(offsetof(GameState, visitor_stem) == 7986);
static_assert(offsetof(GameState, universe) == 7995);
static_assert(offsetof(GameState, stadium) == 8004);
static_assert(offsetof(GameState, designated_hitter) == 8013);
static_assert(offsetof(GameState, pitcher_rates) == 8022);
static_assert(offsetof(GameState, bases) == 8086);
static_assert(offsetof(GameState, shadow_bases) == 8098);
static_assert(offsetof(GameState, outs) == 8110);
static_assert(offsetof(GameState, half_counter) == 8111);
static_assert(offsetof(GameState, occupied) == 8112);
static_assert(offsetof(GameState, warmup_units) == 8127);
static_assert(offsetof(GameState, warming) == 8131);
static_assert(offsetof(GameState, pitches) == 8135);
static_assert(offsetof(GameState, late_change) == 8215);
static_assert(offsetof(GameState, batting_slot) == 8217);
static_assert(offsetof(GameState, current_pitcher) == 8219);
static_assert(offsetof(GameState, pitcher_at_half_start) == 8221);
static_assert(offsetof(GameState, pitch_count) == 8222);
static_assert(offsetof(GameState, pitch_allowance) == 8224);
static_assert(offsetof(GameState, recon_outs) == 8226);
static_assert(offsetof(GameState, half_walks) == 8230);
static_assert(offsetof(GameState, side_at_bat) == 8233);
static_assert(offsetof(GameState, wind1) == 8235);
static_assert(offsetof(GameState, temperature) == 8237);
static_assert(offsetof(GameState, park_value) == 8239);
static_assert(offsetof(GameState, surface) == 8241);
static_assert(offsetof(GameState, option_8242) == 8242);
static_assert(offsetof(GameState, innings_minus_one) == 8253);
static_assert(offsetof(GameState, game_over) == 8255);
static_assert(offsetof(GameState, option_8256) == 8256);
static_assert(offsetof(GameState, control_mode) == 8257);
static_assert(offsetof(GameState, option_8262) == 8262);

// ---------------------------------------------------------------------------
// Box-score counters.
//
// Each side owns a counter area starting at side x 2680: counter k of player p
// is the byte at side x 2680 + 40k + p, and a pair counter keeps two bytes per
// player, at side x 2680 + 40k + 2p + split. The areas overlap: side 0's
// counters 67..72 are the bytes of side 1's counters 0..5, which side 1 never
// uses, and side 0's counters 0..5 are the line score. Counters are bytes that
// wrap at 256.

constexpr int BOX_SIDE_AREA = 2680;

enum BoxCounter : int {
    BOX_CONDITION = 6,             // condition at the end of the game (on-field game program)
    BOX_RUNS = 7,
    BOX_RUNS_BATTED_IN = 8,
    BOX_SACRIFICES = 9,
    BOX_STOLEN_BASES = 10,
    BOX_CAUGHT_STEALING = 11,
    BOX_AT_BATS = 12,              // pair, split by the pitcher's throwing arm
    BOX_HITS = 14,                 // pair
    BOX_DOUBLES = 16,              // pair
    BOX_TRIPLES = 18,              // pair
    BOX_HOME_RUNS = 20,            // pair
    BOX_WALKS = 22,                // pair
    BOX_STRIKEOUTS = 24,           // pair
    BOX_GROUND_BALLS = 26,
    BOX_GROUND_BALLS_PULLED = 27,
    BOX_GROUND_BALLS_OPPOSITE = 28,
    BOX_AIR_PULLED = 29,
    BOX_AIR_OPPOSITE = 30,
    BOX_HIT_BY_PITCH = 31,
    BOX_GROUNDED_INTO_DP = 32,
    BOX_PINCH_AT_BATS = 33,
    BOX_PINCH_HITS = 34,
    BOX_PINCH_HOME_RUNS = 35,
    BOX_PUTOUTS = 36,              // pair, split 0 at the own position, 1 elsewhere
    BOX_ASSISTS = 38,              // pair
    BOX_FIELDING_ERRORS = 40,      // pair
    BOX_DOUBLE_PLAYS_TURNED = 42,  // pair
    BOX_PASSED_BALLS = 44,
    BOX_RUNNERS_CAUGHT = 45,
    BOX_STEAL_ATTEMPTS_AGAINST = 46,
    BOX_INNINGS_PITCHED = 47,      // tenths whose last digit counts outs
    BOX_EARNED_RUNS = 48,
    BOX_RUNS_ALLOWED = 49,
    BOX_BATTERS_FACED = 50,        // pair, split by the batter's side
    BOX_HITS_ALLOWED = 52,         // pair
    BOX_DOUBLES_ALLOWED = 54,      // pair
    BOX_TRIPLES_ALLOWED = 56,      // pair
    BOX_HOME_RUNS_ALLOWED = 58,    // pair
    BOX_WALKS_ALLOWED = 60,        // pair
    BOX_PITCHING_STRIKEOUTS = 62,  // pair
    BOX_BALKS = 64,
    BOX_WILD_PITCHES = 65,
    BOX_HIT_BATSMEN = 66,
    BOX_DOUBLE_PLAYS_INDUCED = 67,
    BOX_GROUND_BALLS_ALLOWED = 68,
    BOX_GROUND_BALLS_ALLOWED_PULLED = 69,
    BOX_GROUND_BALLS_ALLOWED_OPPOSITE = 70,
    BOX_AIR_ALLOWED_PULLED = 71,
    BOX_AIR_ALLOWED_OPPOSITE = 72,
};

constexpr std::size_t box_counter_offset(int side, int counter, int player) {
    return static_cast<std::size_t>(side * BOX_SIDE_AREA + 40 * counter + player);
}
constexpr std::size_t box_pair_offset(int side, int counter, int player, int split) {
    return static_cast<std::size_t>(side * BOX_SIDE_AREA + 40 * counter + 2 * player + split);
}

inline u8& box_counter(GameState& g, int side, int counter, int player) {
    return g.box[box_counter_offset(side, counter, player)];
}
inline u8 box_counter(const GameState& g, int side, int counter, int player) {
    return g.box[box_counter_offset(side, counter, player)];
}
inline u8& box_pair(GameState& g, int side, int counter, int player, int split) {
    return g.box[box_pair_offset(side, counter, player, split)];
}
inline u8 box_pair(const GameState& g, int side, int counter, int player, int split) {
    return g.box[box_pair_offset(side, counter, player, split)];
}
// Adds one to a counter, wrapping at 256.
inline void count_box(GameState& g, int side, int counter, int player) {
    u8& c = box_counter(g, side, counter, player);
    c = static_cast<u8>(c + 1);
}
inline void count_box_pair(GameState& g, int side, int counter, int player, int split) {
    u8& c = box_pair(g, side, counter, player, split);
    c = static_cast<u8>(c + 1);
}

// Line score: six rows of 40 bytes over side 0's counters 0..5. Byte i of a row
// is the total after inning i (1..39); byte 0 is the final total.
enum LineScoreRow : int {
    LINE_VISITOR_RUNS = 0,
    LINE_HOME_RUNS = 1,
    LINE_VISITOR_HITS = 2,
    LINE_HOME_HITS = 3,
    LINE_VISITOR_ERRORS = 4,  // errors charged to the visiting team
    LINE_HOME_ERRORS = 5,
};
inline u8& line_score(GameState& g, int row, int inning) {
    return g.box[static_cast<std::size_t>(40 * row + inning)];
}
inline u8 line_score(const GameState& g, int row, int inning) {
    return g.box[static_cast<std::size_t>(40 * row + inning)];
}

// ---------------------------------------------------------------------------
// Play log entries: byte 0 bit 0 side at bat, bits 1-7 pitcher; byte 1 bits
// 0-1 outs before the play, bits 2-7 batter; byte 2 the play code; bytes 3-5
// the runners on first, second and third before the play, bits 0-5 the
// runner and bits 6-7 the bases he advanced (0..3; 3 also for a runner who
// scored or was put out); 255 is an empty base.

constexpr u8 EMPTY_RUNNER = 255;

inline int log_side(const PlayLogEntry& e) { return e.b[0] & 1; }
inline int log_pitcher(const PlayLogEntry& e) { return e.b[0] >> 1; }
inline int log_outs(const PlayLogEntry& e) { return e.b[1] & 3; }
inline int log_batter(const PlayLogEntry& e) { return e.b[1] >> 2; }
inline int log_code(const PlayLogEntry& e) { return e.b[2]; }
// base 1..3
inline int log_runner(const PlayLogEntry& e, int base) { return e.b[2 + base] & 0x3F; }
inline int log_runner_advance(const PlayLogEntry& e, int base) { return e.b[2 + base] >> 6; }
inline bool log_base_empty(const PlayLogEntry& e, int base) { return e.b[2 + base] == EMPTY_RUNNER; }

inline void set_log_side_pitcher(PlayLogEntry& e, int side, int pitcher) {
    e.b[0] = static_cast<u8>(((pitcher & 0x7F) << 1) | (side & 1));
}
inline void set_log_outs_batter(PlayLogEntry& e, int outs, int batter) {
    e.b[1] = static_cast<u8>(((batter & 0x3F) << 2) | (outs & 3));
}
inline void set_log_code(PlayLogEntry& e, int code) { e.b[2] = static_cast<u8>(code); }
inline void set_log_runner(PlayLogEntry& e, int base, int runner, int advance) {
    e.b[2 + base] = static_cast<u8>(((advance & 3) << 6) | (runner & 0x3F));
}
inline void clear_log_runner(PlayLogEntry& e, int base) { e.b[2 + base] = EMPTY_RUNNER; }

// Every runner byte of every logged play set to empty.
void clear_play_log_runners(GameState& g);

// ---------------------------------------------------------------------------
// Play texts: entries 0..7 are the report's headings, entry code + 8 the text
// of play code `code`, entries 91..103 the connecting phrases; code 96 (hit by
// the pitch) is entry 104.

constexpr int PLAY_TEXT_COUNT = 105;
extern const std::array<std::string_view, PLAY_TEXT_COUNT> PLAY_TEXTS;

enum : int {
    TEXT_BOTTOM_OF_THE = 0,
    TEXT_TOP_OF_THE = 1,
    TEXT_HOW_THEY_SCORED = 2,
    TEXT_PITCHING_WITH = 3,
    TEXT_NO_OUTS = 4,
    TEXT_ONE_OUT = 5,
    TEXT_TWO_OUTS = 6,
    TEXT_PITCHING = 7,
    TEXT_AT_1ST = 91,
    TEXT_AT_2ND = 92,
    TEXT_AT_3RD = 93,
    TEXT_SCORING = 94,
    TEXT_MOVING = 95,
    TEXT_TO = 96,
    TEXT_FROM = 97,
    TEXT_1ST = 98,
    TEXT_2ND = 99,
    TEXT_3RD = 100,
    TEXT_THROWN_OUT = 101,
    TEXT_TRYING_TO_SCORE = 102,
    TEXT_GOING_FOR_3RD = 103,
};

// Play codes with a meaning of their own beyond the fielded outs.
enum : int {
    PLAY_BALK = 0,
    PLAY_THROW_AWAY = 1,
    PLAY_PICK_OFF = 2,
    PLAY_STEAL_THIRD = 3,
    PLAY_CAUGHT_STEALING = 4,
    PLAY_STEAL_SECOND = 5,
    PLAY_PASSED_BALL = 6,
    PLAY_WILD_PITCH = 7,
    PLAY_SACRIFICE = 8,
    PLAY_SQUEEZE = 9,
    PLAY_SQUEEZE_OUT = 10,
    PLAY_STRIKEOUT = 11,
    PLAY_SINGLE_LEFT = 12,
    PLAY_INFIELD_SINGLE = 15,
    PLAY_DOUBLE_LEFT_LINE = 16,
    PLAY_TRIPLE_LEFT_LINE = 23,
    PLAY_HOMER_LEFT_LINE = 30,
    PLAY_GROUND_OUT = 37,  // + fielder
    PLAY_POP_OUT = 46,     // + fielder
    PLAY_LINE_OUT = 55,    // + fielder
    PLAY_FLY_OUT = 64,     // + fielder
    PLAY_WALK = 73,
    PLAY_REACHES_ON_ERROR = 74,
    PLAY_REACHES_SECOND_ON_ERROR = 75,
    PLAY_STRIKEOUT_2 = 76,
    PLAY_INTENTIONAL_WALK = 77,
    PLAY_GROUND_INTO_DP = 78,
    PLAY_FOUL_OUT = 79,
    PLAY_STEAL_HOME = 80,
    PLAY_REACHES_THIRD_ON_ERROR = 81,
    PLAY_FIELDERS_CHOICE = 82,
    PLAY_HIT_BY_PITCH = 96,
};

// The text of a play code; empty for a code with no text.
std::string_view play_code_text(int code);

// ---------------------------------------------------------------------------
// Signed park bytes.
inline int game_wind1(const GameState& g) { return static_cast<std::int8_t>(g.wind1); }
inline int game_wind2(const GameState& g) { return static_cast<std::int8_t>(g.wind2); }

// The two game teams: side 0 the visiting team, side 1 the home team.
inline TeamRecord& game_team(ProgramState& ps, int side) {
    return side == 0 ? *ps.visiting_team : *ps.home_team;
}

// True when a team code of a game names a team of the second league: bit 0x20,
// and for the all-star teams the second league's (254).
bool game_team_in_league_b(u8 code);

// Sets the league views of the current game from the game record's team codes:
// the home team's league from +7960, the visiting team's from +7959.
void select_game_team_buffers(ProgramState& ps);

// For each side: clears the used flags, appearance orders and positions
// played, then marks and records the nine batters of the batting order at
// their places and the current pitcher with no batting place.
void reset_game_lineup_flags(ProgramState& ps);

}  // namespace vb
