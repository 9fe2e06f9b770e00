#include "main/engine/simgame.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "generic/files.h"
#include "main/engine/gamesetup.h"
#include "main/era/eras.h"

namespace vb {

namespace {

void add16(le16& field, int v) { field = static_cast<std::uint32_t>(field.get() + v); }

// The team's streak and last-ten history after one more result. The history
// marks (bit 14) a team that has played fewer than ten games before this one.
void count_result(TeamRecord& t, bool won) {
    const int s = t.streak.get();
    if (won) {
        t.streak = s >= 0 ? s + 1 : 1;
    } else {
        t.streak = s <= 0 ? s - 1 : -1;
    }
    std::uint32_t h = (static_cast<std::uint32_t>(t.last_ten.get()) << 1) & 0xFFFF;
    if (won) h |= 1;
    const int played = t.season_record[0] + t.season_record[1] + t.season_record[2] + t.season_record[3];
    if (played > 9) {
        h &= ~0xC000u;
    } else {
        h |= 0x4000u;
    }
    t.last_ten = h;
}

void bump(u8& b) { b = static_cast<u8>(b + 1); }

// The box-score counters added to the season's statistics, with the field
// each goes to: one counter a player, or a pair split two ways.
struct SingleCounter {
    int counter;
    le16 PlayerRecord::*field;
};
struct PairCounter {
    int counter;
    le16 (PlayerRecord::*field)[2];
};
// Bit p set for each player p of the side with a nonzero byte in any of the
// given rows of the box: single rows of 40 bytes (a byte a player) and pair
// rows of 80 (two bytes a player, side by side). The rows are ORed together
// sixteen bytes at a time, and the players read off the sums.
#if defined(__SSE2__)
template <std::size_t NS, std::size_t NP>
std::uint64_t players_with_counts(const u8* box, const std::array<int, NS>& single_rows, const std::array<int, NP>& pair_rows) {
    const auto at = [](const u8* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    __m128i s0 = _mm_setzero_si128(), s1 = s0, s2 = s0;
    for (const int row : single_rows) {
        const u8* r = box + 40 * row;
        s0 = _mm_or_si128(s0, at(r));
        s1 = _mm_or_si128(s1, at(r + 16));
        s2 = _mm_or_si128(s2, _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r + 32)));
    }
    __m128i p0 = _mm_setzero_si128(), p1 = p0, p2 = p0, p3 = p0, p4 = p0;
    for (const int row : pair_rows) {
        const u8* r = box + 40 * row;
        p0 = _mm_or_si128(p0, at(r));
        p1 = _mm_or_si128(p1, at(r + 16));
        p2 = _mm_or_si128(p2, at(r + 32));
        p3 = _mm_or_si128(p3, at(r + 48));
        p4 = _mm_or_si128(p4, at(r + 64));
    }
    const __m128i zero = _mm_setzero_si128();
    const auto zero_bytes = [&](__m128i v) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, zero))));
    };
    // A pair's two bytes are one 16-bit word: a zero word is a player with
    // no count there, and the words' flags packed to bytes are the players'.
    const auto zero_words = [&](__m128i lo, __m128i hi) {
        return static_cast<std::uint64_t>(static_cast<unsigned>(
            _mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(lo, zero), _mm_cmpeq_epi16(hi, zero)))));
    };
    const std::uint64_t single_zero = zero_bytes(s0) | zero_bytes(s1) << 16 | zero_bytes(s2) << 32;
    const std::uint64_t pair_zero = zero_words(p0, p1) | zero_words(p2, p3) << 16 | zero_words(p4, zero) << 32;
    return ~(single_zero & pair_zero) & ((std::uint64_t{1} << TEAM_PLAYERS) - 1);
}
#else
template <std::size_t NS, std::size_t NP>
std::uint64_t players_with_counts(const u8* box, const std::array<int, NS>& single_rows, const std::array<int, NP>& pair_rows) {
    std::uint64_t players = 0;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        unsigned any = 0;
        for (const int row : single_rows) any |= box[40 * row + p];
        for (const int row : pair_rows) any |= box[40 * row + 2 * p] | box[40 * row + 2 * p + 1];
        if (any != 0) players |= std::uint64_t{1} << p;
    }
    return players;
}
#endif

// Bit p set for each nonzero byte p of the 40 at row.
std::uint64_t nonzero_players(const u8* row) {
    return players_with_counts(row, std::array<int, 1>{0}, std::array<int, 0>{});
}

