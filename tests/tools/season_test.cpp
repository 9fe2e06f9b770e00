/*
 * Plays whole generated seasons without a screen and judges them by their result and by the files
 * they leave. One test runs each kind of schedule to a champion, applies the season checks and
 * reads back a post-season team copy. The other plays one seed twice and compares the files byte
 * for byte, and also stops a season part way, saves it and finishes it from a second state.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "generic/files.h"
#include "platform/dosfs.h"
#include "main/season/postseason.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

fs::path temp_dir(const char* stem) {
    std::string templ = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    // mkdtemp writes the chosen name over the X's in the string's own buffer, so templ holds the
    // real path afterwards.
    EXPECT_NE(::mkdtemp(templ.data()), nullptr);
    return templ;
}

// The bytes of every team and universe file of a program directory.
std::map<std::string, std::string> universe_files(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir / "teams30")) {
        const auto ext = e.path().extension().string();
        // Only these two extensions are compared; the post-season copies named series.N are left
        // out.
        if (ext != ".m30" && ext != ".t30") continue;
        std::ifstream in(e.path(), std::ios::binary);
        // Paths relative to dir make the maps of two program directories comparable.
        out[fs::relative(e.path(), dir).string()] = std::string((std::istreambuf_iterator<char>(in)), {});
    }
    return out;
}

struct SeasonCase {
    const char* name;
    int kind;
};

class WholeSeason : public ::testing::TestWithParam<SeasonCase> {};

TEST_P(WholeSeason, EndsWithAChampionAndEveryCheckHolds) {
    const fs::path dir = temp_dir("vb-season");
    SeasonRunOptions options;
    options.seed = 11;
    options.kind = GetParam().kind;
    ProgramState state;
    state.headless = true;
    std::string error;
    ASSERT_TRUE(prepare_generated_season(state, dir, options, error)) << error;
    // 0xFFFF lies beyond the last day of the season, so play ends only when the season does, which
    // 256 reports.
    EXPECT_EQ(play_season_headless(state, 0xFFFF), 256);
    EXPECT_NE(state.universe->league[0].postseason[SLOT_CHAMPION], EMPTY_SLOT);
    for (const auto& f : check_season(state)) ADD_FAILURE() << f;
    // The post-season copies of the teams that played in it: their own
    // stems and the players' identities in the simulated block.
    const UniverseRecord& u = *state.universe;
    const u8 finalist = u.league[0].postseason[SLOT_OPPONENT];
    // The slot's number is part of the file name below, so an unfilled slot must stop the test
    // here.
    ASSERT_NE(finalist, EMPTY_SLOT);
    auto copy = std::make_unique<TeamRecord>();
    const fs::path series = dir / "teams30" / "season" / ("series." + std::to_string(finalist));
    ASSERT_TRUE(read_whole_file(series, {reinterpret_cast<u8*>(copy.get()), sizeof(TeamRecord)})) << series;
    // The copy carries the stem of its own file name, not that of the team it was made from.
    EXPECT_EQ(copy->stem.str(), "series");
    const PlayerRecord& first = copy->block[BLOCK_SIMULATED].player[0];
    EXPECT_EQ(first.last_name.str(), copy->block[BLOCK_HISTORICAL].player[0].last_name.str());
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Kinds, WholeSeason,
                         ::testing::Values(SeasonCase{"Generated162", 3}, SeasonCase{"Prebuilt", 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeasonRuns, SameSeedSameFilesAndAStopPartWayContinuesSoundly) {
    const fs::path a = temp_dir("vb-season-a");
    const fs::path b = temp_dir("vb-season-b");
    SeasonRunOptions options;
    options.seed = 23;
    options.games = 60;
    std::string error;
    {
        ProgramState s;
        s.headless = true;
        ASSERT_TRUE(prepare_generated_season(s, a, options, error)) << error;
        play_season_headless(s, 0xFFFF);
    }
    {
        // The same season stopped at day 30, saved, read again and played on.
        ProgramState s;
        s.headless = true;
        ASSERT_TRUE(prepare_generated_season(s, b, options, error)) << error;
        play_season_headless(s, 30);
        EXPECT_EQ(s.universe->current_day.get(), 30);
        // The second state starts from the files, so the days played so far must be written before
        // it loads them.
        save_universe(s);
        ProgramState again;
        again.headless = true;
        again.program_dir = b;
        again.cd_root = b / "cd";
        // The system record is handed over in memory and must be in place before the universe is
        // loaded; s no longer owns it after this.
        again.system = std::move(s.system);
        load_universe(again);
        EXPECT_EQ(again.universe->current_day.get(), 30);
        EXPECT_EQ(play_season_headless(again, 0xFFFF), 256);
        for (const auto& f : check_season(again)) ADD_FAILURE() << f;
    }
    // Stopping and going on draws in another order, so only a straight run
    // is compared: the same seed twice gives byte-identical files.
    const fs::path c = temp_dir("vb-season-c");
    {
        ProgramState s;
        s.headless = true;
        ASSERT_TRUE(prepare_generated_season(s, c, options, error)) << error;
        play_season_headless(s, 0xFFFF);
    }
    const auto first = universe_files(a);
    const auto third = universe_files(c);
    // Two empty maps would compare equal, so this keeps the next check from passing on nothing.
    EXPECT_FALSE(first.empty());
    // Comparing inside EXPECT_TRUE keeps a failure from printing the files' binary contents.
    EXPECT_TRUE(first == third);
    fs::remove_all(a);
    fs::remove_all(b);
    fs::remove_all(c);
}

}  // namespace
}  // namespace vb
