#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "generic/files.h"
#include "main/engine/gamesetup.h"
#include "main/engine/simgame.h"
#include "main/season/dayloop.h"
#include "main/season/schedule.h"
#include "platform/dosfs.h"
#include "tests/temp_dir.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// A game the on-field game program played and left in game.30: the first
// game of opening day, played to its end with our own engine, not posted.
void leave_game_file(ProgramState& state, const ScheduleEntry& entry, u8 home_code, u8 visitor_code) {
    load_team_cache(state);
    GameState& g = allocate_game_state(state, 6, 0);
    g.home_code = home_code;
    g.visitor_code = visitor_code;
    g.kind = GAME_REGULAR;
    g.night = entry.flags & 1;
    state.home_team.point_at(cached_team(state, home_code));
    state.visiting_team.point_at(cached_team(state, visitor_code));
    select_game_team_buffers(state);
    setup_game_park_and_options(state);
    setup_game_teams(state);
    Sim s(state, g);
    play_game_innings(s);
    g.game_over = 1;
    ASSERT_TRUE(write_file_atomic(state.program_dir / "game.30", {reinterpret_cast<const u8*>(&g), sizeof g}));
    state.game.reset();
    state.home_team.point_at(nullptr);
    state.visiting_team.point_at(nullptr);
    free_team_cache(state);  // the teams on disk stay as they were
}

int decisions(ProgramState& state, u8 code) {
    load_team_cache(state);
    const TeamRecord* t = cached_team(state, code);
    const int n = t->season_record[0] + t->season_record[1] + t->season_record[2] + t->season_record[3];
    free_team_cache(state);
    return n;
}

// A 20-game season of a generated universe, built and not yet played.
class HandOver : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(temp.path().empty());
        state.headless = true;
        SeasonRunOptions options;
        options.seed = 9;
        options.games = 20;
        std::string error;
        ASSERT_TRUE(prepare_generated_season(state, dir, options, error)) << error;
    }

    test_support::TempDir temp{"vb-handover-"};
    const fs::path dir = temp.path();
    ProgramState state;
};

TEST_F(HandOver, AGameBackFromTheFieldIsPostedOnceIntoItsOwnEntry) {
    UniverseRecord& u = *state.universe;
    LeagueRecord& a = u.league[0];
    const int day = a.schedule[0].day.get();
    u.current_day = static_cast<std::uint32_t>(day);
    a.schedule[0].flags |= 0x02;  // featured: the user played it on the field
    const ScheduleEntry entry = a.schedule[0];

    // A game of two other teams is not posted into this entry.
    const u8 other_home = entry.home == 1 ? 2 : 1;
    const u8 other_visitor = entry.visitor == 3 ? 4 : 3;
    leave_game_file(state, entry, other_home, other_visitor);
    recover_interrupted_game(state);
    EXPECT_FALSE(fs::exists(dir / "game.30"));
    EXPECT_EQ(a.schedule[0].flags & 0x04, 0);

    const int home_before = decisions(state, entry.home);
    const int visitor_before = decisions(state, entry.visitor);
    leave_game_file(state, entry, entry.home, entry.visitor);
    recover_interrupted_game(state);
    EXPECT_FALSE(fs::exists(dir / "game.30"));
    EXPECT_EQ(a.schedule[0].flags & 0x06, 0x04);  // played, no longer featured
    EXPECT_NE(a.schedule[0].home_runs, a.schedule[0].visitor_runs);
    EXPECT_EQ(decisions(state, entry.home), home_before + 1);
    EXPECT_EQ(decisions(state, entry.visitor), visitor_before + 1);

    // A second start finds no game.30 and changes nothing.
    recover_interrupted_game(state);
    EXPECT_EQ(decisions(state, entry.home), home_before + 1);
}

// A game back from the field whose home team's file can no longer be read
// is not posted to the other side alone: the entry stays unplayed, nothing
// of the game reaches the visitor, and game.30 is gone.
TEST_F(HandOver, AGameOfATeamThatCannotBeReadIsNotPosted) {
    UniverseRecord& u = *state.universe;
    LeagueRecord& a = u.league[0];
    u.current_day = static_cast<std::uint32_t>(a.schedule[0].day.get());
    const ScheduleEntry entry = a.schedule[0];
    const int visitor_before = decisions(state, entry.visitor);
    leave_game_file(state, entry, entry.home, entry.visitor);
    const fs::path home_file =
        resolve_dos_path(dir, "teams30\\" + current_universe_name(state) + "\\" + a.team_stems[entry.home & 0x1F].str() + ".t30");
    ASSERT_TRUE(fs::remove(home_file));
    recover_interrupted_game(state);
    EXPECT_FALSE(fs::exists(dir / "game.30"));
    EXPECT_EQ(a.schedule[0].flags & 0x04, 0);
    EXPECT_EQ(decisions(state, entry.visitor), visitor_before);
    EXPECT_FALSE(fs::exists(home_file));
}

}  // namespace
}  // namespace vb
