// .cmp pictures: loaders, names and the compressor of imported LZW pictures.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/codec.h"
#include "platform/headless.h"
#include "platform/screen.h"
#include "tests/temp_dir.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

using test_support::TempDir;

// The stream is a local, so it is flushed and closed before this returns, and the loader under
// test sees the whole file.
void write_file(const fs::path& p, const std::vector<u8>& bytes) {
    // Opening for output truncates an existing file. The tests rely on this when they reuse a name
    // such as bad.cmp, since a shorter case would otherwise keep the tail of a longer one. Binary
    // mode keeps bytes that look like line ends as they are.
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The value grows by k every three columns and every row, so the data has short runs and
// neighbouring rows differ. With k = 3, byte 2 * 640 + 7 is (2 + 7 / 3) * 3 = 12; larger results
// wrap at 256.
std::vector<u8> pattern(std::size_t n, int k) {
    std::vector<u8> v(n);
    for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<u8>((i / 640 + i % 640 / 3) * k);
    return v;
}

// A fresh fixture is built for each test, so files and buffers do not carry over. The display must
// stay declared before the screen: members are built in declaration order, and the screen is
// constructed from the display.
class PictureTest : public ::testing::Test {
protected:
    TempDir dir;
    HeadlessDisplay display;
    Screen screen{display};
};

// The header claims 320 x 200 while the stream holds a full screen of pixels. Loading must go by
// the pixel count, and must fill both buffers with the same picture.
TEST_F(PictureTest, FullScreenPictureFillsBackAndBackgroundWhateverTheHeaderSays) {
    const auto pixels = pattern(kScreenBytes, 3);
    write_file(dir.path() / "stand3.cmp", make_cmp_file(pixels, 320, 200));
    ASSERT_EQ(load_screen_picture_file(dir.path() / "stand3.cmp", screen), PictureStatus::ok);
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), screen.back_buffer().begin()));
    EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), screen.background_buffer().begin()));
}

// A failed load must be all or nothing: the status names the failure and the back buffer keeps its
// old contents. Damage to the container is expected as bad_file, while a stream that unpacks to
// the wrong number of pixels is expected as bad_stream.
TEST_F(PictureTest, DamagedPicturesLeaveTheBuffersUnchanged) {
    // 77 is a marker value; one pixel written by a failing load shows up in the all_of checks
    // below. The buffer is not refilled between cases, so a stray write would also fail the cases
    // after it.
    std::fill(screen.back_buffer().begin(), screen.back_buffer().end(), u8{77});
    const auto good = make_cmp_file(pattern(kScreenBytes, 5), 640, 480);

    auto truncated = good;
    // The lengths in the header are left alone, so they now promise ten bytes more than the file
    // has.
    truncated.resize(good.size() - 10);
    auto length_off = good;
    length_off[10] ^= 1;  // the compressed length no longer matches the file
    auto short_picture = make_cmp_file(pattern(1000, 5), 640, 480);
    auto too_long = make_cmp_file(pattern(kScreenBytes + 1, 5), 640, 480);
    auto garbage = good;
    // Overwrites 40 bytes in place, so the file length still agrees with the header and the damage
    // has to be noticed while unpacking. Byte 40 becomes 40 * 31 = 1240, which is 216 after the
    // cast.
    for (std::size_t i = 40; i < 80; ++i) garbage[i] = static_cast<u8>(i * 31);

    struct Case {
        const char* name;
        std::vector<u8> bytes;
        PictureStatus expected;
    };
    const std::vector<Case> cases = {
        {"header only", std::vector<u8>(good.begin(), good.begin() + 10), PictureStatus::bad_file},
        {"cut short", truncated, PictureStatus::bad_file},
        {"wrong length", length_off, PictureStatus::bad_file},
        {"fewer pixels", short_picture, PictureStatus::bad_stream},
        {"more pixels", too_long, PictureStatus::bad_stream},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(dir.path() / "bad.cmp", c.bytes);
        EXPECT_EQ(load_screen_picture_file(dir.path() / "bad.cmp", screen), c.expected);
        EXPECT_TRUE(std::all_of(screen.back_buffer().begin(), screen.back_buffer().end(), [](u8 v) { return v == 77; }));
    }
    write_file(dir.path() / "garbage.cmp", garbage);
    // The exact status depends on what the overwritten bytes happen to unpack to, so this case
    // stays out of the table and is merely required to fail.
    EXPECT_NE(load_screen_picture_file(dir.path() / "garbage.cmp", screen), PictureStatus::ok);
    EXPECT_TRUE(std::all_of(screen.back_buffer().begin(), screen.back_buffer().end(), [](u8 v) { return v == 77; }));
    EXPECT_EQ(load_screen_picture_file(dir.path() / "missing.cmp", screen), PictureStatus::cannot_open);
}

