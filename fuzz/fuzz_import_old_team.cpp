// Arbitrary bytes as an older edition's team file (.V20) to import: cut or
// padded to its 11735 bytes, the first byte's low bit keeping them as they
// are instead.
#include "fuzz/import_fuzz_fixture.h"

using namespace vb;
using namespace vb::import_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Fixture& f = fixture();
    const std::span<const std::uint8_t> in(data + 1, size - 1);
    const fs::path file = f.src / "OLD.V20";
    f.write(file, (data[0] & 1) ? std::vector<std::uint8_t>(in.begin(), in.end()) : sized(in, OLD_TEAM_BYTES));
    ProgramState state;
    f.fresh_state(state);
    const int kind = classify_import_file(file);
    if (kind != IMPORT_OLD_TEAM && kind != IMPORT_STATS_TEXT && kind != IMPORT_NONE) __builtin_trap();
    guarded([&] { import_old_team_file(state, file); });
    f.check_and_clear();
    return 0;
}
