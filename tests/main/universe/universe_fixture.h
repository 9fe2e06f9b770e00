// The shell's headless program with the universe screens in its screen
// table and the overlays they draw on the disc.
#pragma once

#include <array>

#include "main/era/eras.h"
#include "main/manager/layout.h"
#include "main/shell/screens.h"
#include "main/shell/shell_fixture.h"
#include "main/universe/addteams.h"
#include "main/universe/alignment.h"
#include "main/universe/alignment_screens.h"
#include "main/universe/chooser.h"
#include "main/universe/create.h"

namespace vb::universe_test {

using namespace vb::shell_test;

inline const std::array<ScreenDescriptor, SCREEN_COUNT>& universe_screen_table() {
    static const std::array<ScreenDescriptor, SCREEN_COUNT> table = [] {
        std::array<ScreenDescriptor, SCREEN_COUNT> t = shell_screen_table();
        t[UNIVERSE_CHOOSER_SCREEN] = universe_chooser_screen();
        t[ADD_TEAMS_SCREEN] = add_teams_screen();
        t[CREATE_UNIVERSE_SCREEN] = create_universe_screen();
        t[ONE_DIVISION_ALIGNMENT_SCREEN] = one_division_alignment_screen();
        t[THREE_DIVISION_ALIGNMENT_SCREEN] = three_division_alignment_screen();
        return t;
    }();
    return table;
}

struct UniverseScreens : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        alignment_changed(state) = false;
        // The era averages a new season's leagues are given.
        EraAverages set{};
        for (auto& hand : set.rate)
            for (auto& cell : hand)
                for (int i = 0; i < 8; ++i) cell[i] = static_cast<std::uint32_t>(100 + 10 * i);
        write_bytes(cd / "data30" / "atave.stk", encode_era_averages_file(std::vector<EraAverages>{set}));
        for (auto [n, w, h] : {std::tuple{UNIVERSE_CHOOSER_OVERLAY, 330, 160}}) {
            std::vector<u8> box(static_cast<std::size_t>(w * h), 201);
            box[0] = 255;
            write_bytes(cd / "ovrlys30" / picture_name(n), make_cmp_file(box, w, h, 255));
        }
    }
    void start(std::vector<InputEvent> script) {
        ShellTest::start(std::move(script));
        program->kit->screens = universe_screen_table();
    }
};

// A left click on element e of the universe chooser (its rows 0..9, its
// buttons 10..14), wherever the chooser lays it out.
inline std::vector<InputEvent> chooser_click(int e) {
    int x = 0, y = 0;
    EXPECT_TRUE(element_centre(universe_chooser_screen(), e, x, y)) << "chooser element " << e;
    return shell_test::ShellTest::click(x, y);
}

}  // namespace vb::universe_test