// The counters in two groups: those of batting, running and fielding, and
// those of pitching. Most players visited have counters of one group only,
// so each group is added for the players with some counter of its own.
constexpr SingleCounter PLAY_SINGLES[] = {
    {BOX_RUNS, &PlayerRecord::runs},
    {BOX_STOLEN_BASES, &PlayerRecord::stolen_bases},
    {BOX_CAUGHT_STEALING, &PlayerRecord::caught_stealing},
    {BOX_RUNS_BATTED_IN, &PlayerRecord::runs_batted_in},
    {BOX_SACRIFICES, &PlayerRecord::sacrifices},
    {BOX_PASSED_BALLS, &PlayerRecord::passed_balls},
    {BOX_HIT_BY_PITCH, &PlayerRecord::hit_by_pitch},
    {BOX_GROUNDED_INTO_DP, &PlayerRecord::grounded_into_dp},
    {BOX_GROUND_BALLS, &PlayerRecord::ground_balls},
    {BOX_GROUND_BALLS_PULLED, &PlayerRecord::ground_balls_pulled},
    {BOX_GROUND_BALLS_OPPOSITE, &PlayerRecord::ground_balls_opposite},
    {BOX_AIR_PULLED, &PlayerRecord::fly_balls_pulled},
    {BOX_AIR_OPPOSITE, &PlayerRecord::fly_balls_opposite},
    {BOX_PINCH_AT_BATS, &PlayerRecord::pinch_at_bats},
    {BOX_PINCH_HITS, &PlayerRecord::pinch_hits},
    {BOX_PINCH_HOME_RUNS, &PlayerRecord::pinch_home_runs},
    {BOX_RUNNERS_CAUGHT, &PlayerRecord::runners_thrown_out},
    {BOX_STEAL_ATTEMPTS_AGAINST, &PlayerRecord::steal_attempts_against},
};
constexpr PairCounter PLAY_PAIRS[] = {
    {BOX_AT_BATS, &PlayerRecord::at_bats},
    {BOX_HITS, &PlayerRecord::hits},
    {BOX_DOUBLES, &PlayerRecord::doubles},
    {BOX_TRIPLES, &PlayerRecord::triples},
    {BOX_HOME_RUNS, &PlayerRecord::home_runs},
    {BOX_WALKS, &PlayerRecord::walks},
    {BOX_STRIKEOUTS, &PlayerRecord::strikeouts},
    {BOX_FIELDING_ERRORS, &PlayerRecord::errors},
    {BOX_PUTOUTS, &PlayerRecord::putouts},
    {BOX_ASSISTS, &PlayerRecord::assists},
    {BOX_DOUBLE_PLAYS_TURNED, &PlayerRecord::double_plays},
};
constexpr SingleCounter PITCHING_SINGLES[] = {
    {BOX_EARNED_RUNS, &PlayerRecord::earned_runs},
    {BOX_RUNS_ALLOWED, &PlayerRecord::runs_allowed},
    {BOX_BALKS, &PlayerRecord::balks},
    {BOX_WILD_PITCHES, &PlayerRecord::wild_pitches},
    {BOX_HIT_BATSMEN, &PlayerRecord::hit_batters},
    {BOX_GROUND_BALLS_ALLOWED, &PlayerRecord::ground_balls_against},
    {BOX_GROUND_BALLS_ALLOWED_PULLED, &PlayerRecord::ground_balls_pulled_against},
    {BOX_GROUND_BALLS_ALLOWED_OPPOSITE, &PlayerRecord::ground_balls_opposite_against},
    {BOX_AIR_ALLOWED_PULLED, &PlayerRecord::fly_balls_pulled_against},
    {BOX_AIR_ALLOWED_OPPOSITE, &PlayerRecord::fly_balls_opposite_against},
};
constexpr PairCounter PITCHING_PAIRS[] = {
    {BOX_BATTERS_FACED, &PlayerRecord::batters_faced},
    {BOX_HITS_ALLOWED, &PlayerRecord::hits_allowed},
    {BOX_DOUBLES_ALLOWED, &PlayerRecord::doubles_allowed},
    {BOX_TRIPLES_ALLOWED, &PlayerRecord::triples_allowed},
    {BOX_HOME_RUNS_ALLOWED, &PlayerRecord::home_runs_allowed},
    {BOX_WALKS_ALLOWED, &PlayerRecord::walks_allowed},
    {BOX_PITCHING_STRIKEOUTS, &PlayerRecord::pitching_strikeouts},
};

