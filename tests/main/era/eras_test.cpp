/*
 * Checks the path from a season year or a menu choice to the era averages it stands for. Years map
 * to eras, era and choice map to a file stem, and the stem leads to a file of one or two sets that
 * is decoded or, if it cannot be used, replaced by the all-time file. The reading tests give each
 * set its own marker, so a result shows which file and which of its sets it came from. The last
 * group saves the averages of a universe under the program directory and reads them back by name.
 * Fatal exits arrive as a thrown FatalExit.
 */
#include <gtest/gtest.h>

#include <memory>

#include "main/era/eras.h"
#include "tests/main/era/era_fixture.h"

namespace vb::test {
namespace {

// Both the first and the last year of the eras are listed, because an error of one year at a
// border is the likely slip. Year 0, a record without a season, counts as era 6 and not as the
// earliest era.
TEST(EraOfYear, SeasonYearsFallIntoTheirEras) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 6},    {1871, 1}, {1892, 1}, {1893, 2}, {1919, 2}, {1920, 3}, {1945, 3},
        {1946, 4}, {1960, 4}, {1961, 5}, {1976, 5}, {1977, 6}, {1994, 6}, {2024, 6},
    };
    for (const auto& [year, era] : cases) EXPECT_EQ(era_of_year(year), era) << year;
}

// One menu entry, given by era and choice, with the texts and the year it must produce.
struct ChoiceCase {
    int era;
    int choice;
    std::string stem;
    std::string title;
    std::string short_text;
    int year;  // target year from a current year of 1950
};

// Within an era the choices first count the years, then come the separate leagues, and the era's
// average is last. In era 1, 1871 + 21 = 1892 is the last year, 22 and 23 are leagues and 24 is
// the average.
TEST(EraChoices, NameTheirFilesTitlesAndYears) {
    const std::vector<ChoiceCase> cases = {
        {0, 0, "ATAVE", "All Time Averages", "Era Average", 1950},
        {1, 0, "1871", "1871", "<1871=", 1871},
        {1, 21, "1892", "1892", "<1892=", 1892},
        {1, 22, "1884u", "1884 Union Assoc", "Union Assoc", 1884},
        {1, 23, "1890p", "1890 Players League", "Players League", 1890},
        {1, 24, "EAAVE", "The Early Era", "Era Average", 1871},
        {2, 0, "1893", "1893", "<1893=", 1893},
        {2, 26, "1919", "1919", "<1919=", 1919},
        {2, 27, "1914f", "1914 Federal League", "1914 Federal", 1914},
        {2, 28, "1915f", "1915 Federal League", "1915 Federal", 1915},
        {2, 29, "DBAVE", "The Dead Ball Era", "Era Average", 1893},
        {3, 0, "1920", "1920", "<1920=", 1920},
        {3, 25, "1945", "1945", "<1945=", 1945},
        {3, 26, "LVAVE", "The Lively Era", "Era Average", 1920},
        {4, 14, "1960", "1960", "<1960=", 1960},
        {4, 15, "GOAVE", "The Golden Age", "Era Average", 1946},
        {5, 15, "1976", "1976", "<1976=", 1976},
        {5, 16, "EXAVE", "The Expansion Era", "Era Average", 1961},
        {6, 0, "1977", "1977", "<1977=", 1977},
        {6, 17, "1994", "1994", "<1994=", 1994},
        {6, 18, "MOAVE", "Modern Baseball", "Era Average", 1977},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "era " << c.era << " choice " << c.choice);
        EXPECT_EQ(era_file_stem(c.era, c.choice), c.stem);
        EXPECT_EQ(era_choice_title(c.era, c.choice), c.title);
        EXPECT_EQ(era_choice_short_text(c.era, c.choice), c.short_text);
        // An average entry yields the first year of its era, such as 1893 for era 2 choice 29. Era
        // 0 has no year of its own and gives back the 1950 passed in.
        EXPECT_EQ(era_choice_year(c.era, c.choice, 1950), c.year);
    }
}

