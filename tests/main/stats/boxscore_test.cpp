#include "main/stats/boxscore.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "generic/files.h"
#include "main/engine/simcore.h"
#include "main/engine/simgame.h"
#include "generic/valtext.h"
#include "generic/yesno.h"
#include "main/season/dayloop.h"
#include "main/shell/boxfiles.h"
#include "main/shell/print.h"
#include "main/stats/bullpen.h"
#include "main/stats/savedbox.h"
#include "tests/main/engine/engine_fixture.h"
#include "tests/main/manager/manager_fixture.h"

namespace vb {
namespace {

using manager_test::ManagerScreens;
namespace fs = std::filesystem;

std::vector<InputEvent> then(std::vector<InputEvent> a, const std::vector<InputEvent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The texts of screen 19 taken when it is entered.
struct Shown {
    std::vector<std::vector<std::string>> rows;  // rows 0-15, totals row 16
    std::string score, team;
};

class BoxScoreScreen : public ManagerScreens {
protected:
    std::unique_ptr<GameState> played;
    std::vector<Shown> shown;

    void SetUp() override {
        ManagerScreens::SetUp();
        screens[BOX_SCORE_SCREEN] = box_score_screen();
        screens[BULLPEN_BOX_SCREEN] = bullpen_box_screen();
        screens[GAMES_OF_NOTE_SCREEN] = games_of_note_screen();
        screens[GAMES_OF_NOTE_COPY_SCREEN] = games_of_note_screen();
        screens[SAVED_BOX_SCORES_SCREEN] = saved_box_scores_screen();
        screens[PRINT_SCREEN] = print_screen();
        screens[YES_NO_SCREEN] = yes_no_screen();
        const std::vector<u8> pixels(kScreenBytes, 3);
        const auto cmp = make_cmp_file(pixels, kScreenWidth, kScreenHeight);
        for (int n : {16, 17, 18, 19})
            std::ofstream(root / "cd" / "scrns30" / picture_name(n), std::ios::binary)
                .write(reinterpret_cast<const char*>(cmp.data()), static_cast<std::streamsize>(cmp.size()));
        // The overlays of the question box and the print pop-up.
        fs::create_directories(root / "cd" / "ovrlys30");
        for (auto [n, w, h] : {std::tuple{YES_NO_OVERLAY, 368, 150}, {76, 340, 150}}) {
            std::vector<u8> box(static_cast<std::size_t>(w * h), 200);
            box[0] = 255;
            const auto o = make_cmp_file(box, w, h, 255);
            std::ofstream(root / "cd" / "ovrlys30" / picture_name(n), std::ios::binary)
                .write(reinterpret_cast<const char*>(o.data()), static_cast<std::streamsize>(o.size()));
        }
        state.free_space_provider = [](std::uint64_t& b) {
            b = 1ull << 40;
            return true;
        };
        // Teams and league rates of the simulation tests, for a game of
        // ordinary scores.
        const auto rates = enginetest::make_sim_universe();
        for (int l = 0; l < 2; ++l) state.universe->league[l].averages = rates->league[l].averages;
        enginetest::make_sim_team(*state.visiting_team, *state.universe, 7, 0x00, "VIS");
        enginetest::make_sim_team(*state.home_team, *state.universe, 1007, 0x21, "HOME");
        state.visiting_team->name.set("VISITORS");
        state.home_team->name.set("HOME TEAM");
        // The game codes name the teams through the leagues' stems.
        state.league_b().team_stems[1].set("HOME");
        save_team(state, *state.visiting_team);
        save_team(state, *state.home_team);
        play_game();
    }

    // A whole game between the fixture teams, played by the engine and
    // stored as the universe's record.
    void play_game() {
        GameState& g = enginetest::setup_fixture_game(state, GAME_REGULAR);
        Sim s(state, g);
        play_game_innings(s);
        g.game_over = 1;
        g.universe.set("FIXTURE");
        g.home_stem.set("HOME");
        g.visitor_stem.set("VIS");
        g.day.set(12);
        played = std::make_unique<GameState>(g);
        state.game.reset();
    }

    fs::path file(int kind) const {
        return root / "prog" / "teams30" / "fixture" / (kind == BOX_SPECIAL ? "special.b30" : "alltime.box");
    }
    std::uintmax_t records(int kind) const {
        return fs::exists(file(kind)) ? fs::file_size(file(kind)) / sizeof(GameState) : 0;
    }

    void capture() {
        Shown v;
        const ScreenDescriptor& d = box_score_screen();
        for (int e = 0; e <= BOX_TOTALS_ELEMENT; ++e) {
            std::vector<std::string> cells;
            for (int c = 0; c < BOX_BATTING_COLUMNS; ++c) {
                TextStyle st{};
                std::string t;
                d.text(state, e, c, st, t);
                cells.push_back(t);
            }
            v.rows.push_back(cells);
        }
        TextStyle st{};
        d.text(state, BOX_SCORE_LINE_ELEMENT, 0, st, v.score);
        d.text(state, BOX_TEAM_LINE_ELEMENT, 0, st, v.team);
        shown.push_back(v);
    }

    std::vector<Shown> pitchers;
    void capture_pitchers() {
        Shown v;
        const ScreenDescriptor& d = bullpen_box_screen();
        for (int e = 0; e <= BULLPEN_TOTALS_ELEMENT; ++e) {
            std::vector<std::string> cells;
            for (int c = 0; c < BULLPEN_COLUMNS; ++c) {
                TextStyle st{};
                std::string t;
                d.text(state, e, c, st, t);
                cells.push_back(t);
            }
            v.rows.push_back(cells);
        }
        TextStyle st{};
        d.text(state, BULLPEN_SCORE_ELEMENT, 0, st, v.score);
        d.text(state, BULLPEN_TEAM_ELEMENT, 0, st, v.team);
        pitchers.push_back(v);
    }

    // Esc, then the menu bar's fifth item of its first menu: the code 4.
    static std::vector<InputEvent> leave() {
        std::vector<InputEvent> v;
        for (int k : {27, 592, 592, 592, 592, 13}) v.push_back(InputEvent::key(k));
        return v;
    }

    std::string read_file(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // Runs the box score of record n with the script; the screen's texts are
    // taken each time it is entered.
    int run(int kind, int n, std::vector<InputEvent> script) {
        start(std::move(script));
        r->screen_entered = [this](int s) {
            entered.push_back(s);
            if (s == BOX_SCORE_SCREEN) capture();
            // Opening the pitching box: what the box score showed then, and
            // the pitching box itself.
            if (s == BULLPEN_BOX_SCREEN) capture(), capture_pitchers();
        };
        // The box the pitchers' button shows for now: the list behind it is
        // taken as well.
        r->message_box = [this](std::string_view a, std::string_view b) {
            boxes.push_back(std::string(a) + "/" + std::string(b));
            capture();
        };
        return show_box_score(state, kind, n);
    }
};

TEST_F(BoxScoreScreen, ShowsThePlayedGameAndLeavesWithDone) {
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    const GameState& g = *played;
    EXPECT_EQ(run(BOX_SPECIAL, 0, click(BOX_SCORE_SCREEN, BOX_DONE_ELEMENT)), RESULT_DONE);
    ASSERT_EQ(shown.size(), 1u);
    const Shown& v = shown[0];
    EXPECT_EQ(v.score, "HOME " + std::to_string(g.runs[1]) + ", VIS " + std::to_string(g.runs[0]));
    EXPECT_LT(g.runs[0] + g.runs[1], 60);  // a real game, no counter wrapped
    EXPECT_EQ(v.team, "HOME TEAM");

    // The home side's rows, in batting order, each starter first.
    BattingList list;
    build_batting_list(g, 1, list);
    ASSERT_GE(list.count, 9);
    int hits = 0, runs = 0;
    for (int i = 0; i < std::min(list.count, BOX_SCORE_ROWS); ++i) {
        const int slot = list.entry[static_cast<std::size_t>(i)] & 0x7F;
        EXPECT_EQ(v.rows[static_cast<std::size_t>(i)][0], batting_row_text(g, *state.home_team, 1, list.entry[static_cast<std::size_t>(i)], 0));
        EXPECT_NE(v.rows[static_cast<std::size_t>(i)][0].find(std::string(state.home_team->block[0].player[slot].last_name.view()).substr(0, 1)),
                  std::string::npos);
        EXPECT_EQ(v.rows[static_cast<std::size_t>(i)][2],
                  std::to_string(box_pair(g, 1, BOX_HITS, slot, 0) + box_pair(g, 1, BOX_HITS, slot, 1)));
        hits += std::stoi(v.rows[static_cast<std::size_t>(i)][2]);
        runs += std::stoi(v.rows[static_cast<std::size_t>(i)][12]);
    }
    int starters = 0;
    for (int i = 0; i < list.count; ++i) starters += (list.entry[static_cast<std::size_t>(i)] & BOX_STARTER_BIT) != 0;
    EXPECT_EQ(starters, 9);
    EXPECT_TRUE(list.entry[0] & BOX_STARTER_BIT);
    EXPECT_EQ(std::stoi(v.rows[BOX_TOTALS_ELEMENT][2]), g.hits[1]);
    EXPECT_EQ(std::stoi(v.rows[BOX_TOTALS_ELEMENT][12]), g.runs[1]);
    if (list.count <= BOX_SCORE_ROWS) {
        EXPECT_EQ(hits, g.hits[1]);
        EXPECT_EQ(runs, g.runs[1]);
    }
    // The home league plays with the designated hitter: no pitcher listed.
    for (int i = 0; i < list.count; ++i)
        EXPECT_NE(g.position_played[1][list.entry[static_cast<std::size_t>(i)] & 0x7F], LINEUP_PITCHER);
    EXPECT_EQ(records(BOX_SPECIAL), 1u);
    EXPECT_EQ(records(BOX_ALLTIME), 0u);
}

TEST_F(BoxScoreScreen, OtherTeamShowsTheVisitors) {
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    const auto script = clicks(BOX_SCORE_SCREEN, {BOX_OTHER_TEAM_ELEMENT, BOX_SEE_PITCHERS_ELEMENT, BOX_DONE_ELEMENT});
    EXPECT_EQ(run(BOX_SPECIAL, 0, script), RESULT_DONE);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].team, "HOME TEAM");
    EXPECT_EQ(shown[1].team, "VISITORS");
    EXPECT_EQ(shown[1].score, shown[0].score);
    EXPECT_EQ(std::stoi(shown[1].rows[BOX_TOTALS_ELEMENT][12]), played->runs[0]);
    EXPECT_EQ(std::stoi(shown[1].rows[BOX_TOTALS_ELEMENT][2]), played->hits[0]);
    // The visitors' league has no designated hitter: their pitcher bats.
    bool pitcher = false;
    BattingList list;
    build_batting_list(*played, 0, list);
    for (int i = 0; i < list.count; ++i)
        pitcher |= played->position_played[0][list.entry[static_cast<std::size_t>(i)] & 0x7F] == LINEUP_PITCHER;
    EXPECT_EQ(pitcher, played->designated_hitter == 0);
    // SEE PITCHERS opened the pitching box; its DONE ended both.
    EXPECT_EQ(entered, (std::vector<int>{BOX_SCORE_SCREEN, BULLPEN_BOX_SCREEN}));
    EXPECT_TRUE(shell.not_available_log.empty());
}

TEST_F(BoxScoreScreen, SeePitchersShowsEachSidesStaffInOrderAndSeeBattersComesBack) {
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    const GameState& g = *played;
    auto script = click(BOX_SCORE_SCREEN, BOX_SEE_PITCHERS_ELEMENT);
    script = then(script, clicks(BULLPEN_BOX_SCREEN, {BULLPEN_OTHER_TEAM_ELEMENT, BULLPEN_SEE_BATTERS_ELEMENT}));
    script = then(script, click(BOX_SCORE_SCREEN, BOX_DONE_ELEMENT));
    EXPECT_EQ(run(BOX_SPECIAL, 0, script), RESULT_DONE);
    // Back on the batters (a redraw, not a new entry) DONE ends the box score.
    EXPECT_EQ(entered, (std::vector<int>{BOX_SCORE_SCREEN, BULLPEN_BOX_SCREEN}));
    ASSERT_EQ(pitchers.size(), 1u);
    const Shown& p = pitchers[0];
    EXPECT_EQ(p.team, "HOME TEAM");
    EXPECT_EQ(p.score, shown[0].score);
    // The home starter heads the list; the totals are the visitors' batting.
    PitcherList list;
    list_pitchers_in_order(g, 1, list);
    ASSERT_GE(list.count, 1);
    EXPECT_EQ(list.entry[0], g.starting_pitcher[1]);
    EXPECT_EQ(p.rows[0][0], pitching_row_text(g, *state.home_team, 1, g.starting_pitcher[1], 0));
    EXPECT_EQ(std::stoi(p.rows[BULLPEN_TOTALS_ELEMENT][5]), g.hits[0]);  // H
    EXPECT_EQ(std::stoi(p.rows[BULLPEN_TOTALS_ELEMENT][9]), g.runs[0]);  // R
    int outs = 0;
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
        const int t = box_counter(g, 1, BOX_INNINGS_PITCHED, slot);
        outs += t / 10 * 3 + t % 10;
    }
    std::array<char, 16> ip{};
    fixed_point_text(static_cast<std::uint32_t>(outs / 3 * 10 + outs % 3), 1, ip);
    EXPECT_EQ(p.rows[BULLPEN_TOTALS_ELEMENT][1], ip.data());
}

TEST_F(BoxScoreScreen, ThePitchingBoxSavesOnlyASpecialGameAndDeletes) {
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    auto script = click(BOX_SCORE_SCREEN, BOX_SEE_PITCHERS_ELEMENT);
    script = then(script, clicks(BULLPEN_BOX_SCREEN, {BULLPEN_SAVE_ELEMENT, BULLPEN_DONE_ELEMENT}));
    EXPECT_EQ(run(BOX_SPECIAL, 0, script), RESULT_DONE);
    EXPECT_EQ(records(BOX_ALLTIME), 1u);
    script = click(BOX_SCORE_SCREEN, BOX_SEE_PITCHERS_ELEMENT);
    script = then(script, clicks(BULLPEN_BOX_SCREEN, {BULLPEN_SAVE_ELEMENT, BULLPEN_DELETE_ELEMENT}));
    EXPECT_EQ(run(BOX_ALLTIME, 0, script), RESULT_DONE);
    EXPECT_EQ(records(BOX_ALLTIME), 0u);
    EXPECT_EQ(records(BOX_SPECIAL), 1u);
}

// Print on the box score: the print pop-up's FILE choice with the name left
// empty, DONE, then yes to the account of the runs: both land in screen.txt,
// appended after what the file held.
TEST_F(BoxScoreScreen, PrintWritesTheTextBoxScoreAndHowTheyScored) {
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    std::ofstream(root / "prog" / "screen.txt") << "EARLIER\n";
    std::vector<InputEvent> script = {InputEvent::key(575)};
    script = then(script, {InputEvent::move(250, 220), InputEvent::press(), InputEvent::release()});
    script = then(script, {InputEvent::move(240, 300), InputEvent::press(), InputEvent::release()});
    script = then(script, click(YES_NO_SCREEN, 3));
    script = then(script, click(BOX_SCORE_SCREEN, BOX_DONE_ELEMENT));
    EXPECT_EQ(run(BOX_SPECIAL, 0, script), RESULT_DONE);
    EXPECT_EQ(entered, (std::vector<int>{BOX_SCORE_SCREEN, PRINT_SCREEN, YES_NO_SCREEN}));
    const std::string text = read_file(root / "prog" / "screen.txt");
    const std::string box = box_score_text(*played, *state.home_team, *state.visiting_team);
    ASSERT_EQ(text.rfind("EARLIER\n" + box, 0), 0u);
    EXPECT_EQ(text.find("HOW THEY SCORED...\n"), 8 + box.size());
}

// The options of the games of note, run as the second copy (18): a box and a
// label each turn their kind on, and the day loop then keeps such games.
TEST_F(BoxScoreScreen, AnOptionMarkChangesTheKindsTheDayLoopKeeps) {
    std::memset(state.system->special_log, 0, sizeof state.system->special_log);
    auto g = std::make_unique<GameState>(*played);
    g->inning = 15;
    g->runs[0] = 1;
    EXPECT_EQ(classify_special_game(state, *g), 0);
    // Box 10 is "15+ INNING GAME"; the label of box 5 is "10+ INNING SHUTOUT".
    ASSERT_EQ(note_box_kind(10), 11);
    ASSERT_EQ(note_box_kind(5), 10);
    std::vector<std::string> labels;
    start(then(clicks(GAMES_OF_NOTE_COPY_SCREEN, {10, NOTE_FIRST_LABEL + 5}), leave()));
    r->screen_entered = [&](int n) {
        entered.push_back(n);
        for (int e = NOTE_FIRST_LABEL; e <= NOTE_TEAM_LABEL; ++e) {
            TextStyle st{};
            std::string t;
            games_of_note_screen().text(state, e, 0, st, t);
            labels.push_back(t);
        }
    };
    EXPECT_EQ(run_screen(*r, GAMES_OF_NOTE_COPY_SCREEN), 4);
    EXPECT_EQ(state.system->special_log[10], 1);
    EXPECT_EQ(state.system->special_log[9], 1);
    EXPECT_EQ(classify_special_game(state, *g), 11);
    ASSERT_EQ(labels.size(), 13u);
    EXPECT_EQ(labels[5], "10+ INNING SHUTOUT");
    EXPECT_EQ(labels[12], "SCORES FOR A TEAM");
    // The kind stays off when its box is cleared again; a chosen team for
    // "SCORES FOR A TEAM" is cleared by a click on its label.
    state.system->special_log[12] = 1;
    state.system->logged_team = g->home_code;
    EXPECT_EQ(classify_special_game(state, *g), 11);
    start(then(clicks(GAMES_OF_NOTE_SCREEN, {10, NOTE_TEAM_LABEL}), leave()));
    EXPECT_EQ(run_screen(*r, GAMES_OF_NOTE_SCREEN), 4);
    EXPECT_EQ(state.system->special_log[10], 0);
    EXPECT_EQ(state.system->special_log[12], 0);
    EXPECT_EQ(state.system->logged_team, NO_TEAM);
    EXPECT_EQ(classify_special_game(state, *g), 0);
}

// The browser lists the special file's games in file order with their kind;
// a record of another universe is offered for deletion.
TEST_F(BoxScoreScreen, TheBrowserListsTheSpecialGamesInOrder) {
    state.league_a().team_abbreviations[0].set("VIS");
    state.league_b().team_abbreviations[1].set("HOM");
    struct Game {
        int day, kind;
        bool ours;
    };
    const std::vector<Game> games = {{12, 7, true}, {20, 16, true}, {25, 3, false}, {31, 14, true}};
    for (const Game& x : games) {
        GameState rec = *played;
        rec.day.set(static_cast<std::uint16_t>(x.day));
        rec.special_kind = x.kind;
        if (!x.ours) rec.universe.set("OTHER");
        ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, rec));
    }
    const std::string score = " (" + std::to_string(played->runs[0]) + " - " + std::to_string(played->runs[1]) + ")";
    std::vector<std::vector<std::string>> seen;
    // Enter on the third row (not compatible), yes; then leave.
    start(then(then(click(SAVED_BOX_SCORES_SCREEN, 2), click(YES_NO_SCREEN, 3)), leave()));
    r->screen_entered = [&](int n) {
        entered.push_back(n);
        // The rows as the question over them comes up.
        if (n != YES_NO_SCREEN) return;
        std::vector<std::string> rows;
        for (int e = 0; e <= SAVED_BOX_SWITCH; ++e) {
            TextStyle st{};
            std::string t;
            saved_box_scores_screen().text(state, e, 0, st, t);
            rows.push_back(t);
        }
        seen.push_back(rows);
    };
    EXPECT_EQ(run_screen(*r, SAVED_BOX_SCORES_SCREEN), 4);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0][0], "APRIL 13, VIS AT HOM" + score);
    EXPECT_EQ(seen[0][1], "APRIL 21, VIS AT HOM" + score);
    EXPECT_EQ(seen[0][2], "NOT COMPATIBLE W/ CURRENT SETUP");
    EXPECT_EQ(seen[0][3], "MAY 2, VIS AT HOM" + score);
    EXPECT_EQ(seen[0][4], "");
    EXPECT_EQ(seen[0][SAVED_BOX_TITLE], "SPECIAL BOX SCORES");
    EXPECT_EQ(seen[0][SAVED_BOX_SWITCH], "SEE ALL TIME BOX SCORES");
    EXPECT_EQ(saved_box_line(state, BOX_SPECIAL, 0, 2), "NO HITTER");
    EXPECT_EQ(saved_box_line(state, BOX_SPECIAL, 1, 2), "PLAYOFF GAME");
    // After the deletion the list closed up.
    EXPECT_EQ(records(BOX_SPECIAL), 3u);
    EXPECT_EQ(saved_box_line(state, BOX_SPECIAL, 2, 1), "MAY 2, VIS AT HOM" + score);
    EXPECT_EQ(saved_box_line(state, BOX_SPECIAL, 2, 2), "");
}

