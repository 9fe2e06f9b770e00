// The game port over SDL2's joysticks.
#include <SDL.h>

#include <array>

#include "platform/gameport.h"

namespace vb {
namespace {

// Models the port's four axis timers by counting reads: trigger() turns each axis position into a
// number of reads, and read() keeps that axis bit set until so many have been made.
class SdlGamePort final : public GamePort {
public:
    SdlGamePort() {
        const int count = SDL_NumJoysticks();
        for (int i = 0; i < 2 && i < count; ++i) sticks_[i] = SDL_JoystickOpen(i);
    }
    ~SdlGamePort() override {
        for (SDL_Joystick* s : sticks_)
            if (s) SDL_JoystickClose(s);
        // Gives back the start made by open_sdl_game_port(), after the sticks are closed.
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }

    void trigger() override {
        SDL_JoystickUpdate();
        reads_ = 0;
        for (int s = 0; s < 2; ++s) {
            for (int a = 0; a < 2; ++a) {
                int& timer = timers_[2 * s + a];
                timer = -1;  // no stick: the timer never runs out
                if (!sticks_[s] || SDL_JoystickNumAxes(sticks_[s]) <= a) continue;
                const int value = SDL_JoystickGetAxis(sticks_[s], a);
                // Maps -32768..32767 onto kAxisFirstRead up to just below kAxisFirstRead +
                // kAxisReadSpan; a centred 0 adds half the span.
                timer = kAxisFirstRead + static_cast<int>((static_cast<long>(value) + 32768) * kAxisReadSpan / 65536);
            }
        }
    }

    std::uint8_t read() override {
        // Button bits are 1 while released; axis bits start at 0 and are set below.
        std::uint8_t b = 0xF0;
        for (int i = 0; i < 4; ++i)
            if (timers_[i] < 0 || reads_ < timers_[i]) b |= static_cast<std::uint8_t>(1u << i);
        // Stops at the largest int instead of overflowing.
        if (reads_ < 0x7FFFFFFF) ++reads_;
        if ((reads_ & 0xFF) == 0) SDL_JoystickUpdate();  // buttons as they are now
        for (int s = 0; s < 2; ++s) {
            if (!sticks_[s]) continue;
            // The second stick's first button is bit 4 + 2 + 0 = 6, cleared while held.
            for (int k = 0; k < 2 && k < SDL_JoystickNumButtons(sticks_[s]); ++k)
                if (SDL_JoystickGetButton(sticks_[s], k)) b &= static_cast<std::uint8_t>(~(1u << (4 + 2 * s + k)));
        }
        return b;
    }

private:
    std::array<SDL_Joystick*, 2> sticks_{};
    std::array<int, 4> timers_{-1, -1, -1, -1};
    int reads_ = 0;
};

// SDL counts these starts, so each success needs one SDL_QuitSubSystem.
bool start_joysticks(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        error = SDL_GetError();
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<GamePort> open_sdl_game_port(std::string& error) {
    if (!start_joysticks(error)) return nullptr;
    auto port = std::make_unique<SdlGamePort>();
    return port;
}

int attach_virtual_sdl_joystick(std::string& error) {
    if (!start_joysticks(error)) return -1;
    // Two axes, two buttons and no hats, as the port reads.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 2, 0);
    if (index < 0) {
        error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return -1;
    }
    // Kept open so that its values can be set; SDL counts the opens.
    SDL_JoystickOpen(index);
    return index;
}

bool set_virtual_sdl_joystick(int device_index, int x, int y, bool button1, bool button2) {
    // Finds a stick only while it is open, which attach_virtual_sdl_joystick() sees to.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_index));
    if (!stick) return false;
    return SDL_JoystickSetVirtualAxis(stick, 0, static_cast<Sint16>(x)) == 0 &&
           SDL_JoystickSetVirtualAxis(stick, 1, static_cast<Sint16>(y)) == 0 &&
           SDL_JoystickSetVirtualButton(stick, 0, button1 ? 1 : 0) == 0 &&
           SDL_JoystickSetVirtualButton(stick, 1, button2 ? 1 : 0) == 0;
}

void detach_virtual_sdl_joystick(int device_index) {
    // Looked up and closed before detaching, while the index still names this device. The close
    // and the quit balance the open and the start made when attaching.
    SDL_Joystick* stick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_index));
    if (stick) SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(device_index);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace vb