// A file is a 16-bit count followed by the sets. A set is 2 x 2 x 8 rates of 16 bits, 64 bytes, so
// two sets make 2 + 2 x 64 = 130 bytes.
TEST(EraAveragesFileFormat, OneOrTwoSetsOfExactSize) {
    const EraAverages a = marked_set(100);
    const EraAverages b = marked_set(500);
    const std::vector<EraAverages> two = {a, b};
    const auto bytes = encode_era_averages_file(two);
    ASSERT_EQ(bytes.size(), 130u);
    EXPECT_EQ(get16(bytes.data()), 2);
    const auto file = decode_era_averages_file(bytes);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->count, 2);
    EXPECT_TRUE(same_set(file->first, a));
    EXPECT_TRUE(same_set(file->second, b));

    const auto one = decode_era_averages_file(encode_era_averages_file(std::span(&a, 1)));
    ASSERT_TRUE(one);
    EXPECT_EQ(one->count, 1);
    // The decoder repeats a lone set as the second, so a caller can serve both leagues without
    // looking at the count.
    EXPECT_TRUE(same_set(one->second, a));

    // No sets give no bytes at all, not a file with a count of 0, which the decoder would refuse.
    EXPECT_TRUE(encode_era_averages_file({}).empty());
}

// A file is accepted when its count is 1 or 2 and its size is exactly 2 + 64 x count.
TEST(EraAveragesFileFormat, RefusesMalformedFiles) {
    const std::vector<EraAverages> two = {marked_set(1), marked_set(2)};
    const auto good = encode_era_averages_file(two);
    // Cuts or lengthens a good file and then overwrites its count, so that nothing but size and
    // count can be the reason for a refusal. The size must be at least 2, as the count is written
    // into the buffer.
    auto with_count = [&](int count, std::size_t size) {
        std::vector<u8> b(good.begin(), good.end());
        b.resize(size);
        put16(b.data(), static_cast<std::uint32_t>(count));
        return b;
    };
    // Count 0 with 2 bytes and count 3 with 2 + 3 x 64 = 194 bytes agree with their sizes, so
    // these two must fail on the range of the count alone.
    const std::vector<std::pair<const char*, std::vector<u8>>> cases = {
        {"empty", {}},
        {"count only", with_count(1, 2)},
        {"count 2 with one set", with_count(2, 66)},
        {"count 1 with two sets", with_count(1, 130)},
        {"count 0", with_count(0, 2)},
        {"count 3", with_count(3, 194)},
        {"trailing byte", with_count(2, 131)},
    };
    for (const auto& [what, bytes] : cases) EXPECT_FALSE(decode_era_averages_file(bytes)) << what;
}

// The fixture names its directory after suite and test, so a suite of its own also keeps these
// files apart from those of other suites.
class EraFilesTest : public EraFixture {};

// The files are written in mixed upper and lower case, while the reader gets just era and choice.
// On a file system that tells case apart, the lookup has to ignore it.
TEST_F(EraFilesTest, ReadsTheFileOfEachChoiceWithoutRegardToCase) {
    struct Case {
        int era;
        int choice;
        std::string file;
    };
    const std::vector<Case> cases = {
        {0, 0, "ATAVE.stk"}, {1, 3, "1874.stk"},  {1, 22, "1884U.STK"}, {1, 23, "1890p.stk"},
        {1, 24, "eaave.stk"}, {2, 27, "1914f.stk"}, {2, 28, "1915F.stk"}, {2, 29, "DBAVE.STK"},
        {3, 3, "1923.stk"},  {6, 18, "MOAVE.stk"},
    };
    write_cd_era_file("atave.stk", {marked_set(9000)});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        // The rates of a marked set run from marker to marker + 31. Steps of 100 between files and
        // 50 between the two sets therefore keep all values distinct.
        const int marker = 100 * static_cast<int>(i + 1);
        // Era 0 reads the atave.stk written above. A second file differing from it in case alone
        // would leave open which one is found.
        if (c.era != 0) write_cd_era_file(c.file, {marked_set(marker), marked_set(marker + 50)});
        EraAverages first{}, second{};
        read_era_averages(state_, c.era, c.choice, first, second);
        const int expected = c.era == 0 ? 9000 : marker;
        EXPECT_TRUE(same_set(first, marked_set(expected))) << c.file;
        EXPECT_TRUE(same_set(second, c.era == 0 ? marked_set(9000) : marked_set(marker + 50))) << c.file;
    }
}

