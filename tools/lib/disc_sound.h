// The sound files of the setup program on the disc, beside the programs in
// vintage\: the driver files (the host's sound device, a simulated card at
// 220h/5/1/5 and the null driver, each as a digital audio and a MIDI music
// driver), their list AILDRVR.LST, the test sound test.wav and the test
// music test.xmi.
#pragma once

#include <string>
#include <vector>

#include "tools/lib/disc_tree.h"

namespace vb {

struct DiscFile {
    std::string name;
    std::vector<u8> bytes;
};
std::vector<DiscFile> make_sound_setup_files();
void write_sound_setup_files(DiscTree& tree);

}  // namespace vb
