// Simulated video cards for the chip detection: indexed registers (each with
// the bits that take a write, possibly depending on other registers), plain
// ports, video BIOS functions by AX, bytes of the BIOS image, an optional VESA
// BIOS and a window whose banks are separate memory or not. Whatever is not
// there reads 0xFF and takes no write, as on the host. Every access counts.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/vgaports.h"

namespace vb::testing_setup {

// One byte of card state. Writes change only the bits in the mask; read_or is added when a port is
// read and is not part of the stored value. The constructor is not explicit, so a plain byte can
// be assigned where a register is expected.
struct SimRegister {
    SimRegister(std::uint8_t v = 0, std::uint8_t w = 0xFF, std::function<std::uint8_t()> now = {},
                std::uint8_t ro = 0)
        : value(v), writable(w), writable_now(std::move(now)), read_or(ro) {}
    std::uint8_t value;
    std::uint8_t writable;
    std::function<std::uint8_t()> writable_now;  // overrides writable when set
    std::uint8_t read_or;                        // bits that always read as 1
};

class SimulatedVga final : public VideoHardware {
public:
    // Keyed by index port and index, so the register reached through data port 0x3C5 is stored
    // under 0x3C4.
    std::map<std::pair<std::uint16_t, std::uint8_t>, SimRegister> registers;
    std::map<std::uint16_t, SimRegister> ports;
    std::map<std::uint16_t, std::function<void(BiosRegisters&)>> bios;
    std::map<std::uint32_t, std::uint8_t> rom;
    std::optional<std::uint16_t> vesa_units;
    std::set<std::uint16_t> index_ports{0x3C4, 0x3CE, 0x3D4, 0x3DE};
    bool banked_window = false;  // banks selected by graphics register 0x09 / 16
    long accesses = 0;

    // Creates the register if it is not there yet, after which the card answers for it. Use
    // value() to look without creating; neither counts as an access.
    SimRegister& reg(std::uint16_t port, std::uint8_t index) { return registers[{port, index}]; }
    std::uint8_t value(std::uint16_t port, std::uint8_t index) {
        auto it = registers.find({port, index});
        return it == registers.end() ? 0xFF : it->second.value;
    }
    void put_rom(std::uint32_t address, const char* text) {
        for (std::uint32_t i = 0; text[i]; ++i) rom[address + i] = static_cast<std::uint8_t>(text[i]);
    }

    std::uint8_t in(std::uint16_t port) override {
        ++accesses;
        if (index_ports.count(port)) return current_[port];
        // A data port sits one above its index port. The index last written there picks the
        // register, and index 0 applies before any write.
        if (index_ports.count(static_cast<std::uint16_t>(port - 1))) {
            auto it = registers.find({static_cast<std::uint16_t>(port - 1), current_[port - 1]});
            return it == registers.end() ? 0xFF : static_cast<std::uint8_t>(it->second.value | it->second.read_or);
        }
        auto it = ports.find(port);
        return it == ports.end() ? 0xFF : static_cast<std::uint8_t>(it->second.value | it->second.read_or);
    }
    void out(std::uint16_t port, std::uint8_t v) override {
        ++accesses;
        if (index_ports.count(port)) {
            current_[port] = v;
            return;
        }
        SimRegister* r = nullptr;
        if (index_ports.count(static_cast<std::uint16_t>(port - 1))) {
            auto it = registers.find({static_cast<std::uint16_t>(port - 1), current_[port - 1]});
            if (it != registers.end()) r = &it->second;
        } else {
            auto it = ports.find(port);
            if (it != ports.end()) r = &it->second;
        }
        if (!r) return;
        // The mask is worked out before the value changes, so a lock held in another register
        // decides about this write. With value 0x5A and mask 0x0F, writing 0xC3 leaves 0x53.
        const std::uint8_t mask = r->writable_now ? r->writable_now() : r->writable;
        r->value = static_cast<std::uint8_t>((r->value & ~mask) | (v & mask));
    }
    void video_bios(BiosRegisters& regs) override {
        ++accesses;
        auto it = bios.find(regs.ax);
        // A function without a handler leaves the registers as the caller set them, which is how
        // the caller can tell that it is unsupported.
        if (it != bios.end()) it->second(regs);
    }
    std::uint8_t bios_byte(std::uint32_t address) override {
        ++accesses;
        auto it = rom.find(address);
        // Bytes that were not put in the image read 0, unlike absent ports, which read 0xFF.
        return it == rom.end() ? 0 : it->second;
    }
    std::uint16_t vesa_info(VesaBlock& block) override {
        ++accesses;
        block.fill(0);
        if (!vesa_units) return 0x0100;
        block[0] = 'V', block[1] = 'E', block[2] = 'S', block[3] = 'A';
        // The memory size goes in low byte first: 0x0140 units are stored as 0x40, 0x01.
        block[0x12] = static_cast<std::uint8_t>(*vesa_units & 0xFF);
        block[0x13] = static_cast<std::uint8_t>(*vesa_units >> 8);
        return kVesaAnswered;
    }
    std::uint16_t vesa_mode_info(int mode, VesaBlock& block) override {
        ++accesses;
        block.fill(0);
        if (!vesa_units) return 0x0100;
        // The answer is the same whatever the mode, and only the low byte of the granularity is
        // filled in.
        block[4] = vesa_mode_granularity;
        return kVesaAnswered;
    }
    std::uint8_t vesa_mode_granularity = 64;
    std::uint8_t window_read(std::uint32_t offset) override {
        ++accesses;
        // Only the low eight bits of the offset count, so offsets 256 apart share a byte. Bytes
        // never written read 0.
        return window_[bank()][offset & 0xFF];
    }
    void window_write(std::uint32_t offset, std::uint8_t v) override {
        ++accesses;
        window_[bank()][offset & 0xFF] = v;
    }

private:
    // The high four bits of the register choose the bank, so 0x20 selects bank 2. Without
    // banked_window each selection lands in bank 0, and a write made under one bank shows up under
    // another.
    int bank() { return banked_window ? (value(0x3CE, 0x09) / 16) & 15 : 0; }
    std::map<std::uint16_t, std::uint8_t> current_;
    std::map<int, std::map<std::uint32_t, std::uint8_t>> window_;
};

}  // namespace vb::testing_setup
