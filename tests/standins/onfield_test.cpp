/*
 * Plays handed-over games with run_on_field_game and checks the record left in game.30. The
 * fixture generates a season in a temporary directory, sets up its first scheduled game and writes
 * it where the field program reads it. The field side gets a ProgramState of its own, so the two
 * sides meet only through files. Afterwards recover_interrupted_game posts a finished game to the
 * schedule, or drops an abandoned one, and removes the file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>

#include "generic/files.h"
#include "main/engine/gamesetup.h"
#include "main/engine/simgame.h"
#include "main/season/dayloop.h"
#include "platform/dosfs.h"
#include "standins/onfield_game.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

struct OnFieldTest : ::testing::Test {
    fs::path dir;
    ProgramState state;
    ScheduleEntry entry{};

    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vb-onfield-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        state.headless = true;
        SeasonRunOptions options;
        options.seed = 14;
        options.games = 20;
        std::string error;
        ASSERT_TRUE(prepare_generated_season(state, dir, options, error)) << error;
        LeagueRecord& a = state.universe->league[0];
        state.universe->current_day = a.schedule[0].day.get();
        // Bit 0x02 marks the entry as featured; posting later clears it and sets 0x04 for played.
        a.schedule[0].flags |= 0x02;
        // Kept as a copy, so it stays usable after load_universe below.
        entry = a.schedule[0];
        // Saved and loaded again so that memory and disk agree on the day and the flag.
        save_universe(state);
        load_universe(state);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The league game of the first entry set up as the hand-over leaves it:
    // line-ups, starters and options in place, nothing played.
    GameState set_up_game() {
        load_team_cache(state);
        GameState& g = allocate_game_state(state, 6, 0);
        g.home_code = entry.home;
        g.visitor_code = entry.visitor;
        g.kind = GAME_REGULAR;
        g.night = entry.flags & 1;
        state.home_team.point_at(cached_team(state, entry.home));
        state.visiting_team.point_at(cached_team(state, entry.visitor));
        select_game_team_buffers(state);
        setup_game_park_and_options(state);
        setup_game_teams(state);
        reset_game_lineup_flags(state);
        // g refers to the record that state.game owns, so it is copied before the reset. The team
        // pointers are cleared before the cache they came from is freed.
        GameState copy = g;
        state.game.reset();
        state.home_team.point_at(nullptr);
        state.visiting_team.point_at(nullptr);
        free_team_cache(state);
        return copy;
    }
    void hand_over(const GameState& g) {
        ASSERT_TRUE(write_file_atomic(dir / "game.30", {reinterpret_cast<const u8*>(&g), sizeof g}));
    }
    // Only the directory is passed on, so the game and its teams have to come from disk. The seed
    // makes the play repeatable.
    FieldOutcome run_field(FieldChoice choice, std::uint32_t seed = 5) {
        ProgramState field;
        field.headless = true;
        field.program_dir = dir;
        field.rng.seed(seed);
        return run_on_field_game(field, choice);
    }
    // Callers compare the sum before and after posting, so the check does not depend on who won.
    // The sum is taken before the cache holding the team is freed.
    int decisions(u8 code) {
        load_team_cache(state);
        const TeamRecord* t = cached_team(state, code);
        const int n = t->season_record[0] + t->season_record[1] + t->season_record[2] + t->season_record[3];
        free_team_cache(state);
        return n;
    }
};

TEST_F(OnFieldTest, PlaysTheHandedOverGameToItsEndAndTheLeagueProgramPostsIt) {
    const GameState before = set_up_game();
    hand_over(before);
    const int home_before = decisions(entry.home);

    const FieldOutcome out = run_field(FieldChoice::play);
    ASSERT_TRUE(out.ok) << out.text;
    const auto g = read_handed_over_game(dir);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->game_over, 1);
    EXPECT_GE(g->inning, 9);
    EXPECT_NE(g->runs[0], g->runs[1]);
    // Slot 0 of a line-score row is the total; the innings start at slot 1.
    EXPECT_EQ(line_score(*g, LINE_VISITOR_RUNS, 0), g->runs[0]);
    EXPECT_EQ(line_score(*g, LINE_HOME_RUNS, 0), g->runs[1]);
    // The line-ups and starters are the ones handed over.
    for (int side = 0; side < 2; ++side)
        for (int k = 0; k < LINEUP_SLOTS; ++k)
            if (before.batting_order[side][k] < TEAM_PLAYERS) {
                // A slot value of TEAM_PLAYERS or more names no player and is skipped.
                EXPECT_EQ(g->used[side][before.batting_order[side][k]], 1);
            }
    EXPECT_EQ(g->starting_pitcher[0], before.starting_pitcher[0]);
    EXPECT_EQ(g->starting_pitcher[1], before.starting_pitcher[1]);
    // The pitchers on the mound carry their rest in the end-of-game conditions.
    int rest = 0;
    for (int side = 0; side < 2; ++side) {
        // Asserted, not just expected, because the value is an index in the next step.
        ASSERT_LT(g->current_pitcher[side], TEAM_PLAYERS);
        rest += box_counter(*g, side, BOX_CONDITION, g->current_pitcher[side]);
    }
    EXPECT_GT(rest, 0);
    EXPECT_NE(out.text.find("WIN"), std::string::npos);

    recover_interrupted_game(state);
    EXPECT_FALSE(fs::exists(dir / "game.30"));
    // The mask looks at both bits: the entry goes from 0x02 set to only 0x04 set.
    EXPECT_EQ(state.universe->league[0].schedule[0].flags & 0x06, 0x04);
    EXPECT_EQ(decisions(entry.home), home_before + 1);
}

TEST_F(OnFieldTest, AFreshGamePlaysAsTheComputerGameDoesAndAStoppedOneGoesOn) {
    const GameState before = set_up_game();
    // The same seed gives the same game as the engine's own innings loop.
    load_team_cache(state);
    state.game = std::make_shared<GameState>(before);
    state.home_team.point_at(cached_team(state, entry.home));
    state.visiting_team.point_at(cached_team(state, entry.visitor));
    select_game_team_buffers(state);
    // Must equal the seed given to run_field below, or the two games would part at the first
    // differing draw.
    state.rng.seed(5);
    Sim s(state, *state.game);
    play_game_innings(s);
    const GameState engine = *state.game;
    state.game.reset();
    state.home_team.point_at(nullptr);
    state.visiting_team.point_at(nullptr);
    free_team_cache(state);

    hand_over(before);
    ASSERT_TRUE(run_field(FieldChoice::play, 5).ok);
    GameState field = *read_handed_over_game(dir);
    // The field program adds the end-of-game conditions, which the plain innings loop does not, so
    // they are cleared before the byte comparison.
    for (int side = 0; side < 2; ++side)
        for (int p = 0; p < TEAM_PLAYERS; ++p) box_counter(field, side, BOX_CONDITION, p) = 0;
    // The size of the record stands for no difference; on a failure the value printed is the
    // offset of the first byte that differs.
    std::size_t first_difference = sizeof field;
    for (std::size_t i = 0; i < sizeof field; ++i)
        if (reinterpret_cast<const u8*>(&field)[i] != reinterpret_cast<const u8*>(&engine)[i]) {
            first_difference = i;
            break;
        }
    EXPECT_EQ(first_difference, sizeof field);

    // A game handed back in the middle (after five half innings) is finished
    // from where it stood; the innings already played are kept.
    GameState partial = before;
    {
        load_team_cache(state);
        state.game = std::make_shared<GameState>(before);
        state.home_team.point_at(cached_team(state, entry.home));
        state.visiting_team.point_at(cached_team(state, entry.visitor));
        select_game_team_buffers(state);
        Sim p(state, *state.game);
        // Five half innings are two whole innings and the top of the third, so slots 1 and 2 of
        // the line score are complete when compared below.
        for (int i = 0; i < 5; ++i) play_half_inning(p, 0);
        partial = *state.game;
        state.game.reset();
        state.home_team.point_at(nullptr);
        state.visiting_team.point_at(nullptr);
        free_team_cache(state);
    }
    hand_over(partial);
    ASSERT_TRUE(run_field(FieldChoice::play, 8).ok);
    const GameState done = *read_handed_over_game(dir);
    EXPECT_EQ(done.game_over, 1);
    // The shortest full game has 17 half innings: nine for the visitors and eight for a home team
    // that is ahead and need not bat again.
    EXPECT_GE(done.half_counter, 17);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(line_score(done, LINE_VISITOR_RUNS, i), line_score(partial, LINE_VISITOR_RUNS, i));
}

TEST_F(OnFieldTest, SavingKeepsTheGameForLaterAndAbandoningPostsNothing) {
    const GameState before = set_up_game();
    hand_over(before);
    const FieldOutcome saved = run_field(FieldChoice::save);
    ASSERT_TRUE(saved.ok) << saved.text;
    EXPECT_EQ(saved.saved, "game.0");  // a league game
    const fs::path kept = resolve_dos_path(dir, "teams30\\" + current_universe_name(state) + "\\game.0");
    GameState g{};
    ASSERT_TRUE(read_whole_file(kept, {reinterpret_cast<u8*>(&g), sizeof g}));
    // Byte for byte the record handed over: saving plays nothing.
    EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);

    // Handed over afresh, so the abandoned case does not rest on what saving left in the
    // directory.
    hand_over(before);
    EXPECT_TRUE(run_field(FieldChoice::abandon).ok);
    recover_interrupted_game(state);
    EXPECT_FALSE(fs::exists(dir / "game.30"));
    EXPECT_EQ(state.universe->league[0].schedule[0].flags & 0x04, 0);  // not played
}

TEST_F(OnFieldTest, AMissingGameOrTeamIsReportedAndNothingIsWritten) {
    // No game.30 has been written yet, so this is the case of the missing game.
    EXPECT_FALSE(run_field(FieldChoice::play).ok);
    GameState g = set_up_game();
    g.home_stem.set("99");
    hand_over(g);
    const FieldOutcome out = run_field(FieldChoice::play);
    EXPECT_FALSE(out.ok);
    EXPECT_NE(out.text.find("home team"), std::string::npos);
    GameState after{};
    ASSERT_TRUE(read_whole_file(dir / "game.30", {reinterpret_cast<u8*>(&after), sizeof after}));
    // The handed-over record is unchanged, so a start that fails loses nothing of the game.
    EXPECT_EQ(std::memcmp(&after, &g, sizeof g), 0);
}

}  // namespace
}  // namespace vb
