// Small universes, schedules and a program directory for the season tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "generic/records.h"
#include "generic/state.h"
#include "main/era/eras.h"
#include "main/season/schedule.h"

namespace vb::season_test {

namespace fs = std::filesystem;

// A universe with blank schedules, the given division sizes in both the
// header and the league records, and a team stem in every slot the divisions
// cover (league A "A<slot>", league B "B<slot>").
inline std::unique_ptr<UniverseRecord> make_universe(std::initializer_list<int> a, std::initializer_list<int> b,
                                                      int year = 1995) {
    auto u = std::make_unique<UniverseRecord>();
    std::memset(u.get(), 0, sizeof *u);
    u->directory.set("TESTU");
    u->season_year = static_cast<std::uint32_t>(year);
    u->era_year = 1990;
    u->all_star_day = NO_DAY;
    const std::initializer_list<int>* sizes[2] = {&a, &b};
    int leagues = 0;
    for (int l = 0; l < 2; ++l) {
        LeagueRecord& league = u->league[l];
        league.name.set(l == 0 ? "FIRST" : "SECOND");
        for (auto& e : league.schedule) blank_schedule_entry(e);
        std::memset(league.postseason, 255, sizeof league.postseason);
        std::memset(league.standings, 255, sizeof league.standings);
        for (auto& h : league.last_ten) h = 0x4000;
        int d = 0;
        int teams = 0;
        for (int size : *sizes[l]) {
            league.division_sizes[d] = static_cast<u8>(size);
            (l == 0 ? u->division_sizes_a : u->division_sizes_b)[d] = static_cast<u8>(size);
            for (int k = 0; k < size; ++k) {
                const int slot = 10 * d + k;
                league.team_stems[slot].set(std::string(l == 0 ? "A" : "B") + std::to_string(slot));
                league.team_names[slot].set(std::string(l == 0 ? "TEAM A" : "TEAM B") + std::to_string(slot));
            }
            teams += size;
            ++d;
        }
        if (teams > 0) ++leagues;
    }
    u->league_count = static_cast<u8>(leagues);
    return u;
}

// A league with n teams in consecutive slots from 0 (divisions of up to ten).
inline std::unique_ptr<UniverseRecord> make_single_league(int n, int year = 1995) {
    const int d1 = n > 10 ? 10 : n;
    const int d2 = n > 20 ? 10 : (n > 10 ? n - 10 : 0);
    const int d3 = n > 20 ? n - 20 : 0;
    return make_universe({d1, d2, d3}, {0, 0, 0}, year);
}

inline ScheduleEntry game(int day, int visitor, int home, u8 flags = 0) {
    ScheduleEntry e;
    clear_schedule_entry(e);
    e.day = static_cast<std::uint32_t>(day);
    e.visitor = static_cast<u8>(visitor);
    e.home = static_cast<u8>(home);
    e.flags = flags;
    return e;
}

// The used entries of a league's schedule.
inline std::vector<ScheduleEntry> games_of(const LeagueRecord& league) {
    return std::vector<ScheduleEntry>(league.schedule, league.schedule + find_schedule_end(league));
}

inline std::vector<u8> schedule_bytes(const std::vector<ScheduleEntry>& games) {
    std::vector<u8> bytes(games.size() * sizeof(ScheduleEntry));
    if (!games.empty()) std::memcpy(bytes.data(), games.data(), bytes.size());
    return bytes;
}

inline void write_file(const fs::path& path, std::span<const u8> bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct FatalExit {
    std::string text;
};

// A program directory and a CD root under the temporary directory, the
// all-time era averages on the CD (what the league balance reads), the
// universe `make_universe` builds and a team file for every team of it.
class SeasonFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        root_ = fs::temp_directory_path() / ("vb-season-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root_);
        fs::create_directories(prog());
        EraAverages set{};
        for (auto& hand : set.rate) {
            for (auto& cell : hand) {
                for (int i = 0; i < 8; ++i) cell[i] = static_cast<std::uint32_t>(100 + 10 * i);
            }
        }
        const std::vector<EraAverages> sets = {set};
        write_file(root_ / "cd" / "data30" / "atave.stk", encode_era_averages_file(sets));
        state_.cd_root = root_ / "cd";
        state_.program_dir = prog();
        state_.headless = true;
        state_.fatal_handler = [](const std::string& text, bool) { throw FatalExit{text}; };
        state_.system = std::make_unique<SystemRecord>();
        std::memset(state_.system.get(), 0, sizeof *state_.system);
        state_.system->user_team = NO_TEAM;
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path prog() const { return root_ / "prog"; }
    fs::path universe_dir() const { return prog() / "teams30" / "testu"; }

    // Installs the universe and writes a team file for each of its teams.
    void use_universe(std::unique_ptr<UniverseRecord> universe) {
        state_.universe = std::move(universe);
        for (int l = 0; l < 2; ++l) {
            for (int slot = 0; slot < LEAGUE_TEAMS; ++slot) {
                const auto& stem = state_.universe->league[l].team_stems[slot];
                if (!stem.empty()) write_team(stem.str(), static_cast<u8>(slot | (l ? LEAGUE_B_BIT : 0)));
            }
        }
    }

    // A team of three players whose every block carries counters and an
    // injury, and whose header carries a season's record.
    void write_team(const std::string& stem, u8 code) {
        auto team = std::make_unique<TeamRecord>();
        make_new_team(*team);
        team->stem.set(stem);
        team->name.set("TEAM " + stem);
        team->team_code = code;
        team->streak = 3;
        team->last_ten = 0x155;
        team->reserved53 = 7;
        team->season_record[0] = 40;
        team->season_record[3] = 30;
        team->next_starter = 2;
        for (int i = 0; i < 3; ++i) {
            for (int b = 0; b < 5; ++b) {
                PlayerRecord& p = team->block[b].player[i];
                p.position = static_cast<u8>(i == 0 ? POS_P : POS_C + i);
                clear_player_record(p);
                p.last_name.set("PLAYER" + std::to_string(i));
                p.first_name.set("JOE");
                p.birth_year = 1960;
                p.season_year = 1990;
                p.age = 30;
                p.team_code = code;
                p.hands_speed = 0x52;
                p.power = 5 + b;
                p.arm = 6;
                p.condition = 12;
                p.games = 100 + b;
                p.at_bats[0] = 200;
                p.hits[1] = 60;
                p.innings = 500;
            }
        }
        write_file(universe_dir() / (stem + ".t30"),
                   std::span<const u8>(bytes_of(*team), sizeof *team));
    }

    std::unique_ptr<TeamRecord> read_team(const std::string& stem) {
        auto team = std::make_unique<TeamRecord>();
        std::ifstream in(universe_dir() / (stem + ".t30"), std::ios::binary);
        in.read(reinterpret_cast<char*>(bytes_of(*team)), sizeof *team);
        return team;
    }

    fs::path root_;
    ProgramState state_;
};

}  // namespace vb::season_test
