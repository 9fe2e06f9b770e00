// The launcher program: `vintage [cd-path]`, run from the program directory.
// The league program and the on-field stand-in are the programs `main` and
// `onfield` beside the launcher's own file.
#include <unistd.h>

#include <filesystem>
#include <iostream>

#include "standins/launcher.h"

int main(int argc, char** argv) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv[0], ec);
    const std::filesystem::path dir = self.parent_path();
    const std::string cd_path = argc > 1 ? argv[1] : "";
    return vb::run_launcher(dir, cd_path, vb::run_child_program, std::cout);
}
