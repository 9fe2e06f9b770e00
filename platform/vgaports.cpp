#include "platform/vgaports.h"

#include "platform/display.h"

namespace vb {

std::uint16_t HostVideoHardware::vesa_info(VesaBlock& block) {
    block.fill(0);
    block[0] = 'V';
    block[1] = 'E';
    block[2] = 'S';
    block[3] = 'A';
    block[4] = 0x00;  // version 2.0
    block[5] = 0x02;
    block[0x12] = static_cast<std::uint8_t>(kTotalMemoryUnits & 0xFF);
    block[0x13] = static_cast<std::uint8_t>(kTotalMemoryUnits >> 8);
    return kVesaAnswered;
}

std::uint16_t HostVideoHardware::vesa_mode_info(int mode, VesaBlock& block) {
    block.fill(0);
    // Only mode 101h, 640 x 480 x 256, is there; its window moves in steps of
    // the whole 64 KB.
    if (mode != 0x101) return 0x014F;
    block[0] = 0x9B;  // mode attributes: supported, colour, graphics
    block[4] = static_cast<std::uint8_t>(kVesaModeGranularity);
    block[6] = 64;  // window size in KB
    block[0x12] = kScreenWidth & 0xFF;
    block[0x13] = kScreenWidth >> 8;
    block[0x14] = kScreenHeight & 0xFF;
    block[0x15] = kScreenHeight >> 8;
    block[0x19] = 8;  // bits per pixel
    return kVesaAnswered;
}

}  // namespace vb
