// Keys and the pointer device.
//
// Keys arrive as the system's own codes: a character 1..255 (13 Enter, 27 Esc,
// 8 Backspace), or 512 + the keyboard scan code of an extended key (F1..F10
// are 571..580, F11 645, F12 646, arrows and page keys below). The pointer
// reports its position in screen pixels (0..639, 0..479) and its buttons
// (bit 0 left, bit 1 right).
//
// A backend hands out what the user did since the last poll: the window
// backend every waiting event, the scripted backend of headless runs exactly
// one step of its script per poll, so a loop that reads every waiting key and
// keeps the last one never swallows a step of the script.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

namespace keys {
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEsc = 27;
inline constexpr int kExtended = 512;  // + scan code
inline constexpr int kF1 = 571;        // F1..F10: 571..580
inline constexpr int kF2 = 572;
inline constexpr int kF3 = 573;
inline constexpr int kF4 = 574;
inline constexpr int kF5 = 575;
inline constexpr int kF6 = 576;
inline constexpr int kF7 = 577;
inline constexpr int kF8 = 578;
inline constexpr int kF9 = 579;
inline constexpr int kF10 = 580;
inline constexpr int kF11 = 645;
inline constexpr int kF12 = 646;
inline constexpr int kHome = 583;
inline constexpr int kUp = 584;
inline constexpr int kPgUp = 585;
inline constexpr int kLeft = 587;
inline constexpr int kRight = 589;
inline constexpr int kEnd = 591;
inline constexpr int kDown = 592;
inline constexpr int kPgDn = 593;
inline constexpr int kInsert = 594;
inline constexpr int kDelete = 595;
}  // namespace keys

inline constexpr unsigned kLeftButton = 1;
inline constexpr unsigned kRightButton = 2;

struct InputEvent {
    enum class Kind {
        key,      // code: a key code as above
        move,     // x, y: the pointer moved there
        press,    // button: kLeftButton or kRightButton went down
        release,  // button went up
        wait,     // ms: the user paused (headless scripts: the virtual clock advances)
        quit,     // the window was closed
    };
    Kind kind = Kind::key;
    int code = 0;
    int x = 0;
    int y = 0;
    unsigned button = 0;
    int ms = 0;

    static InputEvent key(int code) { return InputEvent{Kind::key, code, 0, 0, 0, 0}; }
    static InputEvent move(int x, int y) { return InputEvent{Kind::move, 0, x, y, 0, 0}; }
    static InputEvent press(unsigned button = kLeftButton) { return InputEvent{Kind::press, 0, 0, 0, button, 0}; }
    static InputEvent release(unsigned button = kLeftButton) { return InputEvent{Kind::release, 0, 0, 0, button, 0}; }
    static InputEvent wait(int ms) { return InputEvent{Kind::wait, 0, 0, 0, 0, ms}; }
    static InputEvent quit() { return InputEvent{Kind::quit, 0, 0, 0, 0, 0}; }
    friend bool operator==(const InputEvent&, const InputEvent&) = default;
};

class Input {
public:
    virtual ~Input() = default;
    // Appends what happened since the last call to out.
    virtual void collect(std::vector<InputEvent>& out) = 0;
    // Moves the system's pointer to a screen position (the program set it).
    virtual void warp_pointer(int x, int y) { (void)x; (void)y; }
};

// Thrown by a scripted input that has run out of steps and keeps being polled
// (a headless run whose script did not end the program).
class ScriptExhausted : public std::runtime_error {
public:
    ScriptExhausted() : std::runtime_error("the input script has ended") {}
};

// Scripted input of headless runs: one step per collect(). After the last step
// it reports nothing; once it has been polled idle_limit more times it throws
// ScriptExhausted (0: never).
class ScriptedInput final : public Input {
public:
    explicit ScriptedInput(std::vector<InputEvent> script = {}, long idle_limit = 0)
        : script_(std::move(script)), idle_limit_(idle_limit) {}
    void collect(std::vector<InputEvent>& out) override;
    void warp_pointer(int x, int y) override { warps_.push_back({x, y}); }

    void append(const InputEvent& e) { script_.push_back(e); }
    void append(const std::vector<InputEvent>& steps) { script_.insert(script_.end(), steps.begin(), steps.end()); }
    bool exhausted() const { return next_ >= script_.size(); }
    std::size_t steps_taken() const { return next_; }
    struct Warp { int x, y; };
    const std::vector<Warp>& warps() const { return warps_; }

private:
    std::vector<InputEvent> script_;
    std::size_t next_ = 0;
    long idle_limit_ = 0;
    long idle_polls_ = 0;
    std::vector<Warp> warps_;
};

// Key names for scripts: "Enter", "Esc", "Backspace", "Tab", "Space", "F1".."F12",
// "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Insert",
// "Delete", a single printable character, or a decimal code. nullopt when unknown.
std::optional<int> key_code_from_name(std::string_view name);

// Parses a script, one step a line ('#' starts a comment):
//   key NAME          a key (names as above)
//   text WORDS        each character of the rest of the line as a key
//   move X Y          the pointer moves to (X, Y)
//   press [left|right], release [left|right]
//   click X Y [left|right]   move, press and release as three steps
//   wait MS           the user pauses MS milliseconds
// On an error returns nullopt and puts "line N: ..." into *error.
std::optional<std::vector<InputEvent>> parse_input_script(std::string_view text, std::string* error = nullptr);

}  // namespace vb
