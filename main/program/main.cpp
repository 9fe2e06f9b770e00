// The league program: main [--headless] [--script=FILE] [--scale=N]
// [--no-sound] [--frame=FILE.png] [--import-cd=DIR] [--seed=N] [CDPATH]. Runs in the current
// directory (the program's directory, where system.30 and teams30\ are) with the CD at
// CDPATH (and the other product's CD, that ballparks are imported from, at
// DIR); the exit status is the mode byte of system.30.
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "generic/fatal.h"
#include "generic/hwconfig.h"
#include "main/shell/mainmenu.h"
#include "main/shell/startup.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/platform.h"

namespace {

int usage(const std::string& error) {
    std::cerr << "main: " << error << "\n"
              << "usage: main [--headless] [--script=FILE] [--scale=N] [--no-sound] [--frame=FILE.png] [--import-cd=DIR] [--seed=N] CDPATH\n";
    return vb::FATAL_EXIT_STATUS;
}

}  // namespace

int main(int argc, char** argv) {
    vb::PlatformOptions options;
    std::string cd_path;
    std::string frame_file;
    std::string import_cd;
    std::optional<std::uint32_t> seed;
    int argument_count = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string error;
        if (vb::take_platform_option(arg, options, &error)) {
            if (!error.empty()) return usage(error);
            continue;
        }
        if (arg.rfind("--frame=", 0) == 0) {
            frame_file = arg.substr(8);
            continue;
        }
        if (arg.rfind("--import-cd=", 0) == 0) {
            import_cd = arg.substr(12);
            continue;
        }
        if (arg.rfind("--seed=", 0) == 0) {
            char* end = nullptr;
            const unsigned long n = std::strtoul(arg.c_str() + 7, &end, 10);
            if (end == arg.c_str() + 7 || *end != '\0') return usage("bad seed " + arg);
            seed = static_cast<std::uint32_t>(n);
            continue;
        }
        if (arg.rfind("--", 0) == 0) return usage("unknown option " + arg);
        if (argument_count == 1) cd_path = arg;
        ++argument_count;
    }

    // The video card chosen in setup: its driver names the display backend
    // (a window, the headless display, or whichever the platform finds).
    // A run that is not headless by its command line (a script makes it so)
    // cannot show anything on the headless display.
    if (!options.headless &&
        vb::configured_display_backend(std::filesystem::current_path()) == vb::DisplayBackendChoice::headless) {
        std::cerr << "main: the video card chosen in setup is the headless display; run headless "
                     "(--headless --script=FILE) or choose another video card in setup.\n";
        return vb::FATAL_EXIT_STATUS;
    }
    auto platform = vb::Platform::create(options, std::cerr);
    if (platform->headless() && !options.headless && options.script.empty()) {
        std::cerr << "main: there is no display to show the program in; run it under a display "
                     "(or xvfb-run), or headless with --headless --script=FILE.\n";
        return vb::FATAL_EXIT_STATUS;
    }
    vb::ProgramState state;
    state.program_dir = std::filesystem::current_path();
    state.headless = platform->headless();
    if (!import_cd.empty()) state.import_cd_root = import_cd;
    vb::Program program(*platform, state);
    program.seed = seed;
    auto write_frame = [&] {
        if (!frame_file.empty() && platform->headless_display()) platform->headless_display()->write_png(frame_file);
    };
    try {
        vb::start_up(program, argument_count, cd_path);
        vb::run_main_menu(state);
        // The frame as the menu left it, before the shut-down fades it out.
        write_frame();
        return vb::shut_down(program);
    } catch (const vb::ScriptExhausted&) {
        // A headless run whose script ended before the program did: nothing
        // is saved, as on any other unfinished run.
        write_frame();
        std::cerr << "main: the input script ended before the program did\n";
        return vb::FATAL_EXIT_STATUS;
    }
}
