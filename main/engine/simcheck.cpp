/*
 * Cross-checks a finished game by computing the same totals along independent paths and returning
 * a text at the first mismatch. The end state and the winner are settled first, since later checks
 * index by winner and loser. Then each batting side's box-score sums are compared with the score
 * and with the opposing side's pitching counters, and the outs with the number of halves played.
 * Last come the pitching decisions and the growth of the simulated-season blocks against the
 * caller's earlier copies. Nothing here changes the game or the teams.
 */
#include "main/engine/simcheck.h"

#include <cstdio>

namespace vb {

namespace {

int pair_sum(const GameState& g, int side, int counter, int p) {
    return box_pair(g, side, counter, p, 0) + box_pair(g, side, counter, p, 1);
}

// `pair` must match how the counter is stored: true adds both slots of a split counter such as
// hits, false reads a single one such as runs.
int side_sum(const GameState& g, int side, int counter, bool pair) {
    int n = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) n += pair ? pair_sum(g, side, counter, p) : box_counter(g, side, counter, p);
    return n;
}

// The digit after the tens is thirds of an inning, so a field of 72 means 7 2/3 innings: 7 * 3 + 2
// = 23 outs.
int outs_of(int innings_field) { return innings_field / 10 * 3 + innings_field % 10; }

// The two numbers are usually the values that disagree, but the posted-statistics checks pass the
// player index and the split instead. Text beyond the buffer is cut off.
std::string fail(const char* what, int side, long a, long b) {
    char text[160];
    std::snprintf(text, sizeof text, "%s (side %d): %ld != %ld", what, side, a, b);
    return text;
}

}  // namespace

