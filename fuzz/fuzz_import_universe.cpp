// Arbitrary bytes as a universe file of the current format (.M30) to import,
// beside a team file of its directory: the universe image first (cut or
// padded to its size), the rest the team file (cut or padded too).
#include "fuzz/import_fuzz_fixture.h"

using namespace vb;
using namespace vb::import_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Fixture& f = fixture();
    const std::span<const std::uint8_t> in(data, size);
    const std::size_t cut = std::min(size, sizeof(UniverseRecord));
    const fs::path file = f.src / "U.M30";
    f.write(file, sized(in.first(cut), sizeof(UniverseRecord)));
    f.write(f.src / "T.T30", sized(in.subspan(cut), sizeof(TeamRecord)));
    ProgramState state;
    f.fresh_state(state);
    if (classify_import_file(file) != IMPORT_UNIVERSE) __builtin_trap();
    guarded([&] { import_universe_file(state, file); });
    f.check_and_clear();
    return 0;
}
