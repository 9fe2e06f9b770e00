// The disc builder: a small disc built in a temporary directory has every
// picture of the picture table, palettes that keep the interface colours,
// fonts with all their glyphs, the sprite frames the kit draws, the ballparks
// of the stadium code table, playable videos; and two runs give the same tree.
#include "tools/lib/disc_build.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>

#include "generic/elements.h"
#include "generic/font.h"
#include "generic/records.h"
#include "generic/sprites.h"
#include "main/shell/cards.h"
#include "main/shell/screens.h"
#include "platform/codec.h"
#include "platform/palette.h"
#include "platform/videofile.h"
#include "tools/lib/disc_ballparks.h"
#include "tools/lib/disc_fonts.h"
#include "tools/lib/disc_help.h"
#include "tools/lib/disc_music.h"
#include "tools/lib/disc_palette.h"
#include "tools/lib/disc_pictures.h"
#include "tools/lib/disc_portraits.h"
#include "tools/lib/disc_sprites.h"
#include "tools/lib/disc_video.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

// Goes up from tests/tools/disc_test.cpp through tools and tests to the root. This rests on the
// path the compiler was given; a relative one is resolved against the directory the test runs in.
fs::path source_dir() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

// Keeps the build short. Other tests count on these numbers: the portrait archive must hold three
// portraits and each video three frames, so change them together.
DiscOptions small_disc() {
    DiscOptions o;
    o.data_dir = source_dir() / "data";
    o.portraits = 3;
    o.video_frames = 3;
    o.ballpark_pictures = false;
    o.music = false;
    return o;
}

