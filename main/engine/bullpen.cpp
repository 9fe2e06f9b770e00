/*
 * Works out how many pitches a pitcher has in him and which relievers should start warming.
 * pitch_allowance turns endurance, tiredness and era into a table entry, and set_pitcher_stamina
 * stores it in the game record beside the pitches already thrown. need_reliever looks at the
 * warming slots there and asks choose_warmup_pair for a pair when both are empty.
 */
#include "main/engine/bullpen.h"

#include <algorithm>

#include "generic/stats.h"
#include "main/era/eras.h"

namespace vb {

namespace {

// Pitch allowance by era 1..6 (eras 4, 5 and 6 share a row) and endurance 1..10.
constexpr int ALLOW[4][10] = {
    {80, 90, 100, 110, 135, 160, 185, 210, 235, 250},
    {35, 45, 55, 70, 90, 110, 130, 150, 180, 200},
    {25, 35, 50, 65, 80, 100, 120, 140, 160, 180},
    {25, 35, 50, 65, 80, 90, 100, 110, 120, 130},
};

const PlayerRecord& rated(const TeamRecord& t, int p) { return t.block[BLOCK_IN_FORCE].player[p]; }

}  // namespace

int pitch_allowance(const PlayerRecord& pitcher, bool starter) {
    int s = pitcher.endurance;
    // The starter's floor comes before the tiredness, so a worn starter can still drop to 1.
    // Endurance 7 at condition 131 gives 4, which in era 5 reads the last row's fourth entry, 65.
    if (starter && s < 2) s = 2;
    if (pitcher.condition > 128) s = s - pitcher.condition + 128;
    s = std::clamp(s, 1, 10);
    const int era = std::clamp(era_of_year(pitcher.season_year), 1, 6);
    const int row = std::min(era, 4) - 1;
    return std::max(ALLOW[row][s - 1], 15);
}

void set_pitcher_stamina(ProgramState& ps, int pitcher, int side, bool starter) {
    GameState& g = *ps.game;
    if (pitcher < 0 || pitcher >= TEAM_PLAYERS) return;
    g.pitch_count[side] = g.pitches[side][pitcher];
    g.pitch_allowance[side] = static_cast<u8>(pitch_allowance(rated(game_team(ps, side), pitcher), starter));
}

bool choose_warmup_pair(ProgramState& ps, int side, std::array<u8, 2>& pair) {
    GameState& g = *ps.game;
    const TeamRecord& team = game_team(ps, side);
    pair = {NO_PLAYER, NO_PLAYER};

    // The range test must come first: an empty place holds 255 and would index past the used flags
    // and the player block.
    const auto candidate = [&](u8 p) {
        return p < TEAM_PLAYERS && !g.used[side][p] && rated(team, p).condition < 128;
    };
    // Fixed lists: the bullpen is looked at before many plate appearances,
    // so nothing here allocates.
    struct Candidates {
        std::array<u8, 2 * 8 + 1> p{};
        std::size_t n = 0;
        void push_back(u8 v) {
            if (n < p.size()) p[n++] = v;
        }
        bool empty() const { return n == 0; }
        const u8* begin() const { return p.data(); }
        const u8* end() const { return p.data() + n; }
    };
    // The short loops here are kept rolled: the bullpen is looked at a few
    // times a game, between which its code leaves the instruction cache, so
    // small code costs less than the few instructions unrolling saves.
    Candidates first, second;
#pragma GCC unroll 1
    for (u8 p : g.relievers[side]) {
        if (candidate(p)) first.push_back(p);
    }
#pragma GCC unroll 1
    for (u8 p : g.second_relievers[side]) {
        if (candidate(p)) second.push_back(p);
    }
    const u8 closer = g.closer[side];
    const bool closer_ready = candidate(closer);
    if (first.empty() && second.empty() && !closer_ready) return false;

    const int lead = static_cast<int>(g.runs[side]) - static_cast<int>(g.runs[1 - side]);
    // The closer warms alone, in slot 0 whatever his arm, to protect a lead of 1 to 3 or a tie at
    // home.
    if (g.inning >= 9 && ((lead >= 1 && lead <= 3) || (lead == 0 && side == 1)) && closer_ready) {
        pair[0] = closer;
        return true;
    }
    if (g.inning == 8 && second.empty() && closer_ready) second.push_back(closer);

    // With both lists empty and only the closer ready, the loop below has nobody to visit and the
    // result is false.
    const bool use_first = (g.inning <= 6 && !first.empty()) || second.empty();
    const Candidates& list = use_first ? first : second;
    std::array<stat_t, 2> best{};
#pragma GCC unroll 1
    for (u8 p : list) {
        const PlayerRecord& r = rated(team, p);
        const stat_t key = use_first ? pitcher_rank_key(r, 2) : pitcher_stat_rank_key(r, 2);
        const int arm = player_throws(r);
        // A better pitcher replaces the one in his arm's slot, who is dropped, not moved; a tie
        // keeps the earlier. One who is no better takes the other slot while it is empty, so both
        // may throw with the same arm.
        if (pair[arm] == NO_PLAYER || key > best[arm]) {
            pair[arm] = p;
            best[arm] = key;
        } else if (pair[1 - arm] == NO_PLAYER) {
            pair[1 - arm] = p;
            best[1 - arm] = key;
        }
    }
    return pair[0] != NO_PLAYER || pair[1] != NO_PLAYER;
}

u8 need_reliever(ProgramState& ps, int side, bool warm) {
    GameState& g = *ps.game;
    if (g.warming[side][0] == NO_PLAYER && g.warming[side][1] == NO_PLAYER) {
        std::array<u8, 2> pair;
        if (!choose_warmup_pair(ps, side, pair)) return NO_PLAYER;
        // Without warm the search only answers the question and the game record stays unchanged.
        if (warm) {
            g.warming[side][0] = pair[0];
            g.warming[side][1] = pair[1];
        }
    }
    return 1;
}

}  // namespace vb
