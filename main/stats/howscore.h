// How they scored: the play log of a finished game told as text, every rally
// of a half inning in which runs scored, play by play up to its last run,
// with the runners' movements and the running score.
#pragma once

#include <ostream>

#include "generic/records.h"
#include "main/engine/gamerec.h"

namespace vb {

// Writes the whole report of the game to out; the home and visiting teams'
// records of the game give the names. Changes nothing.
void write_how_they_scored(std::ostream& out, const GameState& g, const TeamRecord& home, const TeamRecord& visitor);

}  // namespace vb
