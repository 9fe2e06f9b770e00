#include <gtest/gtest.h>

#include <memory>

#include "main/handover/handover.h"

namespace vb {
namespace {

std::unique_ptr<UniverseRecord> universe_of_year(int year) {
    auto universe = std::make_unique<UniverseRecord>();
    universe->directory.set("MINE");
    universe->era_year = static_cast<std::uint32_t>(year);
    return universe;
}

// The era in force belongs to its program state: each one starts on its own
// universe's year, a choice made in one is not seen in the other, and a
// switch of universe starts it again from the new one.
TEST(TimeMachineSelection, EachProgramStateStartsOnItsOwnUniverse) {
    ProgramState first;
    ProgramState second;
    first.universe = universe_of_year(1884);
    TimeMachineSelection& a = time_machine_selection(first);
    EXPECT_EQ(a.target_year, 1884);
    EXPECT_EQ(a.era, 1);
    EXPECT_EQ(a.choice, 13);
    choose_era(a, 3);

    // Asked for before its universe is there, the selection waits for it.
    EXPECT_EQ(time_machine_selection(second).target_year, 0);
    second.universe = universe_of_year(1960);
    const TimeMachineSelection& b = time_machine_selection(second);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(b.target_year, 1960);
    EXPECT_EQ(b.era, 4);
    EXPECT_EQ(b.choice, 14);
    EXPECT_EQ(time_machine_selection(first).era, 3);  // the first keeps its own choice

    first.universe = universe_of_year(1994);
    first.screens.reset();  // as a switch of universe does
    EXPECT_EQ(time_machine_selection(first).target_year, 1994);
    EXPECT_EQ(time_machine_selection(first).era, 6);
    EXPECT_EQ(time_machine_selection(second).target_year, 1960);
}

}  // namespace
}  // namespace vb
