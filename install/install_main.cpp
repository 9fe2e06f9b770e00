// install [--headless] [--source DIR] [--drive X:=DIR]...
//
// Installs the game from the CD to the hard disk. DIR of --source is the CD
// (the directory that holds vintage\); without it, the directory of this
// program, as when it is run from the CD. Each --drive says which host
// directory a drive letter stands for; without any, C: is the home
// directory. --headless runs without a terminal and takes the defaults (the
// typed path is the default one, only the base game), as a scripted
// installation does; it says on the standard error what went wrong.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "install/installer.h"

namespace fs = std::filesystem;

namespace {

fs::path program_directory(const char* argv0) {
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return self.parent_path();
    return fs::absolute(fs::path(argv0), ec).parent_path();
}

int usage(const std::string& why) {
    std::cerr << "install: " << why << "\nusage: install [--headless] [--source DIR] [--drive X:=DIR]...\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    vb::InstallEnvironment env;
    bool headless = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--headless") {
            headless = true;
        } else if (a == "--source" && i + 1 < argc) {
            std::error_code ec;
            env.source = fs::absolute(argv[++i], ec);
        } else if (a == "--drive" && i + 1 < argc) {
            if (!vb::parse_drive_setting(argv[++i], env.drives)) return usage(std::string("bad drive setting ") + argv[i]);
        } else {
            return usage("unknown argument " + a);
        }
    }
    if (env.source.empty()) env.source = program_directory(argv[0]);
    if (env.drives.empty()) {
        const char* home = std::getenv("HOME");
        env.drives['C'] = fs::path(home && *home ? home : ".");
        vb::parse_drive_setting(std::string("C:=") + env.drives['C'].string(), env.drives);
    }
    std::printf("install source directory is %s\n", env.source.string().c_str());
    std::fflush(stdout);

    if (headless) {
        // The defaults: Enter on the path, Enter on the elements, a key at the end.
        vb::HeadlessTextPage page({13, 13, ' '});
        env.page = &page;
        vb::Installer installer(env);
        const int status = installer.install_main();
        if (status != 0) {
            std::cerr << "install: not installed"
                      << (installer.last_error().empty() ? "" : ": " + installer.last_error()) << "\n";
            return 1;
        }
        std::cout << "installed into " << installer.destination().string() << "\n";
        return 0;
    }
    std::unique_ptr<vb::TextPage> page = vb::open_terminal_text_page();
    if (!page) {
        std::cerr << "install: needs a terminal (or run it with --headless)\n";
        return 1;
    }
    env.page = page.get();
    vb::Installer installer(env);
    const int status = installer.install_main();
    page.reset();
    if (status != 0 && !installer.last_error().empty()) std::cerr << "install: " << installer.last_error() << "\n";
    return status;
}