// The rows of a group's counters.
template <std::size_t N>
constexpr std::array<int, N> rows_of(const SingleCounter (&counters)[N]) {
    std::array<int, N> rows{};
    for (std::size_t i = 0; i < N; ++i) rows[i] = counters[i].counter;
    return rows;
}
template <std::size_t N>
constexpr std::array<int, N> rows_of(const PairCounter (&counters)[N]) {
    std::array<int, N> rows{};
    for (std::size_t i = 0; i < N; ++i) rows[i] = counters[i].counter;
    return rows;
}

// Adds every counter of a group (SINGLES and PAIRS) of player p to his
// season record, each one at a fixed place (a counter of 0 adds nothing).
// The player's bytes are read through pointers to his own column of the
// single rows and of the pair rows, so that each is one load at a constant
// offset.
template <const auto& SINGLES, const auto& PAIRS, std::size_t... I, std::size_t... J>
[[gnu::always_inline]] inline void add_player_counts(PlayerRecord& r, const u8* box, int p, std::index_sequence<I...>,
                                                     std::index_sequence<J...>) {
    const u8* const single = box + p;
    const u8* const pair = box + 2 * p;
    (add16(r.*SINGLES[I].field, single[40 * SINGLES[I].counter]), ...);
    ((add16((r.*PAIRS[J].field)[0], pair[40 * PAIRS[J].counter]),
      add16((r.*PAIRS[J].field)[1], pair[40 * PAIRS[J].counter + 1])),
     ...);
}

// Adds a group's counters of every player of the side with some nonzero
// counter of the group.
template <const auto& SINGLES, const auto& PAIRS>
void add_group_counts(PlayerRecord* season, const u8* box) {
    static constexpr auto SINGLE_ROWS = rows_of(SINGLES);
    static constexpr auto PAIR_ROWS = rows_of(PAIRS);
    for (std::uint64_t m = players_with_counts(box, SINGLE_ROWS, PAIR_ROWS); m != 0; m &= m - 1) {
        const int p = std::countr_zero(m);
        add_player_counts<SINGLES, PAIRS>(season[p], box, p, std::make_index_sequence<std::size(SINGLES)>(),
                                          std::make_index_sequence<std::size(PAIRS)>());
    }
}

}  // namespace

int play_game_innings(Sim& s) {
    GameState& g = s.g;
    for (int i = 0; i < 17; ++i) s.status = play_half_inning(s, 0);
    while (!g.game_over) {
        if (g.runs[1] > g.runs[0]) {
            g.game_over = 1;
            break;
        }
        s.status = play_half_inning(s, 1);
        if (g.runs[0] != g.runs[1]) {
            g.game_over = 1;
        } else {
            s.status = play_half_inning(s, 0);
        }
    }
    // The two pitchers on the mound at the end: the visitors' rest is drawn
    // first, then the home team's.
    for (int side = 0; side < 2; ++side) {
        const u8 p = g.current_pitcher[side];
        if (!valid_player(p)) continue;
        PlayerRecord& r = s.rated(side, p);
        r.condition = static_cast<u8>(reliever_rest_need(s, era_of_year(r.season_year.get()), side));
    }
    return s.status;
}

namespace {

// What the set-up of the teams changes in the two team records: the
// players' conditions (rest draws in the ratings block, or every block
// cleared for an exhibition) and the rotation pointers. A refused game gives
// them back as they were.
struct TeamSetupMarks {
    static constexpr int BLOCKS = static_cast<int>(sizeof(TeamRecord::block) / sizeof(PlayerBlock));
    int first_block;
    u8 condition[2][BLOCKS][TEAM_PLAYERS];
    u8 next_starter[2];

    explicit TeamSetupMarks(const ProgramState& ps)
        : first_block(ps.game->kind >= GAME_EXHIBITION ? 0 : static_cast<int>(BLOCK_IN_FORCE)) {
        for (int side = 0; side < 2; ++side) {
            const TeamRecord& t = side == 0 ? *ps.visiting_team : *ps.home_team;
            for (int b = first_block; b < BLOCKS; ++b) {
                for (int p = 0; p < TEAM_PLAYERS; ++p) condition[side][b][p] = t.block[b].player[p].condition;
            }
            next_starter[side] = t.next_starter;
        }
    }
    void restore(ProgramState& ps) const {
        for (int side = 0; side < 2; ++side) {
            TeamRecord& t = side == 0 ? *ps.visiting_team : *ps.home_team;
            for (int b = first_block; b < BLOCKS; ++b) {
                for (int p = 0; p < TEAM_PLAYERS; ++p) t.block[b].player[p].condition = condition[side][b][p];
            }
            t.next_starter = next_starter[side];
        }
    }
};

}  // namespace

