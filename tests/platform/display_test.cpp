// The headless display, palettes and fades, PCX and PNG output, driver files.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/display.h"
#include "platform/headless.h"
#include "platform/image_files.h"
#include "platform/palette.h"
#include "platform/screen.h"
#include "tests/temp_dir.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

using test_support::TempDir;

// A file that cannot be opened reads as an empty vector, not as an error, so a size or content
// check is needed to notice it.
std::vector<u8> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The values stay within the 0 to 63 range of VGA colours. Entry 1 is 7, the number the fade tests
// calculate with.
Palette test_palette() {
    Palette p{};
    for (std::size_t i = 0; i < p.size(); ++i) p[i] = static_cast<u8>((i * 7) % 64);
    return p;
}

// A run is written as 0xC0 plus its length, at most 63, followed by the colour. So 200 pixels
// become three runs of 63 and one of 11, which is 0xCB. A single pixel below 0xC0 stands for
// itself, but from 0xC0 up it would read as a run length and needs a run of 1. Of 64 equal pixels,
// the last is left over as a plain byte.
TEST(PcxRows, RunLengthBytes) {
    struct Case {
        const char* name;
        std::vector<u8> row;
        std::vector<u8> bytes;
    };
    const std::vector<Case> cases = {
        {"200 pixels of colour 5", std::vector<u8>(200, 5), {0xFF, 5, 0xFF, 5, 0xFF, 5, 0xCB, 5}},
        {"a single 0xC5", {0xC5}, {0xC1, 0xC5}},
        {"a single 0xBF", {0xBF}, {0xBF}},
        {"a single 0xC0", {0xC0}, {0xC1, 0xC0}},
        {"two equal", {7, 7}, {0xC2, 7}},
        {"mixed", {1, 2, 2, 3}, {1, 0xC2, 2, 3}},
        {"exactly 63", std::vector<u8>(63, 0), {0xFF, 0}},
        {"64", std::vector<u8>(64, 0), {0xFF, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<u8> out;
        encode_pcx_row(c.row, out);
        EXPECT_EQ(out, c.bytes);
    }
}

TEST(PcxFile, HeaderRowsAndPalette) {
    // 3 x 2: a run never crosses the row end.
    const std::vector<u8> pixels{4, 4, 4, 4, 4, 4};
    Palette pal{};
    pal[0] = 63;
    pal[767] = 1;
    // The height comes before the width in this call.
    const auto f = encode_pcx(2, 3, pixels, pal);
    // The header of 128 bytes, two rows of 2 bytes, the palette marker and 256 colours of 3 bytes.
    ASSERT_EQ(f.size(), 128u + 4 + 1 + 768);
    EXPECT_EQ(f[0], 0x0A);
    EXPECT_EQ(f[1], 5);
    EXPECT_EQ(f[2], 1);
    EXPECT_EQ(f[3], 8);
    EXPECT_EQ(f[8], 2);   // width - 1
    EXPECT_EQ(f[10], 1);  // height - 1
    EXPECT_EQ(f[12], 3);
    EXPECT_EQ(f[14], 2);
    EXPECT_EQ(f[65], 1);
    EXPECT_EQ(f[66], 3);
    // Both rows start a new run of 3, although all six pixels have the same colour.
    EXPECT_EQ(std::vector<u8>(f.begin() + 128, f.begin() + 132), (std::vector<u8>{0xC3, 4, 0xC3, 4}));
    EXPECT_EQ(f[132], 0x0C);
    EXPECT_EQ(f[133], 252);  // 63 x 4
    // The last palette value, 1, is also multiplied by 4.
    EXPECT_EQ(f.back(), 4);
    // The header's 16-colour palette and its filler at the end stay zero; the real colours follow
    // the marker after the pixels.
    EXPECT_TRUE(std::all_of(f.begin() + 16, f.begin() + 64, [](u8 v) { return v == 0; }));
    EXPECT_TRUE(std::all_of(f.begin() + 68, f.begin() + 128, [](u8 v) { return v == 0; }));
}

TEST(Screenshots, NumberedFromZeroAndNeverOverwritten) {
    TempDir dir;
    HeadlessDisplay display;
    Screen screen(display);
    const Palette pal = test_palette();
    for (int i = 0; i < 20; ++i) ASSERT_EQ(screen.save_pcx_screenshot(true, pal, dir.path()), i);
    EXPECT_TRUE(fs::exists(dir.path() / "19.pcx"));
    // An earlier run's shots stay: a new screen counts past them.
    Screen later(display);
    // This file appears after the second screen was made, so a free number has to be looked for
    // when the shot is saved. Its four bytes must survive.
    std::ofstream(dir.path() / "20.pcx") << "keep";
    later.second_buffer()[0] = 9;
    // Numbers 0 to 19 belong to the first screen and 20 to the planted file, which leaves 21.
    EXPECT_EQ(later.save_pcx_screenshot(false, pal, dir.path()), 21);
    EXPECT_EQ(read_file(dir.path() / "20.pcx").size(), 4u);
    EXPECT_EQ(read_file(dir.path() / "0.pcx").size(), read_file(dir.path() / "19.pcx").size());
    // The counter goes on past 255.
    for (int i = 0; i < 240; ++i) later.save_pcx_screenshot(true, pal, dir.path());
    // The 240 further shots start at 22 and end at 261.
    EXPECT_TRUE(fs::exists(dir.path() / "260.pcx"));
    // A shot that cannot be written returns -1 instead of a number.
    EXPECT_EQ(screen.save_pcx_screenshot(true, pal, dir.path() / "missing"), -1);
}

TEST(HeadlessDisplay, KeepsTheFrameAndEveryPaletteUpload) {
    VirtualClock clock;
    HeadlessDisplay display(&clock);
    std::vector<u8> frame(kScreenBytes);
    // The values wrap every 256 bytes while a row has 640, so neighbouring rows differ and a
    // shifted row would show.
    for (std::size_t i = 0; i < frame.size(); ++i) frame[i] = static_cast<u8>(i);
    display.copy_to_video(frame);
    EXPECT_TRUE(std::equal(frame.begin(), frame.end(), display.video().begin()));
    const std::vector<u8> colours{63, 0, 0, 0, 63, 0};
    // Loads two colours of three bytes each, starting at colour 10.
    display.set_palette(colours, 10, 2);
    display.write_vga_palette_ports(test_palette());
    ASSERT_EQ(display.palette_uploads().size(), 2u);
    EXPECT_EQ(display.palette_uploads()[0].first, 10);
    EXPECT_EQ(display.palette_uploads()[0].colours, colours);
    EXPECT_EQ(display.palette_uploads()[1].count, 256);
    EXPECT_EQ(display.retrace_waits(), 1);  // only set_palette waits
    // One retrace wait moved the clock once; writing the palette ports took no time.
    EXPECT_EQ(clock.now_ms(), HeadlessDisplay::kRetraceMs);
    // A palette range past the end loads only the colours that exist.
    display.set_palette(std::vector<u8>(30, 1), 250, 10);
    // Only colours 250 to 255 exist, so six of the ten are loaded.
    EXPECT_EQ(display.palette_uploads().back().count, 6);
}

TEST(HeadlessDisplay, RectangleCopiesAreClipped) {
    HeadlessDisplay display;
    std::vector<u8> source(100 * 10, 8);
    // The source is 100 wide and 10 high, and its target starts at column 600, row 475. Only 40
    // columns and 5 rows fit on the 640 by 480 screen.
    display.copy_rect_to_video(0, 0, 100, source, 600, 475, 100, 10);
    EXPECT_EQ(display.video()[479 * 640 + 639], 8);
    ASSERT_EQ(display.rect_updates().size(), 1u);
    // The fields of Rect run top, left, height, width, while the copy call takes x before y.
    EXPECT_EQ(display.rect_updates()[0], (Rect{475, 600, 5, 40}));
    // From column 90, row 5 of the source only 10 columns and 5 rows remain, so the 50 by 50
    // request shrinks to that.
    display.copy_rect_to_video(90, 5, 100, source, 0, 0, 50, 50);  // past the source's end
    EXPECT_EQ(display.rect_updates().back(), (Rect{0, 0, 5, 10}));
}

TEST(HeadlessDisplay, HistoryStaysBoundedInLongRuns) {
    HeadlessDisplay display;
    const std::vector<u8> source(4, 1);
    // Makes one copy more than the limit. Keeping the column below 600 leaves the rectangles
    // unclipped, so the left edge identifies the copy.
    for (std::size_t i = 0; i <= HeadlessDisplay::kHistoryLimit; ++i)
        display.copy_rect_to_video(0, 0, 2, source, static_cast<int>(i % 600), 0, 2, 2);
    EXPECT_LE(display.rect_updates().size(), HeadlessDisplay::kHistoryLimit);
    // Trimming may drop old entries, but at least half the limit has to remain, and the newest
    // entry must be among them.
    EXPECT_GE(display.rect_updates().size(), HeadlessDisplay::kHistoryLimit / 2);
    EXPECT_EQ(display.rect_updates().back().left, static_cast<int>(HeadlessDisplay::kHistoryLimit % 600));
}

TEST(HeadlessDisplay, WritesPngAndPcx) {
    TempDir dir;
    HeadlessDisplay display;
    std::vector<u8> frame(kScreenBytes, 3);
    display.copy_to_video(frame);
    display.write_vga_palette_ports(test_palette());
    ASSERT_TRUE(display.write_png(dir.path() / "frame.png"));
    const auto png = read_file(dir.path() / "frame.png");
    ASSERT_GT(png.size(), 8u);
    // These eight bytes are the PNG signature.
    EXPECT_EQ(std::vector<u8>(png.begin(), png.begin() + 8),
              (std::vector<u8>{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}));
    ASSERT_TRUE(display.write_pcx(dir.path() / "frame.pcx"));
    // The file must match a direct encoding, which shows that the display kept both the frame and
    // the palette written through the ports.
    EXPECT_EQ(read_file(dir.path() / "frame.pcx"), encode_pcx(480, 640, frame, test_palette()));
}

TEST(Fades, TwentyFourUploadsEndingBlackOrExact) {
    VirtualClock clock;
    HeadlessDisplay display(&clock);
    FramePacer pacer(clock);
    const Palette pal = test_palette();
    fade_out(display, pal, pacer, 0);
    ASSERT_EQ(display.palette_uploads().size(), 24u);
    EXPECT_TRUE(std::all_of(display.palette().begin(), display.palette().end(), [](u8 v) { return v == 0; }));
    // Step 1 of a fade out: (c x 24 - c) / 24.
    EXPECT_EQ(display.palette_uploads()[0].colours[1], (7 * 24 - 7) / 24);
    // Clears the uploads of the fade out, so that the next count and index 11 refer to the fade in
    // alone.
    display.clear_history();
    fade_in(display, pal, pacer, 0);
    ASSERT_EQ(display.palette_uploads().size(), 24u);
    // The last step uses the full 24 / 24, so no rounding is left in the palette.
    EXPECT_EQ(display.palette(), pal);
    // Index 11 is step 12, halfway: 84 / 24 truncates to 3.
    EXPECT_EQ(display.palette_uploads()[11].colours[1], 7 * 12 / 24);
}

TEST(Fades, PacedStepsAdvanceTheVirtualClock) {
    VirtualClock clock;
    HeadlessDisplay display;  // no retrace time, only the pacing
    FramePacer pacer(clock);
    fade_in(display, test_palette(), pacer, 20);
    EXPECT_EQ(clock.now_ms(), 23 * 20);  // the first step does not wait
    FramePacer unpaced(clock);
    const auto before = clock.now_ms();
    // A delay of 0 leaves the clock alone on the second call too, where a paced fade would wait.
    unpaced.pace_frame(0);
    unpaced.pace_frame(0);
    EXPECT_EQ(clock.now_ms(), before);
}

TEST(PaletteFiles, ExactlySevenHundredSixtyEightBytes) {
    TempDir dir;
    const Palette pal = test_palette();
    std::ofstream(dir.path() / "main.pal", std::ios::binary).write(reinterpret_cast<const char*>(pal.data()), 768);
    const auto read = read_palette_file(dir.path() / "main.pal");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, pal);
    // A file of 700 bytes is refused outright rather than filled up, and a missing file gives the
    // same empty result.
    std::ofstream(dir.path() / "short.pal", std::ios::binary).write(reinterpret_cast<const char*>(pal.data()), 700);
    EXPECT_FALSE(read_palette_file(dir.path() / "short.pal"));
    EXPECT_FALSE(read_palette_file(dir.path() / "none.pal"));
}

TEST(SvgaDriver, FileChecks) {
    struct Case {
        const char* name;
        std::vector<u8> image;
        SvgaResult expected;
        int granularity;
    };
    // The broken images start from a valid file with one byte changed, so a refusal can be traced
    // to that byte.
    auto no_sig = make_svga_driver_file("x");
    no_sig[16] = 'X';
    auto bad_offset = make_svga_driver_file("x");
    bad_offset[8] = 0xF0;
    auto entry_outside = make_svga_driver_file("x");
    entry_outside[4] = 0xF0;
    auto name_outside = make_svga_driver_file("x");
    name_outside[13] = 0x01;
    // Doubling shows which granularities work: 1 reaches 64 after six steps, 3 goes from 48 to 96
    // and misses it, 0 never grows and 128 is already past it. The VESA row gives 0xFF in the file
    // and is loaded as 64.
    const std::vector<Case> cases = {
        {"version 0x0100", make_svga_driver_file("SDL2 window", 0x0100, 16), SvgaResult::loaded, 16},
        {"version 0x00FF", make_svga_driver_file("old", 0x00FF, 16), SvgaResult::old_version, 0},
        {"granularity from VESA", make_svga_driver_file("vesa", 0x0200, 0x00FF), SvgaResult::loaded, 64},
        {"no signature", no_sig, SvgaResult::no_signature, 0},
        {"info outside the file", bad_offset, SvgaResult::no_signature, 0},
        {"empty", {}, SvgaResult::empty_or_short, 0},
        // Bank switching doubles the granularity up to 64: it must get there.
        {"granularity 0", make_svga_driver_file("g", 0x0100, 0), SvgaResult::bad_values, 0},
        {"granularity 3", make_svga_driver_file("g", 0x0100, 3), SvgaResult::bad_values, 0},
        {"granularity 128", make_svga_driver_file("g", 0x0100, 128), SvgaResult::bad_values, 0},
        {"granularity 1", make_svga_driver_file("g", 0x0100, 1), SvgaResult::loaded, 1},
        {"bank entry outside the file", entry_outside, SvgaResult::bad_values, 0},
        {"name outside the file", name_outside, SvgaResult::bad_values, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SvgaDriver d;
        EXPECT_EQ(parse_svga_driver(c.image, d), c.expected);
        if (c.expected == SvgaResult::loaded) {
            EXPECT_EQ(d.granularity, c.granularity);
        } else {
            // A refused file must leave no image behind in the driver.
            EXPECT_TRUE(d.image.empty());
        }
    }
    SvgaDriver d;
    ASSERT_EQ(parse_svga_driver(make_svga_driver_file("SDL2 window"), d), SvgaResult::loaded);
    EXPECT_EQ(d.display_name, "SDL2 window");
    EXPECT_EQ(d.version, 0x0100);
    // The backend follows from the driver's display name; the VESA name below selects neither
    // window nor headless and leaves the choice automatic.
    EXPECT_EQ(display_backend_of(d), DisplayBackendChoice::window);
    ASSERT_EQ(parse_svga_driver(make_svga_driver_file(kHeadlessDriverName), d), SvgaResult::loaded);
    EXPECT_EQ(display_backend_of(d), DisplayBackendChoice::headless);
    ASSERT_EQ(parse_svga_driver(make_svga_driver_file("VESA BIOS SVGA", 0x0100, 0xFF), d), SvgaResult::loaded);
    EXPECT_EQ(display_backend_of(d), DisplayBackendChoice::automatic);

    TempDir dir;
    // A missing file and an empty one are told apart by their results.
    EXPECT_EQ(load_svga_driver(dir.path() / "none.mgd", d), SvgaResult::cannot_open);
    std::ofstream(dir.path() / "empty.mgd").close();
    EXPECT_EQ(load_svga_driver(dir.path() / "empty.mgd", d), SvgaResult::empty_or_short);
}

TEST(SvgaDriver, BankPosition) {
    // The position is the bank times 64 divided by the granularity, so bank 3 at granularity 4
    // gives 3 x 16 = 48.
    EXPECT_EQ(video_bank_position(3, 64), 3);
    EXPECT_EQ(video_bank_position(3, 4), 48);
    EXPECT_EQ(video_bank_position(1, 1), 64);
    EXPECT_EQ(video_bank_position(4, 16), 16);

    VideoBankState banks;
    banks.granularity = 4;
    EXPECT_TRUE(switch_video_bank(banks, 0));  // no bank current yet: always switches
    // Asking for the current bank again does nothing, and the switch counter stays at 1.
    EXPECT_FALSE(switch_video_bank(banks, 0));
    EXPECT_EQ(banks.switches, 1);
    // Row 102, column 256 is byte 65,536: the start of bank 1.
    EXPECT_EQ(window_address(banks, 102, 255), 65535u);
    EXPECT_EQ(banks.current_bank, 0);
    EXPECT_EQ(window_address(banks, 102, 256), 0u);
    EXPECT_EQ(banks.current_bank, 1);
    // Bank 1 at granularity 4 lies at 1 x 64 / 4.
    EXPECT_EQ(banks.position, 16);
    // The last pixel lies in bank 4.
    EXPECT_EQ(window_address(banks, 479, 639), static_cast<std::uint32_t>(kScreenBytes - 1 - 4 * 65536));
    EXPECT_EQ(banks.current_bank, 4);
    SvgaDriver d;
    unload_svga_driver(d);  // nothing loaded: harmless
    ASSERT_EQ(parse_svga_driver(make_svga_driver_file("window"), d), SvgaResult::loaded);
    unload_svga_driver(d);
    EXPECT_TRUE(d.image.empty());
}

}  // namespace
}  // namespace vb
