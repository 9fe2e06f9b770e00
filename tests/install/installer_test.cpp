#include "install/installer.h"

#include "files.h"
#include "platform/dosfs.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <random>

namespace vb {
namespace {

namespace fs = std::filesystem;

using install_testing::file_bytes;

// Makes the parent directories first and replaces a file that is already there. Binary mode keeps
// the byte count equal to the length of the text.
void put_file(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Every entry under dir, relative, sorted.
std::vector<std::string> tree_of(const fs::path& dir) {
    std::vector<std::string> out;
    // A missing directory gives the same empty list as an empty one, so callers can't tell the two
    // apart.
    if (!fs::exists(dir)) return out;
    for (const auto& e : fs::recursive_directory_iterator(dir)) out.push_back(fs::relative(e.path(), dir).string());
    // Directory iteration has no fixed order, so the list must be sorted before it can be compared
    // with a literal one.
    std::sort(out.begin(), out.end());
    return out;
}

class InstallerTest : public testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in separate
        // trees.
        root_ = fs::temp_directory_path() / ("vb_install_" + std::to_string(::getpid()) + "_" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a process with the same id may have left if it ended before TearDown.
        fs::remove_all(root_);
        cd_ = root_ / "cd";
        drive_c_ = root_ / "c";
        fs::create_directories(drive_c_);
        put_file(cd_ / "vintage" / "RECORDS.SET", "book");
        put_file(cd_ / "vintage" / "extras30" / "help.txt", "help text");
        put_file(cd_ / "vintage" / "extras30" / "small.fnt", std::string(300, 'f'));
        // This file and the one under OTHER are there to be left out: the exact listing in
        // TheDefaultsInstallTheBaseGameOnly has neither.
        put_file(cd_ / "vintage" / "teams30" / "classics.lst", "not installed");
        put_file(cd_ / "vintage" / "teams30" / "VINTAGE" / "vintage.m30", std::string(1000, 'u'));
        put_file(cd_ / "vintage" / "teams30" / "VINTAGE" / "t1.t30", std::string(500, 't'));
        put_file(cd_ / "vintage" / "teams30" / "OTHER" / "other.m30", "not installed");
        free_ = 100'000'000;
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs the installer over the keys; the page stays for the checks.
    int run(const std::vector<int>& keys) {
        // A new page and a new installer are made for each call, so the keys and the last error of
        // an earlier run don't carry over.
        page_ = std::make_unique<HeadlessTextPage>(keys);
        // Gives the snapshot a value of this run even if the installer asks for no key.
        before_last_key_ = page_->bytes();
        // Each key overwrites the snapshot, so the one left at the end is the page the last key
        // was typed on.
        page_->before_key = [this](const TextPage& p) { before_last_key_ = p.bytes(); };
        InstallEnvironment env;
        env.page = page_.get();
        env.source = cd_;
        env.drives['C'] = drive_c_;
        // Reads free_ when called, so a test sets the free space simply by assigning it before
        // run(). The path is ignored: any drive reports the same room.
        env.free_bytes = [this](const fs::path&, std::uint64_t& b) {
            b = free_;
            return true;
        };
        env.wait = [](int) {};
        // With copy_ empty the environment keeps its own copier; a test sets copy_ to make a
        // chosen copy fail.
        if (copy_) env.copy_file = copy_;
        installer_ = std::make_unique<Installer>(env);
        return installer_->install_main();
    }
    bool page_shows(const std::string& text) const {
        // Searches row by row, so text that runs over a row's end is not found.
        for (int r = 0; r < TextPage::kRows; ++r)
            if (page_->text_at(0, r, TextPage::kColumns).find(text) != std::string::npos) return true;
        return false;
    }
    // The page as it was when the script's last key was typed.
    std::string shown(int column, int row, int length) const {
        std::string out;
        // A cell is two bytes with the character first, and 80 cells make a row of 160 bytes.
        // Column 6 of row 19 is thus byte 160 * 19 + 2 * 6 = 3052.
        for (int c = column; c < column + length; ++c) out += static_cast<char>(before_last_key_[160 * row + 2 * c]);
        return out;
    }
    static std::vector<int> typed(const std::string& text) { return std::vector<int>(text.begin(), text.end()); }

    fs::path root_, cd_, drive_c_;
    std::uint64_t free_ = 0;
    std::function<bool(const fs::path&, const fs::path&)> copy_;
    // Declared before installer_, which is given a raw pointer to this page, so that the page is
    // destroyed after it.
    std::unique_ptr<HeadlessTextPage> page_;
    std::array<std::uint8_t, TextPage::kBytes> before_last_key_{};
    std::unique_ptr<Installer> installer_;
};

TEST(DefaultSystemRecord, HoldsTheInstallersDefaults) {
    const auto r = init_default_system_record();
    ASSERT_EQ(r.size(), 125u);
    // The explicit length 8 takes in the zero byte after the seven letters, which a plain C string
    // comparison would miss.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data()), 8), std::string("VINTAGE\0", 8));
    // Starts from zero and lists the exceptions, so an unexpected nonzero byte from offset 8 on
    // fails too, with its offset in the message.
    std::array<int, 125> want{};
    for (int o : {11, 12, 15, 16, 17, 18, 19, 20, 29, 90, 98, 99, 104}) want[o] = 1;
    want[21] = 14;
    want[23] = 2;
    want[101] = 3;
    for (int o : {76, 105, 106, 107, 96, 97}) want[o] = 255;
    for (int o = 8; o < 125; ++o) EXPECT_EQ(r[o], want[o]) << "offset " << o;
}

TEST(InstallFromTheGeneratedDisc, CopiesEveryFileByteForByte) {
    const fs::path disc = VB_INSTALL_DISC_DIR;
    if (!fs::is_directory(disc / "vintage")) GTEST_SKIP() << "no disc at " << disc;
    const fs::path drive = fs::temp_directory_path() / ("vb_install_disc_" + std::to_string(::getpid()));
    fs::remove_all(drive);
    fs::create_directories(drive);
    // The first Enter accepts the default path, the second leaves the voice choice with nothing
    // chosen, and the space answers the closing page.
    HeadlessTextPage page({13, 13, ' '});
    InstallEnvironment env;
    env.page = &page;
    env.source = disc;
    env.drives['C'] = drive;
    env.wait = [](int) {};
    env.free_bytes = [](const fs::path&, std::uint64_t& b) {
        b = 500'000'000;
        return true;
    };
    Installer installer(env);
    ASSERT_EQ(installer.install_main(), 0) << installer.last_error();
    const fs::path dest = drive / "VINTAGE";
    EXPECT_EQ(installer.destination(), dest);
    // Compares one directory level from source to copy and skips subdirectories. The count it
    // returns lets the callers insist on a minimum, since an empty source would otherwise pass
    // without one comparison.
    auto same_files = [&](const fs::path& from, const fs::path& to) {
        int n = 0;
        for (const auto& e : fs::directory_iterator(from)) {
            if (!e.is_regular_file()) continue;
            ++n;
            EXPECT_EQ(file_bytes(e.path()), file_bytes(to / e.path().filename())) << e.path();
        }
        return n;
    };
    EXPECT_GT(same_files(disc / "vintage", dest), 0);
    EXPECT_GT(same_files(disc / "vintage" / "extras30", dest / "extras30"), 10);
    EXPECT_GT(same_files(resolve_dos_path(disc, "vintage\\teams30\\VINTAGE"), dest / "teams30" / "VINTAGE"), 20);
    // With no voice chosen these directories are still made, but nothing is put in them.
    for (const char* empty : {"snds30", "sdms30/hires", "sdms30/lores", "data30"}) {
        EXPECT_TRUE(fs::is_directory(dest / empty)) << empty;
        EXPECT_TRUE(fs::is_empty(dest / empty)) << empty;
    }
    const auto sys = file_bytes(dest / "system.30");
    const auto want = init_default_system_record();
    // The record is unsigned bytes and the file plain chars, so the record is rebuilt as chars to
    // compare size and content in one step.
    EXPECT_EQ(std::vector<char>(want.begin(), want.end()), sys);
    fs::remove_all(drive);
}

TEST_F(InstallerTest, TheDefaultsInstallTheBaseGameOnly) {
    ASSERT_EQ(run({13, 13, ' '}), 0);
    EXPECT_TRUE(page_shows("    Vintage Baseball successfully installed.       "));
    EXPECT_TRUE(page_shows("    To start game, type VINTAGE <return>. "));
    // The list is exact, so one extra file fails as surely as a missing one. Capitals sort before
    // small letters by byte value, which puts RECORDS.SET first.
    EXPECT_EQ(tree_of(drive_c_ / "VINTAGE"),
              (std::vector<std::string>{"RECORDS.SET", "data30", "extras30", "extras30/help.txt", "extras30/small.fnt",
                                        "sdms30", "sdms30/hires", "sdms30/lores", "snds30", "system.30", "teams30",
                                        "teams30/VINTAGE", "teams30/VINTAGE/t1.t30", "teams30/VINTAGE/vintage.m30"}));
    EXPECT_EQ(fs::file_size(drive_c_ / "VINTAGE" / "system.30"), 125u);
}

TEST_F(InstallerTest, TypedPathsAreSplitAndExistingDirectoriesAreEnteredInAnyCase) {
    struct Case {
        std::string typed;
        std::string want;  // relative to drive C
    };
    const Case cases[] = {
        {"games\\vb", "Games/vb"},  // no drive: C:, from its root, into the existing Games\vb
        {"c:\\GAMES\\VB", "Games/vb"},
        {"\\new", "new"},
    };
    // Made once, before the loop: the first case has to find this spelling, and the second
    // installs over the first one's files.
    fs::create_directories(drive_c_ / "Games" / "vb");
    for (const Case& c : cases) {
        std::vector<int> keys = typed(c.typed);
        keys.insert(keys.end(), {13, 13, ' '});
        ASSERT_EQ(run(keys), 0) << c.typed << ": " << installer_->last_error();
        EXPECT_EQ(installer_->destination(), drive_c_ / c.want) << c.typed;
        EXPECT_TRUE(fs::exists(drive_c_ / c.want / "system.30")) << c.typed;
    }
    // Entering the directory by another spelling must not leave a second one beside it.
    EXPECT_FALSE(fs::exists(drive_c_ / "GAMES"));
}

TEST_F(InstallerTest, RefusedPathsMakeNothing) {
    struct Case {
        std::string typed;
        std::uint64_t free;
        std::string error;
    };
    // The last case is one byte short of 11,000,000, the least room the base game is allowed.
    const Case cases[] = {
        {"C:\\GAMES\\VINTAGEXX", 100'000'000, " Invalid Pathname"},  // 9 characters
        {"C:\\GAMES\\..\\X", 100'000'000, " Invalid Pathname"},
        {"C:\\A B", 100'000'000, " Invalid Pathname"},
        {"D:\\VINTAGE", 100'000'000, "Cannot Access Drive"},
        {"C:\\VINTAGE", 10'999'999, "Insufficient Space: 11 Meg required"},
    };
    for (const Case& c : cases) {
        free_ = c.free;
        std::vector<int> keys = typed(c.typed);
        // One Enter is enough, because the path is refused before the voice choice is reached.
        keys.push_back(13);
        EXPECT_EQ(run(keys), 1) << c.typed;
        EXPECT_EQ(installer_->last_error(), c.error) << c.typed;
        // The whole drive must be empty, so parents such as GAMES may not be left behind by a
        // refused path either.
        EXPECT_TRUE(tree_of(drive_c_).empty()) << c.typed;
    }
}

TEST_F(InstallerTest, EscapeWritesNothing) {
    // Escape is tried at once, after a typed letter, and after the default path has been accepted.
    for (const std::vector<int>& keys : {std::vector<int>{27}, std::vector<int>{'x', 27, 27},
                                         std::vector<int>{13, 27, 27}}) {
        EXPECT_EQ(run(keys), 1);
        // Checks for installed content, not for the directory itself, so an empty VINTAGE would
        // pass here.
        EXPECT_FALSE(fs::exists(drive_c_ / "VINTAGE" / "system.30"));
        EXPECT_FALSE(fs::exists(drive_c_ / "VINTAGE" / "extras30"));
    }
}

TEST_F(InstallerTest, TheLineEditorReplacesTheDefaultAndKeepsToItsLimit) {
    // The first typed character replaces the whole default. The first backspace removes the Z, the
    // second finds an empty line and changes nothing, and q lands in the first column.
    run({'Z', 8, 8, 'q'});
    EXPECT_EQ(page_->text_at(6, 17, 2), "q ");
    // A backspace as the first key clears the whole default rather than its last letter.
    run({8});
    EXPECT_EQ(page_->text_at(6, 17, 10), "          ");
    std::vector<int> many(80, 'a');
    run(many);
    // Reads 58 cells and expects two blanks at the end, which holds only with a limit of 56; the
    // other 24 of the 80 letters are dropped.
    EXPECT_EQ(page_->text_at(6, 17, 58), std::string(INSTALL_PATH_LIMIT, 'a') + std::string(2, ' '));
}

TEST_F(InstallerTest, VoicesNeedTheRoomThatIsFree) {
    free_ = 40'000'000;  // 40.0 Meg: base 11 + 17 fits, + 22 more does not
    // Key 1 brings the total to 11 + 17 = 28 of 40 and is taken; key 2 would make it 28 + 22 = 50
    // and is refused, leaving its element unselected. The error names the total that would have
    // been needed, not the shortfall.
    EXPECT_EQ(run({13, '1', '2', 27}), 1);
    EXPECT_EQ(installer_->last_error(), "Insufficient Space: 50 Meg required");
    EXPECT_TRUE(installer_->elements()[1].selected);
    EXPECT_FALSE(installer_->elements()[2].selected);
    // These rows come from the snapshot before Escape, the state after both digits were handled.
    EXPECT_EQ(shown(6, 19, 35), "    BASE GAME   11.0 Meg        YES");
    EXPECT_EQ(shown(6, 20, 36), "<1> NOVA Voice   17.0 Meg        YES");
    EXPECT_EQ(shown(6, 21, 35), "<2> JAX Voice   22.0 Meg         NO");
    EXPECT_EQ(shown(18, 7, 26), "Disk Space Free:  40.0 Meg");
    EXPECT_EQ(shown(35, 22, 4), "28.0");
    // The second alone: 11 + 22 = 33 against 30 free is refused too; deselecting is always allowed.
    free_ = 30'000'000;
    // After the refused 2, the first 1 selects (28 of 30) and the second 1 deselects, which
    // returns the total to 11.0. The error of the refusal is still there after both accepted keys.
    EXPECT_EQ(run({13, '2', '1', '1', 27}), 1);
    EXPECT_EQ(installer_->last_error(), "Insufficient Space: 33 Meg required");
    EXPECT_FALSE(installer_->elements()[1].selected);
    EXPECT_EQ(shown(35, 22, 4), "11.0");
}

TEST_F(InstallerTest, AChosenVoiceIsCopiedWhole) {
    const fs::path archive = cd_ / "snds30" / "nova16.all";
    fs::create_directories(archive.parent_path());
    {
        // The block closes the stream, so the archive is complete on disk before the installer
        // opens it.
        std::ofstream out(archive, std::ios::binary);
        // The fixed seed gives the same bytes in every run of the test.
        std::mt19937 gen(7);
        std::string piece(65536, '\0');
        for (char& ch : piece) ch = static_cast<char>(gen());
        // Each piece numbered, so a piece copied twice or left out shows.
        for (std::uint64_t left = NOVA_ARCHIVE_BYTES + 100, k = 0; left > 0; ++k) {
            std::memcpy(piece.data(), &k, sizeof k);
            const std::size_t n = std::min<std::uint64_t>(left, piece.size());
            out.write(piece.data(), static_cast<std::streamsize>(n));
            left -= n;
        }
    }
    ASSERT_EQ(run({13, '1', 13, ' '}), 0) << installer_->last_error();
    auto want = file_bytes(archive);
    // The source was written 100 bytes too long on purpose: the copy must stop at
    // NOVA_ARCHIVE_BYTES, not at the end of the file.
    want.resize(NOVA_ARCHIVE_BYTES);
    EXPECT_EQ(file_bytes(drive_c_ / "VINTAGE" / "snds30" / "nova16.all"), want);
}

TEST_F(InstallerTest, AFailedCopyRollsTheNewDirectoriesBack) {
    // A second attempt finds a missing voice archive the same way.
    int copies = 0;
    // Two copies succeed before the third reports failure, so there are files as well as new
    // directories to take back.
    copy_ = [&copies](const fs::path& from, const fs::path& to) {
        if (++copies == 3) return false;
        return fs::copy_file(from, to, fs::copy_options::overwrite_existing);
    };
    fs::create_directories(drive_c_ / "keep");
    EXPECT_EQ(run({'C', ':', '\\', 'N', 'E', 'W', '\\', 'V', 'B', 13, 13}), 1);
    EXPECT_EQ(installer_->last_error().rfind("Cannot copy ", 0), 0u) << installer_->last_error();
    // Both NEW and VB are gone, while the directory that was there before the run stays.
    EXPECT_EQ(tree_of(drive_c_), std::vector<std::string>{"keep"});

    // Goes back to the environment's own copier, so the next failure comes from the missing
    // archive alone.
    copy_ = nullptr;
    EXPECT_EQ(run({13, '1', 13}), 1);  // no nova16.all on this CD
    EXPECT_EQ(installer_->last_error(), "Cannot read snds30\\nova16.all");
    EXPECT_EQ(tree_of(drive_c_), std::vector<std::string>{"keep"});
}

TEST_F(InstallerTest, AnOldDemonstrationConfigurationIsDeleted) {
    // The two names differ in the order of their letters, not just in case, so a match that
    // ignores case must still keep the second.
    put_file(drive_c_ / "VINTAGE" / "ZEMO3.CFG", "old");
    put_file(drive_c_ / "VINTAGE" / "zmeo3.cfg", "kept");
    ASSERT_EQ(run({13, 13, ' '}), 0);
    EXPECT_FALSE(fs::exists(drive_c_ / "VINTAGE" / "ZEMO3.CFG"));
    EXPECT_TRUE(fs::exists(drive_c_ / "VINTAGE" / "zmeo3.cfg"));
}

// The letter is stored as a capital and the colon may be left out. Refused are an empty text, a
// missing equals sign or directory, a digit as drive and two letters.
TEST(DriveSetting, ParsesLetterAndDirectory) {
    std::map<char, fs::path> drives;
    EXPECT_TRUE(parse_drive_setting("d:=/tmp/x", drives));
    EXPECT_EQ(drives.at('D'), fs::path("/tmp/x"));
    EXPECT_TRUE(parse_drive_setting("E=/tmp/y/", drives));
    for (const char* bad : {"", "C:", "C:=", "1:=/x", "CC:=/x"}) EXPECT_FALSE(parse_drive_setting(bad, drives)) << bad;
}

}  // namespace
}  // namespace vb
