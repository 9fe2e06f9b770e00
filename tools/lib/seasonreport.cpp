// Playing an existing universe headless, and the fidelity report that sets a
// universe's simulated league lines beside the real ones.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "generic/files.h"
#include "generic/stats.h"
#include "generic/utility.h"
#include "main/season/newseason_rules.h"
#include "main/season/postseason.h"
#include "main/season/seasonbuild.h"
#include "tools/lib/era_files.h"
#include "tools/lib/history.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/schedule_files.h"
#include "tools/lib/seasonrun.h"
#include "tools/lib/teamgen.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A directory holding its own universe file, <name>.m30 in any letter case.
bool holds_universe_file(const fs::path& dir) {
    // With an error_code, a directory that cannot be opened gives an empty iteration instead of an
    // exception, and the answer is simply false.
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    const std::string want = lower(dir.filename().string()) + ".m30";
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (lower(e.path().filename().string()) == want) return true;
    return false;
}

// teams30 of a program directory, in any letter case; empty when missing.
fs::path teams_directory(const fs::path& program_dir) {
    // The entries are compared one by one because the name may be spelled in any case and the file
    // system may be case-sensitive. The path returned has the spelling found on disk.
    std::error_code ec;
    if (!fs::is_directory(program_dir, ec)) return {};
    for (const auto& e : fs::directory_iterator(program_dir, ec))
        if (e.is_directory() && lower(e.path().filename().string()) == "teams30") return e.path();
    return {};
}

// Loaded at the first call and shared by later ones for the life of the process. An empty table is
// kept as well, so callers test empty() before relying on it.
const std::vector<LeagueSeason>& repository_totals() {
    static const std::vector<LeagueSeason> totals = load_repository_league_totals();
    return totals;
}

}  // namespace

// Accepts two kinds of directory: a program directory whose teams30 holds exactly one universe, or
// a universe's own directory inside teams30. When teams30 holds none, the second reading is still
// tried. The name is returned in upper case; program_dir and universe are set only on success.
bool locate_universe(const fs::path& dir, fs::path& program_dir, std::string& universe, std::string& error) {
    const fs::path teams = teams_directory(dir);
    if (!teams.empty()) {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(teams, ec))
            if (holds_universe_file(e.path())) found.push_back(e.path());
        // Directory iteration has no fixed order; sorting makes the example in the message below
        // the same each time.
        std::sort(found.begin(), found.end());
        if (found.size() == 1) {
            program_dir = dir;
            universe = upper(found[0].filename().string());
            return true;
        }
        if (found.size() > 1) {
            error = dir.string() + " holds " + std::to_string(found.size()) +
                    " universes; give the directory of one (" + found[0].string() + " ...)";
            return false;
        }
    }
    // For games/teams30/abc the parent is games/teams30, so the program directory becomes games
    // and the universe ABC.
    const fs::path parent = dir.lexically_normal().parent_path();
    if (holds_universe_file(dir) && lower(parent.filename().string()) == "teams30") {
        program_dir = parent.parent_path();
        // A relative teams30/abc has nothing above teams30; the empty path is replaced by the
        // current directory.
        if (program_dir.empty()) program_dir = ".";
        universe = upper(dir.lexically_normal().filename().string());
        return true;
    }
    error = "no universe in " + dir.string();
    return false;
}

