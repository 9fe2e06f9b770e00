/*
 * Runs whole screens through the screen runner on a headless platform with scripted input. A
 * temporary directory supplies the palettes and one picture, and a scripted key callback records
 * the events it receives and hands back prepared results that keep or end the screen. Each test
 * calls start() before run_screen, since the platform, the kit and the runner are built there.
 * Results are read from the recorded events, the runner state and the palette uploads of the
 * headless display.
 */
#include "generic/runner.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "generic/font.h"
#include "generic/sprites.h"
#include "platform/codec.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// What the test screens' key callbacks do: the events they saw, and a list of
// results to give (the last one repeats).
std::vector<int> g_events;
std::vector<int> g_results;
std::size_t g_turn = 0;

int scripted_key(ProgramState&, int event) {
    g_events.push_back(event);
    // Past the end of the list the last result repeats, so a list ending in 0 ends the screen
    // whatever follows. The list must not be empty, or size() - 1 wraps around.
    const int r = g_results[std::min(g_turn, g_results.size() - 1)];
    ++g_turn;
    return r;
}

// Screens that show no statistics leave only the music item of the Opt menu.
void plain_draw(ProgramState& state) { mask_opt_for_plain_screen(state.runner->menus); }

// One text field at (100, 100), 50 x 20.
constexpr std::array<ScreenPicture, 2> kPictures = {{{PICTURE_FULL_SCREEN, 0}, {0, 0}}};
// The second number is an index into kData, where the field's values begin at 1; index 0 belongs
// to the picture. An entry of zeros ends either list.
constexpr std::array<ScreenElement, 2> kElements = {{{ELEMENT_FIELD, 1}, {0, 0}}};
constexpr std::array<std::uint16_t, 7> kData = {1, 0xFFFF, 100, 100, 50, 20, 0xFFFF};

class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "vb-runner-XXXXXX").string();
        // mkdtemp replaces the X's in the string itself, so root can be taken from it only after
        // the call.
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ;
        fs::create_directories(root / "prog" / "extras30");
        fs::create_directories(root / "cd" / "scrns30");
        for (const char* name : {"season.pal", "league.pal", "park.pal", "action.pal"}) {
            // 256 colours of three bytes, all 30, a value the fade test finds again in the
            // display's palette.
            std::vector<char> pal(768, 30);
            std::ofstream(root / "prog" / "extras30" / name, std::ios::binary).write(pal.data(), 768);
        }
        const std::vector<u8> pixels(kScreenBytes, 7);
        const auto cmp = make_cmp_file(pixels, kScreenWidth, kScreenHeight);
        std::ofstream(root / "cd" / "scrns30" / "stand3.cmp", std::ios::binary)
            .write(reinterpret_cast<const char*>(cmp.data()), static_cast<std::streamsize>(cmp.size()));
        state.program_dir = root / "prog";
        state.cd_root = root / "cd";
        state.system = std::make_unique<SystemRecord>();
        // Turns a fatal error into an exception the test can catch.
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };

        for (int n : {0, 1, 15, 30}) {  // palettes 3, 3, stadium, 3
            screens[static_cast<std::size_t>(n)] = ScreenDescriptor{kPictures, kElements, kData, plain_draw, nullptr, scripted_key};
        }
        // These are globals and outlive a test, so they are reset before the next one.
        g_events.clear();
        g_results = {0};
        g_turn = 0;
    }
    void TearDown() override { fs::remove_all(root); }

    // The order counts: the kit is built on the platform and the runner on the kit, and
    // state.runner must point to the runner before a screen is drawn, because plain_draw reaches
    // the menus through it.
    void start(std::vector<InputEvent> script) {
        platform = Platform::create_headless(std::move(script), 0);
        kit = std::make_unique<Kit>(Kit{*platform, fonts, sprites, runner_state, &state, screens});
        r = std::make_unique<ScreenRunner>(ScreenRunner{*kit, menus, sound, state});
        state.runner = r.get();
        init_mouse_pointer(platform->screen(), standard_arrow(*kit));
        r->message_box = [this](std::string_view a, std::string_view b) {
            boxes.push_back(std::string(a) + "/" + std::string(b));
        };
        start_digital_sound(sound, nullptr);
    }
    int fades() const {
        // Every fade uploads all 256 colours 24 times.
        int whole = 0;
        // Partial uploads are left out, and the division drops an unfinished fade: 48 full uploads
        // are two fades.
        for (const auto& u : platform->headless_display()->palette_uploads()) whole += (u.count == 256);
        return whole / 24;
    }

    fs::path root;
    ProgramState state;
    std::array<ScreenDescriptor, 92> screens{};
    // Members are destroyed in reverse order, so the runner and the kit go before the platform
    // they were built on.
    std::unique_ptr<Platform> platform;
    FontTables fonts{};
    SpriteSets sprites{};
    RunnerState runner_state{};
    MenuBar menus;
    Sound sound;
    std::unique_ptr<Kit> kit;
    std::unique_ptr<ScreenRunner> r;
    std::vector<std::string> boxes;
};

