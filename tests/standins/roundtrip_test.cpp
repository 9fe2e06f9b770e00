// The whole round trip of a game played on the field: the flows' screens run
// headless, game.30 handed over with status 3, the stand-in plays it, and the
// next start of the league program posts it.
#include <cstring>

#include "main/engine/gamesetup.h"
#include "main/season/allstar.h"
#include "main/season/dayloop.h"
#include "standins/onfield_game.h"
#include "tests/standins/flow_fixture.h"

namespace vb::flow_test {
namespace {

// The league program's next start: system record and universe from disk,
// then the returned game posted.
std::unique_ptr<ProgramState> next_start(const fs::path& dir, const SystemRecord& system, const fs::path& cd) {
    // The system record is passed in and copied, while the universe is read from dir. Callers must
    // therefore call save_universe first, or the game is posted into an older universe.
    auto next = std::make_unique<ProgramState>();
    next->headless = true;
    next->program_dir = dir;
    next->cd_root = cd;
    // A fatal error becomes an exception, which fails the test at once.
    next->fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    next->system = std::make_unique<SystemRecord>(system);
    load_universe(*next);
    // Comes after load_universe because a league game is posted into the loaded schedule.
    recover_interrupted_game(*next);
    return next;
}

// Stands for the separate field program: it is given nothing but the directory, so game.30 and the
// team files there must be complete before the call. The fixed seed repeats the same game.
FieldOutcome play_on_field(const fs::path& dir) {
    ProgramState field;
    field.headless = true;
    field.program_dir = dir;
    field.rng.seed(3);
    return run_on_field_game(field, FieldChoice::play);
}

TEST_F(FlowTest, AnExhibitionGameGoesToTheFieldAndComesBackWithItsTeamsAsBefore) {
    const u8 visitor = state.universe->league[0].schedule[0].visitor;
    const u8 home = state.universe->league[0].schedule[0].home;
    const fs::path home_file = team_path(stem_of(home));
    const fs::path visitor_file = team_path(stem_of(visitor));
    const auto home_before = file_bytes(home_file);
    const auto visitor_before = file_bytes(visitor_file);
    // Shows that a whole team file was read; otherwise the later comparisons could match nothing
    // with nothing.
    ASSERT_EQ(home_before.size(), sizeof(TeamRecord));

    // Each pair is a screen and the choice made on it, in the order the screens open. These four
    // lead all the way to the hand-over.
    start(clicks({{TIME_MACHINE_SCREEN, 4},
                  {CONFIGURATION_SCREEN, 14},
                  {PREGAME_OPTIONS_SCREEN, 77},
                  {LINEUP_CARDS_SCREEN, 20}}));
    // The result does not tell whether the game was handed over: an exhibition whose game file
    // cannot be written returns RESULT_STAY too. The mode is what tells them apart.
    EXPECT_EQ(play_exhibition_game_between(state, visitor, home), RESULT_STAY);
    EXPECT_EQ(entered, (std::vector<int>{TIME_MACHINE_SCREEN, CONFIGURATION_SCREEN, PREGAME_OPTIONS_SCREEN,
                                         LINEUP_CARDS_SCREEN}));
    EXPECT_EQ(state.system->mode, MODE_GAME_HANDED_OVER);
    // Pins the size of the record on disk, so a change to the layout of GameState shows up here.
    EXPECT_EQ(fs::file_size(dir / "game.30"), 9944u);
    EXPECT_TRUE(regular_file_exists(resolve_dos_path(dir, "data30\\temp.stk")));
    // The teams go to the field converted; their unconverted copies wait.
    EXPECT_NE(file_bytes(home_file), home_before);
    // home.tmp holds the home team and away.tmp the visitors, both as they were before conversion.
    EXPECT_EQ(file_bytes(dir / "home.tmp"), home_before);
    EXPECT_EQ(file_bytes(dir / "away.tmp"), visitor_before);

    const SystemRecord system = *state.system;
    // next_start loads the universe from disk, so it is saved before the state is left behind.
    save_universe(state);
    ASSERT_TRUE(play_on_field(dir).ok);
    const auto played = read_handed_over_game(dir);
    ASSERT_TRUE(played);
    EXPECT_EQ(played->game_over, 1);
    EXPECT_EQ(played->kind, GAME_EXHIBITION);

    // The returned state is dropped at once; only what posting did to the files matters here.
    next_start(dir, system, state.cd_root);
    EXPECT_FALSE(fs::exists(dir / "game.30"));
    // Equal to the bytes from before the conversion, so neither the conversion nor the exhibition
    // itself leaves a trace in the team files.
    EXPECT_EQ(file_bytes(home_file), home_before);
    EXPECT_EQ(file_bytes(visitor_file), visitor_before);
}

TEST_F(FlowTest, AnExhibitionNotHandedOverLeavesEveryTeamAsItWas) {
    const u8 visitor = state.universe->league[0].schedule[0].visitor;
    const u8 home = state.universe->league[0].schedule[0].home;
    const auto home_before = file_bytes(team_path(stem_of(home)));
    const auto visitor_before = file_bytes(team_path(stem_of(visitor)));
    // A copy of another team left by an earlier game is never written over a
    // team of this one.
    auto stranger = std::make_unique<TeamRecord>();
    ASSERT_TRUE(read_whole_file(team_path(stem_of(visitor)), {reinterpret_cast<u8*>(stranger.get()), sizeof *stranger}));
    // The record is whole and readable and carries the visitor's stem under the home copy's name,
    // so writing it back would show as a changed home team file.
    stranger->name.set("STRANGER");
    ASSERT_TRUE(write_file_atomic(dir / "home.tmp", {reinterpret_cast<const u8*>(stranger.get()), sizeof *stranger}));

    // Left at the time machine (its information page is not in this table,
    // which ends the visit with 257): nothing converted, nothing restored.
    start(clicks({{TIME_MACHINE_SCREEN, 3}}));
    EXPECT_EQ(play_exhibition_game_between(state, visitor, home), RESULT_NO);
    EXPECT_EQ(file_bytes(team_path(stem_of(home))), home_before);
    EXPECT_EQ(file_bytes(team_path(stem_of(visitor))), visitor_before);
    // The old copy is removed even though this visit converted nothing.
    EXPECT_FALSE(fs::exists(dir / "home.tmp"));

    // Converted, then the options left by "SELECT STADIUM" (no stadium screen
    // here either): the converted teams are put back and the copies deleted.
    entered.clear();
    // Differs from a full visit only in the options choice, 78 in place of 77, so the teams are
    // already converted when the visit ends.
    start(clicks({{TIME_MACHINE_SCREEN, 4}, {CONFIGURATION_SCREEN, 14}, {PREGAME_OPTIONS_SCREEN, 78}}));
    EXPECT_EQ(play_exhibition_game_between(state, visitor, home), RESULT_NO);
    EXPECT_EQ(state.system->mode, 1);
    EXPECT_FALSE(fs::exists(dir / "game.30"));
    EXPECT_EQ(file_bytes(team_path(stem_of(home))), home_before);
    EXPECT_EQ(file_bytes(team_path(stem_of(visitor))), visitor_before);
    EXPECT_FALSE(fs::exists(dir / "home.tmp"));
    EXPECT_FALSE(fs::exists(dir / "away.tmp"));
}

TEST_F(FlowTest, OnlyCopiesOfThisGamesOwnTeamsAreRestored) {
    const u8 visitor = state.universe->league[0].schedule[0].visitor;
    const u8 home = state.universe->league[0].schedule[0].home;
    const fs::path home_file = team_path(stem_of(home));
    const fs::path visitor_file = team_path(stem_of(visitor));
    auto team = std::make_unique<TeamRecord>();
    ASSERT_TRUE(read_whole_file(home_file, {reinterpret_cast<u8*>(team.get()), sizeof *team}));
    const auto home_before = file_bytes(home_file);
    const auto visitor_before = file_bytes(visitor_file);
    // A home copy with this team's stem from another universe (another
    // universe code) and a visitors' copy of a team of another stem.
    team->universe_code.set("ZZ");
    // A marker: if either copy were wrongly restored, the team file would no longer match its
    // earlier bytes.
    team->season_record[0] = 99;
    ASSERT_TRUE(write_file_atomic(dir / "home.tmp", {reinterpret_cast<const u8*>(team.get()), sizeof *team}));
    // The home team's record under the visitors' file name, so its stem does not match the visitor
    // it would replace.
    ASSERT_TRUE(write_file_atomic(dir / "away.tmp", {reinterpret_cast<const u8*>(team.get()), sizeof *team}));
    // Copies that are turned down are deleted as well, so they cannot turn up again at a later
    // game.
    restore_game_team_copies(state, stem_of(home), stem_of(visitor));
    EXPECT_EQ(file_bytes(home_file), home_before);
    EXPECT_EQ(file_bytes(visitor_file), visitor_before);
    EXPECT_FALSE(fs::exists(dir / "home.tmp"));
    EXPECT_FALSE(fs::exists(dir / "away.tmp"));
    // The copy of this very team is restored.
    ASSERT_TRUE(read_whole_file(home_file, {reinterpret_cast<u8*>(team.get()), sizeof *team}));
    // The record was just read again, which brings back its own universe code; only the marker now
    // differs from the file.
    team->season_record[0] = 99;
    ASSERT_TRUE(write_file_atomic(dir / "home.tmp", {reinterpret_cast<const u8*>(team.get()), sizeof *team}));
    restore_game_team_copies(state, stem_of(home), stem_of(visitor));
    // Byte 55 is where season_record[0] lies in the team file, so 99 there proves that the copy
    // was written back.
    EXPECT_EQ(file_bytes(home_file)[55], 99);
    EXPECT_FALSE(fs::exists(dir / "home.tmp"));
}

TEST_F(FlowTest, AFeaturedLeagueGameIsPlayedOnTheFieldAndPostedIntoItsEntry) {
    LeagueRecord& a = state.universe->league[0];
    state.universe->current_day = a.schedule[0].day.get();
    a.schedule[0].flags |= 0x02;
    const ScheduleEntry entry = a.schedule[0];
    // Takes the state as a parameter so that it serves both the first state and the next start. It
    // loads and frees the team cache itself, so it must not be called while cached teams are in
    // use.
    auto decisions = [&](ProgramState& s, u8 code) {
        load_team_cache(s);
        const TeamRecord* t = cached_team(s, code);
        const int n = t->season_record[0] + t->season_record[1] + t->season_record[2] + t->season_record[3];
        free_team_cache(s);
        return n;
    };
    // Counted before the cache is loaded for the game, because the helper frees the cache when it
    // is done.
    const int home_before = decisions(state, entry.home);
    const int visitor_before = decisions(state, entry.visitor);

    load_team_cache(state);
    load_stadiums(state);
    start(clicks({{CONFIGURATION_SCREEN, 14}, {PREGAME_OPTIONS_SCREEN, 77}, {LINEUP_CARDS_SCREEN, 20}}));
    // A scheduled game that is handed over returns RESULT_NO, where the exhibition returns
    // RESULT_STAY.
    EXPECT_EQ(play_scheduled_game(state, 0, 0, GAME_REGULAR), RESULT_NO);
    EXPECT_EQ(state.system->mode, MODE_GAME_HANDED_OVER);
    // Flushed before it is freed, so that changed teams reach the files that the field program and
    // the next start read.
    flush_team_cache(state);
    free_team_cache(state);
    const SystemRecord system = *state.system;
    save_universe(state);

    ASSERT_TRUE(play_on_field(dir).ok);
    auto next = next_start(dir, system, state.cd_root);
    const ScheduleEntry& e = next->universe->league[0].schedule[0];
    EXPECT_EQ(e.flags & 0x06, 0x04);  // played, no longer featured
    // A rise of exactly one for each side shows that the game was posted, and posted only once.
    EXPECT_EQ(decisions(*next, entry.home), home_before + 1);
    EXPECT_EQ(decisions(*next, entry.visitor), visitor_before + 1);
}

TEST_F(FlowTest, ATeamThatCannotFieldAGameIsNotHandedOver) {
    LeagueRecord& a = state.universe->league[0];
    state.universe->current_day = a.schedule[0].day.get();
    a.schedule[0].flags |= 0x02;
    load_team_cache(state);
    load_stadiums(state);
    // The visitor's record keeps its stem and code, but has no players and no staff.
    TeamRecord* visitor = cached_team(state, a.schedule[0].visitor);
    ASSERT_NE(visitor, nullptr);
    // Copied into a string of its own, since the view looks into the record that is about to be
    // cleared.
    const std::string stem(visitor->stem.view());
    const u8 code = visitor->team_code;
    // The cast to void pointer tells the compiler that overwriting the raw bytes of a class object
    // is intended.
    std::memset(static_cast<void*>(visitor), 0, sizeof *visitor);
    // With stem and code back in place the record can still be found and named in the message;
    // only its contents are unfit for a game.
    visitor->stem.set(stem);
    visitor->team_code = code;
    // The same choices that hand a sound game over, so the refusal comes from the team and not
    // from the visit.
    start(clicks({{CONFIGURATION_SCREEN, 14}, {PREGAME_OPTIONS_SCREEN, 77}, {LINEUP_CARDS_SCREEN, 20}}));
    EXPECT_EQ(play_scheduled_game(state, 0, 0, GAME_REGULAR), RESULT_STAY);
    EXPECT_NE(state.system->mode, MODE_GAME_HANDED_OVER);
    EXPECT_FALSE(fs::exists(dir / "game.30"));
    std::string upper = stem;
    // toupper is undefined for negative values, so a char goes through unsigned char first.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Asserted because back() on an empty list is undefined.
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "THE TEAM FILE/" + upper + "/CAN NOT BE READ.");
    free_team_cache(state);
}

TEST_F(FlowTest, AGameThatCannotBeWrittenIsReportedAndNotHandedOver) {
    const u8 visitor = state.universe->league[0].schedule[0].visitor;
    const u8 home = state.universe->league[0].schedule[0].home;
    const auto home_before = file_bytes(team_path(stem_of(home)));
    // A file cannot take the place of a directory, so the write fails whatever rights the user
    // has.
    fs::create_directories(dir / "game.30");  // a directory where the file should go
    start(clicks({{TIME_MACHINE_SCREEN, 4},
                  {CONFIGURATION_SCREEN, 14},
                  {PREGAME_OPTIONS_SCREEN, 77},
                  {LINEUP_CARDS_SCREEN, 20}}));
    EXPECT_EQ(play_exhibition_game_between(state, visitor, home), RESULT_STAY);
    // The mode stays at 1, so the league program does not take the game as handed over.
    EXPECT_EQ(state.system->mode, 1);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "UNABLE TO WRITE THE GAME FILE/THE GAME CANNOT BE HANDED OVER./");
    // Not handed over: the teams are restored and their copies gone.
    EXPECT_EQ(file_bytes(team_path(stem_of(home))), home_before);
    EXPECT_FALSE(fs::exists(dir / "home.tmp"));
    EXPECT_FALSE(fs::exists(dir / "away.tmp"));
}

