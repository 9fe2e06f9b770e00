// The fantasy draft stand-in in its window: what it can do instead of a
// draft, the user's choice (S to start a general-manager challenge, C to go
// back without one) and then what it did, with a key to go on.
#pragma once

#include <optional>

#include "standins/draft_standin.h"
#include "standins/standin_window.h"

namespace vb {

inline constexpr std::string_view DRAFT_TITLE = "FANTASY DRAFT";
inline constexpr std::string_view DRAFT_QUESTION =
    "The fantasy draft is not held here. Start a general-manager challenge on the current universe, or go back "
    "without one?";
inline constexpr std::string_view DRAFT_CHOICES = "S  START THE CHALLENGE     C  GO BACK WITHOUT ONE";

// Without a choice it is asked in the window (S, C; Return, a click or
// closing the window starts the challenge, as the user chose the draft to
// get one).
DraftOutcome run_draft_window(StandinWindow& window, ProgramState& state, std::optional<DraftChoice> choice);

}  // namespace vb
