// The shell's headless program with the season-play screens in its screen
// table, and a small universe with two teams a league.
#pragma once

#include <array>

#include "main/season/postseason.h"
#include "main/seasonui/play/play.h"
#include "main/shell/screens.h"
#include "main/shell/shell_fixture.h"

namespace vb::shell_test {

struct PlayTest : ShellTest {
    std::array<ScreenDescriptor, SCREEN_COUNT> table{};

    // Starts the program on the universe and puts the season-play screens in
    // the runner's table.
    void start_with(const std::unique_ptr<UniverseRecord>& u, std::vector<InputEvent> script) {
        write_universe(u);
        start(std::move(script));
        table = shell_screen_table();
        table[SEASON_SETUP_SCREEN] = season_setup_screen();
        table[TROPHY_SCREEN] = trophy_screen();
        table[WATCH_DIVISIONS] = watch_division_standings_screen();
        table[WATCH_LEAGUE_GAMES] = watch_league_screen();
        table[WATCH_TEAM] = watch_team_screen();
        table[WATCH_POSTSEASON] = watch_playoffs_screen();
        table[WATCH_TWO_TEAM_BRACKET] = watch_bracket2_screen();
        table[WATCH_FOUR_TEAM_BRACKET] = watch_bracket4_screen();
        table[WATCH_LEAGUE_STANDINGS] = watch_league_standings_screen();
        table[TIME_MACHINE_NOTES_SCREEN] = time_machine_notes_screen();
        table[AUTHOR_NOTES_SCREEN] = author_notes_screen();
        r().kit.screens = table;
    }

    // Two teams a league in slots 0 and 1, abbreviations A0 A1 / B0 B1, the
    // season year 1998 and the post-season calendar of a 162-game season.
    std::unique_ptr<UniverseRecord> league_universe() {
        auto u = make_universe("TESTU");
        u->display_name.set("TEST UNIVERSE");
        u->season_year = 1998;
        u->last_regular_day = 180;
        u->first_round_day = 182;
        u->league_series_day = 190;
        u->final_day = 200;
        u->first_round_length = 5;
        u->league_series_length = 7;
        u->final_length = 7;
        u->league[0].name.set("FIRST LEAGUE");
        u->league[1].name.set("SECOND LEAGUE");
        for (LeagueRecord& l : u->league) std::fill(std::begin(l.postseason), std::end(l.postseason), EMPTY_SLOT);
        for (int league = 0; league < 2; ++league)
            for (int slot = 0; slot < 2; ++slot) {
                const std::string abbr = std::string(1, league ? 'B' : 'A') + std::to_string(slot);
                add_team(*u, league, slot, "t" + abbr, "TEAM " + abbr);
                u->league[league].team_abbreviations[slot].set(abbr);
            }
        return u;
    }

    // Appends a game to a league's schedule (in day order, as the tests add them).
    // Polls with nothing happening (each scripted step is taken by one poll).
    static std::vector<InputEvent> idle(int n) { return std::vector<InputEvent>(static_cast<std::size_t>(n), InputEvent::wait(1)); }

    static void add_game(UniverseRecord& u, int league, int day, u8 visitor, u8 home, u8 flags = 0) {
        LeagueRecord& l = u.league[league];
        int i = 0;
        while (l.schedule[i].day.get() != 0xFFFF) ++i;
        ScheduleEntry& e = l.schedule[i];
        e.day = static_cast<std::uint16_t>(day);
        e.visitor = visitor;
        e.home = home;
        e.flags = flags;
    }
};

}  // namespace vb::shell_test
