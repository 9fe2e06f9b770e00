/*
 * Covers text drawing and measuring pixel by pixel, then the font and sprite file formats, then
 * loading from disk. Drawing tests use the shared kit, whose test glyphs have known widths and lit
 * columns, so expected positions can be worked out by hand. File tests serialize a valid image,
 * parse it back and alter single bytes to check refusals. Loading tests build a small program and
 * disc directory tree and turn the fatal exit into an exception they can catch.
 */
#include "generic/text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "kit_fixture.h"

namespace vb {
namespace {

using kit_test::KitTest;

struct TextTest : KitTest {
    // The columns of row y of the back buffer that are not the background 0.
    std::vector<int> drawn_columns(int y) {
        std::vector<int> out;
        // Scans the full screen width, so stray pixels far from the expected text are reported as
        // well.
        for (int x = 0; x < kScreenWidth; ++x)
            if (back_at(x, y) != 0) out.push_back(x);
        return out;
    }
};

// Each case: a text in a style drawn at a column of row 50; the columns of
// row 52 that it lights. Font 0's glyphs are 5 wide with their first column
// lit ('i' 1 wide).
struct PlacementCase {
    const char* what;
    // The low bits choose left, centre or right, and 0x80 is the top flag, which may be combined
    // with them.
    u8 align;
    int column;
    std::string text;
    std::vector<int> lit;
};

TEST_F(TextTest, AlignmentPlacesTheTextByItsWidth) {
    const std::string wide = std::string(20, 'A') + "i";  // 101 pixels
    // "AB" is 10 pixels wide, so right alignment at 200 starts at 200 - 10 = 190 and centring at
    // 200 - 5 = 195. The second glyph follows 5 columns later.
    const std::vector<PlacementCase> cases = {
        {"left edge", 0, 100, "AB", {100, 105}},
        {"right edge", 2, 200, "AB", {190, 195}},
        {"top flag alone draws like left", 0x80, 100, "AB", {100, 105}},
        {"top flag with right draws like right", 0x82, 200, "AB", {190, 195}},
        {"top flag with centre draws centred", 0x81, 200, "AB", {195, 200}},
    };
    for (const auto& c : cases) {
        // Without clearing, the columns lit by the preceding case would be counted again.
        fill(back(), 0);
        draw_text(kit, TextStyle{0, 9, NO_SHADOW, c.align, 0}, 50, c.column, c.text);
        EXPECT_EQ(drawn_columns(52), c.lit) << c.what;
    }
    // A centred text 101 wide at column 320 starts at column 270.
    fill(back(), 0);
    draw_text(kit, TextStyle{0, 9, NO_SHADOW, ALIGN_CENTRE, 0}, 50, 320, wide);
    ASSERT_FALSE(drawn_columns(52).empty());
    // Half of 101 is cut to 50, so the text starts at 320 - 50 = 270; twenty glyphs of 5 put the
    // 'i' at 370.
    EXPECT_EQ(drawn_columns(52).front(), 270);
    EXPECT_EQ(drawn_columns(52).back(), 370);  // the 'i'
}

TEST_F(TextTest, ShadowFallsRightBelowAndBelowRightOfLitPixelsOnly) {
    // Background 3 differs from the text colour 9 and the shadow colour 0, so each pixel shows
    // which of the three it belongs to.
    fill(back(), 3);
    draw_text(kit, TextStyle{0, 9, 0, ALIGN_LEFT, 0}, 20, 30, "#");  // 5 x 8, all lit
    for (int y = 18; y < 31; ++y)
        for (int x = 28; x < 38; ++x) {
            const bool glyph = x >= 30 && x < 35 && y >= 20 && y < 28;
            // The glyph covers columns 30 to 34 and rows 20 to 27. Its shadow adds column 35 and
            // row 28, and the corner where they meet comes from the step below right.
            const bool shade = !glyph && x >= 30 && x <= 35 && y >= 20 && y <= 28;
            EXPECT_EQ(back_at(x, y), glyph ? 9 : shade ? 0 : 3) << x << "," << y;
        }
    // A one-column glyph: the shadow column right of it and the row below.
    fill(back(), 3);
    draw_text(kit, TextStyle{0, 9, 0, ALIGN_LEFT, 0}, 20, 30, "A");
    EXPECT_EQ(back_at(30, 20), 9);
    EXPECT_EQ(back_at(31, 20), 0);
    EXPECT_EQ(back_at(31, 28), 0);
    EXPECT_EQ(back_at(30, 28), 0);
    EXPECT_EQ(back_at(32, 20), 3);  // the advance stays the glyph width; nothing beyond
    EXPECT_EQ(back_at(29, 21), 3);
}

TEST_F(TextTest, SpriteFontGlyphsSitTheirOffsetAboveTheRow) {
    fill(back(), 0);
    // Sprite glyphs bring their own pixel values: the style's colour is 0, yet 43 appears on the
    // screen.
    draw_text(kit, TextStyle{static_cast<u8>(SPRITE_FONT_BIT | 3), 0, 0, ALIGN_LEFT, 0}, 100, 10, "AB");
    EXPECT_EQ(back_at(10, 97), 0);
    EXPECT_EQ(back_at(10, 98), 43);   // row 100 - offset 2
    EXPECT_EQ(back_at(21, 107), 43);  // two glyphs of 6 columns, 10 rows
    EXPECT_EQ(back_at(22, 100), 0);
    EXPECT_EQ(back_at(10, 108), 0);
}

TEST_F(TextTest, SecondBufferDrawingLeavesTheBackBuffer) {
    fill(back(), 0);
    fill(screen().second_buffer(), 0);
    draw_text_second_buffer(kit, TextStyle{0, 9, NO_SHADOW, 0, 0}, 10, 10, "A");
    EXPECT_EQ(at(screen().second_buffer(), 10, 12), 9);
    EXPECT_EQ(back_at(10, 12), 0);
}

TEST_F(TextTest, CharactersOutsideTheFontAreDrawnAsTheReplacementGlyph) {
    const TextStyle style{0, 9, NO_SHADOW, 0, 0};
    // '?' is 7 wide in the test font; so is every character outside 32..126.
    for (char c : {'\x01', '\x7f', '\xc8', '\xff'}) EXPECT_EQ(char_width(fonts, style, c), 7) << int(c);
    // The literal is split because B is a hex digit and would otherwise become part of the escape.
    // The widths are 5 + 7 + 5 = 17.
    EXPECT_EQ(text_width(fonts, style, "A\xe9" "B"), 17);
    fill(back(), 0);
    draw_text(kit, style, 50, 100, "\xe9" "A");
    EXPECT_EQ(drawn_columns(52), (std::vector<int>{100, 107}));
    // A sprite font of fewer glyphs than '?' uses its space.
    fonts.sprite[4].frames.resize(3);
    fonts.sprite[4].frames[0] = make_sprite_frame(2, 10, 255, {});
    EXPECT_EQ(char_width(fonts, TextStyle{SPRITE_FONT_BIT | 4, 0, 0, 0, 0}, 'z'), 2);
}

TEST_F(TextTest, FitTextToWidthKeepsTheLongestPrefixNotWider) {
    const TextStyle style{0, 9, NO_SHADOW, 0, 0};
    struct Case {
        int width;
        std::string text;
        std::string kept;
    } cases[] = {
        {12, "ABCDE", "AB"}, {15, "ABCDE", "ABC"}, {14, "ABCDE", "AB"},  {100, "ABC", "ABC"},
        {0, "ABC", ""},      {5, "iA", "i"},       {6, "iAi", "iA"},     {7, "?A", "?"},
    };
    // The limit is inclusive: 15 keeps three glyphs of 5, and 14 keeps two. Widths are summed per
    // character, so "iA" needs 1 + 5 = 6 and is cut to "i" at 5.
    for (const auto& c : cases) {
        std::string t = c.text;
        fit_text_to_width(fonts, style, c.width, t);
        EXPECT_EQ(t, c.kept) << c.width << " " << c.text;
    }
}

TEST_F(TextTest, TextAtTheEdgesIsCutAtTheBuffer) {
    fill(back(), 0);
    // 200 glyphs of 5 make 1000 pixels, more than a whole row, so the two draws that use this text
    // cross a side edge as well as the bottom or top.
    const std::string long_text(200, '#');
    draw_text(kit, TextStyle{0, 9, 0, ALIGN_LEFT, 0}, 476, 630, long_text);
    draw_text(kit, TextStyle{0, 9, 0, ALIGN_RIGHT, 0}, -4, 3, long_text);
    draw_text(kit, TextStyle{SPRITE_FONT_BIT | 0, 0, 0, ALIGN_LEFT, 0}, 1, 636, "AAAA");
    EXPECT_EQ(back_at(639, 479), 9);
    EXPECT_EQ(back_at(0, 0), 9);
    EXPECT_EQ(back_at(639, 0), 40);
    EXPECT_EQ(back().size(), static_cast<std::size_t>(kScreenBytes));
}

// ---- font files ----

TEST(FontFileTest, BitmapFontsRoundTripAndTheSpaceGivesTheHeight) {
    BitmapFont font = kit_test::test_bitmap_font(8);
    // The other glyphs keep 8 rows, so a parsed height of 9 can come from the space alone.
    font.glyphs[0] = *make_bitmap_glyph(5, 9, std::vector<u8>(45, 0));  // the space, 9 rows
    const auto image = serialize_bitmap_font(font);
    ASSERT_TRUE(image);
    // The glyph count is stored low byte first; 95 glyphs cover characters 32 to 126.
    EXPECT_EQ((*image)[0] | ((*image)[1] << 8), 95);
    // glyph 0 at +2: height, width, size, then size bytes
    EXPECT_EQ((*image)[2], 9);
    EXPECT_EQ((*image)[3], 5);
    // A row of 5 pixels takes one byte, so 9 rows take 9 bytes.
    EXPECT_EQ((*image)[4], 9);
    const auto back = parse_bitmap_font(*image);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->height, 9);
    ASSERT_EQ(back->glyphs.size(), 95u);
    EXPECT_EQ(back->glyphs['#' - 32].bits, font.glyphs['#' - 32].bits);
    EXPECT_TRUE(back->glyphs['A' - 32].bit(7, 0));
    EXPECT_FALSE(back->glyphs['A' - 32].bit(7, 1));
}

TEST(FontFileTest, MalformedBitmapFontsAreRefusedWhole) {
    BitmapFont font = kit_test::test_bitmap_font(8);
    const std::vector<u8> good = *serialize_bitmap_font(font);
    // Changes a copy, so good stays valid and each bad image differs from it by one edit.
    auto with = [&](auto change) {
        std::vector<u8> v = good;
        change(v);
        return v;
    };
    // The length must match exactly: one byte less and one byte more are both refused, as is a
    // glyph count of 0.
    const std::vector<std::vector<u8>> bad = {
        {},
        {1},
        with([](auto& v) { v.pop_back(); }),
        with([](auto& v) { v.push_back(0); }),
        with([](auto& v) { v[0] = 0; v[1] = 0; }),
        with([](auto& v) { v[0] = 96; }),  // more glyphs than the table
        with([](auto& v) { v[4] = 7; }),   // a bitmap shorter than its 8 rows
    };
    for (std::size_t i = 0; i < bad.size(); ++i) EXPECT_FALSE(parse_bitmap_font(bad[i])) << i;
    BitmapFont too_many = font;
    too_many.glyphs.push_back(font.glyphs[0]);
    EXPECT_FALSE(serialize_bitmap_font(too_many));
}

TEST(FontFileTest, SpriteFilesRoundTripAndRefuseWrongLengths) {
    std::vector<SpriteFrame> frames = {make_sprite_frame(3, 2, 7, {1, 2, 3, 4, 5, 6}, -3),
                                       make_sprite_frame(1, 1, 255, {9})};
    const auto image = serialize_sprite_frames(frames);
    // Two bytes of count, then for each frame a 12-byte head and one byte per pixel: 3 x 2 = 6 and
    // 1 x 1 = 1.
    ASSERT_EQ(image.size(), 2u + 12 + 6 + 12 + 1);
    EXPECT_EQ(image[3], 7);  // high byte of the first head word: the transparent colour
    EXPECT_EQ(image[4], 2);  // height
    EXPECT_EQ(image[6], 3);  // width
    const auto back = parse_sprite_frames(image);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0].pixels, frames[0].pixels);
    EXPECT_EQ((*back)[0].vertical_offset(), -3);
    EXPECT_EQ((*back)[0].transparent(), 7);
    std::vector<u8> longer = image;
    longer.push_back(0);
    EXPECT_FALSE(parse_sprite_frames(longer));
    EXPECT_FALSE(parse_sprite_frames(std::span(image).first(image.size() - 1)));
    // The image is well formed; it is refused because its two frames exceed the limit of 1 passed
    // here.
    EXPECT_FALSE(parse_sprite_frames(image, 1));
    // A sprite font's height is its last frame's.
    const auto font = parse_sprite_font(image);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->height, 1);
}

