// Arbitrary bytes as the files the loaders read.
//
// The first byte picks what the rest becomes:
//   0: the whole content of system.30, the universe file, a team file, a
//      post-season copy and a ballpark, each read by its loader; a loader may
//      use the bytes only when their size is exactly its record's;
//   1: the team stems and team pool of a well-sized universe file, which the
//      team cache then loads and writes back;
//   2: the universe name of the system record and the stem inside a
//      well-sized team file, which the cache loads and then writes under
//      that stem.
// Fatal exits throw and are caught. After each input the program directory
// must hold only the files the fixture made. The run starts from seeds of
// each record's exact size (a universe named "u", a team with stem "t"), so
// that the inputs reach past the size checks.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <span>
#include <string>

#include "generic/fatal.h"
#include "generic/files.h"
#include "fuzz/fuzz_fixture.h"
#include "generic/state.h"
#include "platform/dosfs.h"

namespace {

namespace fs = std::filesystem;
using namespace vb;

struct FatalExit {};

struct Fixture {
    fs::path root, prog, cd;
    std::set<std::string> expected;

    Fixture() {
        std::string templ = (fs::temp_directory_path() / "vb-fuzz-loaders-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        root = templ;
        prog = root / "prog";
        cd = root / "cd";
        fs::create_directories(prog / "teams30" / "u");
        fs::create_directories(prog / "sdms30");
        fs::create_directories(cd / "vintage" / "teams30" / "u");
        for (const char* f : {"teams30", "teams30/u", "sdms30", "system.30", "teams30/u/u.m30", "teams30/u/t.t30",
                              "teams30/u/t.5", "sdms30/p.cfg"})
            expected.insert(f);
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }

    void fresh_state(ProgramState& state) const {
        state.program_dir = prog;
        state.cd_root = cd;
        state.headless = true;
        state.fatal_handler = [](const std::string&, bool) { throw FatalExit{}; };
        state.system = std::make_unique<SystemRecord>();
        default_system_record(*state.system);
        state.system->current_universe.set("u");
    }

    // Nothing may remain but the fixture's own files and team files that a
    // valid stem from the input named in the universe directory (those are
    // removed again); no temporaries, nothing elsewhere.
    void check_tree() const {
        fs::remove(prog / "debug.txt");
        std::set<std::string> seen;
        for (const auto& e : fs::recursive_directory_iterator(prog))
            seen.insert(fs::relative(e.path(), prog).string());
        for (const auto& name : seen) {
            if (expected.count(name)) continue;
            const fs::path p(name);
            if (p.parent_path() != "teams30/u" || !valid_dos_name(p.filename().string(), true)) __builtin_trap();
            fs::remove(prog / p);
        }
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void write_file(const fs::path& p, const std::uint8_t* data, std::size_t n) {
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                               static_cast<std::streamsize>(n));
}

template <typename T>
void write_record(const fs::path& p, const T& record) {
    write_file(p, bytes_of(record), sizeof record);
}

template <typename Op>
void guarded(Op op) {
    try {
        op();
    } catch (const FatalExit&) {
    }
}

// After a load, the record holds the input when its size was exact and is
// untouched (still the 0xA5 fill) otherwise.
template <typename T>
void check_use(const T& record, bool read, std::span<const std::uint8_t> input) {
    const u8* b = bytes_of(record);
    if (read) {
        if (input.size() != sizeof record || std::memcmp(b, input.data(), sizeof record) != 0) __builtin_trap();
    } else {
        for (std::size_t i = 0; i < sizeof record; ++i)
            if (b[i] != 0xA5) __builtin_trap();
    }
}

template <typename T>
std::unique_ptr<T> filled() {
    auto r = std::make_unique<T>();
    std::memset(bytes_of(*r), 0xA5, sizeof(T));
    return r;
}

void raw_files(const Fixture& f, std::span<const std::uint8_t> in) {
    for (const char* name : {"system.30", "teams30/u/u.m30", "teams30/u/t.t30", "teams30/u/t.5", "sdms30/p.cfg"})
        write_file(f.prog / name, in.data(), in.size());
    ProgramState state;
    f.fresh_state(state);

    state.system.reset();
    guarded([&] { load_system_record(state); });
    if (state.system) check_use(*state.system, true, in);
    f.fresh_state(state);

    state.universe.reset();
    guarded([&] { load_universe(state); });
    if (state.universe) check_use(*state.universe, true, in);
    state.universe.reset();

    auto team = filled<TeamRecord>();
    load_team(state, "t", *team);
    check_use(*team, in.size() == sizeof(TeamRecord), in);

    team = filled<TeamRecord>();
    guarded([&] { load_team_into_slot(state, "t", *team, 0); });
    check_use(*team, in.size() == sizeof(TeamRecord), in);

    team = filled<TeamRecord>();
    guarded([&] { read_team_file(state, f.prog / "teams30" / "u" / "t.t30", *team); });
    check_use(*team, in.size() == sizeof(TeamRecord), in);

    team = filled<TeamRecord>();
    const bool read = load_team_version(state, "t", *team, 5) == 1;
    check_use(*team, read, in);

    auto park = filled<StadiumRecord>();
    load_stadium(state, "p", *park, false);
    check_use(*park, in.size() == sizeof(StadiumRecord), in);
}

void universe_stems(const Fixture& f, std::span<const std::uint8_t> in) {
    auto universe = std::make_unique<UniverseRecord>();
    universe->directory.set("u");
    // The stems of both leagues, then the pool.
    std::size_t used = 0;
    for (auto& league : universe->league) {
        const std::size_t n = std::min(in.size() - used, sizeof league.team_stems);
        std::memcpy(league.team_stems, in.data() + used, n);
        used += n;
    }
    std::memcpy(universe->team_pool, in.data() + used, std::min(in.size() - used, sizeof universe->team_pool));
    write_record(f.prog / "teams30" / "u" / "u.m30", *universe);
    auto team = std::make_unique<TeamRecord>();
    make_new_team(*team);
    team->stem.set("t");
    write_record(f.prog / "teams30" / "u" / "t.t30", *team);

    ProgramState state;
    f.fresh_state(state);
    guarded([&] { load_universe(state); });
    guarded([&] { load_team_cache(state); });
    guarded([&] { flush_team_cache(state); });
    free_team_cache(state);
}

void hostile_names(const Fixture& f, std::span<const std::uint8_t> in) {
    auto universe = std::make_unique<UniverseRecord>();
    universe->directory.set("u");
    universe->league[0].team_stems[0].set("t");
    write_record(f.prog / "teams30" / "u" / "u.m30", *universe);
    auto team = std::make_unique<TeamRecord>();
    make_new_team(*team);
    std::memcpy(team->stem.c, in.data(), std::min(in.size(), sizeof team->stem.c));
    write_record(f.prog / "teams30" / "u" / "t.t30", *team);

    ProgramState state;
    f.fresh_state(state);
    guarded([&] { load_universe(state); });
    guarded([&] { load_team_cache(state); });
    guarded([&] { flush_team_cache(state); });
    guarded([&] { save_team_version(state, *team, 5); });

    // The same bytes as the universe a system record names.
    std::memset(state.system->current_universe.c, 0, sizeof state.system->current_universe.c);
    std::memcpy(state.system->current_universe.c, in.data() + std::min(in.size(), sizeof team->stem.c),
                std::min(in.size() - std::min(in.size(), sizeof team->stem.c), sizeof state.system->current_universe.c));
    guarded([&] { load_universe(state); });
    guarded([&] { save_universe(state); });
    guarded([&] { save_team(state, *team); });
}

template <typename T>
std::vector<std::uint8_t> seed(std::uint8_t mode, const T& record) {
    std::vector<std::uint8_t> out{mode};
    const auto* b = bytes_of(record);
    out.insert(out.end(), b, b + sizeof record);
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    auto system = std::make_unique<SystemRecord>();
    default_system_record(*system);
    system->current_universe.set("u");
    auto universe = std::make_unique<UniverseRecord>();
    universe->directory.set("u");
    universe->league[0].team_stems[0].set("t");
    auto team = std::make_unique<TeamRecord>();
    make_new_team(*team);
    team->stem.set("t");
    auto park = std::make_unique<StadiumRecord>();
    park->name.set("PARK");
    std::vector<std::uint8_t> stems{1};
    for (int i = 0; i < 3; ++i) stems.insert(stems.end(), {'t', 0, 0, 0, 0, 0, 0, 0, 0});
    vb::fuzz::write_seeds(*argc, *argv,
                          {{"system", seed(0, *system)},
                           {"universe", seed(0, *universe)},
                           {"team", seed(0, *team)},
                           {"park", seed(0, *park)},
                           {"stems", stems},
                           {"names", {2, 't', 0, 0, 0, 0, 0, 0, 0, 0, 'u', 0}}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Fixture& f = fixture();
    const std::span<const std::uint8_t> in(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: raw_files(f, in); break;
        case 1: universe_stems(f, in); break;
        default: hostile_names(f, in); break;
    }
    f.check_tree();
    return 0;
}