// A file that cannot be opened gives an empty vector and no error, so callers check the size or
// the parsed result before they index into it.
std::vector<u8> read_file(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<u8>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Reads the low byte first: 5F 00 gives 95. Nothing is checked here, so the caller must know that
// at + 1 lies inside the vector.
unsigned get16(const std::vector<u8>& b, std::size_t at) { return b[at] | (b[at + 1] << 8); }

// Builds one disc for the whole suite, since a build is too much work to repeat per test. The
// tests share it and must only read it: a file changed or added by one would show up as a
// difference in the comparison of two runs.
class Disc : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The process id keeps test programs that run at the same time out of each other's trees.
        root_ = new fs::path(fs::temp_directory_path() / ("vb-disc-test-" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        build_disc(*root_, small_disc());
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }
    // Takes a path with backslashes, as the program writes them, and lets DiscTree turn it into a
    // path of the host.
    static fs::path at(std::string_view dos) { return DiscTree(*root_).host_path(dos); }
    static fs::path* root_;
};
// Static because the framework makes a new fixture object for each test, while the tree has to
// outlive them all.
fs::path* Disc::root_ = nullptr;

TEST_F(Disc, HasEveryPictureOfTheTableAtFullScreenSize) {
    const auto codes = ballpark_picture_codes();
    std::vector<std::string> names;
    for (int n = 0; n < kPictureCount; ++n) {
        const std::string name = picture_name(n, codes);
        ASSERT_FALSE(name.empty()) << n;
        names.push_back(name);
        CmpHeader h;
        std::vector<u8> pixels;
        ASSERT_EQ(read_cmp_file(at("scrns30\\" + name), h, pixels), PictureStatus::ok) << name;
        EXPECT_EQ(h.width, 640) << name;
        EXPECT_EQ(h.height, 480) << name;
        // One byte for each pixel: 640 x 480 = 307200.
        EXPECT_EQ(pixels.size(), 307200u) << name;
    }
    std::sort(names.begin(), names.end());
    // Sorting brings equal names together, so comparing neighbours is enough. Two pictures of one
    // name would be a single file on the disc, and the loop above would read it twice without
    // noticing.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "two pictures share a name";
    // The ballpark of row 4 (FENW) has history pages 123..125 and close-ups 167, 168.
    EXPECT_EQ(picture_name(123, codes), "shfw1.cmp");
    EXPECT_EQ(picture_name(168, codes), "clfw2.cmp");
}

TEST(ScreenPictures, AreDrawnFromTheScreensOwnElementRectangles) {
    // A row of two cells on the background, a filled text field, a button the
    // picture carries, a bar button, and an element reaching off the screen.
    const std::vector<ScreenElement> elements = {
        {ELEMENT_ROW, 0}, {ELEMENT_FIELD, 10}, {ELEMENT_BUTTON, 16}, {ELEMENT_BUTTON, 22}, {ELEMENT_FIELD, 28}, {0, 0}};
    // Each element's second number is the offset of its values here: the row takes ten, from 0 to
    // 9, so the field starts at 10 and the others follow six apart. The rectangle is stored as y,
    // x, width, height, so the row lies at x 50, y 100. Adding a value means moving every later
    // offset, and the row's own edge table offset if it comes before that.
    const std::vector<std::uint16_t> data = {
        RESTORE_BACKGROUND, 100, 50, 200, 20, RESTORE_BACKGROUND, 1, 8, 120, 0,  // row; edge table at 8
        20, 200, 50, 100, 16, 20,                                                 // field filled with 20
        3, 300, 300, 120, 30, 0,                                                  // picture-only button
        BUTTON_BAR, 451, 10, 80, 27, 0,                                           // bar button
        RESTORE_BACKGROUND, 470, 600, 100, 40, 0,                                 // off the bottom right
    };
    ScreenPictureLayout layout;
    layout.title = "TEST";
    layout.elements = elements;
    layout.data = data;
    layout.labels = {PictureLabel{360, 308, "GO", 1}};
    const Canvas c = draw_screen_background(layout);
    ASSERT_EQ(c.pixels.size(), 307200u);
    const u8 backdrop = c.at(5, 300);
    // The row's cells are a panel, with the cell edge at 120 marked.
    EXPECT_EQ(c.at(60, 110), theme(44));
    // Columns 60 and 240 lie on either side of the cell edge at 120, so both cells are seen to
    // have the same face.
    EXPECT_EQ(c.at(240, 110), theme(44));
    EXPECT_EQ(c.at(119, 110), theme(40));
    EXPECT_NE(c.at(49, 110), theme(44));  // the panel's frame lies outside the row
    // The field's panel differs from the background's rows.
    EXPECT_EQ(c.at(100, 208), theme(30));
    // The picture-only button has a face of its own and carries its label.
    EXPECT_EQ(c.at(310, 320), theme(36));
    // The corner pixel belongs to the button's outline, not to its face.
    EXPECT_EQ(c.at(300, 300), pal::BLACK);
    int label = 0;
    // Counts white pixels in a window around the label's x of 360 instead of comparing shapes, so
    // the test does not depend on how the font draws GO.
    for (int y = 300; y < 330; ++y)
        for (int x = 340; x < 380; ++x) label += c.at(x, y) == pal::WHITE;
    EXPECT_GT(label, 10);
    // The bar button is the kit's: the picture leaves the backdrop there.
    EXPECT_EQ(c.at(50, 460), c.at(200, 460));
    EXPECT_EQ(c.at(5, 300), backdrop);
    // The menu bar's rows are black.
    EXPECT_EQ(c.at(320, 10), pal::BLACK);

    EXPECT_EQ(parse_picture_labels("picture,x,y,align,text\n22,10,20,1,Exit\n").at(22).at(0).text, "Exit");
    // In turn: a row one field short, picture number 233, an x of 700 on a screen 640 wide, an
    // alignment of 3, and a letter where x belongs.
    for (const char* bad : {"22,10,20,1\n", "233,10,20,1,X\n", "22,700,20,1,X\n", "22,10,20,3,X\n", "22,a,20,1,X\n"})
        EXPECT_THROW(parse_picture_labels(bad), std::runtime_error) << bad;
}

TEST(ElementLabels, StandBesideTheirElementsAndNeverRunOutOfThem) {
    // A field at (100, 50) 200 x 20 and a box at (320, 50) 28 x 20.
    const std::vector<ScreenElement> elements = {{ELEMENT_FIELD, 0}, {ELEMENT_FIELD, 6}, {0, 0}};
    // Six values for each element, with y before x: the second field's rectangle starts at index 7
    // as 50, 320, 28, 20.
    const std::vector<std::uint16_t> data = {RESTORE_BACKGROUND, 50, 100, 200, 20, 0, 20, 50, 320, 28, 20, 20};
    const auto labels = parse_element_labels(
        "screen,element,place,text\n6,1,left,NAME\n6,1,right,ABBR.\n6,0,above,HEAD\n6,0,inside,IN\n6,0,centre,MID\n");
    // The labels are grouped by screen number, here 6, and come back in the order of the rows:
    // NAME, ABBR., HEAD, IN, MID. The checks below index them by that order.
    const auto placed = place_element_labels(labels.at(6), elements, data);
    ASSERT_EQ(placed.size(), 5u);
    // A label on the left is right-aligned, so its x is where the text ends and must stay short of
    // the box at 320. One on the right starts at its x, beyond the box's far edge at 320 + 28 =
    // 348.
    EXPECT_EQ(placed[0].align, 2);
    EXPECT_LT(placed[0].x, 320);
    EXPECT_EQ(placed[1].align, 0);
    EXPECT_GT(placed[1].x, 348);
    EXPECT_LT(placed[2].y + 1, 50);
    // The middle of the field: 100 + 200 / 2. The centred label below shares it.
    EXPECT_EQ(placed[2].x, 200);
    EXPECT_GT(placed[3].x, 100);
    EXPECT_LT(placed[3].x, 110);
    EXPECT_EQ(placed[4].x, 200);
    for (const PictureLabel& l : placed) EXPECT_GE(l.y, 50 - 20) << l.text;
    // Shifted into an overlay drawn at (90, 10).
    const auto shifted = place_element_labels(labels.at(6), elements, data, 640, 480, 90, 10);
    // The overlay's origin is taken off the screen position: 200 - 90 = 110 across, and 10 less
    // down.
    EXPECT_EQ(shifted[4].x, 110);
    EXPECT_EQ(shifted[4].y, placed[4].y - 10);
    // A label wider than the box it stands in, one of an element the table
    // lacks, and malformed rows are refused.
    const ElementLabel wide{1, LabelPlace::inside, "MUCH TOO WIDE"};
    EXPECT_THROW(place_element_labels(std::span(&wide, 1), elements, data), std::runtime_error);
    const ElementLabel missing{7, LabelPlace::left, "X"};
    EXPECT_THROW(place_element_labels(std::span(&missing, 1), elements, data), std::runtime_error);
    // In turn: no text field, an unknown place, screen 92, a letter for the element, and an empty
    // text.
    for (const char* bad : {"6,1,left\n", "6,1,beside,X\n", "92,1,left,X\n", "6,x,left,X\n", "6,1,left,\n"})
        EXPECT_THROW(parse_element_labels(bad), std::runtime_error) << bad;
}

TEST(ElementLabels, OnTheCardsLeaveTheirFiguresRoomAtTheRightOfTheirBoxes) {
    // A caption stands in its figure's box from the left, in the compact
    // font; the figure, right-aligned in the card's small font, may be as
    // wide as a 16-bit counter (or, the fourth pitch, a month's name).
    const auto labels = parse_element_labels(read_data_file(source_dir() / "data" / "element_labels.csv"));
    const RasterFont figures = disc_raster(bitmap_font_descs()[3]);
    const RasterFont& compact = picture_fonts().compact;
    int captions = 0;
    for (const int n : {BATTER_CARD_SCREEN, PITCHER_CARD_SCREEN, FIELDER_CARD_SCREEN}) {
        ASSERT_TRUE(labels.count(n)) << n;
        const ScreenDescriptor& d = shell_screen_table()[static_cast<std::size_t>(n)];
        for (const ElementLabel& l : labels.at(n)) {
            // Only captions inside a box compete with its figure for room; the other places are
            // left out of the count as well.
            if (l.place != LabelPlace::inside) continue;
            const auto g = element_geometry(d, l.element);
            ASSERT_TRUE(g.has_value()) << n << " " << l.element;
            EXPECT_LT(g->height, picture_fonts().normal.height) << "the caption is set in the compact font";
            // The longest text the box may have to show: 65535 is the largest 16-bit value, and
            // SEPTEMBER is the longest month name in letters.
            const std::string widest = n == PITCHER_CARD_SCREEN && l.element == 8 ? "SEPTEMBER" : "65535";
            // Three pixels before the caption, three between it and the figure, and four after the
            // figure. A caption 20 wide with a figure 30 wide thus needs a box of at least 60.
            EXPECT_LE(3 + compact.text_width(l.text) + 3 + figures.text_width(widest) + 4, g->width)
                << "screen " << n << " element " << l.element << " '" << l.text << "'";
            ++captions;
        }
    }
    // Without this the loop would pass with no captions at all, for instance if the table's rows
    // were lost or given another place.
    EXPECT_GE(captions, 38 + 39 + 14);
}

TEST(PlainPictures, NeverShowAFileNameOrAPictureNumber) {
    // A made-up park, so that the pages are also checked with ballpark facts filled in.
    const BallparkFacts park{"Harbor Street Park", {"An open-air ballpark of 40000 seats."}};
    const std::vector<std::string> codes = ballpark_picture_codes();
    auto upper = [](std::string s) {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char outside ASCII can have.
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    };
    // Words that are both a screen's title and its picture's file name.
    const std::vector<std::string> titles = {"DEFENSE", "SCOUTING", "TRADES", "IMPORT", "AWARDS", "HELP"};
    for (int n = 0; n < kPictureCount; ++n) {
        const std::string name = upper(picture_name(n, codes));
        // Cuts off the four characters of the extension: SHFW1.CMP becomes SHFW1.
        const std::string stem = name.substr(0, name.size() - 4);
        // A stem with a digit, such as SHFW1, is plainly a file name and may not appear anywhere
        // in a text. One made of letters alone may also be an ordinary word, so it is questioned
        // only when it is the whole text, and then it has to be one of the titles above.
        const bool word = std::all_of(stem.begin(), stem.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
        // Each page is made without and with ballpark facts. The cast gives both list items one
        // type; a bare nullptr beside &park would not compile.
        for (const BallparkFacts* p : {static_cast<const BallparkFacts*>(nullptr), &park}) {
            const PlainPage page = plain_page(n, p);
            EXPECT_FALSE(page.title.empty()) << name;
            std::vector<std::string> texts = page.lines;
            texts.push_back(page.title);
            for (const std::string& text : texts) {
                const std::string t = upper(text);
                EXPECT_EQ(t.find(".CMP"), std::string::npos) << name << ": " << text;
                // This also catches longer numbers that begin with n: for picture 1 it refuses
                // PICTURE 12 too.
                EXPECT_EQ(t.find("PICTURE " + std::to_string(n)), std::string::npos) << name << ": " << text;
                if (!word) {
                    EXPECT_EQ(t.find(stem), std::string::npos) << name << ": " << text;
                } else if (t == stem) {
                    EXPECT_NE(std::find(titles.begin(), titles.end(), t), titles.end()) << name;
                }
            }
        }
    }
    // The credits name this program, its fonts and the historical data's source.
    std::string credits;
    // The newline after each line keeps a phrase from being found across two of them, so each name
    // below must stand whole on one line.
    for (int n : {100, 101, 102, 103, 104, 95})
        for (const std::string& line : plain_page(n).lines) credits += line + "\n";
    EXPECT_NE(credits.find("VINTAGE BASEBALL"), std::string::npos);
    EXPECT_NE(credits.find("DejaVu"), std::string::npos);
    EXPECT_NE(credits.find("Lahman Baseball Database, Sean Lahman"), std::string::npos);
}

TEST_F(Disc, OverlaysFitWhereThePopUpsDrawThem) {
    struct Place {
        int number, x, y;
    };
    // Each row is a picture number and the x and y of the overlay's top left corner. The position
    // limits the size: picture 40 at x 250 may be at most 390 pixels wide.
    const Place places[] = {{11, 136, 130}, {44, 190, 90}, {76, 200, 150}, {192, 90, 190}, {63, 90, 180}, {67, 90, 65},
                           {72, 80, 40},   {73, 80, 40},  {74, 80, 40},  {40, 250, 0}};
    for (const Place& p : places) {
        CmpHeader h;
        std::vector<u8> pixels;
        const std::string name = picture_name(p.number, ballpark_picture_codes());
        ASSERT_EQ(read_cmp_file(at("ovrlys30\\" + name), h, pixels), PictureStatus::ok) << name;
        EXPECT_LE(p.x + h.width, 640) << name;
        EXPECT_LE(p.y + h.height, 480) << name;
        EXPECT_EQ(h.transparent(), 255) << name;
    }
}

TEST_F(Disc, PalettesAre768SixBitBytesWithTheFixedInterfaceColours) {
    std::vector<std::string> wanted = {"action.pal",  "league.pal",   "gmc.pal",      "season.pal",  "manager.pal",
                                       "util.pal",    "exchange.pal", "mainmenu.pal", "ground.pal",  "trophy.pal",
                                       "editcolo.pal", "timemach.pal", "stadhist.pal", "main.pal",    "title.pal",
                                       "credits.pal"};
    for (std::string_view code : STADIUM_CODE_TABLE) wanted.push_back(std::string(code) + ".pal");
    const Palette& fixed = interface_palette();
    // Every palette must be in both directories, so each name is looked up twice.
    for (const std::string dir : {"vintage\\extras30\\", "extras30\\"}) {
        for (const std::string& name : wanted) {
            const std::vector<u8> bytes = read_file(at(dir + name));
            ASSERT_EQ(bytes.size(), 768u) << dir << name;
            // Palette files hold six bits for each colour part, so 63 is full brightness.
            EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](u8 v) { return v <= 63; })) << name;
            EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 3 * FIXED_INTERFACE_COLOURS, fixed.begin()))
                << name;
            // Byte 765 is 255 * 3, the start of the last of the 256 colours. It is fixed as well,
            // although it lies apart from the block at the front.
            EXPECT_TRUE(std::equal(bytes.begin() + 765, bytes.end(), fixed.begin() + 765)) << name;
            EXPECT_TRUE(read_palette_file(at(dir + name)).has_value()) << name;
        }
    }
    // The kit's box colours are distinct: the light edge of a framed box is
    // not its face, the pressed face not the normal one.
    auto colour = [&](int i) { return std::vector<u8>(fixed.begin() + 3 * i, fixed.begin() + 3 * i + 3); };
    EXPECT_NE(colour(87), colour(89));
    EXPECT_NE(colour(5), colour(6));
    EXPECT_NE(colour(0), colour(6));
}

