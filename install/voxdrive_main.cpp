// VOXDRIVE [--cd DIR] NAME
//
// Copies announcer NAME's play-by-play archive from the CD to snds30\ under
// the current directory. DIR is the CD's directory; without it, the
// directory of this program, as when it is run from the CD.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "install/voxdrive.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    vb::VoxEnvironment env;
    std::vector<std::string> args;
    std::error_code ec;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--cd" && i + 1 < argc) env.cd_root = fs::absolute(argv[++i], ec);
        else args.push_back(a);
    }
    if (env.cd_root.empty()) {
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        env.cd_root = ec ? fs::current_path(ec) : self.parent_path();
    }
    env.target = fs::current_path(ec);
    const int status = vb::voxdrive_main(args, env);
    std::cout << "\n";
    return status;
}
