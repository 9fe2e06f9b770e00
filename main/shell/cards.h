// The player cards: pop-ups over the current screen showing one player of a
// loaded team, the batter card (69), the pitcher card (70) and the fielder
// card (71), whose buttons move between them.
#pragma once

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int BATTER_CARD_SCREEN = 69;
constexpr int PITCHER_CARD_SCREEN = 70;
constexpr int FIELDER_CARD_SCREEN = 71;
constexpr int CARD_OVERLAY_X = 80;
constexpr int CARD_OVERLAY_Y = 40;
// The overlay the player lists give: the batter card's (batpop); the pitcher
// card draws the next one (pitpop), the fielder card the one after (fieldpop).
constexpr int CARD_OVERLAY = 72;

const ScreenDescriptor& batter_card_screen();
const ScreenDescriptor& pitcher_card_screen();
const ScreenDescriptor& fielder_card_screen();

// Opens the pitcher card for a pitcher (block-0 position 0), else the batter
// card, and follows the cards' buttons; 0x4000 after DONE, any other result
// unchanged. The statistics view is as it was on return.
int show_batter_card(ProgramState& state, const TeamRecord& team, int slot, int overlay = CARD_OVERLAY);
int show_pitcher_card(ProgramState& state, const TeamRecord& team, int slot, int overlay = CARD_OVERLAY);
int show_player_card(ProgramState& state, const TeamRecord& team, int slot, int overlay = CARD_OVERLAY);

// The text of element e of a card screen as it is drawn now (tests).
std::string card_text(ProgramState& state, int screen, int element);

}  // namespace vb