// A bitmap font read back by the layout: count, then height, width, size and
// the rows; the file must end exactly after the last glyph.
struct FontCheck {
    // A height of -1 means that no glyph has been read yet; the first one sets it.
    int glyphs = 0, height = -1;
    bool exact = false, uniform = true, sizes_ok = true;
    std::map<char, int> lit;  // lit pixels of a character
};
// Collects what it finds and fails nothing itself, so that the test can report each property under
// the font's name. Data too short to hold the count gives the default result, in which exact is
// false.
FontCheck check_fnt(const std::vector<u8>& b) {
    FontCheck f;
    if (b.size() < 2) return f;
    f.glyphs = static_cast<int>(get16(b, 0));
    std::size_t at = 2;
    // Stops as soon as a glyph's three header bytes no longer fit, so a count that is too high
    // cannot lead past the end.
    for (int i = 0; i < f.glyphs && at + 3 <= b.size(); ++i) {
        const int h = b[at], w = b[at + 1], size = b[at + 2];
        if (f.height < 0) f.height = h;
        f.uniform = f.uniform && h == f.height;
        // Each row is padded to whole bytes: a glyph 9 wide and 10 high takes 2 bytes a row, 20 in
        // all.
        f.sizes_ok = f.sizes_ok && size == h * ((w + 7) / 8) && w > 0;
        int lit = 0;
        // The second condition guards against a glyph cut off by the end of the file. The full
        // size is still added to the offset below, which then passes the end and leaves exact
        // false.
        for (int k = 0; k < size && at + 3 + k < b.size(); ++k) lit += __builtin_popcount(b[at + 3 + k]);
        // The first glyph is the space, character 32, so glyph 33 is A and the last of 95 is the
        // tilde, 126.
        f.lit[static_cast<char>(32 + i)] = lit;
        at += 3 + static_cast<std::size_t>(size);
    }
    f.exact = at == b.size();
    return f;
}

