// Arbitrary bytes as an older edition's league file (.MAJ) to import. The
// first byte picks the layout and size (58789, 58917 or 59771 bytes) and
// whether the pool and the first league slots are given the stems T0 to T3,
// whose team files (.V20) the rest of the input fills after the league
// image; the league image is the input cut or padded to its size.
#include "fuzz/import_fuzz_fixture.h"

using namespace vb;
using namespace vb::import_fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const Fixture& f = fixture();
    const std::uint8_t mode = data[0];
    const std::span<const std::uint8_t> in(data + 1, size - 1);
    constexpr std::size_t kSizes[3] = {OLD_LEAGUE_FIRST_BYTES, OLD_LEAGUE_FIRST_AVERAGES_BYTES, OLD_LEAGUE_SECOND_BYTES};
    const std::size_t n = kSizes[mode % 3];
    const int layout = n == OLD_LEAGUE_SECOND_BYTES ? IMPORT_OLD_LEAGUE_SECOND : IMPORT_OLD_LEAGUE_FIRST;
    std::vector<std::uint8_t> league = sized(in, n);
    if (mode & 0x10) {
        const std::size_t stems = layout == IMPORT_OLD_LEAGUE_SECOND ? 541 + 471 : 537 + 319;
        for (int k = 0; k < 4; ++k) {
            const std::string stem = "T" + std::to_string(k);
            std::memset(league.data() + 10 + 8 * k, 0, 8);
            std::memcpy(league.data() + 10 + 8 * k, stem.data(), stem.size());
            std::memset(league.data() + stems + 8 * k, 0, 8);
            std::memcpy(league.data() + stems + 8 * k, stem.data(), stem.size());
        }
        for (std::size_t k = 4; k < 64; ++k) league[10 + 8 * k] = 0;
        const std::span<const std::uint8_t> teams = in.size() > n ? in.subspan(n) : std::span<const std::uint8_t>();
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t at = std::min(teams.size(), k * 997);
            f.write(f.src / ("T" + std::to_string(k) + ".V20"), sized(teams.subspan(at), OLD_TEAM_BYTES));
        }
    }
    const fs::path file = f.src / "L.MAJ";
    f.write(file, league);
    ProgramState state;
    f.fresh_state(state);
    if (classify_import_file(file) != layout) __builtin_trap();
    guarded([&] { import_old_league_file(state, file, layout); });
    f.check_and_clear();
    return 0;
}
