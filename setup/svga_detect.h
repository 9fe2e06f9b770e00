// Identification of the video chip by probing the extension registers, the
// video BIOS services and the video BIOS image, in a fixed order; the first
// probe that recognises a chip gives the chip number, the video memory and the
// bank granularity. The probes run once per run: a later call gives the first
// result without touching the hardware.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "platform/vgaports.h"
#include "setup/setup_state.h"

namespace vb {

struct SvgaChip {
    const char* driver_file;  // "" for chip 0
    const char* display_name;
};
inline constexpr int kSvgaChipCount = 22;
extern const std::array<SvgaChip, kSvgaChipCount> kSvgaChips;

// The chip number (0 when nothing matched); memory and granularity are left
// in the detection result.
std::uint16_t detect_svga_chip(VideoHardware& video, SvgaDetection& detection);

// VESA function 4F00h: its status word (kVesaAnswered when a VESA BIOS
// answered) and the information block.
std::uint16_t get_vesa_info(VideoHardware& video, VesaBlock& block);
std::uint16_t get_vesa_mode_info(VideoHardware& video, int mode, VesaBlock& block);

// Reads the indexed register, writes it with the mask bits set and reads it
// back, then with them cleared and reads it back, and restores what it found:
// true when the masked bits followed both writes.
bool index_bits_writable(VideoHardware& video, std::uint16_t port, std::uint8_t index, std::uint8_t mask);

// Writes two values at the start of the window through banks 1 and 0, reads
// them back through the same banks and restores the old bytes, twice with
// different values: true when every read gave what was written, which shows
// that the two banks are separate memory. Ends with bank 0 selected.
bool bank_memory_test(VideoHardware& video, const std::function<void(int bank)>& bank_switch);

}  // namespace vb
