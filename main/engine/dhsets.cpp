#include "main/engine/dhsets.h"

#include <cstring>

#include "generic/stats.h"
#include "main/engine/lineup.h"

namespace vb {

namespace {

constexpr u8 NONE = 255;

}  // namespace

void sync_dh_lineups(const UniverseRecord& universe, TeamRecord& team) {
    const int s = league_uses_dh(universe, team);
    const int t = 1 - s;
    std::memcpy(team.batting_order[t], team.batting_order[s], sizeof team.batting_order[s]);
    std::memcpy(team.positions[t], team.positions[s], sizeof team.positions[s]);
    std::memcpy(team.bench[t], team.bench[s], sizeof team.bench[s]);

    for (int hand = 0; hand < 2; ++hand) {
        u8* order = team.batting_order[t][hand];
        u8* pos = team.positions[t][hand];
        u8* bench = team.bench[t][hand];
        if (s == 1) {
            // The set without the designated hitter: he goes to the last bench
            // place and the batters after him move up.
            int last = -1;
            for (int i = 0; i < 9; ++i) {
                if (pos[i] == POS_DH) last = i;
            }
            if (last >= 0) {
                bench[TEAM_BENCH_SLOTS - 1] = order[last];
                for (int i = last; i < 8; ++i) {
                    order[i] = order[i + 1];
                    pos[i] = pos[i + 1];
                }
                order[8] = NONE;
                pos[8] = POS_P;
            }
        } else {
            // The set with the designated hitter: the best hitter of the bench
            // against this hand bats ninth, the earliest place on ties. An
            // empty bench place (the first one included) is never taken and
            // never read as a player; with an empty bench the ninth place
            // stays empty.
            pos[8] = POS_DH;
            int best = -1;
            stat_t best_average = 0;
            for (int i = 0; i < TEAM_BENCH_SLOTS; ++i) {
                const u8 p = bench[i];
                if (p >= TEAM_PLAYERS) continue;
                const stat_t average = batting_average(team.block[BLOCK_HISTORICAL].player[p], hand);
                if (best < 0 || average > best_average) {
                    best = i;
                    best_average = average;
                }
            }
            if (best >= 0) {
                order[8] = bench[best];
                for (int i = best; i < TEAM_BENCH_SLOTS - 1; ++i) bench[i] = bench[i + 1];
                bench[TEAM_BENCH_SLOTS - 1] = NONE;
            }
        }
    }

    // Without the designated hitter the pitcher's turn holds no batter.
    for (int hand = 0; hand < 2; ++hand) {
        for (int i = 0; i < 9; ++i) {
            if (team.positions[0][hand][i] == POS_P) team.batting_order[0][hand][i] = NONE;
        }
    }
}

}  // namespace vb
