#include "main/stats/boxtext.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "generic/valtext.h"
#include "main/engine/simgame.h"
#include "main/stats/bullpen.h"
#include "main/stats/howscore.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb {
namespace {

// A runner of a logged play and the bases he advanced; none by default.
struct Runner {
    int player = -1;
    int advance = 0;
};

// A hand-made game of twelve innings between two small teams: the visitors
// win 4-3; their pitcher bats ninth, is pinch hit for and relieved; the home
// starter goes 11.1 innings and his reliever 0.2; 800 came to see it.
struct HandGame {
    std::unique_ptr<GameState> g = std::make_unique<GameState>();
    std::unique_ptr<TeamRecord> home = std::make_unique<TeamRecord>();
    std::unique_ptr<TeamRecord> visitor = std::make_unique<TeamRecord>();

    void name(TeamRecord& t, int slot, const char* last, const char* first) {
        t.block[0].player[slot].last_name.set(last);
        t.block[0].player[slot].first_name.set(first);
    }
    void appear(int side, int slot, int order_slot, int nth, int position) {
        g->used[side][slot] = 1;
        g->appearance[side][slot] = static_cast<u8>(nth << 4 | order_slot);
        g->position_played[side][slot] = static_cast<u8>(position);
    }
    void bat(int side, int slot, int ab, int r, int h, int bi) {
        box_pair(*g, side, BOX_AT_BATS, slot, 0) = static_cast<u8>(ab);
        box_counter(*g, side, BOX_RUNS, slot) = static_cast<u8>(r);
        box_pair(*g, side, BOX_HITS, slot, 1) = static_cast<u8>(h);
        box_counter(*g, side, BOX_RUNS_BATTED_IN, slot) = static_cast<u8>(bi);
    }
    void pitch(int side, int slot, int ip, int h, int r, int er, int bb, int so) {
        box_counter(*g, side, BOX_INNINGS_PITCHED, slot) = static_cast<u8>(ip);
        box_pair(*g, side, BOX_HITS_ALLOWED, slot, 0) = static_cast<u8>(h);
        box_counter(*g, side, BOX_RUNS_ALLOWED, slot) = static_cast<u8>(r);
        box_counter(*g, side, BOX_EARNED_RUNS, slot) = static_cast<u8>(er);
        box_pair(*g, side, BOX_WALKS_ALLOWED, slot, 1) = static_cast<u8>(bb);
        box_pair(*g, side, BOX_PITCHING_STRIKEOUTS, slot, 0) = static_cast<u8>(so);
    }
    // One logged play: side at bat, pitcher, batter, outs after it, code and
    // the runners on first, second and third with their advances.
    void play(int h, int n, int side, int pitcher, int batter, int outs, int code, Runner r1 = {}, Runner r2 = {},
              Runner r3 = {}) {
        PlayLogEntry& e = g->play_log[h][n];
        set_log_side_pitcher(e, side, pitcher);
        set_log_outs_batter(e, outs, batter);
        set_log_code(e, code);
        const Runner rs[3] = {r1, r2, r3};
        for (int b = 0; b < 3; ++b) {
            if (rs[b].player < 0) clear_log_runner(e, b + 1);
            else set_log_runner(e, b + 1, rs[b].player, rs[b].advance);
        }
    }

