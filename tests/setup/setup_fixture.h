// A setup run in a directory of its own: the headless text page with its
// script of keys, the virtual clock, a video card and a game port (the host's
// by default), and the setup state over them.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/gameport.h"
#include "platform/vgaports.h"
#include "setup/setup_state.h"
#include "tools/lib/disc_setup.h"
#include "tests/temp_dir.h"

namespace vb::testing_setup {

namespace fs = std::filesystem;

using test_support::TempDir;

inline void write_bytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::uint8_t> read_bytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The disc's setup files (drivers and test picture) in a directory.
inline void install_setup_files(const fs::path& dir) {
    for (const auto& [name, bytes] : setup_driver_files()) write_bytes(dir / name, bytes);
    write_bytes(dir / "test.lbm",
                make_lbm_file(test_picture_pixels(), test_picture_palette(), kScreenWidth, kScreenHeight, true));
}

// Keys: plain characters, and extended keys through ext().
inline std::vector<int> ext(int scan) { return {0, scan}; }

struct SetupRun {
    TempDir dir;
    HeadlessTextPage page;
    VirtualClock clock;
    HostVideoHardware host_video;
    AbsentGamePort no_joysticks;
    std::unique_ptr<SetupState> state;

    explicit SetupRun(VideoHardware* video = nullptr, GamePort* port = nullptr) {
        state = std::make_unique<SetupState>(page, clock, video ? *video : host_video, port ? *port : no_joysticks,
                                             dir.path());
        state->key_typed = [] { return false; };
    }
    // Key bytes for the script, group by group.
    void keys(std::initializer_list<std::vector<int>> groups) {
        for (const auto& g : groups) page.type(g);
    }
};

inline std::vector<int> k(int key) { return {key}; }
inline const std::vector<int> kEnter{13};
inline const std::vector<int> kEsc{27};
inline const std::vector<int> kUp{0, 0x48};
inline const std::vector<int> kDown{0, 0x50};
inline const std::vector<int> kF1{0, 0x3B};

}  // namespace vb::testing_setup
