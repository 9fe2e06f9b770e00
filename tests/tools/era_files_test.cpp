#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "generic/state.h"
#include "platform/dosfs.h"
#include "main/era/eras.h"
#include "tools/lib/era_files.h"
#include "tools/lib/league_totals.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

fs::path source_dir() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

class WriteEraFiles : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("vb-erafiles-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

// The committed table, written out as a disc's data30\ and read back the way
// the league program reads it: every file the program asks for is there and
// well formed, and a player's league finds its own set.
TEST_F(WriteEraFiles, CommittedTableMakesADiscTheProgramReads) {
    const auto table = read_league_totals_file(source_dir() / "data" / "league_totals.csv");
    const fs::path data30 = root_ / "cd" / "data30";
    const std::size_t written = write_era_files(table, data30);
    EXPECT_EQ(written, build_era_files(table).size());

    ProgramState state;
    state.cd_root = root_ / "cd";
    state.headless = true;
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };

    // Every choice of every era names a file of the disc.
    for (int era = 0; era < ERA_COUNT; ++era) {
        for (int choice = 0; choice < era_choices(era); ++choice) {
            const fs::path path = resolve_dos_path(state.cd_root, "data30\\" + era_file_stem(era, choice) + ".stk");
            EXPECT_TRUE(load_era_averages_file(path)) << era << "/" << choice << " " << path;
        }
    }

    // 1908: the National League first, the American League second.
    const auto file_1908 = load_era_averages_file(data30 / "1908.stk");
    ASSERT_TRUE(file_1908);
    ASSERT_EQ(file_1908->count, 2);
    PlayerRecord player{};
    player.season_year = 1908;
    for (const auto& [code, expected] : {std::pair{LEAGUE_CODE_NL, &file_1908->first},
                                         std::pair{LEAGUE_CODE_AL, &file_1908->second}}) {
        player.league_code = code;
        EraAverages set{};
        read_player_era_averages(state, player, set);
        EXPECT_EQ(std::memcmp(bytes_of(set), bytes_of(*expected), sizeof set), 0) << code;
    }
    // A season after the last one the time machine lists has its own file.
    player.season_year = 2010;
    player.league_code = LEAGUE_CODE_AL;
    EraAverages set_2010{};
    read_player_era_averages(state, player, set_2010);
    const auto file_2010 = load_era_averages_file(data30 / "2010.stk");
    ASSERT_TRUE(file_2010);
    EXPECT_EQ(std::memcmp(bytes_of(set_2010), bytes_of(file_2010->second), sizeof set_2010), 0);
}

TEST_F(WriteEraFiles, WritesIntoANewDirectoryAndReplacesOldFiles) {
    LeagueSeason s;
    s.year = 1950;
    s.league = "NL";
    s.at_bats = 9000;
    s.walks = 1000;
    s.hits = 2500;
    s.doubles = 400;
    s.triples = 100;
    s.home_runs = 100;
    s.strikeouts = 1000;
    const fs::path data30 = root_ / "new" / "data30";
    {
        std::error_code ec;
        fs::create_directories(data30, ec);
        std::ofstream(data30 / "1950.stk") << "old";
    }
    EXPECT_EQ(write_era_files({s}, data30), 3u);  // 1950, the golden age and all time
    for (const char* name : {"1950.stk", "goave.stk", "atave.stk"}) {
        std::ifstream in(data30 / name, std::ios::binary);
        const std::vector<u8> bytes((std::istreambuf_iterator<char>(in)), {});
        EXPECT_EQ(bytes.size(), 66u) << name;
    }
    // Written again with the same seasons, the files that hold their bytes
    // stay the files they were; a changed season replaces its files.
    struct stat before{};
    ASSERT_EQ(::stat((data30 / "1950.stk").c_str(), &before), 0);
    EXPECT_EQ(write_era_files({s}, data30), 3u);
    struct stat after{};
    ASSERT_EQ(::stat((data30 / "1950.stk").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    s.home_runs = 150;
    write_era_files({s}, data30);
    ASSERT_EQ(::stat((data30 / "1950.stk").c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino);
    EXPECT_THROW(write_era_files({}, data30), std::runtime_error);
    // A file where the directory should be.
    std::ofstream(root_ / "blocked") << "x";
    EXPECT_THROW(write_era_files({s}, root_ / "blocked"), std::runtime_error);
    EXPECT_THROW(read_league_totals_file(root_ / "missing.csv"), std::runtime_error);
}

}  // namespace
}  // namespace vb
