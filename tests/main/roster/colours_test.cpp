/*
 * Checks that colour presets can be written to a team and recognised again, and that the colours
 * screen previews, saves and restores them. The screen tests first store teams, then queue a
 * script of keys and clicks with begin, and only then run the screen, which plays the script until
 * it ends. What is checked afterwards is the team file, the back buffer, the palette or the list
 * of screens shown.
 */
#include "main/roster/colours.h"

#include <gtest/gtest.h>

#include <cstring>

#include "main/roster/team_work_fixture.h"
#include "main/shell/help_screen.h"
#include "main/shell/notbuilt.h"

namespace vb::team_work_test {
namespace {

TEST(ColourPresets, EveryPresetRoundTripsThroughItsFinder) {
    TeamRecord t{};
    for (int k = 0; k < COLOUR_PRESETS; ++k) {
        apply_shirt_colour_preset(t, k);
        // Caps run through the presets backwards while shirts run forwards: at k = 0 the cap gets
        // the last preset. A finder that looked at the other garment's colours would return the
        // wrong number.
        apply_cap_colour_preset(t, COLOUR_PRESETS - 1 - k);
        EXPECT_EQ(find_shirt_preset(t), k);
        EXPECT_EQ(find_cap_preset(t), COLOUR_PRESETS - 1 - k);
        EXPECT_EQ(std::memcmp(t.shirt_colours, SHIRT_PRESETS[static_cast<std::size_t>(k)].data(), 18), 0);
    }
}

using TeamColours = TeamWork;

TEST_F(TeamColours, RampsOfNoPresetShowAsPreset19AndLoadIntoThePalette) {
    auto a = put_team("a1", "Hawks", 0, 0, 0);
    // Uniform ramps of 1 and 2 match no preset and can be told apart later in the palette.
    std::memset(a->shirt_colours, 1, sizeof a->shirt_colours);
    std::memset(a->cap_colours, 2, sizeof a->cap_colours);
    save(*a);
    begin(first_step() + leave());
    run_shell_screen(state, TEAM_COLOURS_SCREEN);
    // The previews in the colours of preset 19.
    const auto shirt = element_geometry(team_colours_screen(), COLOURS_SHIRT_PREVIEW);
    const auto cap = element_geometry(team_colours_screen(), COLOURS_CAP_PREVIEW);
    ASSERT_TRUE(shirt && cap);
    const auto back = r().kit.screen().back_buffer();
    // A point five pixels in from the preview's top left corner, found in the buffer as row times
    // screen width plus column.
    EXPECT_EQ(back[static_cast<std::size_t>((shirt->top + 5) * kScreenWidth + shirt->left + 5)], shirt_swatch_colour(19));
    EXPECT_EQ(back[static_cast<std::size_t>((cap->top + 5) * kScreenWidth + cap->left + 5)], cap_swatch_colour(19));
    EXPECT_EQ(cap_swatch_colour(19), 232);
    EXPECT_EQ(cap_swatch_colour(11), 223);
    const Palette& p = r().runner().palette;
    // The palette holds three bytes a colour: the first byte of colour 48 comes from the cap's
    // ramp of 2, the last byte of colour 63 from the shirt's ramp of 1.
    EXPECT_EQ(p[3 * 48], 2);
    EXPECT_EQ(p[3 * 63 + 2], 1);
}

TEST_F(TeamColours, SwitchingTeamsSavesTheColoursJustChosenAndRestoreTakesThemBack) {
    put_team("a1", "Hawks", 0, 0, 0);
    put_team("b1", "Owls", 1, 1, 0);
    // Shirt 4 and cap 7 for the first team, then the second team, whose
    // shirt 9 is taken back by RESTORE before the screen is left.
    begin(first_step() + at(TEAM_COLOURS_SCREEN, COLOURS_SHIRT_FIRST + 4) + at(TEAM_COLOURS_SCREEN, COLOURS_CAP_FIRST + 7) +
          at(TEAM_COLOURS_SCREEN, COLOURS_TEAM_FIRST + 1) + at(TEAM_COLOURS_SCREEN, COLOURS_SHIRT_FIRST + 9) +
          at(TEAM_COLOURS_SCREEN, COLOURS_RESTORE) + leave());
    run_shell_screen(state, TEAM_COLOURS_SCREEN);
    const auto a = read_team("a1");
    // Nothing in the script saves the first team by hand; choosing the second team has to write
    // shirt 4 and cap 7.
    EXPECT_EQ(find_shirt_preset(*a), 4);
    EXPECT_EQ(find_cap_preset(*a), 7);
    const auto b = read_team("b1");
    EXPECT_NE(find_shirt_preset(*b), 9);
    EXPECT_EQ(read_team("b1")->name.str(), "Owls");
}

TEST_F(TeamColours, HelpShowsTheScreensTopicAndEndsTheScreenToOpenItAgain) {
    put_team("a1", "Hawks", 0, 0, 0);
    // F10, then the viewer's DONE.
    begin(first_step() + keys({580}) + click(240, 426));
    // The screen does not resume after help: it returns its own result code, and the list shows
    // that the help screen ran second.
    EXPECT_EQ(run_shell_screen(state, TEAM_COLOURS_SCREEN), TEAM_COLOURS_AFTER_HELP);
    EXPECT_EQ(program->screens, (std::vector<int>{TEAM_COLOURS_SCREEN, HELP_SCREEN}));
}

}  // namespace
}  // namespace vb::team_work_test
