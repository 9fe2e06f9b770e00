// The program's state: the records the league program keeps in memory at once.
//
// One ProgramState takes the place of the handful of global pointers of the
// original design (current universe, leagues, system record, user team, team
// cache, stadiums). It is created at start-up and passed by reference, so
// tests can build several side by side.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "generic/random.h"
#include "generic/records.h"
#include "generic/screen_states.h"
#include "platform/dosfs.h"

namespace vb {

struct GameState;
struct ScreenRunner;

constexpr int TEAM_CACHE_SLOTS = 60;

// A team record the program works on: a buffer of its own, or another record
// it is pointed at (a team of the cache).
class TeamBuffer {
public:
    TeamBuffer() : owned_(std::make_unique<TeamRecord>()), team_(owned_.get()) {}
    TeamRecord* get() const { return team_; }
    TeamRecord& operator*() const { return *team_; }
    TeamRecord* operator->() const { return team_; }
    // Works on record from now on; null returns to the own buffer.
    void point_at(TeamRecord* record) { team_ = record ? record : owned_.get(); }
    bool uses_own_buffer() const { return team_ == owned_.get(); }

private:
    std::unique_ptr<TeamRecord> owned_;
    TeamRecord* team_;
};

struct ProgramState {
    // Directories: the program's own (where teams30\, system.30 and game.30
    // live) and the CD root (a directory on Linux).
    std::filesystem::path program_dir = ".";
    std::filesystem::path cd_root;
    // The other product's CD that ballparks are imported from: a directory
    // of its own, set like the CD root (empty: none is there).
    std::filesystem::path import_cd_root;
    // The listings of the directories names are looked up in (a kept listing
    // is checked against the directory before use, so keeping it is not a
    // change of the state).
    mutable DosDirectoryCache directories;

    Random rng;

    std::unique_ptr<SystemRecord> system;
    std::unique_ptr<UniverseRecord> universe;
    HardwareConfig hardware{};

    // Team cache: slot s (0..29) holds league A's slot s, 30 + s league B's.
    std::array<std::unique_ptr<TeamRecord>, TEAM_CACHE_SLOTS> team_cache;
    std::array<bool, TEAM_CACHE_SLOTS> team_changed{};

    // Stadium table: slot i for entry i of the stadium code table.
    std::array<std::unique_ptr<StadiumRecord>, STADIUM_SLOTS> stadiums;

    // The user's team buffer and the two game team buffers.
    std::unique_ptr<TeamRecord> user_team = std::make_unique<TeamRecord>();
    // The game's two teams: their own buffers, or the team cache's records
    // while the season plays (point_at), so a game is played in place.
    TeamBuffer home_team;
    TeamBuffer visiting_team;

    // The game record while a game is set up, simulated or posted (empty
    // otherwise; main/engine/gamerec.h). Shared ownership lets this header
    // name the record without its layout.
    std::shared_ptr<GameState> game;
    // League views of the current game: the home and visiting teams' leagues
    // inside the universe record (select_game_team_buffers).
    LeagueRecord* home_league = nullptr;
    LeagueRecord* visiting_league = nullptr;
    // Fence distances of the current game's park, left field to right field,
    // in feet (written by the park set-up, read by the pitch outcome model).
    std::array<int, 5> park_fences = {330, 370, 410, 370, 330};

    // Set while the add-teams screens read teams from the CD's universe copy.
    bool source_on_cd = false;

    // Block a team statistics screen shows (0 historical, 1 simulated, 2 career).
    int shown_stat_block = 0;

    // How the program ends on an unrecoverable condition. The default prints
    // the system's message and exits with status 8; tests replace it with one
    // that throws. It must not return.
    std::function<void(const std::string& text, bool out_of_memory)> fatal_handler;

    // Set for a run without a user at the terminal: the fatal exits then do
    // not wait for a key before they end the program.
    bool headless = false;

    // The engine's shortcuts (kept counts of fit players at game set-up, the
    // remembered pitcher rates and batter weights of the pitch outcome) are
    // used while this is set; tests clear it to play the same games the long
    // way and compare the records byte for byte.
    bool engine_caches = true;

    // A unit of writes of a play stretch (generic/files.h begin_file_unit):
    // while it is open, post-season copies and special-game records are held
    // here by host path, whole, until the team cache is flushed with them.
    bool file_unit_open = false;
    std::map<std::filesystem::path, std::vector<u8>> held_files;

    // Tests only: asked after every step of a flush (a temporary written,
    // the commit list written, a rename, the list removed); true stops the
    // flush there as if the process had been killed: what is on disk stays
    // and FileUnitStopped (generic/files.h) is thrown.
    std::function<bool()> file_fault;

    // Free space of the program directory's drive, in bytes; tests replace it.
    std::function<bool(std::uint64_t& free_bytes)> free_space_provider;

    // The screen runner of an interactive run (null in headless tools): the
    // screens' callbacks reach the kit, the menu bar and the sound through it.
    ScreenRunner* runner = nullptr;

    // The working state of every screen family shown for this program state
    // (generic/screen_states.h); reset when the shell switches to another
    // universe (not on every reload: a screen may reload the universe while
    // it still works on its lists).
    ScreenStates screens;

    LeagueRecord& league_a() { return universe->league[0]; }
    LeagueRecord& league_b() { return universe->league[1]; }
};

// Cache slot of a team code: (code & 0x1F), plus 30 with bit 0x20. Codes at or
// above 0x40 (all-star teams, no team) and league slots 30 and 31, which no
// league has, have no cache slot: -1.
inline int cache_slot_of(u8 code) {
    if (code >= 0x40 || (code & 0x1F) >= LEAGUE_TEAMS) return -1;
    return (code & 0x1F) + ((code & LEAGUE_B_BIT) ? 30 : 0);
}

}  // namespace vb
