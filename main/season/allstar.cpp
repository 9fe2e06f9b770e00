/*
 * Builds one all-star team for each league out of the league's stored teams and writes both to
 * disc. build_all_star_teams first lays out empty places with preset positions, then
 * fill_all_star_team loads the teams one by one and select_all_stars puts their players into those
 * places, ranked by all_star_value. The growing all-star record is the only memory between teams,
 * so the order of teams and players can affect the outcome. Names, colours, day and lineup are set
 * after the selection, and the files are written last so that they hold all of it.
 */
#include "main/season/allstar.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "generic/files.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "main/engine/lineup.h"
#include "main/era/eras.h"
#include "main/roster/colours.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

using i64 = std::int64_t;

// The floor of 109 keeps a named player above an unfilled place, which all_star_value rates 0.
i64 clamp_value(i64 v) { return std::clamp<i64>(v, 109, 9999); }

i64 both(const le16 pair[2]) { return i64{pair[0].get()} + pair[1].get(); }

// Games started of the template's pitcher places (the field at +228).
constexpr int STARTER_CLASS = 9;
// The two classes lie on either side of the endurance limit of 5 in all_star_compatible, which
// keeps the two groups of pitcher places apart.
constexpr int RELIEVER_CLASS = 1;

}  // namespace

// Values are worked out in signed 64 bits and clamped, so a fielding
// deduction on a small value cannot wrap into a huge one.
int all_star_batter_value(const PlayerRecord& p) {
    const i64 hr = both(p.home_runs);
    i64 a = slugging_average(p, 2) + on_base_average(p, 2) + 35 * hr;
    a += 8 * std::max<i64>(p.runs.get(), p.runs_batted_in.get());
    // Home runs above 30 count a second time: 40 of them give 35 * 40 + 50 * 10 = 1900.
    if (hr > 30) a += 50 * (hr - 30);
    const i64 sb = p.stolen_bases.get();
    const i64 cs = p.caught_stealing.get();
    if (sb > cs) a += 12 * (sb - cs);
    if (sb > 50) a += 20 * (sb - 50);
    const i64 avg = batting_average(p, 2);
    if (avg > 300) a += 25 * (avg - 300);
    const i64 f1 = p.arm.get();
    const i64 f2 = p.range.get();
    auto as_first_base = [&] {
        if (f2 > 8) a += 50 * (f2 - 8);
        // Takes back the last step, so a range of 12 earns 150, the same as 11.
        if (f2 == 12) a -= 50;
    };
    switch (p.position) {
        case 1:
            if (f1 > 7) a += 100 * (f1 - 7);
            break;
        case 3: as_first_base(); break;
        case 4:
            if (f2 > 8) a += 50 * (f2 - 8);
            if (f1 > 8) a += 50 * (f1 - 8);
            // Offsets the two bonuses once arm and range pass 22 together: 11 and 11 give 300, and
            // 12 and 12 give 400 - 100 = 300 as well.
            if (f1 + f2 > 22) a -= 50 * (f1 + f2 - 22);
            break;
        case 5:
            if (f2 > 8) a += 100 * (f2 - 8);
            if (f1 > 8) a += 100 * (f1 - 8);
            break;
        case 6:
        case 8:
            if (f1 > 8) a += 100 * (f1 - 8);
            break;
        case 7:
            if (f1 > 8) a += 50 * (f1 - 8);
            as_first_base();
            break;
        default: break;
    }
    const i64 appearances = both(p.at_bats) + both(p.walks);
    // Short playing time scales the value down: 275 appearances halve it, and none at all leaves
    // the floor of 109. Multiplying before dividing matters, as the integer quotient alone would
    // be 0.
    if (appearances < 525) a = a * appearances / 550;
    return static_cast<int>(clamp_value(a));
}

