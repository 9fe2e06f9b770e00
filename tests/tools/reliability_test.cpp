// A season's files on disk stay whole and agree with each other: a team that
// cannot be read is never played, and a stretch's files are written as one
// unit that a stop at any point leaves either all old or all new.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "generic/files.h"
#include "main/season/dayloop.h"
#include "platform/dosfs.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

fs::path temp_dir(const char* stem) {
    std::string templ = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    EXPECT_NE(::mkdtemp(templ.data()), nullptr);
    return templ;
}

// Every file under the universe directories, by relative path, with its bytes.
std::map<std::string, std::string> files_of(const fs::path& dir) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir / "teams30")) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        out[fs::relative(e.path(), dir).string()] = std::string((std::istreambuf_iterator<char>(in)), {});
    }
    return out;
}

SeasonRunOptions small_season() {
    SeasonRunOptions options;
    options.seed = 5;
    options.games = 12;
    options.teams = {2, 2};
    options.divisions = {{{2, 0, 0}, {2, 0, 0}}};
    return options;
}

// A generated season saved as built, ready to be played from its first day.
void prepare(const fs::path& dir, std::unique_ptr<SystemRecord>& system) {
    ProgramState s;
    s.headless = true;
    std::string error;
    ASSERT_TRUE(prepare_generated_season(s, dir, small_season(), error)) << error;
    save_universe(s);
    system = std::move(s.system);
}

void open_state(ProgramState& s, const fs::path& dir, const SystemRecord& system) {
    s.headless = true;
    s.program_dir = dir;
    s.cd_root = dir / "cd";
    s.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    s.system = std::make_unique<SystemRecord>(system);
    s.rng.seed(77);
    load_universe(s);
}

// A team file that is missing, short, or holds another team's record stops
// the play before the first day that needs it, with the file named, and
// nothing is written.
TEST(UnreadableTeam, StopsThePlayBeforeItsDayAndWritesNothing) {
    const fs::path dir = temp_dir("vb-unreadable");
    std::unique_ptr<SystemRecord> system;
    prepare(dir, system);
    const fs::path team = dir / "teams30" / "season";
    std::string stem;
    {
        ProgramState s;
        open_state(s, dir, *system);
        stem = s.universe->league[1].team_stems[1].str();
    }
    const fs::path file = resolve_dos_path(dir, "teams30\\SEASON\\" + stem + ".t30");
    ASSERT_TRUE(regular_file_exists(file));
    const std::string good = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }();
    struct Damage {
        const char* name;
        std::string bytes;  // what the file holds; "-" for no file
    };
    std::string other = good;
    other[34] = other[34] == 'x' ? 'y' : 'x';  // another team's stem
    for (const Damage& d : {Damage{"missing", "-"}, Damage{"short", good.substr(0, good.size() - 1)},
                            Damage{"long", good + "x"}, Damage{"another team", other}}) {
        fs::remove(file);
        if (d.bytes != "-") std::ofstream(file, std::ios::binary) << d.bytes;
        const auto before = files_of(dir);
        ProgramState s;
        open_state(s, dir, *system);
        const int day = s.universe->current_day.get();
        std::vector<std::array<std::string, 3>> said;
        SeasonPlay play;
        play.team_unreadable = [&](ProgramState&, const std::array<std::string, 3>& m) { said.push_back(m); };
        s.universe->target_day = 0xFFFF;
        EXPECT_EQ(play_season_in_background(s, play), 257) << d.name;
        ASSERT_EQ(said.size(), 1u) << d.name;
        EXPECT_EQ(said[0], unreadable_team_message(stem)) << d.name;
        EXPECT_EQ(said[0][0], "THE TEAM FILE");
        EXPECT_EQ(s.universe->current_day.get(), day) << d.name;
        fs::remove(dir / "debug.txt");
        EXPECT_TRUE(files_of(dir) == before) << d.name;
    }
    fs::remove_all(dir);
}

