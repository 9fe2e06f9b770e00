// The PC game port (port 0x201) as the setup program's joystick calibration
// reads it: a write starts the four axis timers; each read gives a byte whose
// bits 0 and 1 are the x and y axes of joystick 1 and bits 2 and 3 those of
// joystick 2 (1 while the axis's timer runs), and bits 4 and 5 the buttons of
// joystick 1, 6 and 7 those of joystick 2 (0 while pressed). An axis's
// position is the number of reads from the trigger until its bit drops.
//
// On this system the SDL2 joysticks 0 and 1 stand behind the port; a port
// without joysticks reads 0xFF (no timer ever runs out, no button is down).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace vb {

class GamePort {
public:
    virtual ~GamePort() = default;
    // A write to the port: starts the axis timers.
    virtual void trigger() = 0;
    virtual std::uint8_t read() = 0;
    virtual void disable_interrupts() {}
    virtual void enable_interrupts() {}
};

// A port with nothing connected.
class AbsentGamePort final : public GamePort {
public:
    void trigger() override {}
    std::uint8_t read() override { return 0xFF; }
};

// Reads of the port an axis at rest and at its extremes takes on the SDL
// game port: a stick's axis value -32768..32767 becomes
// kAxisFirstRead + (value + 32768) * kAxisReadSpan / 65536 reads.
inline constexpr int kAxisFirstRead = 16;
inline constexpr int kAxisReadSpan = 1024;

// The SDL2 joysticks 0 and 1 as joysticks 1 and 2 of the port (their first
// two axes and first two buttons). Null, with error set, when SDL's joystick
// service cannot be started; a port with no joystick attached is not an
// error (it reads as absent).
std::unique_ptr<GamePort> open_sdl_game_port(std::string& error);

// A virtual SDL joystick of two axes and two buttons, for tests: attach it
// before the port is opened; then set its axes (-32768..32767) and buttons.
// attach returns its device index, or -1 (error set) when SDL has none.
int attach_virtual_sdl_joystick(std::string& error);
bool set_virtual_sdl_joystick(int device_index, int x, int y, bool button1, bool button2);
void detach_virtual_sdl_joystick(int device_index);

}  // namespace vb