TEST_F(Disc, BitmapFontsHaveAllTheirGlyphs) {
    for (const char* name : {"main.fnt", "thin.fnt", "fat.fnt", "smaller.fnt"}) {
        const FontCheck f = check_fnt(read_file(at(std::string("vintage\\extras30\\") + name)));
        EXPECT_EQ(f.glyphs, 95) << name;
        EXPECT_TRUE(f.exact) << name;
        EXPECT_TRUE(f.sizes_ok) << name;
        EXPECT_TRUE(f.uniform) << name;
        EXPECT_GE(f.height, 8) << name;
        EXPECT_EQ(f.lit.at(' '), 0) << name;
        for (char c : std::string("AMWgjy09%~?")) EXPECT_GT(f.lit.at(c), 0) << name << " '" << c << "'";
        // Tells real letter shapes from a font that draws the same block for every character.
        EXPECT_GT(f.lit.at('W'), f.lit.at('.')) << name;
        // The screen kit reads it.
        const auto font = parse_bitmap_font(read_file(at(std::string("vintage\\extras30\\") + name)));
        // The checks after this one dereference the font, so a failed parse has to end the test
        // here.
        ASSERT_TRUE(font.has_value()) << name;
        EXPECT_EQ(font->glyphs.size(), 95u) << name;
        EXPECT_EQ(font->height, f.height) << name;
    }
}

