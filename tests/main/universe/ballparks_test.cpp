/*
 * Runs the ballpark screens, the stadium list and the wind arithmetic against real stadium and
 * team files. The fixture writes those files first, and each test calls start() before it touches
 * the loaded state. Screen tests queue clicks, run a screen until a last click or a menu command
 * ends it, then check the program state or read the team files back. The list and wind tests start
 * with an empty script and call the functions directly.
 */
#include "main/universe/ballparks.h"

#include <gtest/gtest.h>

#include "generic/files.h"
#include "main/engine/gamerec.h"
#include "main/engine/park.h"
#include "main/shell/mainmenu.h"
#include "main/universe/universe_fixture.h"

namespace vb::shell_test {
namespace {

using universe_test::UniverseScreens;

// Takes the click point from the screen's own descriptor, so the scripts name elements and hold no
// coordinates. EXPECT is used because ASSERT cannot appear in a function that returns a value; a
// missing element is reported by its number and the script goes on.
std::vector<InputEvent> on(const ScreenDescriptor& d, int e) {
    int x = 0, y = 0;
    EXPECT_TRUE(element_centre(d, e, x, y)) << e;
    return ShellTest::click(x, y);
}
// Ends a screen from the keyboard through the menu bar. A run that is left this way returns 6.
std::vector<InputEvent> leave() { return ShellTest::keys({ESC, UP, ENTER}); }

// Two ballparks on the CD, "aaa" open and "dome" closed, and a universe of
// two teams in league A's slots 0 and 1.
struct Ballparks : UniverseScreens {
    std::unique_ptr<UniverseRecord> u = make_universe("TESTU");
    void SetUp() override {
        UniverseScreens::SetUp();
        park("aaa", "AAA PARK", 0);
        park("dome", "THE DOME", 1);
        for (int k = 0; k < 2; ++k) {
            const std::string stem = "t" + std::to_string(k);
            u->team_pool[k].set(stem);
            add_team(*u, 0, k, stem, "TEAM " + std::to_string(k));
        }
        // Written last, so that the file holds both the pool and the league slots filled in the
        // loop.
        write_universe(u);
    }
    void park(const std::string& code, const std::string& name, int dome) {
        StadiumRecord s{};
        s.name.set(name);
        s.dome = static_cast<u8>(dome);
        s.wind1 = 3;
        s.wind2 = 4;
        write_bytes(cd / "sdms30" / (code + ".cfg"), &s, sizeof s);
    }
    // Reads the team from its file and not from memory, so a check on it proves that the change
    // was saved. A file of the wrong size fails the expectation, while std::min keeps the copy
    // within both buffers.
    std::unique_ptr<TeamRecord> team(const std::string& stem) {
        auto t = std::make_unique<TeamRecord>();
        const auto b = read_bytes(prog / "teams30" / "testu" / (stem + ".t30"));
        EXPECT_EQ(b.size(), sizeof *t);
        std::memcpy(t.get(), b.data(), std::min(b.size(), sizeof *t));
        return t;
    }
    // The texts element e of the current screen was drawn with, in order.
    std::vector<std::string> texts;
    // The hook stays installed after the run and adds a text at each redraw of the element, so
    // texts has to be compared before another screen is run.
    void trace_texts(int e) {
        r().runner().draw_trace = [this, e](const DrawTraceEvent& ev) {
            if (ev.kind == DrawTraceEvent::Kind::element_text && ev.number == e) texts.emplace_back(ev.whole);
        };
    }
};

TEST_F(Ballparks, AssigningAStadiumSetsTheTeamsCodeAndItsSlotsDome) {
    // On this screen element 12 is team 0 and stadium row k is element 20 + k: 21 is the dome and
    // 20 is "aaa".
    const auto& d = team_stadium_screen();
    // Team 0 chosen, the dome (stadium row 1) given to it; team 0 let go, and
    // a stadium clicked with no team chosen only shows it.
    start(std::vector<InputEvent>{InputEvent::wait(1)} + on(d, 12) + on(d, 21) + on(d, 12) + on(d, 20) + leave());
    EXPECT_EQ(run_utilities_command(state, 5), 6);
    EXPECT_EQ(program->screens.front(), TEAM_STADIUM_SCREEN);
    // An assignment lands in two places: the stadium's code in the team's file, and the dome flag
    // in the league slot that the team holds.
    EXPECT_EQ(team("t0")->stadium.str(), "dome");
    EXPECT_EQ(state.universe->league[0].dome[0], 1);
    // The last stadium click came after team 0 was let go, so t1 and its slot must be as they were
    // at the start.
    EXPECT_TRUE(team("t1")->stadium.empty());
    EXPECT_EQ(state.universe->league[0].dome[1], 0);
    EXPECT_EQ(ballpark_screens(state).current, 0);
    EXPECT_EQ(ballpark_screens(state).team_count, 2);
}

TEST_F(Ballparks, TheGameParksArrowsMoveTheWindWithinItsLimits) {
    start({});
    state.game = std::make_unique<GameState>();
    // Zeroed wind components are the calm that the first expected text shows.
    std::memset(state.game.get(), 0, sizeof(GameState));
    state.game->stadium.set("aaa");
    const auto& d = game_park_screen();
    // Speed up from calm, then the direction clockwise eight times.
    std::vector<InputEvent> script = {InputEvent::wait(1)};
    script = script + on(d, 23);
    // Eight steps of one octant make a full turn, so the wind must come back to where it began.
    for (int k = 0; k < 8; ++k) script = script + on(d, 25);
    input().append(script + on(d, 32));
    trace_texts(7);
    EXPECT_EQ(run_screen(r(), GAME_PARK_SCREEN), RESULT_DONE);
    // Drawn on entry (calm), after the speed (out at 1), then each octant.
    const std::vector<std::string> want = {"CALM",
                                           "BLOWING OUT",
                                           "BLOWING OUT TO RIGHT",
                                           "BLOWING TO RIGHT FIELD",
                                           "BLOWING IN TO RIGHT",
                                           "BLOWING IN",
                                           "BLOWING IN TO LEFT",
                                           "BLOWING TO LEFT FIELD",
                                           "BLOWING OUT TO LEFT",
                                           "BLOWING OUT"};
    // Ten texts: one on entry, one for the speed click and eight for the turns. A missing or an
    // extra redraw would fail here too.
    EXPECT_EQ(texts, want);
    EXPECT_EQ(static_cast<std::int8_t>(state.game->wind1), 0);
    // The full turn ends at exactly 0, 1 again. Even at speed 1 the rounding at each diagonal must
    // not lose the wind or make it grow.
    EXPECT_EQ(static_cast<std::int8_t>(state.game->wind2), 1);
    // At 75 the speed cannot rise.
    state.game->wind2 = 75;
    input().append(std::vector<InputEvent>{InputEvent::wait(1)} + on(d, 23) + on(d, 32));
    EXPECT_EQ(run_screen(r(), GAME_PARK_SCREEN), RESULT_DONE);
    EXPECT_EQ(static_cast<std::int8_t>(state.game->wind1), 0);
    EXPECT_EQ(static_cast<std::int8_t>(state.game->wind2), 75);
    // A stadium row picks a new park, whose conditions replace those set by
    // hand (the dome: no wind).
    auto dome = std::make_unique<StadiumRecord>();
    dome->dome = 1;
    // The stadiums must be loaded before the next statement, which looks up the index of "dome"
    // and overwrites that entry.
    load_stadiums(state);
    *state.stadiums[static_cast<std::size_t>(stadium_index("dome"))] = *dome;
    // A value that the new park's zeroed record does not have, so the 0 expected below shows that
    // the temperature was replaced along with the wind.
    state.game->temperature = 110;
    input().append(std::vector<InputEvent>{InputEvent::wait(1)} + on(d, 13) + on(d, 32));
    EXPECT_EQ(run_screen(r(), GAME_PARK_SCREEN), RESULT_DONE);
    EXPECT_EQ(state.game->stadium.str(), "dome");
    EXPECT_EQ(state.game->wind2, 0);
    EXPECT_EQ(state.game->temperature, 0);
}

TEST_F(Ballparks, TheListHoldsTheCdsBallparksFirstThenTheHardDisksUpToFifty) {
    StadiumRecord s{};
    s.name.set("HOME PARK");
    write_bytes(prog / "sdms30" / "home.cfg", &s, sizeof s);
    write_bytes(prog / "sdms30" / "broken.cfg", std::vector<u8>(10, 1));  // not a stadium record
    start({});
    StadiumList list;
    // Two from the CD and "home" from the hard disk. The 10-byte file is left out and takes no
    // place in the list.
    EXPECT_EQ(build_stadium_list(state, list), 3);
    EXPECT_EQ(list.stem[0].str(), "aaa");
    EXPECT_EQ(list.stem[1].str(), "dome");
    EXPECT_EQ(list.stem[2].str(), "home");
    EXPECT_EQ(list.name[2].str(), "HOME PARK");
    // Marks the border between the sources: entries 0 and 1 are on the CD, and entry 2 is the
    // first from the hard disk.
    EXPECT_EQ(list.on_cd, 2);
    // With these there are 63 usable files, more than the list can hold, so the count must stop at
    // the limit.
    for (int k = 0; k < 60; ++k) write_bytes(prog / "sdms30" / ("p" + std::to_string(k) + ".cfg"), &s, sizeof s);
    EXPECT_EQ(build_stadium_list(state, list), STADIUM_LIST_SIZE);
}

TEST_F(Ballparks, WindSpeedAndDirectionKeepTheirLengthAndTheirLimits) {
    start({});
    state.game = std::make_unique<GameState>();
    std::memset(state.game.get(), 0, sizeof(GameState));
    GameState& g = *state.game;
    auto set = [&](int x, int y) {
        // The components are signed but stored as unsigned bytes: -7 is held as 249. Every reader
        // has to cast back to int8_t, as the helpers below do.
        g.wind1 = static_cast<u8>(x);
        g.wind2 = static_cast<u8>(y);
    };
    auto x = [&] { return static_cast<int>(static_cast<std::int8_t>(g.wind1)); };
    auto y = [&] { return static_cast<int>(static_cast<std::int8_t>(g.wind2)); };
    auto speed = [&] { return int_distance(static_cast<std::int8_t>(g.wind1), static_cast<std::int8_t>(g.wind2)); };
    // Octants count clockwise from straight out: 0, 20 is octant 0, 53, 53 is octant 1 and 7, -7
    // is octant 3.
    auto octant = [&] { return direction_octant(static_cast<std::int8_t>(g.wind1), static_cast<std::int8_t>(g.wind2)); };
    set(0, 0);
    // A calm wind has no direction to scale or turn, so both calls must leave it at 0, 0.
    change_wind_speed(state, 0);
    rotate_wind(state, 1);
    EXPECT_EQ(x(), 0);
    EXPECT_EQ(y(), 0);
    set(53, 53);  // speed 75, out to right
    change_wind_speed(state, 1);
    EXPECT_EQ(x(), 53);
    EXPECT_EQ(y(), 53);
    change_wind_speed(state, 0);
    // The length is rounded, so a pair such as 52, 52 (73.5) counts as 74.
    EXPECT_EQ(speed(), 74);
    EXPECT_EQ(octant(), 1);
    set(0, 1);
    change_wind_speed(state, 0);
    EXPECT_EQ(speed(), 0);
    // Each step counter-clockwise keeps the speed and moves one octant.
    set(0, 20);
    for (int k = 1; k <= 8; ++k) {
        rotate_wind(state, 0);
        // The first step goes from octant 0 to 7 and the eighth comes back to 0.
        EXPECT_EQ(octant(), (8 - k) % 8) << k;
        EXPECT_EQ(speed(), 20) << k;
    }
    // Up along a diagonal stays on it.
    set(7, -7);
    for (int k = 0; k < 5; ++k) change_wind_speed(state, 1);
    // The length of 7, -7 rounds to 10, so 15 is expected. No equal pair rounds to 15 (10, 10
    // gives 14 and 11, 11 gives 16), which is why the octant is checked and not the components.
    EXPECT_EQ(speed(), int_distance(7, -7) + 5);
    EXPECT_EQ(octant(), 3);
}

}  // namespace
}  // namespace vb::shell_test
