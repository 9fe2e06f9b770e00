/*
 * Builds LBM pictures in memory with make_lbm_file, loads them back through load_lbm_picture and
 * compares size, pixels, palette, result code and message. Good pictures make the full round trip,
 * compressed and plain; bad ones are small valid files that are patched, cut short or rebuilt. The
 * patches use fixed offsets, so these tests depend on the chunk layout the writer emits: header
 * data from 20, colour map data from 48, body data from 824.
 */
#include "setup/lbm.h"

#include <gtest/gtest.h>

#include <sstream>

#include "tools/lib/disc_setup.h"

namespace vb {
namespace {

std::vector<std::uint8_t> small_pixels(int width, int height) {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(width * height));
    // The value steps by 13 after every seven pixels, so rows hold short runs that do not line up
    // with the row ends. For 4 by 2 pixels this gives seven 0s and one 13.
    for (int i = 0; i < width * height; ++i) p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i / 7) * 13);
    return p;
}

TEST(TestPicture, TheDiscsPictureDecodesToTheGeneratorsPixelsAndPalette) {
    const auto pixels = test_picture_pixels();
    const Palette palette = test_picture_palette();
    for (bool compress : {true, false}) {
        SCOPED_TRACE(compress ? "ByteRun1" : "plain");
        const auto file = make_lbm_file(pixels, palette, kScreenWidth, kScreenHeight, compress);
        Palette read{};
        LbmPicture picture;
        ASSERT_EQ(load_lbm_picture(file, &read, picture), kLbmLoaded);
        EXPECT_EQ(picture.width, kScreenWidth);
        EXPECT_EQ(picture.height, kScreenHeight);
        EXPECT_EQ(picture.pixels, pixels);
        EXPECT_EQ(read, palette);
    }
    // The compressed picture is much smaller than its pixels.
    EXPECT_LT(make_lbm_file(pixels, palette, kScreenWidth, kScreenHeight, true).size(), pixels.size() / 4);
}

TEST(TestPicture, RunsOfEveryLengthRoundTrip) {
    std::vector<std::uint8_t> row;
    // Run lengths go 1, 10, 19 and so on up to 127, each filled with its own length, so
    // neighbouring runs differ in value.
    for (int run = 1; run <= 130; run += 9) row.insert(row.end(), static_cast<std::size_t>(run), static_cast<std::uint8_t>(run));
    // Neighbouring values differ here, so there is nothing to repeat. A ByteRun1 packet copies at
    // most 128 bytes, so these 300 must be split over several packets.
    for (int i = 0; i < 300; ++i) row.push_back(static_cast<std::uint8_t>(i * 7));
    const int width = static_cast<int>(row.size());
    Palette palette{};
    LbmPicture picture;
    // A null palette pointer is allowed: the caller then gets the pixels only.
    ASSERT_EQ(load_lbm_picture(make_lbm_file(row, palette, width, 1, true), nullptr, picture), kLbmLoaded);
    EXPECT_EQ(picture.pixels, row);
}

TEST(TestPicture, PaletteBytesAreReducedToSixBits) {
    Palette palette{};
    auto file = make_lbm_file(small_pixels(4, 2), palette, 4, 2, false);
    // The colour map starts at 48: colour 0 as FC FD FE, colour 1 FF 03 04.
    const std::uint8_t eight_bit[] = {0xFC, 0xFD, 0xFE, 0xFF, 0x03, 0x04};
    // Eight-bit levels lose their two low bits: 0xFC to 0xFF all become 63, 0x03 becomes 0 and
    // 0x04 becomes 1.
    std::copy(std::begin(eight_bit), std::end(eight_bit), file.begin() + 48);
    Palette read{};
    LbmPicture picture;
    ASSERT_EQ(load_lbm_picture(file, &read, picture), kLbmLoaded);
    EXPECT_EQ(read[0], 63);
    EXPECT_EQ(read[1], 63);
    EXPECT_EQ(read[2], 63);
    EXPECT_EQ(read[3], 63);
    EXPECT_EQ(read[4], 0);
    EXPECT_EQ(read[5], 1);
}

TEST(TestPicture, BadFilesFailWithTheirMessage) {
    const auto good = make_lbm_file(small_pixels(16, 4), Palette{}, 16, 4, true);
    auto no_form = good;
    no_form[0] = 'X';
    auto wrong_type = good;
    wrong_type[8] = 'I';
    auto four_planes = good;
    four_planes[28] = 4;
    auto no_palette = good;
    // Spoiling the chunk's name but not its length lets a reader still step over it to the body.
    // The bound keeps the four-byte comparison inside the file.
    for (std::size_t i = 40; i + 4 <= no_palette.size(); ++i)
        if (std::equal(no_palette.begin() + static_cast<long>(i), no_palette.begin() + static_cast<long>(i) + 4, "CMAP"))
            no_palette[i] = 'X';
    auto truncated = good;
    truncated.resize(good.size() - 20);
    auto huge_map = good;  // a colour map of 0x7FFFFFFF bytes
    huge_map[44] = 0x7F, huge_map[45] = 0xFF, huge_map[46] = 0xFF, huge_map[47] = 0xFF;
    // A 4-pixel row whose first run copies 6 bytes (the body starts at 824).
    auto overshoot = make_lbm_file(small_pixels(4, 1), Palette{}, 4, 1, true);
    overshoot.resize(824);
    // In ByteRun1 a control byte n below 128 copies the n + 1 bytes after it, so 5 copies six into
    // a row of four.
    overshoot.insert(overshoot.end(), {5, 1, 2, 3, 4, 5, 6});
    auto too_wide = good;
    // The width is stored high byte first, so these two bytes make it 65535.
    too_wide[20] = 0xFF, too_wide[21] = 0xFF;
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        int result;
        const char* message;
    };
    const Case cases[] = {
        {"no IFF form", no_form, kLbmFailed, "not an IFF file\n"},
        {"short of a header", {'F', 'O', 'R', 'M'}, kLbmFailed, "not an IFF file\n"},
        {"not a P form", wrong_type, kLbmWrongType, "Need a new type LBM\n"},
        {"four planes", four_planes, kLbmFailed, "Need a 256 color picture\n"},
        {"no colour map", no_palette, kLbmFailed, "no colour map in the IFF file\n"},
        {"truncated body", truncated, kLbmFailed, "ran out of IFF file...\n"},
        {"colour map past the file", huge_map, kLbmFailed, "ran out of IFF file...\n"},
        {"too wide", too_wide, kLbmFailed, "Could not allocate Image data\n"},
        {"a run past the row", overshoot, kLbmFailed, "compression messed up...\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream messages;
        Palette palette{};
        // A fresh picture for each case makes the check for empty pixels below mean that the
        // failed load left none behind.
        LbmPicture picture;
        EXPECT_EQ(load_lbm_picture(c.file, &palette, picture, &messages), c.result);
        EXPECT_EQ(messages.str(), c.message);
        EXPECT_TRUE(picture.pixels.empty());
    }
}

TEST(TestPicture, AMissingFileFails) {
    LbmPicture picture;
    EXPECT_EQ(load_lbm_picture(std::filesystem::path("/nonexistent/test.lbm"), nullptr, picture), kLbmFailed);
}

}  // namespace
}  // namespace vb