// The frames of an .ani file: (transparent, height, width, opaque pixels).
struct AniFrameInfo {
    int transparent, height, width, opaque;
};
// Each frame is a 12-byte header and then one byte for each pixel. Of the header only the
// transparent colour at byte 1, the height at 2 and the width at 4 are used. Data that ends early
// or runs on after the last frame gives nullopt, so a result also proves that the sizes add up.
std::optional<std::vector<AniFrameInfo>> read_ani(const std::vector<u8>& b) {
    if (b.size() < 2) return std::nullopt;
    std::vector<AniFrameInfo> frames;
    const int n = static_cast<int>(get16(b, 0));
    std::size_t at = 2;
    for (int i = 0; i < n; ++i) {
        // The offset moves on only after a check that the bytes are there, so it never passes the
        // size and this unsigned subtraction cannot wrap round.
        if (b.size() - at < 12) return std::nullopt;
        AniFrameInfo f{static_cast<int>(b[at + 1]), static_cast<int>(get16(b, at + 2)),
                       static_cast<int>(get16(b, at + 4)), 0};
        at += 12;
        const std::size_t px = static_cast<std::size_t>(f.height) * f.width;
        if (b.size() - at < px) return std::nullopt;
        f.opaque = static_cast<int>(std::count_if(b.begin() + static_cast<std::ptrdiff_t>(at),
                                                  b.begin() + static_cast<std::ptrdiff_t>(at + px),
                                                  [&](u8 p) { return p != f.transparent; }));
        at += px;
        frames.push_back(f);
    }
    if (at != b.size()) return std::nullopt;
    return frames;
}

TEST_F(Disc, SpriteFontsHaveAllTheirGlyphsInOneHeight) {
    for (const char* name : {"button.ani", "buttonhi.ani", "menu.ani", "menuhi.ani", "title.ani", "flashy.ani",
                             "portfont.ani", "dropgray.ani", "trophy.ani", "big.ani", "colfont.ani",
                             "timefont.ani"}) {
        const auto frames = read_ani(read_file(at(std::string("anms30\\") + name)));
        ASSERT_TRUE(frames.has_value()) << name;
        ASSERT_EQ(frames->size(), 95u) << name;
        for (const AniFrameInfo& f : *frames) EXPECT_EQ(f.height, frames->front().height) << name;
        EXPECT_EQ((*frames)[0].opaque, 0) << name << ": the space draws nothing";
        // Frames follow the character codes from 32 on, so A is frame 33.
        for (char c : std::string("A0g?")) EXPECT_GT((*frames)[static_cast<std::size_t>(c - 32)].opaque, 0) << name << c;
        const auto font = parse_sprite_font(read_file(at(std::string("anms30\\") + name)));
        ASSERT_TRUE(font.has_value()) << name;
        // Compared with the last frame, where the loop above compared with the first: together
        // they tie the parsed height to the whole font.
        EXPECT_EQ(font->height, frames->back().height) << name;
    }
}

