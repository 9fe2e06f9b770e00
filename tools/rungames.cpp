// Headless game runner: plays games between two teams with the computer
// managing both sides and prints each game's line score, on request its play
// log and box score, and a summary of the league rates.
//
//   rungames [--seed N] [--games N] [--start K] [--visitor FILE.t30] [--home FILE.t30]
//            [--year Y] [--dh] [--era FILE.stk] [--season YEAR --league LG [--totals FILE.csv]]
//            [--log] [--box] [--check] [--quiet]
//
// Without team files two teams of generated players of season Y are used.
// Game i (from K on, 0 first) is played with the seed N + i on fresh copies
// of the two teams, so every game can be replayed alone. --era reads the league-average rates of
// both leagues from an era-averages file (first set). --check verifies the
// game's invariants after every game and exits with status 1 on the first
// failure. --season plays league-average teams of one league-season: the
// league-average rates come from the league totals table (as the era file of
// that season is built), and every player of the two generated teams is given
// exactly those rates (neutral form, clutch and day/night ratings); the
// summary then shows the season's own rates beside the simulated ones.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "generic/records.h"
#include "generic/state.h"
#include "generic/stats.h"
#include "main/engine/gamerec.h"
#include "main/engine/gamesetup.h"
#include "main/engine/simcheck.h"
#include "main/engine/simgame.h"
#include "tools/lib/era_files.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/teamgen.h"

namespace {

using namespace vb;

// One run's settings, with the values used when an option is absent. A season of 0 means no
// league-season was asked for; any other value makes main overwrite year with it.
struct Options {
    std::uint32_t seed = 1;
    int games = 10;
    int start = 0;  // index of the first game played
    std::string visitor_file;
    std::string home_file;
    int year = 1990;
    bool dh = false;
    std::string era_file;
    bool log = false;
    bool box = false;
    bool check = false;
    bool quiet = false;
    int season = 0;
    std::string league = "NL";
    std::string totals = "data/league_totals.csv";
};

int usage() {
    std::fprintf(stderr,
                 "usage: rungames [--seed N] [--games N] [--start K] [--visitor FILE.t30] [--home FILE.t30] [--year Y] [--dh]\n"
                 "                [--era FILE.stk] [--season YEAR --league LG [--totals FILE.csv]]\n"
                 "                [--log] [--box] [--check] [--quiet]\n");
    return 2;
}

// Replaces out with the whole file, byte for byte. It fails only when the file cannot be opened,
// and out is then left as it was; an empty file succeeds with an empty vector, so callers check
// the size themselves.
bool read_file(const std::string& path, std::vector<u8>& out) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    return true;
}

// The file is the raw image of a TeamRecord, so its size must match exactly and a change to the
// record's layout makes existing files unreadable. On failure t is not touched.
bool read_team(const std::string& path, TeamRecord& t) {
    std::vector<u8> bytes;
    if (!read_file(path, bytes) || bytes.size() != sizeof(TeamRecord)) return false;
    std::memcpy(&t, bytes.data(), sizeof t);
    return true;
}

// Skips two leading bytes and copies the first set behind them. Longer files are accepted, since
// only a minimum size is asked for; a shorter one fails and leaves the averages alone.
bool read_era(const std::string& path, EraAverages& a) {
    std::vector<u8> bytes;
    if (!read_file(path, bytes) || bytes.size() < 2 + sizeof(EraAverages)) return false;
    std::memcpy(&a, bytes.data() + 2, sizeof a);
    return true;
}

// Gives a name of exactly four characters so the columns line up: "NY" gains two blanks, and a
// longer abbreviation or stem is cut after its fourth letter.
std::string name_of(const TeamRecord& t) {
    std::string s = t.abbreviation.str();
    if (s.empty()) s = t.stem.str();
    s.resize(4, ' ');
    return s;
}

