/*
 * Drives the new-season screen, the play-off bracket editor and the yearly roll-over with scripted
 * input. A screen test builds a universe, hands start_with a script of clicks and keys, and runs
 * start_next_year; it then looks at the return value, the recorded screens and boxes, and the
 * universe in state. The script has to follow the order of the screens, with a key for a waiting
 * box and an answer for a question. The bracket's drop rules and element numbers are tested as
 * plain functions without a screen.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "generic/files.h"
#include "generic/yesno.h"
#include "main/era/eras.h"

#include "main/seasonui/newseason/newseason.h"
#include "main/seasonui/play/play_fixture.h"

namespace vb::shell_test {
namespace {

// Screen 14's click points: the kind buttons down the left, the - and +
// of games (row 0) and L1, L2, L3 (rows 1..3) down the right.
std::vector<InputEvent> kind_button(int kind) { return ShellTest::click(145, 143 + 42 * kind); }
std::vector<InputEvent> down(int row) { return ShellTest::click(420, 143 + 42 * row); }
std::vector<InputEvent> up(int row) { return ShellTest::click(552, 143 + 42 * row); }
std::vector<InputEvent> start_button() { return ShellTest::click(320, 429); }
std::vector<InputEvent> done_button() { return ShellTest::click(490, 425); }
std::vector<InputEvent> yes() { return ShellTest::click(275, 241); }
std::vector<InputEvent> no() { return ShellTest::click(364, 241); }
// The key that takes a waiting message box away.
std::vector<InputEvent> key_on() { return ShellTest::keys({' '}); }
std::vector<InputEvent> exit_to_system() { return ShellTest::keys({ESC, UP, ENTER}); }
// With n = 0 the result is an empty script, which the step cases without downs or without ups
// depend on.
std::vector<InputEvent> times(int n, const std::vector<InputEvent>& v) {
    std::vector<InputEvent> all;
    for (int i = 0; i < n; ++i) all = all + v;
    return all;
}

struct NewSeasonTest : PlayTest {
    // The era averages the new season's leagues are balanced to.
    void SetUp() override {
        PlayTest::SetUp();
        EraAverages set{};
        for (auto& hand : set.rate)
            for (auto& cell : hand)
                for (int i = 0; i < 8; ++i) cell[i] = static_cast<std::uint32_t>(100 + 10 * i);
        write_bytes(cd / "data30" / "atave.stk", encode_era_averages_file(std::vector<EraAverages>{set}));
    }
    // Two leagues of the given division sizes, each team with its file.
    std::unique_ptr<UniverseRecord> aligned_universe(std::array<int, 3> a, std::array<int, 3> b) {
        // Slots run on through a league's divisions without gaps: {2, 2, 2} puts slots 0 and 1 in
        // the first, 2 and 3 in the second, 4 and 5 in the third. The slot is part of the file
        // stem, so slot 1 of the first league has the stem tA1.
        auto u = make_universe("TESTU");
        u->display_name.set("TEST UNIVERSE");
        u->season_year = 1998;
        u->era_year = 1998;
        u->league_count = 2;
        u->league[0].name.set("FIRST LEAGUE");
        u->league[1].name.set("SECOND LEAGUE");
        for (int league = 0; league < 2; ++league) {
            const auto& sizes = league ? b : a;
            int slot = 0;
            for (int d = 0; d < 3; ++d) {
                (league ? u->division_sizes_b : u->division_sizes_a)[d] = static_cast<u8>(sizes[d]);
                // The sizes are held twice, on the universe and on the league, and the two copies
                // are kept the same.
                u->league[league].division_sizes[d] = static_cast<u8>(sizes[d]);
                for (int i = 0; i < sizes[d]; ++i, ++slot) {
                    const std::string abbr = std::string(1, league ? 'B' : 'A') + std::to_string(slot);
                    add_team(*u, league, slot, "t" + abbr, "TEAM " + abbr, d);
                    u->league[league].team_abbreviations[slot].set(abbr);
                }
            }
        }
        return u;
    }
    int entered(int screen) const {
        return static_cast<int>(std::count(program->screens.begin(), program->screens.end(), screen));
    }
    NewSeasonChoice& choice() { return new_season_state(state).choice; }
    void converting_time_machine() {
        // Takes the place of the time machine and reports a finished conversion at once, so the
        // build needs no further input. It has to be set before start_next_year runs.
        new_season_state(state).time_machine = [](ProgramState&, TimeMachineSelection&) {
            return TIME_MACHINE_CONVERTED;
        };
    }
};

// L1 starts at 5 (1..9) in three-division leagues and steps 9, 7, 5, 3, 1.
struct StepCase {
    const char* name;
    // The downs are clicked before the ups, and a click past either end is dropped, not
    // remembered: 3 downs and 1 up go 5, 3, 1, 1, 3.
    int downs, ups, expected;
};
class NewSeasonSteps : public NewSeasonTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(NewSeasonSteps, TheFirstRoundLengthStepsThroughOddValues) {
    const StepCase& c = GetParam();
    start_with(aligned_universe({2, 2, 2}, {2, 2, 2}), times(c.downs, down(1)) + times(c.ups, up(1)) + exit_to_system());
    EXPECT_EQ(start_next_year(state), 6);
    EXPECT_EQ(choice().kind, 1);
    EXPECT_EQ(choice().first_round.value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Buttons, NewSeasonSteps,
                         ::testing::Values(StepCase{"down_once", 1, 0, 3}, StepCase{"down_to_one", 2, 0, 1},
                                           StepCase{"down_from_one_does_nothing", 3, 0, 1},
                                           StepCase{"back_up_from_one", 3, 1, 3}, StepCase{"up_to_nine", 0, 2, 9},
                                           StepCase{"up_from_nine_does_nothing", 0, 4, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each refusal puts up a box that waits for a key, so key_on follows each button. Four kinds tried
// give four identical boxes and leave no kind chosen.
TEST_F(NewSeasonTest, KindsTheAlignmentRefusesShowTheirMessage) {
    // One team in each of three divisions: only the play-offs kind is open.
    start_with(aligned_universe({1, 1, 1}, {1, 1, 1}),
               kind_button(1) + key_on() + kind_button(2) + key_on() + kind_button(3) + key_on() + kind_button(0) +
                   key_on() + exit_to_system());
    EXPECT_EQ(start_next_year(state), 6);
    EXPECT_EQ(std::count(program->boxes.begin(), program->boxes.end(),
                         "THIS SCHEDULE IS NOT/COMPATIBLE WITH THE CURRENT/LEAGUE SETUP."),
              4);
    EXPECT_EQ(choice().kind, NO_SEASON_KIND);
    EXPECT_EQ(entered(PLAYOFF_SLOTS_SCREEN), 0);
}

// Kind 4 opens the editor, DONE leaves it with no team placed, and START is refused with a box.
// The key then brings the editor up again, which takes a second DONE before the exit. The refusal
// comes ahead of the erase question, so the script holds no yes or no.
TEST_F(NewSeasonTest, AnEmptyBracketCannotBeBuiltAndTheBracketEditorOpensAgain) {
    start_with(aligned_universe({1, 1, 1}, {1, 1, 1}),
               kind_button(4) + done_button() + start_button() + key_on() + done_button() + exit_to_system());
    EXPECT_EQ(start_next_year(state), 6);
    EXPECT_TRUE(box_shown("THE CURRENT SCHEDULE CAN NOT/BE BUILT AS YOU HAVE ARRANGED IT."));
    EXPECT_EQ(entered(PLAYOFF_SLOTS_SCREEN), 2);
    EXPECT_EQ(entered(YES_NO_SCREEN), 0);  // nothing was asked
    EXPECT_EQ(choice().kind, SCHEDULE_POSTSEASON_ONLY);
    EXPECT_EQ(choice().final_round.value, 7);  // the lengths follow the DONE
}

TEST_F(NewSeasonTest, AnsweringNoChangesNothing) {
    auto u = aligned_universe({2, 2, 2}, {2, 2, 2});
    // Kind 3 must survive the refused start, and the first schedule entry must still read 0xFFFF,
    // which these tests take to mean that no schedule was built.
    u->schedule_kind = 3;
    start_with(u, start_button() + no() + exit_to_system());
    EXPECT_EQ(start_next_year(state), 6);
    EXPECT_EQ(entered(YES_NO_SCREEN), 1);
    EXPECT_EQ(state.universe->schedule_kind, 3);
    EXPECT_EQ(state.universe->league[0].schedule[0].day.get(), 0xFFFF);
}

// L1 is stepped once, from 5 to 3, and the two answers go to two separate questions. The script
// has no exit keys because a completed build makes start_next_year return by itself, with the
// command to play league games.
TEST_F(NewSeasonTest, StartBuildsTheChosenSeasonAfterTheAllStarQuestion) {
    auto u = aligned_universe({2, 2, 2}, {2, 2, 2});
    u->league[0].designated_hitter = 0;
    // 81 games, the division series shortened to 3, the first league's
    // designated hitter switched on; yes to the erase and to the all-star game.
    start_with(u, kind_button(1) + down(1) + click(414, 330) + start_button() + yes() + yes());
    converting_time_machine();
    EXPECT_EQ(start_next_year(state), PLAY_LEAGUE_GAMES_COMMAND);
    const UniverseRecord& built = *state.universe;
    EXPECT_EQ(entered(NEW_SEASON_SCREEN), 1);
    EXPECT_EQ(entered(YES_NO_SCREEN), 2);
    EXPECT_EQ(built.schedule_kind, 1);
    EXPECT_EQ(built.games_per_team, 81);
    EXPECT_EQ(built.first_round_length, 3);
    EXPECT_EQ(built.all_star_flag, 1);
    EXPECT_EQ(built.league[0].designated_hitter, 1);
    EXPECT_NE(built.league[0].schedule[0].day.get(), 0xFFFF);
}

TEST_F(NewSeasonTest, TheDivisionSummaryCountsEachLeaguesDivisions) {
    EXPECT_EQ(division_summary(*aligned_universe({2, 2, 2}, {3, 0, 0})), "3 DIVISIONS, 1 DIVISION");
}

// The bracket editor: a list team dropped on a place fills it; a place
// dragged off the bracket, or onto another place, empties the lower of the
// two; a list row dropped outside changes nothing; places 7 and 8 are kept.
TEST(PlayoffBracket, DropRules) {
    // Elements 0 to 13 are bracket places and list rows start at 14, so row 14 carries codes[0]
    // and row 16 carries codes[2]. Code 0x20 is slot 0 of the second league. With count at 3,
    // element 20 is a row without a team.
    PlayoffSlotsState list;
    list.codes.fill(NO_TEAM);
    list.codes[0] = 0x00;
    list.codes[1] = 0x01;
    list.codes[2] = 0x20;
    list.count = 3;
    struct Case {
        const char* name;
        int from, to;
        int league, place;  // the place that changed (-1 none)
        u8 value;
    };
    // The lower of two places is the one with the smaller element number: dragging 9 onto 2
    // empties element 2, league 0's place 1, and leaves 9 alone. Leagues may mix: 0x01, a
    // first-league team, is accepted on element 10, which belongs to league 1.
    const Case cases[] = {
        {"list team onto round one", 14, 0, 0, 0, 0x00},
        {"list team onto the second league's seed", 16, 5, 1, 3, 0x20},
        {"a team into the other league's bracket", 15, 12, 0, 6, 0x01},
        {"list team onto a league-series place", 15, 10, 1, 4, 0x01},
        {"place dragged to the list empties it", 1, 20, 0, 3, NO_TEAM},
        {"place dragged onto another empties the lower", 9, 2, 0, 1, NO_TEAM},
        {"place dragged onto nothing empties it", 13, NO_ELEMENT, 1, 6, NO_TEAM},
        {"list row dropped outside changes nothing", 14, 30, -1, 0, 0},
        {"a drop on itself changes nothing", 3, 3, -1, 0, 0},
    };
    for (const Case& c : cases) {
        std::array<std::array<u8, 9>, 2> slots{};
        // The filler 9 differs from NO_TEAM and from the listed codes, so filling and emptying a
        // place both show. Comparing the whole array afterwards also catches a write to a second
        // place.
        for (auto& l : slots) l = {9, 9, 9, 9, 9, 9, 9, 7, 8};
        const auto before = slots;
        const bool changed = apply_playoff_drop(slots, list, c.from, c.to);
        auto expected = before;
        if (c.league >= 0) expected[static_cast<std::size_t>(c.league)][static_cast<std::size_t>(c.place)] = c.value;
        EXPECT_EQ(changed, c.league >= 0) << c.name;
        EXPECT_EQ(slots, expected) << c.name;
    }
}

// Element numbers do not follow place numbers: a league's first four elements edit places 0, 3, 1,
// 2, so element 1 is place 3 and element 5 is place 3 of the second league.
TEST(PlayoffBracket, ElementsEditTheirPlaces) {
    const std::pair<int, BracketPlace> cases[] = {{0, {0, 0}},  {1, {0, 3}},  {2, {0, 1}},  {3, {0, 2}},  {4, {1, 0}},
                                                  {5, {1, 3}},  {6, {1, 1}},  {7, {1, 2}},  {8, {0, 4}},  {9, {0, 5}},
                                                  {10, {1, 4}}, {11, {1, 5}}, {12, {0, 6}}, {13, {1, 6}}};
    for (const auto& [element, place] : cases) {
        const BracketPlace p = bracket_place_of(element);
        EXPECT_EQ(p.league, place.league) << element;
        EXPECT_EQ(p.place, place.place) << element;
    }
}

TEST_F(NewSeasonTest, TeamsWhoseFileIsMissingAreLeftOffTheList) {
    auto u = aligned_universe({2, 0, 0}, {2, 0, 0});
    start_with(u, {});
    // The universe still lists this team; without its file it is skipped and the later codes close
    // up, so 0x20 moves into codes[1] and leaves no hole.
    std::filesystem::remove(prog / "teams30" / "testu" / "tA1.t30");
    PlayoffSlotsState list;
    build_playoff_team_list(state, list);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.codes[0], 0x00);
    EXPECT_EQ(list.codes[1], 0x20);
    EXPECT_EQ(list.codes[2], 0x21);
}

// A challenge whose season is set up rolls over without screen 14 and
// without the all-star question, and builds the next season for the new
// year with the same settings; the hooks run in their order.
TEST_F(NewSeasonTest, AChallengeRollsOverWithoutTheScreenOrTheAllStarQuestion) {
    auto u = aligned_universe({2, 2, 2}, {2, 2, 2});
    u->gm_challenge = 1;
    u->first_year = 1998;
    u->schedule_kind = 1;
    u->games_per_team = 81;
    u->first_round_length = 5;
    u->league_series_length = 7;
    u->final_length = 7;
    u->all_star_flag = 1;
    start_with(u, {});
    std::vector<std::string> calls;
    YearRollOverServices hooks;
    auto note = [&calls](const char* what) {
        // Records the year at the moment of the call, which shows where the year changes: ageing
        // still sees 1998, deleting the retired list already sees 1999.
        return [&calls, what](ProgramState& s) { calls.push_back(what + std::to_string(s.universe->season_year.get())); };
    };
    hooks.age_all_players = note("age ");
    hooks.delete_retired_list = note("delete ");
    hooks.retire_players = [&calls](ProgramState& s, const NameLists& names) {
        calls.push_back("retire " + std::to_string(s.universe->season_year.get()) + (names.open ? " open" : ""));
    };
    hooks.scout_minors_for_computer_teams = note("scout ");
    hooks.update_minors_file = [&calls](ProgramState&, const NameLists& names) {
        calls.push_back(std::string("minors") + (names.open ? " open" : ""));
        return 1;
    };
    // Looks up 0x20, the second league's first team, to show that it is already cached when the
    // call-ups run.
    hooks.run_computer_callups = [&calls](ProgramState& s) {
        calls.push_back(std::string("callups") + (cached_team(s, 0x20) ? " cached" : ""));
    };
    EXPECT_EQ(start_next_year(state, hooks), PLAY_LEAGUE_GAMES_COMMAND);
    EXPECT_EQ(calls, (std::vector<std::string>{"age 1998", "delete 1999", "retire 1999 open", "scout 1999",
                                               "minors open", "callups cached"}));
    EXPECT_EQ(entered(NEW_SEASON_SCREEN), 0);
    EXPECT_EQ(entered(YES_NO_SCREEN), 0);
    EXPECT_TRUE(box_shown("/RETIRING PLAYERS"));
    EXPECT_TRUE(box_shown("/SCOUTING THE MINORS"));
    const UniverseRecord& next = *state.universe;
    EXPECT_EQ(next.season_year.get(), 1999);
    // The flag was 1 before. With no question asked, the roll-over clears it, while the kind and
    // the games are carried on.
    EXPECT_EQ(next.all_star_flag, 0);
    EXPECT_EQ(next.schedule_kind, 1);
    EXPECT_EQ(next.games_per_team, 81);
    EXPECT_NE(next.league[0].schedule[0].day.get(), 0xFFFF);  // built also in the year after the first
}

TEST_F(NewSeasonTest, AChallengeWithoutItsFirstSeasonGetsTheScreen) {
    auto u = aligned_universe({2, 2, 2}, {2, 2, 2});
    u->gm_challenge = 1;
    // Zero games means that the challenge has no season set up yet, so there are no settings to
    // carry over and the screen has to open, unlike with the 81 games of the roll-over test.
    u->games_per_team = 0;
    start_with(u, kind_button(4) + key_on() + exit_to_system());
    EXPECT_EQ(start_next_year(state), 6);
    EXPECT_EQ(entered(NEW_SEASON_SCREEN), 1);
    // The play-offs-only kind is closed to a challenge.
    EXPECT_TRUE(box_shown("THIS SCHEDULE IS NOT"));
}

}  // namespace
}  // namespace vb::shell_test
