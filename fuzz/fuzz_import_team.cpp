// Arbitrary bytes as a team file of the current format (.T30) to import: cut
// or padded to a team record's size unless the first byte's low bit says to
// keep them as they are; the import screen's test classifies the file too.
#include "fuzz/import_fuzz_fixture.h"

using namespace vb;
using namespace vb::import_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Fixture& f = fixture();
    const std::span<const std::uint8_t> in(data + 1, size - 1);
    const fs::path file = f.src / "TEAM.T30";
    f.write(file, (data[0] & 1) ? std::vector<std::uint8_t>(in.begin(), in.end()) : sized(in, sizeof(TeamRecord)));
    ProgramState state;
    f.fresh_state(state);
    const int kind = classify_import_file(file);
    if (kind != IMPORT_TEAM && kind != IMPORT_STATS_TEXT && kind != IMPORT_NONE) __builtin_trap();
    guarded([&] { import_team_file(state, file); });
    f.check_and_clear();
    return 0;
}