TEST(FontFileTest, SpriteSetsShareOneTableOfAtMost500Frames) {
    SpriteSets sets;
    const auto big = serialize_sprite_frames(std::vector<SpriteFrame>(300, kit_test::solid(1, 1, 4)));
    const auto small = serialize_sprite_frames(std::vector<SpriteFrame>(3, kit_test::solid(2, 1, 5)));
    ASSERT_TRUE(add_sprite_set(sets, 0, small));
    ASSERT_TRUE(add_sprite_set(sets, 1, big));
    EXPECT_EQ(sets.first[1], 3);
    ASSERT_NE(sprite_frame(sets, 1, 299), nullptr);
    // The index is checked against the set's own count of 300, so 299 is the last valid one. It
    // lies at table entry 3 + 299 = 302.
    EXPECT_EQ(sprite_frame(sets, 1, 300), nullptr);
    EXPECT_EQ(sprite_frame(sets, 0, 2)->width(), 2);
    EXPECT_FALSE(add_sprite_set(sets, 0, big));  // 603 frames
    // The refused set left no frames behind: the table still holds 3 + 300.
    EXPECT_EQ(sets.frames.size(), 303u);
    // Three more frames would fit under 500, so it is the set number 2 that is refused.
    EXPECT_FALSE(add_sprite_set(sets, 2, small));
    free_sprite_sets(sets);
    EXPECT_TRUE(sets.frames.empty());
    EXPECT_EQ(sprite_frame(sets, 0, 0), nullptr);
}

