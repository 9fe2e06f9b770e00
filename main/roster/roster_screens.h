// The roster-work screens of a season: the call-up screens for batters (46)
// and pitchers (47), the scout's report before a cut (73), the scouting
// emphasis (48) and the trades between two teams (57).
//
// A computer-managed team (team byte +48 = 0) cannot be chosen on these
// screens: "THAT TEAM IS COMPUTER MANAGED." Here the byte is read as the
// manager mode; the rotation and starting-pitcher screens read the same byte
// as the era class (1 the early era).
#pragma once

#include <cstdint>
#include <string_view>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int BATTER_CALLUP_SCREEN = 46;
constexpr int PITCHER_CALLUP_SCREEN = 47;
constexpr int SCOUTING_SCREEN = 48;
constexpr int TRADE_SCREEN = 57;
constexpr int CUT_REPORT_SCREEN = 73;

// The overlay the call-up screens give the cut report, and where it stands.
constexpr int CUT_REPORT_OVERLAY = 15;
constexpr int CUT_REPORT_X = 136;
constexpr int CUT_REPORT_Y = 110;

inline constexpr std::string_view COMPUTER_MANAGED_TEXT = "THAT TEAM IS COMPUTER MANAGED.";

inline bool team_is_computer_managed(const TeamRecord& team) { return team.era_class == 0; }

const ScreenDescriptor& batter_callup_screen();   // 46
const ScreenDescriptor& pitcher_callup_screen();  // 47
const ScreenDescriptor& scouting_screen();        // 48
const ScreenDescriptor& trade_screen();           // 57
const ScreenDescriptor& cut_report_screen();      // 73

// The key callbacks of the screens the menus run by number.
int handle_trade_screen_key(ProgramState& state, int event);
int handle_scouting_screen_key(ProgramState& state, int event);

// Trades: the two teams of system.30 +106 and +107 (chosen by the Manager
// menu first), loaded from their files. A computer-managed one is refused
// with the message and the choice is forgotten. Returns the screen's result.
int run_trades(ProgramState& state);

// The batter call-up screen for the user's team (the Manager menu has loaded
// it into the edited-team record); a computer-managed team is refused with
// the message. Returns the last screen's result.
int enter_batter_callup(ProgramState& state);
int show_pitcher_callup(ProgramState& state);

// The scout's report on a prospect (his ratings record) over the current
// screen with the overlay picture at (136, 110): 256 for "CUT", 257 for
// "KEEP", or a menu command. jitter is the report jitter the batter call-up
// screen drew when it was set up, so a report stays the same while it is
// open.
int show_cut_report(ProgramState& state, const TeamRecord& team, const PlayerRecord& player, int overlay,
                    std::uint32_t jitter);

// The scouting emphasis of the first user-managed team (first league, then
// second, in slot order); a message when there is none.
int run_scouting(ProgramState& state);

}  // namespace vb