TEST_F(EraFilesTest, MissingOrMalformedFilesFallBackToTheAllTimeFile) {
    write_cd_era_file("atave.stk", {marked_set(7000), marked_set(8000)});
    const std::vector<EraAverages> two = {marked_set(1), marked_set(2)};
    auto bad = encode_era_averages_file(two);
    // 66 bytes are the count and one set, yet the count still says 2.
    bad.resize(66);  // count 2, one set
    write_bytes(cd() / "data30" / "1923.stk", bad);
    std::vector<u8> count3 = encode_era_averages_file(two);
    put16(count3.data(), 3);
    write_bytes(cd() / "data30" / "1924.stk", count3);

    for (const int choice : {3, 4, 5}) {  // short, bad count, missing
        // The outputs start as marked_set(1), which is also the first set of both bad files.
        // Leaving them untouched and accepting a bad file would thus both fail the test.
        EraAverages first = marked_set(1), second = marked_set(1);
        read_era_averages(state_, 3, choice, first, second);
        EXPECT_TRUE(same_set(first, marked_set(7000))) << choice;
        EXPECT_TRUE(same_set(second, marked_set(8000))) << choice;
    }
}

TEST_F(EraFilesTest, MissingAllTimeFileIsFatal) {
    EraAverages first{}, second{};
    // A catch block is used because the text matters too: it must name the all-time file, not the
    // file of the choice that was asked for.
    try {
        read_era_averages(state_, 6, 3, first, second);
        FAIL() << "no fatal exit";
    } catch (const FatalExit& e) {
        EXPECT_NE(e.text.find("data30\\atave.stk"), std::string::npos) << e.text;
    }
    // A malformed all-time file is no better than a missing one.
    write_bytes(cd() / "data30" / "atave.stk", std::vector<u8>{1, 0, 5});
    // The bytes are a count of 1 and a single byte of the 64 that should follow.
    EXPECT_THROW(read_era_averages(state_, 0, 0, first, second), FatalExit);
}

TEST_F(EraFilesTest, OneSetFileGivesBothLeaguesTheSameSet) {
    write_cd_era_file("atave.stk", {marked_set(7000)});
    write_cd_era_file("1950.stk", {marked_set(300)});
    EraAverages first{}, second{};
    // Era 4 starts in 1946, so choice 4 is 1950. The all-time file is there as well, and 7000
    // would betray a needless fallback.
    read_era_averages(state_, 4, 4, first, second);
    EXPECT_TRUE(same_set(first, marked_set(300)));
    EXPECT_TRUE(same_set(second, marked_set(300)));
}

// The season picks the file and the league code picks the set. In 1923 NL, NA and code 3 take the
// first set, AL and AA the second; a file of one set serves any code.
TEST_F(EraFilesTest, PlayerSeasonFileAndSet) {
    write_cd_era_file("atave.stk", {marked_set(7000), marked_set(8000)});
    write_cd_era_file("1923.stk", {marked_set(100), marked_set(200)});
    write_cd_era_file("1900.stk", {marked_set(300)});
    write_cd_era_file("1884u.stk", {marked_set(400)});
    write_cd_era_file("1890P.stk", {marked_set(500)});
    write_cd_era_file("1915f.stk", {marked_set(600)});
    write_cd_era_file("1884.stk", {marked_set(700), marked_set(800)});
    struct Case {
        int year;
        int league_code;
        int expected;
    };
    // UA in 1884, PL in 1890 and FL in 1915 have files of their own, while AA in 1884 takes the
    // second set of the plain 1884 file. Year 0 and the absent 1931 go to the all-time file, where
    // the code still chooses the set: AL gets 8000.
    const std::vector<Case> cases = {
        {1923, LEAGUE_CODE_NL, 100}, {1923, LEAGUE_CODE_AL, 200}, {1923, LEAGUE_CODE_AA, 200},
        {1923, LEAGUE_CODE_NA, 100}, {1923, 3, 100},              {1900, LEAGUE_CODE_AL, 300},
        {1884, LEAGUE_CODE_UA, 400}, {1884, LEAGUE_CODE_AA, 800}, {1890, LEAGUE_CODE_PL, 500},
        {1915, LEAGUE_CODE_FL, 600}, {0, 0, 7000},                {1931, LEAGUE_CODE_AL, 8000},
    };
    for (const auto& c : cases) {
        PlayerRecord p{};
        p.season_year = static_cast<std::uint32_t>(c.year);
        p.league_code = static_cast<std::uint32_t>(c.league_code);
        EraAverages set{};
        read_player_era_averages(state_, p, set);
        EXPECT_TRUE(same_set(set, marked_set(c.expected))) << c.year << " code " << c.league_code;
    }
}