TEST_F(Runner, StayResultsKeepTheScreenAndOthersEndIt) {
    start({});
    // The two results with 0x4000 set keep the screen up for another event; the 0 ends it and
    // becomes the return value, which makes three events.
    g_results = {0x4001, 0x4000, 0};
    EXPECT_EQ(run_screen(*r, 0), 0);
    EXPECT_EQ(g_events.size(), 3u);
    EXPECT_EQ(runner_state.screen_number, 0);
    EXPECT_EQ(run_screen(*r, 29), RESULT_NO);  // no screen has this number
    // The picture went into the back and the background buffer.
    EXPECT_EQ(platform->screen().background_buffer()[1000], 7);
}

TEST_F(Runner, SamePaletteInARowDoesNotFadeAndTheStadiumPaletteAlwaysDoes) {
    start({});
    r->stadium_palette_stem = "park";
    run_screen(*r, 0);
    const int after_first = fades();
    EXPECT_EQ(after_first, 2);  // out, then in after drawing
    // Screens 1 and 30 use the same palette as screen 0, so the number stays at 2. Screen 15 then
    // fades out and in on both runs, which adds 4.
    run_screen(*r, 1);
    run_screen(*r, 30);
    EXPECT_EQ(fades(), after_first);
    run_screen(*r, 15);
    run_screen(*r, 15);
    EXPECT_EQ(fades(), after_first + 4);
    EXPECT_EQ(platform->display().palette()[0], 30);
}

TEST_F(Runner, HotKeysArePolledAwayAndStatViewsPassedOn) {
    start({InputEvent::key(571), InputEvent::key(573), InputEvent::key(577), InputEvent::key('a')});
    g_results = {0x4000, 0x4000, 0x4000, 0};
    // The screen greys "Player Info...F1": F1 does nothing.
    state.system->music = 1;
    run_screen(*r, 0);
    // The four keys give four events in turn: 571 and 577 are swallowed and arrive as 0, while 573
    // and 'a' reach the callback.
    EXPECT_EQ(g_events, (std::vector<int>{0, 573, 0, 'a'}));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(runner_state.stat_view, 1);
    EXPECT_EQ(state.system->music, 0);
}

TEST_F(Runner, ClicksOnElementsOnlyAndHeldButtons) {
    start({InputEvent::move(300, 300), InputEvent::press(), InputEvent::release(), InputEvent::move(120, 110),
           InputEvent::press(kRightButton), InputEvent::release(kRightButton)});
    g_results = {0x4000, 0x4000, 0x4000, 0x4000, 0x4000, 0};
    // One event per scripted input: the left press and release at (300, 300) give held and then 0,
    // while the right button over the field at (120, 110) gives held and then the right click.
    run_screen(*r, 0);
    // Off every element a click is no event; on the field a right click is 570.
    EXPECT_EQ(g_events, (std::vector<int>{0, EVENT_BUTTON_HELD, 0, 0, EVENT_BUTTON_HELD, EVENT_RIGHT_CLICK}));
    EXPECT_EQ(runner_state.current_element, 0);
}

TEST_F(Runner, AMissingPaletteIsFatal) {
    // Without the file the first palette load calls the fatal handler, which throws here.
    fs::remove(root / "prog" / "extras30" / "season.pal");
    start({});
    EXPECT_THROW(run_screen(*r, 0), std::runtime_error);
}

}  // namespace
}  // namespace vb