TEST_F(Disc, SpriteSetsHoldTheFramesTheKitDraws) {
    const auto misc = read_ani(read_file(at("anms30\\misc.ani")));
    const auto misc_2 = read_ani(read_file(at("anms30\\misc2.ani")));
    ASSERT_TRUE(misc.has_value());
    ASSERT_TRUE(misc_2.has_value());
    // The loops below index frames up to 33 in this set and 30 in the other without a bounds
    // check, so the counts must be asserted first.
    ASSERT_GE(misc->size(), 34u);
    ASSERT_GE(misc_2->size(), 31u);
    EXPECT_LE(misc->size() + misc_2->size(), 500u);
    // The screen kit takes both as its standing sets.
    SpriteSets sets;
    ASSERT_TRUE(add_sprite_set(sets, 0, read_file(at("anms30\\misc.ani"))));
    ASSERT_TRUE(add_sprite_set(sets, 1, read_file(at("anms30\\misc2.ani"))));
    const auto& s0 = *misc;
    const auto& s1 = *misc_2;
    // Every frame the screen kit draws by its role (data/frame_map.md) draws
    // something.
    for (int f : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30, 31, 32, 33}) EXPECT_GT(s0[f].opaque, 0) << "set 0 frame " << f;
    for (int f : {2, 3, 4, 5, 6, 7, 8, 9, 19, 25, 28, 29, 30}) EXPECT_GT(s1[f].opaque, 0) << "set 1 frame " << f;
    // Scroll-bar parts are as wide as the 42-pixel track; the thumb fits in it.
    for (int f : {2, 3, 8, 9, 30, 31}) EXPECT_EQ(s0[f].width, 42) << f;
    // These four parts are measured by height, where those of the first set are measured by width:
    // their track runs the other way.
    for (int f : {5, 6, 7, 8}) EXPECT_EQ(s1[f].height, 42) << f;
    // The thumb is drawn 5 pixels into the track, which leaves it at most 37.
    EXPECT_LE(5 + s0[4].width, 42);
    // The message box holds lines of 300 pixels centred on column 320 at rows 140..180.
    EXPECT_GE(150 + s1[9].width, 470);
    // From row 100 the box must reach row 195, which leaves 15 rows for the line that starts at
    // 180.
    EXPECT_GE(100 + s1[9].height, 195);
    // The arrow pointer is small and drawn with a transparent colour.
    EXPECT_LE(s0[6].width, 16);
    // Fewer opaque pixels than the frame's area means that some of it lets the screen show
    // through.
    EXPECT_LT(s0[6].opaque, s0[6].width * s0[6].height);
}

TEST_F(Disc, BallparksOfTheCodeTableAreStadiumRecords) {
    for (std::string_view code : STADIUM_CODE_TABLE) {
        const std::vector<u8> bytes = read_file(at("sdms30\\" + std::string(code) + ".cfg"));
        // Asserted before the copy, which takes exactly one record's bytes from the vector.
        ASSERT_EQ(bytes.size(), sizeof(StadiumRecord)) << code;
        StadiumRecord s;
        std::memcpy(&s, bytes.data(), sizeof s);
        EXPECT_FALSE(s.name.empty()) << code;
        EXPECT_EQ(s.name.c[29], 0) << code << ": the name ends inside its field";
        for (int k = 0; k < 5; ++k) EXPECT_GE(s.fences[k].get(), 250) << code;
        EXPECT_GT(s.capacity.get(), 0) << code;
        EXPECT_EQ(s.ticket_amount1.get(), 600) << code;
        // Summer is warmer than winter.
        EXPECT_GE(s.weather1[6], s.weather1[0]) << code;
    }
    EXPECT_EQ(monthly_value(30, 80, 0), 30);
    EXPECT_EQ(monthly_value(30, 80, 6), 80);
    // Month 3 is halfway between January at 0 and July at 6: 30 + (80 - 30) / 2 = 55.
    EXPECT_EQ(monthly_value(30, 80, 3), 55);
}

