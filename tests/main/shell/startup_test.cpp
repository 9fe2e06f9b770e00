#include "main/shell/startup.h"

#include <gtest/gtest.h>

#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"
#include "main/shell/video.h"

namespace vb::shell_test {
namespace {

using StartUp = ShellTest;

TEST_F(StartUp, AFirstRunPlaysTheLogoAndTitleReachesTheMenuAndExitsWithStatus8) {
    SystemRecord s = read_system();
    s.title_seen = 0;
    write_system(s);
    // A key ends the logo after its first frame, one the title pictures, one
    // the held title; then Exit to System from the menu bar.
    make(keys({' ', ' ', ' ', ESC, UP, ENTER}));
    EXPECT_EQ(run_program(*program, 2, cd.string()), MODE_QUIT);
    EXPECT_EQ(last_video_frames_shown(state), 1);
    EXPECT_EQ(program->screens, std::vector<int>{MAIN_MENU_SCREEN});
    const auto bytes = read_bytes(prog / "system.30");
    ASSERT_EQ(bytes.size(), 125u);
    EXPECT_EQ(bytes[90], 8);
    EXPECT_EQ(bytes[89], 1);
    // The title's palette (file 1: components 11) was shown, and the
    // shut-down faded out to black.
    bool title_shown = false;
    for (const auto& u : platform->headless_display()->palette_uploads())
        title_shown |= u.count == 256 && u.colours.size() >= 3 && u.colours[0] == 11;
    EXPECT_TRUE(title_shown);
    bool logo_shown = false;
    for (const auto& u : platform->headless_display()->palette_uploads()) logo_shown |= u.colours[0] == 33;
    EXPECT_TRUE(logo_shown);
    EXPECT_EQ(platform->display().palette()[5], 0);
}

TEST_F(StartUp, ASeenTitleIsSkipped) {
    make(keys({ESC, UP, ENTER}));
    EXPECT_EQ(run_program(*program, 2, cd.string()), MODE_QUIT);
    EXPECT_EQ(program->screens, std::vector<int>{MAIN_MENU_SCREEN});
    for (const auto& u : platform->headless_display()->palette_uploads())
        EXPECT_NE(u.colours[0], 33);  // the logo's palette was never shown
}

// Which driver gives sound is the audio library's test; here only that
// start-up asks it: once setup has run (vintage.cfg) without leaving a
// DIG.INI, the user chose no digital audio.
TEST_F(StartUp, DigitalSoundFollowsTheChoiceOfSetup) {
    write_bytes(prog / "vintage.cfg", std::vector<u8>(303, 0));
    start({});
    EXPECT_FALSE(program->sound.sound_available);
}

TEST_F(StartUp, AMissingFontIsFatal) {
    fs::remove(prog / "extras30" / "thin.fnt");
    make({});
    EXPECT_THROW(start_up(*program, 2, cd.string()), std::runtime_error);
}

TEST_F(StartUp, SwitchingToACdUniverseCopiesItIntoTheNextFreeNumberedDirectory) {
    // The CD's universe CDU with one team file; directory 0 is taken.
    const fs::path cdu = cd / "vintage" / "teams30" / "cdu";
    write_universe(make_universe("CDU"), cdu);
    std::vector<u8> team(sizeof(TeamRecord));
    for (std::size_t i = 0; i < team.size(); ++i) team[i] = static_cast<u8>(i * 7);
    write_bytes(cdu / "cdu1.t30", team);
    fs::create_directories(prog / "teams30" / "0");
    start({});
    state.system->user_team = 3;
    program->shell.choose_universe = [](ProgramState&) { return UniverseChoice{UNIVERSE_ON_CD, "CDU", 256}; };
    EXPECT_EQ(switch_universe(state), RESULT_STAY);
    const fs::path to = prog / "teams30" / "1";
    EXPECT_EQ(read_bytes(to / "cdu1.t30"), team);
    EXPECT_TRUE(fs::exists(to / "1.m30"));
    EXPECT_FALSE(fs::exists(to / "cdu.m30"));
    EXPECT_EQ(state.system->current_universe.str(), "1");
    EXPECT_EQ(state.universe->directory.str(), "1");
    EXPECT_EQ(state.system->user_team, NO_TEAM);
    // The old universe was saved, the new one written under its new name.
    const auto saved = read_bytes(to / "1.m30");
    ASSERT_EQ(saved.size(), sizeof(UniverseRecord));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(saved.data())), "1");
    EXPECT_TRUE(fs::exists(prog / "teams30" / "testu" / "testu.m30"));
}

TEST_F(StartUp, NoRoomForACdUniverseIsReportedAndNothingCopied) {
    write_universe(make_universe("CDU"), cd / "vintage" / "teams30" / "cdu");
    start({});
    state.free_space_provider = [](std::uint64_t& free) {
        free = 1000;
        return true;
    };
    program->shell.choose_universe = [](ProgramState&) { return UniverseChoice{UNIVERSE_ON_CD, "CDU", 256}; };
    EXPECT_EQ(switch_universe(state), RESULT_STAY);
    EXPECT_TRUE(box_shown("YOU DO NOT HAVE ENOUGH HARD DISK/SPACE TO DO THIS."));
    EXPECT_FALSE(fs::exists(prog / "teams30" / "0"));
    EXPECT_EQ(state.system->current_universe.str(), "TESTU");
}

TEST_F(StartUp, SwitchingToAUniverseOnDiskLoadsItAndClearsTheTeamChoices) {
    write_universe(make_universe("OTHER"));
    start({});
    state.system->trade_teams[0] = 4;
    program->shell.choose_universe = [](ProgramState&) { return UniverseChoice{UNIVERSE_ON_DISK, "OTHER", 256}; };
    EXPECT_EQ(switch_universe(state), RESULT_STAY);
    EXPECT_EQ(state.universe->directory.str(), "OTHER");
    EXPECT_EQ(state.system->trade_teams[0], NO_TEAM);
    // A name that is no DOS name is refused.
    program->shell.choose_universe = [](ProgramState&) { return UniverseChoice{UNIVERSE_ON_DISK, "../x", 256}; };
    switch_universe(state);
    EXPECT_EQ(state.universe->directory.str(), "OTHER");
}

TEST_F(StartUp, CreditsShowTheirPicturesAndEscEndsThem) {
    start(keys({' ', ESC}));
    EXPECT_EQ(show_credits(state), RESULT_STAY);
    // The second picture (101) is the last shown.
    EXPECT_EQ(platform->screen().back_buffer()[0], 101 % 200 + 20);
    EXPECT_EQ(r().runner().palette_index, NO_PALETTE);
}

}  // namespace
}  // namespace vb::shell_test