int simulate_game(ProgramState& ps, ViewPoll poll, void* poll_context) {
    setup_game_park_and_options(ps);
    const TeamSetupMarks marks(ps);
    setup_game_teams(ps);
    if (unfielded_side(*ps.game) >= 0) {
        marks.restore(ps);
        return GAME_NOT_FIELDED;
    }
    Sim s(ps, *ps.game);
    s.poll = poll;
    s.poll_context = poll_context;
    s.status = 0x4000;
    const int status = play_game_innings(s);
    post_finished_game(ps);
    return status;
}

void post_finished_game(ProgramState& ps) {
    GameState& g = *ps.game;
    settle_pitching_decisions(g);
    count_team_game_result(ps, *ps.home_team, *ps.visiting_team);
    post_game_to_standings(ps);
    if (g.kind == GAME_REGULAR) {
        add_game_stats_to_season(g, *ps.home_team, 1);
        add_game_stats_to_season(g, *ps.visiting_team, 0);
    }
    copy_player_condition(ps);
    if (ps.universe->gm_challenge == 1) {
        count_gm_team_result(ps, *ps.home_team, 1);
        count_gm_team_result(ps, *ps.visiting_team, 0);
    }
}

void settle_pitching_decisions(GameState& g) {
    for (int side = 0; side < 2; ++side) {
        if (g.pitcher_of_record[side] == NO_PLAYER) g.pitcher_of_record[side] = g.current_pitcher[side];
    }
    const int w = winning_side(g);
    if (g.current_pitcher[w] != g.pitcher_of_record[w] && g.save_flag[w] == 1) g.save_pitcher[w] = g.current_pitcher[w];
}

// Both teams' counters are posted on every regular-season game, also past
// the last regular day, so that the league's wins always equal its losses.
void count_team_game_result(ProgramState& ps, TeamRecord& home, TeamRecord& visitor) {
    const GameState& g = *ps.game;
    if (g.kind != GAME_REGULAR) return;
    const bool home_won = g.runs[1] > g.runs[0];
    if (!home_won) {
        count_result(visitor, true);
        bump(visitor.season_record[1]);
        count_result(home, false);
        bump(home.season_record[2]);
    } else {
        count_result(home, true);
        bump(home.season_record[0]);
        count_result(visitor, false);
        bump(visitor.season_record[3]);
    }
}

void post_game_to_standings(ProgramState& ps) {
    const GameState& g = *ps.game;
    if (g.kind != GAME_REGULAR) return;
    LeagueRecord* hl = ps.home_league ? ps.home_league : &ps.universe->league[game_team_in_league_b(g.home_code) ? 1 : 0];
    LeagueRecord* vl = ps.visiting_league ? ps.visiting_league : &ps.universe->league[game_team_in_league_b(g.visitor_code) ? 1 : 0];
    const int hs = team_slot_of(g.home_code);
    const int vs = team_slot_of(g.visitor_code);
    if (hs >= LEAGUE_TEAMS || vs >= LEAGUE_TEAMS) return;
    if (g.runs[1] > g.runs[0]) {
        bump(hl->home_wins[hs]);
        bump(vl->away_losses[vs]);
    } else {
        bump(vl->away_wins[vs]);
        bump(hl->home_losses[hs]);
    }
    hl->streak[hs] = ps.home_team->streak.get();
    hl->last_ten[hs] = static_cast<std::int16_t>(ps.home_team->last_ten.get());
    vl->streak[vs] = ps.visiting_team->streak.get();
    vl->last_ten[vs] = static_cast<std::int16_t>(ps.visiting_team->last_ten.get());
}

