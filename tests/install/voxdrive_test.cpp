/*
 * Runs voxdrive_main between a temporary CD and hard disk tree and checks exit code, printed text
 * and copied file. make_announcer writes an archive with its list, and run() supplies the free
 * space and catches the output. The length in the list, not the size of the archive, decides how
 * much is copied. The codes seen are 0 for a copy made, 1 for a copy that failed and 2 for bad
 * arguments.
 */
#include "install/voxdrive.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "files.h"
#include "tools/lib/disc_voices.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

using install_testing::file_bytes;

class VoxdriveTest : public testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("vb_voxdrive_" + std::to_string(::getpid()) + "_" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "cd" / "SNDS30");
        // The target starts without snds30, so a test can tell whether a run got as far as making
        // it.
        fs::create_directories(root_ / "hd");
    }
    void TearDown() override { fs::remove_all(root_); }

    // An archive of archive_bytes whose list names a play-by-play part of length.
    void make_announcer(const std::string& stem, std::uint32_t length, std::size_t archive_bytes) {
        std::string data(archive_bytes, '\0');
        // Steps of 7 go through all 256 byte values before repeating, so a copy that starts a few
        // bytes off doesn't match.
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<char>(i * 7 + 3);
        std::ofstream(root_ / "cd" / "SNDS30" / (stem + ".ALL"), std::ios::binary) << data;
        const std::vector<std::uint8_t> list = voice_list_file(length);
        std::ofstream(root_ / "cd" / "SNDS30" / (stem + ".LST"), std::ios::binary)
            .write(reinterpret_cast<const char*>(list.data()), static_cast<std::streamsize>(list.size()));
    }
    int run(const std::vector<std::string>& args, std::uint64_t free = 100'000'000) {
        VoxEnvironment env;
        env.cd_root = root_ / "cd";
        env.target = root_ / "hd";
        env.free_bytes = [free](const fs::path&, std::uint64_t& b) {
            b = free;
            return true;
        };
        // Emptied before the call, so out_ holds the text of the latest run alone.
        out_.str("");
        env.out = &out_;
        return voxdrive_main(args, env);
    }
    fs::path target(const std::string& stem) const { return root_ / "hd" / "snds30" / (stem + ".all"); }

    fs::path root_;
    std::ostringstream out_;
};

TEST_F(VoxdriveTest, NamesAreMatchedWithoutRegardToCase) {
    make_announcer("nova16", 1000, 2000);
    make_announcer("jax16", 500, 600);
    for (const char* name : {"nova", "Nova", "NOVA"}) {
        // Without this, the file copied under the previous spelling would satisfy the size check.
        fs::remove_all(root_ / "hd" / "snds30");
        EXPECT_EQ(run({name}), 0) << name << out_.str();
        EXPECT_EQ(fs::file_size(target("nova16")), 1000u) << name;
    }
    EXPECT_EQ(run({"jAx"}), 0);
    EXPECT_EQ(fs::file_size(target("jax16")), 500u);
    auto want = file_bytes(root_ / "cd" / "SNDS30" / "jax16.ALL");
    // The archive has 600 bytes and the list names 500, so the copy must equal the first 500.
    want.resize(500);
    EXPECT_EQ(file_bytes(target("jax16")), want);

    EXPECT_EQ(run({"bob"}), 2);
    EXPECT_EQ(out_.str(), "\nAnnouncer name not valid.  Valid Names are JAX or NOVA.");
    EXPECT_EQ(run({}), 2);
    EXPECT_EQ(out_.str().rfind("\nCopy Announcer to Hard Drive Utility\n\nThis utility", 0), 0u);
    EXPECT_EQ(run({"nova", "jax"}), 2);
    EXPECT_NE(out_.str().find("\nExamples: voxdrive JAX or voxdrive NOVA\n"), std::string::npos);
}

TEST_F(VoxdriveTest, OneDotForEachMillionBytes) {
    struct Case {
        std::uint32_t length;
        std::string dots;
    };
    // The dots count started millions: 1,000,000 bytes give one, a single byte more gives a
    // second. Length 0 prints none, yet it succeeds and leaves an empty file.
    for (const Case& c : {Case{1000000, "."}, Case{1000001, ".."}, Case{0, ""}}) {
        make_announcer("nova16", c.length, 1000001);
        ASSERT_EQ(run({"NOVA"}), 0) << out_.str();
        EXPECT_EQ(out_.str(), "\nCopying announcer..." + c.dots + "\nOperation completed successfully.");
        EXPECT_EQ(fs::file_size(target("nova16")), c.length);
    }
}

TEST_F(VoxdriveTest, FailuresSayWhatAndKeepAnEarlierCopy) {
    make_announcer("nova16", 1000, 2000);
    // One byte short of the room needed: nothing is made.
    EXPECT_EQ(run({"nova"}, 21'999'999), 1);
    EXPECT_EQ(out_.str(), "\nNot enough hard disk space available.  22 MB needed.");
    EXPECT_FALSE(fs::exists(root_ / "hd" / "snds30"));

    // Exactly 22,000,000 bytes free is enough, although the part itself has only 1000. This copy
    // is the one the failures below must preserve.
    ASSERT_EQ(run({"nova"}, 22'000'000), 0);
    const auto good = file_bytes(target("nova16"));

    // A short list, a length past the archive's end, a missing archive: each
    // is an error, and the earlier copy stays as it was.
    fs::resize_file(root_ / "cd" / "SNDS30" / "nova16.LST", 1447);
    EXPECT_EQ(run({"nova"}), 1);
    EXPECT_NE(out_.str().find("too short"), std::string::npos) << out_.str();
    // Also writes a full list again, so the error here comes from the length, one byte past the
    // archive's 2000.
    make_announcer("nova16", 2001, 2000);
    EXPECT_EQ(run({"nova"}), 1);
    EXPECT_NE(out_.str().find("does not fit"), std::string::npos) << out_.str();
    fs::remove(root_ / "cd" / "SNDS30" / "nova16.ALL");
    EXPECT_EQ(run({"nova"}), 1);
    EXPECT_EQ(out_.str().rfind("\nCan't find file: ", 0), 0u) << out_.str();
    EXPECT_EQ(file_bytes(target("nova16")), good);
    // One entry means that no partial or temporary file was left beside the good copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ / "hd" / "snds30"), fs::directory_iterator()), 1);
}

TEST(DiscVoices, TheListsGiveThePlayByPlayLengthAtByte1444) {
    for (const DiscVoice& v : disc_voices()) {
        const std::vector<std::uint8_t> list = voice_list_file(v.play_by_play_bytes);
        ASSERT_EQ(list.size(), 1448u);
        // Low byte first: 232, 3, 0, 0 would read as 232 + 3 * 256 = 1000. The top byte is made
        // unsigned before the shift, since a value of 128 or more shifted by 24 doesn't fit a
        // signed int.
        const std::uint32_t at = list[1444] | list[1445] << 8 | list[1446] << 16 | static_cast<std::uint32_t>(list[1447]) << 24;
        EXPECT_EQ(at, v.play_by_play_bytes);
        EXPECT_LT(v.play_by_play_bytes, v.archive_bytes);
    }
}

}  // namespace
}  // namespace vb