std::string check_game_invariants(const ProgramState& ps, const PlayerBlock& visitor_before,
                                  const PlayerBlock& home_before) {
    const GameState& g = *ps.game;
    if (!g.game_over) return "game not over";
    if (g.runs[0] == g.runs[1]) return "tie game";
    if (g.inning < 9) return "fewer than nine innings";
    // Ties have already returned, so exactly one side is ahead here.
    const int winner = g.runs[1] > g.runs[0] ? 1 : 0;
    const int loser = 1 - winner;

    for (int side = 0; side < 2; ++side) {
        const int other = 1 - side;
        const int runs = g.runs[side];
        if (line_score(g, LINE_VISITOR_RUNS + side, 0) != runs) return fail("line score total", side, line_score(g, side, 0), runs);
        // The sum is reduced modulo 256 before the comparison, so counters adding up to 260 agree
        // with a stored score of 4; the message shows the unreduced sum.
        if (side_sum(g, side, BOX_RUNS, false) % 256 != runs) return fail("runs scored", side, side_sum(g, side, BOX_RUNS, false), runs);
        if (side_sum(g, other, BOX_RUNS_ALLOWED, false) % 256 != runs)
            return fail("runs allowed", side, side_sum(g, other, BOX_RUNS_ALLOWED, false), runs);
        if (side_sum(g, side, BOX_HITS, true) % 256 != g.hits[side]) return fail("hits", side, side_sum(g, side, BOX_HITS, true), g.hits[side]);
        const struct {
            const char* name;
            int bat;
            int pitch;
        } pairs[] = {
            {"hits allowed", BOX_HITS, BOX_HITS_ALLOWED},
            {"doubles allowed", BOX_DOUBLES, BOX_DOUBLES_ALLOWED},
            {"triples allowed", BOX_TRIPLES, BOX_TRIPLES_ALLOWED},
            {"home runs allowed", BOX_HOME_RUNS, BOX_HOME_RUNS_ALLOWED},
            {"walks allowed", BOX_WALKS, BOX_WALKS_ALLOWED},
            {"strikeouts", BOX_STRIKEOUTS, BOX_PITCHING_STRIKEOUTS},
        };
        // Both sums come from box counters, so they are compared exactly, without the reduction
        // used against the score. The side reported is the batting side.
        for (const auto& c : pairs) {
            const int a = side_sum(g, side, c.bat, true);
            const int b = side_sum(g, other, c.pitch, true);
            if (a != b) return fail(c.name, side, a, b);
        }
        // Batters faced: every at bat and walk (a hit batter, a sacrifice and
        // a fly out that scores a run face no batter).
        const int pa = side_sum(g, side, BOX_AT_BATS, true) + side_sum(g, side, BOX_WALKS, true);
        const int bf = side_sum(g, other, BOX_BATTERS_FACED, true);
        if (pa != bf) return fail("batters faced", side, bf, pa);

        int outs = 0;
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            outs += outs_of(box_counter(g, other, BOX_INNINGS_PITCHED, p));
            // Checked per pitcher, because a team total could hide one pitcher's excess behind
            // another's margin.
            if (box_counter(g, other, BOX_EARNED_RUNS, p) > box_counter(g, other, BOX_RUNS_ALLOWED, p))
                return fail("earned runs above runs", other, box_counter(g, other, BOX_EARNED_RUNS, p),
                            box_counter(g, other, BOX_RUNS_ALLOWED, p));
        }
        // The visitors bat in the odd halves. After 17 halves they have batted 9 times and the
        // home team 8, which is a home win without a last turn at bat.
        const int halves = side == 0 ? (g.half_counter + 1) / 2 : g.half_counter / 2;
        // The innings byte of a pitcher wraps past 25 1/3 innings; in a game
        // that long the outs cannot be counted from it.
        if (3 * halves > 76) continue;
        // An even count means the home team batted last, and a home win then means that the lead
        // was taken in that half.
        const bool walk_off = side == 1 && winner == 1 && g.half_counter % 2 == 0;
        // A walk-off half ends after the plate appearance in which the home
        // team takes the lead, whatever its outs.
        if (walk_off) {
            // With nine home halves, 24 to 27 outs are accepted: eight full halves plus none to
            // three outs in the last.
            if (outs < 3 * (halves - 1) || outs > 3 * halves) return fail("outs of a walk-off game", side, outs, 3 * halves);
        } else if (outs != 3 * halves) {
            return fail("outs", side, outs, 3 * halves);
        }
    }

    const u8 w = g.pitcher_of_record[winner];
    const u8 l = g.pitcher_of_record[loser];
    // This range test has to come before the lookups in `used`, which are indexed by these values.
    if (w >= TEAM_PLAYERS || l >= TEAM_PLAYERS) return "missing pitcher of record";
    if (!g.used[winner][w] || !g.used[loser][l]) return "pitcher of record did not play";
    if (g.save_pitcher[winner] == w) return "save to the winning pitcher";
    if (g.save_pitcher[loser] != NO_PLAYER) return "save on the losing side";

    // The simulated-season block grows by the box-score counters.
    const bool posted = g.kind == GAME_REGULAR;
    int wins = 0;
    int losses = 0;
    for (int side = 0; side < 2; ++side) {
        // These must be copies taken before the game; a reference to the live block would show no
        // growth and fail a league game.
        const PlayerBlock& before = side == 0 ? visitor_before : home_before;
        const TeamRecord& t = side == 0 ? *ps.visiting_team : *ps.home_team;
        const PlayerBlock& after = t.block[BLOCK_SIMULATED];
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            const PlayerRecord& a = after.player[p];
            const PlayerRecord& b = before.player[p];
            const auto grew = [&](const le16& x, const le16& y, int by) {
                // The expected value wraps at 16 bits like the stored field: 65535 grown by 2 must
                // read 1.
                return static_cast<int>(x.get()) == ((static_cast<int>(y.get()) + (posted ? by : 0)) & 0xFFFF);
            };
            // Each split is compared on its own, so a correct total posted to the wrong split is
            // still caught.
            for (int s = 0; s < 2; ++s) {
                if (!grew(a.at_bats[s], b.at_bats[s], box_pair(g, side, BOX_AT_BATS, p, s))) return fail("posted at bats", side, p, s);
                if (!grew(a.hits[s], b.hits[s], box_pair(g, side, BOX_HITS, p, s))) return fail("posted hits", side, p, s);
                if (!grew(a.home_runs[s], b.home_runs[s], box_pair(g, side, BOX_HOME_RUNS, p, s))) return fail("posted home runs", side, p, s);
                if (!grew(a.walks[s], b.walks[s], box_pair(g, side, BOX_WALKS, p, s))) return fail("posted walks", side, p, s);
                if (!grew(a.strikeouts[s], b.strikeouts[s], box_pair(g, side, BOX_STRIKEOUTS, p, s))) return fail("posted strikeouts", side, p, s);
                if (!grew(a.batters_faced[s], b.batters_faced[s], box_pair(g, side, BOX_BATTERS_FACED, p, s)))
                    return fail("posted batters faced", side, p, s);
                if (!grew(a.putouts[s], b.putouts[s], box_pair(g, side, BOX_PUTOUTS, p, s))) return fail("posted putouts", side, p, s);
            }
            if (!grew(a.runs, b.runs, box_counter(g, side, BOX_RUNS, p))) return fail("posted runs", side, p, 0);
            if (!grew(a.runs_batted_in, b.runs_batted_in, box_counter(g, side, BOX_RUNS_BATTED_IN, p))) return fail("posted runs batted in", side, p, 0);
            if (!grew(a.earned_runs, b.earned_runs, box_counter(g, side, BOX_EARNED_RUNS, p))) return fail("posted earned runs", side, p, 0);
            if (!grew(a.runs_allowed, b.runs_allowed, box_counter(g, side, BOX_RUNS_ALLOWED, p))) return fail("posted runs allowed", side, p, 0);
            if (!grew(a.games, b.games, g.used[side][p] ? 1 : 0)) return fail("posted games", side, p, 0);
            // Summed over both teams: a league game adds one win and one loss in all, whichever
            // players receive them.
            wins += a.wins.get() - b.wins.get();
            losses += a.losses.get() - b.losses.get();
        }
    }
    // The side in this message is a fixed 0 and names no team; the numbers are the wins and losses
    // found.
    if (posted && (wins != 1 || losses != 1)) return fail("posted decisions", 0, wins, losses);
    if (!posted && (wins != 0 || losses != 0)) return "decisions posted for a game that is not a league game";
    return {};
}

}  // namespace vb
