// The load-saved-game screen over the saved games of a generated universe.
#include <cstring>

#include "main/engine/gamesetup.h"
#include "tests/standins/flow_fixture.h"

namespace vb::flow_test {
namespace {

struct LoadGame : FlowTest {
    fs::path universe_dir() { return resolve_dos_path(dir, "teams30\\" + current_universe_name(state)); }
    GameState saved(u8 visitor, u8 home, u8 runs_v, u8 runs_h) {
        GameState g{};
        g.visitor_code = visitor;
        g.home_code = home;
        g.runs[0] = runs_v;
        g.runs[1] = runs_h;
        g.inning = 6;
        g.night = 1;
        g.kind = GAME_REGULAR;
        for (std::size_t i = 0; i < sizeof g.box; ++i) g.box[i] = static_cast<u8>(i * 7);
        return g;
    }
    void write(const std::string& name, const GameState& g) {
        ASSERT_TRUE(write_file_atomic(universe_dir() / name, {reinterpret_cast<const u8*>(&g), sizeof g}));
    }
};

TEST_F(LoadGame, GameZeroIsListedFirstAndAtMostTwentyFive) {
    const GameState g = saved(0, 1, 2, 3);
    write("GAME.1", g);
    write("game.0", g);
    std::vector<std::string> names = list_saved_games(state);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "game.0");
    for (int n = 2; n < 40; ++n) write("game." + std::to_string(n), g);
    names = list_saved_games(state);
    EXPECT_EQ(names.size(), 25u);
    EXPECT_EQ(names[0], "game.0");
    // A file that is not a whole record shows no summary.
    std::ofstream(universe_dir() / "game.2", std::ios::binary | std::ios::trunc).write("x", 1);
    EXPECT_EQ(read_saved_game(state, "game.2").home_code, NO_TEAM);
    const std::string expected = state.universe->league[0].team_names[0].str() + " at " +
                                 state.universe->league[0].team_names[1].str() + " 2 to 3";
    EXPECT_EQ(saved_game_summary_text(state, read_saved_game(state, "game.0")), expected);
    EXPECT_EQ(saved_game_detail_text(state, g, 1), "Regular Season Game");
    EXPECT_EQ(saved_game_detail_text(state, g, 3), "6TH inning");
    EXPECT_EQ(saved_game_detail_text(state, g, 4), "Night Game");
}

TEST_F(LoadGame, LoadWritesTheSavedRecordAsTheGameFileAndHandsItOver) {
    const GameState first = saved(0, 1, 2, 3);
    const GameState other = saved(2, 3, 4, 5);
    write("game.4", other);
    write("GAME.0", first);
    // A copy of an earlier exhibition's team is not left for the posting.
    std::ofstream(dir / "home.tmp", std::ios::binary).write("stale", 5);
    // A click on the LOAD GAME button without a choice does nothing; the
    // first row (GAME.0), then LOAD GAME.
    start(clicks({{LOAD_GAME_SCREEN, 15}, {LOAD_GAME_SCREEN, 0}, {LOAD_GAME_SCREEN, 15}}));
    EXPECT_EQ(load_saved_game(state), RESULT_STAY);
    EXPECT_EQ(state.system->mode, MODE_GAME_HANDED_OVER);
    const auto bytes = file_bytes(dir / "game.30");
    ASSERT_EQ(bytes.size(), sizeof(GameState));
    EXPECT_EQ(std::memcmp(bytes.data(), &first, sizeof first), 0);
    EXPECT_TRUE(regular_file_exists(resolve_dos_path(dir, "data30\\temp.stk")));
    EXPECT_FALSE(fs::exists(dir / "home.tmp"));
}

TEST_F(LoadGame, PressingTheChosenRowAgainClearsTheChoice) {
    write("game.0", saved(0, 1, 2, 3));
    start(clicks({{LOAD_GAME_SCREEN, 0}, {LOAD_GAME_SCREEN, 0}, {LOAD_GAME_SCREEN, 15}}), 300);
    EXPECT_THROW(load_saved_game(state), std::exception);  // the script ends with the screen still open
    EXPECT_EQ(state.system->mode, 1);
    EXPECT_FALSE(fs::exists(dir / "game.30"));
}

}  // namespace
}  // namespace vb::flow_test
