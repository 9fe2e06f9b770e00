// The setup program's files on the disc: the video driver files (.mgd) that
// name our display backends, and the video test picture test.lbm (an IFF
// "PBM " picture, 640 x 480, 256 colours, ByteRun1-compressed).
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace vb {

// The test picture: 16 x 16 squares of 40 x 30 pixels, one for each colour,
// each framed in white, on a palette of 16 hues in 16 brightnesses.
std::vector<std::uint8_t> test_picture_pixels();
// The palette as 6-bit DAC values.
Palette test_picture_palette();
// The IFF file of a picture; the palette is written as 8-bit values (the
// 6-bit value in the high bits, repeated in the low ones).
std::vector<std::uint8_t> make_lbm_file(const std::vector<std::uint8_t>& pixels, const Palette& palette, int width,
                                        int height, bool compress);
// ByteRun1 of one row.
std::vector<std::uint8_t> byterun1_row(const std::uint8_t* row, int width);

// The driver files: (file name, image).
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> setup_driver_files();

}  // namespace vb
