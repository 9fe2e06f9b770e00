// The records of a universe as the exact images of their files.
//
// Every record is packed and little-endian; a file is the byte image of one
// record (or an array of records) with no header, so a record's size is its
// file size. Text fields are fixed-size, NUL-terminated, upper-case ASCII.
// 255 in a byte that names a team, a player or a list place means none.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "generic/fields.h"

namespace vb {

// ---------------------------------------------------------------------------
// Team codes and days

constexpr u8 NO_TEAM = 255;
constexpr u8 ALL_STAR_TEAM_A = 253;  // first league's all-star team (allstar1.t30)
constexpr u8 ALL_STAR_TEAM_B = 254;  // second league's all-star team (allstar2.t30)
constexpr u8 LEAGUE_B_BIT = 0x20;
constexpr std::uint16_t NO_DAY = 0xFFFF;

inline int team_slot_of(u8 code) { return code & 0x1F; }
inline bool team_in_league_b(u8 code) { return (code & LEAGUE_B_BIT) != 0; }

// ---------------------------------------------------------------------------
// Era averages: 32 league-average rates, [pitcher hand][batter side][rate].
// Rates 0-5 are singles, doubles, triples, home runs, walks and strikeouts;
// rates 6 and 7 are carried along for the game engine.

struct EraAverages {
    le16 rate[2][2][8];
};
static_assert(sizeof(EraAverages) == 64);

// ---------------------------------------------------------------------------
// Schedule entry: one scheduled game.

enum : u8 {
    SCHED_NIGHT = 0x01,      // night game
    SCHED_USER_GAME = 0x02,  // to be played by the user on the field
    SCHED_PLAYED = 0x04,     // result present
    SCHED_LOGGED = 0x08,     // entered in the special-game log
};

struct ScheduleEntry {
    le16 day;  // season day; 0xFFFF ends the schedule
    u8 flags;
    u8 visitor;
    u8 home;
    u8 visitor_runs;
    u8 home_runs;
    u8 visitor_hits;
    u8 home_hits;
    u8 visitor_errors;
    u8 home_errors;
};
static_assert(sizeof(ScheduleEntry) == 11);

// Blank entry: day 0xFFFF, both teams 255, all else 0.
void blank_schedule_entry(ScheduleEntry& e);

constexpr int SCHEDULE_SLOTS = 2500;
constexpr int LEAGUE_TEAMS = 30;

// ---------------------------------------------------------------------------
// League record, only inside a universe record.

struct LeagueRecord {
    FixedStr<15> name;                       // 0
    FixedStr<4> abbreviation;                // 15
    FixedStr<15> team_names[30];             // 19
    FixedStr<4> team_abbreviations[30];      // 469
    FixedStr<4> team_universe_codes[30];     // 589
    FixedStr<9> team_stems[30];              // 709: empty = no team in the slot
    le16s streak[30];                        // 979
    u8 designated_hitter;                    // 1039
    u8 division_sizes[3];                    // 1040
    u8 dome[30];                             // 1043
    u8 standings[3][10];                     // 1073: slots in standings order, 255 unused
    u8 home_wins[30];                        // 1103
    u8 away_wins[30];                        // 1133
    u8 home_losses[30];                      // 1163
    u8 away_losses[30];                      // 1193
    u8 postseason[9];                        // 1223: seeds 0-3, series 4-5, pennant 6, opponent 7, champion 8
    u8 series_wins[9];                       // 1232
    u8 series_losses[9];                     // 1241
    le16s games_behind[30];                  // 1250: games behind x 10
    le16s last_ten[30];                      // 1310
    EraAverages averages;                    // 1370
    ScheduleEntry schedule[SCHEDULE_SLOTS];  // 1434
};
static_assert(sizeof(LeagueRecord) == 28934);
static_assert(offsetof(LeagueRecord, team_abbreviations) == 469);
static_assert(offsetof(LeagueRecord, team_universe_codes) == 589);
static_assert(offsetof(LeagueRecord, team_stems) == 709);
static_assert(offsetof(LeagueRecord, streak) == 979);
static_assert(offsetof(LeagueRecord, designated_hitter) == 1039);
static_assert(offsetof(LeagueRecord, division_sizes) == 1040);
static_assert(offsetof(LeagueRecord, dome) == 1043);
static_assert(offsetof(LeagueRecord, standings) == 1073);
static_assert(offsetof(LeagueRecord, home_wins) == 1103);
static_assert(offsetof(LeagueRecord, away_losses) == 1193);
static_assert(offsetof(LeagueRecord, postseason) == 1223);
static_assert(offsetof(LeagueRecord, series_wins) == 1232);
static_assert(offsetof(LeagueRecord, series_losses) == 1241);
static_assert(offsetof(LeagueRecord, games_behind) == 1250);
static_assert(offsetof(LeagueRecord, last_ten) == 1310);
static_assert(offsetof(LeagueRecord, averages) == 1370);
static_assert(offsetof(LeagueRecord, schedule) == 1434);

// Post-season slot indexes of LeagueRecord::postseason.
enum : int {
    POST_SEED_1 = 0,
    POST_SEED_4 = 3,
    POST_SERIES_A = 4,
    POST_SERIES_B = 5,
    POST_PENNANT = 6,
    POST_FINAL_OPPONENT = 7,
    POST_CHAMPION = 8,
};

// ---------------------------------------------------------------------------
// Universe record: the universe's .m30 file.

constexpr int TEAM_POOL_SIZE = 64;

struct UniverseRecord {
    FixedStr<9> directory;             // 0: directory under teams30\ and stem of the .m30 file
    FixedStr<15> display_name;         // 9
    FixedStr<4> abbreviation;          // 24
    u8 gm_challenge;                   // 28
    u8 minors_updated;                 // 29
    u8 all_star_flag;                  // 30
    FixedStr<9> team_pool[TEAM_POOL_SIZE];  // 31
    le16 current_day;                  // 607
    le16 target_day;                   // 609
    le16 era_year;                     // 611
    le16 first_year;                   // 613
    le16 season_year;                  // 615
    u8 league_count;                   // 617
    u8 division_sizes_a[3];            // 618
    u8 division_sizes_b[3];            // 621
    u8 schedule_kind;                  // 624
    u8 games_per_team;                 // 625
    le16 opening_day;                  // 626
    le16 last_regular_day;             // 628
    le16 first_round_day;              // 630
    le16 league_series_day;            // 632
    le16 final_day;                    // 634
    u8 first_round_length;             // 636
    u8 league_series_length;           // 637
    u8 final_length;                   // 638
    le16 all_star_day;                 // 639
    u8 reserved641[3];                 // 641
    LeagueRecord league[2];            // 644 (A), 29578 (B)
};
static_assert(sizeof(UniverseRecord) == 58512);
static_assert(offsetof(UniverseRecord, display_name) == 9);
static_assert(offsetof(UniverseRecord, abbreviation) == 24);
static_assert(offsetof(UniverseRecord, gm_challenge) == 28);
static_assert(offsetof(UniverseRecord, team_pool) == 31);
static_assert(offsetof(UniverseRecord, current_day) == 607);
static_assert(offsetof(UniverseRecord, era_year) == 611);
static_assert(offsetof(UniverseRecord, season_year) == 615);
static_assert(offsetof(UniverseRecord, league_count) == 617);
static_assert(offsetof(UniverseRecord, schedule_kind) == 624);
static_assert(offsetof(UniverseRecord, opening_day) == 626);
static_assert(offsetof(UniverseRecord, final_length) == 638);
static_assert(offsetof(UniverseRecord, all_star_day) == 639);
static_assert(offsetof(UniverseRecord, league) == 644);
static_assert(offsetof(UniverseRecord, league) + sizeof(LeagueRecord) == 29578);

// Schedule kinds of UniverseRecord::schedule_kind.
enum : u8 {
    SCHEDULE_162 = 0,
    SCHEDULE_81 = 1,
    SCHEDULE_ROUND_ROBIN = 2,
    SCHEDULE_GENERATED = 3,
    SCHEDULE_POSTSEASON_ONLY = 4,
};

// The league of a universe that a league record belongs to: 0 for A, 1 for B.
int league_index(const UniverseRecord& u, const LeagueRecord& l);

// ---------------------------------------------------------------------------
// Player record, 237 bytes. Split pairs: [0] against left-handed opponents (or
// first position), [1] against right-handed ones (or second position).

struct PlayerRecord {
    FixedStr<13> last_name;         // 0: first byte 0 or "EMPTY" = empty slot
    FixedStr<9> first_name;         // 13
    le16 birth_year;                // 22
    le16 season_year;               // 24
    u8 height;                      // 26
    u8 weight;                      // 27
    u8 age;                         // 28
    u8 flags;                       // 29
    u8 experience;                  // 30
    le16 random_tendency;           // 31
    u8 ability_factor;              // 33
    le16 games;                     // 34
    u8 condition;                   // 36: 0 fit, 1..127 injured days, 128+ tired
    le16 carried_value;             // 37
    le16 portrait;                  // 39
    u8 reserved41[13];              // 41
    u8 team_code;                   // 54
    u8 generation_flags;            // 55
    u8 hands_speed;                 // 56: bit 0 D/L, bits 1-2 bats, bit 3 throws, bits 4-7 speed
    u8 nibbles57;                   // 57
    u8 position;                    // 58
    u8 second_position;             // 59
    le16 runs;                      // 60
    le16 runs_batted_in;            // 62
    le16 sacrifices;                // 64
    le16 stolen_bases;              // 66
    le16 caught_stealing;           // 68
    le16 at_bats[2];                // 70
    le16 hits[2];                   // 74
    le16 doubles[2];                // 78
    le16 triples[2];                // 82
    le16 home_runs[2];              // 86
    le16 walks[2];                  // 90
    le16 strikeouts[2];             // 94
    le16 ground_balls;              // 98
    le16 ground_balls_pulled;       // 100
    le16 ground_balls_opposite;     // 102
    le16 fly_balls_pulled;          // 104
    le16 fly_balls_opposite;        // 106
    le16 pinch_at_bats;             // 108
    le16 pinch_hits;                // 110
    le16 pinch_home_runs;           // 112
    le16 hit_by_pitch;              // 114
    le16 grounded_into_dp;          // 116
    le16 power;                     // 118
    le16 bunt;                      // 120
    le16 hit_and_run;               // 122
    le16 streak;                    // 124
    le16 clutch;                    // 126
    le16 day_night;                 // 128
    le16 putouts[2];                // 130
    le16 assists[2];                // 134
    le16 errors[2];                 // 138
    le16 double_plays[2];           // 142
    le16 passed_balls;              // 146
    le16 runners_thrown_out;        // 148
    le16 steal_attempts_against;    // 150
    le16 arm;                       // 152
    le16 range;                     // 154
    le16 appearances;               // 156
    le16 wins;                      // 158
    le16 losses;                    // 160
    le16 complete_games;            // 162
    le16 starts;                    // 164
    le16 shutouts;                  // 166
    le16 saves;                     // 168
    le16 innings;                   // 170: whole innings x 10 + outs
    le16 earned_runs;               // 172
    le16 runs_allowed;              // 174
    le16 batters_faced[2];          // 176
    le16 hits_allowed[2];           // 180
    le16 doubles_allowed[2];        // 184
    le16 triples_allowed[2];        // 188
    le16 walks_allowed[2];          // 192
    le16 pitching_strikeouts[2];    // 196
    le16 home_runs_allowed[2];      // 200
    le16 balks;                     // 204
    le16 wild_pitches;              // 206
    le16 hit_batters;               // 208
    le16 reserved210;               // 210
    le16 ground_balls_against;      // 212
    le16 ground_balls_pulled_against;    // 214
    le16 ground_balls_opposite_against;  // 216
    le16 fly_balls_pulled_against;       // 218
    le16 fly_balls_opposite_against;     // 220
    u8 games_in_a_row;              // 222
    le16 control;                   // 223
    le16 velocity;                  // 225
    u8 fourth_pitch;                // 227: low nibble kind
    le16 endurance;                 // 228
    u8 pitch_clutch_streak;         // 230: high clutch, low streak
    u8 pickoff_day_night;           // 231: high pickoff, low day/night
    u8 release_fastball;            // 232: low release, high fast ball
    u8 curve_change;                // 233: low curve, high change-up
    u8 fourth_quality_flags;        // 234: low quality, high flags (0x10 career-threatening injury)
    le16 league_code;               // 235: the historical league of the stat line, carried
};
static_assert(sizeof(PlayerRecord) == 237);
static_assert(offsetof(PlayerRecord, first_name) == 13);
static_assert(offsetof(PlayerRecord, birth_year) == 22);
static_assert(offsetof(PlayerRecord, random_tendency) == 31);
static_assert(offsetof(PlayerRecord, games) == 34);
static_assert(offsetof(PlayerRecord, condition) == 36);
static_assert(offsetof(PlayerRecord, portrait) == 39);
static_assert(offsetof(PlayerRecord, team_code) == 54);
static_assert(offsetof(PlayerRecord, hands_speed) == 56);
static_assert(offsetof(PlayerRecord, position) == 58);
static_assert(offsetof(PlayerRecord, runs) == 60);
static_assert(offsetof(PlayerRecord, at_bats) == 70);
static_assert(offsetof(PlayerRecord, strikeouts) == 94);
static_assert(offsetof(PlayerRecord, ground_balls) == 98);
static_assert(offsetof(PlayerRecord, hit_by_pitch) == 114);
static_assert(offsetof(PlayerRecord, power) == 118);
static_assert(offsetof(PlayerRecord, streak) == 124);
static_assert(offsetof(PlayerRecord, putouts) == 130);
static_assert(offsetof(PlayerRecord, double_plays) == 142);
static_assert(offsetof(PlayerRecord, arm) == 152);
static_assert(offsetof(PlayerRecord, appearances) == 156);
static_assert(offsetof(PlayerRecord, innings) == 170);
static_assert(offsetof(PlayerRecord, batters_faced) == 176);
static_assert(offsetof(PlayerRecord, home_runs_allowed) == 200);
static_assert(offsetof(PlayerRecord, hit_batters) == 208);
static_assert(offsetof(PlayerRecord, ground_balls_against) == 212);
static_assert(offsetof(PlayerRecord, games_in_a_row) == 222);
static_assert(offsetof(PlayerRecord, control) == 223);
static_assert(offsetof(PlayerRecord, fourth_pitch) == 227);
static_assert(offsetof(PlayerRecord, endurance) == 228);
static_assert(offsetof(PlayerRecord, fourth_quality_flags) == 234);
static_assert(offsetof(PlayerRecord, league_code) == 235);

// Position codes of PlayerRecord::position.
enum : u8 {
    POS_P = 0, POS_C = 1, POS_1B = 2, POS_2B = 3, POS_3B = 4,
    POS_SS = 5, POS_LF = 6, POS_CF = 7, POS_RF = 8, POS_DH = 9,
};

// An empty slot: a last name whose first byte is 0, or the last name "EMPTY".
bool player_is_empty(const PlayerRecord& p);
inline bool player_slot_used(const PlayerRecord& p) { return p.last_name.c[0] != 0; }

// Fields packed into +56.
inline int player_bats(const PlayerRecord& p) { return (p.hands_speed >> 1) & 3; }    // 0 L, 1 R, 2 S
inline int player_throws(const PlayerRecord& p) { return (p.hands_speed >> 3) & 1; }  // 0 L, 1 R
inline int player_speed(const PlayerRecord& p) { return p.hands_speed >> 4; }
inline void set_player_speed(PlayerRecord& p, int v) {
    p.hands_speed = static_cast<u8>((p.hands_speed & 0x0F) | ((v & 0x0F) << 4));
}

// Nibble helpers: high and low four bits of a byte.
inline int hi_nibble(u8 b) { return b >> 4; }
inline int lo_nibble(u8 b) { return b & 0x0F; }
inline void set_hi_nibble(u8& b, int v) { b = static_cast<u8>((b & 0x0F) | ((v & 0x0F) << 4)); }
inline void set_lo_nibble(u8& b, int v) { b = static_cast<u8>((b & 0xF0) | (v & 0x0F)); }

// Sets a blank player: every byte 0 except the position, which is kept and
// copied into the second position, and the default ratings of a blank pitcher
// or position player.
void clear_player_record(PlayerRecord& p);

// ---------------------------------------------------------------------------
// Player block: 40 players. The five blocks of a team.

constexpr int TEAM_PLAYERS = 40;

struct PlayerBlock {
    PlayerRecord player[TEAM_PLAYERS];
};
static_assert(sizeof(PlayerBlock) == 9480);

enum : int {
    BLOCK_HISTORICAL = 0,  // "HIST SEASON"
    BLOCK_SIMULATED = 1,   // "SIM SEASON"
    BLOCK_CAREER = 2,      // "CAREER"
    BLOCK_DERIVED = 3,     // ratings derived from block 0
    BLOCK_IN_FORCE = 4,    // ratings the engine reads
};

// ---------------------------------------------------------------------------
// Manager record, 71 bytes (team header +249).

struct ManagerRecord {
    FixedStr<24> name;            // 0
    le32 seasons;                 // 24
    u8 scouting_weights[11];      // 28
    u8 best_season[2];            // 39: wins, losses (255 none)
    u8 worst_season[2];           // 41
    le32s total_wins;             // 43
    le32s total_losses;           // 47
    le32s postseason_wins;        // 51
    le32s postseason_losses;      // 55
    le16 pennants;                // 59
    le16 league_series_lost;      // 61
    le16 championships;           // 63
    le16 finals_lost;             // 65
    le32s score;                  // 67
};
static_assert(sizeof(ManagerRecord) == 71);
static_assert(offsetof(ManagerRecord, scouting_weights) == 28);
static_assert(offsetof(ManagerRecord, total_wins) == 43);
static_assert(offsetof(ManagerRecord, pennants) == 59);
static_assert(offsetof(ManagerRecord, score) == 67);

// ---------------------------------------------------------------------------
// Team record: the team's .t30 file.

struct TeamRecord {
    FixedStr<15> name;              // 0
    FixedStr<15> home_town;         // 15
    FixedStr<4> abbreviation;       // 30
    FixedStr<9> stem;               // 34: first byte 0 = absent record
    FixedStr<4> universe_code;      // 43
    u8 team_code;                   // 47
    u8 era_class;                   // 48: era 1..6, or manager mode (1 human, 0 computer)
    le16s streak;                   // 49
    le16 last_ten;                  // 51
    le16 reserved53;                // 53
    u8 season_record[4];            // 55: home wins, away wins, home losses, away losses
    u8 league;                      // 59
    u8 division;                    // 60
    FixedStr<9> stadium;            // 61
    u8 shirt_colours[18];           // 70
    u8 cap_colours[12];             // 88
    u8 reserved100[9];              // 100
    u8 reserved109[2];              // 109
    u8 next_starter;                // 111
    u8 rotation[5];                 // 112
    u8 relievers[8];                // 117
    u8 second_relievers[8];         // 125
    u8 closer;                      // 133
    u8 batting_order[2][2][9];      // 134: [with DH][against right-hander][place]
    u8 positions[2][2][9];          // 170
    u8 bench[2][2][7];              // 206
    u8 reserve_list[15];            // 234
    ManagerRecord manager;          // 249
    u8 reserved320[8];              // 320
    u8 tendencies[15];              // 328
    PlayerBlock block[5];           // 343
};
static_assert(sizeof(TeamRecord) == 47743);
static_assert(offsetof(TeamRecord, stem) == 34);
static_assert(offsetof(TeamRecord, universe_code) == 43);
static_assert(offsetof(TeamRecord, team_code) == 47);
static_assert(offsetof(TeamRecord, era_class) == 48);
static_assert(offsetof(TeamRecord, last_ten) == 51);
static_assert(offsetof(TeamRecord, season_record) == 55);
static_assert(offsetof(TeamRecord, stadium) == 61);
static_assert(offsetof(TeamRecord, shirt_colours) == 70);
static_assert(offsetof(TeamRecord, cap_colours) == 88);
static_assert(offsetof(TeamRecord, next_starter) == 111);
static_assert(offsetof(TeamRecord, rotation) == 112);
static_assert(offsetof(TeamRecord, closer) == 133);
static_assert(offsetof(TeamRecord, batting_order) == 134);
static_assert(offsetof(TeamRecord, positions) == 170);
static_assert(offsetof(TeamRecord, bench) == 206);
static_assert(offsetof(TeamRecord, reserve_list) == 234);
static_assert(offsetof(TeamRecord, manager) == 249);
static_assert(offsetof(TeamRecord, tendencies) == 328);
static_assert(offsetof(TeamRecord, block) == 343);
static_assert(offsetof(TeamRecord, block) + 4 * sizeof(PlayerBlock) == 38263);

inline bool team_is_loaded(const TeamRecord& t) { return t.stem.c[0] != 0; }

// Builds a new team: all zeros with the header texts "NEW TEAM", "HOME TOWN",
// "NEW", "NEWTEAM", every player slot empty with team code 255 in all five
// blocks, the depth charts 255, scouting weights 30 and tendencies 50.
void make_new_team(TeamRecord& t);

// Copies the team's slot byte into every occupied player slot of all five blocks.
void set_players_team_code(TeamRecord& t);

// ---------------------------------------------------------------------------
// System record: system.30.

struct SystemRecord {
    FixedStr<9> current_universe;   // 0
    u8 designated_hitter;           // 9
    u8 reserved10;                  // 10
    u8 game_option_11;              // 11 -> game +8243
    u8 game_option_12;              // 12 -> game +8244
    u8 game_option_13;              // 13 -> game +8245
    u8 game_option_14;              // 14 -> game +8246
    u8 game_option_15;              // 15 <- game +8247
    u8 game_option_16;              // 16 -> game +8248
    u8 game_option_17;              // 17 -> game +8249
    u8 game_option_18;              // 18 -> game +8252
    u8 game_option_19;              // 19 -> game +8251
    u8 music;                       // 20: background music on/off; also game +8250
    u8 game_option_21;              // 21 -> game +8253
    u8 game_option_22;              // 22 -> game +8242
    u8 control_mode[2];             // 23 -> game +8257/+8258
    u8 manager_level[2];            // 25 -> game +8259/+8260
    u8 game_option_27;              // 27 -> game +8261
    u8 game_option_28;              // 28 -> game +8262
    u8 game_option_29;              // 29: set by the pre-game options screen
    u8 joystick_present[2];         // 30
    le16s joystick1[6];             // 32: X centre, Y centre, Y low, Y high, X low, X high
    le16s joystick2[6];             // 44
    u8 special_log[14];             // 56: special-game kinds 1..14 logged
    u8 reserved70[6];               // 70
    u8 logged_team;                 // 76
    u8 cd_drive;                    // 77
    u8 reserved78[2];               // 78
    FixedStr<8> general_manager;    // 80: not terminated
    u8 reserved88;                  // 88
    u8 title_seen;                  // 89
    u8 mode;                        // 90: 1 menu, 3 game handed over, 6 draft, 8 quit
    le16 reserved91;                // 91
    le16 reserved93;                // 93
    u8 reserved95;                  // 95
    le16 reserved96;                // 96: 0xFFFF
    u8 config_option_98;            // 98
    u8 config_option_99;            // 99
    u8 night_game;                  // 100 <- game +7948
    u8 game_option_101;             // 101 -> game +8256
    u8 config_option_102;           // 102
    u8 config_defaults_set;         // 103
    u8 config_option_104;           // 104
    u8 user_team;                   // 105
    u8 trade_teams[2];              // 106
    u8 reserved108;                 // 108
    le32s memory_amount;            // 109
    le32s second_memory_amount;     // 113
    le32 video_sound;               // 117
    le32 reserved121;               // 121
};
static_assert(sizeof(SystemRecord) == 125);
static_assert(offsetof(SystemRecord, music) == 20);
static_assert(offsetof(SystemRecord, control_mode) == 23);
static_assert(offsetof(SystemRecord, joystick_present) == 30);
static_assert(offsetof(SystemRecord, joystick1) == 32);
static_assert(offsetof(SystemRecord, joystick2) == 44);
static_assert(offsetof(SystemRecord, special_log) == 56);
static_assert(offsetof(SystemRecord, logged_team) == 76);
static_assert(offsetof(SystemRecord, cd_drive) == 77);
static_assert(offsetof(SystemRecord, general_manager) == 80);
static_assert(offsetof(SystemRecord, title_seen) == 89);
static_assert(offsetof(SystemRecord, mode) == 90);
static_assert(offsetof(SystemRecord, reserved96) == 96);
static_assert(offsetof(SystemRecord, night_game) == 100);
static_assert(offsetof(SystemRecord, user_team) == 105);
static_assert(offsetof(SystemRecord, trade_teams) == 106);
static_assert(offsetof(SystemRecord, memory_amount) == 109);
static_assert(offsetof(SystemRecord, video_sound) == 117);

// Hand-over modes of SystemRecord::mode, which becomes the exit status.
enum : u8 {
    MODE_MENU = 1,
    MODE_PLAY_GAME = 3,
    MODE_DRAFT = 6,
    MODE_QUIT = 8,
};

// The installer's defaults of system.30.
void default_system_record(SystemRecord& s);

// ---------------------------------------------------------------------------
// Stadium record: a ballpark's sdms30\<code>.cfg.

struct StadiumRecord {
    FixedStr<30> name;              // 0
    u8 dome;                        // 30
    u8 reserved31;                  // 31
    le16 fences[5];                 // 32: left to right field, feet
    u8 wind1;                       // 42: signed mean
    u8 wind2;                       // 43: signed mean
    u8 weather1[12];                // 44: per month, January first
    le16 weather2[12];              // 56
    le16 park_value1;               // 80 -> game +8239
    u8 park_value2;                 // 82 -> game +8241
    u8 reserved83;                  // 83
    le16 wall_profile[200][2];      // 84: carried for the on-field game
    le16 reserved884;               // 884
    le16 action_table[70];          // 886
    le16 action_values[2][2];       // 1026
    le16 ticket_amount1;            // 1034
    le16 ticket_amount2;            // 1036
    le16 reserved1038;              // 1038
    u8 attendance_rate;             // 1040
    le32s capacity;                 // 1041
    FixedStr<9> bp_picture;         // 1045: its "BP" picture in scrns30
    FixedStr<9> pb_picture;         // 1054: its "PB" picture in scrns30
};
static_assert(sizeof(StadiumRecord) == 1063);
static_assert(offsetof(StadiumRecord, fences) == 32);
static_assert(offsetof(StadiumRecord, wind1) == 42);
static_assert(offsetof(StadiumRecord, weather1) == 44);
static_assert(offsetof(StadiumRecord, weather2) == 56);
static_assert(offsetof(StadiumRecord, park_value1) == 80);
static_assert(offsetof(StadiumRecord, park_value2) == 82);
static_assert(offsetof(StadiumRecord, wall_profile) == 84);
static_assert(offsetof(StadiumRecord, action_table) == 886);
static_assert(offsetof(StadiumRecord, ticket_amount1) == 1034);
static_assert(offsetof(StadiumRecord, attendance_rate) == 1040);
static_assert(offsetof(StadiumRecord, capacity) == 1041);
static_assert(offsetof(StadiumRecord, bp_picture) == 1045);
static_assert(offsetof(StadiumRecord, pb_picture) == 1054);

inline int stadium_wind1(const StadiumRecord& s) { return static_cast<std::int8_t>(s.wind1); }
inline int stadium_wind2(const StadiumRecord& s) { return static_cast<std::int8_t>(s.wind2); }

// Built-in ballparks: the stadium code table. Slot i of the stadium table
// belongs to code i; `fenway` is also the code of a team without one.
constexpr int STADIUM_CODES = 15;
constexpr int STADIUM_SLOTS = 50;
extern const std::array<std::string_view, STADIUM_CODES> STADIUM_CODE_TABLE;

// Position of the first code equal to `code` without regard to letter case;
// 255 when there is none (callers then use the built-in defaults).
int stadium_index(std::string_view code);

// Defaults of a ballpark not in the code table.
constexpr std::array<int, 5> DEFAULT_FENCES = {330, 370, 410, 370, 330};
constexpr int DEFAULT_PARK_VALUE1 = 100;
constexpr int DEFAULT_PARK_VALUE2 = 0;

// ---------------------------------------------------------------------------
// Hardware configuration: vintage.cfg.

struct JoystickCalibration {
    u8 present;        // 0
    le32s x_min;       // 1
    le32s y_min;       // 5
    le32s x_max;       // 9
    le32s y_max;       // 13
    le32s x_centre;    // 17
    le32s y_centre;    // 21
};
static_assert(sizeof(JoystickCalibration) == 25);

struct HardwareConfig {
    FixedStr<80> video_driver;      // 0
    le16s video_memory;             // 80: KB
    le16s granularity;              // 82: KB
    FixedStr<80> digital_driver;    // 84
    le16s digital_param1;           // 164
    le16s digital_param2;           // 166
    FixedStr<80> midi_driver;       // 168
    u8 reserved248[4];              // 248
    JoystickCalibration joystick[2];  // 252, 277
    u8 cd_audio;                    // 302
};
static_assert(sizeof(HardwareConfig) == 303);
static_assert(offsetof(HardwareConfig, video_memory) == 80);
static_assert(offsetof(HardwareConfig, digital_driver) == 84);
static_assert(offsetof(HardwareConfig, midi_driver) == 168);
static_assert(offsetof(HardwareConfig, joystick) == 252);
static_assert(offsetof(HardwareConfig, cd_audio) == 302);

}  // namespace vb