    HandGame() {
        std::memset(g.get(), 0, sizeof *g);
        clear_play_log_runners(*g);
        visitor->name.set("RIVERTON");
        visitor->abbreviation.set("RIV");
        home->name.set("LAKESIDE");
        home->abbreviation.set("LAK");
        const char* vis[] = {"ABLE", "BAKER", "CARTER", "DAWSON", "EVANS", "FOSTER", "GRANT", "HAYES"};
        const char* hom[] = {"LANE", "MOORE", "NASH", "MCCOY", "PRICE", "QUINN", "REED", "SHAW"};
        for (int i = 0; i < 8; ++i) {
            name(*visitor, i, vis[i], "AL");
            name(*home, i, hom[i], i == 3 ? "" : "BO");
            appear(0, i, i, 1, i + 1);
            appear(1, i, i, 1, i + 1);
        }
        name(*visitor, 20, "IRWIN", "CY");
        name(*visitor, 10, "JONES", "DAVY");
        name(*visitor, 21, "KELLY", "ED");
        name(*home, 20, "TATE", "FRED");
        name(*home, 22, "UPTON", "GUS");
        appear(0, 20, 8, 1, LINEUP_PITCHER);
        appear(0, 10, 8, 2, PLAYED_PINCH);
        appear(0, 21, 8, 3, LINEUP_PITCHER);
        appear(1, 20, 8, 1, LINEUP_PITCHER);
        appear(1, 22, 8, 2, LINEUP_PITCHER);

        bat(0, 0, 5, 2, 2, 0);
        bat(0, 1, 5, 0, 1, 1);
        bat(0, 5, 4, 1, 1, 0);
        bat(0, 6, 5, 1, 1, 0);
        bat(0, 7, 4, 0, 1, 2);
        bat(0, 10, 1, 0, 0, 1);
        box_pair(*g, 0, BOX_DOUBLES, 1, 0) = 1;
        box_pair(*g, 0, BOX_TRIPLES, 7, 0) = 1;
        box_pair(*g, 0, BOX_HOME_RUNS, 0, 1) = 1;
        box_pair(*g, 0, BOX_FIELDING_ERRORS, 3, 0) = 1;
        bat(1, 0, 5, 1, 1, 0);
        bat(1, 1, 5, 1, 0, 0);
        bat(1, 2, 5, 1, 2, 3);
        box_pair(*g, 1, BOX_HOME_RUNS, 2, 0) = 1;
        box_pair(*g, 1, BOX_WALKS, 0, 0) = 1;
        box_counter(*g, 1, BOX_PASSED_BALLS, 3) = 1;

        pitch(0, 20, 62, 2, 3, 3, 1, 4);   // 6.2
        pitch(0, 21, 51, 1, 0, 0, 0, 3);   // 5.1
        pitch(1, 20, 111, 6, 2, 2, 0, 5);  // 11.1
        pitch(1, 22, 2, 1, 2, 2, 0, 1);    // 0.2
        g->pitcher_of_record[0] = 21;
        g->pitcher_of_record[1] = 22;
        g->save_pitcher[0] = NO_PLAYER;
        g->save_pitcher[1] = NO_PLAYER;

        g->inning = 12;
        g->runs[0] = 4;
        g->runs[1] = 3;
        g->hits[0] = 6;
        g->hits[1] = 3;
        g->errors[0] = 1;
        g->errors[1] = 0;
        g->double_plays[0] = 1;
        g->double_plays[1] = 2;
        g->left_on_base[0] = 7;
        g->left_on_base[1] = 5;
        g->game_time.set(335);
        g->attendance.set(800);
        g->day.set(12);
        // Cumulative runs after each inning: the visitors score in the
        // first and the twelfth, the home team in the third.
        for (int i = 1; i <= 12; ++i) {
            line_score(*g, LINE_VISITOR_RUNS, i) = static_cast<u8>(i < 12 ? 1 : 4);
            line_score(*g, LINE_HOME_RUNS, i) = static_cast<u8>(i < 3 ? 0 : 3);
        }

        // The log: top of the 1st, bottom of the 3rd, top of the 12th.
        g->logged_halves = 3;
        g->logged_inning[0] = 1;
        play(0, 0, 0, 20, 0, 0, 12);
        play(0, 1, 0, 20, 1, 0, 17, {0, 3});
        play(0, 2, 0, 20, 2, 1, 11, {}, {1, 0});
        play(0, 3, 0, 20, 3, 2, 71, {}, {1, 0});
        play(0, 4, 0, 20, 4, 3, 42, {}, {1, 0});
        play(0, 5, 0, 0, 0, 0, 0, {}, {1, 0});  // the runner left on base
        g->logged_inning[1] = 3;
        play(1, 0, 1, 20, 0, 0, 73);
        play(1, 1, 1, 20, 1, 0, PLAY_HIT_BY_PITCH, {0, 1});
        play(1, 2, 1, 20, 2, 0, 31, {1, 3}, {0, 3});
        play(1, 3, 1, 20, 3, 1, 11);
        play(1, 4, 1, 20, 4, 2, 51);
        play(1, 5, 1, 20, 5, 3, 72);
        g->logged_inning[2] = 12;
        play(2, 0, 0, 20, 5, 0, 13);
        play(2, 1, 0, 20, 6, 1, 40, {5, 3});       // forced at second
        play(2, 2, 0, 22, 7, 1, 28, {6, 3});       // the reliever comes in
        play(2, 3, 0, 22, 10, 2, 70, {}, {}, {7, 3});  // the pinch hitter's fly
        play(2, 4, 0, 22, 0, 2, 33);
        play(2, 5, 0, 22, 1, 3, 11);
    }
};

// The whole printed box score of the hand-made game.
const char* const kTwelveInnings =
    "\n"
    "Riverton 4, Lakeside 3 / April 13\n"
    "\n"
    "Riverton Batters\n"
    "                    AB  R  H  D  T HR BI BB SO SB CS  E PB\n"
    "A. Able (C)          5  2  2  0  0  1  0  0  0  0  0  0  0 \n"
    "A. Baker (1B)        5  0  1  1  0  0  1  0  0  0  0  0  0 \n"
    "A. Carter (2B)       0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    "A. Dawson (3B)       0  0  0  0  0  0  0  0  0  0  0  1  0 \n"
    "A. Evans (SS)        0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    "A. Foster (LF)       4  1  1  0  0  0  0  0  0  0  0  0  0 \n"
    "A. Grant (CF)        5  1  1  0  0  0  0  0  0  0  0  0  0 \n"
    "A. Hayes (RF)        4  0  1  0  1  0  2  0  0  0  0  0  0 \n"
    "C. Irwin (P)         0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    " D. Jones (PH)       1  0  0  0  0  0  1  0  0  0  0  0  0 \n"
    " E. Kelly (P)        0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    "\n"
    "TOTALS              24  4  6  1  1  1  4  0  0  0  0  1  0 \n"
    "\n"
    "Riverton Pitchers\n"
    "                     IP  H  D  T HR ER  R BB SO BK WP\n"
    "C. Irwin            6.2  2  0  0  0  3  3  1  4  0  0 \n"
    "E. Kelly (W)        5.1  1  0  0  0  0  0  0  3  0  0 \n"
    "\n"
    "TOTALS             12.0  3  0  0  0  3  3  1  7  0  0 \n"
    "\n"
    "Lakeside Batters\n"
    "                    AB  R  H  D  T HR BI BB SO SB CS  E PB\n"
    "B. Lane (C)          5  1  1  0  0  0  0  1  0  0  0  0  0 \n"
    "B. Moore (1B)        5  1  0  0  0  0  0  0  0  0  0  0  0 \n"
    "B. Nash (2B)         5  1  2  0  0  1  3  0  0  0  0  0  0 \n"
    "McCoy (3B)           0  0  0  0  0  0  0  0  0  0  0  0  1 \n"
    "B. Price (SS)        0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    "B. Quinn (LF)        0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    "B. Reed (CF)         0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    "B. Shaw (RF)         0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    "F. Tate (P)          0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    " G. Upton (P)        0  0  0  0  0  0  0  0  0  0  0  0  0 \n"
    "\n"
    "TOTALS              15  3  3  0  0  1  3  1  0  0  0  0  1 \n"
    "\n"
    "Lakeside Pitchers\n"
    "                     IP  H  D  T HR ER  R BB SO BK WP\n"
    "F. Tate            11.1  6  0  0  0  2  2  0  5  0  0 \n"
    "G. Upton (L)         .2  1  0  0  0  2  2  0  1  0  0 \n"
    "\n"
    "TOTALS             12.0  7  0  0  0  4  4  0  6  0  0 \n"
    "\n"
    "                3  4  5  6  7  8  9 10 11 12    R  H  E\n"
    "Riverton        0  0  0  0  0  0  0  0  0  3 -  4  6  1\n"
    "Lakeside        3  0  0  0  0  0  0  0  0  0 -  3  3  0\n"
    "\n"
    "Time: 3:35                   DP: RIV (1) LAK (2)\n"
    "Attendance: 0,800           LOB: RIV (7) LAK (5)\n"
    "\n";

const char* const kTwelveInningsScoring =
    "HOW THEY SCORED...\n"
    "\n"
    "Top of the 1st:\n"
    " Tate pitching with no outs,\n"
    " Able singles to left.\n"
    " Baker doubles to left, scoring Able.  RIV 1, LAK 0\n"
    "\n"
    "Bottom of the 3rd:\n"
    " Irwin pitching with no outs,\n"
    " Lane walks.\n"
    " Moore is hit by the pitch, moving Lane to 2nd.\n"
    " Nash homers to left, scoring Lane, \n"
    " Moore.  LAK 3, RIV 1\n"
    "\n"
    "Top of the 12th:\n"
    " Tate pitching with no outs,\n"
    " Foster singles to center.\n"
    " Grant hits into a fielder's choice,\n"
    " Upton pitching,\n"
    " Hayes triples to right, scoring Grant.  LAK 3, RIV 2\n"
    " Jones flies to left, scoring Hayes.  RIV 3, LAK 3\n"
    " Able homers to center.  RIV 4, LAK 3\n";

TEST(BoxScoreText, PrintsTheHandMadeTwelveInningGame) {
    HandGame h;
    EXPECT_EQ(box_score_text(*h.g, *h.home, *h.visitor), kTwelveInnings);
    std::ostringstream o;
    write_how_they_scored(o, *h.g, *h.home, *h.visitor);
    EXPECT_EQ(o.str(), kTwelveInningsScoring);
}

// The report's edges: no logged half writes the heading alone; inning
// numbers take their suffixes (11 to 13 and 21 to 23 "th"); a grand slam
// scores four whatever the entry after it holds; a tie puts the visitors
// first.
TEST(HowTheyScored, HeadingsGrandSlamsAndTies) {
    HandGame h;
    std::ostringstream none;
    h.g->logged_halves = 0;
    write_how_they_scored(none, *h.g, *h.home, *h.visitor);
    EXPECT_EQ(none.str(), "HOW THEY SCORED...\n");

    struct Case {
        int inning;
        const char* heading;
    };
    for (const Case& c : {Case{1, "st:"}, Case{2, "nd:"}, Case{3, "rd:"}, Case{4, "th:"}, Case{11, "th:"},
                          Case{12, "th:"}, Case{13, "th:"}, Case{21, "th:"}, Case{22, "th:"}, Case{23, "th:"}}) {
        HandGame x;
        x.g->logged_halves = 1;
        x.g->logged_inning[0] = static_cast<u8>(c.inning);
        // Bases loaded, none out: a homer; the entry after it is left as it
        // was (runners and all).
        x.play(0, 0, 1, 20, 4, 0, 35, {1, 3}, {2, 3}, {3, 3});
        x.play(0, 1, 1, 20, 5, 3, 11, {1, 0}, {2, 0}, {3, 0});
        x.g->runs[1] = 4;
        std::ostringstream o;
        write_how_they_scored(o, *x.g, *x.home, *x.visitor);
        EXPECT_EQ(o.str(), std::string("HOW THEY SCORED...\n\nBottom of the ") + std::to_string(c.inning) + c.heading +
                               "\n Irwin pitching with no outs,\n Price homers to right, scoring Mccoy, \n Nash, Moore.  LAK 4, RIV 0\n")
            << c.inning;
    }

    // Runs tied: the visitors first.
    HandGame t;
    t.g->logged_halves = 2;
    t.g->logged_inning[0] = 2;
    t.play(0, 0, 0, 20, 0, 0, 33);
    t.play(0, 1, 0, 20, 1, 3, 11);
    t.g->logged_inning[1] = 2;
    t.play(1, 0, 1, 20, 4, 0, 33);
    t.play(1, 1, 1, 20, 5, 3, 11);
    t.g->runs[0] = 1;
    t.g->runs[1] = 1;
    std::ostringstream tie;
    write_how_they_scored(tie, *t.g, *t.home, *t.visitor);
    EXPECT_NE(tie.str().find(" Able homers to center.  RIV 1, LAK 0\n"), std::string::npos) << tie.str();
    EXPECT_NE(tie.str().find(" Price homers to center.  RIV 1, LAK 1\n"), std::string::npos) << tie.str();
}

// Nine innings, won by the home team that did not bat in the ninth: the
// home team comes first, the tenth column and the home ninth read "X".
TEST(BoxScoreText, AHomeWinInNineShowsTheXs) {
    HandGame h;
    h.g->inning = 9;
    h.g->runs[0] = 1;
    h.g->runs[1] = 3;
    for (int i = 1; i <= 12; ++i) line_score(*h.g, LINE_VISITOR_RUNS, i) = 1;
    h.g->attendance.set(12345);
    h.g->game_time.set(235);
    const std::string text = box_score_text(*h.g, *h.home, *h.visitor);
    EXPECT_EQ(text.substr(0, text.find("\n\n", 1) + 2), "\nLakeside 3, Riverton 1 / April 13\n\n");
    const std::string tail =
        "                1  2  3  4  5  6  7  8  9  X    R  H  E\n"
        "Riverton        1  0  0  0  0  0  0  0  0    -  1  6  1\n"
        "Lakeside        0  0  3  0  0  0  0  0  X    -  3  3  0\n"
        "\n"
        "Time: 2:35                   DP: RIV (1) LAK (2)\n"
        "Attendance: 12,345           LOB: RIV (7) LAK (5)\n"
        "\n";
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
    // The pitchers of record follow the result.
    EXPECT_NE(text.find("E. Kelly (L)"), std::string::npos);
    EXPECT_NE(text.find("G. Upton (W)"), std::string::npos);
}

// Thirds of innings carry after every addition, in the printed totals and
// on the pitching box alike.
TEST(BoxScoreText, ThirdsOfInningsCarry) {
    struct Case {
        int a, b, sum;
    };
    for (const Case& c : {Case{62, 12, 81}, Case{1, 2, 10}, Case{2, 2, 11}, Case{0, 0, 0}, Case{90, 0, 90},
                          Case{111, 2, 120}, Case{21, 21, 42}, Case{22, 22, 51}})
        EXPECT_EQ(add_innings(c.a, c.b), c.sum) << c.a << " + " << c.b;
    HandGame h;
    box_counter(*h.g, 0, BOX_INNINGS_PITCHED, 20) = 62;
    box_counter(*h.g, 0, BOX_INNINGS_PITCHED, 21) = 12;
    EXPECT_EQ(pitching_total_text(*h.g, 0, 1), "8.1");
    box_counter(*h.g, 0, BOX_INNINGS_PITCHED, 20) = 1;
    box_counter(*h.g, 0, BOX_INNINGS_PITCHED, 21) = 2;
    EXPECT_EQ(pitching_total_text(*h.g, 0, 1), "1.0");
    EXPECT_NE(box_score_text(*h.g, *h.home, *h.visitor).find("\nTOTALS              1.0  3 "), std::string::npos);
}

// Pitchers by their appearance numbers: without the designated hitter the
// pinch hitters' numbers stand between them, and the slot order counts for
// nothing.
TEST(PitchersInOrder, FollowTheAppearanceNumbers) {
    HandGame h;
    PitcherList list;
    list_pitchers_in_order(*h.g, 0, list);
    ASSERT_EQ(list.count, 2);
    EXPECT_EQ(list.entry[0], 20);
    EXPECT_EQ(list.entry[1], 21);
    // A reliever in a lower slot who came in later still follows.
    h.appear(1, 5, 8, 3, LINEUP_PITCHER);
    list_pitchers_in_order(*h.g, 1, list);
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.entry[0], 20);
    EXPECT_EQ(list.entry[1], 22);
    EXPECT_EQ(list.entry[2], 5);
    EXPECT_EQ(list.entry[3], 255);
}