// A universe of two leagues with different averages, held in memory next to the state and passed
// to each call.
class TempEraFileTest : public EraFixture {
protected:
    void SetUp() override {
        EraFixture::SetUp();
        universe_ = std::make_unique<UniverseRecord>();
        universe_->league[0].team_stems[0].set("ONE");
        // A league counts as present when one of its team slots has a stem. Slot 4 is used so that
        // looking at slot 0 alone would miss it.
        universe_->league[1].team_stems[4].set("TWO");
        universe_->league[0].averages = marked_set(1000);
        universe_->league[1].averages = marked_set(2000);
    }
    std::unique_ptr<UniverseRecord> universe_;
};

TEST_F(TempEraFileTest, SavedSetsComeBackByteForByte) {
    ASSERT_EQ(write_temp_era_averages(state_, *universe_), 1);
    const auto bytes = file_bytes(prog() / "data30" / "temp.stk");
    ASSERT_EQ(bytes.size(), 130u);
    EXPECT_EQ(get16(bytes.data()), 2);

    // Both sets are overwritten between saving and reading, so the old values can come from
    // nowhere but the file.
    universe_->league[0].averages = marked_set(5);
    universe_->league[1].averages = marked_set(6);
    ASSERT_EQ(read_named_era_averages(state_, *universe_, "temp"), 1);
    EXPECT_TRUE(same_set(universe_->league[0].averages, marked_set(1000)));
    EXPECT_TRUE(same_set(universe_->league[1].averages, marked_set(2000)));
}

TEST_F(TempEraFileTest, OneLeagueWritesOneSet) {
    // Without its one stem the second league has no teams, and its set is not saved: 2 + 64 = 66
    // bytes.
    universe_->league[1].team_stems[4].set("");
    ASSERT_EQ(write_temp_era_averages(state_, *universe_), 1);
    const auto bytes = file_bytes(prog() / "data30" / "temp.stk");
    ASSERT_EQ(bytes.size(), 66u);
    EXPECT_EQ(get16(bytes.data()), 1);

    // Read back into a universe of two leagues, the one set serves both.
    universe_->league[1].team_stems[4].set("TWO");
    // League 1 still holds 2000 here, so finding 1000 there proves that the read replaced it.
    universe_->league[0].averages = marked_set(5);
    ASSERT_EQ(read_named_era_averages(state_, *universe_, "temp"), 1);
    EXPECT_TRUE(same_set(universe_->league[0].averages, marked_set(1000)));
    EXPECT_TRUE(same_set(universe_->league[1].averages, marked_set(1000)));
}

TEST_F(TempEraFileTest, SecondLeagueWithoutTeamsIsLeftAlone) {
    write_bytes(prog() / "data30" / "saved.stk",
                encode_era_averages_file(std::vector<EraAverages>{marked_set(300), marked_set(400)}));
    // The file has a set of 400 for the second league, but a league without teams keeps the
    // averages it had.
    universe_->league[1].team_stems[4].set("");
    ASSERT_EQ(read_named_era_averages(state_, *universe_, "saved"), 1);
    EXPECT_TRUE(same_set(universe_->league[0].averages, marked_set(300)));
    EXPECT_TRUE(same_set(universe_->league[1].averages, marked_set(2000)));
}

TEST_F(TempEraFileTest, MissingMalformedOrBadNamesChangeNothing) {
    write_bytes(prog() / "data30" / "short.stk", std::vector<u8>{2, 0, 1, 2, 3});
    // Here temp.stk was never written, and short.stk promises two sets but ends after three bytes.
    // The other names hold a path separator or are empty. Each must return 0 before either league
    // is changed.
    for (const char* name : {"temp", "short", "../temp", "data30\\temp", ""}) {
        EXPECT_EQ(read_named_era_averages(state_, *universe_, name), 0) << name;
        EXPECT_TRUE(same_set(universe_->league[0].averages, marked_set(1000))) << name;
        EXPECT_TRUE(same_set(universe_->league[1].averages, marked_set(2000))) << name;
    }
}

TEST_F(TempEraFileTest, UnwritableDirectoryReturnsZero) {
    fs::remove_all(prog() / "data30");
    // A plain file in the directory's place makes the write fail even for a user whom permission
    // bits would not stop.
    write_bytes(prog() / "data30", std::vector<u8>{1});  // a file where the directory should be
    EXPECT_EQ(write_temp_era_averages(state_, *universe_), 0);
}

}  // namespace
}  // namespace vb::test