TEST(DiscTables, RefuseMalformedRows) {
    const std::string header =
        "code,name,dome,fence_lf,fence_lcf,fence_cf,fence_rcf,fence_rf,wind1,wind2,temp_jan,temp_jul,"
        "humidity_jan,humidity_jul,park1,park2,capacity,attendance\n";
    // A well-formed row first, so that the refusals below cannot all come from a wrong header.
    EXPECT_EQ(parse_ballparks_csv(header + "a,Park,0,330,370,400,370,330,0,0,30,80,60,60,100,0,30000,50\n").size(), 1u);
    // In turn: the last field missing, a name of 34 characters, a code that is too long, a dome
    // value of 2, and a letter inside a fence distance.
    for (const std::string row : {"a,Park,0,330,370,400,370,330,0,0,30,80,60,60,100,0,30000\n",
                                  "a,A Name Much Too Long For Its Field,0,330,370,400,370,330,0,0,30,80,60,60,100,0,1,5\n",
                                  "toolongcode,Park,0,330,370,400,370,330,0,0,30,80,60,60,100,0,30000,50\n",
                                  "a,Park,2,330,370,400,370,330,0,0,30,80,60,60,100,0,30000,50\n",
                                  "a,Park,0,330,370,40x,370,330,0,0,30,80,60,60,100,0,30000,50\n"})
        EXPECT_THROW(parse_ballparks_csv(header + row), std::runtime_error) << row;
    // A voice needs a tune to belong to. The next two refuse H as a note name and a note of zero
    // length.
    EXPECT_THROW(parse_tunes("voice square 10\n"), std::runtime_error);
    EXPECT_THROW(parse_tunes("tune a.raw 120 1\nvoice square 10\nH4:1\n"), std::runtime_error);
    EXPECT_THROW(parse_tunes("tune a.raw 120 1\nvoice square 10\nC4:0\n"), std::runtime_error);
    const auto t = parse_tunes("tune a.raw 120 1\nvoice square 10\nA4:1 R:0.5 C#5:1\n");
    ASSERT_EQ(t.size(), 1u);
    ASSERT_EQ(t[0].voices[0].notes.size(), 3u);
    // Notes become MIDI numbers, with A4 as 69. C#5 is four semitones higher, 73, and a rest is
    // held as -1.
    EXPECT_EQ(t[0].voices[0].notes[0].midi, 69);
    EXPECT_EQ(t[0].voices[0].notes[1].midi, -1);
    EXPECT_EQ(t[0].voices[0].notes[2].midi, 73);
    // Two and a half beats at 120 a minute are 1.25 seconds of samples, and
    // a quarter-second tail lets the last note ring out.
    EXPECT_EQ(synthesise_tune(t[0]).size(), 27563u + 5512u);
}

TEST_F(Disc, VideosPlayToTheirEnd) {
    std::vector<std::string> names = {"makerlog.smk", "trophy.smk"};
    for (int n : strategy_clip_numbers()) names.push_back(strategy_clip_name(n));
    EXPECT_EQ(strategy_clip_name(7), "tt07mix.smk");
    // The two names above and 31 strategy clips.
    EXPECT_EQ(names.size(), 33u);
    std::vector<u8> dest(640 * 480);
    for (const std::string& name : names) {
        auto d = VideoDecoder::open_file(at("video30\\" + name));
        ASSERT_TRUE(d.has_value()) << name;
        // Three is the frame count that small_disc asks for.
        EXPECT_EQ(d->frame_count(), 3) << name;
        // The two full-screen films are decoded at the origin and the strategy clips at column
        // 207, row 188. The row is derived from the column, so a new film at column 0 also gets
        // row 0.
        const int x = name == "makerlog.smk" || name == "trophy.smk" ? 0 : 207;
        const int y = x == 0 ? 0 : 188;
        while (!d->finished()) ASSERT_EQ(d->decode_next_frame(dest, 640, x, y), VideoStatus::ok) << name;
        // For a strategy clip this allows at most 433 columns and 292 rows.
        EXPECT_LE(x + d->header().width, 640);
        EXPECT_LE(y + d->header().height, 480);
    }
}

TEST_F(Disc, PortraitArchiveAndOtherFiles) {
    // Two leading bytes, then the three portraits that small_disc asks for, with nothing after
    // them.
    EXPECT_EQ(fs::file_size(at("port30\\portrait.ani")), 2u + 3u * PORTRAIT_BYTES);
    EXPECT_TRUE(fs::exists(at("data30\\atave.stk")));
    EXPECT_TRUE(fs::exists(at("data30\\1923.stk")));
    EXPECT_TRUE(fs::exists(at("NAMES30\\firstm.txt")));
    // The record-book template: 26 entries of 94 bytes, names inside their
    // fields, the season ERA record (entry 8) in hundredths.
    const std::vector<u8> book = read_file(at("vintage\\records.set"));
    // 26 entries of 94 bytes make 2444. The fixed offsets below need all of them to be there.
    ASSERT_EQ(book.size(), 2444u);
    for (int n = 0; n < 26; ++n) {
        EXPECT_NE(book[static_cast<std::size_t>(n) * 94], 0) << n;
        // Bytes 23 and 38 of an entry must be zero, so that the text before each of them is ended.
        EXPECT_EQ(book[static_cast<std::size_t>(n) * 94 + 23], 0) << n;
        EXPECT_EQ(book[static_cast<std::size_t>(n) * 94 + 38], 0) << n;
    }
    // Entry 8 starts at byte 752 and the value lies 43 further on; 112 hundredths is 1.12.
    EXPECT_EQ(get16(book, 8 * 94 + 43), 112u);
    // Portraits differ from one another.
    EXPECT_NE(draw_portrait_face(1).pixels, draw_portrait_face(2).pixels);
}

