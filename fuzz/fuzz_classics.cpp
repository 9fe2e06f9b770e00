// Arbitrary bytes as classics.lst, the CD's list of universes: read only at
// its exact size, its count cut to the list, and every name the chooser
// would load checked before it becomes a path.
#include "fuzz/fuzz_fixture.h"
#include "main/universe/chooser.h"
#include "platform/dosfs.h"

using namespace vb;
using namespace vb::fuzz;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    std::vector<std::uint8_t> list(CLASSICS_LIST_BYTES);
    list[0] = 2;
    std::memcpy(list.data() + 4, "CLASSIC ONE", 11);
    std::memcpy(list.data() + 4 + 15, "CLASSIC TWO", 11);
    std::memcpy(list.data() + 4 + UNIVERSE_LIST_SIZE * 15, "ONE", 3);
    std::memcpy(list.data() + 4 + UNIVERSE_LIST_SIZE * 15 + 13, "TWO", 3);
    write_seeds(*argc, *argv, {{"two", list}, {"zero", std::vector<std::uint8_t>(CLASSICS_LIST_BYTES)}});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    write_file(dirs().cd / "vintage" / "teams30" / "classics.lst", data, size);
    ProgramState state;
    fresh_state(state);
    const int count = build_universe_list(state, SOURCE_CD);
    const UniverseList& list = universe_list(state);
    if (count < 0 || count > UNIVERSE_LIST_SIZE || list.count != count) __builtin_trap();
    if (size != CLASSICS_LIST_BYTES && count != 0) __builtin_trap();
    for (int k = 0; k < list.count; ++k) {
        const std::string name = list.name[static_cast<std::size_t>(k)].str();
        // A name that is not a DOS name never reaches a path.
        const fs::path p = valid_dos_name(name, false) ? resolve_dos_path(dirs().cd, "vintage\\teams30\\" + name)
                                                       : fs::path{};
        if (!p.empty() && p.parent_path() != dirs().cd / "vintage" / "teams30") __builtin_trap();
    }
    return 0;
}
