/*
 * Fills the snds30 directory from one table of stems and sizes: for each voice a loop grows an
 * empty archive to its full length, then writes the offset list computed from the same table row.
 */
#include "tools/lib/disc_voices.h"

#include <fstream>
#include <stdexcept>

namespace vb {

namespace fs = std::filesystem;

const std::vector<DiscVoice>& disc_voices() {
    // The play-by-play parts: 14 MiB and 19 MiB of the two archives.
    static const std::vector<DiscVoice> voices = {{"nova16", 16445562, 14680064}, {"jax16", 21652366, 19922944}};
    return voices;
}

std::vector<std::uint8_t> voice_list_file(std::uint32_t play_by_play_bytes) {
    constexpr int kOffsets = 362;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kOffsets * 4);
    for (int i = 1; i <= kOffsets; ++i) {
        // The product is taken in 64 bits because 14680064 * 362 does not fit in 32. Dividing last
        // keeps the final entry exact: i = 1 gives 40552, i = 362 gives 14680064 itself.
        const std::uint32_t v = static_cast<std::uint32_t>(static_cast<std::uint64_t>(play_by_play_bytes) * i / kOffsets);
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(v >> (8 * b)));
    }
    return bytes;
}

void write_voice_archives(const fs::path& root) {
    const fs::path dir = root / "snds30";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) throw std::runtime_error("cannot make " + dir.string());
    for (const DiscVoice& v : disc_voices()) {
        const fs::path archive = dir / (std::string(v.stem) + ".all");
        { std::ofstream make(archive, std::ios::binary | std::ios::trunc); }
        // resize_file needs an existing file, so an empty one is made and closed first; truncating
        // it there makes the whole grown length read as zeros.
        fs::resize_file(archive, v.archive_bytes, ec);
        if (ec) throw std::runtime_error("cannot write " + archive.string());
        const fs::path list = dir / (std::string(v.stem) + ".lst");
        const std::vector<std::uint8_t> bytes = voice_list_file(v.play_by_play_bytes);
        std::ofstream out(list, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + list.string());
    }
}

}  // namespace vb
