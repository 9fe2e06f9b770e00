// The announcers' voice archives of the disc: snds30\nova16.all and
// snds30\jax16.all at the sizes the installer copies, and their list files
// (.lst) that give, at byte 1444, the length of the play-by-play part at the
// archive's start. The archives hold no sound of their own, so they are
// written as sparse files: they take the sizes the installer and the
// announcer copier check, but next to no room on the disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vb {

struct DiscVoice {
    const char* stem;
    std::uint64_t archive_bytes;
    std::uint32_t play_by_play_bytes;
};

// The two announcers, NOVA first.
const std::vector<DiscVoice>& disc_voices();

// The list file of a voice archive: 362 little-endian 32-bit offsets rising
// evenly to the play-by-play length, which is the last of them (byte 1444).
std::vector<std::uint8_t> voice_list_file(std::uint32_t play_by_play_bytes);

// Writes snds30\ under root; throws std::runtime_error when it cannot.
void write_voice_archives(const std::filesystem::path& root);

}  // namespace vb
