// The on-field game stand-in in its window: the two teams, the line score
// filled in half inning by half inning as the game is played, the final
// score and a key to go on.
#pragma once

#include <optional>

#include "standins/onfield_game.h"
#include "standins/standin_window.h"

namespace vb {

inline constexpr std::string_view FIELD_TITLE = "ON THE FIELD";
inline constexpr std::string_view FIELD_CHOICES = "P  PLAY IT     S  SAVE IT FOR LATER     A  ABANDON IT";

// The line score of the loaded game (state.game) as far as it is played: an
// inning's runs once its half is over, and "X" for the home half that is not
// played because the home side leads after the visitors' last.
LineScoreView field_line_score(const ProgramState& state);

// The whole stand-in in the window. Without a choice it is asked in the
// window (P, S or A; Return, a click or closing the window plays). Each half
// inning played is shown for half_inning_ms; a key or a click meanwhile
// plays the rest at once. The outcome is the one run_on_field_game gives.
FieldOutcome run_on_field_window(StandinWindow& window, ProgramState& state, std::optional<FieldChoice> choice,
                                 int half_inning_ms = 150);

}  // namespace vb
