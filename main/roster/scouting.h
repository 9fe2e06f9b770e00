// Scouting: the eleven scouting weights that tell a club's scouts where to
// look for new prospects, and the scout's report on a prospect before a cut.
//
// The weights are team bytes +277..+287 (ManagerRecord +28..+38), each
// 0..100, by position class: 0..2 pitchers of workload class above 5, 3 to 5
// and below 3; 3..5 left, centre and right field; 6..10 catcher, first,
// second and third base, shortstop. They need not sum to 100 in the record;
// every use rescales a copy. The computer recomputes the weights of the
// clubs it manages each year from the strength of their rosters.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "generic/random.h"
#include "generic/records.h"
#include "generic/state.h"

namespace vb {

constexpr int SCOUTING_WEIGHTS = 11;

// Rescales the weights to sum to exactly 100: each becomes weight x 100 /
// sum (a sum of 0 counts as 1), then random weights below 100 gain one while
// the sum is short and random weights above 0 lose one while it is over.
void normalize_scouting_weights(Random& rng, std::span<u8, SCOUTING_WEIGHTS> weights);
void normalize_scouting_weights(Random& rng, TeamRecord& team);

// The position class of a player by his ratings in force: the position byte
// of a batter, the role code 16, 17 or 18 of a pitcher (16 for a workload
// class of 6 or more with more than 100 innings, 17 for a class above 2 or
// fewer than 25 innings, else 18).
int position_class(const PlayerRecord& in_force);

// Scouting-weight index of a position class; -1 for a class outside the
// table (the designated hitter, the position groups).
int scouting_index_of_class(int position_class);

// The weights the computer gives a club: per class the count n, the best
// prospect score m and the sum S over the players whose simulated-season
// record is named; strength S for the two starter classes, m + (S - m) /
// (3n + 1) for the others; weight 100 - min(99, strength x 100 / D) with D =
// 650, 1040 and 140 for the rest. A player of a class outside the table
// counts for the class of the player before him (the first class for the
// first player).
std::array<u8, SCOUTING_WEIGHTS> computer_scouting_weights(const TeamRecord& team);

// Every loaded, computer-managed (+48 = 0) cached team gets the computer's
// weights; the team is marked changed.
void scout_minors_for_computer_teams(ProgramState& state);

// ---------------------------------------------------------------------------
// The scout's report: two remarks and a verdict for a prospect's ratings
// record, chosen with two draws. jitter is the report jitter the call-up
// screen draws when it is set up, so the report stays the same while that
// screen is open.

struct CutReport {
    std::array<std::string, 3> lines;
};
CutReport cut_report_lines(Random& rng, const TeamRecord& team, const PlayerRecord& ratings,
                           std::uint32_t jitter);

// The single remarks. The 1..12 ratings are jittered as the report reads
// them; the walk and strikeout remarks read the batter's own rates (+90/+92
// and +94/+96).
std::string control_remark(const PlayerRecord& p, std::uint32_t jitter);
std::string fastball_remark(const PlayerRecord& p, std::uint32_t jitter);
std::string pickoff_remark(const PlayerRecord& p, std::uint32_t jitter);
std::string second_pitch_remark(const PlayerRecord& p, std::uint32_t jitter);
std::string walks_remark(const PlayerRecord& p);
std::string strikeouts_remark(const PlayerRecord& p);
std::string speed_remark(const PlayerRecord& p);
std::string arm_remark(const PlayerRecord& p);
std::string range_remark(const PlayerRecord& p);
std::string power_remark(const PlayerRecord& p, std::uint32_t jitter);
std::string verdict_remark(int prospect_score, std::uint32_t jitter);

// Name of a second-pitch kind (+227 low nibble): 4 "SLIDER" .. 11 "PALM BALL";
// other kinds read "PITCH".
std::string pitch_kind_name(int kind);

}  // namespace vb
