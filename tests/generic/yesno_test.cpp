/*
 * Drives ask_yes_no from scripted mouse and key events and checks its return code and what it
 * leaves on the back buffer. The fixture writes a picture and an overlay into a temporary CD root,
 * fills the yes/no entry of the screen table and hangs a runner on state. Events have to be queued
 * before the question is asked, because the call returns with the answer.
 */
#include "generic/yesno.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <memory>

#include "generic/kit_fixture.h"
#include "generic/runner.h"
#include "platform/codec.h"
#include "platform/headless.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

void write(const fs::path& p, const std::vector<u8>& v) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(v.data()), static_cast<std::streamsize>(v.size()));
}

// The kit's test fonts and frames, picture 0 in colour 20 and the question
// overlay in colour 200 (its corner transparent).
struct YesNo : kit_test::KitTest {
    fs::path root;
    std::array<ScreenDescriptor, 92> screens{};
    MenuBar menus;
    Sound sound;
    std::unique_ptr<ScreenRunner> r;
    std::vector<int> entered;

    YesNo() {
        // mkdtemp overwrites the XXXXXX in place, so templ holds the real directory name only
        // after the call.
        std::string templ = (fs::temp_directory_path() / "vb-yesno-XXXXXX").string();
        EXPECT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ;
        write(root / "scrns30" / picture_name(0),
              make_cmp_file(std::vector<u8>(kScreenBytes, 20), kScreenWidth, kScreenHeight));
        std::vector<u8> box(368 * 150, 200);
        box[0] = 255;
        write(root / "ovrlys30" / picture_name(11), make_cmp_file(box, 368, 150, 255));
        state.cd_root = root;
        // Throwing makes a fatal error end the test as a failure with its text.
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        screens[YES_NO_SCREEN] = yes_no_screen();
        kit.screens = screens;
        r = std::make_unique<ScreenRunner>(ScreenRunner{kit, menus, sound, state, {}, {}, {}, {}, nullptr});
        r->screen_entered = [this](int n) { entered.push_back(n); };
        // ask_yes_no is handed state and no runner, so state carries a raw pointer while r keeps
        // ownership.
        state.runner = r.get();
    }
    ~YesNo() override { fs::remove_all(root); }
    void script(std::vector<InputEvent> events) { input().append(events); }
    // Press and release carry no coordinates, so the move has to come first to place them.
    static std::vector<InputEvent> click(int x, int y) {
        return {InputEvent::move(x, y), InputEvent::press(), InputEvent::release()};
    }
};

// The three scripts form one queue and each question must take just its own part: a click at x 270
// is yes, one at x 360 is no, and the three keys give 6. An event too many taken by one call would
// shift the answers after it.
TEST_F(YesNo, YesNoAndTheMenuBarAnswerTheQuestion) {
    script(click(270, 240));
    script(click(360, 240));
    script({InputEvent::key(27), InputEvent::key(584), InputEvent::key(13)});
    EXPECT_EQ(ask_yes_no(state, "Save the new alignment?", "", ""), RESULT_DONE);
    EXPECT_EQ(ask_yes_no(state, "a", "b", "c"), RESULT_NO);
    // Exit to System chosen from the menu bar leaves the box with its code.
    EXPECT_EQ(ask_yes_no(state, "a", "", ""), 6);
    EXPECT_EQ(menus.mask[MENU_HELP], static_cast<std::uint32_t>(ALL_ITEMS));
}

TEST_F(YesNo, AQuestionBeforeAnyScreenStandsOnPictureZeroAndF10DoesNothing) {
    script({InputEvent::key(RESULT_HELP), InputEvent::key(13)});
    script(click(270, 240));
    ASSERT_EQ(runner.screen_number, NO_SCREEN);
    EXPECT_EQ(ask_yes_no(state, "do you really want to", "ERASE THIS UNIVERSE?", ""), RESULT_DONE);
    // Comparing the whole list also shows that the box was entered once and that no other screen
    // came before it.
    EXPECT_EQ(entered, std::vector<int>{YES_NO_SCREEN});
    EXPECT_EQ(screen().background_buffer()[0], 20);
    EXPECT_EQ(back_at(140, 140), 200);
    EXPECT_EQ(back_at(136, 130), 20);  // the overlay's transparent corner
    // The first line in colour 6 (the test font lights each glyph's first column).
    int lit = 0;
    // The box spans x 136 to 503, so the scan stays 10 pixels inside either edge.
    for (int x = 146; x < 494; ++x)
        for (int y = 150; y < 170; ++y) lit += back_at(x, y) == 6;
    EXPECT_GT(lit, 0);
}

}  // namespace
}  // namespace vb
