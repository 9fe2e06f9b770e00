// The reader of the video test picture test.lbm: an IFF "PBM " picture of 8
// planes with its bitmap header, colour map and body, the body plain or
// ByteRun1-compressed, into a palette of 6-bit DAC values and a block of
// width x height pixels, rows top to bottom.
//
// Everything the file says is checked against the file: the picture's size,
// the colour map's size (at most the 768 bytes of the palette are taken), the
// chunk searches (they end at the file's end) and every row (runs may not
// pass the row, and the rows may not pass the file).
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <vector>

#include "platform/display.h"

namespace vb {

struct LbmPicture {
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint16_t unused_a = 0;
    std::uint16_t unused_b = 0;
    std::vector<std::uint8_t> pixels;
};

inline constexpr int kLbmLoaded = 1;
inline constexpr int kLbmFailed = 0;
inline constexpr int kLbmWrongType = 0xFFFF;

// The largest picture and file the reader takes.
inline constexpr int kLbmMaxSide = 2048;
inline constexpr std::size_t kLbmMaxFileBytes = 8u << 20;

// kLbmLoaded when the palette (when one is given) and the pixels were read;
// otherwise kLbmFailed, or kLbmWrongType for a form type that does not begin
// with "P". The reader's messages go to messages (when given).
int load_lbm_picture(std::span<const std::uint8_t> file, Palette* palette, LbmPicture& picture,
                     std::ostream* messages = nullptr);
int load_lbm_picture(const std::filesystem::path& file, Palette* palette, LbmPicture& picture,
                     std::ostream* messages = nullptr);

}  // namespace vb
