// What the import fuzz targets share: a program directory with the universe
// "u", a source directory for the imported files, and the check that an
// import wrote nothing but team files of "u" and new universe directories
// under teams30\, all under names that are file names.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>

#include "generic/records.h"
#include "generic/state.h"
#include "main/era/import_files.h"
#include "platform/dosfs.h"

namespace vb::import_fuzz {

namespace fs = std::filesystem;

struct FatalExit {};

struct Fixture {
    fs::path root, prog, src;

    Fixture() {
        std::string templ = (fs::temp_directory_path() / "vb-fuzz-import-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        root = templ;
        prog = root / "prog";
        src = root / "src";
        fs::create_directories(prog / "teams30" / "u");
        fs::create_directories(src);
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    // A program state on the universe "u" with an empty pool but slot 0.
    void fresh_state(ProgramState& state) const {
        state.program_dir = prog;
        state.cd_root = root / "cd";
        state.headless = true;
        state.fatal_handler = [](const std::string&, bool) { throw FatalExit{}; };
        state.free_space_provider = [](std::uint64_t& free) {
            free = 1ull << 40;
            return true;
        };
        state.system = std::make_unique<SystemRecord>();
        default_system_record(*state.system);
        state.system->current_universe.set("u");
        state.universe = std::make_unique<UniverseRecord>();
        state.universe->directory.set("u");
        state.universe->team_pool[0].set("0");
    }

    void write(const fs::path& p, std::span<const std::uint8_t> data) const {
        std::ofstream(p, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }

    // Everything an import wrote must lie in teams30\ under file names; it is
    // removed again so that every input starts from the same directory.
    void check_and_clear() const {
        for (const auto& e : fs::directory_iterator(prog)) {
            if (e.path().filename() != "teams30") __builtin_trap();
        }
        for (const auto& e : fs::directory_iterator(prog / "teams30")) {
            const std::string dir = e.path().filename().string();
            if (!e.is_directory() || !valid_dos_name(dir, false)) __builtin_trap();
            for (const auto& f : fs::directory_iterator(e.path())) {
                if (!f.is_regular_file() || !valid_dos_name(f.path().filename().string(), true)) __builtin_trap();
                if (dir == "u") fs::remove(f.path());
            }
            if (dir != "u") fs::remove_all(e.path());
        }
        for (const auto& f : fs::directory_iterator(src)) fs::remove(f.path());
    }
};

inline Fixture& fixture() {
    static Fixture f;
    return f;
}

// The input cut or padded with zeros to n bytes.
inline std::vector<std::uint8_t> sized(std::span<const std::uint8_t> in, std::size_t n) {
    std::vector<std::uint8_t> out(n, 0);
    std::memcpy(out.data(), in.data(), std::min(n, in.size()));
    return out;
}

template <typename Op>
void guarded(Op op) {
    try {
        op();
    } catch (const FatalExit&) {
    }
}

}  // namespace vb::import_fuzz
