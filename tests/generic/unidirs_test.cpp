/*
 * Checks the on-disk lookups and copies, the portrait reader and a few record helpers. The
 * directory tests run against a small tree built afresh for each test in a temporary folder, with
 * a program side and a CD side that the shared state object points at. Each test adds the files it
 * needs before calling the function, because the results come from what is on disk at that moment.
 * The last three tests work on memory alone and need no fixture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "generic/utility.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

class UniverseDirs : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the XXXXXX in place, so it needs a writable string, and root can only
        // be taken from templ after the call.
        std::string templ = (fs::temp_directory_path() / "vb-dirs-XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        root = templ;
        // The mixed and upper case names are deliberate: the tests ask for them in lower case,
        // which would fail on a case-sensitive filesystem if the lookup compared names exactly.
        fs::create_directories(root / "prog" / "teams30" / "Classic");
        fs::create_directories(root / "cd" / "VINTAGE" / "TEAMS30" / "ERA1");
        state.program_dir = root / "prog";
        state.cd_root = root / "cd";
    }
    void TearDown() override { fs::remove_all(root); }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the next call looks for them.
    static void write(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
    // A file that is missing reads as an empty string, so a failed copy shows up as a mismatch and
    // not as an exception.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path root;
    ProgramState state;
};

TEST_F(UniverseDirs, ExistenceIsCaseBlindAndTakesPlainFiles) {
    write(root / "prog" / "teams30" / "OLDONE", "x");
    write(root / "prog" / "teams30" / "notes.txt", "x");
    EXPECT_EQ(universe_exists(state, "classic"), 1);
    EXPECT_EQ(universe_exists(state, "oldone"), 1);  // a plain file without extension
    EXPECT_EQ(universe_exists(state, "notes"), 0);
    EXPECT_EQ(universe_exists(state, "../prog"), 0);
    EXPECT_EQ(directory_on_cd(state, "vintage"), 1);
    // A CD tree holding only VINTAGE does not count as an import CD; the answer turns to 1 once
    // MAKO3 exists.
    EXPECT_EQ(import_cd_present(state), 0);
    fs::create_directories(root / "cd" / "MAKO3");
    EXPECT_EQ(import_cd_present(state), 1);
    // The path is taken relative to program_dir, with backslashes as separators and each part
    // matched without regard to case.
    EXPECT_EQ(path_exists(state, "TEAMS30\\classic"), 1);
    EXPECT_EQ(path_exists(state, "teams30\\none"), 0);
}

TEST_F(UniverseDirs, CopiesFromTheCdAndBetweenUniverses) {
    write(root / "cd" / "VINTAGE" / "TEAMS30" / "ERA1" / "ERA1.M30", std::string(100, 'u'));
    write(root / "cd" / "VINTAGE" / "TEAMS30" / "ERA1" / "hawks.t30", "team");
    fs::create_directories(root / "prog" / "teams30" / "1");
    // The result is the number of files copied. ERA1.M30 is read back below as era1.m30, so the
    // copy must also put names in lower case.
    EXPECT_EQ(copy_universe_from_cd(state, "era1", "1"), 2);
    EXPECT_EQ(read(root / "prog" / "teams30" / "1" / "hawks.t30"), "team");
    EXPECT_EQ(read(root / "prog" / "teams30" / "1" / "era1.m30").size(), 100u);

    fs::create_directories(root / "prog" / "teams30" / "2");
    EXPECT_EQ(copy_universe(state, "1", "2"), 2);
    EXPECT_EQ(copy_universe(state, "1", "absent"), 0);  // the target must exist
    EXPECT_EQ(copy_universe(state, "1", "..\\x"), 0);
}

TEST_F(UniverseDirs, PortraitNumbersPastTheArchiveShowTheFirst) {
    fs::create_directories(root / "cd" / "port30");
    // The archive is two leading bytes, then for each portrait 12 header bytes and its pixels.
    // Portrait i is filled with the value 10 + i, so portrait 2 must read as 12.
    std::string archive(2, '\0');
    for (int i = 0; i < 3; ++i) {
        archive += std::string(12, 'h');
        archive += std::string(PORTRAIT_WIDTH * PORTRAIT_HEIGHT, static_cast<char>(10 + i));
    }
    write(root / "cd" / "port30" / "PORTRAIT.ANI", archive);
    std::vector<std::uint8_t> pixels(PORTRAIT_WIDTH * PORTRAIT_HEIGHT, 0);
    ASSERT_TRUE(read_portrait(state, 2, pixels));
    EXPECT_EQ(pixels.front(), 12);
    // Checking the last pixel as well as the first catches an offset that is slightly off, which
    // would let in header bytes or a neighbour's pixels.
    EXPECT_EQ(pixels.back(), 12);
    // Number 733 falls back to portrait 0, hence 10, while 5 below is refused. The fallback
    // therefore does not depend on how many portraits the file holds.
    ASSERT_TRUE(read_portrait(state, 733, pixels));
    EXPECT_EQ(pixels.front(), 10);
    EXPECT_FALSE(read_portrait(state, 5, pixels));  // not in this short archive
}

TEST(SmallServices, BufferPixel) {
    const std::vector<std::uint8_t> buf = {1, 2, 3, 4, 5, 6};
    // Column 1 of row 1 at width 3 is index 1 x 3 + 1 = 4, which holds 5. Row 2 would start at
    // index 6, just past the end, and gives 255 as the empty buffer does.
    EXPECT_EQ(buffer_pixel(buf, 1, 1, 3), 5);
    EXPECT_EQ(buffer_pixel({}, 0, 0, 3), 255);
    EXPECT_EQ(buffer_pixel(buf, 0, 2, 3), 255);
}

TEST(SmallServices, CopyPlayerKeepsCountersAndConditionAndCutsNames) {
    PlayerRecord source{};
    PlayerRecord target{};
    // Two fill patterns show where each byte of the result came from: 0x11 was copied from the
    // source, 0x22 was left alone in the target.
    std::memset(&source, 0x11, sizeof source);
    std::memset(&target, 0x22, sizeof target);
    source.last_name.set("ABCDEFGHIJKLMNO");
    source.first_name.set("JONATHANX");
    copy_player(source, target);
    EXPECT_EQ(target.last_name.str(), "ABCDEFGHIJKL");
    EXPECT_EQ(target.first_name.str(), "JONATHAN");
    const u8* t = bytes_of(target);
    for (int offset : {26, 27, 29, 36, 41, 60, 100, 117, 130, 151, 156, 222, 235, 236})
        EXPECT_EQ(t[offset], 0x22) << "offset " << offset;
    for (int offset : {22, 23, 28, 39, 118, 129, 152, 155, 223, 226, 228, 234}) EXPECT_EQ(t[offset], 0x11) << offset;
    // The high digit 2 is the target's own and the low digit 1 comes from the source.
    EXPECT_EQ(t[227], 0x21);  // the special pitch's low four bits only
}

TEST(SmallServices, PitcherRoleCodes) {
    // The cases sit on both sides of each limit: high endurance needs more than 1000 in the
    // innings field for code 16, and endurance 2 needs at least 250 for code 18. What misses both
    // gets 17.
    struct Case {
        int endurance, innings, code;
    } cases[] = {{6, 1001, 16}, {6, 1000, 17}, {3, 5000, 17}, {2, 250, 18}, {2, 249, 17}, {1, 0, 17}};
    for (const Case& c : cases) {
        PlayerRecord p{};
        p.endurance.set(static_cast<std::uint16_t>(c.endurance));
        p.innings.set(static_cast<std::uint16_t>(c.innings));
        EXPECT_EQ(pitcher_role_code(p), c.code) << c.endurance << "/" << c.innings;
    }
}

}  // namespace
}  // namespace vb
