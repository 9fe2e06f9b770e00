// A headless league program for the hand-over flows: a generated universe
// with its season on disk, a CD with the screens' pictures and the all-time
// era averages, a kit with small fonts and sprite sets, and a screen table
// holding the hand-over screens and the starting pitcher screens.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "generic/files.h"
#include "generic/runner.h"
#include "main/era/eras.h"
#include "main/handover/handover.h"
#include "main/manager/layout.h"
#include "main/manager/manager.h"
#include "platform/codec.h"
#include "platform/dosfs.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/pointer.h"
#include "tests/generic/kit_fixture.h"
#include "tools/lib/seasonrun.h"

namespace vb::flow_test {

namespace fs = std::filesystem;

// The table is indexed by screen number, and entries not assigned here stay value-initialised.
// FlowTest::click takes its element positions from this table, so a test that clicks on or enters
// another screen needs that descriptor added here.
inline std::array<ScreenDescriptor, 92> flow_screen_table() {
    std::array<ScreenDescriptor, 92> t{};
    t[PREGAME_OPTIONS_SCREEN] = pregame_options_screen();
    t[LINEUP_CARDS_SCREEN] = lineup_cards_screen();
    t[GAME_BATTING_ORDER_SCREEN] = game_batting_order_screen();
    t[GAME_DEFENSE_SCREEN] = game_defense_screen();
    t[LOAD_GAME_SCREEN] = load_game_screen();
    t[CONFIGURATION_SCREEN] = configuration_screen();
    t[TIME_MACHINE_SCREEN] = time_machine_screen();
    t[STARTING_PITCHER_SCREEN] = starting_pitcher_screen();
    t[EARLY_STARTING_PITCHER_SCREEN] = early_starting_pitcher_screen();
    return t;
}

// A file that cannot be opened gives an empty vector, not an error.
inline std::vector<u8> file_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

// SetUp writes the files and fills the state; a test then adjusts the state, calls start with its
// input script and runs a screen on r. The order of the members matters: the runner refers to the
// kit and the kit to the platform, fonts and sprites, so destruction in reverse order removes the
// users first.
struct FlowTest : ::testing::Test {
    fs::path dir;
    ProgramState state;
    std::array<ScreenDescriptor, 92> screens = flow_screen_table();
    std::unique_ptr<Platform> platform;
    FontTables fonts{};
    SpriteSets sprites{};
    RunnerState runner_state{};
    MenuBar menus;
    Sound sound;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<ScreenRunner> r;
    // Both lists keep growing if start is called again, so a test with several runs clears them
    // when it wants only the latest.
    std::vector<std::string> boxes;
    std::vector<int> entered;

    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so it needs a modifiable string and not a
        // literal.
        std::string templ = (fs::temp_directory_path() / "vb-flow-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        dir = templ;
        state.headless = true;
        SeasonRunOptions options;
        // A fixed seed gives each test the same generated teams and schedule.
        options.seed = 21;
        options.games = 20;
        std::string error;
        ASSERT_TRUE(prepare_generated_season(state, dir, options, error)) << error;
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        fs::create_directories(dir / "extras30");
        fs::create_directories(dir / "data30");
        fs::create_directories(state.cd_root / "scrns30");
        fs::create_directories(state.cd_root / "data30");
        for (const char* name : {"action.pal", "league.pal", "gmc.pal", "season.pal", "manager.pal", "util.pal",
                                 "exchange.pal", "mainmenu.pal", "ground.pal", "trophy.pal", "editcolo.pal",
                                 "timemach.pal", "stadhist.pal"}) {
            // A palette is 256 colours of three bytes, 768 in all. The value 20 lies within the
            // VGA's range of 0 to 63.
            std::vector<char> pal(768, 20);
            // The stream is a temporary, so the file is flushed and closed at the end of the
            // statement, before anything reads it.
            std::ofstream(dir / "extras30" / name, std::ios::binary).write(pal.data(), 768);
        }
        const std::vector<u8> pixels(kScreenBytes, 3);
        const auto cmp = make_cmp_file(pixels, kScreenWidth, kScreenHeight);
        // One picture, filled with colour 3, serves for these numbers; the tests check behaviour
        // and not the artwork.
        for (int n : {5, 6, 8, 23, 53, 54, 55, 71, 108, 196, 197, 198}) {
            std::ofstream(state.cd_root / "scrns30" / picture_name(n), std::ios::binary)
                .write(reinterpret_cast<const char*>(cmp.data()), static_cast<std::streamsize>(cmp.size()));
        }
        EraAverages all_time{};
        for (auto& hand : all_time.rate)
            for (auto& side : hand)
                for (int i = 0; i < 8; ++i) side[i] = static_cast<std::uint32_t>(400 + 100 * i);
        const std::array<EraAverages, 1> sets = {all_time};
        const auto bytes = encode_era_averages_file(sets);
        std::ofstream(state.cd_root / "data30" / "atave.stk", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

        fonts.bitmap[0] = kit_test::test_bitmap_font(8);
        fonts.bitmap[1] = kit_test::test_bitmap_font(10);
        for (int n = 2; n < BITMAP_FONTS; ++n) {
            // The remaining fonts get a single blank glyph of 4 by 6, hence the 24 zero bytes.
            fonts.bitmap[n].glyphs.push_back(*make_bitmap_glyph(4, 6, std::vector<u8>(24, 0)));
            fonts.bitmap[n].height = 6;
        }
        for (int n = 0; n < SPRITE_FONTS; ++n) fonts.sprite[n] = kit_test::test_sprite_font(n);
        EXPECT_TRUE(add_sprite_set(sprites, 0, serialize_sprite_frames(kit_test::misc_frames())));
        EXPECT_TRUE(add_sprite_set(sprites, 1, serialize_sprite_frames(kit_test::misc2_frames())));
        close_manager_screens(state);
    }
    void TearDown() override {
        close_manager_screens(state);
        // The state holds a plain pointer to the runner and, being declared earlier, is destroyed
        // after it, so the pointer is cleared here.
        state.runner = nullptr;
        fs::remove_all(dir);
    }

    // Builds a new platform, kit and runner around the script, in that order, as each is made from
    // the one before. State and files are kept, so a second call continues from what the first run
    // left.
    void start(std::vector<InputEvent> script, long idle_limit = 4000) {
        platform = Platform::create_headless(std::move(script), idle_limit);
        kit = std::make_unique<Kit>(Kit{*platform, fonts, sprites, runner_state, &state, screens});
        // Message boxes are recorded with their lines joined by "/": three lines from the kit
        // here, two from the runner's own hook below.
        kit->message_box_shown = [this](std::string_view a, std::string_view b, std::string_view c) {
            boxes.push_back(std::string(a) + "/" + std::string(b) + "/" + std::string(c));
        };
        r = std::make_unique<ScreenRunner>(ScreenRunner{*kit, menus, sound, state, {}, {}, {}, {}, nullptr});
        state.runner = r.get();
        init_mouse_pointer(platform->screen(), standard_arrow(*kit));
        r->message_box = [this](std::string_view a, std::string_view b) {
            boxes.push_back(std::string(a) + "/" + std::string(b));
        };
        r->screen_entered = [this](int n) { entered.push_back(n); };
        start_digital_sound(sound, nullptr);
    }

    // Makes a move, a press and a release at the element's centre. It needs only the screen table,
    // so scripts can be built before start is called.
    std::vector<InputEvent> click(int n, int e) const {
        int x = 0, y = 0;
        EXPECT_TRUE(element_centre(screens[static_cast<std::size_t>(n)], e, x, y)) << "screen " << n << " element " << e;
        return {InputEvent::move(x, y), InputEvent::press(), InputEvent::release()};
    }
    // Clicks in turn, each (screen, element).
    std::vector<InputEvent> clicks(std::initializer_list<std::pair<int, int>> list) const {
        std::vector<InputEvent> out;
        for (auto [n, e] : list) {
            auto c = click(n, e);
            out.insert(out.end(), c.begin(), c.end());
        }
        return out;
    }

    fs::path team_path(std::string_view stem) const {
        return resolve_dos_path(dir, "teams30\\" + current_universe_name(state) + "\\" + std::string(stem) + ".t30");
    }
    std::string stem_of(u8 code) const {
        // Bit 5 of a team code selects the league and the low five bits the team: 0x23 is team 3
        // of league 1, 0x05 team 5 of league 0.
        return state.universe->league[(code & 0x20) ? 1 : 0].team_stems[code & 0x1F].str();
    }
};

}  // namespace vb::flow_test
