// The stand-ins' windows, headless: the on-field stand-in shows the two
// teams, fills the line score half inning by half inning, shows the final
// score and waits for a key; the draft stand-in asks and tells in its
// window.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "generic/files.h"
#include "generic/font.h"
#include "generic/kit_fixture.h"
#include "generic/sprite_frames.h"
#include "main/engine/gamesetup.h"
#include "main/season/dayloop.h"
#include "platform/dosfs.h"
#include "platform/headless.h"
#include "standins/draft_window.h"
#include "standins/onfield_window.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

void write_file(const fs::path& p, const std::vector<u8>& bytes) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

struct StandinWindowTest : ::testing::Test {
    fs::path dir;
    ProgramState state;
    ScheduleEntry entry{};

    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vb-standin-window-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        state.headless = true;
        fs::create_directories(dir / "prog");
        SeasonRunOptions options;
        options.seed = 11;
        options.games = 20;
        options.teams = {2, 2};
        options.divisions = {{{2, 0, 0}, {2, 0, 0}}};
        std::string error;
        ASSERT_TRUE(prepare_generated_season(state, dir / "prog", options, error)) << error;
        state.program_dir = dir / "prog";
        entry = state.universe->league[0].schedule[0];
        // The kit the windows are drawn with: small fonts, the sprite sets
        // and main.pal.
        for (int n = 0; n < BITMAP_FONTS; ++n)
            write_file(dir / "prog" / "extras30" / std::string(BITMAP_FONT_FILES[n]),
                       *serialize_bitmap_font(kit_test::test_bitmap_font(n == 1 ? 10 : 8)));
        for (int n = 0; n < SPRITE_FONTS; ++n)
            write_file(dir / "prog" / "cd" / "anms30" / std::string(SPRITE_FONT_FILES[n]),
                       serialize_sprite_font(kit_test::test_sprite_font(n)));
        write_file(dir / "prog" / "cd" / "anms30" / "misc.ani", serialize_sprite_frames(kit_test::misc_frames()));
        write_file(dir / "prog" / "cd" / "anms30" / "misc2.ani", serialize_sprite_frames(kit_test::misc2_frames()));
        write_file(dir / "prog" / "extras30" / "main.pal", std::vector<u8>(768, 30));
    }
    void TearDown() override { fs::remove_all(dir); }

    // The first league game, set up as the hand-over leaves it in game.30.
    void hand_over_first_game() {
        load_team_cache(state);
        GameState& g = allocate_game_state(state, 6, 0);
        g.home_code = entry.home;
        g.visitor_code = entry.visitor;
        g.kind = GAME_REGULAR;
        state.home_team.point_at(cached_team(state, entry.home));
        state.visiting_team.point_at(cached_team(state, entry.visitor));
        select_game_team_buffers(state);
        setup_game_park_and_options(state);
        setup_game_teams(state);
        reset_game_lineup_flags(state);
        ASSERT_TRUE(write_file_atomic(dir / "prog" / "game.30", {reinterpret_cast<const u8*>(&g), sizeof g}));
        state.game.reset();
        state.home_team.point_at(nullptr);
        state.visiting_team.point_at(nullptr);
        free_team_cache(state);
    }

    // A stand-in's state and its headless window with the script's keys (a
    // negative number: a pause of that many milliseconds).
    ProgramState standin;
    std::unique_ptr<StandinWindow> window(const std::vector<int>& keys) {
        standin.program_dir = dir / "prog";
        standin.cd_root = dir / "prog" / "cd";
        standin.rng.seed(5);
        PlatformOptions options;
        options.headless = true;
        options.sound = false;
        options.idle_limit = 5000;
        for (int k : keys) options.script.push_back(k < 0 ? InputEvent::wait(-k) : InputEvent::key(k));
        std::ostringstream log;
        auto w = StandinWindow::open(options, standin, log);
        EXPECT_TRUE(w) << log.str();
        return w;
    }
};

int filled(const LineScoreView& v) {
    int n = 0;
    for (const auto& side : v.innings)
        for (const std::string& cell : side) n += !cell.empty() && cell != "X";
    return n;
}

