/*
 * Runs the league program in a loop and lets its exit status pick what runs before the next round.
 * run_launcher starts programs only through the runner it is given; run_child_program is one such
 * runner, built on fork and exec. Failure to run the league program ends the loop, while a failed
 * on-field or draft program only leaves a message.
 */
#include "standins/launcher.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vb {

LauncherStep step_after_main(int status) {
    switch (status) {
        case 3: return LauncherStep::run_on_field_game;
        case 6: return LauncherStep::run_draft;
        case 8: return LauncherStep::stop;
        default: return LauncherStep::run_main;
    }
}

ChildExit run_child_program(const std::filesystem::path& program, const std::vector<std::string>& args) {
    ChildExit result;
    // The pointers borrow the strings in args, and execv needs the closing null. The array and
    // path are built before the fork, so the child has nothing left to allocate.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const std::string path = program.string();
    const pid_t pid = ::fork();
    // A failed fork returns the default result, exited false, just as a child killed by a signal
    // does.
    if (pid < 0) return result;
    if (pid == 0) {
        ::execv(path.c_str(), argv.data());
        ::_exit(127);
    }
    int wstatus = 0;
    pid_t w;
    // A signal can interrupt the wait while the child still runs, so EINTR waits again; wstatus
    // means something only when waitpid returned this pid.
    do {
        w = ::waitpid(pid, &wstatus, 0);
    } while (w < 0 && errno == EINTR);
    if (w == pid && WIFEXITED(wstatus)) {
        result.exited = true;
        result.status = WEXITSTATUS(wstatus);
    }
    return result;
}

int run_launcher(const std::filesystem::path& dir, const std::string& cd_path, const ChildRunner& run,
                 std::ostream& out, const std::vector<std::string>& passed_on) {
    const std::filesystem::path main_program = dir / "main";
    const std::filesystem::path field_program = dir / "onfield";
    const std::filesystem::path draft_program = dir / "draft";
    std::vector<std::string> main_args = {"main"};
    std::vector<std::string> field_args = {"onfield"};
    std::vector<std::string> draft_args = {"draft"};
    if (!cd_path.empty()) {
        main_args.push_back(cd_path);
        field_args.push_back(cd_path);
        draft_args.push_back(cd_path);
    }
    for (auto* args : {&main_args, &field_args, &draft_args}) args->insert(args->end(), passed_on.begin(), passed_on.end());
    // Counts runs in a row that handed nothing over. With a limit of 5, four such runs are each
    // followed by another and the fifth returns 1; a status of 3 or 6 in between starts the count
    // afresh.
    int unexpected = 0;
    for (;;) {
        const ChildExit r = run(main_program, main_args);
        // 127 is the status of a child whose program could not be started.
        if (!r.exited || r.status == 127) {
            out << "The league program " << main_program.string()
                << (r.exited ? " could not be started." : " ended abnormally.") << "\n";
            return 1;
        }
        switch (step_after_main(r.status)) {
            case LauncherStep::stop:
                return 0;
            case LauncherStep::run_on_field_game: {
                unexpected = 0;
                const ChildExit f = run(field_program, field_args);
                if (!f.exited || f.status == 127)
                    out << "The on-field game program " << field_program.string()
                        << (f.exited ? " could not be started." : " ended abnormally.") << "\n";
                break;
            }
            case LauncherStep::run_draft: {
                unexpected = 0;
                const ChildExit d = run(draft_program, draft_args);
                if (!d.exited || d.status == 127) out << DRAFT_NOT_AVAILABLE << "\n";
                break;
            }
            case LauncherStep::run_main:
                if (++unexpected >= LAUNCHER_UNEXPECTED_LIMIT) {
                    out << "The league program keeps ending with status " << r.status << "; stopping.\n";
                    return 1;
                }
                break;
        }
        // Flushed before the next child starts, so a message is not held back behind that
        // program's own output.
        out.flush();
    }
}

}  // namespace vb
