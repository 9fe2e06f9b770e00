// Arbitrary bytes as the universe file of a generated season with real
// teams: read only when it is whole and names its own directory, then one
// day is played headless and written back. Nothing may be left half-written
// (no temporary, no commit list) and the teams must still read back.
#include <memory>

#include "fuzz/fuzz_fixture.h"
#include "generic/files.h"
#include "main/season/dayloop.h"
#include "platform/dosfs.h"
#include "tools/lib/seasonrun.h"

using namespace vb;
using namespace vb::fuzz;

namespace {

struct Season {
    fs::path saved, work;
    std::vector<std::uint8_t> universe;
    Season() {
        saved = dirs().root / "saved";
        work = dirs().root / "work";
        ProgramState s;
        s.headless = true;
        SeasonRunOptions options;
        options.seed = 3;
        options.games = 12;
        options.teams = {4, 4};
        options.divisions = {{{4, 0, 0}, {4, 0, 0}}};
        std::string error;
        if (!prepare_generated_season(s, saved, options, error)) std::abort();
        universe = image_bytes(*s.universe);
        save_universe(s);
    }
    fs::path universe_file() const { return work / "teams30" / "season" / "season.m30"; }
};

Season& season() {
    static Season s;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    auto later = season().universe;
    auto* u = reinterpret_cast<UniverseRecord*>(later.data());
    u->current_day = static_cast<std::uint32_t>(u->last_regular_day.get());  // the last regular day
    write_seeds(*argc, *argv, {{"built", season().universe}, {"last day", later}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Season& w = season();
    std::error_code ec;
    fs::remove_all(w.work, ec);
    fs::copy(w.saved, w.work, fs::copy_options::recursive, ec);
    write_file(w.universe_file(), data, size);
    ProgramState state;
    fresh_state(state);
    state.program_dir = w.work;
    state.cd_root = w.work / "cd";
    state.system->current_universe.set("SEASON");
    bool loaded = false;
    guarded([&] {
        load_universe(state);
        loaded = true;
        state.universe->target_day = static_cast<std::uint32_t>(state.universe->current_day.get() + 1);
        SeasonPlay play;
        play_season_in_background(state, play);
    });
    // Only a whole file that names its own directory is read.
    if (loaded && size != sizeof(UniverseRecord)) __builtin_trap();
    if (!loaded && size == sizeof(UniverseRecord) && std::memcmp(data, "SEASON", 7) == 0) __builtin_trap();
    for (const auto& e : fs::directory_iterator(w.work / "teams30" / "season"))
        if (e.path().filename().string()[0] == '.') __builtin_trap();
    ProgramState again;
    fresh_state(again);
    again.program_dir = w.work;
    again.system->current_universe.set("SEASON");
    auto built = std::make_unique<UniverseRecord>();
    std::memcpy(bytes_of(*built), w.universe.data(), sizeof *built);
    for (const auto& l : built->league) {
        for (const auto& stem : l.team_stems) {
            if (stem.empty()) continue;
            auto t = std::make_unique<TeamRecord>();
            load_team(again, stem.view(), *t);
            if (!team_was_read(*t, stem.view())) __builtin_trap();
        }
    }
    return 0;
}