// A team file of the right size whose record cannot field a game (no
// pitcher and a staff naming nobody) is refused like one that cannot be read:
// the play stops at its first game with the file named.
TEST(UnreadableTeam, ATeamThatCannotFieldAGameStopsThePlay) {
    const fs::path dir = temp_dir("vb-unfielded");
    std::unique_ptr<SystemRecord> system;
    prepare(dir, system);
    std::string stem;
    {
        ProgramState s;
        open_state(s, dir, *system);
        stem = s.universe->league[0].team_stems[0].str();
    }
    const fs::path file = resolve_dos_path(dir, "teams30\\SEASON\\" + stem + ".t30");
    auto team = std::make_unique<TeamRecord>();
    {
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in.read(reinterpret_cast<char*>(team.get()), sizeof *team));
    }
    for (auto& b : team->block) std::memset(b.player, 0, sizeof b.player);
    std::memset(team->rotation, NO_PLAYER, sizeof team->rotation);
    std::memset(team->relievers, NO_PLAYER, sizeof team->relievers);
    std::memset(team->second_relievers, NO_PLAYER, sizeof team->second_relievers);
    team->closer = NO_PLAYER;
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(team.get()), sizeof *team);

    ProgramState s;
    open_state(s, dir, *system);
    std::vector<std::array<std::string, 3>> said;
    SeasonPlay play;
    play.team_unreadable = [&](ProgramState&, const std::array<std::string, 3>& m) { said.push_back(m); };
    s.universe->target_day = 0xFFFF;
    EXPECT_EQ(play_season_in_background(s, play), 257);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0], unreadable_team_message(stem));
    fs::remove_all(dir);
}

// Stray names a stopped flush may leave: its temporaries and commit list.
std::vector<std::string> leftovers(const fs::path& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir / "teams30")) {
        const std::string name = e.path().filename().string();
        if (!name.empty() && name[0] == '.') out.push_back(name);
    }
    return out;
}

void copy_tree(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// Plays the rest of the season from the saved state in dir; the flush at its
// end is stopped after `stop` steps (never when negative). The steps the
// flush took, when it was not stopped.
int play_to_the_end(const fs::path& dir, const SystemRecord& system, int stop) {
    ProgramState s;
    open_state(s, dir, system);
    int steps = 0;
    s.file_fault = [&] { return steps++ == stop; };
    s.universe->target_day = 0xFFFF;
    SeasonPlay play;
    try {
        EXPECT_EQ(play_season_in_background(s, play), 256);
    } catch (const FileUnitStopped&) {
        EXPECT_GE(stop, 0);
        return -1;
    }
    EXPECT_LT(stop, 0);
    return steps;
}

// The flush at the end of a season (teams, universe, post-season copies and
// special games) stopped after each of its steps in turn: reopening the
// universe finds the files of before the stretch or of after it, byte for
// byte, with no temporary left, and the season's checks hold.
TEST(FlushUnit, AStopAtAnyStepLeavesTheOldOrTheNewFilesWhole) {
    const fs::path base = temp_dir("vb-unit");
    const fs::path saved = base / "saved";
    const fs::path work = base / "work";
    std::unique_ptr<SystemRecord> system;
    prepare(saved, system);
    std::memset(system->special_log, 1, sizeof system->special_log);  // every game is special
    {
        // The regular season but its last days is played and written first,
        // so that each stopped run plays only the end of the season.
        ProgramState s;
        open_state(s, saved, *system);
        s.universe->target_day = static_cast<std::uint32_t>(s.universe->last_regular_day.get() - 2);
        SeasonPlay play;
        play_season_in_background(s, play);
        save_universe(s);
    }
    const auto before = files_of(saved);

    copy_tree(saved, work);
    const int steps = play_to_the_end(work, *system, -1);
    const auto after = files_of(work);
    ASSERT_GT(steps, 10);
    ASSERT_TRUE(after.count("teams30/season/special.b30"));
    ASSERT_TRUE(leftovers(work).empty());

    int old_files = 0;
    for (int stop = 0; stop < steps; ++stop) {
        copy_tree(saved, work);
        play_to_the_end(work, *system, stop);
        ProgramState s;
        open_state(s, work, *system);
        EXPECT_TRUE(leftovers(work).empty()) << "stop " << stop;
        const auto found = files_of(work);
        if (found == before) ++old_files;
        else EXPECT_TRUE(found == after) << "stop " << stop << ": a mixture of old and new files";
        for (const auto& f : check_season(s)) ADD_FAILURE() << "stop " << stop << ": " << f;
    }
    // The list is written after every temporary: stops before it find the
    // old files, stops after it the new ones.
    EXPECT_GT(old_files, 0);
    EXPECT_LT(old_files, steps);
    fs::remove_all(base);
}

}  // namespace
}  // namespace vb