TEST_F(FlowTest, TheAllStarGameIsHandedOverWithTheHomeSideOfTheYearAndPlayed) {
    build_all_star_teams(state, 0);
    // Both sides are cleared, so the game cannot lean on teams left selected by the building step.
    state.home_team.point_at(nullptr);
    state.visiting_team.point_at(nullptr);
    // There is no time machine screen in this visit, as in the one for a scheduled league game.
    start(clicks({{CONFIGURATION_SCREEN, 14}, {PREGAME_OPTIONS_SCREEN, 77}, {LINEUP_CARDS_SCREEN, 20}}));
    EXPECT_EQ(play_all_star_game(state), RESULT_NO);
    EXPECT_EQ(state.system->mode, MODE_GAME_HANDED_OVER);
    const auto handed = read_handed_over_game(dir);
    ASSERT_TRUE(handed);
    const bool odd = (state.universe->season_year.get() & 1) != 0;
    // The home side changes with the year: a season year of 1995 is odd and gives 253, while 1996
    // gives 254.
    EXPECT_EQ(handed->home_code, odd ? 253 : 254);
    EXPECT_EQ(handed->kind, GAME_ALL_STAR);
    EXPECT_EQ(handed->night, 1);
    save_universe(state);
    const FieldOutcome out = play_on_field(dir);
    ASSERT_TRUE(out.ok) << out.text;
    // Checked straight from the file, without a next start: this test ends with the game played,
    // not posted.
    EXPECT_EQ(read_handed_over_game(dir)->game_over, 1);
}

}  // namespace
}  // namespace vb::flow_test
