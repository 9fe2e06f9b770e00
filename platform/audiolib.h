// The audio library of the text-mode setup program and of the league
// program's sound start-up: driver files (*.dig digital audio, *.mdi music),
// their installation from an image, a file or an INI file (DIG.INI, MDI.INI),
// the INI reader, the record of the I/O parameters of the last installation
// attempt, and the sample and sequence calls that the driver tests use.
//
// Our driver files are small images of our own (layout below). A driver names
// the device it drives:
//   - the sound device of the host (SDL2 audio, or the recorder of headless
//     runs), which needs no I/O configuration;
//   - a simulated sound card whose hardware sits at I/O address 220h, IRQ 5,
//     8-bit DMA 1 and 16-bit DMA 5: auto-detection finds it there, and a
//     manual configuration works only with those values; it plays through
//     the host's sound device;
//   - nothing: the null driver installs always and plays nothing.
//
// Output goes to one stream of the platform's Audio. There is no timer
// interrupt: service() moves the playing sample or sequence on and is called
// from the program's waiting loops.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace vb {

// The library's 24-byte record of a driver's I/O parameters: I/O address,
// IRQ, 8-bit and 16-bit DMA channel (-2 unknown, -1 not applicable), then 16
// reserved bytes.
struct IoParameters {
    std::int16_t io_address = -2;
    std::int16_t irq = -2;
    std::int16_t dma_8_bit = -2;
    std::int16_t dma_16_bit = -2;
    std::array<std::uint8_t, 16> reserved{};

    static constexpr std::size_t kBytes = 24;
    static IoParameters all(std::int16_t value) { return {value, value, value, value, {}}; }
    bool operator==(const IoParameters&) const = default;
};
IoParameters io_parameters_from_bytes(std::span<const std::uint8_t, IoParameters::kBytes> bytes);
void io_parameters_to_bytes(const IoParameters& io, std::span<std::uint8_t, IoParameters::kBytes> bytes);

// Driver file layout (little-endian):
//   +0   8  signature "AIL3DIG" or "AIL3MDI", then a zero
//   +8   4  version (0x112: the device name at +186 is there)
//   +12  4  device: 0 none (the null driver), 1 the host's sound device, 2 the simulated card
//   +16  4  number of built-in I/O configurations (0 to 8)
//   +20  4  offset of their table (24-byte IoParameters records)
//   +186 64 device name, zero-terminated
// An image is at least 256 bytes; the table lies wholly inside it.
inline constexpr std::size_t DRIVER_HEADER_BYTES = 256;
inline constexpr std::size_t DRIVER_VERSION_OFFSET = 8;
inline constexpr std::size_t DRIVER_NAME_OFFSET = 186;
inline constexpr std::size_t DRIVER_NAME_BYTES = 64;
inline constexpr std::uint32_t DRIVER_VERSION = 0x112;
inline constexpr std::uint32_t DRIVER_MAX_CONFIGS = 8;

enum class DriverKind : int { digital = 1, music = 2 };
enum class DriverDevice : std::uint32_t { none = 0, host = 1, simulated_card = 2 };

// The built-in configuration of the simulated card.
inline constexpr IoParameters SIMULATED_CARD_IO{0x220, 5, 1, 5, {}};

struct DriverImage {
    DriverKind kind = DriverKind::digital;
    DriverDevice device = DriverDevice::none;
    std::string name;
    std::vector<IoParameters> configs;
};

// What parse_driver_image says about an image.
enum class DriverCheck : int {
    ok = 0,
    empty,          // no bytes
    short_image,    // fewer bytes than the header
    unsigned_image, // no driver signature
    old_version,    // a version before 0x112
    bad_device,     // a device this library does not know
    bad_table,      // a configuration table outside the image, or too many entries
};
DriverCheck parse_driver_image(std::span<const std::uint8_t> image, DriverImage& out);
// The image of one of our drivers (for the disc builder and tests).
std::vector<std::uint8_t> make_driver_image(DriverKind kind, DriverDevice device, std::string_view name,
                                            std::span<const IoParameters> configs = {});

// What AIL_API_read_INI gives: the device and driver names and the I/O record.
struct DriverIni {
    std::string device_name;
    std::string driver_name;
    IoParameters io = IoParameters::all(-1);
};
// Reads an INI file's lines "DEVICE", "DRIVER", "IO_ADDR" (hexadecimal, a
// trailing "h"), "IRQ", "DMA_8_BIT", "DMA_16_BIT"; lines beginning ";" are
// notes. False when the file cannot be read, is larger than 4096 bytes or
// names no driver.
bool parse_driver_ini(std::string_view text, DriverIni& out);

// The test sequence file (test.xmi): our own note list.
//   +0 8 "VBSEQ1" and two zeros; +8 le16 note count; then per note le16
//   frequency in Hz (0: a rest), le16 length in milliseconds, u8 volume 0..127.
std::vector<std::uint8_t> make_sequence_file(std::span<const std::array<int, 3>> notes);