// The position is given as row, then column, and the size comes from the picture's header.
// Transparent pixels must leave the destination's 9 standing, as at (10, 20) and (10, 23).
TEST_F(PictureTest, OverlayLeavesOutItsTransparentColourAndIsClipped) {
    std::vector<u8> dest(kScreenBytes, 9);
    // 4 x 2 overlay; the header's high byte 0 makes colour 0 transparent.
    const std::vector<u8> pixels{0, 1, 2, 0, 3, 0, 4, 5};
    write_file(dir.path() / "ov.cmp", make_cmp_file(pixels, 4, 2, 0));
    ASSERT_EQ(load_overlay_file(dir.path() / "ov.cmp", 10, 20, dest), PictureStatus::ok);
    // Row 11, column 21 is index 11 * 640 + 21 = 7061, which corresponds to overlay pixel 1 * 4 +
    // 1 = 5, a transparent 0.
    auto at = [&](int row, int col) { return dest[static_cast<std::size_t>(row) * 640 + col]; };
    EXPECT_EQ(at(10, 20), 9);
    EXPECT_EQ(at(10, 21), 1);
    EXPECT_EQ(at(10, 22), 2);
    EXPECT_EQ(at(10, 23), 9);
    EXPECT_EQ(at(11, 20), 3);
    EXPECT_EQ(at(11, 21), 9);
    EXPECT_EQ(at(11, 23), 5);
    // Loading an overlay into a plain buffer registers no changed rectangle with the screen.
    EXPECT_EQ(screen.dirty_count(), 0);

    // Past the right and bottom edges, and before the top-left corner: cut.
    write_file(dir.path() / "big.cmp", make_cmp_file(std::vector<u8>(100 * 50, 6), 100, 50, 255));
    // The 64 extra bytes keep the value 1 unless a row is written past the end of the screen. The
    // span handed to the loader stops just before them.
    std::vector<u8> guarded(kScreenBytes + 64, 1);
    std::span<u8> screen_part(guarded.data(), kScreenBytes);
    // At row 460, column 600 just 20 of the 50 rows and 40 of the 100 columns fit, so the last
    // visible pixel is (479, 639).
    ASSERT_EQ(load_overlay_file(dir.path() / "big.cmp", 460, 600, screen_part), PictureStatus::ok);
    // Here the first 20 rows and 30 columns are cut, which leaves 30 rows of 70 columns starting
    // at (0, 0). Being partly off the screen is no error: the status is still ok.
    ASSERT_EQ(load_overlay_file(dir.path() / "big.cmp", -20, -30, screen_part), PictureStatus::ok);
    EXPECT_EQ(guarded[static_cast<std::size_t>(479) * 640 + 639], 6);
    EXPECT_EQ(guarded[0], 6);
    EXPECT_TRUE(std::all_of(guarded.begin() + kScreenBytes, guarded.end(), [](u8 v) { return v == 1; }));
}

// An overlay is placed by its header's width and height, so unlike a full-screen picture it must
// be refused when they disagree with the pixel length.
TEST_F(PictureTest, OverlayWithAPixelLengthThatDisagreesIsRefused) {
    auto file = make_cmp_file(std::vector<u8>(12, 3), 4, 3);
    // 4 x 3 needs 12 pixels; the changed byte makes the header claim 200. The compressed data
    // itself is untouched.
    file[14] = 200;  // pixel length no longer width x height
    write_file(dir.path() / "ov.cmp", file);
    std::vector<u8> dest(kScreenBytes, 0);
    EXPECT_EQ(load_overlay_file(dir.path() / "ov.cmp", 0, 0, dest), PictureStatus::bad_file);
}

