/*
 * Builds a small ballpark CD in a directory, runs the stadium import against it and compares what
 * lands in the program's directories byte by byte. The fixture fills the CD with files of distinct
 * sizes or fill values and takes codes 0 and 1, so a first import has to end up under code 2.
 * Clicks are queued through start or input() before the import runs, because the import screen
 * takes them from there. Further tests cover a cancelled CD request, a full drive, unusable
 * picture names and the city list.
 */
#include "main/era/stadium_import.h"

#include <gtest/gtest.h>

#include "main/manager/layout.h"
#include "main/shell/stadiums.h"
#include "platform/dosfs.h"
#include "main/shell/mainmenu.h"
#include "main/shell/shell_fixture.h"
#include "platform/codec.h"

namespace vb::shell_test {
namespace {

// The other product's CD as a directory of its own: Baltimore's ballpark
// (stem CAMDEN) with every file the import copies.
struct StadiumImportTest : ShellTest {
    fs::path other;
    std::vector<u8> lores_pixels, pb_pixels, bp_pixels;

    void SetUp() override {
        ShellTest::SetUp();
        other = root / "other";
        fs::create_directories(other / "MAKO3" / "EXTRAS30");
        StadiumRecord park{};
        park.name.set("Harbor Yard");
        park.fences[0] = 333;
        park.pb_picture.set("CAMDPB");
        park.bp_picture.set("CAMDBP");
        write_bytes(other / "SDMS30" / "CAMDEN.CFG", &park, sizeof park);
        write_bytes(other / "SDMS30" / "CAMDEN.WAL", std::vector<u8>(400, 7));
        write_bytes(other / "SDMS30" / "HIRES" / "CAMDEN.SDM", std::vector<u8>(5000, 8));
        write_bytes(other / "SDMS30" / "HIRES" / "CAMDEN.ANB", std::vector<u8>(300, 9));
        write_bytes(other / "SDMS30" / "LORES" / "CAMDEN.ANB", std::vector<u8>(200, 10));
        // Each file gets its own length or contents, so a copy that ends up under the wrong name
        // fails its comparison. The three pictures use different steps for the same reason, as pb
        // and bp have equal sizes.
        lores_pixels = pattern(1108 * 468, 3);
        pb_pixels = pattern(kScreenBytes, 5);
        bp_pixels = pattern(kScreenBytes, 11);
        write_bytes(other / "SDMS30" / "LORES" / "CAMDEN.LZW", lzw_file(lores_pixels));
        write_bytes(other / "SCRNS30" / "CAMDPB.LZW", lzw_file(pb_pixels));
        write_bytes(other / "SCRNS30" / "CAMDBP.LZW", lzw_file(bp_pixels));
        write_bytes(other / "MAKO3" / "EXTRAS30" / "CAMDEN.PAL", std::vector<u8>(768, 60));
        write_bytes(prog / "extras30" / "season.pal", std::vector<u8>(768, 21));
        // Codes 0 and 1 are taken.
        StadiumRecord taken{};
        taken.name.set("TAKEN");
        write_bytes(prog / "sdms30" / "0.cfg", &taken, sizeof taken);
        write_bytes(prog / "sdms30" / "1.cfg", &taken, sizeof taken);
    }
    // Makes runs of 97 equal bytes, each run step higher than the last, modulo 200. With step 3,
    // bytes 0-96 are 0, bytes 97-193 are 3, and run 67 wraps from 201 to 1. The integer division
    // has to come before the multiplication, or the runs would disappear.
    static std::vector<u8> pattern(std::size_t n, int step) {
        std::vector<u8> v(n);
        for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<u8>((i / 97 * static_cast<std::size_t>(step)) % 200);
        return v;
    }
    // Lays out four leading bytes, the length of the compressed codes as four bytes with the
    // lowest first, then the codes. A code length of 0x1234 is stored as 34 12 00 00.
    static std::vector<u8> lzw_file(const std::vector<u8>& pixels) {
        const auto codes = lzw_compress(pixels);
        std::vector<u8> f{1, 2, 3, 4};
        const auto n = static_cast<std::uint32_t>(codes.size());
        for (int i = 0; i < 4; ++i) f.push_back(static_cast<u8>(n >> (8 * i)));
        f.insert(f.end(), codes.begin(), codes.end());
        return f;
    }
    // Finds the centre of element e on the real import screen, so the tests follow the layout
    // instead of fixed coordinates. An element without a centre fails the expectation and the
    // click falls on 0, 0.
    static std::vector<InputEvent> on(int e) {
        int x = 0, y = 0;
        EXPECT_TRUE(element_centre(stadium_import_screen(), e, x, y)) << e;
        return click(x, y);
    }
    std::vector<u8> pixels_of(const fs::path& cmp) {
        CmpHeader h;
        std::vector<u8> p;
        EXPECT_EQ(read_cmp_file(cmp, h, p), PictureStatus::ok) << cmp;
        return p;
    }
};

TEST_F(StadiumImportTest, ImportStadiumsCopiesTheChosenBallparkUnderTheFirstFreeCode) {
    state.import_cd_root = other;
    start(on(6));  // Baltimore
    EXPECT_EQ(run_utilities_command(state, 7), 5);
    EXPECT_EQ(program->screens, (std::vector<int>{STADIUM_IMPORT_SCREEN}));
    // The streamed boxes[0] is evaluated only when the expectation fails, which is when a box
    // exists, so an empty list is not indexed.
    EXPECT_TRUE(program->boxes.empty()) << program->boxes[0];

    const auto cfg = read_bytes(prog / "sdms30" / "2.cfg");
    ASSERT_EQ(cfg.size(), sizeof(StadiumRecord));
    StadiumRecord park;
    std::memcpy(&park, cfg.data(), sizeof park);
    EXPECT_EQ(park.name.str(), "Harbor Yard");
    EXPECT_EQ(park.fences[0].get(), 333);
    // The names inside the record change with the code: CAMDPB becomes 2PB, matching the picture
    // file checked below as 2pb.cmp.
    EXPECT_EQ(park.pb_picture.str(), "2PB");
    EXPECT_EQ(park.bp_picture.str(), "2BP");
    EXPECT_EQ(read_bytes(prog / "sdms30" / "2.wal"), std::vector<u8>(400, 7));
    EXPECT_EQ(read_bytes(prog / "sdms30" / "hires" / "2.sdm"), std::vector<u8>(5000, 8));
    EXPECT_EQ(read_bytes(prog / "sdms30" / "hires" / "2.anb"), std::vector<u8>(300, 9));
    EXPECT_EQ(read_bytes(prog / "sdms30" / "lores" / "2.anb"), std::vector<u8>(200, 10));
    // The pictures are the program's compressed pictures, the copies of
    // the pictures themselves gone.
    EXPECT_EQ(pixels_of(prog / "sdms30" / "lores" / "2.cmp"), lores_pixels);
    EXPECT_EQ(pixels_of(prog / "scrns30" / "2pb.cmp"), pb_pixels);
    EXPECT_EQ(pixels_of(prog / "scrns30" / "2bp.cmp"), bp_pixels);
    EXPECT_FALSE(fs::exists(prog / "scrns30" / "2pb.lzw"));
    EXPECT_FALSE(fs::exists(prog / "sdms30" / "lores" / "2.lzw"));
    // Colours 0-127 of the palette are the season palette's.
    const auto pal = read_bytes(prog / "extras30" / "2.pal");
    ASSERT_EQ(pal.size(), 768u);
    // A colour takes three bytes, so 128 colours fill the first 384 of the 768 bytes. They hold
    // season.pal's 21, and the ballpark's own 60 starts at byte 384.
    EXPECT_EQ(std::vector<u8>(pal.begin(), pal.begin() + 384), std::vector<u8>(384, 21));
    EXPECT_EQ(std::vector<u8>(pal.begin() + 384, pal.end()), std::vector<u8>(384, 60));

    // The next import takes code 3.
    input().append(on(6));
    EXPECT_EQ(import_stadium(state), 5);
    EXPECT_TRUE(fs::exists(prog / "sdms30" / "3.cfg"));
}

TEST_F(StadiumImportTest, WithoutTheOtherCdTheRequestCanBeCancelledAndNothingIsCopied) {
    // No import_cd_root is set here. The click chooses a city, which brings up the request for the
    // CD, and the Escape key (27) then answers that request.
    start(on(6) + std::vector<InputEvent>{InputEvent::key(27)});
    EXPECT_EQ(import_stadium(state), 5);
    EXPECT_TRUE(box_shown("INSERT THE ZEMO3 CD"));
    EXPECT_FALSE(fs::exists(prog / "sdms30" / "2.cfg"));
}

TEST(StadiumImportList, ShowsTheCitiesUnderItsTitle) {
    ProgramState state;
    TextStyle style{};
    std::string text;
    const auto& d = stadium_import_screen();
    d.text(state, 0, 0, style, text);
    EXPECT_EQ(text, "PITTSBURGH");
    // Changes which cities the rows show, so the row texts are checked in a scrolled list too,
    // while the title below stays the same.
    stadium_import(state).first = 18;
    d.text(state, 9, 0, style, text);
    EXPECT_EQ(text, "NEW YORK (A)");
    d.text(state, STADIUM_LIST_TITLE, 0, style, text);
    EXPECT_EQ(text, "SELECT A STADIUM");
    EXPECT_EQ(stadium_import_city(11), "Boston");
    EXPECT_EQ(stadium_import_stem(11), "FENWAY");
    for (int k = 0; k < STADIUM_IMPORT_CITIES; ++k) EXPECT_TRUE(valid_dos_name(stadium_import_stem(k), false)) << k;
}

TEST_F(StadiumImportTest, NoRoomOnTheDriveCopiesNothing) {
    state.import_cd_root = other;
    // Replaces the real drive query, so the outcome does not depend on the machine. The 100 bytes
    // reported are less than the 5000 of CAMDEN.SDM alone.
    state.free_space_provider = [](std::uint64_t& free) {
        free = 100;
        return true;
    };
    start(on(6));
    EXPECT_EQ(import_stadium(state), 5);
    EXPECT_TRUE(box_shown("YOU DO NOT HAVE ENOUGH HARD DISK/SPACE TO DO THIS."));
    EXPECT_FALSE(fs::exists(prog / "sdms30" / "2.cfg"));
}

// Picture names read from the other CD's configuration become paths only
// as file names: a hostile name copies nothing from outside the CD.
TEST_F(StadiumImportTest, PictureNamesOfTheConfigurationAreCheckedBeforeUse) {
    StadiumRecord park{};
    park.name.set("Harbor Yard");
    park.pb_picture.set("..\\..\\x");
    std::memset(park.bp_picture.c, 'A', sizeof park.bp_picture.c);  // no terminator
    write_bytes(other / "SDMS30" / "CAMDEN.CFG", &park, sizeof park);
    // From SCRNS30 on the CD, two levels up is root, so the name ..\..\x would lead to this valid
    // picture. The absent 2pb.cmp therefore means that the name was refused, not that its file was
    // missing.
    write_bytes(root / "x.lzw", lzw_file(pb_pixels));
    start({});
    // Unusable picture names do not stop the import: the configuration is still copied and the
    // code 2 returned. An unusable stem, as in the last call, gives an empty code instead.
    EXPECT_EQ(copy_imported_stadium(state, other, "CAMDEN"), "2");
    EXPECT_TRUE(fs::exists(prog / "sdms30" / "2.cfg"));
    EXPECT_FALSE(fs::exists(prog / "scrns30" / "2pb.cmp"));
    EXPECT_FALSE(fs::exists(prog / "scrns30" / "2bp.cmp"));
    EXPECT_EQ(copy_imported_stadium(state, other, "../x"), "");
}

}  // namespace
}  // namespace vb::shell_test