// Prints one row per side, visitor first. The totals at the end of a row come from the game's own
// counters and are not summed from the cells.
void print_line_score(const GameState& g, const TeamRecord& v, const TeamRecord& h) {
    const int innings = g.inning;
    for (int side = 0; side < 2; ++side) {
        std::string line = name_of(side == 0 ? v : h);
        for (int i = 1; i <= innings && i < LINE_SCORE_INNINGS; ++i) {
            // The visitor's half of every inning reached has been played. The home half of the
            // last inning counts as played only when half_counter is even; otherwise its cell
            // shows X.
            const bool played = side == 0 || i < innings || g.half_counter % 2 == 0;
            if (!played) {
                line += " X";
                continue;
            }
            // The stored line score is a running total, so a cell is the difference from the
            // inning before: totals 0, 2, 2, 5 print as 0 2 0 3. Inning 1 has no predecessor and
            // subtracts 0.
            const int before = i == 1 ? 0 : line_score(g, LINE_VISITOR_RUNS + side, i - 1);
            const int now = line_score(g, LINE_VISITOR_RUNS + side, i);
            char cell[8];
            std::snprintf(cell, sizeof cell, " %d", now - before);
            line += cell;
            if (i % 3 == 0) line += " ";
        }
        // Runs and hits are read at the side's own index, errors at the opposite one.
        std::printf("%s  - %3d %3d %2d\n", line.c_str(), g.runs[side], g.hits[side], g.errors[1 - side]);
    }
}

// Prints a batting and a pitching table for each side from the box counters. Each used player
// lands in exactly one of them, chosen by whether position_played is LINEUP_PITCHER, so a
// pitcher's own at-bats are not listed.
void print_box(const GameState& g, const TeamRecord& v, const TeamRecord& h) {
    for (int side = 0; side < 2; ++side) {
        const TeamRecord& t = side == 0 ? v : h;
        std::printf("%s batting          AB  R  H RBI BB SO\n", name_of(t).c_str());
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (!g.used[side][p] || g.position_played[side][p] == LINEUP_PITCHER) continue;
            // Some counters are kept in two splits and must be added to give the game figure; runs
            // and runs batted in are single counters and are read directly.
            const auto pr = [&](int c) { return box_pair(g, side, c, p, 0) + box_pair(g, side, c, p, 1); };
            std::printf("  %-20s %2d %2d %2d %3d %2d %2d\n", t.block[BLOCK_HISTORICAL].player[p].last_name.str().c_str(),
                        pr(BOX_AT_BATS), box_counter(g, side, BOX_RUNS, p), pr(BOX_HITS),
                        box_counter(g, side, BOX_RUNS_BATTED_IN, p), pr(BOX_WALKS), pr(BOX_STRIKEOUTS));
        }
        std::printf("%s pitching          IP  H  R ER BB SO  dec\n", name_of(t).c_str());
        for (int p = 0; p < TEAM_PLAYERS; ++p) {
            if (!g.used[side][p] || g.position_played[side][p] != LINEUP_PITCHER) continue;
            const auto pr = [&](int c) { return box_pair(g, side, c, p, 0) + box_pair(g, side, c, p, 1); };
            // Innings are stored as a decimal pair, whole innings times ten plus the digit after
            // the point: 72 prints as 7.2. The value must not be treated as a plain count.
            const int ip = box_counter(g, side, BOX_INNINGS_PITCHED, p);
            // The decision is tested before the save, so a pitcher of record shows W or L by
            // whether his side won, and S can appear only for someone else.
            const char* dec = g.pitcher_of_record[side] == p ? (winning_side(g) == side ? "W" : "L")
                                                            : (g.save_pitcher[side] == p ? "S" : "");
            std::printf("  %-20s %2d.%d %2d %2d %2d %2d %2d  %s\n",
                        t.block[BLOCK_HISTORICAL].player[p].last_name.str().c_str(), ip / 10, ip % 10,
                        pr(BOX_HITS_ALLOWED), box_counter(g, side, BOX_RUNS_ALLOWED, p),
                        box_counter(g, side, BOX_EARNED_RUNS, p), pr(BOX_WALKS_ALLOWED), pr(BOX_PITCHING_STRIKEOUTS), dec);
        }
    }
}

