/*
 * Loads driver files, works through the video card list and runs the picture test and the
 * detection against a scripted text page. Driver files go into the run's directory and keys are
 * queued before the call under test, which consumes both while it runs. A before_key hook looks at
 * the page between keys, so text that is gone by the end can still be checked. Outcomes are then
 * read from the run's state, the page and the returned flag.
 */
#include "setup/video_config.h"

#include <gtest/gtest.h>

#include "platform/headless.h"
#include "setup/svga_detect.h"
#include "setup_fixture.h"
#include "simulated_vga.h"

namespace vb {
namespace {

using namespace testing_setup;

// The numbers given to make_svga_driver_file decide the case: 0x00FF where the accepted files have
// 0x0100 gives 8005, and a last number of 0 or 3 gives 8006 where 16 passes. A name that climbs
// out of the directory gets the same 8001 as a file that is not there, while a leading ".\\" and
// upper case are accepted.
TEST(VideoDriverLoader, CodesForMissingEmptyUnsignedOldAndUnusableFiles) {
    SetupRun run;
    const fs::path dir = run.dir.path();
    auto unsigned_file = make_svga_driver_file("x");
    // One changed byte in an otherwise well-formed file is enough for code 8004.
    unsigned_file[16] = 'X';
    write_bytes(dir / "empty.mgd", {});
    write_bytes(dir / "unsigned.mgd", unsigned_file);
    write_bytes(dir / "old.mgd", make_svga_driver_file("old", 0x00FF, 64));
    write_bytes(dir / "zero.mgd", make_svga_driver_file("zero", 0x0100, 0));
    write_bytes(dir / "three.mgd", make_svga_driver_file("three", 0x0100, 3));
    write_bytes(dir / "good.mgd", make_svga_driver_file("good", 0x0100, 16));
    write_bytes(dir / "vesa.mgd", make_svga_driver_file("VESA BIOS SVGA", 0x0100, 0xFF));
    const struct {
        const char* file;
        int code;
    } cases[] = {
        {"none.mgd", 8001},     {"..\\x.mgd", 8001},    {"empty.mgd", 8002}, {"unsigned.mgd", 8004},
        {"old.mgd", 8005},      {"zero.mgd", 8006},     {"three.mgd", 8006}, {"GOOD.MGD", 1},
        {".\\vesa.mgd", 1},
    };
    // The cases share one state, so accepted drivers accumulate and the last accepted one,
    // vesa.mgd, determines the granularity checked after the loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(load_video_driver(*run.state, c.file), c.code);
    }
    // Only the two cases with code 1 may leave an entry; the seven refused ones must add nothing.
    EXPECT_EQ(run.state->loaded_drivers.size(), 2u);
    EXPECT_EQ(run.state->bank.granularity, 64);  // the VESA BIOS's window granularity

