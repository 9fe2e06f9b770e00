// The parts of the sound configuration utility: the driver catalogue built
// from the driver files and AILDRVR.LST, the driver list dialog, the hardware
// settings (the BLASTER variable, a driver's built-in configuration, the
// manual steps), the driver tests and the INI files DIG.INI and MDI.INI.
//
// One SoundSetup holds everything of a run: the window kit and its dialogs,
// the audio library, the catalogue and the remembered list positions.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/audiolib.h"
#include "platform/textpage.h"
#include "setup/dialog.h"
#include "setup/windowkit.h"

namespace vb {

// Driver file types.
inline constexpr std::uint32_t DRIVER_TYPE_DIGITAL = 1;
inline constexpr std::uint32_t DRIVER_TYPE_MIDI = 2;
// Entry flags.
inline constexpr std::uint32_t ENTRY_NOT_RECOMMENDED = 1;
inline constexpr std::uint32_t ENTRY_HIGH_DMA_PAIRS = 2;
inline constexpr std::uint32_t ENTRY_NO_IO = 4;

inline constexpr int kSpecialLines = 9;
inline constexpr int kSpecialWidth = 76;
inline constexpr std::size_t kDriverNameLimit = 60;

struct DriverFile {
    std::string file_name;     // upper-cased
    std::string display_name;  // at most 60 characters
    std::vector<std::uint8_t> image;
    bool listed = false;
    std::uint32_t type = 0;
};

struct DriverEntry {
    DriverFile* file = nullptr;
    std::string name;  // at most 60 characters
    std::array<std::string, kSpecialLines> special;  // each 76 characters
    int special_lines = 0;
    IoParameters io = IoParameters::all(-2);
    IoParameters used = IoParameters::all(-2);
    std::uint32_t flags = 0;
};

struct DriverCatalogue {
    std::vector<std::unique_ptr<DriverFile>> files;  // scan order
    std::vector<std::unique_ptr<DriverEntry>> entries;  // creation order
    int digital_count = 0;
    int midi_count = 0;
};

// Where the utility looks outside its directory. Tests replace them.
struct SoundEnvironment {
    // The current directory: driver files, AILDRVR.LST, the INI files, the
    // test sound and music.
    std::filesystem::path dir;
    // The directory that stands for drive C: (C:\CONFIG.SYS, C:\AUTOEXEC.BAT);
    // empty: there is no such drive, so both files are missing.
    std::filesystem::path drive_c;
    // The environment variables (BLASTER, and those of ".E"/".NE").
    std::function<std::optional<std::string>(const std::string&)> variable;
};
// The program's own: the current directory, no drive C:, the process environment.
SoundEnvironment process_sound_environment();

struct SoundSetup {
    SoundSetup(WindowKit& window_kit, AudioLibrary& library, SoundEnvironment environment)
        : kit(window_kit), dialogs(window_kit), ail(library), env(std::move(environment)) {}

    WindowKit& kit;
    DialogKit dialogs;
    AudioLibrary& ail;
    SoundEnvironment env;
    DriverCatalogue catalogue;

    // What the menu read from the INI files.
    bool mdi_ini_read = false, dig_ini_read = false;
    DriverIni mdi_ini, dig_ini;
    // Remembered list positions of the two kinds, and the menu's last item.
    int midi_selection = -1, midi_top = 0;
    int digital_selection = -1, digital_top = 0;
    int menu_focus = 1;
};

// The utility over the caller's page and sound device (null: none), in the
// current directory with the process environment: what the setup shell calls
// when it has a page of its own open.
bool run_sound_configuration(TextPage& page, Audio* audio);
// The whole utility over a page and a sound device, in env.dir: false when
// no catalogue could be built (error 1 or 2 was shown), else true when the
// user leaves the menu.
bool run_sound_utility(TextPage& page, Audio* audio, const SoundEnvironment& env);
// The same over a setup the caller made (tests look at it afterwards).
bool run_sound_utility(SoundSetup& setup);

// The menus.
int sound_options_menu(SoundSetup& s);
int driver_options_menu(SoundSetup& s, const DriverEntry& entry);
void show_detection_help(SoundSetup& s);
// Choose, install and test one driver of a kind.
void configure_driver(SoundSetup& s, std::uint32_t type);

// The catalogue.
bool read_driver_list(SoundSetup& s);
int scan_driver_files(SoundSetup& s, std::string_view pattern);
// A found file: its upper-cased name, display name and type from its image.
DriverFile make_driver_file(std::string_view name, std::vector<std::uint8_t> image);
// Makes the entries from the text of AILDRVR.LST over the scanned files.
void apply_driver_list(SoundSetup& s, std::string text);
DriverEntry* choose_driver(SoundSetup& s, std::string_view title, std::uint32_t type, int& selection, int& top);
bool file_contains_text(const std::filesystem::path& path, std::string_view text);
void trim_trailing_space(std::string& line);
// The 76-character special text line of a line of the list file.
std::string special_text_line(std::string_view line);

// The hardware settings.
struct BlasterSettings {
    std::int32_t a = -1, i = -1, d = -1, h = -1, t = -1;
};
bool parse_blaster(const SoundEnvironment& env, BlasterSettings& settings);
bool parse_blaster_text(std::string_view value, BlasterSettings& settings);
bool driver_default_config(AudioLibrary& ail, IoParameters& io, const DriverFile& file);
int configure_manually(SoundSetup& s, DriverEntry& entry);
// The starting positions of the manual steps.
int irq_start_position(int irq);
int dma8_start_position(int dma);
int dma16_start_position(int dma);
int dma_pair_start_position(int dma8, int dma16);

// The driver tests and the INI files.
void test_sound_driver(SoundSetup& s, DriverEntry& entry);
std::string driver_ini_text(const DriverEntry& entry);
bool write_driver_ini(SoundSetup& s, const DriverEntry& entry, std::string_view file_name);
// Deletes DIG.INI or MDI.INI (whatever its letter case); a missing file is no error.
void delete_driver_ini(const SoundSetup& s, std::string_view file_name);

}  // namespace vb
