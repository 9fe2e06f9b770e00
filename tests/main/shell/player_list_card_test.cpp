#include <gtest/gtest.h>

#include <algorithm>

#include "main/shell/cards.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {
namespace {

using PlayerLists = ShellTest;

// A right click on a player of a list opens his card over the list.
TEST_F(PlayerLists, ARightClickOnAPlayerOpensHisCard) {
    auto u = make_universe("TESTU");
    add_team(*u, 0, 0, "ateam", "A TEAM");
    write_universe(u);
    auto t = std::make_unique<TeamRecord>();
    std::memset(t.get(), 0, sizeof *t);
    t->name.set("A TEAM");
    t->stem.set("ateam");
    std::memset(t->reserve_list, 255, sizeof t->reserve_list);
    for (int b = 0; b < 5; ++b) {
        PlayerRecord& p = t->block[b].player[3];
        p.first_name.set("John");
        p.last_name.set("Smith");
        p.position = 6;
        p.season_year = 1927;
        p.at_bats[0] = 100;
        p.at_bats[1] = 300;
        p.hits[0] = 30;
        p.hits[1] = 90;
    }
    write_bytes(prog / "teams30" / "testu" / "ateam.t30", t.get(), sizeof *t);

    // The player roster's first row, a right click; the card's DONE; then
    // "Main Menu" from the menu bar leaves the roster.
    std::vector<InputEvent> script = {InputEvent::move(120, 112), InputEvent::press(kRightButton),
                                      InputEvent::release(kRightButton)};
    script = script + click(170, 390) + keys({ESC, DOWN, DOWN, DOWN, DOWN, DOWN, ENTER});
    start(script);
    state.system->user_team = 0;
    carry_out_result(state, 48);
    const auto& seen = program->screens;
    const auto roster = std::find(seen.begin(), seen.end(), 54);
    ASSERT_NE(roster, seen.end());
    // The list opens the player card (screen 71) with his name.
    EXPECT_NE(std::find(roster, seen.end(), FIELDER_CARD_SCREEN), seen.end());
    EXPECT_EQ(card_text(state, FIELDER_CARD_SCREEN, 22), "JOHN SMITH");
}

}  // namespace
}  // namespace vb::shell_test