// Builds the source format that compress_picture_file reads: four leading bytes, the byte count of
// the codes, then the codes. No width or height is stored.
std::vector<u8> lzw_picture_file(const std::vector<u8>& pixels) {
    const auto codes = lzw_compress(pixels);
    std::vector<u8> f{0xDE, 0xAD, 0xBE, 0xEF};
    const auto n = static_cast<std::uint32_t>(codes.size());
    // The count goes out lowest byte first: 300 becomes 44, 1, 0, 0.
    for (int i = 0; i < 4; ++i) f.push_back(static_cast<u8>(n >> (8 * i)));
    f.insert(f.end(), codes.begin(), codes.end());
    return f;
}

// Follows one picture through the whole chain: LZW source, .cmp file, then read back and compared
// pixel by pixel. The source may be deleted after success, as the .cmp is then the remaining copy.
TEST_F(PictureTest, CompressPictureFileWritesTheCmpAndDeletesTheSource) {
    struct Case {
        int mode;
        int width, height;
    };
    // The source carries no dimensions, so the mode supplies them: 0 gives 640 x 480 and 1 gives
    // 1108 x 468. Both passes use the same names; the second one writes the source again and
    // replaces the .cmp of the first.
    for (const Case c : {Case{0, 640, 480}, Case{1, 1108, 468}}) {
        SCOPED_TRACE(c.mode);
        const auto pixels = pattern(static_cast<std::size_t>(c.width) * c.height, 7);
        const fs::path source = dir.path() / "stadium.lzw";
        write_file(source, lzw_picture_file(pixels));
        std::ostringstream console;
        ASSERT_EQ(compress_picture_file(source, c.mode, console), CompressStatus::ok);
        EXPECT_FALSE(fs::exists(source));
        CmpHeader h;
        std::vector<u8> back;
        ASSERT_EQ(read_cmp_file(dir.path() / "stadium.cmp", h, back), PictureStatus::ok);
        // Compares the low byte of kind and leaves its high byte open.
        EXPECT_EQ(h.kind & 0xFF, 1);
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        EXPECT_EQ(back, pixels);
        EXPECT_TRUE(console.str().empty());
    }
}

TEST_F(PictureTest, CompressPictureFileCutsAtTheFileNamesExtension) {
    const fs::path sub = dir.path() / "v1.5";
    fs::create_directories(sub);
    const fs::path source = sub / "12pb.lzw";
    write_file(source, lzw_picture_file(std::vector<u8>(kScreenBytes, 4)));
    std::ostringstream console;
    ASSERT_EQ(compress_picture_file(source, 0, console), CompressStatus::ok);
    EXPECT_TRUE(fs::exists(sub / "12pb.cmp"));
    EXPECT_FALSE(fs::exists(dir.path() / "v1.cmp"));
}

// Whatever step fails, the source must survive, because it may be the sole copy of the picture.
TEST_F(PictureTest, CompressPictureFileKeepsTheSourceWhenItCannotFinish) {
    std::ostringstream console;
    EXPECT_EQ(compress_picture_file(dir.path() / "gone.lzw", 0, console), CompressStatus::cannot_open);
    // Compares everything printed so far, so it has to come before the other calls that share this
    // console. The message starts with a line break and ends without one.
    EXPECT_EQ(console.str(), "\nError: " + (dir.path() / "gone.lzw").string() + " could not be opened.");

    // Codes that decode past the picture, and a length past the file's end.
    const fs::path big = dir.path() / "big.lzw";
    write_file(big, lzw_picture_file(std::vector<u8>(kScreenBytes + 1, 4)));
    EXPECT_EQ(compress_picture_file(big, 0, console), CompressStatus::bad_source);
    EXPECT_TRUE(fs::exists(big));
    auto cut = lzw_picture_file(std::vector<u8>(1000, 4));
    // Drops the last code byte, so the stored count is one more than the bytes that follow it.
    cut.resize(cut.size() - 1);
    write_file(big, cut);
    EXPECT_EQ(compress_picture_file(big, 0, console), CompressStatus::bad_source);
    EXPECT_TRUE(fs::exists(big));
    // Checked after both refusals: a bad source must not leave a partial .cmp behind.
    EXPECT_FALSE(fs::exists(dir.path() / "big.cmp"));

    // The .cmp cannot be created: the source stays.
    const fs::path blocked = dir.path() / "blocked.lzw";
    write_file(blocked, lzw_picture_file(std::vector<u8>(100, 4)));
    // The entry inside keeps the directory from being empty, so it can neither be opened as an
    // output file nor be cleared by a plain remove.
    fs::create_directories(dir.path() / "blocked.cmp" / "x");  // a directory in the way
    EXPECT_EQ(compress_picture_file(blocked, 0, console), CompressStatus::cannot_write);
    EXPECT_TRUE(fs::exists(blocked));
}

