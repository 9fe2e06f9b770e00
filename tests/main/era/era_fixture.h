// Shared fixture of the era tests: a program directory and a CD root of their
// own under the temporary directory, era-averages files written into the CD's
// data30\, and fatal exits that throw.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "generic/state.h"
#include "main/era/eras.h"

namespace vb::test {

namespace fs = std::filesystem;

struct FatalExit {
    std::string text;
};

// A set with the same eight rates in every cell.
inline EraAverages uniform_set(const std::array<int, 8>& rates) {
    EraAverages set{};
    for (auto& hand : set.rate) {
        for (auto& cell : hand) {
            for (int i = 0; i < 8; ++i) cell[i] = static_cast<std::uint32_t>(rates[i]);
        }
    }
    return set;
}

// A set whose every rate tells where it came from: marker + 8 x cell + rate.
inline EraAverages marked_set(int marker) {
    EraAverages set{};
    for (int h = 0; h < 2; ++h) {
        for (int s = 0; s < 2; ++s) {
            for (int i = 0; i < 8; ++i) set.rate[h][s][i] = static_cast<std::uint32_t>(marker + 8 * (2 * h + s) + i);
        }
    }
    return set;
}

inline bool same_set(const EraAverages& a, const EraAverages& b) {
    return std::memcmp(bytes_of(a), bytes_of(b), sizeof a) == 0;
}

inline void write_bytes(const fs::path& path, std::span<const u8> bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<u8> file_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), {});
}

class EraFixture : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        root_ = fs::temp_directory_path() / ("vb-era-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(root_);
        fs::create_directories(cd() / "data30");
        fs::create_directories(prog() / "data30");
        state_.cd_root = cd();
        state_.program_dir = prog();
        state_.headless = true;
        state_.fatal_handler = [](const std::string& text, bool) { throw FatalExit{text}; };
    }
    void TearDown() override { fs::remove_all(root_); }

    fs::path cd() const { return root_ / "cd"; }
    fs::path prog() const { return root_ / "prog"; }

    // data30\<name> on the CD holding the given sets.
    void write_cd_era_file(const std::string& name, std::vector<EraAverages> sets) {
        write_bytes(cd() / "data30" / name, encode_era_averages_file(sets));
    }

    fs::path root_;
    ProgramState state_;
};

}  // namespace vb::test
