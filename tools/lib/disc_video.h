// The videos of video30\, in our own video format (platform/videofile.h):
// the logo makerlog.smk, the trophy trophy.smk and the strategy clips
// tt<NN>mix.smk, short animations drawn procedurally.
#pragma once

#include <string>
#include <vector>

#include "tools/lib/disc_tree.h"

namespace vb {

struct DiscVideo {
    std::string name;  // file name in video30\ ("tt07mix.smk")
    std::vector<u8> bytes;
};

// The strategy clips' numbers (1..34 without 5, 6 and 23) and names.
std::vector<int> strategy_clip_numbers();
std::string strategy_clip_name(int number);

inline constexpr int CLIP_WIDTH = 224, CLIP_HEIGHT = 168;

// frames: frames of each video (the disc uses the default; tests fewer).
std::vector<DiscVideo> make_videos(int frames = 30);

}  // namespace vb
