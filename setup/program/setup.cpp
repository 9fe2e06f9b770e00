// The setup program: setup [--headless] [--script=FILE] [--defaults].
//
// Runs in the current directory (the program's directory, with the .mgd
// video drivers, test.lbm and vintage.cfg) on the terminal, or headless:
// --script=FILE types the keys of a script (the league program's script
// format: "key NAME" and "text WORDS" lines), --defaults types the answers of
// a first run that takes every default (the detected video card and its test
// picture). The exit status is 0, or 1 when vintage.cfg could not be written
// or the keys ended before setup did (nothing is written then).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/gameport.h"
#include "platform/headless.h"
#include "platform/input.h"
#include "platform/sdl_backend.h"
#include "platform/textpage.h"
#include "platform/vgaports.h"
#include "setup/setup.h"

namespace {

// The keys of a first run that takes every default: the detection row,
// a key to begin it, Y for the detected card, a key to begin the test, a key
// after the picture and Y for it; then in the sound menu "configure digital
// audio", the first driver of the list (the computer's own sound output), its
// automatic configuration and OK after its test sound, and Escape out of the
// sound menu.
const std::vector<int> kDefaultFirstRun = {13, 13, 'y', 13, 13, 'y', 0, 0x50, 13, 13, 13, 27, 27};

int usage(const std::string& error) {
    std::cerr << "setup: " << error << "\n"
              << "usage: setup [--headless] [--script=FILE] [--defaults]\n";
    return 1;
}

// The text keys of a script: plain keys as they are, extended ones (the
// league program's 512 + scan code) as 0 and the scan code.
bool script_keys(const std::string& file, std::vector<int>& keys, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script " + file;
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto steps = vb::parse_input_script(text, &error);
    if (!steps) {
        error = file + ": " + error;
        return false;
    }
    for (const vb::InputEvent& e : *steps) {
        if (e.kind != vb::InputEvent::Kind::key) continue;
        if (e.code >= 512) {
            keys.push_back(0);
            keys.push_back(e.code - 512);
        } else {
            keys.push_back(e.code);
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    std::vector<int> keys;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string error;
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--defaults") {
            headless = true;
            keys.insert(keys.end(), kDefaultFirstRun.begin(), kDefaultFirstRun.end());
        } else if (arg.rfind("--script=", 0) == 0) {
            headless = true;
            if (!script_keys(arg.substr(9), keys, error)) return usage(error);
        } else {
            return usage("unknown argument " + arg);
        }
    }

    vb::HostVideoHardware video;
    std::unique_ptr<vb::TextPage> page;
    std::unique_ptr<vb::Clock> clock;
    std::unique_ptr<vb::GamePort> game_port;
    if (headless) {
        page = std::make_unique<vb::HeadlessTextPage>(keys);
        clock = std::make_unique<vb::VirtualClock>();
        game_port = std::make_unique<vb::AbsentGamePort>();
    } else {
        page = vb::open_terminal_text_page();
        if (!page) {
            std::cerr << "setup: the terminal cannot show the setup screens; run it in a terminal, "
                         "or headless with --defaults or --script=FILE.\n";
            return 1;
        }
        clock = std::make_unique<vb::SystemClock>();
        std::string error;
        game_port = vb::open_sdl_game_port(error);
        if (!game_port) game_port = std::make_unique<vb::AbsentGamePort>();
    }
    vb::SetupState state(*page, *clock, video, *game_port, std::filesystem::current_path());
    state.messages = &std::cout;
    // The sound configuration tests its drivers on the sound device; a
    // headless run hears them through the recorder of headless runs.
    std::unique_ptr<vb::Audio> audio;
    if (headless) {
        audio = std::make_unique<vb::RecordingAudio>();
    } else {
        std::string audio_error;
        audio = vb::open_sdl_audio(audio_error);
    }
    state.audio = audio.get();
    std::unique_ptr<vb::Input> window_input;
    if (headless) {
        state.key_typed = [] { return false; };
    } else {
        // The test picture in a window, unless the driver stands for the
        // headless display or there is no display to open one on.
        state.messages = nullptr;
        state.open_display = [&window_input](const vb::SvgaDriver& driver) -> std::unique_ptr<vb::Display> {
            window_input.reset();
            if (vb::display_backend_of(driver) == vb::DisplayBackendChoice::headless) return nullptr;
            std::string error;
            vb::SdlWindowBackends window = vb::open_sdl_window(1, "Vintage Baseball Setup: test picture", error);
            window_input = std::move(window.input);
            return std::move(window.display);
        };
        state.service_display = [&window_input, &state] {
            // The window takes in its events while the terminal's key is awaited.
            std::vector<vb::InputEvent> events;
            while (window_input && !state.page.key_waiting()) {
                events.clear();
                window_input->collect(events);
                state.clock.sleep_ms(15);
            }
        };
    }
    int status = 1;
    try {
        status = vb::setup_main(state);
    } catch (const vb::SetupInputEnded& e) {
        page.reset();
        std::cerr << "setup: " << e.what() << "; vintage.cfg was not written\n";
        return 1;
    }
    state.test_display.reset();
    page.reset();
    return status;
}
