#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "main/handover/handover.h"
#include "main/season/allstar.h"
#include "main/seasonui/allstar/allstar_screen.h"
#include "main/shell/help_screen.h"
#include "main/shell/screens.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

constexpr int PICTURE_COLOUR = 27 % 200 + 20;  // screen 4's picture in the fixture

struct AllStar : ShellTest {
    std::array<ScreenDescriptor, SCREEN_COUNT> table{};

    void start_with(const std::unique_ptr<UniverseRecord>& u, std::vector<InputEvent> script) {
        write_universe(u);
        start(std::move(script));
        table = shell_screen_table();
        table[ALL_STAR_SCREEN] = all_star_screen();
        table[ALL_STAR_SCREEN_COPY] = all_star_copy_screen();
        r().kit.screens = table;
    }

    // Two leagues of two teams; each team has one catcher, "STAR<league><slot>".
    std::unique_ptr<UniverseRecord> two_leagues(int league_count = 2) {
        auto u = make_universe("TESTU");
        u->league_count = static_cast<u8>(league_count);
        u->season_year = 1998;
        u->current_day = 150;
        u->league[0].name.set("FIRST LEAGUE");
        u->league[1].name.set("SECOND LEAGUE");
        for (int league = 0; league < 2; ++league)
            for (int slot = 0; slot < 2; ++slot) {
                const std::string abbr = std::string(1, league ? 'B' : 'A') + std::to_string(slot);
                add_team(*u, league, slot, "t" + abbr, "TEAM " + abbr);
                const fs::path p = prog / "teams30" / "testu" / ("t" + abbr + ".t30");
                auto t = std::make_unique<TeamRecord>();
                const auto bytes = read_bytes(p);
                std::memcpy(t.get(), bytes.data(), sizeof *t);
                t->team_code = static_cast<u8>(slot | (league ? LEAGUE_B_BIT : 0));
                for (PlayerBlock& b : t->block) {
                    b.player[0].last_name.set("STAR" + abbr);
                    b.player[0].position = 1;
                    b.player[0].condition = 5;
                }
                write_bytes(p, t.get(), sizeof *t);
            }
        return u;
    }
    std::unique_ptr<TeamRecord> read_all_star(const char* name) {
        auto t = std::make_unique<TeamRecord>();
        const auto bytes = read_bytes(prog / "teams30" / name);
        EXPECT_EQ(bytes.size(), sizeof *t) << name;
        if (bytes.size() == sizeof *t) std::memcpy(t.get(), bytes.data(), sizeof *t);
        return t;
    }
    u8 back_at(int x, int y) { return r().kit.screen().back_buffer()[static_cast<std::size_t>(y) * 640 + x]; }
};

// Leaves a screen through the menu bar (its result 6).
std::vector<InputEvent> leave() { return {InputEvent::key(27), InputEvent::key(584), InputEvent::key(13)}; }

TEST_F(AllStar, OneLeagueIsRefusedWithoutTheScreen) {
    start_with(two_leagues(1), keys({ENTER}));
    EXPECT_EQ(enter_all_star_game(state), RESULT_STAY);
    EXPECT_TRUE(box_shown("YOU MUST HAVE TWO LEAGUES TO"));
    EXPECT_TRUE(program->screens.empty());
    EXPECT_FALSE(fs::exists(prog / "teams30" / "allstar1.t30"));
}

TEST_F(AllStar, EachClickAreaChoosesItsBasisAndMovesTheCheckMark) {
    const struct {
        int x, y;
        int basis;
    } cases[] = {
        {300, 185, 1},  // the simulated season's words
        {195, 212, 2},  // the career's box
        {300, 160, 0},  // the historical season's words
        {195, 186, 1},  // the simulated season's box
        {300, 212, 2},  // the career's words
        {320, 300, 0},  // outside every area: the basis of a new entry stays
    };
    std::vector<InputEvent> script;
    for (const auto& c : cases) script = script + click(195, 160) + click(c.x, c.y) + leave();
    start_with(two_leagues(), script);
    for (const auto& c : cases) {
        EXPECT_EQ(run_screen(r(), ALL_STAR_SCREEN), 6) << c.x << "," << c.y;
        EXPECT_EQ(all_star_basis(state), c.basis) << c.x << "," << c.y;
        for (int b = 0; b < 3; ++b)
            EXPECT_EQ(back_at(ALL_STAR_CHECK_X, ALL_STAR_CHECK_Y[b]), b == c.basis ? 1 : PICTURE_COLOUR)
                << c.x << "," << c.y << " mark " << b;
    }
    EXPECT_FALSE(fs::exists(prog / "teams30" / "allstar1.t30"));
}

TEST_F(AllStar, MenuOptionsAndHelpKeepTheScreenAndTheBasis) {
    // The Opt hot keys, help from the menu bar and by its key (each left by
    // the viewer's DONE), then a menu command.
    const auto done = click(240, 426);
    start_with(two_leagues(), click(300, 212) + keys({571, 572, 576}) + keys({ESC, RIGHT, RIGHT, RIGHT, RIGHT, RIGHT, ENTER}) +
                                  done + keys({RESULT_HELP}) + done + leave());
    EXPECT_EQ(run_screen(r(), ALL_STAR_SCREEN_COPY), 6);
    EXPECT_EQ(program->screens, (std::vector<int>{ALL_STAR_SCREEN_COPY, HELP_SCREEN, HELP_SCREEN}));
    EXPECT_EQ(all_star_basis(state), 2);
    EXPECT_EQ(back_at(ALL_STAR_CHECK_X, ALL_STAR_CHECK_Y[2]), 1);
}

TEST_F(AllStar, PlayBallBuildsBothTeamsAndReachesTheHandOver) {
    // Career basis; PLAY BALL; the game configuration screen is left by the menu.
    start_with(two_leagues(), click(300, 212) + click(320, 425) + leave());
    EXPECT_EQ(enter_all_star_game(state), 6);
    ASSERT_GE(program->screens.size(), 2u);
    EXPECT_EQ(program->screens[0], ALL_STAR_SCREEN);
    EXPECT_EQ(program->screens[1], CONFIGURATION_SCREEN);
    // An even year: the first league's stars (allstar1, team 253) visit, the
    // second's (allstar2, team 254) are at home, as the schedule has them.
    const auto first = read_all_star("allstar1.t30");
    const auto second = read_all_star("allstar2.t30");
    EXPECT_EQ(first->name.str(), "FIRST LEAGUE");
    EXPECT_EQ(second->name.str(), "SECOND LEAGUE");
    EXPECT_EQ(first->stem.str(), "allstar1");
    EXPECT_EQ(second->stem.str(), "allstar2");
    EXPECT_EQ(state.home_team->team_code, ALL_STAR_SECOND_LEAGUE);
    for (const auto& [t, prefix, code] : {std::tuple{first.get(), "STARA", ALL_STAR_FIRST_LEAGUE},
                                          std::tuple{second.get(), "STARB", ALL_STAR_SECOND_LEAGUE}}) {
        EXPECT_EQ(t->team_code, code);
        int stars = 0;
        for (const PlayerRecord& p : t->block[2].player)
            if (p.last_name.str().rfind(prefix, 0) == 0) {
                ++stars;
                EXPECT_EQ(p.team_code, code);
                EXPECT_EQ(p.condition, 0);
            }
        EXPECT_GE(stars, 1) << prefix;
    }
}

}  // namespace
}  // namespace vb::shell_test