struct FontLoadTest : ::testing::Test {
    // The test's name is part of the path, so tests of this fixture do not share a directory.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("vb_fonts_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                  "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    ProgramState state;
    void SetUp() override {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "prog" / "EXTRAS30");
        std::filesystem::create_directories(root / "cd" / "anms30");
        state.program_dir = root / "prog";
        state.cd_root = root / "cd";
        // Throwing keeps control from returning to the loader after a fatal error and hands the
        // message to the test.
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        const auto fnt = *serialize_bitmap_font(kit_test::test_bitmap_font(8));
        for (auto name : BITMAP_FONT_FILES) write(root / "prog" / "EXTRAS30" / std::string(name), fnt);
        const auto ani = serialize_sprite_font(kit_test::test_sprite_font(0));
        for (auto name : SPRITE_FONT_FILES) write(root / "cd" / "anms30" / std::string(name), ani);
        write(root / "cd" / "anms30" / "MISC.ANI", serialize_sprite_frames(kit_test::misc_frames()));
        write(root / "cd" / "anms30" / "misc2.ani", serialize_sprite_frames(kit_test::misc2_frames()));
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    static void write(const std::filesystem::path& p, const std::vector<u8>& bytes) {
        // The stream is a temporary, closed at the end of this statement, so the bytes are on file
        // before a loader opens it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    }
};

TEST_F(FontLoadTest, LoadsEveryFontAndBothStandingSets) {
    FontTables fonts;
    load_fonts(fonts, state);
    for (const auto& f : fonts.bitmap) EXPECT_EQ(f.height, 8);
    for (const auto& f : fonts.sprite) EXPECT_EQ(f.frames.size(), 95u);
    SpriteSets sets;
    load_standing_sprite_sets(sets, state);
    EXPECT_EQ(sets.count[0], 34);
    EXPECT_EQ(sets.first[1], 34);
    EXPECT_EQ(sprite_frame(sets, 1, misc2_frame::MESSAGE_BOX)->width(), kit_test::BOX_W);
}

TEST_F(FontLoadTest, AMissingOrDamagedFileEndsTheProgramNamingIt) {
    FontTables fonts;
    std::filesystem::remove(root / "prog" / "EXTRAS30" / "fat.fnt");
    try {
        load_fonts(fonts, state);
        FAIL() << "no fatal exit";
    } catch (const std::runtime_error& e) {
        // The message names the file in lower case with a backslash, not by its path on disk,
        // where the directory is EXTRAS30.
        EXPECT_EQ(std::string(e.what()), "extras30\\fat.fnt");
    }
    // The file exists again but announces one glyph and ends after its height byte, so this
    // failure comes from parsing, not from a missing file.
    write(root / "prog" / "EXTRAS30" / "fat.fnt", {1, 0, 8});
    EXPECT_THROW(load_fonts(fonts, state), std::runtime_error);
    SpriteSets sets;
    // A count of one frame with no frame head after it.
    write(root / "cd" / "anms30" / "misc2.ani", {1, 0});
    try {
        load_standing_sprite_sets(sets, state);
        FAIL() << "no fatal exit";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("anms30\\misc2.ani"), std::string::npos);
    }
}

}  // namespace
}  // namespace vb