// The ballpark pictures are numbered by position in this list. Three sh pictures per code start at
// 111, so shwr1 is 111 + 1 * 3 = 114 and shcp3 is 111 + 15 * 3 + 2 = 158. Two cl pictures per code
// start at 159, so clcp2 is 159 + 15 * 2 + 1 = 190. Reordering the codes would change which file a
// number means.
TEST(PictureNames, TableByNumberAndName) {
    const std::vector<std::string> codes{"fw", "wr", "yk", "ds", "tr", "kb", "cm", "sh",
                                         "fp", "ef", "pg", "ss", "ml", "lf", "hf", "cp"};
    struct Case {
        int n;
        const char* name;
    };
    // From 200 on, the photo's number is the picture number minus 198: 200 gives photo2 and 232
    // gives photo34.
    const Case cases[] = {
        {0, "backgrd.cmp"},   {22, "mainmenu.cmp"}, {81, "vidlogo.cmp"},  {82, "F_Z3INTR.cmp"},
        {100, "credits1.cmp"}, {104, "credits5.cmp"}, {110, "title.cmp"},  {111, "shfw1.cmp"},
        {113, "shfw3.cmp"},   {114, "shwr1.cmp"},   {158, "shcp3.cmp"},   {159, "clfw1.cmp"},
        {160, "clfw2.cmp"},   {190, "clcp2.cmp"},   {191, "author.cmp"},  {199, "photos.cmp"},
        {200, "photo2.cmp"},  {232, "photo34.cmp"},
    };
    for (const auto& c : cases) {
        // Each row is checked in both directions, so the two lookups must stay inverses of each
        // other.
        EXPECT_EQ(picture_name(c.n, codes), c.name) << c.n;
        EXPECT_EQ(picture_number(c.name, codes), c.n) << c.name;
    }
    // A name is found without its extension and in another letter case.
    EXPECT_EQ(picture_number("MAINMENU", codes), 22);
    // 232 is the last number with a name. Numbers outside the table give an empty string, while an
    // unknown name gives -1.
    EXPECT_EQ(picture_name(233), "");
    EXPECT_EQ(picture_name(-1), "");
    EXPECT_EQ(picture_name(120), "");  // no ballpark codes given
    EXPECT_EQ(picture_number("nosuch.cmp"), -1);
}

// The directories and files are spelled in different letter cases on purpose. The path returned
// must carry the spelling found on disk, or opening it would fail on a case-sensitive file system.
TEST_F(PictureTest, PicturesAreFoundUnderTheCdRootByNumber) {
    fs::create_directories(dir.path() / "SCRNS30");
    fs::create_directories(dir.path() / "ovrlys30");
    write_file(dir.path() / "SCRNS30" / "MainMenu.CMP", make_cmp_file(pattern(kScreenBytes, 1), 640, 480));
    write_file(dir.path() / "ovrlys30" / "mainmenu.cmp", make_cmp_file(std::vector<u8>(4, 1), 2, 2));
    // The same number names a picture in each directory; the flag chooses between screens and
    // overlays.
    EXPECT_EQ(picture_file_path(dir.path(), 22, false), dir.path() / "SCRNS30" / "MainMenu.CMP");
    EXPECT_EQ(picture_file_path(dir.path(), 22, true), dir.path() / "ovrlys30" / "mainmenu.cmp");
    // The full route a caller takes: name to number, number to path, path to buffers.
    EXPECT_EQ(load_screen_picture_file(picture_file_path(dir.path(), picture_number("MAINMENU"), false), screen),
              PictureStatus::ok);
    // 300 has no name, so there is no file to look for and the path comes back empty.
    EXPECT_TRUE(picture_file_path(dir.path(), 300, false).empty());
}

}  // namespace
}  // namespace vb
