/*
 * Drives the launcher first with scripted program exits, then with real child processes. The
 * scripted tests give run_launcher a runner that records program names and arguments and answers
 * from a queue, so the order of runs is checked without starting anything. The last two tests use
 * run_child_program, alone and then under run_launcher with shell scripts in a temporary
 * directory. The exit status of main picks what runs next.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "standins/launcher.h"

namespace vb {
namespace {

TEST(Launcher, TheLeagueProgramsStatusSaysWhatRunsNext) {
    const struct {
        int status;
        LauncherStep step;
    } cases[] = {
        {3, LauncherStep::run_on_field_game}, {6, LauncherStep::run_draft}, {8, LauncherStep::stop},
        {1, LauncherStep::run_main},          {0, LauncherStep::run_main},            {2, LauncherStep::run_main},
    };
    for (const auto& c : cases) EXPECT_EQ(step_after_main(c.status), c.step) << c.status;
}

// A scripted pair of programs: each run of `main` ends with the next status.
struct Script {
    // Taken from the front, one per run of main. There must be an entry for every run the launcher
    // makes, since front() on an empty deque is undefined.
    std::deque<ChildExit> main_exits;
    ChildExit draft = {true, 0};
    ChildExit draft_exit(const std::filesystem::path& program) const {
        return program.filename() == "draft" ? draft : ChildExit{true, 0};
    }
    std::vector<std::string> runs;
    std::vector<std::vector<std::string>> args;
    // The runner captures this, so the Script must stay in place while it is used. Name and
    // arguments are stored together, so runs[i] and args[i] describe the same call.
    ChildRunner runner() {
        return [this](const std::filesystem::path& program, const std::vector<std::string>& a) {
            runs.push_back(program.filename().string());
            args.push_back(a);
            if (program.filename() == "onfield" || program.filename() == "draft") return draft_exit(program);
            ChildExit e = main_exits.front();
            main_exits.pop_front();
            return e;
        };
    }
};

TEST(Launcher, AlternatesTheLeagueProgramAndWhatItHandsOver) {
    Script s;
    // Status 3 brings onfield, 6 brings draft, 1 brings main straight back and 8 stops: four runs
    // of main and two others.
    s.main_exits = {{true, 3}, {true, 6}, {true, 1}, {true, 8}};
    std::ostringstream out;
    EXPECT_EQ(run_launcher("/opt/vb", "/cd", s.runner(), out), 0);
    EXPECT_EQ(s.runs, (std::vector<std::string>{"main", "onfield", "main", "draft", "main", "main"}));
    EXPECT_EQ(s.args[0], (std::vector<std::string>{"main", "/cd"}));
    EXPECT_EQ(s.args[1], (std::vector<std::string>{"onfield", "/cd"}));
    EXPECT_EQ(s.args[3], (std::vector<std::string>{"draft", "/cd"}));
    EXPECT_EQ(out.str(), "");
    // A seed given to the launcher goes to every program after the CD path.
    Script seeded;
    seeded.main_exits = {{true, 3}, {true, 6}, {true, 8}};
    EXPECT_EQ(run_launcher("/opt/vb", "/cd", seeded.runner(), out, {"--seed=7"}), 0);
    EXPECT_EQ(seeded.args[0], (std::vector<std::string>{"main", "/cd", "--seed=7"}));
    EXPECT_EQ(seeded.args[1], (std::vector<std::string>{"onfield", "/cd", "--seed=7"}));
    EXPECT_EQ(seeded.args[3], (std::vector<std::string>{"draft", "/cd", "--seed=7"}));
    // A draft program that cannot be started is reported and the league
    // program runs again.
    Script missing;
    missing.main_exits = {{true, 6}, {true, 8}};
    // The same result run_child_program gives for a path that does not exist.
    missing.draft = {true, 127};
    std::ostringstream said;
    EXPECT_EQ(run_launcher("/opt/vb", "", missing.runner(), said), 0);
    EXPECT_EQ(missing.runs, (std::vector<std::string>{"main", "draft", "main"}));
    EXPECT_EQ(said.str(), std::string(DRAFT_NOT_AVAILABLE) + "\n");
}

TEST(Launcher, StopsWhenTheLeagueProgramCannotRunOrKeepsFailing) {
    {
        Script s;
        // The status of 0 must not count here: taken as an exit it would ask for main again, and
        // the queue is empty.
        s.main_exits = {{false, 0}};  // killed by a signal
        std::ostringstream out;
        EXPECT_EQ(run_launcher("/opt/vb", "", s.runner(), out), 1);
        EXPECT_EQ(s.runs.size(), 1u);
        // An empty CD path is left out, not passed as an empty argument.
        EXPECT_EQ(s.args[0], (std::vector<std::string>{"main"}));
    }
    {
        Script s;
        // Exactly as many exits as the limit allows; one run more would find the queue empty.
        for (int i = 0; i < LAUNCHER_UNEXPECTED_LIMIT; ++i) s.main_exits.push_back({true, 0});
        std::ostringstream out;
        EXPECT_EQ(run_launcher("/opt/vb", "", s.runner(), out), 1);
        EXPECT_EQ(s.runs.size(), static_cast<std::size_t>(LAUNCHER_UNEXPECTED_LIMIT));
    }
}

TEST(Launcher, RunsAChildWithoutAShellAndReportsItsStatus) {
    const ChildExit f = run_child_program("/bin/false", {"false"});
    EXPECT_TRUE(f.exited);
    EXPECT_EQ(f.status, 1);
    const ChildExit missing = run_child_program("/nonexistent/main", {"main"});
    EXPECT_TRUE(missing.exited);
    EXPECT_EQ(missing.status, 127);
    // Arguments reach the program as they are, metacharacters included.
    const ChildExit t = run_child_program("/bin/test", {"test", "a;b", "=", "a;b"});
    EXPECT_TRUE(t.exited);
    // test ends with 0 only if both operands arrive as equal strings; a shell would cut the
    // command at the semicolon.
    EXPECT_EQ(t.status, 0);
}

TEST(Launcher, RunsTheProgramsBesideItselfInTurn) {
    namespace fs = std::filesystem;
    std::string templ = (fs::temp_directory_path() / "vb-launcher-XXXXXX").string();
    // mkdtemp fills in the X's in place, so templ names the directory only after this call.
    ASSERT_NE(::mkdtemp(templ.data()), nullptr);
    const fs::path dir = templ;
    // Two small programs: `main` hands a game over on its first run and ends
    // on its second; `onfield` leaves a mark with the CD path it was given.
    auto script = [&](const char* name, const std::string& body) {
        // The temporary stream closes at the end of the statement, so the script is complete
        // before it is run.
        std::ofstream(dir / name) << "#!/bin/sh\n" << body;
        ::chmod((dir / name).c_str(), 0755);
    };
    const std::string runs = (dir / "runs").string();
    // The first run finds no runs.field and exits 3; onfield creates it, so the second run exits
    // 8.
    script("main", "echo main \"$1\" >> '" + runs + "'\nif [ -e '" + runs + ".field' ]; then exit 8; fi\nexit 3\n");
    script("onfield", "echo onfield \"$1\" >> '" + runs + "'\ntouch '" + runs + ".field'\nexit 0\n");
    std::ostringstream out;
    EXPECT_EQ(run_launcher(dir, "/the cd", run_child_program, out), 0);
    std::ifstream in(runs);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "main /the cd\nonfield /the cd\nmain /the cd\n");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace vb