TEST_F(Disc, HelpTopicsStartWhereTheViewerJumps) {
    const std::vector<u8> bytes = read_file(at("vintage\\extras30\\help.txt"));
    std::vector<std::string> lines;
    std::string line;
    for (u8 b : bytes) {
        // A line is counted only at its newline, so text after the last newline would not be added
        // to the list.
        if (b == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(b);
        }
    }
    // The topic starts below are sums of the line counts in HELP_TOPIC_LINES and index this list,
    // so a text of another length has to stop here.
    ASSERT_EQ(lines.size(), 2369u);
    int start = 0;
    for (int k = 0; k < HELP_TOPICS; ++k) {
        // Topic k starts with its heading (no leading blank); the index's
        // line k - 1 names it.
        ASSERT_FALSE(lines[static_cast<std::size_t>(start)].empty()) << k;
        EXPECT_NE(lines[static_cast<std::size_t>(start)][0], ' ') << "topic " << k << " at line " << start;
        if (k > 0) {
            // Topic 0 is the index itself. Its first line names topic 1, its second topic 2, and
            // each must match the heading letter for letter.
            EXPECT_EQ(lines[static_cast<std::size_t>(k - 1)], lines[static_cast<std::size_t>(start)]) << k;
        }
        // Adds the topic's length to reach the next heading. One wrong length would throw off
        // every topic after it.
        start += HELP_TOPIC_LINES[static_cast<std::size_t>(k)];
    }
    for (const std::string& l : lines) EXPECT_LE(l.size(), 89u);
    EXPECT_EQ(bytes, read_file(source_dir() / "data" / "help.txt"));
    // A text whose topics are shifted by one line is refused.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_TRUE(help_text_faults(text).empty());
    // One blank line in front moves every topic down by one.
    EXPECT_FALSE(help_text_faults(" \n" + text).empty());
    std::string shifted = text;
    // The line goes in after the first newline at or beyond offset 620, and the last blank at a
    // line's end is taken out again with its newline. The number of lines and of bytes stays the
    // same, so a check of the total alone would miss the shift.
    shifted.insert(shifted.find('\n', 62 * 10) + 1, " \n");  // one more line inside a topic
    shifted.erase(shifted.rfind(" \n"), 2);
    EXPECT_FALSE(help_text_faults(shifted).empty());
    // The builder throws on the same text, so a shifted help file stops the build instead of
    // reaching the disc.
    EXPECT_THROW(make_help_text(shifted), std::runtime_error);
}

TEST_F(Disc, ListsThePrebuiltUniverseAndItsSchedules) {
    const std::vector<u8> list = read_file(at("vintage\\teams30\\classics.lst"));
    // The name read below lies at byte 3754, so the size is asserted first.
    ASSERT_EQ(list.size(), 7004u);
    EXPECT_EQ(list[0], 1);
    // The string is read up to its first zero byte, so this also checks that the name is ended
    // right after its last letter.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(list.data() + 4 + 3750)), "VINTAGE");
    EXPECT_EQ(fs::file_size(at("vintage\\teams30\\vintage\\vintage.m30")), sizeof(UniverseRecord));
    for (const char* name : {"0A.SCH", "0N.SCH", "1A.SCH", "1N.SCH", "2A.SCH", "2N.SCH"}) {
        const auto size = fs::file_size(at(std::string("vintage\\extras30\\") + name));
        EXPECT_GT(size, 0u) << name;
        // The size must be a whole number of 11-byte records; a remainder would mean a record cut
        // short.
        EXPECT_EQ(size % 11, 0u) << name;
    }
}

TEST_F(Disc, TwoRunsGiveIdenticalTrees) {
    const fs::path second = fs::temp_directory_path() / ("vb-disc-test-2-" + std::to_string(::getpid()));
    fs::remove_all(second);
    build_disc(second, small_disc());
    // Keyed by the path inside the tree, so neither the two root names nor the order in which the
    // directories are walked affects the comparison.
    std::map<std::string, std::vector<u8>> a, b;
    for (const auto& e : fs::recursive_directory_iterator(*root_))
        if (e.is_regular_file()) a[fs::relative(e.path(), *root_).string()] = read_file(e.path());
    for (const auto& e : fs::recursive_directory_iterator(second))
        if (e.is_regular_file()) b[fs::relative(e.path(), second).string()] = read_file(e.path());
    // Removed once both trees are in memory and before the checks, so a failed check does not
    // leave the second disc behind.
    fs::remove_all(second);
    // Two empty trees would also be equal, so the comparison counts only if there are plenty of
    // files.
    EXPECT_GT(a.size(), 300u);
    ASSERT_EQ(a.size(), b.size());
    // A name the second tree lacks makes b[name] an empty vector, which differs from a file with
    // content. As the counts are equal, an extra file there also means that some name of the first
    // is lacking.
    for (const auto& [name, bytes] : a) EXPECT_EQ(bytes, b[name]) << name;
}

}  // namespace
}  // namespace vb