    // A VESA BIOS whose window granularity bank switching cannot use.
    SimulatedVga vga;
    vga.vesa_units = 16;
    vga.vesa_mode_granularity = 48;
    // The run is given the adapter's address, so the adapter is declared first and is destroyed
    // after the run.
    SetupRun odd(&vga);
    write_bytes(odd.dir.path() / "vesa.mgd", make_svga_driver_file("VESA BIOS SVGA", 0x0100, 0xFF));
    EXPECT_EQ(load_video_driver(*odd.state, "vesa.mgd"), 8006);
}

TEST(VideoCardList, WithoutDriverFilesOnlyTheDetectionRowIsShown) {
    SetupRun run;
    // With an existing configuration Escape leaves the list. On a first run it would be ignored,
    // and the single queued key would not end the call.
    run.state->config_existed = true;
    run.keys({kEsc});
    EXPECT_FALSE(configure_video(*run.state));
    EXPECT_EQ(run.page.text_at(6, 7, 26), kAutoDetectRow);
    EXPECT_EQ(run.page.attr_at(5, 7), 0xF1);
    EXPECT_EQ(run.page.text_at(6, 8, 10), std::string(10, ' '));
    EXPECT_EQ(run.page.text_at(45, 8, 24), "Please select your video");
}

TEST(VideoCardList, ARejectedTestStoresNothingAndAnAcceptedOneStoresTheRow) {
    SetupRun run;
    install_setup_files(run.dir.path());
    // Rows: Auto-Detect, then the drivers by file name: headless, vesa, window.
    run.keys({kDown, kDown, kDown, kEnter, kEnter, kEnter, k('n')});
    // The hook sees the question in both rounds, before 'n' and before 'y', so an early store in
    // either one would be caught.
    run.page.before_key = [&](const TextPage& page) {
        if (page.text_at(22, 11, 34) == "Did the test picture look correct?") {
            EXPECT_EQ(run.state->config.video_driver.str(), "");  // not stored before the answer
        }
    };
    run.keys({kDown, kDown, kDown, kEnter, kEnter, kEnter, k('y')});
    ASSERT_TRUE(configure_video(*run.state));
    EXPECT_EQ(run.state->config.video_driver.str(), "window.mgd");
    EXPECT_EQ(run.state->config.video_memory, 512);
    EXPECT_EQ(run.state->config.granularity, 64);
    ASSERT_EQ(run.state->drivers.size(), 3u);
    // The Auto-Detect row has no entry in drivers, so index 1 is vesa.mgd, the second file by
    // name.
    EXPECT_EQ(run.state->drivers[1].display_name, "VESA BIOS SVGA");
    EXPECT_EQ(run.state->drivers[1].granularity_word, 0x00FF);
    EXPECT_EQ(run.page.keys_left(), 0u);
}

TEST(VideoCardList, EscapeIsIgnoredOnAFirstRun) {
    SetupRun run;
    install_setup_files(run.dir.path());
    // Escape does nothing; F1 runs the detection (the VESA BIOS here).
    run.keys({kEsc, kF1, kEnter});
    std::string detected;
    run.page.before_key = [&](const TextPage& page) {
        // The empty() test keeps the first text seen. The width of 23 is "Detected " with 9
        // characters plus the 14 of the name.
        if (page.text_at(22, 12, 10) == "Press 'Y' " && detected.empty()) detected = page.text_at(32, 11, 23);
    };
    run.keys({k('y'), kEnter, kEnter, k('y')});
    ASSERT_TRUE(configure_video(*run.state));
    // "Detected %s" is centred on the name: 14 characters start at column 32.
    EXPECT_EQ(detected, "Detected VESA BIOS SVGA");
    // A detected driver is stored with the ".\\" prefix, whereas one picked from its row is stored
    // under the bare file name.
    EXPECT_EQ(run.state->config.video_driver.str(), ".\\vesa.mgd");
    EXPECT_EQ(run.state->config.video_memory, 1024);
    EXPECT_EQ(run.state->config.granularity, 64);
}

TEST(VideoCardTest, TheTestPictureReachesTheDisplayBankByBank) {
    SetupRun run;
    install_setup_files(run.dir.path());
    // The first Enter falls on the Auto-Detect row and does what F1 does in the test above; the
    // other five keys are the same.
    run.keys({kEnter, kEnter, k('y'), kEnter, kEnter, k('y')});
    ASSERT_TRUE(configure_video(*run.state));
    auto* display = dynamic_cast<HeadlessDisplay*>(run.state->test_display.get());
    ASSERT_NE(display, nullptr);
    const auto pixels = test_picture_pixels();
    // Only the picture's length is compared, so display memory beyond it may hold anything.
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), display->video().begin()));
    EXPECT_EQ(display->palette(), test_picture_palette());
    EXPECT_EQ(run.state->bank.switches, 5);  // banks 0 to 4
}

TEST(VideoCardTest, AMissingPictureEndsTheTestAsNotAccepted) {
    SetupRun run;
    // The driver file is present but install_setup_files is not called, so the first call fails on
    // the picture and the second on the driver itself. One Enter is queued for each call.
    write_bytes(run.dir.path() / "window.mgd", make_svga_driver_file(kWindowDriverName));
    run.keys({kEnter});
    EXPECT_FALSE(test_video_driver(*run.state, "window.mgd"));
    run.keys({kEnter});
    EXPECT_FALSE(test_video_driver(*run.state, "missing.mgd"));
    EXPECT_EQ(run.state->config.video_driver.str(), "");
}

TEST(VideoCardDetection, NoChipSendsTheUserBackToTheList) {
    SimulatedVga nothing;
    SetupRun run(&nothing);
    run.keys({kEnter});
    std::string shown;
    run.page.before_key = [&](const TextPage& page) {
        // Attribute 0x4F, bright white on red, tells that the message is up; without that
        // condition the first page seen would be captured instead.
        if (shown.empty() && page.attr_at(30, 11) == 0x4F) shown = page.text_at(30, 11, 18) + "|" + page.text_at(21, 12, 35);
    };
    run.keys({kEnter});
    VideoChoice choice;
    EXPECT_FALSE(auto_detect_video(*run.state, choice));
    EXPECT_EQ(shown, "No SVGA card found|Press a key to select from the list");
    EXPECT_TRUE(choice.driver_file.empty());
}

}  // namespace
}  // namespace vb