TEST_F(BoxScoreScreen, SaveCopiesASpecialGameOnceAndNotAnAllTimeOne) {
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    EXPECT_EQ(run(BOX_SPECIAL, 0, clicks(BOX_SCORE_SCREEN, {BOX_SAVE_ELEMENT, BOX_DONE_ELEMENT})), RESULT_DONE);
    EXPECT_EQ(records(BOX_ALLTIME), 1u);
    EXPECT_EQ(records(BOX_SPECIAL), 1u);
    EXPECT_EQ(run(BOX_ALLTIME, 0, clicks(BOX_SCORE_SCREEN, {BOX_SAVE_ELEMENT, BOX_DONE_ELEMENT})), RESULT_DONE);
    EXPECT_EQ(records(BOX_ALLTIME), 1u);
}

TEST_F(BoxScoreScreen, SaveWithoutRoomWritesNothing) {
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    state.free_space_provider = [](std::uint64_t& b) {
        b = 1000;
        return true;
    };
    auto script = click(BOX_SCORE_SCREEN, BOX_SAVE_ELEMENT);
    script.push_back(InputEvent::key(' '));  // the message box
    EXPECT_EQ(run(BOX_SPECIAL, 0, then(script, click(BOX_SCORE_SCREEN, BOX_DONE_ELEMENT))), RESULT_DONE);
    EXPECT_EQ(records(BOX_ALLTIME), 0u);
}

