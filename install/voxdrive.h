// VOXDRIVE, the announcer copier: copies the play-by-play part of one
// announcer's sound archive from the CD (snds30\<stem>.all, whose length
// the list file snds30\<stem>.lst gives at its byte 1444) to snds30\ under
// the current directory, so the on-field program reads it from the hard disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vb {

inline constexpr std::uint64_t VOXDRIVE_SPACE_NEEDED = 22000000;
inline constexpr std::size_t VOXDRIVE_PIECE = 1000000;
inline constexpr std::size_t VOXDRIVE_LENGTH_OFFSET = 1444;

struct VoxEnvironment {
    std::filesystem::path cd_root;  // the CD's directory
    std::filesystem::path target;   // the current directory of the hard disk
    std::function<bool(const std::filesystem::path&, std::uint64_t&)> free_bytes;
    std::ostream* out = nullptr;    // the standard output and the console
};

// The stem of an accepted announcer name ("NOVA", "JAX", either case), or
// empty for any other name.
std::string announcer_stem(const std::string& name);

// The program: args are the arguments after the program name. Exit status
// 0 when the archive was copied; 1 after a message saying what failed; 2
// for the usage text or a name that is not an announcer's.
int voxdrive_main(const std::vector<std::string>& args, VoxEnvironment env);

// Copies the announcer of that stem; the exit status as above.
int copy_announcer(const std::string& stem, VoxEnvironment& env);

}  // namespace vb
