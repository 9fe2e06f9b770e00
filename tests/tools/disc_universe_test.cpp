// The disc's universe VINTAGE: its teams carry the names of the team-names
// table, its first season is built as the new-season screen builds one, and a
// league day of it can be played at once in an installed copy.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "generic/files.h"
#include "main/season/dayloop.h"
#include "main/season/newseason_rules.h"
#include "main/season/seasonbuild.h"
#include "main/seasonui/play/play.h"
#include "tools/lib/disc_build.h"
#include "tools/lib/seasonrun.h"
#include "tools/lib/teamgen.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

fs::path source_dir() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

class DiscUniverse : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = new fs::path(fs::temp_directory_path() / ("vb-disc-universe-" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        DiscOptions o;
        o.data_dir = source_dir() / "data";
        o.portraits = 1;
        o.video_frames = 1;
        o.ballpark_pictures = false;
        o.music = false;
        build_disc(*root_, o);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }

    // The universe loaded from a program directory, the disc as the CD.
    static void load(ProgramState& state, const fs::path& program_dir) {
        state.program_dir = program_dir;
        state.cd_root = *root_;
        state.headless = true;
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        state.system = std::make_unique<SystemRecord>();
        default_system_record(*state.system);
        state.system->current_universe.set("VINTAGE");
        load_universe(state);
    }
    static fs::path* root_;
};
fs::path* DiscUniverse::root_ = nullptr;

TEST_F(DiscUniverse, HasItsFirstSeasonBuiltAndNamedTeams) {
    ProgramState state;
    load(state, *root_ / "vintage");
    ASSERT_TRUE(state.universe);
    const UniverseRecord& u = *state.universe;
    const std::vector<TeamName> table = load_repository_team_names();
    ASSERT_GE(table.size(), 60u);  // two leagues of thirty

    // The kind the new-season screen starts with, stored; the calendar of
    // its 162 games and the post-season after them.
    const NewSeasonChoice choice = initial_new_season_choice(u);
    EXPECT_EQ(u.schedule_kind, choice.kind);
    EXPECT_EQ(u.schedule_kind, SCHEDULE_162);
    EXPECT_EQ(u.games_per_team, choice.games.value);
    EXPECT_TRUE(season_is_built(u));
    EXPECT_EQ(u.first_round_day.get(), u.last_regular_day.get() + 2);
    EXPECT_EQ(u.first_round_length, choice.first_round.value);
    EXPECT_EQ(u.all_star_flag, 0);

    std::set<std::string> abbreviations, names;
    int number = 0;  // place in the team pool
    load_team_cache(state);
    for (int l = 0; l < 2; ++l) {
        const LeagueRecord& league = u.league[l];
        std::map<u8, int> games;
        int entries = 0;
        std::uint16_t previous = 0;
        for (int i = 0; i < SCHEDULE_SLOTS && league.schedule[i].day.get() != NO_DAY; ++i, ++entries) {
            const ScheduleEntry& e = league.schedule[i];
            EXPECT_GE(e.day.get(), previous) << i;
            EXPECT_LE(e.day.get(), u.last_regular_day.get()) << i;
            EXPECT_EQ(e.flags & 0x04, 0) << i;  // nothing played yet
            previous = e.day.get();
            ++games[e.home];
            ++games[e.visitor];
        }
        EXPECT_EQ(entries, 14 * 162 / 2) << l;
        EXPECT_EQ(games.size(), 14u) << l;
        for (const auto& [code, count] : games) {
            EXPECT_EQ(count, 162) << int(code);
            EXPECT_EQ(code & LEAGUE_B_BIT, l ? LEAGUE_B_BIT : 0) << int(code);
        }
        // Each team: the table's row of its place in the pool, the same in
        // the league's lists and in its own file.
        for (int d = 0; d < 2; ++d) {
            for (int k = 0; k < 7; ++k, ++number) {
                const int slot = 10 * d + k;
                const TeamName& row = table[static_cast<std::size_t>(number)];
                EXPECT_EQ(league.team_names[slot].str(), row.nickname) << slot;
                EXPECT_EQ(league.team_abbreviations[slot].str(), row.abbreviation) << slot;
                const TeamRecord* t = cached_team(state, static_cast<u8>(slot | (l ? LEAGUE_B_BIT : 0)));
                ASSERT_TRUE(t) << slot;
                EXPECT_EQ(t->name.str(), row.nickname);
                EXPECT_EQ(t->home_town.str(), row.city);
                EXPECT_EQ(t->abbreviation.str(), row.abbreviation);
                abbreviations.insert(t->abbreviation.str());
                names.insert(t->name.str());
            }
        }
    }
    EXPECT_EQ(abbreviations.size(), 28u);
    EXPECT_EQ(names.size(), 28u);
}

// Installed as the installer does (extras30\ and the universe copied), the
// first day is played headless and its results reach the files.
TEST_F(DiscUniverse, ItsFirstLeagueDayCanBePlayed) {
    const fs::path play = *root_ / "play";
    fs::create_directories(play / "teams30");
    fs::copy(*root_ / "vintage" / "extras30", play / "extras30", fs::copy_options::recursive);
    fs::copy(*root_ / "vintage" / "teams30" / "vintage", play / "teams30" / "vintage", fs::copy_options::recursive);

    ProgramState state;
    load(state, play);
    ASSERT_TRUE(state.universe);
    UniverseRecord& u = *state.universe;
    prepare_season_setup(u, season_setup_state(state));  // the season set-up's start
    const int first = u.current_day.get();
    ASSERT_EQ(first, std::min(u.league[0].schedule[0].day.get(), u.league[1].schedule[0].day.get()));

    u.target_day = static_cast<std::uint16_t>(first + 1);
    SeasonPlay hooks;
    play_season_in_background(state, hooks);
    EXPECT_GT(u.current_day.get(), first);
    for (const std::string& f : check_season(state)) ADD_FAILURE() << f;

    // What the loop saved: the day's entries played with their scores, and
    // the teams' won-lost records.
    ProgramState again;
    load(again, play);
    int played = 0;
    for (int l = 0; l < 2; ++l) {
        for (int i = 0; again.universe->league[l].schedule[i].day.get() == first; ++i) {
            const ScheduleEntry& e = again.universe->league[l].schedule[i];
            EXPECT_TRUE(e.flags & 0x04) << l << " " << i;
            EXPECT_NE(e.home_runs, e.visitor_runs) << l << " " << i;
            ++played;
        }
    }
    EXPECT_GT(played, 0);
    load_team_cache(again);
    int decisions = 0;
    for (const auto& team : again.team_cache) {
        if (team && team_is_loaded(*team))
            decisions += team->season_record[0] + team->season_record[1] + team->season_record[2] + team->season_record[3];
    }
    EXPECT_EQ(decisions, 2 * played);
}

}  // namespace
}  // namespace vb