TEST_F(BoxScoreScreen, DeleteRemovesTheRecordAndUnmarksItsScheduleEntry) {
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    ASSERT_TRUE(append_box_record(state, BOX_ALLTIME, *played));
    ScheduleEntry& e = state.league_b().schedule[0];
    e.day.set(played->day.get());
    e.visitor = played->visitor_code;
    e.home = played->home_code;
    e.visitor_runs = played->runs[0];
    e.home_runs = played->runs[1];
    e.visitor_hits = played->hits[0];
    e.home_hits = played->hits[1];
    e.visitor_errors = played->errors[0];
    e.home_errors = played->errors[1];
    e.flags = ENTRY_IN_SPECIAL_FILE;
    // An all-time record goes without touching the schedule.
    EXPECT_EQ(run(BOX_ALLTIME, 0, click(BOX_SCORE_SCREEN, BOX_DELETE_ELEMENT)), RESULT_DONE);
    EXPECT_EQ(records(BOX_ALLTIME), 0u);
    EXPECT_EQ(e.flags & ENTRY_IN_SPECIAL_FILE, ENTRY_IN_SPECIAL_FILE);
    EXPECT_EQ(run(BOX_SPECIAL, 0, click(BOX_SCORE_SCREEN, BOX_DELETE_ELEMENT)), RESULT_DONE);
    EXPECT_EQ(records(BOX_SPECIAL), 0u);
    EXPECT_EQ(e.flags & ENTRY_IN_SPECIAL_FILE, 0);
}

