#include "main/engine/simgame.h"

#include <algorithm>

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

int simulate_game(ProgramState& ps, ViewPoll poll, void* poll_context) {
    setup_game_park_and_options(ps);
    setup_game_teams(ps);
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
    for (int p = 0; p < TEAM_PLAYERS; ++p) {
        PlayerRecord& r = team.block[BLOCK_SIMULATED].player[p];
        const bool current_starter = g.current_pitcher[side] == p && g.starting_pitcher[side] == p;
        if (winner) {
            if (g.pitcher_of_record[side] == p) add16(r.wins, 1);
            if (g.save_pitcher[side] == p) add16(r.saves, 1);
            if (current_starter && loser_runs == 0) add16(r.shutouts, 1);
        } else if (g.pitcher_of_record[side] == p) {
            add16(r.losses, 1);
        }
        if (current_starter) add16(r.complete_games, 1);
        if (g.used[side][p]) {
            add16(r.games, 1);
            r.games_in_a_row = static_cast<u8>(r.games_in_a_row + 1);
            if (g.position_played[side][p] == LINEUP_PITCHER) add16(r.appearances, 1);
        } else {
            r.games_in_a_row = 0;
        }
        if (g.starting_pitcher[side] == p) add16(r.starts, 1);

        const auto c = [&](int counter) { return static_cast<int>(box_counter(g, side, counter, p)); };
        add16(r.runs, c(BOX_RUNS));
        add16(r.stolen_bases, c(BOX_STOLEN_BASES));
        add16(r.caught_stealing, c(BOX_CAUGHT_STEALING));
        add16(r.runs_batted_in, c(BOX_RUNS_BATTED_IN));
        add16(r.sacrifices, c(BOX_SACRIFICES));
        add16(r.passed_balls, c(BOX_PASSED_BALLS));
        add16(r.hit_by_pitch, c(BOX_HIT_BY_PITCH));
        add16(r.grounded_into_dp, c(BOX_GROUNDED_INTO_DP));
        add16(r.ground_balls, c(BOX_GROUND_BALLS));
        add16(r.ground_balls_pulled, c(BOX_GROUND_BALLS_PULLED));
        add16(r.ground_balls_opposite, c(BOX_GROUND_BALLS_OPPOSITE));
        add16(r.fly_balls_pulled, c(BOX_AIR_PULLED));
        add16(r.fly_balls_opposite, c(BOX_AIR_OPPOSITE));
        add16(r.earned_runs, c(BOX_EARNED_RUNS));
        add16(r.runs_allowed, c(BOX_RUNS_ALLOWED));
        add16(r.balks, c(BOX_BALKS));
        add16(r.wild_pitches, c(BOX_WILD_PITCHES));
        add16(r.hit_batters, c(BOX_HIT_BATSMEN));
        add16(r.ground_balls_against, c(BOX_GROUND_BALLS_ALLOWED));
        add16(r.ground_balls_pulled_against, c(BOX_GROUND_BALLS_ALLOWED_PULLED));
        add16(r.ground_balls_opposite_against, c(BOX_GROUND_BALLS_ALLOWED_OPPOSITE));
        add16(r.fly_balls_pulled_against, c(BOX_AIR_ALLOWED_PULLED));
        add16(r.fly_balls_opposite_against, c(BOX_AIR_ALLOWED_OPPOSITE));
        add16(r.pinch_at_bats, c(BOX_PINCH_AT_BATS));
        add16(r.pinch_hits, c(BOX_PINCH_HITS));
        add16(r.pinch_home_runs, c(BOX_PINCH_HOME_RUNS));
        add16(r.runners_thrown_out, c(BOX_RUNNERS_CAUGHT));
        add16(r.steal_attempts_against, c(BOX_STEAL_ATTEMPTS_AGAINST));

        std::uint32_t ip = static_cast<std::uint32_t>(r.innings.get()) + static_cast<std::uint32_t>(c(BOX_INNINGS_PITCHED));
        if (ip % 10 > 2) ip += 7;
        r.innings = ip;

        for (int split = 0; split < 2; ++split) {
            const auto pc = [&](int counter) { return static_cast<int>(box_pair(g, side, counter, p, split)); };
            add16(r.at_bats[split], pc(BOX_AT_BATS));
            add16(r.hits[split], pc(BOX_HITS));
            add16(r.doubles[split], pc(BOX_DOUBLES));
            add16(r.triples[split], pc(BOX_TRIPLES));
            add16(r.home_runs[split], pc(BOX_HOME_RUNS));
            add16(r.walks[split], pc(BOX_WALKS));
            add16(r.strikeouts[split], pc(BOX_STRIKEOUTS));
            add16(r.errors[split], pc(BOX_FIELDING_ERRORS));
            add16(r.putouts[split], pc(BOX_PUTOUTS));
            add16(r.assists[split], pc(BOX_ASSISTS));
            add16(r.double_plays[split], pc(BOX_DOUBLE_PLAYS_TURNED));
            add16(r.batters_faced[split], pc(BOX_BATTERS_FACED));
            add16(r.hits_allowed[split], pc(BOX_HITS_ALLOWED));
            add16(r.doubles_allowed[split], pc(BOX_DOUBLES_ALLOWED));
            add16(r.triples_allowed[split], pc(BOX_TRIPLES_ALLOWED));
            add16(r.home_runs_allowed[split], pc(BOX_HOME_RUNS_ALLOWED));
            add16(r.walks_allowed[split], pc(BOX_WALKS_ALLOWED));
            add16(r.pitching_strikeouts[split], pc(BOX_PITCHING_STRIKEOUTS));
        }
    }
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
