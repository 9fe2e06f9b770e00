// Video playback: the logo at start-up and the strategy clips, from the
// CD's video30\ directory, decoded into the back buffer at the file's frame
// pace, what changed copied to the display.
#pragma once

#include <string>

#include "generic/state.h"

namespace vb {

// "tt" + (a "0" below 10) + number + "mix.smk".
std::string clip_file_name(int number);

// The logo ("makerlog.smk" at (0, 0)) in its own palette; any key ends it
// after the current frame.
void play_logo_video(ProgramState& state);
// A clip at (207, 188) in the palette of the screen behind it; only Esc ends
// it. The pointer is hidden meanwhile.
void play_numbered_clip(ProgramState& state, int number);

// The number of frames the last video showed (headless traces).
int last_video_frames_shown(ProgramState& state);

}  // namespace vb