TEST_F(BoxScoreScreen, ARecordOfAnotherUniverseIsNotShown) {
    played->universe.set("OTHER");
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    EXPECT_EQ(run(BOX_SPECIAL, 0, {}), RESULT_STAY);
    EXPECT_EQ(run(BOX_SPECIAL, 5, {}), RESULT_STAY);  // past the file's end
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(view_special_box_score(state, 0), RESULT_STAY);
}

TEST_F(BoxScoreScreen, ItsStateBelongsToItsProgramStateAndGoesWithTheScreen) {
    ASSERT_TRUE(append_box_record(state, BOX_SPECIAL, *played));
    // Another program state, side by side, while this one shows its box
    // score and after it: it has shown none, so it shows nothing.
    ProgramState other;
    std::vector<std::string> seen_by_other;
    auto score_line = [](ProgramState& s) {
        TextStyle st{};
        std::string t;
        box_score_screen().text(s, BOX_SCORE_LINE_ELEMENT, 0, st, t);
        return t;
    };
    start(clicks(BOX_SCORE_SCREEN, {BOX_OTHER_TEAM_ELEMENT, BOX_DONE_ELEMENT}));
    r->screen_entered = [&](int s) {
        if (s == BOX_SCORE_SCREEN) capture(), seen_by_other.push_back(score_line(other));
    };
    EXPECT_EQ(show_box_score(state, BOX_SPECIAL, 0), RESULT_DONE);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].score.empty());
    EXPECT_EQ(seen_by_other, std::vector<std::string>{""});
    EXPECT_EQ(score_line(other), "");
    // The working copies went with the screen; the next entry starts afresh
    // on the home side though the last one left on the visitors'.
    EXPECT_EQ(score_line(state), "");
    EXPECT_EQ(run(BOX_SPECIAL, 0, click(BOX_SCORE_SCREEN, BOX_DONE_ELEMENT)), RESULT_DONE);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].team, "HOME TEAM");
}

