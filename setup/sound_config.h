// The sound configuration utility of the setup program.
#pragma once

namespace vb {

// Runs the sound configuration: choose, configure and test the digital and
// music drivers, kept in DIG.INI and MDI.INI. Returns when the user leaves
// its menu: true then; false when no driver catalogue could be built (the
// error box was shown), so the caller goes on and keeps its own choices.
bool run_sound_configuration();

}  // namespace vb
