/*
 * Assembles the headless devices, reads the platform's command-line options and turns input events
 * into program state. Polling moves events from the input backend into a waiting queue and applies
 * them in order: keys go to a bounded buffer that read_key empties, pointer events go to the
 * screen's mouse state, and waits go to the clock.
 */
#include "platform/platform.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <ostream>

#include "platform/headless.h"

namespace vb {

// True means the argument was recognised, not that its value was good. A bad value leaves options
// unchanged and is reported through error alone, which is not cleared on success, so callers
// should pass in an empty string.
bool take_platform_option(std::string_view arg, PlatformOptions& options, std::string* error) {
    auto value_of = [&](std::string_view prefix, std::string_view& value) {
        if (arg.substr(0, prefix.size()) != prefix) return false;
        value = arg.substr(prefix.size());
        return true;
    };
    std::string_view value;
    if (arg == "--headless") {
        options.headless = true;
        return true;
    }
    if (arg == "--no-sound") {
        options.sound = false;
        return true;
    }
    if (value_of("--scale=", value)) {
        int scale = 0;
        const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), scale);
        // Comparing p with the end refuses trailing characters: "2x" parses as 2 but stops before
        // the x.
        if (ec != std::errc() || p != value.data() + value.size() || scale < 1 || scale > 8) {
            if (error) *error = "--scale needs a number from 1 to 8";
        } else {
            options.scale = scale;
        }
        return true;
    }
    if (value_of("--script=", value)) {
        std::ifstream in{std::string(value)};
        if (!in) {
            if (error) *error = "cannot read the script " + std::string(value);
            return true;
        }
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::string why;
        auto steps = parse_input_script(text, &why);
        if (!steps) {
            if (error) *error = std::string(value) + ": " + why;
            return true;
        }
        options.script = std::move(*steps);
        options.headless = true;
        return true;
    }
    return false;
}

std::unique_ptr<Platform> Platform::create_headless(std::vector<InputEvent> script, long idle_limit) {
    std::unique_ptr<Platform> p(new Platform());
    p->headless_ = true;
    auto clock = std::make_unique<VirtualClock>();
    // Taken before the move empties clock. The display and the audio share this one clock, which
    // clock_ owns.
    VirtualClock* vc = clock.get();
    p->clock_ = std::move(clock);
    p->display_ = std::make_unique<HeadlessDisplay>(vc);
    p->input_ = std::make_unique<ScriptedInput>(std::move(script), idle_limit);
    p->audio_ = std::make_unique<RecordingAudio>(vc);
    // Must come after the devices are set, since it dereferences the display, clock and input.
    p->wire_screen();
    return p;
}

Platform::~Platform() {
    // The clock's sleeper refers to the window, which goes first.
    if (auto* clock = dynamic_cast<SystemClock*>(clock_.get())) clock->set_sleeper({});
}

void Platform::wire_screen() {
    screen_ = std::make_unique<Screen>(*display_);
    pacer_.emplace(*clock_);
    Input* input = input_.get();
    screen_->on_program_moved_pointer = [input](int x, int y) { input->warp_pointer(x, y); };
}

// These four accessors return null when the platform runs on a different kind of device.
HeadlessDisplay* Platform::headless_display() { return dynamic_cast<HeadlessDisplay*>(display_.get()); }
ScriptedInput* Platform::scripted_input() { return dynamic_cast<ScriptedInput*>(input_.get()); }
VirtualClock* Platform::virtual_clock() { return dynamic_cast<VirtualClock*>(clock_.get()); }
RecordingAudio* Platform::recording_audio() { return dynamic_cast<RecordingAudio*>(audio_.get()); }

void Platform::apply(const InputEvent& e) {
    MouseState& m = screen_->mouse();
    switch (e.kind) {
        case InputEvent::Kind::key:
            // When the buffer is full the new key is dropped and the older ones stay.
            if (keys_.size() < kKeyBufferSize) keys_.push_back(e.code);
            break;
        case InputEvent::Kind::move: pointer_event(*screen_, e.x, e.y, buttons_); break;
        case InputEvent::Kind::press:
            buttons_ |= e.button;
            // A press event carries no position, so the last known device position is used.
            pointer_event(*screen_, m.device_x, m.device_y, buttons_);
            break;
        case InputEvent::Kind::release:
            buttons_ &= ~e.button;
            pointer_event(*screen_, m.device_x, m.device_y, buttons_);
            break;
        case InputEvent::Kind::wait: clock_->sleep_ms(e.ms); break;
        case InputEvent::Kind::quit: quit_ = true; break;
    }
}

void Platform::poll_input() {
    collected_.clear();
    input_->collect(collected_);
    waiting_.insert(waiting_.end(), collected_.begin(), collected_.end());
    while (!waiting_.empty()) {
        const InputEvent e = waiting_.front();
        waiting_.pop_front();
        apply(e);
        // Stops after one button change so the program can see each state. With move, press and
        // release waiting, one poll applies the move and the press, and the next the release.
        if (e.kind == InputEvent::Kind::press || e.kind == InputEvent::Kind::release) break;
    }
}

int Platform::read_key() {
    // 0 stands for no key, as key codes start at 1.
    if (keys_.empty()) return 0;
    const int k = keys_.front();
    keys_.pop_front();
    return k;
}

unsigned Platform::mouse_buttons() const { return screen_->mouse().buttons; }

}  // namespace vb
