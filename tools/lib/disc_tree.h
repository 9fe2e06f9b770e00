// The CD tree that the disc builder writes: DOS paths under a root
// directory, written whole and in a fixed order, so that two runs of the
// builder give byte-identical trees.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

using u8 = std::uint8_t;

// The directories of the disc, in the case the programs name them.
inline constexpr std::string_view DISC_DIRECTORIES[] = {
    "vintage",          "vintage\\extras30", "vintage\\teams30", "extras30", "scrns30",
    "ovrlys30",         "anms30",            "port30",           "sdms30",   "sdms30\\hires",
    "sdms30\\lores",    "music30",           "video30",          "data30",   "NAMES30",
};

// Writes the files of the disc under a root. A DOS path ("scrns30\\title.cmp")
// becomes root/scrns30/title.cmp; directories are made as needed.
class DiscTree {
public:
    explicit DiscTree(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // The host path of a DOS path under the root.
    std::filesystem::path host_path(std::string_view dos_path) const;

    // Makes every directory of DISC_DIRECTORIES.
    void make_directories();
    // Writes a whole file; throws std::runtime_error when it cannot.
    void write(std::string_view dos_path, std::span<const u8> bytes);
    void write_text(std::string_view dos_path, std::string_view text);

    // The DOS paths written so far, in the order they were written, and the
    // total of their sizes.
    const std::vector<std::string>& written() const { return written_; }
    std::uint64_t bytes_written() const { return bytes_; }

private:
    std::filesystem::path root_;
    std::vector<std::string> written_;
    std::uint64_t bytes_ = 0;
};

// Little-endian byte helpers for the file images the builder makes.
inline void put16(std::vector<u8>& out, unsigned v) {
    out.push_back(static_cast<u8>(v & 0xFF));
    out.push_back(static_cast<u8>((v >> 8) & 0xFF));
}
inline void put32(std::vector<u8>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<u8>((v >> (8 * i)) & 0xFF));
}

// The builder's own random numbers: a 32-bit linear congruential generator
// seeded per item (a portrait number, a ballpark index), so that every item
// is drawn the same whatever else the disc holds.
class DiscRandom {
public:
    explicit DiscRandom(std::uint32_t seed) : state_(seed * 2654435761u + 12345u) {}
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }
    // 0 .. n - 1 (0 for n <= 0).
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    int between(int low, int high) { return low + below(high - low + 1); }

private:
    std::uint32_t state_;
};

}  // namespace vb