void add_game_stats_to_season(const GameState& g, TeamRecord& team, int side) {
    const int w = winning_side(g);
    const bool winner = side == w;
    const int loser_runs = g.runs[1 - w];
    PlayerRecord* const season = team.block[BLOCK_SIMULATED].player;
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        PlayerRecord& r = season[p];
        // A player in the game has one more game in a row, one out of it
        // none; taken without a branch on who played.
        const unsigned in_game = g.used[side][p] != 0 ? 1u : 0u;
        r.games_in_a_row = static_cast<u8>((r.games_in_a_row + 1) * in_game);
        // Every player's innings are carried again, also with no innings
        // pitched today: a stored outs digit above 2 is carried into an inning.
        std::uint32_t ip = static_cast<std::uint32_t>(r.innings.get()) + box_counter(g, side, BOX_INNINGS_PITCHED, p);
        if (ip % 10 > 2) ip += 7;
        r.innings = ip;
    }
    // The players in the game add a game, a pitcher an appearance.
    for (std::uint64_t m = nonzero_players(g.used[side]); m != 0; m &= m - 1) {
        const int p = std::countr_zero(m);
        add16(season[p].games, 1);
        add16(season[p].appearances, g.position_played[side][p] == LINEUP_PITCHER ? 1 : 0);
    }

    // The pitching decisions, each naming at most one player of the side.
    const u8 of_record = g.pitcher_of_record[side];
    const u8 starter = g.starting_pitcher[side];
    const bool complete_game = starter < TEAM_PLAYERS && g.current_pitcher[side] == starter;
    if (winner) {
        if (of_record < TEAM_PLAYERS) add16(season[of_record].wins, 1);
        if (g.save_pitcher[side] < TEAM_PLAYERS) add16(season[g.save_pitcher[side]].saves, 1);
        if (complete_game && loser_runs == 0) add16(season[starter].shutouts, 1);
    } else if (of_record < TEAM_PLAYERS) {
        add16(season[of_record].losses, 1);
    }
    if (complete_game) add16(season[starter].complete_games, 1);
    if (starter < TEAM_PLAYERS) add16(season[starter].starts, 1);

    // The box-score counters: only the players with some nonzero counter of
    // a group are visited, and each of them has all of the group's counters
    // added at fixed places, so that no branch depends on which counters a
    // game filled.
    const u8* box = &g.box[box_counter_offset(side, 0, 0)];
    add_group_counts<PLAY_SINGLES, PLAY_PAIRS>(season, box);
    add_group_counts<PITCHING_SINGLES, PITCHING_PAIRS>(season, box);
}

void copy_player_condition(ProgramState& ps) {
    for (TeamRecord* t : {ps.home_team.get(), ps.visiting_team.get()}) {
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            const PlayerRecord& r = t->block[BLOCK_IN_FORCE].player[p];
            for (int b = 0; b < BLOCK_IN_FORCE; ++b) {
                PlayerRecord& o = t->block[b].player[p];
                o.condition = r.condition;
                o.fourth_quality_flags = static_cast<u8>((o.fourth_quality_flags & 0x0F) | (r.fourth_quality_flags & 0xF0));
            }
        }
    }
}

void count_gm_team_result(ProgramState& ps, TeamRecord& team, int side) {
    const GameState& g = *ps.game;
    const bool won = g.runs[side] > g.runs[1 - side];
    ManagerRecord& m = team.manager;
    const bool postseason = ps.universe->current_day.get() > ps.universe->last_regular_day.get();
    le32s& field = postseason ? (won ? m.postseason_wins : m.postseason_losses) : (won ? m.total_wins : m.total_losses);
    field = field.get() + 1;
}

void add_game_to_postseason_stats(ProgramState& ps) {
    const UniverseRecord& u = *ps.universe;
    const char* name = nullptr;
    if (u.league[0].postseason[POST_PENNANT] != NO_TEAM && u.league[1].postseason[POST_PENNANT] != NO_TEAM) {
        name = "series";
    } else {
        for (const auto& l : u.league) {
            for (int i = POST_SEED_1; i <= POST_SERIES_B; ++i) {
                if (l.postseason[i] != NO_TEAM) name = "playoffs";
            }
        }
    }
    if (!name) return;
    const GameState& g = *ps.game;
    auto copy = std::make_unique<TeamRecord>();
    for (int side = 1; side >= 0; --side) {
        const u8 code = side == 1 ? g.home_code : g.visitor_code;
        if (load_team_version(ps, name, *copy, code) != 1) continue;
        add_game_stats_to_season(g, *copy, side);
        save_team_version(ps, *copy, code);
    }
}

}  // namespace vb
