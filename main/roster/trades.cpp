#include "main/roster/trades.h"

#include <array>
#include <memory>
#include <utility>

#include "generic/rosters.h"

namespace vb {

namespace {

constexpr u8 NONE = 255;

bool is_pitcher(const TeamRecord& team, u8 slot) { return team.block[BLOCK_HISTORICAL].player[slot].position == POS_P; }

int first_empty_slot(const TeamRecord& team) {
    for (int i = 0; i < TEAM_PLAYERS; ++i)
        if (!player_slot_used(team.block[BLOCK_HISTORICAL].player[i])) return i;
    return -1;
}

// Moves the player of slot `from` of one team into slot `to` of another,
// all five blocks.
void move_player(TeamRecord& source, int from, TeamRecord& target, int to) {
    for (int b = 0; b < 5; ++b) target.block[b].player[to] = source.block[b].player[from];
}

// One place pair of the exchange; false when a player found no free slot
// (nothing of that pair is done then).
bool trade_pair(TeamRecord& a, TeamRecord& b, u8 pa, u8 pb) {
    if (pa != NONE && pb != NONE) {
        if (is_pitcher(a, pa) == is_pitcher(b, pb)) {
            for (int k = 0; k < 5; ++k) std::swap(a.block[k].player[pa], b.block[k].player[pb]);
            return true;
        }
        const int free_b = first_empty_slot(b);
        if (free_b < 0) return false;
        std::array<PlayerRecord, 5> held{};
        for (int k = 0; k < 5; ++k) held[static_cast<std::size_t>(k)] = a.block[k].player[pa];
        put_empty_blank(a, pa);
        move_player(b, pb, a, pa);
        put_empty_blank(b, pb);
        // The slot the blank now holds is not empty: the first team's player
        // goes into the second team's first slot without a name.
        for (int k = 0; k < 5; ++k) b.block[k].player[free_b] = held[static_cast<std::size_t>(k)];
        return true;
    }
    TeamRecord& from = pa != NONE ? a : b;
    TeamRecord& to = pa != NONE ? b : a;
    const u8 slot = pa != NONE ? pa : pb;
    if (slot == NONE) return true;
    const int free_slot = first_empty_slot(to);
    if (free_slot < 0) return false;
    move_player(from, slot, to, free_slot);
    put_empty_blank(from, slot);
    return true;
}

}  // namespace

void put_empty_blank(TeamRecord& team, int slot) {
    if (slot < 0 || slot >= TEAM_PLAYERS) return;
    PlayerRecord blank{};
    blank.position = team.block[BLOCK_HISTORICAL].player[slot].position;
    clear_player_record(blank);
    blank.last_name.set("EMPTY");
    for (PlayerBlock& b : team.block) b.player[slot] = blank;
}

void order_trade_choice(const TeamRecord& team, TradeChoice& choice) {
    TradeChoice packed = NO_TRADE_CHOICE;
    std::size_t n = 0;
    for (const u8 p : choice)
        if (p != NONE) packed[n++] = p;
    for (std::size_t i = 0; i + 1 < packed.size(); ++i) {
        if (packed[i] == NONE || packed[i + 1] == NONE) continue;
        if (!is_pitcher(team, packed[i]) && is_pitcher(team, packed[i + 1])) std::swap(packed[i], packed[i + 1]);
    }
    choice = packed;
}

TradeLimit check_trade_limits(const TeamRecord& first, const TeamRecord& second, const TradeChoice& first_choice,
                              const TradeChoice& second_choice) {
    auto a = std::make_unique<TeamRecord>(first);
    auto b = std::make_unique<TeamRecord>(second);
    // Players who would find no slot, by the team that would get them.
    std::array<std::array<int, 2>, 2> lost{};  // [team][pitcher]
    for (std::size_t i = 0; i < 3; ++i) {
        const u8 pa = first_choice[i], pb = second_choice[i];
        if (trade_pair(*a, *b, pa, pb)) continue;
        // The pair's player who found no slot: the one who was to move to
        // the team without a free one.
        if (pa != NONE) ++lost[1][is_pitcher(first, pa) ? 1 : 0];
        else ++lost[0][is_pitcher(second, pb) ? 1 : 0];
    }
    const std::array<const TeamRecord*, 2> after = {a.get(), b.get()};
    for (std::size_t t = 0; t < 2; ++t) {
        if (count_batters(*after[t]) + lost[t][0] >= 25) return TradeLimit::too_many_batters;
        if (count_pitchers(*after[t]) + lost[t][1] > 16) return TradeLimit::too_many_pitchers;
    }
    return TradeLimit::ok;
}

bool execute_trade(TeamRecord& first, TeamRecord& second, const TradeChoice& first_choice,
                   const TradeChoice& second_choice) {
    bool all = true;
    for (std::size_t i = 0; i < 3; ++i) all = trade_pair(first, second, first_choice[i], second_choice[i]) && all;
    set_players_team_code(first);
    set_players_team_code(second);
    return all;
}

}  // namespace vb
