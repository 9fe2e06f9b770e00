// A headless program for the Manager screens: the fixture universe and teams
// of the engine tests, a program directory and a CD with the screens'
// pictures and palettes, a kit with small fonts and sprite sets, and a screen
// table holding the Manager screens at their numbers.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "generic/runner.h"
#include "main/manager/layout.h"
#include "main/manager/manager.h"
#include "main/shell/shell.h"
#include "platform/codec.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "tests/generic/kit_fixture.h"
#include "tests/main/engine/engine_fixture.h"

namespace vb::manager_test {

namespace fs = std::filesystem;

// The array is indexed by screen number, so a number used here must stay below 92; the early
// starter screen at 91 takes the last place. Entries without an assignment stay value-initialized.
inline std::array<ScreenDescriptor, 92> manager_screen_table() {
    std::array<ScreenDescriptor, 92> t{};
    t[BATTING_ORDER_SCREEN] = batting_order_screen();
    t[STARTING_DEFENSE_SCREEN] = starting_defense_screen();
    t[ROTATION_SCREEN] = rotation_screen();
    t[EARLY_ROTATION_SCREEN] = early_rotation_screen();
    t[PLAYER_ROSTER_SCREEN] = player_roster_screen();
    t[PITCHING_STAFF_SCREEN] = pitching_staff_screen();
    t[MANAGER_PROFILE_SCREEN] = manager_profile_screen();
    t[STARTING_PITCHER_SCREEN] = starting_pitcher_screen();
    t[EARLY_STARTING_PITCHER_SCREEN] = early_starting_pitcher_screen();
    return t;
}

// A test first copies a team into place with edit or by assignment, then calls start, and only
// then runs a screen, because the platform, kit and runner do not exist before start. The kit is
// handed the screen table there, so a derived fixture puts its additional screens in before that
// call.
struct ManagerScreens : ::testing::Test {
    fs::path root;
    ProgramState state;
    std::array<ScreenDescriptor, 92> screens = manager_screen_table();
    std::unique_ptr<Platform> platform;
    FontTables fonts{};
    SpriteSets sprites{};
    RunnerState runner_state{};
    MenuBar menus;
    Sound sound;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<ScreenRunner> r;
    std::vector<std::string> boxes;
    std::vector<int> entered;
    ShellState shell;

