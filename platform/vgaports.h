// The video card as the setup program's chip detection probes it: I/O ports
// (the VGA's indexed registers and the chips' extension registers), the video
// BIOS services, the video BIOS image at 0xC0000, the VESA BIOS queries and
// the 64 KB window at 0xA0000.
//
// On this system there is no card to probe: the host's ports read as absent
// (0xFF, writes are dropped), the BIOS services leave the registers as they
// were given, the BIOS image reads as zeros, and the VESA BIOS answers for
// the platform's 640 x 480 x 256 display. Tests put simulated machines in its
// place.
#pragma once

#include <array>
#include <cstdint>

namespace vb {

// The registers of a video BIOS call (interrupt 10h) in and out.
struct BiosRegisters {
    std::uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

// A 256-byte answer of a VESA query.
using VesaBlock = std::array<std::uint8_t, 256>;

// The status word of a VESA function that a VESA BIOS answered.
inline constexpr std::uint16_t kVesaAnswered = 0x004F;

class VideoHardware {
public:
    virtual ~VideoHardware() = default;
    virtual std::uint8_t in(std::uint16_t port) = 0;
    virtual void out(std::uint16_t port, std::uint8_t value) = 0;
    virtual void video_bios(BiosRegisters& regs) = 0;
    // A byte of the video BIOS image; address is linear (0xC0000 on).
    virtual std::uint8_t bios_byte(std::uint32_t address) = 0;
    // VESA functions 4F00h (controller information) and 4F01h (mode
    // information): the status in AX and the first 256 bytes of the answer.
    virtual std::uint16_t vesa_info(VesaBlock& block) = 0;
    virtual std::uint16_t vesa_mode_info(int mode, VesaBlock& block) = 0;
    // A byte of the 64 KB window at 0xA0000 in the bank selected now.
    virtual std::uint8_t window_read(std::uint32_t offset) = 0;
    virtual void window_write(std::uint32_t offset, std::uint8_t value) = 0;
    // Interrupts off and on around timed or paired accesses.
    virtual void disable_interrupts() {}
    virtual void enable_interrupts() {}
};

// The host of this system, as described above.
class HostVideoHardware final : public VideoHardware {
public:
    // The VESA BIOS's total memory, in 64 KB units (1 MB).
    static constexpr std::uint16_t kTotalMemoryUnits = 16;

    std::uint8_t in(std::uint16_t) override { return 0xFF; }
    void out(std::uint16_t, std::uint8_t) override {}
    void video_bios(BiosRegisters&) override {}
    std::uint8_t bios_byte(std::uint32_t) override { return 0; }
    std::uint16_t vesa_info(VesaBlock& block) override;
    std::uint16_t vesa_mode_info(int mode, VesaBlock& block) override;
    std::uint8_t window_read(std::uint32_t offset) override { return window_[offset & 0xFFFF]; }
    void window_write(std::uint32_t offset, std::uint8_t value) override { window_[offset & 0xFFFF] = value; }

private:
    std::array<std::uint8_t, 65536> window_{};
};

}  // namespace vb
