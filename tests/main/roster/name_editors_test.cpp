/*
 * Types into the name pop-ups and name screens through scripted input and checks what is stored.
 * The pop-ups for a manager and a team are called directly and change the record passed to them,
 * whereas the team and universe screens run through the shell and are checked in the files and in
 * the universe in memory. The input has to be queued before the call that consumes it. Fields open
 * with their old text, so scripts that want a new name erase the old one first.
 */
#include <gtest/gtest.h>

#include "generic/files.h"
#include "main/roster/name_editors.h"
#include "main/roster/name_popups.h"
#include "main/shell/notbuilt.h"
#include "main/roster/team_work_fixture.h"

namespace vb::team_work_test {
namespace {

using NamePopUps = TeamWork;

TEST_F(NamePopUps, TheManagersNameStartsFromTheOldOneAndIsCutAtItsLimit) {
    auto t = put_team("a1", "Hawks", 0, 0, 0);
    t->manager.name.set("OLD");
    // Three backspaces clear OLD. Of the 26 letters typed, the first 23 are kept, A to W, and they
    // are stored as capitals.
    begin(first_step() + backspaces(3) + typed("abcdefghijklmnopqrstuvwxyz") + at(GM_NAME_SCREEN, GM_NAME_DONE));
    EXPECT_EQ(enter_gm_name(state, *t), RESULT_STAY);
    EXPECT_EQ(t->manager.name.str(), "ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(program->screens, std::vector<int>{GM_NAME_SCREEN});
}

TEST_F(NamePopUps, TheManagersNameIsKeptWhenThePopUpIsLeftThroughTheMenu) {
    auto t = put_team("a1", "Hawks", 0, 0, 0);
    t->manager.name.set("OLD");
    begin(first_step() + typed("X") + leave());
    // Leaving through the menu gives another result than DONE does, and the X already typed is
    // dropped.
    EXPECT_NE(enter_gm_name(state, *t), RESULT_STAY);
    EXPECT_EQ(t->manager.name.str(), "OLD");
}

// Each row: what is typed into the three fields; what is stored.
struct TeamNameCase {
    std::string name, nickname, abbreviation;
    std::string stored_name, stored_nickname, stored_abbreviation;
};

TEST_F(NamePopUps, AcceptStoresTheThreeFieldsCutAtTheirLimitsAndAnEmptyNameAsNoName) {
    const TeamNameCase cases[] = {
        {"fifteen letters", "a long nickname", "abcd", "FIFTEEN LETTER", "A LONG NICKNAM", "ABC"},
        {"", "", "", "NO NAME", "", ""},
    };
    auto t = put_team("a1", "Hawks", 0, 0, 0);
    // The script is started once; each case then appends its own input just before its call, so
    // one call must use up exactly its share.
    begin(first_step());
    for (const TeamNameCase& c : cases) {
        // Fixed texts for every case, since the case before has overwritten them and the
        // backspaces below are counted to fit: five, four and three.
        t->name.set("HAWKS");
        t->home_town.set("TOWN");
        t->abbreviation.set("HWK");
        input().append(backspaces(5) + typed(c.name) + at(TEAM_NAME_SCREEN, 1) + backspaces(4) + typed(c.nickname) +
                       at(TEAM_NAME_SCREEN, 2) + backspaces(3) + typed(c.abbreviation) +
                       at(TEAM_NAME_SCREEN, TEAM_NAME_ACCEPT));
        EXPECT_EQ(enter_team_name(state, *t), RESULT_DONE) << c.name;
        EXPECT_EQ(t->name.str(), c.stored_name);
        // The pop-up's second field, the nickname, is stored in home_town.
        EXPECT_EQ(t->home_town.str(), c.stored_nickname);
        EXPECT_EQ(t->abbreviation.str(), c.stored_abbreviation);
    }
}

using TeamNames = TeamWork;

TEST_F(TeamNames, RenamingUpdatesTheFileAndBothLeaguesDisplayNames) {
    put_team("a1", "Hawks", 0, 0, 0);
    put_team("b1", "Owls", 1, 1, 0);
    // The same team file listed in both leagues (a universe built that way).
    u->league[1].team_stems[1].set("B1");
    // A league of -1 leaves this team in the pool but in neither league.
    put_team("c1", "Loners", 2, -1, 0);
    // Row 1 (the second pool team, b1), its name typed anew; then row 2 with
    // an empty name.
    begin(first_step() + at(TEAM_NAMES_SCREEN, 1) + backspaces(4) + typed("eagles") + at(TEAM_NAMES_SCREEN, TEAM_NAMES_ABBREVIATION) +
          backspaces(3) + typed("eag") + at(TEAM_NAMES_SCREEN, TEAM_NAMES_DONE) + at(TEAM_NAMES_SCREEN, 2) + backspaces(6) +
          at(TEAM_NAMES_SCREEN, TEAM_NAMES_DONE) + leave());
    run_shell_screen(state, TEAM_NAMES_SCREEN);
    EXPECT_EQ(read_team("b1")->name.str(), "EAGLES");
    EXPECT_EQ(read_team("b1")->abbreviation.str(), "EAG");
    const LeagueRecord& b = state.universe->league[1];
    EXPECT_EQ(b.team_names[0].str(), "EAGLES");
    // Both places of league 1 list the same team file, so the new name has to reach each of them
    // and not just the first match.
    EXPECT_EQ(b.team_names[1].str(), "EAGLES");
    EXPECT_EQ(b.team_abbreviations[1].str(), "EAG");
    EXPECT_EQ(state.universe->league[0].team_names[0].str(), "Hawks");
    // The team listed in neither league: its file only.
    EXPECT_EQ(read_team("c1")->name.str(), "NO NAME");
    EXPECT_EQ(read_team("a1")->name.str(), "Hawks");
}

TEST_F(TeamNames, CancelBringsBackTheStoredTextsAndNothingIsWritten) {
    put_team("a1", "Hawks", 0, 0, 0);
    begin(first_step() + at(TEAM_NAMES_SCREEN, 0) + typed("XYZ") + at(TEAM_NAMES_SCREEN, TEAM_NAMES_CANCEL) + leave());
    run_shell_screen(state, TEAM_NAMES_SCREEN);
    // The screen is left normally after CANCEL, so this also shows that leaving does not save the
    // dropped text.
    EXPECT_EQ(read_team("a1")->name.str(), "Hawks");
}

using UniverseNames = TeamWork;

TEST_F(UniverseNames, DoneSavesAndReloadsTheUniverseWithTheNewNames) {
    u->display_name.set("OLD");
    // Items 3 and 4 are the first league's abbreviation and the second league's name, as the
    // checks below show; both are typed into without erasing anything.
    begin(first_step() + backspaces(3) + typed("new world") + at(UNIVERSE_NAMES_SCREEN, 3) + typed("nl") +
          at(UNIVERSE_NAMES_SCREEN, 4) + typed("second league") + at(UNIVERSE_NAMES_SCREEN, UNIVERSE_NAMES_DONE));
    EXPECT_EQ(run_shell_screen(state, UNIVERSE_NAMES_SCREEN), UNIVERSE_NAMES_RESULT);
    const auto on_disk = read_universe();
    EXPECT_EQ(on_disk->display_name.str(), "NEW WORLD");
    EXPECT_EQ(on_disk->league[0].abbreviation.str(), "NL");
    EXPECT_EQ(on_disk->league[1].name.str(), "SECOND LEAGUE");
    // DONE loads the universe again, so the record is looked up through state and checked in
    // memory as well as on disk.
    ASSERT_TRUE(state.universe);
    EXPECT_EQ(state.universe->display_name.str(), "NEW WORLD");
    EXPECT_EQ(state.universe->league[1].name.str(), "SECOND LEAGUE");
}

TEST_F(UniverseNames, RestoreBringsBackTheRecordsTexts) {
    u->display_name.set("OLD");
    // OLD becomes OLDER, RESTORE turns it back into OLD, and the Y then lands at the end of the
    // same field, giving OLDY. Had RESTORE done nothing, the result would be OLDERY.
    begin(first_step() + typed("ER") + at(UNIVERSE_NAMES_SCREEN, UNIVERSE_NAMES_RESTORE) + typed("Y") +
          at(UNIVERSE_NAMES_SCREEN, UNIVERSE_NAMES_DONE));
    EXPECT_EQ(run_shell_screen(state, UNIVERSE_NAMES_SCREEN), UNIVERSE_NAMES_RESULT);
    EXPECT_EQ(read_universe()->display_name.str(), "OLDY");
}

}  // namespace
}  // namespace vb::team_work_test