// Roles 16 and 17 are rated by wins and measured against 180 innings, other roles by saves and
// against 50. With 10 wins, 100 strikeouts and an average of 400 over 90 innings, the first kind
// gets 1000, halved to 500, then raised by a fifth to 600.
int all_star_pitcher_value(const PlayerRecord& p) {
    const i64 wins = p.wins.get();
    const i64 saves = p.saves.get();
    const i64 k = both(p.pitching_strikeouts);
    const i64 era = earned_run_average(p, 2);
    const i64 innings = p.innings.get() / 10;
    i64 m = 0;
    const int role = pitcher_role_code(p);
    if (role == 16 || role == 17) {
        m = 50 * wins + 5 * k;
        if (era < 400) m += 5 * (400 - era);
        if (wins > 20) m += 100 * (wins - 20);
        if (k > 200) m += 5 * (k - 200);
        if (innings < 180) m = m * innings / 180;
    } else {
        m = 20 * saves + 5 * k;
        if (era < 400) m += (400 - era) * 25 / 10;
        if (saves > 30) m += 10 * (saves - 30);
        if (innings < 50) m = m * innings / 50;
    }
    return static_cast<int>(clamp_value(m * 120 / 100));
}

int all_star_value(const PlayerRecord& p) {
    if (p.last_name.c[0] == 0) return 0;
    return p.position == 0 ? all_star_pitcher_value(p) : all_star_batter_value(p);
}

// The test is not symmetric: c is the candidate and o the holder of the place. A batter needs the
// same position and at least 80 percent of the holder's at-bats, so 400 pass against 500 and 399
// do not. Template places have no at-bats and accept any batter of their position.
bool all_star_compatible(const PlayerRecord& c, const PlayerRecord& o) {
    if (c.position == 0 && o.position == 0) return (c.endurance.get() >= 5) == (o.endurance.get() >= 5);
    if (c.position == 0 || o.position == 0 || c.position != o.position) return false;
    return both(c.at_bats) * 100 >= both(o.at_bats) * 80;
}

// Zeroing leaves the names empty, which marks the places as free. Places 0 to 4 and 5 to 9 are the
// two pitcher classes, 10 to 17 take positions 1 to 8, and from 18 on the positions start again at
// 1.
void lay_out_all_star_template(TeamRecord& team) {
    std::memset(&team, 0, sizeof team);
    for (int b = 0; b < 5; ++b) {
        for (int j = 0; j < ALL_STAR_PLACES; ++j) {
            PlayerRecord& p = team.block[b].player[j];
            if (j < 10) {
                p.position = 0;
                p.endurance = static_cast<std::uint32_t>(j < 5 ? STARTER_CLASS : RELIEVER_CLASS);
            } else {
                p.position = static_cast<u8>(j < 18 ? j - 9 : j - 17);
            }
        }
    }
}

// Offers each named player of one team to the all-star places. The basis picks the block whose
// figures are compared, but the winner is copied in all five blocks. A player who is displaced is
// not offered another place.
void select_all_stars(int basis, TeamRecord& all_stars, const TeamRecord& source, bool second) {
    const int block = std::clamp(basis, 0, 2);
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        if (source.block[BLOCK_HISTORICAL].player[p].last_name.c[0] == 0) continue;
        const PlayerRecord& c = source.block[block].player[p];
        const i64 v = all_star_value(c);
        i64 best = 0;
        int place = -1;
        for (int j = 0; j < ALL_STAR_PLACES; ++j) {
            const PlayerRecord& o = all_stars.block[block].player[j];
            if (!all_star_compatible(c, o)) continue;
            const i64 w = all_star_value(o);
            // Accepts a place whose gain is at least the best so far, so ties go to the later
            // place. A 900 player facing holders of 700 and 650 gains 200, then 250, and takes the
            // second.
            if (w + best <= v) {
                place = j;
                // A holder with under 80 percent of the candidate's at-bats can give way even when
                // worth more; the gain then counts as 0, so a later place worth no more than the
                // candidate can still win.
                best = v - w;
            } else if (both(o.at_bats) * 100 < both(c.at_bats) * 80) {
                place = j;
                best = v > w ? v - w : 0;
            }
        }
        if (place < 0) continue;
        for (int b = 0; b < 5; ++b) {
            PlayerRecord& to = all_stars.block[b].player[place];
            to = source.block[b].player[p];
            to.team_code = second ? ALL_STAR_SECOND_LEAGUE : ALL_STAR_FIRST_LEAGUE;
        }
    }
}

