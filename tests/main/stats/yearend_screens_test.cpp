/*
 * Runs the awards screen and the year in review over year-end files that the fixture writes as
 * plain arrays of records. Each test queues its clicks and keys, lets run_screen use them up and
 * then asks the screen's descriptor for the text of single elements. Both steps work on the same
 * state, so a scroll made during the run still shows in the texts read afterwards. The season year
 * of 2001 decides what is visible: hall entries inducted before it and records set in 2000.
 */
#include "main/stats/yearend_screens.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "main/shell/shell_fixture.h"

namespace vb {
namespace {

using namespace shell_test;

// The universe TESTU of a challenge in 2001 with its year-end files: awards,
// a hall of fame of seven entries (one not yet visible), twelve retired
// players and a record book with records of 2000.
struct YearEndScreens : ShellTest {
    void SetUp() override {
        ShellTest::SetUp();
        auto u = make_universe("TESTU");
        u->league[0].name.set("FIRST");
        u->league[1].name.set("SECOND");
        u->season_year = 2001;
        u->gm_challenge = 1;
        write_universe(u);
        const fs::path dir = prog / "teams30" / "testu";

        // The first eight awards belong to the first league and the next eight to the second, so
        // an award of the second league sits at 8 plus its kind.
        std::vector<AwardRecord> awards(AWARD_RECORDS);
        awards[AWARD_BATTING].value = 351;
        // Stored in lower case on purpose: the screen is expected to show BOS.
        awards[AWARD_BATTING].abbreviation.set("bos");
        awards[AWARD_BATTING].name.set("TED WILLOW");
        awards[8 + AWARD_MVP].value = 900;
        awards[8 + AWARD_MVP].abbreviation.set("NYY");
        awards[8 + AWARD_MVP].name.set("JOE DIMAGGIO");
        awards[8 + AWARD_HOME_RUNS].value = 54;
        awards[8 + AWARD_HOME_RUNS].abbreviation.set("NYY");
        awards[8 + AWARD_HOME_RUNS].name.set("MICKEY MANTEL");
        write_bytes(dir / "awards.sea", awards.data(), awards.size() * sizeof(AwardRecord));

        std::vector<HallOfFameEntry> hall(7);
        // In file order and not sorted, so the screen has to sort them. Entry 2 is the hidden one,
        // as 2001 is the current season.
        const int seasons[7] = {1990, 1995, 2001, 1992, 1999, 1993, 1994};
        for (std::size_t i = 0; i < hall.size(); ++i) {
            hall[i].induction_season = static_cast<std::uint32_t>(seasons[i]);
            hall[i].years_played = 12;
            hall[i].position = POS_SS;
            hall[i].team.set("FIRST NINE");
            // The number is the place in the file, which tells a test which entry a row shows.
            hall[i].name.set("HALL MEMBER" + std::to_string(i));
        }
        write_bytes(dir / "hallof.fam", hall.data(), hall.size() * sizeof(HallOfFameEntry));

        // Twelve are more than the nine rows of the screen, so the list can scroll.
        std::vector<RetiredEntry> retired(12);
        for (std::size_t i = 0; i < retired.size(); ++i) {
            retired[i].value = 280;
            retired[i].years_played = static_cast<u8>(i + 1);
            retired[i].position = POS_LF;
            retired[i].team.set("CLUB");
            retired[i].name.set("OLD TIMER" + std::to_string(i));
        }
        write_bytes(dir / "retired.pla", retired.data(), retired.size() * sizeof(RetiredEntry));

        std::vector<RecordBookEntry> book(RECORD_ENTRIES);
        // 1960 keeps the other entries out of the review, which leaves the home run record as the
        // one set in the year before.
        for (RecordBookEntry& e : book) e.year = 1960;
        book[RECORD_HOMERS].holder.set("BIG HITTER");
        book[RECORD_HOMERS].year = 2000;
        book[RECORD_HOMERS].value = 62;
        book[RECORD_HOMERS].previous_holder.set("ROGER MARRS");
        book[RECORD_HOMERS].previous_value = 61;
        book[RECORD_HOMERS].previous_year = 1961;
        write_bytes(dir / "records.use", book.data(), book.size() * sizeof(RecordBookEntry));
    }