// Walks the logged halves in order. The side in the heading comes from the half's first entry,
// while each play looks up its batter through the side held in its own entry.
void print_log(const GameState& g, const TeamRecord& v, const TeamRecord& h) {
    static const char* ORDINAL[] = {"th", "st", "nd", "rd"};
    for (int half = 0; half < g.logged_halves; ++half) {
        const int inning = g.logged_inning[half];
        const PlayLogEntry& first = g.play_log[half][0];
        const int side = log_side(first);
        // Picks the ordinal ending: the last digit chooses st, nd or rd, unless the tens digit is
        // 1 or the last digit is above 3. So 3 gives 3rd, 11 gives 11th and 21 gives 21st.
        std::printf("%s%d%s\n", std::string(PLAY_TEXTS[side == 1 ? TEXT_BOTTOM_OF_THE : TEXT_TOP_OF_THE]).c_str(),
                    inning, ORDINAL[(inning % 10 < 4 && (inning / 10) % 10 != 1) ? inning % 10 : 0]);
        for (int n = 0; n < LOG_PLAYS; ++n) {
            const PlayLogEntry& e = g.play_log[half][n];
            // An entry of three zero bytes marks the end of a half that has no third out. The
            // first entry is exempt, so each logged half prints at least one play.
            if (n > 0 && e.b[0] == 0 && e.b[1] == 0 && e.b[2] == 0) break;
            const TeamRecord& bt = log_side(e) == 0 ? v : h;
            std::printf("  %s%s (%d out)\n", bt.block[BLOCK_HISTORICAL].player[log_batter(e)].last_name.str().c_str(),
                        std::string(play_code_text(log_code(e))).c_str(), log_outs(e));
            // Nothing follows the third out, so later entries of the half are not looked at.
            if (log_outs(e) == 3) break;
        }
    }
}

// Every player's season line at the league's rates: a batter of side b
// facing arm a, and a pitcher of arm a facing side b, at rate[a][b].
void make_league_average_team(TeamRecord& t, const EraAverages& avg) {
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
        // The same kind of line is written into three blocks, each from its own record's position,
        // batting side and throwing arm. BLOCK_SIMULATED is left alone here.
        for (int block : {BLOCK_HISTORICAL, BLOCK_DERIVED, BLOCK_IN_FORCE}) {
            PlayerRecord& p = t.block[block].player[slot];
            if (player_is_empty(p)) continue;
            const int bats = player_bats(p);
            const int throws = player_throws(p);
            for (int s = 0; s < 2; ++s) {
                // Plate appearances given to each split, 3000 and 7000. They only set the sample
                // size; the rates are the same for any size apart from rounding.
                const std::int64_t n = s == 0 ? 3000 : 7000;
                const bool pitcher = p.position == POS_P;
                // batter: split s is the pitcher's arm; a switch hitter bats from the other side.
                const int arm = pitcher ? throws : s;
                // The table is indexed by pitching arm, then batting side. For a pitcher the arm
                // is fixed and the split is the batter's side. For a batter the split is the arm,
                // and a switch hitter (2) takes side 1 against arm 0 and side 0 against arm 1.
                const int side = pitcher ? s : (bats == 2 ? (s == 0 ? 1 : 0) : bats);
                std::int64_t c[6];
                // Rates are per 10000 plate appearances, in the order singles, doubles, triples,
                // home runs, walks, strikeouts. A rate of 255 gives 76 in the split of 3000 (76.5
                // cut down) and 178 in the split of 7000.
                for (int i = 0; i < 6; ++i) c[i] = n * avg.rate[arm][side][i].get() / 10000;
                // Hits are summed from the already rounded parts, so hits less extra-base hits
                // gives back exactly the singles, which have no field of their own.
                const std::int64_t hits = c[0] + c[1] + c[2] + c[3];
                const auto u = [](std::int64_t v) { return static_cast<std::uint32_t>(v); };
                if (pitcher) {
                    // A pitcher's base is every batter faced, walks included, unlike the at-bats
                    // used for a batter below.
                    p.batters_faced[s] = u(n);
                    p.hits_allowed[s] = u(hits);
                    p.doubles_allowed[s] = u(c[1]);
                    p.triples_allowed[s] = u(c[2]);
                    p.home_runs_allowed[s] = u(c[3]);
                    p.walks_allowed[s] = u(c[4]);
                    p.pitching_strikeouts[s] = u(c[5]);
                } else {
                    // Walks are not at-bats. With a walk rate of 800 the split of 3000 holds 240
                    // walks and 2760 at-bats, which together restore the full 3000.
                    p.at_bats[s] = u(n - c[4]);
                    p.hits[s] = u(hits);
                    p.doubles[s] = u(c[1]);
                    p.triples[s] = u(c[2]);
                    p.home_runs[s] = u(c[3]);
                    p.walks[s] = u(c[4]);
                    p.strikeouts[s] = u(c[5]);
                }
            }
            // Hit batsmen and sacrifices would add plate appearances beyond at-bats and walks, and
            // so thin out the rates just set.
            if (p.position != POS_P) {
                p.hit_by_pitch = 0;
                p.sacrifices = 0;
            }
            // 7 is the neutral value of these ratings, so no player's form moves him off the
            // league's rates.
            p.streak = 7;
            p.clutch = 7;
            p.day_night = 7;
            // Two ratings share this byte, one in each nibble, and both become 7.
            p.pitch_clutch_streak = 0x77;
            // Only the low nibble is set to neutral; the high one keeps the player's own value.
            set_lo_nibble(p.pickoff_day_night, 7);
        }
    }
}

}  // namespace

