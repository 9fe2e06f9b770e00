// File helpers of the installer tests.
#pragma once

#include <filesystem>
#include <fstream>
#include <vector>

namespace vb::install_testing {

inline std::vector<char> file_bytes(const std::filesystem::path& p) {
    std::vector<char> bytes(std::filesystem::file_size(p));
    std::ifstream(p, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

}  // namespace vb::install_testing