    // Asks the descriptor for one element's text. The string starts out empty, so an element that
    // writes nothing reads as "".
    std::string text_of(const ScreenDescriptor& d, int e) {
        TextStyle style{};
        std::string text;
        d.text(state, e, 0, style, text);
        return text;
    }
    // A press on the down arrow under a scroll bar's track.
    static std::vector<InputEvent> down_arrow(int x, int bottom) { return click(x + 21, bottom + 4); }
    // Leaves through the menu: Main, "Credits" (code 4).
    static std::vector<InputEvent> leave() { return keys({ESC, DOWN, DOWN, DOWN, DOWN, ENTER}); }
};

TEST_F(YearEndScreens, AwardsShowTheWinnersAndTheHallLatestFirstAndItsBarScrolls) {
    start(down_arrow(569, 364) + leave());
    // The return value 4 is the code of the menu choice made by leave(), so the script was
    // followed to its end.
    EXPECT_EQ(run_screen(r(), AWARDS_SCREEN), 4);
    const ScreenDescriptor& d = awards_screen();
    // A batting value of 351 is shown as an average, while the 54 home runs below are shown as
    // they are.
    EXPECT_EQ(text_of(d, AWARD_BATTING), "Ted Willow, BOS .351");
    // The score of 900 isn't shown, but the space before its place remains.
    EXPECT_EQ(text_of(d, 8 + AWARD_MVP), "Joe Dimaggio, NYY ");
    EXPECT_EQ(text_of(d, 8 + AWARD_HOME_RUNS), "Mickey Mantel, NYY 54");
    EXPECT_EQ(text_of(d, AWARD_MVP), "");  // no winner
    EXPECT_EQ(text_of(d, 16), "FIRST");
    EXPECT_EQ(text_of(d, 17), "SECOND");
    EXPECT_EQ(text_of(d, 23), "2001");
    // Six entries are past their induction (latest first: 1999, 1995, 1994,
    // 1993, 1992, 1990); one press on the arrow moved the list a row on.
    EXPECT_EQ(text_of(d, 18), "Hall Member1, SS FIRST NINE 12 years played, inducted in 1995");
    // Six visible entries in the five rows 18 to 22 leave room for one step, so the oldest
    // induction is now in the last row.
    EXPECT_EQ(text_of(d, 22), "Hall Member0, SS FIRST NINE 12 years played, inducted in 1990");
}

TEST_F(YearEndScreens, TheYearInReviewListsRetirementsAndLastYearsRecords) {
    start(down_arrow(582, 210) + down_arrow(582, 210) + leave());
    EXPECT_EQ(run_screen(r(), YEAR_REVIEW_SCREEN), 4);
    const ScreenDescriptor& d = year_review_screen();
    // The holder's name gets mixed case; the holder before is shown as stored.
    EXPECT_EQ(text_of(d, 0), "Big Hitter, 2000 62 HOMERS passing ROGER MARRS, 61 set in 1961");
    EXPECT_EQ(text_of(d, 1), "");
    EXPECT_EQ(text_of(d, 5), "");  // no career record of 2000
    // Twelve retired players in nine rows, scrolled two rows on.
    EXPECT_EQ(text_of(d, 10), "Old Timer2, LF CLUB 3 years played, .280 average");
    // Rows 10 to 18 hold the retired players. Two steps put entry 2 first and entry 10 last, one
    // short of the end of the list.
    EXPECT_EQ(text_of(d, 18), "Old Timer10, LF CLUB 11 years played, .280 average");
    EXPECT_EQ(text_of(d, 19), "2001");
}

TEST_F(YearEndScreens, PrintingToAFileWritesTheAwardsUnderTheirHeadingsAndTheScreenStays) {
    // F5: FILE, DONE (the name left empty: SCREEN.TXT), a key for the box
    // that says where the page went; then leave.
    start(keys({575}) + click(250, 220) + click(240, 312) + keys({' '}) + leave());
    EXPECT_EQ(run_screen(r(), AWARDS_SCREEN), 4);
    // Screen 72 follows the awards screen, which isn't entered a second time: printing returns to
    // it as it was.
    EXPECT_EQ(program->screens, (std::vector<int>{AWARDS_SCREEN, 72}));
    std::ifstream in(prog / "screen.txt");
    ASSERT_TRUE(in.good());
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The heading is checked as well as the winners, as the page must carry more than the lines
    // taken from the file.
    EXPECT_NE(all.find("BATTING TITLE"), std::string::npos);
    EXPECT_NE(all.find("Ted Willow, BOS .351"), std::string::npos);
    EXPECT_NE(all.find("Mickey Mantel, NYY 54"), std::string::npos);
}

TEST_F(YearEndScreens, MissingFilesShowEmptyLines) {
    // SetUp has already written these files, so they are removed before start().
    for (const char* f : {"awards.sea", "hallof.fam", "retired.pla", "records.use"})
        fs::remove(prog / "teams30" / "testu" / f);
    // One script for each of the two runs below.
    start(leave() + leave());
    EXPECT_EQ(run_screen(r(), AWARDS_SCREEN), 4);
    for (int e = 0; e < 16; ++e) EXPECT_EQ(text_of(awards_screen(), e), "") << e;
    EXPECT_EQ(text_of(awards_screen(), 18), "");
    EXPECT_EQ(run_screen(r(), YEAR_REVIEW_SCREEN), 4);
    // Stops before 19, which holds the year.
    for (int e = 0; e < 19; ++e) EXPECT_EQ(text_of(year_review_screen(), e), "") << e;
}

}  // namespace
}  // namespace vb
