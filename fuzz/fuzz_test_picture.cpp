// The video test picture reader: any file either fails or gives exactly width
// x height pixels within the reader's bounds, with and without a palette.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "setup/lbm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An input that starts with 'H' gets a valid header of 8 planes in front of
    // the rest (width, height and compression from its next bytes), so that
    // the chunk searches and the rows are reached often.
    std::vector<std::uint8_t> bytes(data, data + size);
    if (size >= 6 && data[0] == 'H') {
        const std::uint8_t header[40] = {'F', 'O', 'R', 'M', 0, 0, 0, 0, 'P', 'B', 'M', ' ', 'B', 'M', 'H', 'D',
                                         0, 0, 0, 20, data[1], data[2], data[3], data[4], 0, 0, 0, 0, 8, 0,
                                         data[5], 0, 0, 0, 1, 1, 0, 0, 0, 0};
        bytes.assign(header, header + 40);
        bytes.insert(bytes.end(), data + 6, data + size);
    }
    const std::span<const std::uint8_t> file(bytes);
    for (bool with_palette : {true, false}) {
        vb::Palette palette{};
        vb::LbmPicture picture;
        const int result = vb::load_lbm_picture(file, with_palette ? &palette : nullptr, picture);
        if (result == vb::kLbmLoaded) {
            if (picture.pixels.size() != static_cast<std::size_t>(picture.width) * picture.height) std::abort();
            if (picture.width == 0 || picture.width > vb::kLbmMaxSide || picture.height > vb::kLbmMaxSide) std::abort();
            for (std::uint8_t c : palette)
                if (c > 63) std::abort();
        } else if (!picture.pixels.empty()) {
            std::abort();
        }
    }
    return 0;
}
