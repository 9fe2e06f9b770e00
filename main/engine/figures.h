// Batting and pitching figures of the players in force, as the engine's
// decisions read them: taken from the statistics once per game and kept in
// the game's Sim while ps.engine_caches is set, computed every time
// otherwise. Either way the values are the statistics' own.
#pragma once

#include "generic/stats.h"
#include "main/engine/simcore.h"

namespace vb {

enum : int {
    FIGURE_ON_BASE = 0,      // + split 0..2
    FIGURE_SLUGGING = 3,     // + split 0..2
    FIGURE_PLATE_APPEARANCES = 6,  // both splits
    FIGURE_BATTERS_FACED = 7,      // both splits
    FIGURE_COUNT = 8,
};
static_assert(sizeof(PlayerFigureMemo::value[0][0]) == FIGURE_COUNT * sizeof(std::uint32_t));

inline stat_t compute_figure(const PlayerRecord& r, int figure) {
    switch (figure) {
    case FIGURE_ON_BASE:
    case FIGURE_ON_BASE + 1:
    case FIGURE_ON_BASE + 2: return on_base_average(r, figure - FIGURE_ON_BASE);
    case FIGURE_SLUGGING:
    case FIGURE_SLUGGING + 1:
    case FIGURE_SLUGGING + 2: return slugging_average(r, figure - FIGURE_SLUGGING);
    case FIGURE_PLATE_APPEARANCES: return plate_appearances(r, 2);
    default: return batters_faced(r, 2);
    }
}

// A split's on-base and slugging averages are mostly asked for together, so
// both are taken at once, with the split fixed so that its reads are direct;
// one function a split, which take_figure hands over to.
template <int SPLIT>
[[gnu::noinline, gnu::cold, gnu::flatten]] inline stat_t take_averages(Sim& s, int side, int p, bool slugging_asked) {
    const PlayerRecord& r = s.rated(side, p);
    const stat_t on_base = on_base_average(r, SPLIT);
    const stat_t slugging = slugging_average(r, SPLIT);
    if (s.ps.engine_caches) {
        s.figures.value[side][p][FIGURE_ON_BASE + SPLIT] = on_base;
        s.figures.value[side][p][FIGURE_SLUGGING + SPLIT] = slugging;
    }
    return slugging_asked ? slugging : on_base;
}

// Takes a figure not yet known (or every time with the memo off). Kept out
// of line, so that a figure already taken costs a load and a test.
[[gnu::noinline, gnu::cold]] inline stat_t take_figure(Sim& s, int side, int p, int figure) {
    if (figure < FIGURE_PLATE_APPEARANCES) {
        const bool slugging = figure >= FIGURE_SLUGGING;
        switch (slugging ? figure - FIGURE_SLUGGING : figure - FIGURE_ON_BASE) {
        case 0: return take_averages<0>(s, side, p, slugging);
        case 1: return take_averages<1>(s, side, p, slugging);
        default: return take_averages<2>(s, side, p, slugging);
        }
    }
    const PlayerRecord& r = s.rated(side, p);
    const stat_t v = compute_figure(r, figure);
    if (s.ps.engine_caches) s.figures.value[side][p][figure] = v;
    return v;
}

// Takes a count not yet known (plate appearances or batters faced, both
// splits), the first figure taken of nearly every batter and pitcher: a few
// additions, kept apart from the averages so that its call stays as short.
[[gnu::noinline, gnu::cold]] inline stat_t take_count_figure(Sim& s, int side, int p, int figure) {
    const PlayerRecord& r = s.rated(side, p);
    const stat_t v = figure == FIGURE_PLATE_APPEARANCES ? plate_appearances(r, 2) : batters_faced(r, 2);
    if (s.ps.engine_caches) s.figures.value[side][p][figure] = v;
    return v;
}

// Figure `figure` of player `p` (a valid player) of `side`. With the memo
// off no figure is ever stored, so every one reads as unknown.
inline stat_t player_figure(Sim& s, int side, int p, int figure) {
    const std::uint32_t v = s.figures.value[side][p][figure];
    if (v != PlayerFigureMemo::FIGURE_UNKNOWN) return v;
    return figure >= FIGURE_PLATE_APPEARANCES ? take_count_figure(s, side, p, figure) : take_figure(s, side, p, figure);
}

inline stat_t figure_on_base(Sim& s, int side, int p, int split) { return player_figure(s, side, p, FIGURE_ON_BASE + split); }
inline stat_t figure_slugging(Sim& s, int side, int p, int split) { return player_figure(s, side, p, FIGURE_SLUGGING + split); }
inline stat_t figure_plate_appearances(Sim& s, int side, int p) { return player_figure(s, side, p, FIGURE_PLATE_APPEARANCES); }
inline stat_t figure_batters_faced(Sim& s, int side, int p) { return player_figure(s, side, p, FIGURE_BATTERS_FACED); }

}  // namespace vb
