/*
 * Puts schedule entries, players, teams and the system record into their blank or default state,
 * and answers small lookups on leagues, player slots and ballparks. The builders zero the whole
 * record first and then write the values that differ from 0, so the wipe must stay ahead of every
 * assignment. Where 0 would read as a real team or list place, they store 255 instead.
 */
#include "generic/records.h"

#include <cctype>
#include <cstring>

namespace vb {

void blank_schedule_entry(ScheduleEntry& e) {
    std::memset(&e, 0, sizeof e);
    e.day = NO_DAY;
    e.visitor = NO_TEAM;
    e.home = NO_TEAM;
}

// Compares addresses, so l must be a reference into u itself; a copy of league B would give 0.
int league_index(const UniverseRecord& u, const LeagueRecord& l) {
    return &l == &u.league[1] ? 1 : 0;
}

// "EMPTY" in any case. Setting bit 5 of a byte folds exactly 'E'/'e' onto
// 'e' (and so on for each letter of the word) and nothing else onto it, so
// the comparison is the case-blind one without a locale call per letter.
bool player_is_empty(const PlayerRecord& p) {
    const char* c = p.last_name.c;
    if (c[0] == 0) return true;
    const auto folded = [](char ch) { return static_cast<unsigned char>(ch) | 0x20u; };
    // The sixth byte is tested unfolded and must end the word, so "EMPTYS" counts as a real name.
    return folded(c[0]) == 'e' && folded(c[1]) == 'm' && folded(c[2]) == 'p' && folded(c[3]) == 't' &&
           folded(c[4]) == 'y' && c[5] == 0;
}

void clear_player_record(PlayerRecord& p) {
    // Saved before the wipe, because the position decides which defaults follow. The wipe also
    // clears team_code to 0, which is not NO_TEAM.
    const u8 position = p.position;
    std::memset(&p, 0, sizeof p);
    p.position = position;
    p.second_position = position;
    set_player_speed(p, 7);
    p.nibbles57 = 0x77;
    set_lo_nibble(p.fourth_pitch, 4);
    const bool pitcher = position == POS_P;
    const int hitting = pitcher ? 1 : 7;   // power, hit-and-run, streak, clutch, day/night
    const int pitching = pitcher ? 7 : 1;  // control, velocity, endurance, the pitch nibbles
    p.power = hitting;
    p.hit_and_run = hitting;
    p.streak = hitting;
    p.clutch = hitting;
    p.day_night = hitting;
    p.bunt = 7;
    p.arm = pitcher ? 9 : 7;
    p.range = 7;
    p.control = pitching;
    p.velocity = pitching;
    p.endurance = pitching;
    // Multiplying by 0x11 puts the same rating in both nibbles: 7 becomes 0x77, 1 becomes 0x11.
    const u8 both = static_cast<u8>(pitching * 0x11);
    p.pitch_clutch_streak = both;
    p.pickoff_day_night = both;
    p.release_fastball = both;
    p.curve_change = both;
    // Only the low nibble is set, so the injury flag in the high one stays clear.
    set_lo_nibble(p.fourth_quality_flags, pitching);
}

void make_new_team(TeamRecord& t) {
    std::memset(&t, 0, sizeof t);
    t.name.set("NEW TEAM");
    t.home_town.set("HOME TOWN");
    t.abbreviation.set("NEW");
    t.stem.set("NEWTEAM");
    for (auto& block : t.block) {
        for (auto& p : block.player) p.team_code = NO_TEAM;
    }
    t.next_starter = 255;
    // Filling by bytes works because these lists are u8 arrays; sizeof covers every split of the
    // two-way charts.
    std::memset(t.rotation, 255, sizeof t.rotation);
    std::memset(t.relievers, 255, sizeof t.relievers);
    std::memset(t.second_relievers, 255, sizeof t.second_relievers);
    t.closer = 255;
    std::memset(t.batting_order, 255, sizeof t.batting_order);
    std::memset(t.positions, 255, sizeof t.positions);
    std::memset(t.bench, 255, sizeof t.bench);
    std::memset(t.reserve_list, 255, sizeof t.reserve_list);
    std::memset(t.manager.scouting_weights, 30, sizeof t.manager.scouting_weights);
    std::memset(t.tendencies, 50, sizeof t.tendencies);
}

void set_players_team_code(TeamRecord& t) {
    for (int i = 0; i < TEAM_PLAYERS; ++i) {
        // Block 0 alone decides occupancy for all five blocks. A slot named "EMPTY" still counts
        // as used here, unlike in player_is_empty.
        if (!player_slot_used(t.block[0].player[i])) continue;
        for (auto& block : t.block) block.player[i].team_code = t.team_code;
    }
}

void default_system_record(SystemRecord& s) {
    std::memset(&s, 0, sizeof s);
    s.current_universe.set("VINTAGE");
    s.game_option_11 = 1;
    s.game_option_12 = 1;
    s.game_option_15 = 1;
    s.game_option_16 = 1;
    s.game_option_17 = 1;
    s.game_option_18 = 1;
    s.game_option_19 = 1;
    s.music = 1;
    s.game_option_21 = 14;
    s.control_mode[0] = 2;
    s.game_option_29 = 1;
    // Team code 0 belongs to slot 0 of the first league, so "no team" has to be written
    // explicitly.
    s.logged_team = NO_TEAM;
    s.mode = MODE_MENU;
    s.reserved96 = 0xFFFF;
    s.config_option_98 = 1;
    s.config_option_99 = 1;
    s.game_option_101 = 3;
    s.config_option_104 = 1;
    s.user_team = NO_TEAM;
    s.trade_teams[0] = NO_TEAM;
    s.trade_teams[1] = NO_TEAM;
}

// The fifteen built-in ballparks, by their file stems in sdms30\.
const std::array<std::string_view, STADIUM_CODES> STADIUM_CODE_TABLE = {
    "fenway", "harbor", "lakeside", "prairie", "canyon", "bayview", "riverfr", "hilltop",
    "summit", "desert", "forest", "meadow", "coastal", "uptown", "dome",
};

int stadium_index(std::string_view code) {
    for (std::size_t i = 0; i < STADIUM_CODE_TABLE.size(); ++i) {
        const auto& c = STADIUM_CODE_TABLE[i];
        // Equal lengths keep code[k] in range below and rule out prefix matches.
        if (c.size() != code.size()) continue;
        bool same = true;
        for (std::size_t k = 0; k < c.size() && same; ++k) {
            // The casts matter: tolower is undefined for negative char values other than EOF.
            same = std::tolower(static_cast<unsigned char>(c[k])) ==
                   std::tolower(static_cast<unsigned char>(code[k]));
        }
        if (same) return static_cast<int>(i);
    }
    // Lies outside the table, so test for it before indexing; "Dome" gives 14, the last valid
    // result.
    return 255;
}

}  // namespace vb
