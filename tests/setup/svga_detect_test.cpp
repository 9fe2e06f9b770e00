/*
 * Checks which chip, memory size and bank granularity detect_svga_chip reports for a card built in
 * software. A table pairs a function that fills in a SimulatedVga (indexed registers, plain ports,
 * ROM bytes, BIOS calls) with the expected answer, and the first test runs it row by row. The
 * remaining tests cover the remembered result, the host's own hardware and the register probe,
 * which has to leave a register as it was.
 */
#include "setup/svga_detect.h"

#include <gtest/gtest.h>

#include "simulated_vga.h"

namespace vb {
namespace {

using testing_setup::SimulatedVga;

constexpr std::uint16_t SEQ = 0x3C4, GC = 0x3CE, CRTC = 0x3D4, OAK = 0x3DE;

// A register whose bits take writes only while another register holds a value.
std::function<std::uint8_t()> writable_when(SimulatedVga& m, std::uint16_t port, std::uint8_t index,
                                            std::uint8_t holds, std::uint8_t mask) {
    // The lock register is read anew at every call, so the mask follows its current value; with
    // 0x38 holding 0x48 the S3 mask is 0x0F, with another value it is 0. The machine is captured
    // by reference and must outlive the function.
    return [&m, port, index, holds, mask] { return m.value(port, index) == holds ? mask : std::uint8_t{0}; };
}

void s3(SimulatedVga& m, std::uint8_t reg41) {
    m.reg(CRTC, 0x38) = {0x00};
    // Its low four bits stay fixed until 0x48 is in register 0x38, so a probe has to write that
    // key first.
    m.reg(CRTC, 0x35) = {0x00, 0, writable_when(m, CRTC, 0x38, 0x48, 0x0F)};
    m.reg(CRTC, 0x39) = {0x00};
    m.reg(CRTC, 0x31) = {0x00};
    // The 0 mask makes this register read-only. Its value separates the two S3 rows: 0x10 goes
    // with 1024 KB, 0x00 with 512 KB.
    m.reg(CRTC, 0x41) = {reg41, 0};
}

void acumos(SimulatedVga& m, bool separate_banks) {
    m.reg(SEQ, 0x06) = {0x00};
    m.reg(SEQ, 0x09) = {0x00, 0, writable_when(m, SEQ, 0x06, 0x12, 0xFF)};
    m.reg(SEQ, 0x0A) = {0x02, 0, writable_when(m, SEQ, 0x06, 0x12, 0xFF)};
    m.reg(GC, 0x09) = {0x00};
    // The two Acumos rows differ in nothing but this flag, so the registers alone must not be
    // enough: without separate banks the expected chip is 0.
    m.banked_window = separate_banks;
}

struct Machine {
    const char* name;
    std::function<void(SimulatedVga&)> build;
    // The chip number is also the index into kSvgaChips; memory and granularity are in KB.
    std::uint16_t chip, memory, granularity;
};

const std::vector<Machine>& machines() {
    static const std::vector<Machine> list = {
        {"nothing answers", [](SimulatedVga&) {}, 0, 256, 64},
        {"Realtek", [](SimulatedVga& m) {
             // A handler answers by changing the caller's registers in place.
             m.bios[0x5F00] = [](BiosRegisters& r) { r.ax = 0x0001; };
             m.bios[0x5F02] = [](BiosRegisters& r) { r.ax = 0x0003; };
         }, 20, 1024, 64},
        {"S3 with 1 MB", [](SimulatedVga& m) { s3(m, 0x10); }, 19, 1024, 64},
        {"S3 with 512 KB", [](SimulatedVga& m) { s3(m, 0x00); }, 19, 512, 64},
        {"Tseng ET-3000", [](SimulatedVga& m) { m.ports[0x3CD] = {0x00}; }, 5, 512, 64},
        {"Tseng ET-4000", [](SimulatedVga& m) {
             m.ports[0x3CD] = {0x00};
             // This register, with four writable bits, is all that sets the row apart from the
             // ET-3000, which has the same port 0x3CD.
             m.reg(CRTC, 0x33) = {0x00, 0x0F};
         }, 14, 1024, 64},
        {"Trident version 2", [](SimulatedVga& m) { m.reg(SEQ, 0x0B) = {0x02, 0}; }, 6, 512, 64},
        {"Trident version 3", [](SimulatedVga& m) {
             m.reg(SEQ, 0x0B) = {0x03, 0};
             m.reg(CRTC, 0x1F) = {0x02, 0};
         }, 7, 768, 64},
        {"Video 7", [](SimulatedVga& m) {
             m.bios[0x6F00] = [](BiosRegisters& r) { r.bx = 0x5637; };
             m.bios[0x6F07] = [](BiosRegisters& r) { r.ax = 0x0200; };
         }, 12, 512, 64},
        {"Paradise", [](SimulatedVga& m) {
             m.put_rom(0xC007D, "VGA=");
             m.reg(GC, 0x0B) = {0xC0, 0};
         }, 4, 1024, 4},
        {"ATI revision 2", [](SimulatedVga& m) {
             m.put_rom(0xC0040, "312");
             m.rom[0xC0043] = '2';
             // Read low byte first, this byte and the next give 0x01CE, the index port registered
             // below; change them together.
             m.rom[0xC0010] = 0xCE;
             m.rom[0xC0011] = 0x01;
             m.index_ports.insert(0x1CE);
             m.reg(0x1CE, 0xBB) = {0x20, 0};
         }, 8, 512, 64},
        {"ATI revision 4", [](SimulatedVga& m) {
             m.put_rom(0xC0040, "31");
             m.rom[0xC0043] = '4';
             m.rom[0xC0010] = 0xCE;
             m.rom[0xC0011] = 0x01;
             m.index_ports.insert(0x1CE);
             m.reg(0x1CE, 0xB0) = {0x08, 0};
         }, 8, 1024, 64},
        {"ATI with a VESA BIOS", [](SimulatedVga& m) {
             m.put_rom(0xC0040, "31");
             m.rom[0xC0043] = ' ';
             // Units are 64 KB, so 32 gives 2048 KB. The ATI bytes in ROM make this chip 21, while
             // a VESA BIOS alone is 18.
             m.vesa_units = 32;
         }, 21, 2048, 64},
        {"only a VESA BIOS", [](SimulatedVga& m) { m.vesa_units = 16; }, 18, 1024, 64},
        {"Oak OTI-067", [](SimulatedVga& m) { m.reg(OAK, 0x0D) = {0x00, 0x38}; }, 11, 256, 64},
        {"Oak OTI-087", [](SimulatedVga& m) {
             m.reg(OAK, 0x0D) = {0x00, 0x38};
             // The second Oak register turns chip 11 into chip 1.
             m.reg(OAK, 0x23) = {0x00, 0x1F};
         }, 1, 256, 64},
        {"COMPAQ", [](SimulatedVga& m) { m.bios[0xBF03] = [](BiosRegisters& r) { r.cx = 0x0040; }; }, 17, 512, 4},
        {"NCR", [](SimulatedVga& m) {
             m.reg(SEQ, 0x05) = {0x00};
             m.reg(SEQ, 0x10) = {0x00, 0, writable_when(m, SEQ, 0x05, 0x01, 0xFF)};
         }, 16, 512, 16},
        {"Genoa", [](SimulatedVga& m) {
             m.reg(CRTC, 0x2E) = {0x00, 0x03};
             m.reg(SEQ, 0x07) = {0x00, 0};
             m.reg(SEQ, 0x10) = {0x20, 0};
             m.reg(GC, 0x0B) = {0x00};
             m.reg(SEQ, 0x06) = {0x00, 0x3F};
             m.reg(GC, 0x0A) = {0x00};
         }, 15, 512, 64},
        {"Chips and Technologies", [](SimulatedVga& m) {
             m.bios[0x5F00] = [](BiosRegisters& r) { r.ax = 0x005F, r.bx = 0x0100; };
         }, 13, 512, 16},
        {"Ahead A", [](SimulatedVga& m) { m.reg(GC, 0x0F) = {0x00, 0xF0}; }, 9, 512, 64},
        {"Ahead B", [](SimulatedVga& m) { m.reg(GC, 0x0F) = {0x00, 0xF0, {}, 0x01}; }, 10, 512, 64},
        {"Acumos", [](SimulatedVga& m) { acumos(m, true); }, 3, 1024, 4},
        {"Acumos registers without separate banks", [](SimulatedVga& m) { acumos(m, false); }, 0, 256, 64},
    };
    return list;
}

TEST(SvgaDetection, EachSimulatedMachineIsTheChipOfItsProbe) {
    for (const Machine& machine : machines()) {
        SCOPED_TRACE(machine.name);
        SimulatedVga vga;
        machine.build(vga);
        // A fresh record is needed for each row, because a finished one would hand back the
        // previous machine's result.
        SvgaDetection detection;
        EXPECT_EQ(detect_svga_chip(vga, detection), machine.chip);
        EXPECT_EQ(detection.chip, machine.chip);
        EXPECT_EQ(detection.memory_kb, machine.memory);
        EXPECT_EQ(detection.granularity_kb, machine.granularity);
        EXPECT_EQ(detection.mark, kDetectionDone);
    }
}

TEST(SvgaDetection, ASecondCallGivesTheFirstResultWithoutTouchingTheCard) {
    SimulatedVga vga;
    vga.reg(SEQ, 0x0B) = {0x02, 0};
    SvgaDetection detection;
    ASSERT_EQ(detect_svga_chip(vga, detection), 6);
    // Shows that the counter does count; otherwise the zero expected after the second call would
    // prove nothing.
    EXPECT_GT(vga.accesses, 0);
    vga.accesses = 0;
    vga.reg(SEQ, 0x0B) = {0x03, 0};  // another card now: the result stays
    EXPECT_EQ(detect_svga_chip(vga, detection), 6);
    EXPECT_EQ(vga.accesses, 0);
    EXPECT_EQ(detection.memory_kb, 512);
}

TEST(SvgaDetection, ThisSystemIsTheVesaDriverWithItsMemory) {
    HostVideoHardware host;
    SvgaDetection detection;
    EXPECT_EQ(detect_svga_chip(host, detection), 18);
    EXPECT_EQ(detection.memory_kb, HostVideoHardware::kTotalMemoryUnits * 64);
    EXPECT_STREQ(kSvgaChips[18].driver_file, ".\\vesa.mgd");
    EXPECT_STREQ(kSvgaChips[18].display_name, "VESA BIOS SVGA");
}

TEST(SvgaDetection, RegisterProbesRestoreWhatTheyFound) {
    SimulatedVga vga;
    vga.reg(SEQ, 0x06) = {0x25, 0x3F};
    // Six bits can be written, so mask 0x3F passes, while 0xFF fails on the upper two. The value
    // must be 0x25 again after both the success and the failure.
    EXPECT_TRUE(index_bits_writable(vga, SEQ, 0x06, 0x3F));
    EXPECT_FALSE(index_bits_writable(vga, SEQ, 0x06, 0xFF));
    EXPECT_EQ(vga.value(SEQ, 0x06), 0x25);
    EXPECT_FALSE(index_bits_writable(vga, SEQ, 0x44, 0x01));  // absent: reads 0xFF
}

}  // namespace
}  // namespace vb
