// The state of one run of the setup program: the text page and its kit, the
// hardware it probes (video card, game port), the clock of its waits, the
// hardware configuration record it edits, and what its screens keep between
// calls (the chip detection's result, the driver list, the loaded drivers).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "generic/records.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/gameport.h"
#include "platform/textpage.h"
#include "platform/vgaports.h"
#include "setup/textscreen.h"

namespace vb {

// Thrown when no key can come any more (a headless run's script has ended, or
// the terminal closed): the run ends without writing anything.
class SetupInputEnded : public std::runtime_error {
public:
    SetupInputEnded() : std::runtime_error("the keys ended before setup did") {}
};

// A key as the setup screens read it: a plain character, or an extended key
// as kExtendedKey + its scan code.
inline constexpr int kExtendedKey = 0x100;

// The chip detection's result, kept for the whole run.
struct SvgaDetection {
    std::uint16_t chip = 0;
    std::uint16_t memory_kb = 0;
    std::uint16_t granularity_kb = 0;
    std::uint16_t mark = 0;  // kDetectionDone once detection ran
};
inline constexpr std::uint16_t kDetectionDone = 0x4649;

// One row of the driver list.
struct VideoDriverRow {
    std::string display_name;  // at most 79 characters
    std::string file_name;
    std::uint16_t granularity_word = 0;
};
inline constexpr int kMaxVideoDrivers = 50;

struct SetupState {
    SetupState(TextPage& page, Clock& clock, VideoHardware& video, GamePort& game_port,
               std::filesystem::path dir)
        : page(page), screen(page), clock(clock), video(video), game_port(game_port), dir(std::move(dir)) {}

    TextPage& page;
    TextScreen screen;
    Clock& clock;
    VideoHardware& video;
    GamePort& game_port;
    std::filesystem::path dir;  // the program's directory, where vintage.cfg is
    // The picture reader's messages (the display may be in graphics mode).
    std::ostream* messages = nullptr;
    // The sound device the sound configuration tests its drivers on (none:
    // a driver of the computer's own output finds no hardware).
    Audio* audio = nullptr;

    HardwareConfig config{};
    bool config_existed = false;
    std::uint8_t cd_audio_default = 1;

    SvgaDetection detection;
    std::vector<VideoDriverRow> drivers;
    // Every driver loaded stays loaded until the run ends.
    std::vector<SvgaDriver> loaded_drivers;
    VideoBankState bank;

    // The display a tested driver stands for, opened by open_display (the
    // headless display when it is empty); test_display is the one opened last.
    std::function<std::unique_ptr<Display>(const SvgaDriver&)> open_display;
    std::unique_ptr<Display> test_display;
    // Called while the test picture is shown and a key is awaited (a window
    // takes in its events).
    std::function<void()> service_display;
    // True when a key was typed, without waiting (the calibration's loop). The
    // page's key_waiting when empty.
    std::function<bool()> key_typed;
};

// Waits for a key and gives it as above; throws SetupInputEnded when none can
// come.
int read_setup_key(SetupState& state);

}  // namespace vb