// Builds one universe and two teams as masters, then plays each game on copies of them. Exit
// status is 2 for bad arguments or unreadable input, 1 for a failed check and 0 otherwise.
int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not see it as an option.
        // It returns null at the end of the list, but accepts a following option name as a value.
        const auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--seed") {
            const char* v = value();
            if (!v) return usage();
            o.seed = static_cast<std::uint32_t>(std::strtoul(v, nullptr, 10));
        } else if (a == "--games") {
            const char* v = value();
            if (!v) return usage();
            // Text that is not a number becomes 0, and with 0 games neither a game nor a summary
            // is printed.
            o.games = std::atoi(v);
        } else if (a == "--start") {
            const char* v = value();
            if (!v) return usage();
            o.start = std::atoi(v);
        } else if (a == "--visitor") {
            const char* v = value();
            if (!v) return usage();
            o.visitor_file = v;
        } else if (a == "--home") {
            const char* v = value();
            if (!v) return usage();
            o.home_file = v;
        } else if (a == "--year") {
            const char* v = value();
            if (!v) return usage();
            o.year = std::atoi(v);
        } else if (a == "--era") {
            const char* v = value();
            if (!v) return usage();
            o.era_file = v;
        } else if (a == "--season") {
            const char* v = value();
            if (!v) return usage();
            o.season = std::atoi(v);
        } else if (a == "--league") {
            const char* v = value();
            if (!v) return usage();
            o.league = v;
        } else if (a == "--totals") {
            const char* v = value();
            if (!v) return usage();
            o.totals = v;
        } else if (a == "--dh") {
            o.dh = true;
        } else if (a == "--log") {
            o.log = true;
        } else if (a == "--box") {
            o.box = true;
        } else if (a == "--check") {
            o.check = true;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else {
            return usage();
        }
    }

    ProgramState ps;
    ps.headless = true;
    ps.system = std::make_unique<SystemRecord>();
    default_system_record(*ps.system);
    // This record is the master for all games. Its current_day is never advanced, so every game is
    // played on the same day of the season.
    auto universe = std::make_unique<UniverseRecord>();
    std::memset(universe.get(), 0, sizeof *universe);
    universe->directory.set("RUNGAMES");
    universe->display_name.set("RUNGAMES");
    universe->season_year = static_cast<std::uint32_t>(o.year);
    universe->era_year = static_cast<std::uint32_t>(o.year);
    universe->current_day = 60;
    universe->last_regular_day = 180;
    universe->games_per_team = 162;
    universe->league_count = 1;
    // The averages are settled in steps: the built-in norms, then an era file if given, then the
    // league-season, which replaces both.
    EraAverages averages = league_norm_averages();
    if (!o.era_file.empty() && !read_era(o.era_file, averages)) {
        std::fprintf(stderr, "rungames: cannot read era file %s\n", o.era_file.c_str());
        return 2;
    }
    // Points into the seasons vector below and is used again in the final summary, so that vector
    // must outlive the games and must not be changed once the search is done.
    const LeagueSeason* season = nullptr;
    std::vector<LeagueSeason> seasons;
    if (o.season != 0) {
        std::vector<u8> text;
        if (!read_file(o.totals, text)) {
            std::fprintf(stderr, "rungames: cannot read %s\n", o.totals.c_str());
            return 2;
        }
        seasons = parse_league_totals_csv(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        for (const auto& ls : seasons) {
            // The search runs to the end of the table, so the last of several matching rows wins.
            if (ls.year == o.season && ls.league == o.league) season = &ls;
        }
        if (!season) {
            std::fprintf(stderr, "rungames: no league-season %d %s in %s\n", o.season, o.league.c_str(), o.totals.c_str());
            return 2;
        }
        PlateAppearanceCounts counts;
        counts.add(*season);
        averages = era_averages_from_counts(counts);
        // The season overrides --year, and it must do so before the teams are generated, because
        // they are built for o.year.
        o.year = o.season;
        universe->season_year = static_cast<std::uint32_t>(o.year);
        universe->era_year = static_cast<std::uint32_t>(o.year);
    }
    // Every league of the universe gets the same averages and the same designated-hitter setting,
    // so it does not matter which one a team is looked up in.
    for (auto& l : universe->league) {
        std::memset(l.postseason, NO_TEAM, sizeof l.postseason);
        for (auto& e : l.schedule) blank_schedule_entry(e);
        l.averages = averages;
        l.designated_hitter = o.dh ? 1 : 0;
    }

    auto visitor = std::make_unique<TeamRecord>();
    auto home = std::make_unique<TeamRecord>();
    // Generated teams depend on --seed alone: seed 5 gives team seeds 11 and 12, seed 6 gives 13
    // and 14. --start does not change them, so a single game is replayed with the original --seed
    // and its own --start.
    if (!o.visitor_file.empty()) {
        if (!read_team(o.visitor_file, *visitor)) {
            std::fprintf(stderr, "rungames: cannot read team %s\n", o.visitor_file.c_str());
            return 2;
        }
    } else {
        *visitor = *generate_team(o.seed * 2 + 1, o.year, 0);
    }
    if (!o.home_file.empty()) {
        if (!read_team(o.home_file, *home)) {
            std::fprintf(stderr, "rungames: cannot read team %s\n", o.home_file.c_str());
            return 2;
        }
    } else {
        *home = *generate_team(o.seed * 2 + 2, o.year, 1);
    }
    // The codes stored in team files are overridden. They must agree with the visitor and home
    // codes set for each game and with the two stem slots filled below.
    visitor->team_code = 0;
    home->team_code = 1;
    // Applies to teams read from files as well as to generated ones. It must come before the loop,
    // since the games copy these masters.
    if (season) {
        make_league_average_team(*visitor, averages);
        make_league_average_team(*home, averages);
        ps.system->game_option_12 = 0;
    }
    universe->league[0].team_stems[0].set(visitor->stem.view());
    universe->league[0].team_stems[1].set(home->stem.view());
    ps.universe = std::make_unique<UniverseRecord>();

    // Copies of both simulated blocks as they stand before a game, for the invariant check to
    // compare with.
    auto vb_before = std::make_unique<PlayerBlock>();
    auto hb_before = std::make_unique<PlayerBlock>();
    long runs = 0, hits = 0, at_bats = 0, home_runs = 0, walks = 0, strikeouts = 0;
    for (int i = o.start; i < o.start + o.games; ++i) {
        *ps.universe = *universe;
        *ps.visiting_team = *visitor;
        *ps.home_team = *home;
        GameState& g = allocate_game_state(ps, 6, 0);
        g.visitor_code = 0;
        g.home_code = 1;
        g.kind = GAME_REGULAR;
        // The snapshots are taken after this call and before the simulation, so they show the
        // state the game really starts from.
        select_game_team_buffers(ps);
        *vb_before = ps.visiting_team->block[BLOCK_SIMULATED];
        *hb_before = ps.home_team->block[BLOCK_SIMULATED];
        // Seeding comes last before play, so random numbers drawn earlier cannot shift the game.
        // With --seed 10, index 4 uses seed 14 and is printed as game 5.
        ps.rng.seed(o.seed + static_cast<std::uint32_t>(i));
        simulate_game(ps);
        // --quiet also silences --log and --box; the checks and the summary still run.
        if (!o.quiet) {
            std::printf("game %d (seed %u)\n", i + 1, o.seed + static_cast<std::uint32_t>(i));
            print_line_score(g, *ps.visiting_team, *ps.home_team);
            if (o.log) print_log(g, *ps.visiting_team, *ps.home_team);
            if (o.box) print_box(g, *ps.visiting_team, *ps.home_team);
        }
        // The check follows the printing, so the score of a failing game is already shown. The
        // return skips the summary.
        if (o.check) {
            const std::string failure = check_game_invariants(ps, *vb_before, *hb_before);
            if (!failure.empty()) {
                std::fprintf(stderr, "rungames: game %d (seed %u): %s\n", i + 1, o.seed + static_cast<std::uint32_t>(i),
                             failure.c_str());
                return 1;
            }
        }
        for (int side = 0; side < 2; ++side) {
            runs += g.runs[side];
            hits += g.hits[side];
            for (int p = 0; p < TEAM_PLAYERS; ++p) {
                for (int s = 0; s < 2; ++s) {
                    at_bats += box_pair(g, side, BOX_AT_BATS, p, s);
                    home_runs += box_pair(g, side, BOX_HOME_RUNS, p, s);
                    walks += box_pair(g, side, BOX_WALKS, p, s);
                    strikeouts += box_pair(g, side, BOX_STRIKEOUTS, p, s);
                }
            }
        }
    }
    if (o.games > 0) {
        // Each game counts twice, once per team: 85 runs in 10 games make 4.25 per team game.
        const double team_games = 2.0 * o.games;
        std::printf("%d games: batting average %.3f, runs per team game %.2f, home runs %.2f, walks %.2f, strikeouts %.2f\n",
                    o.games, at_bats ? static_cast<double>(hits) / static_cast<double>(at_bats) : 0.0,
                    static_cast<double>(runs) / team_games, static_cast<double>(home_runs) / team_games,
                    static_cast<double>(walks) / team_games, static_cast<double>(strikeouts) / team_games);
        if (season) {
            // The table's figure already counts team games, so it is not doubled as above.
            const double g = static_cast<double>(season->team_games);
            std::printf("season %d %s: batting average %.3f, home runs %.2f, walks %.2f, strikeouts %.2f per team game\n",
                        season->year, season->league.c_str(),
                        static_cast<double>(season->hits) / static_cast<double>(season->at_bats),
                        static_cast<double>(season->home_runs) / g, static_cast<double>(season->walks) / g,
                        static_cast<double>(season->strikeouts) / g);
        }
    }
    return 0;
}
