// Joystick detection and calibration over the game port: which of the two
// joysticks answer, then for each the extremes the user moves it to, kept in
// the two calibration records of the hardware configuration.
#pragma once

#include <cstdint>

#include "setup/setup_state.h"

namespace vb {

// A time_axis count that means no response.
inline constexpr std::uint16_t kNoAxisResponse = 65535;
// The reads read_axes waits at most for the axes of one sample.
inline constexpr int kAxisSampleLimit = 65535;
// A set of samples whose axes differ by this much or more was taken while the
// stick moved and is not used.
inline constexpr int kSteadyDifference = 64;

// The whole screen sequence.
void calibrate_joysticks(SetupState& state);
// Fills the present bytes and centre readings of both records.
void detect_joysticks(SetupState& state, JoystickCalibration records[2]);
// 1 when Escape disabled the stick, 0 when a button ended the calibration.
int calibrate_joystick(SetupState& state, JoystickCalibration records[2], int stick);

std::uint8_t read_game_port(SetupState& state);
// Starts the timers and counts reads until the masked bit drops (at most
// 65535), twice with interrupts off; the second count.
std::uint16_t time_axis(SetupState& state, std::uint8_t mask);
// One trigger; each axis not in ignore_bits gets the read count (from 0) at
// which its bit dropped, 0 when it did not drop within limit reads.
void read_axes(SetupState& state, int limit, int positions[4], std::uint8_t ignore_bits);

}  // namespace vb