TEST_F(StandinWindowTest, TheFieldWindowShowsTheTeamsFillsTheLineScoreAndWaitsForAKeyAfterTheFinal) {
    hand_over_first_game();
    // P plays; a key after the final ends the stand-in.
    auto w = window({'p', -5000, ' '});
    ASSERT_TRUE(w);
    const FieldOutcome out = run_on_field_window(*w, standin, std::nullopt, 40);
    ASSERT_TRUE(out.ok) << out.text;
    const auto g = read_handed_over_game(dir / "prog");
    ASSERT_TRUE(g);
    ASSERT_EQ(g->game_over, 1);

    const auto& pages = w->pages();
    ASSERT_GE(pages.size(), 2u + 17u + 1u);
    // At once, before anything is read; then the teams and the question.
    EXPECT_EQ(pages[0].title, FIELD_TITLE);
    EXPECT_FALSE(pages[0].score);
    ASSERT_TRUE(pages[1].score);
    EXPECT_EQ(pages[1].prompt, FIELD_CHOICES);
    EXPECT_EQ(filled(*pages[1].score), 0);
    const LineScoreView& first = *pages[1].score;
    EXPECT_FALSE(first.teams[0].empty());
    EXPECT_FALSE(first.teams[1].empty());
    EXPECT_NE(first.teams[0], first.teams[1]);
    // One half inning more on every page while the game is played.
    const std::size_t halves = pages.size() - 3;
    EXPECT_EQ(static_cast<int>(halves), g->half_counter);
    for (std::size_t k = 2; k < pages.size() - 1; ++k) {
        ASSERT_TRUE(pages[k].score) << k;
        EXPECT_EQ(filled(*pages[k].score), static_cast<int>(k - 1)) << k;
        EXPECT_EQ(pages[k].score->teams, first.teams);
    }
    // The final: every inning's runs add up to the score, hits and errors
    // as the game has them, the final score and the key to go on.
    const StandinPage& last = pages.back();
    ASSERT_TRUE(last.score);
    for (int side = 0; side < 2; ++side) {
        int runs = 0;
        for (const std::string& cell : last.score->innings[static_cast<std::size_t>(side)])
            if (!cell.empty() && cell != "X") runs += std::stoi(cell);
        EXPECT_EQ(runs, g->runs[side]) << side;
        EXPECT_EQ(last.score->runs[static_cast<std::size_t>(side)], g->runs[side]);
        EXPECT_EQ(last.score->hits[static_cast<std::size_t>(side)], g->hits[side]);
    }
    EXPECT_EQ(last.score->innings[0].size(), static_cast<std::size_t>(g->inning));
    const bool home_sat = g->half_counter % 2 == 1;
    EXPECT_EQ(last.score->innings[1].back() == "X", home_sat);
    ASSERT_EQ(last.lines.size(), 2u);
    EXPECT_EQ(last.lines[0].rfind("FINAL", 0), 0u);
    const int w_side = g->runs[1] > g->runs[0] ? 1 : 0;
    EXPECT_EQ(last.lines[1], last.score->teams[static_cast<std::size_t>(w_side)] + " WIN " +
                                 std::to_string(g->runs[w_side]) + " TO " + std::to_string(g->runs[1 - w_side]));
    EXPECT_EQ(last.prompt, PRESS_A_KEY);
    // The frame shows the page: text in the line score's panel, both rows.
    const auto frame = w->platform().display().video();
    for (int row : {180, 206}) {
        int ink = 0;
        for (int y = row; y < row + 10; ++y)
            for (int x = 40; x < 600; ++x) ink += frame[static_cast<std::size_t>(y * kScreenWidth + x)] == 6;
        EXPECT_GT(ink, 20) << row;
    }
}

TEST_F(StandinWindowTest, TheFinalWaitsForItsKeyAndSavingIsToldInTheWindow) {
    hand_over_first_game();
    // Played, but no key after the final: the stand-in is still waiting
    // when the input ends, with the finished game already written.
    {
        auto w = window({'P'});
        ASSERT_TRUE(w);
        EXPECT_THROW(run_on_field_window(*w, standin, std::nullopt, 1), ScriptExhausted);
        EXPECT_EQ(w->pages().back().prompt, PRESS_A_KEY);
        const auto g = read_handed_over_game(dir / "prog");
        ASSERT_TRUE(g);
        EXPECT_EQ(g->game_over, 1);
    }
    hand_over_first_game();
    // S keeps the game for later: told in the window, nothing played.
    auto w = window({'s', 13});
    ASSERT_TRUE(w);
    const FieldOutcome out = run_on_field_window(*w, standin, std::nullopt, 1);
    ASSERT_TRUE(out.ok) << out.text;
    EXPECT_EQ(out.saved, "game.0");
    ASSERT_EQ(w->pages().size(), 3u);
    EXPECT_EQ(w->pages().back().lines.front().rfind("THE GAME IS SAVED AS GAME.0", 0), 0u);
    EXPECT_EQ(filled(*w->pages().back().score), 0);
}

TEST_F(StandinWindowTest, ANightWithoutAGameIsToldInTheWindow) {
    // No game.30: the stand-in says so in its window and waits for a key.
    auto w = window({' '});
    ASSERT_TRUE(w);
    const FieldOutcome out = run_on_field_window(*w, standin, FieldChoice::play, 1);
    EXPECT_FALSE(out.ok);
    std::string told;
    for (const std::string& l : w->pages().back().lines) told += l + " ";
    EXPECT_EQ(told, "THERE IS NO GAME TO PLAY: GAME.30 IS MISSING OR DAMAGED. ");
    EXPECT_EQ(w->pages().back().prompt, PRESS_A_KEY);
}

TEST_F(StandinWindowTest, TheDraftAsksAndTellsInItsWindow) {
    save_system_record(state);
    for (auto [key, started] : {std::pair{int('c'), false}, {int('S'), true}}) {
        auto w = window({key, ' '});
        ASSERT_TRUE(w);
        const DraftOutcome out = run_draft_window(*w, standin, std::nullopt);
        EXPECT_TRUE(out.ok) << out.text;
        EXPECT_EQ(out.started, started);
        ASSERT_EQ(w->pages().size(), 2u);
        EXPECT_EQ(w->pages()[0].prompt, DRAFT_CHOICES);
        EXPECT_EQ(w->pages()[1].prompt, PRESS_A_KEY);
        std::string told;
        for (const std::string& l : w->pages()[1].lines) told += l + " ";
        EXPECT_NE(told.find(started ? "HAS BEGUN" : "NO DRAFT WAS HELD"), std::string::npos) << told;
    }
}

}  // namespace
}  // namespace vb
