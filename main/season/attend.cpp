#include "main/season/attend.h"

#include "generic/utility.h"
#include "main/engine/gamerec.h"

namespace vb {

namespace {

// The draw works on int; a figure past its range is held at the largest int.
int as_int(std::uint64_t v) { return v > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(v); }

}  // namespace

std::int32_t compute_attendance(Random& rng, const StadiumRecord* park, u8 kind) {
    const std::int32_t anywhere = static_cast<std::int32_t>(rng.random_below(45000));
    // A capacity with the top bit set is no number of seats a park has (a
    // damaged ballpark file); such a park is treated like one not loaded.
    if (park == nullptr || park->capacity.get() < 0) return anywhere;

    // Unsigned divisions in the order of the rule, in 64 bits so that no
    // product of capacity and fill can wrap.
    const std::uint64_t capacity = static_cast<std::uint32_t>(park->capacity.get());
    const std::uint64_t fill = park->attendance_rate;
    std::uint64_t attendance;
    if (kind == GAME_POSTSEASON || kind == GAME_ALL_STAR) {
        const std::uint64_t low = capacity * fill / 100;
        const std::uint64_t middle = (capacity * fill / 100) * 130 / 100;
        attendance = static_cast<std::uint64_t>(random_skewed(rng, as_int(low), as_int(middle), as_int(capacity), 20, 5));
    } else {
        const std::uint64_t low = capacity * fill / 200;
        const std::uint64_t middle = capacity * fill / 100;
        attendance = static_cast<std::uint64_t>(random_skewed(rng, as_int(low), as_int(middle), as_int(capacity), 8, 8));
    }
    // A sell-out reports the standing room too.
    if (attendance == capacity) return as_int(capacity + rng.random_below(1000));
    return as_int(attendance);
}

std::int32_t compute_attendance(ProgramState& state, const GameState& game) {
    const StadiumRecord* park = nullptr;
    const int index = stadium_index(game.stadium.view());
    if (index >= 0 && index < STADIUM_SLOTS && state.stadiums[index] && !state.stadiums[index]->name.empty()) {
        park = state.stadiums[index].get();
    }
    return compute_attendance(state.rng, park, game.kind);
}

void store_attendance(ProgramState& state, GameState& game) {
    game.attendance = static_cast<std::uint32_t>(compute_attendance(state, game));
}

}  // namespace vb