// The first name is its own nine-byte field: a full one is read whole and
// nothing of the bytes after it.
TEST(BoxScoreText, ReadsTheFirstNameField) {
    HandGame h;
    std::memcpy(h.visitor->block[0].player[0].first_name.c, "ZEKEZEKEZ", 9);
    h.visitor->block[0].player[0].last_name.set("ABLE");
    const std::string text = box_score_text(*h.g, *h.home, *h.visitor);
    EXPECT_NE(text.find("\nZ. Able (C)"), std::string::npos);
}

// Simulated games: what is printed adds up to what the game counted.
int column_sum(const std::string& line, int first_column, int count, std::vector<int>& values) {
    std::istringstream in(line.substr(static_cast<std::size_t>(first_column)));
    values.clear();
    int v = 0, sum = 0;
    while (static_cast<int>(values.size()) < count && in >> v) values.push_back(v), sum += v;
    return sum;
}

TEST(BoxScoreText, SimulatedGamesAddUp) {
    enginetest::SimWorld w;
    int checked_reports = 0;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        w.reset();
        w.new_game(GAME_REGULAR, seed % 4 == 0 ? 1 : 0);
        w.ps.rng.seed(seed);
        simulate_game(w.ps);
        const GameState& g = *w.ps.game;
        const TeamRecord& home = *w.ps.home_team;
        const TeamRecord& visitor = *w.ps.visiting_team;
        const std::string text = box_score_text(g, home, visitor);
        std::istringstream in(text);
        std::string line;
        std::vector<std::string> totals;
        std::vector<std::string> lines;
        while (std::getline(in, line)) {
            lines.push_back(line);
            if (line.rfind("TOTALS", 0) == 0) totals.push_back(line);
        }
        ASSERT_EQ(totals.size(), 4u) << seed;
        std::vector<int> v;
        for (int side = 0; side < 2; ++side) {
            // Batting totals: AB R H D T HR BI BB SO SB CS E PB.
            column_sum(totals[static_cast<std::size_t>(2 * side)], 20, 13, v);
            ASSERT_EQ(v.size(), 13u) << seed;
            EXPECT_EQ(v[1], g.runs[side]) << seed;
            EXPECT_EQ(v[2], g.hits[side]) << seed;
            // Pitching totals: IP H D T HR ER R BB SO BK WP, against the
            // other side's batting.
            const std::string& p = totals[static_cast<std::size_t>(2 * side + 1)];
            std::istringstream pin(p.substr(19));
            std::string ip;
            pin >> ip;
            int outs = 0;
            for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
                const int t = box_counter(g, side, BOX_INNINGS_PITCHED, slot);
                outs += t / 10 * 3 + t % 10;
            }
            std::array<char, 16> want{};
            fixed_point_text(static_cast<std::uint32_t>(outs / 3 * 10 + outs % 3), 1, want);
            EXPECT_EQ(ip, want.data()) << seed;
            std::vector<int> pv;
            int x = 0;
            while (pin >> x) pv.push_back(x);
            ASSERT_EQ(pv.size(), 10u) << seed;
            EXPECT_EQ(pv[0], g.hits[1 - side]) << seed;
            EXPECT_EQ(pv[5], g.runs[1 - side]) << seed;
        }
        // The line score: each side's innings add up to its runs.
        std::size_t at = 0;
        while (at < lines.size() && lines[at].find("    R  H  E") == std::string::npos) ++at;
        ASSERT_LT(at + 2, lines.size()) << seed;
        const int first = g.inning > 10 ? g.inning - 9 : 1;
        for (int side = 0; side < 2; ++side) {
            const std::string& l = lines[at + 1 + static_cast<std::size_t>(side)];
            int sum = 0;
            for (int k = 0; k < 10; ++k) {
                const std::string cell = l.substr(14 + 3 * static_cast<std::size_t>(k), 3);
                if (cell.find_first_of("0123456789") != std::string::npos) sum += std::stoi(cell);
            }
            int earlier = first > 1 ? line_score(g, side, first - 1) : 0;
            EXPECT_EQ(sum + earlier, g.runs[side]) << seed << " side " << side << "\n" << lines[at] << "\n" << l;
            EXPECT_EQ(std::stoi(l.substr(l.find(" -") + 2, 3)), g.runs[side]) << seed;
        }
        // How they scored: the last running score is the final score, when
        // the log kept every play of every scoring half.
        bool whole = g.logged_halves < LOG_HALVES;
        for (int h = 0; h < g.logged_halves; ++h) {
            const int side = log_side(g.play_log[h][0]);
            int n = 0;
            while (n < LOG_PLAYS && log_side(g.play_log[h][n]) == side && log_outs(g.play_log[h][n]) < 3) ++n;
            if (n >= LOG_PLAYS - 1) whole = false;
        }
        if (!whole || g.runs[0] + g.runs[1] == 0) continue;
        std::ostringstream o;
        write_how_they_scored(o, g, home, visitor);
        const std::string report = o.str();
        std::string last;
        std::istringstream rin(report);
        while (std::getline(rin, line))
            if (line.find("  ") != std::string::npos && line.find(", ") != std::string::npos) last = line.substr(line.rfind("  ") + 2);
        const std::string hs = std::string(home.abbreviation.view()) + " " + std::to_string(g.runs[1]);
        const std::string vs = std::string(visitor.abbreviation.view()) + " " + std::to_string(g.runs[0]);
        EXPECT_EQ(last, g.runs[1] > g.runs[0] ? hs + ", " + vs : vs + ", " + hs) << seed << "\n" << report;
        ++checked_reports;
    }
    EXPECT_GT(checked_reports, 200);
}

}  // namespace
}  // namespace vb
