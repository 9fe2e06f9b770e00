// A headless program for the season's viewing screens: the shell's small
// disc and universe, with the screen table holding these screens at their
// numbers, and helpers that fill leagues, schedules and teams.
#pragma once

#include <array>
#include <string>

#include "generic/elements.h"
#include "main/manager/layout.h"
#include "main/seasonui/views/views.h"
#include "main/shell/screens.h"
#include "main/shell/shell_fixture.h"

namespace vb::views_test {

using namespace vb::shell_test;

struct ViewsTest : ShellTest {
    std::array<ScreenDescriptor, SCREEN_COUNT> table{};

    // The program started with the universe u (written first) and the script.
    void begin(const std::unique_ptr<UniverseRecord>& u, std::vector<InputEvent> script) {
        write_universe(u);
        start(std::move(script));
        table = shell_screen_table();
        table[STANDINGS_SCREEN] = standings_screen();
        table[SINGLE_TABLE_STANDINGS_SCREEN] = single_table_standings_screen();
        table[LEAGUE_SCHEDULE_SCREEN] = schedule_screen();
        table[TEAM_SCHEDULE_SCREEN] = team_schedule_screen();
        program->kit->screens = table;
    }

    // A left click on element e of screen n.
    std::vector<InputEvent> on(int n, int e) const {
        int x = 0, y = 0;
        EXPECT_TRUE(element_centre(table_for(n), e, x, y)) << "element " << e;
        return click(x, y);
    }
    static const ScreenDescriptor& table_for(int n) {
        switch (n) {
            case STANDINGS_SCREEN: return standings_screen();
            case SINGLE_TABLE_STANDINGS_SCREEN: return single_table_standings_screen();
            case LEAGUE_SCHEDULE_SCREEN: return schedule_screen();
            case TEAM_SCHEDULE_SCREEN: return team_schedule_screen();
            default: return single_table_standings_screen();
        }
    }

    // The text (and style) of element e, cell c of the current screen.
    std::string text_of(int n, int e, int c = 0, TextStyle* style_out = nullptr) {
        TextStyle style{};
        std::string text;
        table_for(n).text(state, e, c, style, text);
        if (style_out) *style_out = style;
        return text;
    }

    // A game of the schedule: day, flags, visitor and home codes, line score.
    static ScheduleEntry game(int day, u8 flags, u8 visitor, u8 home, std::array<u8, 6> score = {}) {
        ScheduleEntry e{};
        e.day = static_cast<std::uint16_t>(day);
        e.flags = flags;
        e.visitor = visitor;
        e.home = home;
        e.visitor_runs = score[0];
        e.home_runs = score[1];
        e.visitor_hits = score[2];
        e.home_hits = score[3];
        e.visitor_errors = score[4];
        e.home_errors = score[5];
        return e;
    }
    // A team file whose rotation holds the given players, each named.
    void add_pitching_team(UniverseRecord& u, int league, int slot, const std::string& stem, std::array<u8, 5> rotation,
                           u8 next_starter = 0) {
        add_team(u, league, slot, stem, "TEAM " + stem);
        auto t = std::make_unique<TeamRecord>();
        std::memset(t.get(), 0, sizeof *t);
        t->name.set("TEAM " + stem);
        t->stem.set(stem);
        t->era_class = 3;
        t->next_starter = next_starter;
        for (int k = 0; k < 5; ++k) t->rotation[k] = rotation[static_cast<std::size_t>(k)];
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            t->block[0].player[p].first_name.set("P");
            t->block[0].player[p].last_name.set("PITCHER" + std::to_string(p));
            t->block[0].player[p].hands_speed = static_cast<u8>(p % 2 ? 0x08 : 0);
        }
        std::string lower = u.directory.str();
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        write_bytes(prog / "teams30" / lower / (stem + ".t30"), t.get(), sizeof *t);
    }

    // Leaves a screen through the menu: Main, "Credits" (code 4).
    static std::vector<InputEvent> leave() { return keys({ESC, DOWN, DOWN, DOWN, DOWN, ENTER}); }
};

}  // namespace vb::views_test
