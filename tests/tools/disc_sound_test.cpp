/*
 * Runs the generated sound files through the sound setup utility and the audio library. The
 * fixture writes the files into a fresh directory for each test, and the environment it hands out
 * points the setup code there. One test reads the driver list and checks its entries in order,
 * then loads driver images and a piece of music. The other types a whole setup session, reads back
 * the two settings files it leaves, and opens the digital device from them.
 */
#include "tools/lib/disc_sound.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "setup/sound_utility.h"

namespace vb {
namespace {

namespace fs = std::filesystem;
using namespace textkeys;

// The disc's sound files in a directory, as the installer leaves them beside
// the programs.
struct DiscSound : ::testing::Test {
    fs::path dir;
    HeadlessTextPage page;
    RecordingAudio device;
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vb_discsound_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut short may have left files here, and an old dig.ini or mdi.ini could
        // satisfy the checks on what setup writes.
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const DiscFile& f : make_sound_setup_files())
            std::ofstream(dir / f.name, std::ios::binary)
                .write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    }
    void TearDown() override { fs::remove_all(dir); }
    SoundEnvironment env() const {
        SoundEnvironment e;
        e.dir = dir;
        // Every variable reads as unset, so the settings of the machine running the test do not
        // reach the setup code through this lookup.
        e.variable = [](const std::string&) { return std::nullopt; };
        return e;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(DiscSound, TheCatalogueOffersEachDriverOfTheDisc) {
    WindowKit kit(page);
    AudioLibrary ail(&device, dir);
    SoundSetup setup(kit, ail, env());
    kit.init_window_kit();
    ASSERT_TRUE(read_driver_list(setup));
    EXPECT_EQ(setup.catalogue.digital_count, 3);
    EXPECT_EQ(setup.catalogue.midi_count, 3);
    const struct {
        const char* file;
        std::uint32_t flags;
        IoParameters io;
    } want[] = {
        {"HOSTSND.DIG", ENTRY_NO_IO, IoParameters::all(-2)},
        {"SIMCARD.DIG", 0, SIMULATED_CARD_IO},
        {"NULL.DIG", ENTRY_NO_IO | ENTRY_NOT_RECOMMENDED, IoParameters::all(-2)},
        {"HOSTSND.MDI", ENTRY_NO_IO, IoParameters::all(-2)},
        {"SIMCARD.MDI", 0, SIMULATED_CARD_IO},
        {"NULL.MDI", ENTRY_NO_IO | ENTRY_NOT_RECOMMENDED, IoParameters::all(-2)},
    };
    // The loop indexes the catalogue by position, so a shorter list must end the test here. The
    // order matters further down too: entries 0 to 2 are digital and 3 to 5 MIDI, so entry 3 is
    // HOSTSND.MDI.
    ASSERT_EQ(setup.catalogue.entries.size(), std::size(want));
    for (std::size_t i = 0; i < std::size(want); ++i) {
        const DriverEntry& e = *setup.catalogue.entries[i];
        SCOPED_TRACE(want[i].file);
        EXPECT_EQ(e.file->file_name, want[i].file);
        EXPECT_EQ(e.flags, want[i].flags);
        EXPECT_EQ(e.io, want[i].io);
        EXPECT_FALSE(e.name.empty());
        EXPECT_GT(e.special_lines, 0);
        EXPECT_LE(e.name.size(), kDriverNameLimit);
    }
    // The test sound and music play.
    DriverImage d;
    EXPECT_EQ(parse_driver_image(setup.catalogue.entries[0]->file->image, d), DriverCheck::ok);
    ASSERT_TRUE(ail.AIL_install_MDI_driver_image(setup.catalogue.entries[3]->file->image, nullptr));
    ASSERT_TRUE(ail.AIL_allocate_sequence_handle());
    const std::string music = read("test.xmi");
    EXPECT_TRUE(ail.AIL_init_sequence(std::span(reinterpret_cast<const std::uint8_t*>(music.data()), music.size()), 0));
}

TEST_F(DiscSound, ScriptedSetupGivesTheLeagueProgramItsSound) {
    // Digital audio: the computer's own output, heard. Music: the simulated
    // card configured by hand at its own settings, heard.
    page.type({0, DOWN, ENTER, ENTER, ENTER,          // digital: the first entry, OK
               0, UP, ENTER, 0, DOWN, ENTER,          // MIDI: the simulated card
               0, DOWN, ENTER,                        // Skip auto-detection
               ENTER, ENTER, ENTER, ENTER, ENTER,     // 220, Continue; IRQ 5; DMA 1; DMA 5
               ENTER,                                 // OK
               ESCAPE, ESCAPE});
    EXPECT_TRUE(run_sound_utility(page, &device, env()));
    // A key left over would mean the utility asked fewer questions than the script answers.
    EXPECT_EQ(page.keys_left(), 0u);
    EXPECT_NE(read("dig.ini").find("DRIVER      HOSTSND.DIG\n"), std::string::npos);
    const std::string mdi = read("mdi.ini");
    // The settings are searched for as one block, so their order and spacing are checked along
    // with their values.
    EXPECT_NE(mdi.find("DRIVER      SIMCARD.MDI\nIO_ADDR     220h\nIRQ         5\nDMA_8_BIT   1\nDMA_16_BIT  5\n"),
              std::string::npos)
        << mdi;
    EXPECT_EQ(digital_sound_device(dir, &device, true), &device);
    EXPECT_GT(device.samples_queued(), 0);
}

}  // namespace
}  // namespace vb
