// The platform: the display, input, clock and sound backends chosen once at
// start-up, the screen buffers and pointer over the display, and the key and
// pointer polling.
//
// Choosing the backend: a run is headless when the command line asks for it
// (--headless or --script=FILE) or when no display can be opened (a message on
// the terminal says so; SDL's offscreen and dummy video drivers count as no
// display unless SDL_VIDEODRIVER names them); otherwise the program runs in an
// SDL window. Headless runs use the virtual clock, the headless display, a
// script of input events (--script=FILE) and the sound recorder.
#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input.h"
#include "platform/screen.h"

namespace vb {

class HeadlessDisplay;

struct PlatformOptions {
    bool headless = false;            // --headless
    int scale = 2;                    // --scale=N: window size 640N x 480N (1..8)
    bool sound = true;                // --no-sound: no sound device
    std::vector<InputEvent> script;   // --script=FILE: the input of a headless run
    long idle_limit = 100000;         // polls after the script's end before ScriptExhausted (0: never)
    std::string title = "Vintage Baseball";
};

// Takes one platform option off the command line: --headless, --scale=N,
// --no-sound, --script=FILE. Returns false when arg is none of them; sets
// *error (and returns true) when it is one with a bad value.
bool take_platform_option(std::string_view arg, PlatformOptions& options, std::string* error);

// The BIOS keyboard buffer holds this many keys; more are dropped.
inline constexpr std::size_t kKeyBufferSize = 16;

class Platform {
public:
    // Chooses the backends as above; messages go to log.
    static std::unique_ptr<Platform> create(const PlatformOptions& options, std::ostream& log);
    // A headless platform with a script (tests).
    static std::unique_ptr<Platform> create_headless(std::vector<InputEvent> script = {}, long idle_limit = 0);

    ~Platform();
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    Display& display() { return *display_; }
    Input& input() { return *input_; }
    Clock& clock() { return *clock_; }
    Audio& audio() { return *audio_; }
    Screen& screen() { return *screen_; }
    FramePacer& pacer() { return *pacer_; }

    bool headless() const { return headless_; }
    // The headless backends (nullptr in a window run).
    HeadlessDisplay* headless_display();
    ScriptedInput* scripted_input();
    VirtualClock* virtual_clock();
    RecordingAudio* recording_audio();

    // Takes in what the user did since the last poll: keys go to the key
    // buffer, pointer moves and buttons to the pointer handler, pauses of a
    // script to the clock. At most one button change is taken per poll (the
    // rest waits for the next poll), so a press and its release are always
    // seen by two polls and a click is never lost.
    void poll_input();
    bool key_waiting() const { return !keys_.empty(); }
    // The next waiting key, or 0.
    int read_key();
    // Discards every waiting key.
    void flush_keyboard() { keys_.clear(); }
    unsigned mouse_buttons() const;
    bool mouse_button_down() const { return mouse_buttons() != 0; }
    // True while a mouse button is held or a key waits.
    bool input_pending() const { return key_waiting() || mouse_button_down(); }
    // The window was closed.
    bool quit_requested() const { return quit_; }

private:
    Platform() = default;
    void wire_screen();
    void apply(const InputEvent& e);

    bool headless_ = false;
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Screen> screen_;
    std::optional<FramePacer> pacer_;
    std::deque<int> keys_;
    std::deque<InputEvent> waiting_;
    std::vector<InputEvent> collected_;
    unsigned buttons_ = 0;
    bool quit_ = false;
};

}  // namespace vb