    void SetUp() override {
        // mkdtemp overwrites the X characters in place, so it needs this writable string, which
        // afterwards holds the real directory name.
        std::string templ = (fs::temp_directory_path() / "vb-manager-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ;
        fs::create_directories(root / "prog" / "extras30");
        fs::create_directories(root / "prog" / "teams30" / "fixture");
        fs::create_directories(root / "cd" / "scrns30");
        for (const char* name : {"manager.pal", "season.pal", "action.pal", "league.pal"}) {
            std::vector<char> pal(768, 20);
            std::ofstream(root / "prog" / "extras30" / name, std::ios::binary).write(pal.data(), 768);
        }
        // One picture of a single pixel value is encoded once and written under the number of each
        // picture the screens load.
        const std::vector<u8> pixels(kScreenBytes, 3);
        const auto cmp = make_cmp_file(pixels, kScreenWidth, kScreenHeight);
        for (int n : {8, 53, 54, 55, 56, 57, 58, 59, 193, 194, 195, 196, 197, 198}) {
            std::ofstream(root / "cd" / "scrns30" / picture_name(n), std::ios::binary)
                .write(reinterpret_cast<const char*>(cmp.data()), static_cast<std::streamsize>(cmp.size()));
        }
        enginetest::make_fixture_state(state);
        state.program_dir = root / "prog";
        state.cd_root = root / "cd";
        // A fatal error becomes an exception, so it ends the running test with its text.
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        fonts.bitmap[0] = kit_test::test_bitmap_font(8);
        fonts.bitmap[1] = kit_test::test_bitmap_font(10);
        // The remaining bitmap fonts get a single blank glyph of 4 by 6 pixels, hence the 24 zero
        // bytes, with the font height set to match.
        for (int n = 2; n < BITMAP_FONTS; ++n) {
            fonts.bitmap[n].glyphs.push_back(*make_bitmap_glyph(4, 6, std::vector<u8>(24, 0)));
            fonts.bitmap[n].height = 6;
        }
        for (int n = 0; n < SPRITE_FONTS; ++n) fonts.sprite[n] = kit_test::test_sprite_font(n);
        EXPECT_TRUE(add_sprite_set(sprites, 0, serialize_sprite_frames(kit_test::misc_frames())));
        EXPECT_TRUE(add_sprite_set(sprites, 1, serialize_sprite_frames(kit_test::misc2_frames())));
        set_viewed_pitcher_hand(state, 0);
        close_manager_screens(state);
    }
    void TearDown() override {
        close_manager_screens(state);
        // start left a plain pointer to the runner in the state. The runner is declared after the
        // state and is therefore destroyed before it, so the pointer is cleared while both still
        // exist.
        state.runner = nullptr;
        fs::remove_all(root);
    }

    // The edited team: the visitors (no designated hitter) or the home team
    // (with him).
    void edit(bool with_dh) { *state.user_team = with_dh ? *state.home_team : *state.visiting_team; }
    TeamRecord& team() { return *state.user_team; }

    // The order follows the dependencies: the kit takes the platform, the runner takes the kit,
    // and the state gets the runner's address. A test may call this again for another run, which
    // replaces all three, while boxes and entered go on growing. A run still waiting when the
    // script is used up ends with ScriptExhausted.
    void start(std::vector<InputEvent> script, long idle_limit = 2000) {
        platform = Platform::create_headless(std::move(script), idle_limit);
        kit = std::make_unique<Kit>(Kit{*platform, fonts, sprites, runner_state, &state, screens});
        r = std::make_unique<ScreenRunner>(ScreenRunner{*kit, menus, sound, state});
        r->shell = &shell;
        state.runner = r.get();
        init_mouse_pointer(platform->screen(), standard_arrow(*kit));
        // Message boxes are only recorded, as the two texts joined by a slash.
        r->message_box = [this](std::string_view a, std::string_view b) {
            boxes.push_back(std::string(a) + "/" + std::string(b));
        };
        // Keeps the screen numbers in order of entry, so a test can compare the whole path, such
        // as 9, 91, 9.
        r->screen_entered = [this](int n) { entered.push_back(n); };
        start_digital_sound(sound, nullptr);
    }

    // A left click on element e of screen n.
    std::vector<InputEvent> click(int n, int e) const {
        int x = 0, y = 0;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; a missing
        // element fails the test, but the events are still returned.
        EXPECT_TRUE(element_centre(screens[static_cast<std::size_t>(n)], e, x, y)) << "element " << e;
        return {InputEvent::move(x, y), InputEvent::press(), InputEvent::release()};
    }
    // Joins the events of the clicks in list order, three for each element: {0, 1, 2, 24} gives
    // twelve events.
    std::vector<InputEvent> clicks(int n, std::initializer_list<int> elements) const {
        std::vector<InputEvent> out;
        for (int e : elements) {
            auto c = click(n, e);
            out.insert(out.end(), c.begin(), c.end());
        }
        return out;
    }

    // The saved team file of the edited team.
    std::unique_ptr<TeamRecord> saved_team() const {
        std::string stem(state.user_team->stem.view());
        // The file name is the stem in lower case, so VIS is read from vis.t30. The cast to
        // unsigned char is needed because tolower is undefined for negative values.
        for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const fs::path path = root / "prog" / "teams30" / "fixture" / (stem + ".t30");
        std::ifstream in(path, std::ios::binary);
        if (!in) return nullptr;
        auto t = std::make_unique<TeamRecord>();
        in.read(reinterpret_cast<char*>(t.get()), sizeof *t);
        // A file shorter than the record counts as no file, so a caller tests one pointer for both
        // failures.
        return in.gcount() == sizeof *t ? std::move(t) : nullptr;
    }
};

}  // namespace vb::manager_test