void fill_all_star_team(ProgramState& state, int league, int basis, TeamRecord& all_stars) {
    const LeagueRecord& l = state.universe->league[league];
    auto team = std::make_unique<TeamRecord>();
    for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
        const std::string stem = l.team_stems[slot].str();
        if (stem.empty()) continue;
        load_team(state, stem, *team);
        select_all_stars(basis, all_stars, *team, league == 1);
    }
    // The era of the universe's play (its era year); the modern era when none.
    const int era = era_of_year(state.universe->era_year.get());
    all_stars.era_class = static_cast<u8>(era == 0 ? 6 : era);
    all_stars.team_code = league == 0 ? ALL_STAR_FIRST_LEAGUE : ALL_STAR_SECOND_LEAGUE;
}

// Needs the universe and both team records to be present, and overwrites whatever teams the
// visiting and home records held.
void build_all_star_teams(ProgramState& state, int basis) {
    UniverseRecord& u = *state.universe;
    TeamRecord& visitor = *state.visiting_team;
    TeamRecord& home = *state.home_team;
    lay_out_all_star_template(visitor);
    lay_out_all_star_template(home);
    const bool odd_year = (u.season_year.get() & 1) != 0;
    // Odd years the first league's stars are at home, even years the
    // second's: the side the season's schedule gives team 253 and the
    // hand-over of the game follows.
    TeamRecord& first = odd_year ? home : visitor;
    TeamRecord& second = odd_year ? visitor : home;
    fill_all_star_team(state, 0, basis, first);
    fill_all_star_team(state, 1, basis, second);
    for (int league = 0; league < 2; ++league) {
        TeamRecord& t = league == 0 ? first : second;
        const LeagueRecord& l = u.league[league];
        t.league = static_cast<u8>(league);
        t.name = l.name;
        t.abbreviation = l.abbreviation;
        if (odd_year) {
            std::memcpy(t.universe_code.c, l.abbreviation.c, sizeof t.universe_code.c);
        } else {
            t.universe_code = l.team_universe_codes[0];
        }
        t.stadium.set("FENWAY");
        apply_shirt_colour_preset(t, league == 0 ? 12 : 5);
        apply_cap_colour_preset(t, league == 0 ? 12 : 5);
    }
    // allstar1 is the first league's team (code 253), allstar2 the second's.
    first.stem.set("allstar1");
    second.stem.set("allstar2");
    for (TeamRecord* t : {&visitor, &home}) {
        const std::uint16_t day = u.current_day.get();
        // The day is stored low byte first: day 300 becomes 44 and 1.
        t->reserved109[0] = static_cast<u8>(day & 0xFF);
        t->reserved109[1] = static_cast<u8>(day >> 8);
        std::memset(t->tendencies, 50, sizeof t->tendencies);
        set_computer_lineup(u, *t);
        // The copied players bring the condition from their own teams; it is cleared here in all
        // blocks.
        for (int b = 0; b < 5; ++b)
            for (int p = 0; p < TEAM_PLAYERS; ++p) t->block[b].player[p].condition = 0;
    }
    const auto write = [&](const TeamRecord& t, const char* name) {
        // An empty resolved path skips the write without any report to the caller.
        const auto path = resolve_dos_path(state.program_dir, std::string("teams30\\") + name);
        if (!path.empty()) write_file_atomic(path, {reinterpret_cast<const u8*>(&t), sizeof t});
    };
    write(first, "allstar1.t30");
    write(second, "allstar2.t30");
}

}  // namespace vb