// Sets up paths and data files, loads the universe, picks a season kind and builds the season,
// ready for play_season_headless. The order matters, as each step uses what the earlier ones left
// in state or on disk. Failures inside the try block come back as false with the reason in error.
bool prepare_universe_season(ProgramState& state, const fs::path& program_dir, const std::string& universe,
                             const SeasonRunOptions& options, std::string& error) {
    std::error_code ec;
    // write_prebuilt_schedules refuses a directory that does not exist, so this must come first. A
    // failure here is not reported at this point.
    fs::create_directories(program_dir / "extras30", ec);
    state.program_dir = program_dir;
    state.cd_root = program_dir / "cd";
    // Turns a fatal error into an exception, which the catch below makes into an error text when
    // it is raised during loading or building.
    state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
    if (repository_totals().empty()) {
        error = "the league totals table cannot be read";
        return false;
    }
    try {
        write_era_files(repository_totals(), state.cd_root / "data30");
        // The 162-game kind reads its schedule from these files, so they must be in place before
        // the season is built. They are made from their own fixed seeds and do not draw from
        // state.rng.
        if (options.kind == SCHEDULE_162 && !write_prebuilt_schedules(program_dir / "extras30", &error)) return false;
        state.rng.seed(options.seed);
        state.system = std::make_unique<SystemRecord>();
        default_system_record(*state.system);
        state.system->current_universe.set(universe);
        load_universe(state);
        UniverseRecord& u = *state.universe;
        NewSeasonChoice choice = initial_new_season_choice(u);
        // When the requested kind does not fit the alignment, the universe's initial choice stands
        // and the season is built with that instead. options.games counts only for the generated
        // kind.
        if (kind_available(u, options.kind)) {
            set_kind_defaults(u, options.kind, choice);
            choice.kind = static_cast<u8>(options.kind);
            if (options.kind == SCHEDULE_GENERATED) choice.games.value = options.games;
        }
        // Reached when the requested kind does not fit and the initial choice found none either.
        if (choice.kind == NO_SEASON_KIND) {
            error = "no season kind fits the universe's alignment";
            return false;
        }
        u.all_star_flag = 0;  // the all-star question answered no
        if (!build_season_headless(state, choice, error)) return false;
        // Recorded only after the build has succeeded.
        u.schedule_kind = choice.kind;
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Adds counts, not rates, so averages taken afterwards weigh each run by its at bats and games.
// The label stays that of the line added to.
void LeagueLine::add(const LeagueLine& o) {
    team_games += o.team_games;
    at_bats += o.at_bats;
    hits += o.hits;
    doubles += o.doubles;
    triples += o.triples;
    home_runs += o.home_runs;
    walks += o.walks;
    strikeouts += o.strikeouts;
    hit_by_pitch += o.hit_by_pitch;
    sacrifice_flies += o.sacrifice_flies;
    // A negative count means unknown, and unknown wins: 700 + -1 gives -1, not 699. Once unknown,
    // a sum stays so through later additions.
    auto add_known = [](std::int64_t& a, std::int64_t b) { a = (a < 0 || b < 0) ? -1 : a + b; };
    add_known(runs, o.runs);
    add_known(stolen_bases, o.stolen_bases);
    add_known(errors, o.errors);
}

// Without at bats the result is 0, which avoids dividing by zero but reads as a real .000;
// format_fidelity_table allows for that in its gap row.
double LeagueLine::average() const { return at_bats > 0 ? static_cast<double>(hits) / static_cast<double>(at_bats) : 0; }

double LeagueLine::on_base() const {
    const std::int64_t chances = at_bats + walks + hit_by_pitch + sacrifice_flies;
    return chances > 0 ? static_cast<double>(hits + walks + hit_by_pitch) / static_cast<double>(chances) : 0;
}

double LeagueLine::slugging() const {
    // hits already counts one base for each hit, so a double adds 1 more, a triple 2 and a home
    // run 3. Ten hits with 2 doubles, 1 triple and 1 home run are 10 + 2 + 2 + 3 = 17 bases.
    const std::int64_t bases = hits + doubles + 2 * triples + 3 * home_runs;
    return at_bats > 0 ? static_cast<double>(bases) / static_cast<double>(at_bats) : 0;
}

// -1 stands for no value, either because the count is unknown or because there are no games; the
// table prints it as a dash.
double LeagueLine::per_game(std::int64_t count) const {
    if (count < 0 || team_games <= 0) return -1;
    return static_cast<double>(count) / static_cast<double>(team_games);
}

// Adds up the simulated block of every player on the league's teams. The team cache is loaded at
// the start and freed at the end, and the team pointers are used only in between.
LeagueLine simulated_league_line(ProgramState& state, int league) {
    LeagueLine line;
    // Negative means unknown for these three, so they start at 0 to count as known and be summed
    // directly.
    line.runs = line.stolen_bases = line.errors = 0;
    const UniverseRecord& u = *state.universe;
    line.label = std::to_string(u.season_year.get()) + " " + u.league[league].abbreviation.str();
    load_team_cache(state);
    const LeagueRecord& l = u.league[league];
    for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
        // Slots without a stem hold no team. For the second league the slot gets its league bit
        // before the cache is asked.
        if (l.team_stems[slot].view().empty()) continue;
        const TeamRecord* t = cached_team(state, static_cast<u8>(slot | (league ? LEAGUE_B_BIT : 0)));
        if (!t) continue;
        // A game is counted once for each of its two teams, which is why the table halves this
        // number.
        line.team_games += t->season_record[0] + t->season_record[1] + t->season_record[2] + t->season_record[3];
        for (const PlayerRecord& p : t->block[BLOCK_SIMULATED].player) {
            if (player_is_empty(p)) continue;
            // These counts are kept in two parts per player and both are needed. The three counts
            // below the loop have a single value and would be doubled inside it.
            for (int s = 0; s < 2; ++s) {
                line.at_bats += p.at_bats[s].get();
                line.hits += p.hits[s].get();
                line.doubles += p.doubles[s].get();
                line.triples += p.triples[s].get();
                line.home_runs += p.home_runs[s].get();
                line.walks += p.walks[s].get();
                line.strikeouts += p.strikeouts[s].get();
                line.errors += p.errors[s].get();
            }
            line.hit_by_pitch += p.hit_by_pitch.get();
            line.runs += p.runs.get();
            line.stolen_bases += p.stolen_bases.get();
        }
    }
    free_team_cache(state);
    return line;
}

// Finds which real league to compare with: the league's own id when it names a real league of that
// season, otherwise a stand-by chosen by its place in the universe. An empty string means no
// match, and real_league_line then finds nothing.
std::string real_league_of(const UniverseRecord& u, int league, const std::vector<LeagueSeason>& seasons) {
    const int year = u.season_year.get();
    auto has = [&](const std::string& id) {
        return std::any_of(seasons.begin(), seasons.end(),
                           [&](const LeagueSeason& s) { return s.year == year && s.league == id; });
    };
    // A league of a real season carries its id and its name (a generated
    // league's own abbreviation, "FL" and the like, names no real league).
    const std::string own = upper(u.league[league].abbreviation.str());
    if (!own.empty() && has(own) && u.league[league].name.str() == historical_league_name(own)) return own;
    // The order is the preference. For 1873 the first league finds no NL and takes NA; for 1885
    // the second finds no AL and takes AA.
    for (const char* id : league == 0 ? std::array<const char*, 2>{"NL", "NA"} : std::array<const char*, 2>{"AL", "AA"})
        if (has(id)) return id;
    return {};
}

std::optional<LeagueLine> real_league_line(const std::vector<LeagueSeason>& seasons, int year,
                                           const std::string& league) {
    for (const LeagueSeason& s : seasons) {
        if (s.year != year || s.league != league) continue;
        LeagueLine line;
        line.label = std::to_string(year) + " " + league;
        line.team_games = s.team_games;
        line.at_bats = s.at_bats;
        line.hits = s.hits;
        line.doubles = s.doubles;
        line.triples = s.triples;
        line.home_runs = s.home_runs;
        line.walks = s.walks;
        line.strikeouts = s.strikeouts;
        // Unknown hit-by-pitch and sacrifice-fly counts become 0 because on_base adds them into
        // its sums, where -1 would distort the result.
        line.hit_by_pitch = s.hit_by_pitch.value_or(0);
        line.sacrifice_flies = s.sacrifice_flies.value_or(0);
        // These three stand alone in their columns, so -1 can carry the unknown through to a dash.
        line.runs = s.runs.value_or(-1);
        line.stolen_bases = s.stolen_bases.value_or(-1);
        line.errors = s.errors.value_or(-1);
        return line;
    }
    return std::nullopt;
}

// Prints three rows: simulated, real, and simulated minus real. The heading and the rows walk the
// same column table, so a new column needs one entry there and nothing else.
std::string format_fidelity_table(const LeagueLine& sim, const LeagueLine& real) {
    struct Column {
        const char* name;
        double (*value)(const LeagueLine&);
        bool rate;  // a batting rate (three decimals) or a count per team-game (two)
    };
    static const Column columns[] = {
        {"BA", [](const LeagueLine& l) { return l.average(); }, true},
        {"OBP", [](const LeagueLine& l) { return l.on_base(); }, true},
        {"SLG", [](const LeagueLine& l) { return l.slugging(); }, true},
        {"R/G", [](const LeagueLine& l) { return l.per_game(l.runs); }, false},
        {"HR/G", [](const LeagueLine& l) { return l.per_game(l.home_runs); }, false},
        {"BB/G", [](const LeagueLine& l) { return l.per_game(l.walks); }, false},
        {"SO/G", [](const LeagueLine& l) { return l.per_game(l.strikeouts); }, false},
        {"SB/G", [](const LeagueLine& l) { return l.per_game(l.stolen_bases); }, false},
        {"E/G", [](const LeagueLine& l) { return l.per_game(l.errors); }, false},
    };
    std::string out = "                  games";
    char cell[64];
    for (const Column& c : columns) {
        std::snprintf(cell, sizeof cell, "%7s", c.name);
        out += cell;
    }
    out += '\n';
    auto row = [&](const char* what, const LeagueLine* line, bool gap) {
        // line is null for the gap row, so the simulated line is used to fill a cell that row then
        // discards. Halving turns team-games into games: 14 teams of 162 games are 2268
        // team-games, or 1134 games.
        std::snprintf(cell, sizeof cell, "  %-10s %9lld", what,
                      static_cast<long long>(gap ? sim.team_games / 2 : line->team_games / 2));
        out += gap ? std::string("  gap                 ") : std::string(cell);
        for (const Column& c : columns) {
            const double a = c.value(gap ? sim : *line);
            const double b = gap ? c.value(real) : 0;
            // A rate with no at bats is 0 and not negative, so the sign alone would not show that
            // the real line is missing. Testing its team_games gives the gap row dashes instead of
            // repeating the simulated rates.
            if (a < 0 || (gap && (b < 0 || real.team_games <= 0))) {
                std::snprintf(cell, sizeof cell, "%7s", "-");
            } else if (gap) {
                std::snprintf(cell, sizeof cell, c.rate ? "%+7.3f" : "%+7.2f", a - b);
            } else {
                std::snprintf(cell, sizeof cell, c.rate ? "%7.3f" : "%7.2f", a);
            }
            out += cell;
        }
        out += '\n';
    };
    row("simulated", &sim, false);
    row("real", &real, false);
    row("gap", nullptr, true);
    return out;
}

// Plays the season run.runs times, each in a freshly made work directory, adds the league lines of
// the runs together, and sets each sum beside the real league-season. An empty universe_dir means
// the universes are generated; otherwise copies of the given one are played.
bool fidelity_report(const FidelityRun& run, std::string& report, std::string& error) {
    const auto& totals = repository_totals();
    if (totals.empty()) {
        error = "the league totals table cannot be read";
        return false;
    }
    fs::path source_program;
    std::string universe;
    if (!run.universe_dir.empty() && !locate_universe(run.universe_dir, source_program, universe, error)) return false;

    std::array<LeagueLine, 2> simulated;
    std::array<bool, 2> present = {false, false};
    std::array<std::string, 2> real_ids;
    int year = run.options.season_year;
    const fs::path work = run.dir / "run";
    for (int r = 0; r < run.runs; ++r) {
        SeasonRunOptions options = run.options;
        // Runs differ by their seed alone: a base of 5 with three runs uses 5, 6 and 7, so a
        // single run can be repeated on its own.
        options.seed = run.options.seed + static_cast<std::uint32_t>(r);
        std::error_code ec;
        // Clears what the run before left behind, so its played season cannot leak into this one.
        fs::remove_all(work, ec);
        ProgramState state;
        state.headless = true;
        if (run.universe_dir.empty()) {
            if (!prepare_generated_season(state, work, options, error)) return false;
        } else {
            // Each run plays a fresh copy of the universe.
            const fs::path from = teams_directory(source_program) / lower(universe);
            // The lower-case name is tried first. On a case-sensitive file system the directory
            // may be spelled otherwise, so the scan looks for the real spelling; the copy is in
            // lower case either way.
            fs::path source = from;
            if (!fs::is_directory(source, ec)) {
                for (const auto& e : fs::directory_iterator(teams_directory(source_program), ec))
                    if (lower(e.path().filename().string()) == lower(universe)) source = e.path();
            }
            fs::create_directories(work / "teams30", ec);
            fs::copy(source, work / "teams30" / lower(universe), fs::copy_options::recursive, ec);
            // This reports a failed copy; the check comes straight after it because later calls
            // reuse ec.
            if (ec) {
                error = "the universe cannot be copied: " + ec.message();
                return false;
            }
            if (!prepare_universe_season(state, work, universe, options, error)) return false;
        }
        const UniverseRecord& u = *state.universe;
        year = u.season_year.get();
        play_season_headless(state, u.last_regular_day.get());
        for (int l = 0; l < 2; ++l) {
            if (league_team_count(state.universe->league[l]) == 0) continue;
            const LeagueLine line = simulated_league_line(state, l);
            // The first run sets the label and the real league to compare with; later runs only
            // add their counts. Rates per team-game stay right because team_games grows with them.
            if (!present[l]) {
                simulated[l] = line;
                real_ids[l] = real_league_of(*state.universe, l, totals);
            } else {
                simulated[l].add(line);
            }
            present[l] = true;
        }
    }
    std::error_code ec;
    // The lines are already in memory, so the work directory can go before the report is written.
    fs::remove_all(work, ec);

    report.clear();
    for (int l = 0; l < 2; ++l) {
        if (!present[l]) continue;
        const auto real = real_league_line(totals, year, real_ids[l]);
        report += "League " + std::string(1, static_cast<char>('A' + l)) + " (" + simulated[l].label + ") against " +
                  (real ? real->label : std::string("no real season")) + ", " + std::to_string(run.runs) +
                  (run.runs == 1 ? " run" : " runs") + ", per team-game:\n";
        if (real) {
            report += format_fidelity_table(simulated[l], *real);
        } else {
            // No real season matches. The three counts are marked unknown so that the real row
            // shows dashes for them.
            LeagueLine none;
            none.runs = none.stolen_bases = none.errors = -1;
            report += format_fidelity_table(simulated[l], none);
        }
    }
    return true;
}

}  // namespace vb
