// Whole general managers' challenge seasons played headless: the year-end work
// that follows the champion, and the roll-over's ageing and retirements in
// between two seasons, checked against the teams' own files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "generic/files.h"
#include "generic/stats.h"
#include "generic/value_scores.h"
#include "main/season/newseason_rules.h"
#include "main/season/postseason.h"
#include "main/season/seasonbuild.h"
#include "main/stats/yearend.h"
#include "tools/lib/disc_records.h"
#include "tools/lib/seasonrun.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

fs::path temp_dir(const char* stem) {
    std::string templ = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    EXPECT_NE(::mkdtemp(templ.data()), nullptr);
    return templ;
}

std::string read_text(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string name_of(const PlayerRecord& p) { return p.first_name.str() + " " + p.last_name.str(); }

// The award winners recomputed the long way: every candidate of a kind in
// team and player order, then the first of the best (for the rookies, when
// no one scores above 0, the last rookie).
struct Candidate {
    std::string name, abbreviation;
    std::int32_t value;
};

AwardRecord brute_force_award(ProgramState& state, int league, int kind) {
    const UniverseRecord& u = *state.universe;
    std::vector<Candidate> all;
    for (int s = 30 * league; s < 30 * league + 30; ++s) {
        const TeamRecord* t = state.team_cache[static_cast<std::size_t>(s)].get();
        if (!t || !team_is_loaded(*t)) continue;
        const int wins = t->season_record[0] + t->season_record[1];
        const int losses = t->season_record[2] + t->season_record[3];
        if (kind == AWARD_MANAGER) {
            PlayerRecord sum{};
            sum_team_player_stats(*t, BLOCK_SIMULATED, sum);
            const auto avg = batting_average(sum, 2);
            all.push_back({t->manager.name.str(), t->abbreviation.str(),
                           avg ? static_cast<std::int32_t>(wins * 1000 / avg) : 0});
            continue;
        }
        for (const PlayerRecord& p : t->block[BLOCK_SIMULATED].player) {
            if (p.last_name.c[0] == 0) continue;
            std::int32_t v = 0;
            bool candidate = true;
            switch (kind) {
                case AWARD_MVP: candidate = wins >= losses; v = player_season_score(p); break;
                case AWARD_PITCHER: candidate = p.position == 0; v = pitcher_season_score(p); break;
                case AWARD_ROOKIE: candidate = p.experience == 0; v = std::max(0, player_season_score(p)); break;
                case AWARD_BATTING: {
                    const int games = u.games_per_team ? u.games_per_team : 162;
                    candidate = p.position != 0 && plate_appearances(p, 2) >= static_cast<stat_t>(games * 31 / 10);
                    v = static_cast<std::int32_t>(batting_average(p, 2));
                    break;
                }
                case AWARD_HOME_RUNS: v = static_cast<std::int32_t>(home_runs(p, 2)); break;
                case AWARD_STOLEN_BASES: v = p.stolen_bases.get(); break;
                default: v = p.wins.get(); break;
            }
            if (candidate) all.push_back({name_of(p), t->abbreviation.str(), v});
        }
    }
    AwardRecord r{};
    std::int32_t best = 0;
    for (const Candidate& c : all) best = std::max(best, c.value);
    const Candidate* winner = nullptr;
    if (best > 0) {
        for (const Candidate& c : all)
            if (c.value == best) { winner = &c; break; }
    } else if (kind == AWARD_ROOKIE && !all.empty()) {
        winner = &all.back();
    }
    if (winner) {
        r.value = static_cast<std::uint32_t>(winner->value);
        r.abbreviation.set(winner->abbreviation);
        r.name.set(winner->name);
    }
    return r;
}

class ChallengeSeasons : public ::testing::Test {
protected:
    fs::path dir;
    ProgramState state;
    int first_year = 0;

    void SetUp() override {
        dir = temp_dir("vb-challenge");
        state.headless = true;
        state.fatal_handler = [](const std::string& text, bool) { throw std::runtime_error(text); };
        SeasonRunOptions options;
        options.seed = 7;
        options.games = 24;
        options.teams = {6, 6};
        options.divisions = {{{6, 0, 0}, {6, 0, 0}}};
        std::string error;
        ASSERT_TRUE(prepare_generated_season(state, dir, options, error)) << error;
        state.universe->gm_challenge = 1;
        first_year = state.universe->season_year.get();
        // The challenge's start copies the template record book.
        const auto repository = fs::path(__FILE__).parent_path().parent_path().parent_path();
        const std::vector<u8> book = make_record_book_template(read_text(repository / "data" / "records_set.csv"));
        ASSERT_EQ(book.size(), 2444u);
        std::ofstream(dir / "teams30" / "season" / "records.use", std::ios::binary)
            .write(reinterpret_cast<const char*>(book.data()), static_cast<std::streamsize>(book.size()));
        // The generated clubs are young: the first player of each is made a
        // veteran past the age at which everyone retires, with a career of a
        // hall-of-fame hitter; in every other club he has played 9 seasons
        // only, too few for the hall.
        load_team_cache(state);
        int veteran = 0;
        for (const auto& t : state.team_cache) {
            if (!t) continue;
            for (PlayerBlock& b : t->block) {
                b.player[0].age = 52;
                b.player[0].experience = veteran % 2 ? 8 : 13;  // one more at the roll-over
            }
            ++veteran;
            PlayerRecord& career = t->block[BLOCK_CAREER].player[0];
            career.at_bats[0] = 8000;
            career.hits[0] = 2600;
            career.home_runs[0] = 450;
            career.walks[0] = 1200;
        }
        flush_team_cache(state);
        free_team_cache(state);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path file(const char* name) const { return dir / "teams30" / "season" / name; }

    void play_to_champion() {
        ASSERT_EQ(play_season_headless(state, 0xFFFF), 256);
        ASSERT_NE(state.universe->league[0].postseason[SLOT_CHAMPION], EMPTY_SLOT);
    }

    // The awards file against the teams as they were written at the year-end.
    void expect_awards_match_the_teams() {
        ASSERT_EQ(fs::file_size(file("awards.sea")), 780u);
        load_team_cache(state);
        for (int league = 0; league < 2; ++league)
            for (int kind = 0; kind < AWARD_KINDS; ++kind) {
                const AwardRecord want = brute_force_award(state, league, kind);
                const AwardRecord got = read_award(state, kind + 8 * league);
                EXPECT_EQ(got.name.str(), want.name.str()) << "league " << league << " kind " << kind;
                EXPECT_EQ(got.abbreviation.str(), want.abbreviation.str()) << "league " << league << " kind " << kind;
                EXPECT_EQ(got.value.get(), want.value.get()) << "league " << league << " kind " << kind;
            }
        for (int n = 16; n < AWARD_RECORDS; ++n) EXPECT_EQ(read_award(state, n).name.str(), "");
        free_team_cache(state);
    }

    // The season records set in `year`: held by a player of the named team
    // whose season line has the value, or by one who has retired since.
    void expect_season_records_held(int year, const std::set<std::string>& retired) {
        load_team_cache(state);
        for (int kind = 0; kind < RECORD_KINDS; ++kind) {
            RecordBookEntry e{};
            ASSERT_EQ(read_record_entry(state, e, kind), 1);
            if (e.year.get() != year) continue;
            bool found = false;
            for (const auto& t : state.team_cache) {
                if (!t || t->name.str() != e.team.str()) continue;
                for (int s = 0; s < TEAM_PLAYERS; ++s) {
                    const auto i = static_cast<std::size_t>(s);
                    if (name_of(t->block[BLOCK_HISTORICAL].player[i]) != e.holder.str()) continue;
                    found = found || record_kind_value(t->block[BLOCK_SIMULATED].player[i], kind) ==
                            static_cast<std::uint32_t>(e.value.get());
                }
            }
            EXPECT_TRUE(found || retired.count(e.holder.str())) << "record " << kind << " " << e.holder.str();
            EXPECT_NE(e.previous_holder.str(), "") << kind;
        }
        free_team_cache(state);
    }

    // The roll-over's part of this work: ageing, the new year, the retired
    // list emptied and filled. A retiring player's slot gets a stand-in for
    // the generated newcomer: a new name and no seasons played.
    std::set<std::string> roll_over() {
        load_team_cache(state);
        age_all_players(state);
        UniverseRecord& u = *state.universe;
        u.season_year = u.season_year.get() + 1;
        delete_retired_list(state);
        RetirementServices services;
        services.is_hall_candidate = [](const PlayerRecord& p) {
            return p.experience >= 10 && player_award_score(p) >= 1000 ? 1 : 0;
        };
        int newcomers = 0;
        services.replace_player = [&newcomers](ProgramState&, TeamRecord& t, int slot) {
            const std::string last = "NEWCOMER" + std::to_string(newcomers++);
            for (PlayerBlock& b : t.block) {
                PlayerRecord& p = b.player[static_cast<std::size_t>(slot)];
                p.last_name.set(last);
                p.experience = 0;
                p.age = 22;
            }
        };
        retire_players(state, services);
        flush_team_cache(state);
        free_team_cache(state);
        std::set<std::string> retired;
        for (const RetiredEntry& e : read_retired_list(state)) retired.insert(e.name.str());
        return retired;
    }

    void build_next_season() {
        NewSeasonChoice choice = initial_new_season_choice(*state.universe);
        set_kind_defaults(*state.universe, 3, choice);
        choice.kind = 3;
        choice.games.value = 24;
        SeasonServices services;
        services.start_playoffs_if_done = [](ProgramState& s) { return start_playoffs_if_done(s); };
        services.reload_user_team = [](ProgramState&) { return 0; };
        const SeasonBuildResult built = build_season(state, choice, services);
        ASSERT_EQ(built.status, SeasonBuildStatus::built);
        state.universe->schedule_kind = 3;
    }
};

TEST_F(ChallengeSeasons, TheYearEndWritesAwardsThatMatchTheSeasonLines) {
    play_to_champion();
    expect_awards_match_the_teams();
    ASSERT_EQ(fs::file_size(file("records.use")), 2444u);
    expect_season_records_held(first_year, {});
    // One season in every manager's history.
    load_team_cache(state);
    for (const auto& t : state.team_cache) {
        if (!t) continue;
        EXPECT_EQ(t->manager.seasons.get(), 1u) << t->name.str();
        EXPECT_EQ(t->manager.best_season[0], t->season_record[0] + t->season_record[1]) << t->name.str();
        EXPECT_EQ(t->manager.best_season[0], t->manager.worst_season[0]) << t->name.str();
    }
    free_team_cache(state);
}

TEST_F(ChallengeSeasons, TwoSeasonsInARowKeepEveryFileConsistentWithTheTeams) {
    play_to_champion();
    const std::set<std::string> retired = roll_over();
    EXPECT_FALSE(retired.empty());
    // The retired players are off their teams; the hall holds retired ones.
    load_team_cache(state);
    for (const RetiredEntry& e : read_retired_list(state)) {
        for (const auto& t : state.team_cache) {
            if (!t || t->name.str() != e.team.str()) continue;
            for (const PlayerRecord& p : t->block[BLOCK_HISTORICAL].player)
                EXPECT_NE(name_of(p), e.name.str()) << t->name.str();
        }
    }
    free_team_cache(state);
    const std::vector<HallOfFameEntry> hall = read_hall_of_fame(state);
    EXPECT_EQ(hall.size(), 6u);  // the veterans of 14 seasons, not those of 9
    for (const HallOfFameEntry& h : hall) {
        EXPECT_TRUE(retired.count(h.name.str())) << h.name.str();
        EXPECT_GE(h.years_played, 10);
        EXPECT_GE(h.induction_season.get(), first_year + 6);
        EXPECT_LE(h.induction_season.get(), first_year + 10);
    }

    build_next_season();
    play_to_champion();
    expect_awards_match_the_teams();
    expect_season_records_held(first_year + 1, {});
    expect_season_records_held(first_year, retired);
    // The hall is pruned, never emptied, at the year-end; the retired list
    // is the roll-over's.
    EXPECT_EQ(read_hall_of_fame(state).size(), hall.size());
    EXPECT_EQ(read_retired_list(state).size(), retired.size());
    load_team_cache(state);
    for (const auto& t : state.team_cache) {
        if (!t) continue;
        EXPECT_EQ(t->manager.seasons.get(), 2u) << t->name.str();
        EXPECT_GE(t->manager.best_season[0], t->manager.worst_season[0]) << t->name.str();
        EXPECT_GE(t->manager.worst_season[1], t->season_record[2] + t->season_record[3]) << t->name.str();
    }
    free_team_cache(state);
}

}  // namespace
}  // namespace vb