// The library of one program run.
class AudioLibrary {
public:
    // device: the host's sound device (null: none); dir: where driver files
    // and INI files are looked up (the current directory of the program).
    AudioLibrary(Audio* device, std::filesystem::path dir) : device_(device), dir_(std::move(dir)) {}

    void AIL_startup();
    void AIL_shutdown();
    bool started() const { return started_; }
    // Preference 17: probe for the hardware (auto-detection) when set; 7 to 9
    // are kept and change nothing here.
    void AIL_set_preference(int number, int value);
    int preference(int number) const;

    // Installation: true when a driver of that kind is now installed (it
    // replaces the one before). io null: no I/O parameters given.
    bool AIL_install_DIG_driver_image(std::span<const std::uint8_t> image, const IoParameters* io);
    bool AIL_install_MDI_driver_image(std::span<const std::uint8_t> image, const IoParameters* io);
    bool AIL_install_DIG_driver_file(std::string_view file_name, const IoParameters* io);
    bool AIL_install_MDI_driver_file(std::string_view file_name, const IoParameters* io);
    // The digital driver that DIG.INI names, with its I/O parameters.
    bool AIL_install_DIG_INI();
    bool AIL_install_MDI_INI();
    bool AIL_API_read_INI(std::string_view file_name, DriverIni& out) const;

    // A driver loaded only to be asked about itself (no hardware is touched).
    bool AIL_install_driver(std::span<const std::uint8_t> image);
    int builtin_configurations() const { return loaded_ ? static_cast<int>(loaded_->configs.size()) : 0; }
    IoParameters builtin_configuration(int index) const;
    void AIL_uninstall_driver();

    // The I/O parameters of the last installation attempt, and its error text
    // (empty after a success).
    const IoParameters& last_io() const { return last_io_; }
    const std::string& AIL_last_error() const { return last_error_; }

    bool digital_installed() const { return digital_.has_value(); }
    bool music_installed() const { return music_.has_value(); }
    // The device the installed digital driver plays on (null: none, or the null driver).
    Audio* digital_output() const;

    // The digital sample (one handle).
    bool AIL_allocate_sample_handle();
    void AIL_init_sample();
    // A RIFF WAVE image is played from its data chunk; other data as signed
    // 16-bit mono samples.
    void AIL_set_sample_address(std::span<const std::uint8_t> data);
    void AIL_set_sample_loop_count(int count);  // 0: without end
    void AIL_set_sample_playback_rate(int rate);
    void AIL_set_sample_volume(int volume);
    void AIL_start_sample();
    void AIL_stop_sample();
    bool sample_playing() const { return voice_ == Voice::sample && playing_; }

    // The music sequence (one handle).
    bool AIL_allocate_sequence_handle();
    // False when the data is not a sequence file.
    bool AIL_init_sequence(std::span<const std::uint8_t> data, int number);
    void AIL_set_sequence_loop_count(int count);  // 0: without end
    void AIL_start_sequence();
    void AIL_stop_sequence();
    bool sequence_playing() const { return voice_ == Voice::sequence && playing_; }

    // Moves the playing sound on: queues the next blocks while the device
    // has a free buffer (at most two a call).
    void service();

private:
    struct Installed {
        DriverImage driver;
        IoParameters io;
    };
    enum class Voice { none, sample, sequence };
    std::optional<Installed> install(DriverKind kind, std::span<const std::uint8_t> image, const IoParameters* io);
    bool install_file(DriverKind kind, std::string_view file_name, const IoParameters* io);
    bool install_ini(DriverKind kind, std::string_view ini_name);
    Audio* output_of(const std::optional<Installed>& driver) const;
    void start_voice(Voice voice);

    Audio* device_;
    std::filesystem::path dir_;
    bool started_ = false;
    std::array<int, 32> preferences_{};
    std::optional<Installed> digital_, music_;
    std::optional<DriverImage> loaded_;
    IoParameters last_io_ = IoParameters::all(-1);
    std::string last_error_;

    bool have_sample_handle_ = false, have_sequence_handle_ = false;
    std::vector<std::int16_t> sample_;    // the sample's PCM
    std::vector<std::int16_t> sequence_;  // the sequence rendered to PCM
    int sample_loops_ = 1, sequence_loops_ = 1;
    int sample_rate_ = kAudioRate;
    int sample_volume_ = 127;
    Voice voice_ = Voice::none;
    bool playing_ = false;
    std::size_t position_ = 0;
    int loops_done_ = 0;
};

// Whether the league program has digital sound: the digital driver that
// DIG.INI in dir names decides (the null driver, a driver that does not
// install or a missing driver file: none). Without DIG.INI there is sound on
// the host's device only while setup has never run there (no vintage.cfg):
// once it has, a missing DIG.INI is its "No digital audio".
Audio* digital_sound_device(const std::filesystem::path& dir, Audio* device, bool setup_has_run);

}  // namespace vb
