/*
 * Ranks each division from the win and loss counters, stores the order and the games behind in the
 * league record, and turns one place of that order into nine display cells. The sort has to run
 * after the counters change and before rows are read: standings_row takes the stored order and
 * games behind as they are, while the wins, losses, percentage and magic number are worked out
 * anew for each row.
 */
#include "main/season/standings.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>

#include "generic/rosters.h"
#include "generic/valtext.h"

namespace vb {

namespace {

bool slot_has_team(const LeagueRecord& league, int slot) {
    return slot >= 0 && slot < LEAGUE_TEAMS && !league.team_stems[slot].empty();
}

int wins(const LeagueRecord& league, int slot) { return league.home_wins[slot] + league.away_wins[slot]; }
int losses(const LeagueRecord& league, int slot) { return league.home_losses[slot] + league.away_losses[slot]; }

// A position 0..29 is split into division and place: 17 is standings[1][7].
u8& order_at(LeagueRecord& league, int position) { return league.standings[position / 10][position % 10]; }
u8 order_at(const LeagueRecord& league, int position) { return league.standings[position / 10][position % 10]; }

std::string number(std::uint32_t v) {
    TextBuffer<16> b;
    number_text(v, b);
    return std::string(b.view());
}

// Works in a zeroed 64-byte buffer, so text past 63 characters is cut; the span of n + 1 takes in
// the terminating zero.
std::string capitalised(std::string text) {
    std::array<char, 64> b{};
    const std::size_t n = std::min(text.size(), b.size() - 1);
    std::copy_n(text.begin(), n, b.begin());
    const std::size_t len = capitalise_words(std::span<char>(b.data(), n + 1));
    return std::string(b.data(), len);
}

}  // namespace

// An insertion sort in slot order. With wins minus losses of +2, +5 and +2 in slots 0, 1 and 2,
// slot 1 moves ahead of slot 0 and slot 2 goes last, giving 1, 0, 2.
void sort_league_standings(LeagueRecord& league) {
    std::memset(league.standings, NO_TEAM, sizeof league.standings);
    for (int i = 0; i < LEAGUE_TEAMS; ++i) {
        if (!slot_has_team(league, i)) continue;
        const int d = i / 10;
        const int key = wins(league, i) - losses(league, i);
        for (int p = 10 * d; p < 10 * d + 10; ++p) {
            // A place is used only where its slot holds a team, so a division
            // has as many places as teams.
            if (!slot_has_team(league, p)) continue;
            const u8 there = order_at(league, p);
            // The >= keeps an equal team already placed in front; with > the later slot would win
            // ties.
            if (there != NO_TEAM && wins(league, there) - losses(league, there) >= key) continue;
            // Runs from the division's last place down, so each entry is copied before it is
            // overwritten.
            for (int q = 10 * d + 9; q > p; --q) order_at(league, q) = order_at(league, q - 1);
            order_at(league, p) = static_cast<u8>(i);
            break;
        }
    }
    for (int d = 0; d < 3; ++d) {
        const int count = league.division_sizes[d];
        const u8 leader = order_at(league, 10 * d);
        if (leader == NO_TEAM) continue;
        league.games_behind[leader] = 0;
        // The bound of 10 keeps k from running into the next division's places.
        for (int k = 1; k < count && k < 10; ++k) {
            const u8 team = order_at(league, 10 * d + k);
            if (team == NO_TEAM) continue;
            // Half the difference in wins minus losses, in tenths, hence the factor 5. A leader at
            // 10-5 and a team at 8-8 give 5 * (2 - (-3)) = 25, two and a half games. The leader
            // has the highest difference, so the value is not negative.
            league.games_behind[team] =
                5 * ((wins(league, leader) - wins(league, team)) - (losses(league, leader) - losses(league, team)));
        }
    }
}

void sort_standings(UniverseRecord& universe) {
    sort_league_standings(universe.league[0]);
    sort_league_standings(universe.league[1]);
}

// The mask drops the higher bits, among them the 0x4000 flag that standings_row tests: 0x4203
// counts as 3.
int count_last_ten_wins(std::uint16_t history) { return std::popcount(static_cast<unsigned>(history & 0x3FF)); }

// Stored values are multiples of 5, so an even one is whole games (20 gives "2") and an odd one
// ends in a half (25 gives "2@").
std::string games_behind_text(int tenths) {
    if (tenths <= 0) return "-";
    if (tenths % 2 == 0) return number(static_cast<std::uint32_t>(tenths / 10));
    const int whole = (tenths - 5) / 10;
    return whole == 0 ? std::string("@") : number(static_cast<std::uint32_t>(whole)) + "@";
}

StandingsRow standings_row(const UniverseRecord& universe, int league_number, int place) {
    StandingsRow row;
    row[0].alignment = 0;
    if (place < 0 || place >= LEAGUE_TEAMS || league_number < 0 || league_number > 1) return row;
    const LeagueRecord& league = universe.league[league_number];
    const u8 slot = order_at(league, place);
    if (slot == NO_TEAM || slot >= LEAGUE_TEAMS) return row;

    const int w = wins(league, slot);
    const int l = losses(league, slot);
    // The magic number is asked for by team code, which marks the second league with a bit on top
    // of the slot.
    const u8 code = static_cast<u8>(slot | (league_number == 1 ? LEAGUE_B_BIT : 0));
    const int magic = division_magic_number(universe, code);

    row[0].text = league.team_names[slot].str();
    row[1].text = number(static_cast<std::uint32_t>(w));
    row[2].text = number(static_cast<std::uint32_t>(l));
    // Skipping a team without games avoids a division by zero and leaves the cell empty. The
    // quotient is cut, not rounded: 2-1 gives 666.
    if (w + l > 0) {
        TextBuffer<16> pct;
        fixed_point_text(static_cast<std::uint32_t>(w * 1000 / (w + l)), 3, pct);
        row[3].text = std::string(pct.view());
    }
    const int behind = league.games_behind[slot];
    // A team level with the leader also has 0 games behind, so it can show a magic number too.
    if (behind == 0 && magic >= 1 && magic <= 10) {
        row[4].text = "MN " + number(static_cast<std::uint32_t>(magic));
        row[4].colour = STANDINGS_HIGHLIGHT_COLOUR;
    } else {
        row[4].text = games_behind_text(behind);
    }
    const std::uint16_t history = static_cast<std::uint16_t>(league.last_ten[slot].get());
    if ((history & 0x4000) || w + l == 0) {
        // No history yet: before a team's first game nothing of it counts.
        row[5].text = "-";
    } else {
        const int c = count_last_ten_wins(history);
        row[5].text = number(static_cast<std::uint32_t>(c)) + "-" + number(static_cast<std::uint32_t>(10 - c));
    }
    const int streak = league.streak[slot];
    row[6].text = streak > 0   ? "W" + number(static_cast<std::uint32_t>(streak))
                  : streak < 0 ? "L" + number(static_cast<std::uint32_t>(-streak))
                               : "-";
    row[7].text = number(league.home_wins[slot]) + "-" + number(league.home_losses[slot]);
    row[8].text = number(league.away_wins[slot]) + "-" + number(league.away_losses[slot]);
    for (int c = 0; c < 9; ++c) {
        if (c != 4) row[c].text = capitalised(row[c].text);
    }
    // Only the first place of a division is coloured, and only once its magic number has reached
    // 0.
    if (place % 10 == 0 && magic == 0) {
        for (auto& cell : row) cell.colour = STANDINGS_HIGHLIGHT_COLOUR;
    }
    return row;
}

}  // namespace vb