// Batting lists of hand-made games.
TEST(BattingList, SubstitutesFollowTheirStarterAndTotalsCountTheirWay) {
    auto g = std::make_unique<GameState>();
    std::memset(g.get(), 0, sizeof *g);
    auto appear = [&](int slot, int order_slot, int nth, int position) {
        g->used[0][slot] = 1;
        g->appearance[0][slot] = static_cast<u8>(nth << 4 | order_slot);
        g->position_played[0][slot] = static_cast<u8>(position);
    };
    for (int i = 0; i < 8; ++i) appear(i, i, 1, i + 1);
    appear(20, 8, 1, LINEUP_PITCHER);  // the pitcher bats ninth
    appear(30, 3, 3, 11);              // second replacement of slot 3 (listed in file order before the first)
    appear(25, 3, 2, PLAYED_PINCH);
    appear(35, 9, 1, 5);               // a bench player never in the order: no slot 0..9 match beyond 9
    BattingList list;
    build_batting_list(*g, 0, list);
    const std::vector<int> want = {0x80, 0x81, 0x82, 0x83, 25, 30, 0x84, 0x85, 0x86, 0x87, 0x80 | 20, 0x80 | 35};
    ASSERT_EQ(list.count, static_cast<int>(want.size()));
    for (int i = 0; i < list.count; ++i) EXPECT_EQ(list.entry[static_cast<std::size_t>(i)], want[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(list.entry[static_cast<std::size_t>(list.count)], 255);

    // With the designated hitter the pitcher is left out.
    g->designated_hitter = 1;
    BattingList dh;
    build_batting_list(*g, 0, dh);
    EXPECT_EQ(dh.count, list.count - 1);
    for (int i = 0; i < dh.count; ++i) EXPECT_NE(dh.entry[static_cast<std::size_t>(i)] & 0x7F, 20);

    // Errors of a player outside the list do not count; hits of every slot do.
    box_pair(*g, 0, BOX_FIELDING_ERRORS, 2, 0) = 1;
    box_pair(*g, 0, BOX_FIELDING_ERRORS, 2, 1) = 1;
    box_pair(*g, 0, BOX_FIELDING_ERRORS, 39, 0) = 4;
    box_pair(*g, 0, BOX_HITS, 39, 1) = 3;
    box_pair(*g, 0, BOX_HITS, 25, 0) = 1;
    box_counter(*g, 0, BOX_RUNS, 39) = 2;
    EXPECT_EQ(batting_total_text(*g, 0, list, 11), "2");
    EXPECT_EQ(batting_total_text(*g, 0, list, 2), "4");
    EXPECT_EQ(batting_total_text(*g, 0, list, 12), "2");

    // Row texts: a substitute indented, pinch codes, the counters.
    TeamRecord team{};
    team.block[0].player[25].first_name.set("JOE");
    team.block[0].player[25].last_name.set("MCCOY");
    team.block[0].player[30].first_name.set("AL");
    team.block[0].player[30].last_name.set("BYRD");
    team.block[0].player[3].first_name.set("ED");
    team.block[0].player[3].last_name.set("KING");
    EXPECT_EQ(batting_row_text(*g, team, 0, 25, 0), " Joe McCoy (PH)");
    EXPECT_EQ(batting_row_text(*g, team, 0, 30, 0), " Al Byrd (PR)");
    EXPECT_EQ(batting_row_text(*g, team, 0, 0x83, 0), "Ed King (3B)");
    EXPECT_EQ(batting_row_text(*g, team, 0, 25, 2), "1");
    EXPECT_EQ(batting_row_text(*g, team, 0, 255, 0), "");
}

// The headers over the first row name the column of each counter, in the
// order of the row's cells.
TEST(BoxScoreLayout, HeadsTheNameAndEveryCounterColumn) {
    const ScreenDescriptor& d = box_score_screen();
    std::vector<std::string> texts(BOX_BATTING_COLUMNS);
    for (const ColumnHeader& h : d.headers) {
        ASSERT_EQ(h.element, 0);
        ASSERT_LT(h.cell, BOX_BATTING_COLUMNS);
        texts[static_cast<std::size_t>(h.cell)] = std::string(h.text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"BATTERS", "AB", "H", "D", "T", "HR", "BI", "SO", "BB", "SB", "CS", "E", "R"}));
}

}  // namespace
}  // namespace vb
