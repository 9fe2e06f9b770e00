/*
 * Decodes a 256-colour IFF picture into one byte per pixel, row after row, and can also extract
 * its palette. The path overload reads the file into memory and hands the bytes to the span
 * overload, which moves forward through header, colour map and body. Both clear the picture first
 * and it is filled only after the last row decodes, so a failed load leaves it empty. The palette
 * is written earlier and may already have changed when the body fails.
 */
#include "setup/lbm.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace vb {
namespace {

// Big-endian read without a bounds check, so callers must ensure four bytes remain. Bytes 00 00 03
// 00 give 768.
std::uint32_t be32(std::span<const std::uint8_t> b, std::size_t at) {
    return (static_cast<std::uint32_t>(b[at]) << 24) | (static_cast<std::uint32_t>(b[at + 1]) << 16) |
           (static_cast<std::uint32_t>(b[at + 2]) << 8) | b[at + 3];
}
std::uint16_t be16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>((b[at] << 8) | b[at + 1]);
}
// A tag that would run past the end counts as no match, which lets the searches below probe near
// the end of the file.
bool tag_at(std::span<const std::uint8_t> b, std::size_t at, const char* tag, std::size_t n) {
    return at + n <= b.size() && std::memcmp(b.data() + at, tag, n) == 0;
}

void say(std::ostream* messages, const char* text) {
    if (messages) *messages << text;
}

// 12 bytes of form header, 8 of chunk header and 20 of bitmap header. Checking this size once
// covers the fixed offsets read below, and the chunk search starts here.
constexpr std::size_t kHeaderBytes = 40;

}  // namespace

int load_lbm_picture(std::span<const std::uint8_t> file, Palette* palette, LbmPicture& picture,
                     std::ostream* messages) {
    picture = LbmPicture{};
    if (file.size() < kHeaderBytes || !tag_at(file, 0, "FORM", 4)) {
        say(messages, "not an IFF file\n");
        return kLbmFailed;
    }
    // Only the first letter of the form type is tested: "PBM " passes, while "ILBM", which stores
    // separate bit planes, is refused.
    if (file[8] != 'P') {
        say(messages, "Need a new type LBM\n");
        return kLbmWrongType;
    }
    const int width = be16(file, 20);
    const int height = be16(file, 22);
    const int planes = file[28];
    const int compression = file[30];
    if (planes != 8) {
        say(messages, "Need a 256 color picture\n");
        return kLbmFailed;
    }
    if (width == 0 || height == 0 || width > kLbmMaxSide || height > kLbmMaxSide) {
        say(messages, "Could not allocate Image data\n");
        return kLbmFailed;
    }
    std::size_t pos = kHeaderBytes;
    // With a null palette the colour map is not looked for, so a file without one can still load.
    if (palette) {
        // The colour map: 4-byte steps from the end of the bitmap header.
        while (pos + 4 <= file.size() && !tag_at(file, pos, "CMAP", 4)) pos += 4;
        // A search that finds nothing stops with fewer than four bytes left, so this test catches
        // both a missing map and one cut off before its size.
        if (pos + 8 > file.size()) {
            say(messages, "no colour map in the IFF file\n");
            return kLbmFailed;
        }
        const std::uint32_t size = be32(file, pos + 4);
        pos += 8;
        if (size > file.size() - pos) {
            say(messages, "ran out of IFF file...\n");
            return kLbmFailed;
        }
        // A short map leaves the remaining colours at 0, and a long one is cut to the palette,
        // though pos still skips its full size.
        palette->fill(0);
        const std::size_t taken = std::min<std::size_t>(size, kPaletteBytes);
        std::memcpy(palette->data(), file.data() + pos, taken);
        // Reduces 8-bit components to the 6-bit range of VGA palettes: 255 becomes 63.
        for (std::uint8_t& c : *palette) c = static_cast<std::uint8_t>(c >> 2);
        pos += size;
    }
    // The body: 2-byte steps, "BO" followed by "DY".
    bool found = false;
    while (pos + 2 <= file.size()) {
        const bool bo = tag_at(file, pos, "BO", 2);
        pos += 2;
        if (!bo) continue;
        const bool dy = tag_at(file, pos, "DY", 2);
        pos += 2;
        if (dy) {
            found = true;
            break;
        }
    }
    if (!found || pos + 4 > file.size()) {
        say(messages, "no body in the IFF file\n");
        return kLbmFailed;
    }
    pos += 4;  // the body's size: the rows are bounded by the file itself

    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        // Any nonzero compression value is decoded as byte runs.
        if (compression == 0) {
            if (file.size() - pos < row.size()) {
                say(messages, "ran out of IFF file...\n");
                return kLbmFailed;
            }
            std::memcpy(row.data(), file.data() + pos, row.size());
            pos += row.size();
        } else {
            std::size_t filled = 0;
            while (filled < row.size()) {
                if (pos >= file.size()) {
                    say(messages, "ran out of IFF file...\n");
                    return kLbmFailed;
                }
                const auto n = static_cast<std::int8_t>(file[pos++]);
                // -128 uses up its control byte and fills nothing; it must be caught before the
                // count below, which would make it a run of 129.
                if (n == -128) {
                    say(messages, "NOP\n");
                    continue;
                }
                // Control 2 copies the next 3 bytes, and -3 (0xFD) repeats the next byte 4 times.
                // 0 gives a count of 1 and takes the repeat branch, which writes that single byte
                // just as a copy would.
                const std::size_t count = n >= 1 ? static_cast<std::size_t>(n) + 1 : static_cast<std::size_t>(1 - n);
                // Tested before either write, so a run can neither leave the row buffer nor
                // continue into the next row.
                if (filled + count > row.size()) {
                    say(messages, "compression messed up...\n");
                    return kLbmFailed;
                }
                if (n >= 1) {
                    if (file.size() - pos < count) {
                        say(messages, "ran out of IFF file...\n");
                        return kLbmFailed;
                    }
                    std::memcpy(row.data() + filled, file.data() + pos, count);
                    pos += count;
                } else {
                    if (pos >= file.size()) {
                        say(messages, "ran out of IFF file...\n");
                        return kLbmFailed;
                    }
                    std::memset(row.data() + filled, file[pos++], count);
                }
                filled += count;
            }
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    picture.width = static_cast<std::uint16_t>(width);
    picture.height = static_cast<std::uint16_t>(height);
    picture.pixels = std::move(pixels);
    return kLbmLoaded;
}

int load_lbm_picture(const std::filesystem::path& file, Palette* palette, LbmPicture& picture,
                     std::ostream* messages) {
    picture = LbmPicture{};
    std::ifstream in(file, std::ios::binary);
    if (!in) return kLbmFailed;
    std::vector<std::uint8_t> bytes;
    char buffer[65536];
    // The last, short read sets the stream's fail state, but its gcount bytes are still appended
    // before the loop ends. The size limit is checked after each block, so an oversized file is
    // dropped without being read whole.
    while (in) {
        in.read(buffer, sizeof buffer);
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
        if (bytes.size() > kLbmMaxFileBytes) {
            say(messages, "Could not allocate Image data\n");
            return kLbmFailed;
        }
    }
    // Reaching the end of the file is normal here; only a real read error sets bad.
    if (in.bad()) return kLbmFailed;
    return load_lbm_picture(bytes, palette, picture, messages);
}

}  // namespace vb
