// The video driver files: any image is refused or loaded with its offsets
// inside it and a granularity that bank switching can use (every bank's
// position is found), and the setup list's row stays within its 79 characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/display.h"
#include "setup/video_config.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> image(data, size);
    vb::SvgaDriver driver;
    if (vb::parse_svga_driver(image, driver) == vb::SvgaResult::loaded) {
        if (driver.set_mode_entry >= size || driver.bank_switch_entry >= size || driver.info_offset >= size) std::abort();
        if (!vb::usable_granularity(driver.granularity)) std::abort();
        vb::VideoBankState bank;
        bank.granularity = driver.granularity;
        for (int b = 0; b < 5; ++b) {
            vb::switch_video_bank(bank, b);
            if (bank.position * driver.granularity != b * 64) std::abort();
        }
    } else if (!driver.image.empty()) {
        std::abort();
    }
    vb::VideoDriverRow row;
    if (vb::video_driver_row(image, "x.mgd", row) && row.display_name.size() > 79) std::abort();
    return 0;
}
