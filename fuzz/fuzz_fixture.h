// What the file fuzz targets share: a program directory and a CD root of
// their own under the temporary directory, a program state whose fatal
// exits throw, and seeds of the right sizes written into the corpus
// directory that the run names, so that the inputs start past the loaders'
// size checks.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "generic/state.h"

namespace vb::fuzz {

namespace fs = std::filesystem;

struct FatalExit {};

struct Dirs {
    fs::path root, prog, cd;
    Dirs() {
        std::string templ = (fs::temp_directory_path() / "vb-fuzz-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        root = templ;
        prog = root / "prog";
        cd = root / "cd";
        fs::create_directories(prog / "teams30" / "u");
        fs::create_directories(cd / "vintage" / "teams30");
    }
    ~Dirs() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
};

inline Dirs& dirs() {
    static Dirs d;
    return d;
}

inline void write_file(const fs::path& p, const std::uint8_t* data, std::size_t n) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(n));
}

// A state over the fixture's directories with universe "u" named in the
// system record (no universe loaded).
inline void fresh_state(ProgramState& state) {
    state.program_dir = dirs().prog;
    state.cd_root = dirs().cd;
    state.headless = true;
    state.fatal_handler = [](const std::string&, bool) { throw FatalExit{}; };
    state.system = std::make_unique<SystemRecord>();
    default_system_record(*state.system);
    state.system->current_universe.set("u");
}

template <typename Op>
void guarded(Op op) {
    try {
        op();
    } catch (const FatalExit&) {
    }
}

// Writes each seed into the first corpus directory of the command line when
// that directory is empty (a run that found more keeps what it found).
inline void write_seeds(int argc, char** argv, const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& seeds) {
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-') continue;
        const fs::path dir = argv[i];
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        if (!fs::is_empty(dir, ec)) return;
        for (const auto& [name, bytes] : seeds) write_file(dir / ("seed-" + name), bytes.data(), bytes.size());
        return;
    }
}

template <typename T>
std::vector<std::uint8_t> image_bytes(const T& record) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
    return {p, p + sizeof record};
}

}  // namespace vb::fuzz
