/*
 * Identifies the SVGA chip by running one probe after another against the video hardware until one
 * ends the search, then keeps the chip number, memory and bank granularity (both in KB) for later
 * calls. The probes reach the card through VideoHardware: index and data registers, video BIOS
 * calls, ROM bytes and the memory window. They fill one shared Probe, whose starting values stand
 * wherever a probe learns nothing better. Their order is part of the result, since the first match
 * hides the later ones.
 */
#include "setup/svga_detect.h"

namespace vb {

// The index is the chip number, which the probes below set as plain literals: 14 is the ET-4000
// row, 20 the Realtek row. Moving or inserting a row means changing those numbers too.
const std::array<SvgaChip, kSvgaChipCount> kSvgaChips = {{
    {"", "No SVGA card found"},
    {".\\oak87.mgd", "Oak Tech. OTI-087"},
    {".\\everex.mgd", "Everex SVGA"},
    {".\\acumos.mgd", "Acumos SVGA"},
    {".\\paradise.mgd", "Paradise SVGA"},
    {".\\tseng3.mgd", "TSeng ET-3000 SVGA"},
    {".\\trident.mgd", "Trident 8800 SVGA"},
    {".\\trident.mgd", "Trident 8900 SVGA"},
    {".\\ati.mgd", "ATI Wonder"},
    {".\\aheada.mgd", "Ahead SVGA (Version A)"},
    {".\\aheadb.mgd", "Ahead SVGA (Version B)"},
    {".\\oaktech.mgd", "Oak Tech. OTI-067 or OTI-077"},
    {".\\video7.mgd", "Video 7 SVGA"},
    {".\\chiptech.mgd", "Chips and Tech. SVGA"},
    {".\\tseng4.mgd", "Tseng ET-4000 SVGA"},
    {".\\genoa.mgd", "Genoa SVGA"},
    {".\\ncr.mgd", "NCR SVGA"},
    {".\\compaq.mgd", "COMPAQ SVGA"},
    {".\\vesa.mgd", "VESA BIOS SVGA"},
    {".\\s3.mgd", "S3 Based SVGA"},
    {".\\realtek.mgd", "Realtek SVGA"},
    {".\\ativesa.mgd", "ATI Mach-64 VESA BIOS"},
}};

namespace {

constexpr std::uint16_t SEQUENCER = 0x3C4;
constexpr std::uint16_t GRAPHICS = 0x3CE;
constexpr std::uint16_t CRTC = 0x3D4;
constexpr std::uint16_t OAK = 0x3DE;

std::uint8_t read_reg(VideoHardware& v, std::uint16_t port, std::uint8_t index) {
    v.out(port, index);
    return v.in(static_cast<std::uint16_t>(port + 1));
}

void write_reg(VideoHardware& v, std::uint16_t port, std::uint8_t index, std::uint8_t value) {
    v.out(port, index);
    v.out(static_cast<std::uint16_t>(port + 1), value);
}

// Writes the register with the given bits inverted, reads it back and
// restores it: true when the read gave what was written.
bool inverted_bits_stick(VideoHardware& v, std::uint16_t port, std::uint8_t index, std::uint8_t bits) {
    // The XOR makes the written value differ from the old one in each tested bit, so a register
    // that ignores writes fails: old 0x05 with bits 0x0F writes 0x0A and would read back 0x05.
    const std::uint8_t old = read_reg(v, port, index);
    const auto written = static_cast<std::uint8_t>(old ^ bits);
    write_reg(v, port, index, written);
    const std::uint8_t back = read_reg(v, port, index);
    write_reg(v, port, index, old);
    return back == written;
}

// The low nibble of CRT controller register 0x35 can be cleared and set.
bool s3_nibble_follows(VideoHardware& v) {
    const std::uint8_t old = read_reg(v, CRTC, 0x35);
    write_reg(v, CRTC, 0x35, static_cast<std::uint8_t>(old & 0xF0));
    const std::uint8_t cleared = read_reg(v, CRTC, 0x35) & 0x0F;
    write_reg(v, CRTC, 0x35, static_cast<std::uint8_t>(old | 0x0F));
    const std::uint8_t set = read_reg(v, CRTC, 0x35) & 0x0F;
    write_reg(v, CRTC, 0x35, old);
    return cleared == 0 && set == 0x0F;
}

// Handed from probe to probe, so one that returns false must leave it untouched, as they do here.
// The defaults show through in places: oak sets no memory and reports 256, vesa sets no
// granularity and reports 64.
struct Probe {
    std::uint16_t chip = 0, memory = 256, granularity = 64;
};

// Needs two BIOS calls to succeed with AH 0. The second gives a memory code in AL: 1, 2 and 3 mean
// 512, 768 and 1024 KB, 0 rejects the card, and a higher code is recorded as 0 KB.
bool realtek(VideoHardware& v, Probe& p) {
    BiosRegisters r{0x5F00};
    v.video_bios(r);
    if ((r.ax >> 8) != 0 || (r.ax & 0xFF) == 0x3F) return false;
    BiosRegisters m{0x5F02};
    v.video_bios(m);
    if ((m.ax >> 8) != 0 || (m.ax & 0xFF) == 0) return false;
    switch (m.ax & 0xFF) {
        case 1: p.memory = 512; break;
        case 2: p.memory = 768; break;
        case 3: p.memory = 1024; break;
        default: p.memory = 0; break;
    }
    p.chip = 20;
    return true;
}

bool s3(VideoHardware& v, Probe& p) {
    write_reg(v, CRTC, 0x38, 0x00);  // locked: the extension must not answer
    // Testing in both states matters: a card whose register 0x35 is always writable would pass the
    // unlocked test alone.
    if (s3_nibble_follows(v)) return false;
    write_reg(v, CRTC, 0x38, 0x48);  // unlocked: now it must
    if (!s3_nibble_follows(v)) return false;
    write_reg(v, CRTC, 0x39, 0xA5);
    write_reg(v, CRTC, 0x31, static_cast<std::uint8_t>(read_reg(v, CRTC, 0x31) | 0x09));
    p.memory = (read_reg(v, CRTC, 0x41) & 0x10) ? 1024 : 512;
    p.granularity = 64;
    p.chip = 19;
    return true;
}

// Port 0x3CD must hold a written value, and gets its old one back before the verdict. The memory
// size is assumed from the chip, 512 KB or 1024 KB, not measured.
bool tseng(VideoHardware& v, Probe& p) {
    const std::uint8_t old = v.in(0x3CD);
    v.out(0x3CD, 0x55);
    const std::uint8_t back = v.in(0x3CD);
    v.out(0x3CD, old);
    if (back != 0x55) return false;
    p.chip = 5;
    p.granularity = 64;
    p.memory = 512;
    if (inverted_bits_stick(v, CRTC, 0x33, 0x0F)) {
        p.chip = 14;
        p.memory = 1024;
    }
    return true;
}

bool trident(VideoHardware& v, Probe& p) {
    const int version = read_reg(v, SEQUENCER, 0x0B) & 0x0F;
    if (version < 2 || version > 6) return false;
    p.granularity = 64;
    if (version == 2) {
        p.chip = 6;
        p.memory = 512;
    } else {
        p.chip = 7;
        // The low two bits count 256 KB steps from one: 0 gives 256, 2 gives 768, 3 gives 1024.
        p.memory = static_cast<std::uint16_t>(((read_reg(v, CRTC, 0x1F) & 3) + 1) * 256);
    }
    return true;
}

bool video7(VideoHardware& v, Probe& p) {
    BiosRegisters r{0x6F00, 0};
    v.video_bios(r);
    if (r.bx != 0x5637) return false;
    p.chip = 12;
    p.granularity = 64;
    BiosRegisters m{0x6F07};
    v.video_bios(m);
    // The top bit of AH is masked off before the code is compared: 0 and 1 keep the default 256
    // KB, 2 and 3 give 512, higher codes 1024.
    const int code = (m.ax >> 8) & 0x7F;
    if (code > 3) p.memory = 1024;
    else if (code > 1) p.memory = 512;
    return true;
}

bool paradise(VideoHardware& v, Probe& p) {
    const char sign[] = "VGA=";
    for (int i = 0; i < 4; ++i)
        if (v.bios_byte(0xC007D + i) != static_cast<std::uint8_t>(sign[i])) return false;
    p.chip = 4;
    p.granularity = 4;
    const std::uint8_t r = read_reg(v, GRAPHICS, 0x0B);
    // Bit 0x40 counts only together with 0x80: 0x80 gives 512 KB, 0xC0 gives 1024, and without
    // 0x80 the default 256 stays.
    if (r & 0x80) p.memory = (r & 0x40) ? 1024 : 512;
    return true;
}

std::uint8_t ati_register(VideoHardware& v, std::uint16_t port, std::uint8_t index) {
    // Selecting the index and reading the data are two port accesses; an interrupt handler using
    // the same port between them could change the selected register.
    v.disable_interrupts();
    v.out(port, index);
    const std::uint8_t value = v.in(static_cast<std::uint16_t>(port + 1));
    v.enable_interrupts();
    return value;
}

bool ati(VideoHardware& v, Probe& p) {
    if (v.bios_byte(0xC0040) != '3' || v.bios_byte(0xC0041) != '1') return false;
    p.chip = 8;
    p.granularity = 64;
    // The ROM holds the port number low byte first: bytes 0xCE and 0x01 would give 0x01CE.
    const auto port = static_cast<std::uint16_t>(v.bios_byte(0xC0010) | (v.bios_byte(0xC0011) << 8));
    const std::uint8_t revision = v.bios_byte(0xC0043);
    if (revision == ' ') {
        VesaBlock info{};
        get_vesa_info(v, info);
        p.chip = 21;
        p.memory = static_cast<std::uint16_t>((info[0x12] | (info[0x13] << 8)) * 64);
    } else if (revision < '3') {
        if (ati_register(v, port, 0xBB) & 0x20) p.memory = 512;
    } else {
        const std::uint8_t r = ati_register(v, port, 0xB0);
        if (r & 0x10) p.memory = 512;
        // Comes after the 512 KB test so that it wins when both bits are set.
        if (revision >= '4' && (r & 0x08)) p.memory = 1024;
    }
    return true;
}

// Runs after ati, so those cards keep their own chip numbers, and before oak and the rest, which a
// card with an answering VESA BIOS never reaches. Memory is a little-endian count of 64 KB blocks:
// 16 gives 1024.
bool vesa(VideoHardware& v, Probe& p) {
    VesaBlock info{};
    if (get_vesa_info(v, info) != kVesaAnswered) return false;
    p.chip = 18;
    p.memory = static_cast<std::uint16_t>((info[0x12] | (info[0x13] << 8)) * 64);
    return true;
}

bool oak(VideoHardware& v, Probe& p) {
    if (!inverted_bits_stick(v, OAK, 0x0D, 0x38)) return false;
    p.chip = 11;
    p.granularity = 64;
    if (inverted_bits_stick(v, OAK, 0x23, 0x1F)) p.chip = 1;
    return true;
}

bool compaq(VideoHardware& v, Probe& p) {
    BiosRegisters r{0xBF03, 0, 0};
    v.video_bios(r);
    if (r.ax != 0xBF03 || !(r.cx & 0x40)) return false;
    p.chip = 17;
    p.granularity = 4;
    p.memory = 512;
    return true;
}

// Register 0x05 acts as a lock on register 0x10: with 0x00 in it the bits must refuse writes, with
// 0x01 they must accept them. Either test alone would let other cards through.
bool ncr(VideoHardware& v, Probe& p) {
    if (!index_bits_writable(v, SEQUENCER, 0x05, 0xFF)) return false;
    write_reg(v, SEQUENCER, 0x05, 0x00);
    if (index_bits_writable(v, SEQUENCER, 0x10, 0xFF)) return false;
    write_reg(v, SEQUENCER, 0x05, 0x01);
    if (!index_bits_writable(v, SEQUENCER, 0x10, 0xFF)) return false;
    p.chip = 16;
    p.granularity = 16;
    p.memory = 512;
    return true;
}

bool genoa(VideoHardware& v, Probe& p) {
    if ((read_reg(v, CRTC, 0x2E) & 0xFC) != 0 || !index_bits_writable(v, CRTC, 0x2E, 0x03)) return false;
    if ((read_reg(v, SEQUENCER, 0x07) & 0x88) != 0) return false;
    if ((read_reg(v, SEQUENCER, 0x10) & 0x30) != 0x20) return false;
    if (!index_bits_writable(v, GRAPHICS, 0x0B, 0xFF)) return false;
    if (!index_bits_writable(v, SEQUENCER, 0x06, 0x3F)) return false;
    if (!index_bits_writable(v, GRAPHICS, 0x0A, 0xFF)) return false;
    p.chip = 15;
    p.granularity = 64;
    p.memory = 512;
    return true;
}

bool chips_and_technologies(VideoHardware& v, Probe& p) {
    BiosRegisters r{0x5F00, 0};
    v.video_bios(r);
    if ((r.ax & 0xFF) != 0x5F) return false;
    p.chip = 13;
    p.granularity = 16;
    if ((r.bx >> 8) >= 1) p.memory = 512;
    return true;
}

// Register 0x0F must refuse a full-bit test yet answer 0x20 or 0x21 after 0x20 is written; the low
// bit then tells version B from A.
bool ahead(VideoHardware& v, Probe& p) {
    if (index_bits_writable(v, GRAPHICS, 0x0F, 0xFF)) return false;
    write_reg(v, GRAPHICS, 0x0F, 0x20);
    const std::uint8_t r = read_reg(v, GRAPHICS, 0x0F);
    if (r != 0x20 && r != 0x21) return false;
    p.chip = r == 0x21 ? 10 : 9;
    p.granularity = 64;
    p.memory = 512;
    return true;
}

// Acumos: true when the detection ends here (recognised or not).
bool acumos(VideoHardware& v, Probe& p) {
    write_reg(v, SEQUENCER, 0x06, 0x00);
    if (index_bits_writable(v, SEQUENCER, 0x09, 0xFF) || index_bits_writable(v, SEQUENCER, 0x0A, 0xFF)) return true;
    write_reg(v, SEQUENCER, 0x06, 0x12);
    if (!index_bits_writable(v, SEQUENCER, 0x09, 0xFF) || !index_bits_writable(v, SEQUENCER, 0x0A, 0xFF)) return true;
    // Bank 1 writes 16 to the bank register, which at the 4 KB granularity set below is 64 KB from
    // bank 0. If both banks show the same memory, the chip stays 0.
    const bool separate = bank_memory_test(v, [&v](int bank) {
        write_reg(v, SEQUENCER, 0x06, 0x12);
        write_reg(v, GRAPHICS, 0x09, static_cast<std::uint8_t>(bank * 16));
    });
    if (!separate) return true;
    p.chip = 3;
    p.granularity = 4;
    switch (read_reg(v, SEQUENCER, 0x0A) & 3) {
        case 1: p.memory = 512; break;
        case 2: p.memory = 1024; break;
        case 3: p.memory = 2048; break;
        default: break;
    }
    return true;
}

}  // namespace

std::uint16_t get_vesa_info(VideoHardware& video, VesaBlock& block) { return video.vesa_info(block); }

std::uint16_t get_vesa_mode_info(VideoHardware& video, int mode, VesaBlock& block) {
    return video.vesa_mode_info(mode, block);
}

// Sets the masked bits, then clears them, and wants both to read back; the other bits keep their
// values and the old byte is restored. With old 0x05 and mask 0x03 it writes 0x07, then 0x04.
bool index_bits_writable(VideoHardware& v, std::uint16_t port, std::uint8_t index, std::uint8_t mask) {
    const std::uint8_t old = read_reg(v, port, index);
    write_reg(v, port, index, static_cast<std::uint8_t>(old | mask));
    const std::uint8_t set = read_reg(v, port, index) & mask;
    write_reg(v, port, index, static_cast<std::uint8_t>(old & ~mask));
    const std::uint8_t cleared = read_reg(v, port, index) & mask;
    write_reg(v, port, index, old);
    return set == mask && cleared == 0;
}

// Writes a different byte at offset 0 of banks 1 and 0, then reads both. If the banks are one
// memory, the second write replaces the first and bank 1 reads 0x12 instead of 0x34. The second
// pair repeats this with other values, and bank 0 is selected on return.
bool bank_memory_test(VideoHardware& v, const std::function<void(int)>& bank_switch) {
    bool separate = true;
    const std::uint8_t values[2][2] = {{0x34, 0x12}, {0x21, 0x43}};
    for (const auto& pair : values) {
        bank_switch(1);
        const std::uint8_t old1 = v.window_read(0);
        v.window_write(0, pair[0]);
        bank_switch(0);
        const std::uint8_t old0 = v.window_read(0);
        v.window_write(0, pair[1]);
        bank_switch(1);
        const std::uint8_t back1 = v.window_read(0);
        bank_switch(0);
        const std::uint8_t back0 = v.window_read(0);
        bank_switch(1);
        v.window_write(0, old1);
        bank_switch(0);
        v.window_write(0, old0);
        if (back1 != pair[0] || back0 != pair[1]) separate = false;
    }
    return separate;
}

std::uint16_t detect_svga_chip(VideoHardware& video, SvgaDetection& detection) {
    // The mark, not the chip, tells that detection ran, so a search that found nothing (chip 0) is
    // not repeated either.
    if (detection.mark == kDetectionDone) return detection.chip;
    detection = SvgaDetection{0, 256, 64, kDetectionDone};
    using ProbeFn = bool (*)(VideoHardware&, Probe&);
    static constexpr ProbeFn kProbes[] = {realtek, s3,    tseng, trident, video7, paradise, ati, vesa,
                                          oak,     compaq, ncr,  genoa,   chips_and_technologies, ahead, acumos};
    Probe p;
    for (ProbeFn probe : kProbes)
        if (probe(video, p)) break;
    detection.chip = p.chip;
    detection.memory_kb = p.memory;
    detection.granularity_kb = p.granularity;
    return detection.chip;
}

}  // namespace vb
