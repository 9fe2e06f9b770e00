// The disc's classic seasons: universes of real seasons, made from the
// public historical statistics when a directory of them is at hand, beside
// the generated universe VINTAGE, and the list of the CD's universes.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "generic/records.h"

namespace vb {

// The seasons the disc carries: at least one of every era, thirteen in all.
inline constexpr std::array<int, 13> CLASSIC_SEASONS = {1886, 1894, 1908, 1911, 1920, 1927, 1930,
                                                        1941, 1954, 1961, 1968, 1986, 2001};

// An entry of the CD's universe list: its description (up to 14 characters)
// and its directory name (up to 12).
struct ClassicsEntry {
    std::string description;
    std::string name;
};

// classics.lst: a 32-bit count, 250 descriptions of 15 bytes and 250
// directory names of 13 bytes; entries past 250 are left out.
std::vector<u8> make_classics_list(std::span<const ClassicsEntry> entries);

// Writes the universe of each season under program_dir (teams30\<year>\)
// from the statistics of history_dir, as makehistory does; their seasons are
// built when the user starts one (the new-season screen), so the disc keeps
// to the teams and the universe records. The entries written, in the order
// of years. Throws std::runtime_error when the statistics cannot be read or
// a universe cannot be written.
std::vector<ClassicsEntry> write_classic_universes(const std::filesystem::path& program_dir,
                                                   const std::filesystem::path& history_dir,
                                                   std::span<const int> years, std::uint32_t seed);

}  // namespace vb
