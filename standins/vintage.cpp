// The launcher program: `vintage [cd-path] [--seed=N]`, run from the program
// directory. The league program and the stand-ins are the programs `main`,
// `onfield` and `draft` beside the launcher's own file. A seed is passed on
// to each of them, so that a run can be repeated (tests that compare it
// with a headless one); without one each seeds from the time of day.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "standins/launcher.h"

int main(int argc, char** argv) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) self = std::filesystem::absolute(argv[0], ec);
    const std::filesystem::path dir = self.parent_path();
    std::string cd_path;
    std::vector<std::string> passed_on;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a.rfind("--seed=", 0) == 0) {
            passed_on.push_back(a);
        } else if (a.rfind("--", 0) == 0) {
            std::cerr << "usage: vintage [cd-path] [--seed=N]\n";
            return 1;
        } else if (cd_path.empty()) {
            cd_path = a;
        }
    }
    return vb::run_launcher(dir, cd_path, vb::run_child_program, std::cout, passed_on);
}
