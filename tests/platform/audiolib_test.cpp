/*
 * Checks how driver images are parsed and installed, how a looped sample plays, and how DIG.INI
 * decides whether there is a sound device. The fixture gives its tests a fresh temporary
 * directory, file writers and a recording device. Driver images are built in memory, then either
 * handed straight to the library or saved in that directory, where an INI text names them. The
 * library is started before a driver is installed, and a driver is in place before a sample handle
 * is allocated.
 */
#include "platform/audiolib.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

namespace vb {
namespace {

namespace fs = std::filesystem;

struct AudioLibraryTest : ::testing::Test {
    fs::path dir;
    RecordingAudio device;
    // The directory is named after the running test, so tests do not share files. Clearing it
    // first drops what an interrupted run may have left behind.
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("vb_audiolib_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test reads it.
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
    }
    void write_text(const std::string& name, const std::string& text) {
        write(name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    // The default port, IRQ and DMA values are settings at which the simulated card is found, so a
    // test that wants a mismatch has to change one of them. The port is passed as text because the
    // host driver's test writes -1 there.
    static std::string ini(const std::string& driver, const std::string& io = "220h", int irq = 5) {
        return ";\n;Audio Interface Library V3.03 of 18-Jun-95\n;\n\nDEVICE      Some device\nDRIVER      " + driver +
               "\nIO_ADDR     " + io + "\nIRQ         " + std::to_string(irq) + "\nDMA_8_BIT   1\nDMA_16_BIT  5\n";
    }
};

TEST_F(AudioLibraryTest, TheDriverLoaderRefusesWhatIsNoDriverOfOurs) {
    const std::array<IoParameters, 1> card{SIMULATED_CARD_IO};
    std::vector<std::uint8_t> good = make_driver_image(DriverKind::digital, DriverDevice::simulated_card, "Card", card);
    // Patches a copy and leaves the good image intact, so a refused case differs from the accepted
    // one only in the bytes named.
    auto with = [&good](std::size_t at, std::uint8_t value) {
        auto b = good;
        b[at] = value;
        return b;
    };
    // Together with the next byte this makes 0x01F0, or 496, read low byte first.
    std::vector<std::uint8_t> table_outside = with(20, 0xF0);  // the table would start past the image
    table_outside[21] = 0x01;
    // Byte 16 holds the number of configurations. The image carries one, so 9 breaks the limit on
    // the count, while 2 is an allowed count that the bytes present cannot fill.
    const struct {
        const char* what;
        std::vector<std::uint8_t> image;
        DriverCheck check;
    } cases[] = {
        {"good", good, DriverCheck::ok},
        {"empty", {}, DriverCheck::empty},
        {"short", std::vector<std::uint8_t>(good.begin(), good.begin() + 100), DriverCheck::short_image},
        {"unsigned", with(3, 'X'), DriverCheck::unsigned_image},
        {"old version", with(8, 0x11) /* 0x111 */, DriverCheck::old_version},
        {"unknown device", with(12, 9), DriverCheck::bad_device},
        {"too many configurations", with(16, 9), DriverCheck::bad_table},
        {"table outside", table_outside, DriverCheck::bad_table},
        {"more configurations than bytes", with(16, 2), DriverCheck::bad_table},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DriverImage d;
        EXPECT_EQ(parse_driver_image(c.image, d), c.check);
        if (c.check == DriverCheck::ok) {
            EXPECT_EQ(d.kind, DriverKind::digital);
            EXPECT_EQ(d.name, "Card");
            // The size is asserted before the first entry is indexed, so an empty list ends the
            // test instead of reading past the vector.
            ASSERT_EQ(d.configs.size(), 1u);
            EXPECT_EQ(d.configs[0], SIMULATED_CARD_IO);
        }
    }
    AudioLibrary ail(&device, dir);
    ail.AIL_startup();
    EXPECT_FALSE(ail.AIL_install_DIG_driver_file("MISSING.DIG", nullptr));
    EXPECT_EQ(ail.AIL_last_error(), "Driver file not found");
    EXPECT_FALSE(ail.AIL_install_DIG_driver_image(with(8, 0x11), nullptr));
    EXPECT_EQ(ail.AIL_last_error(), "Driver version not supported");
    // The unpatched image is used here, so the refusal can only come from its kind: it is a
    // digital driver offered as a music driver.
    EXPECT_FALSE(ail.AIL_install_MDI_driver_image(good, nullptr));
    EXPECT_EQ(ail.AIL_last_error(), "Not a MIDI music driver");
    // A driver file name is one plain name in the directory, never a path.
    EXPECT_FALSE(ail.AIL_install_DIG_driver_file("../X.DIG", nullptr));
}

TEST_F(AudioLibraryTest, TheSimulatedCardIsFoundOnlyAtItsOwnSettings) {
    const std::array<IoParameters, 1> card{SIMULATED_CARD_IO};
    const auto image = make_driver_image(DriverKind::digital, DriverDevice::simulated_card, "Card", card);
    AudioLibrary ail(&device, dir);
    ail.AIL_startup();
    // With null for the settings, the library takes those listed in the driver image, as last_io
    // shows.
    ASSERT_TRUE(ail.AIL_install_DIG_driver_image(image, nullptr));
    EXPECT_EQ(ail.last_io(), SIMULATED_CARD_IO);
    IoParameters wrong = SIMULATED_CARD_IO;
    wrong.irq = 7;
    EXPECT_FALSE(ail.AIL_install_DIG_driver_image(image, &wrong));
    EXPECT_EQ(ail.AIL_last_error(), "Sound hardware not found");
    // The settings tried are recorded even though the install failed, and the driver installed
    // before it does not stay active.
    EXPECT_EQ(ail.last_io(), wrong);
    EXPECT_FALSE(ail.digital_installed());
    IoParameters no_high = SIMULATED_CARD_IO;
    // The card is still found with -1 for the 16-bit DMA channel, so that setting may be absent,
    // while a different IRQ may not.
    no_high.dma_16_bit = -1;
    EXPECT_TRUE(ail.AIL_install_DIG_driver_image(image, &no_high));
    EXPECT_EQ(ail.last_io(), no_high);
    EXPECT_EQ(ail.digital_output(), &device);
}

TEST_F(AudioLibraryTest, ALoopedSampleKeepsPlayingUntilStopped) {
    write("HOST.DIG", make_driver_image(DriverKind::digital, DriverDevice::host, "Host"));
    write_text("DIG.INI", ini("HOST.DIG", "-1"));
    AudioLibrary ail(&device, dir);
    ail.AIL_startup();
    ASSERT_TRUE(ail.AIL_install_DIG_INI());
    ASSERT_TRUE(ail.AIL_allocate_sample_handle());
    ail.AIL_init_sample();
    const std::vector<std::uint8_t> pcm(2000, 1);  // 1000 samples of 0x0101
    ail.AIL_set_sample_address(pcm);
    // A loop count of 0 means repeat without end.
    ail.AIL_set_sample_loop_count(0);
    ail.AIL_start_sample();
    for (int i = 0; i < 10; ++i) ail.service();
    EXPECT_TRUE(ail.sample_playing());
    // The buffer holds 1000 samples, so 10000 queued takes ten passes through it. A sample that
    // played once could not reach this.
    EXPECT_GE(device.samples_queued(), 10000);
    ail.AIL_stop_sample();
    EXPECT_FALSE(ail.sample_playing());
}

TEST_F(AudioLibraryTest, TheLeagueProgramHasSoundAsDigIniSays) {
    write("HOST.DIG", make_driver_image(DriverKind::digital, DriverDevice::host, "Host"));
    write("NULL.DIG", make_driver_image(DriverKind::digital, DriverDevice::none, "Null"));
    const std::array<IoParameters, 1> card{SIMULATED_CARD_IO};
    write("CARD.DIG", make_driver_image(DriverKind::digital, DriverDevice::simulated_card, "Card", card));
    NoAudio none;
    // The first two rows both lack DIG.INI and differ only in whether setup has run: before setup
    // the device is used, afterwards the missing file means silence.
    const struct {
        const char* what;
        const char* ini;  // null: no DIG.INI
        bool setup_has_run;
        Audio* device;
        bool sound;
    } cases[] = {
        {"setup never ran", nullptr, false, &device, true},
        {"no digital audio chosen", nullptr, true, &device, false},
        {"the host's device", "HOST.DIG", true, &device, true},
        {"the host's device, none there", "HOST.DIG", true, &none, false},
        {"the null driver", "NULL.DIG", true, &device, false},
        {"a missing driver file", "GONE.DIG", true, &device, false},
        {"the card at its settings", "CARD.DIG", true, &device, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the previous row's file, so that a row with a null ini really runs without one.
        fs::remove(dir / "DIG.INI");
        if (c.ini) write_text("DIG.INI", ini(c.ini));
        Audio* got = digital_sound_device(dir, c.device, c.setup_has_run);
        EXPECT_EQ(got != nullptr, c.sound);
        if (got) {
            // The caller gets back the very device it passed in, not a wrapper around it.
            EXPECT_EQ(got, c.device);
        }
    }
    // The same card driver with IRQ 7 instead of 5 no longer matches the card, so there is no
    // sound.
    write_text("DIG.INI", ini("CARD.DIG", "220h", 7));
    EXPECT_EQ(digital_sound_device(dir, &device, true), nullptr);
}

TEST(DriverIni, ReadsTheLinesSetupWrites) {
    DriverIni ini;
    // Covers a comment, a blank line, a keyword in lower case, trailing blanks after a value, a
    // hexadecimal port with an h suffix and -1 as a number.
    ASSERT_TRUE(parse_driver_ini("; note\n\nDEVICE      A device  \ndriver      CARD.DIG\nIO_ADDR     22Fh\n"
                                 "IRQ         -1\nDMA_8_BIT   3\nDMA_16_BIT  7\n",
                                 ini));
    EXPECT_EQ(ini.device_name, "A device");
    EXPECT_EQ(ini.driver_name, "CARD.DIG");
    EXPECT_EQ(ini.io, (IoParameters{0x22F, -1, 3, 7, {}}));
    // A text without a DRIVER line is refused, whatever else it holds.
    EXPECT_FALSE(parse_driver_ini("DEVICE only a device\n", ini));
    // The DRIVER line is well formed here; the 5000 blanks before it are what make the parse fail.
    EXPECT_FALSE(parse_driver_ini(std::string(5000, ' ') + "\nDRIVER X.DIG\n", ini));
}

}  // namespace
}  // namespace vb
