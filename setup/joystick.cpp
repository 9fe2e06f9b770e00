/*
 * Measures joystick axes by triggering the game port and counting reads until an axis bit drops,
 * then turns the counts into presence, centre and extreme values for two sticks. Both sticks share
 * one port byte: bits 0-1 are the first stick's axes and bits 4-5 its buttons, bits 2-3 and 6-7
 * the second's. calibrate_joysticks runs detection first, because the present flags it sets decide
 * which calibration runs. Pressing Escape during calibration clears that flag again.
 */
#include "setup/joystick.h"

#include <cstdlib>
#include <string>

namespace vb {

std::uint8_t read_game_port(SetupState& state) { return state.game_port.read(); }

// The count restarts in each pass, so the first pass only precedes the measurement that is
// returned. Stopping at kNoAxisResponse also keeps the 16-bit count from wrapping to 0. A bit that
// stays set for 300 reads gives 300.
std::uint16_t time_axis(SetupState& state, std::uint8_t mask) {
    GamePort& port = state.game_port;
    port.disable_interrupts();
    std::uint16_t count = 0;
    for (int pass = 0; pass < 2; ++pass) {
        port.trigger();
        count = 0;
        while ((port.read() & mask) != 0 && count < kNoAxisResponse) ++count;
    }
    port.enable_interrupts();
    return count;
}

// One trigger times all wanted axes together, and running holds those whose bit has not dropped
// yet. With ignore_bits 0x0C it starts as 0x03; if bit 0 drops at count 120 and bit 1 at 200,
// positions becomes {120, 200, 0, 0} and the loop ends early.
void read_axes(SetupState& state, int limit, int positions[4], std::uint8_t ignore_bits) {
    GamePort& port = state.game_port;
    for (int i = 0; i < 4; ++i) positions[i] = 0;
    std::uint8_t running = static_cast<std::uint8_t>(0x0F & ~ignore_bits);
    port.trigger();
    for (int count = 0; count < limit && running != 0; ++count) {
        const std::uint8_t bits = port.read() & 0x0F;
        for (int i = 0; i < 4; ++i) {
            const auto bit = static_cast<std::uint8_t>(1u << i);
            if ((running & bit) && !(bits & bit)) {
                positions[i] = count;
                running = static_cast<std::uint8_t>(running & ~bit);
            }
        }
    }
}

void detect_joysticks(SetupState& state, JoystickCalibration records[2]) {
    for (int s = 0; s < 2; ++s) {
        JoystickCalibration& r = records[s];
        const auto x_axis = static_cast<std::uint8_t>(1u << (2 * s));
        const auto y_axis = static_cast<std::uint8_t>(1u << (2 * s + 1));
        r.present = 0;
        // This count is not tested for presence. It stays in x_min until calibrate_joystick resets
        // the field, so a stick that is never calibrated keeps it.
        r.x_min = time_axis(state, x_axis);
        state.clock.sleep_ms(100);
        // A silent stick gets seven tries, 100 ms apart, and its centre fields keep their earlier
        // values. The probe that answers is discarded and both axes are timed afresh for the
        // centre.
        for (int attempt = 0; attempt < 7; ++attempt) {
            const bool answered = time_axis(state, x_axis) != kNoAxisResponse;
            if (answered) {
                r.x_centre = time_axis(state, x_axis);
                r.y_centre = time_axis(state, y_axis);
                r.present = 1;
            }
            state.clock.sleep_ms(100);
            if (answered) break;
        }
    }
}

int calibrate_joystick(SetupState& state, JoystickCalibration records[2], int stick) {
    JoystickCalibration& r = records[stick];
    const std::uint8_t buttons = stick == 0 ? 0x30 : 0xC0;
    const std::uint8_t ignore = stick == 0 ? 0x0C : 0x03;
    const int ax = 2 * stick, ay = 2 * stick + 1;
    // The loop below ends on any change from this button state, a release as well as a press, so
    // the buttons should be up on entry.
    const std::uint8_t remembered = read_game_port(state) & buttons;
    r.x_min = -1;
    r.y_min = -1;
    r.x_max = -1;
    r.y_max = -1;
    // Counts are never negative, so -1 can mark a field as empty and the first value always
    // replaces it. Folding 400, 380, 390 into a minimum gives 400, 380, 380.
    auto fold_min = [](le32s& field, int v) {
        if (field.get() == -1 || v < field.get()) field = v;
    };
    auto fold_max = [](le32s& field, int v) {
        if (field.get() == -1 || v > field.get()) field = v;
    };
    for (;;) {
        int second[4][4], first[4][4];
        for (auto& sample : second) read_axes(state, kAxisSampleLimit, sample, ignore);
        for (auto& sample : first) read_axes(state, kAxisSampleLimit, sample, ignore);
        int largest = 0;
        // Sample k is compared with the one taken four samples later. Readings of 500 and 563
        // differ by 63 and pass; 500 and 564 on either axis reject the whole set.
        for (int k = 0; k < 4; ++k)
            for (int a : {ax, ay}) largest = std::max(largest, std::abs(second[k][a] - first[k][a]));
        if (largest < kSteadyDifference) {
            for (auto& sample : second) {
                fold_min(r.x_min, sample[ax]);
                fold_min(r.y_min, sample[ay]);
                fold_max(r.x_max, sample[ax]);
                fold_max(r.y_max, sample[ay]);
            }
        }
        if ((read_game_port(state) & buttons) != remembered) return 0;
        const bool typed = state.key_typed ? state.key_typed() : state.page.key_waiting();
        // The key is read only once one is reported. Keys other than Escape (27) are consumed and
        // calibration goes on.
        if (typed && read_setup_key(state) == 27) return 1;
    }
}

namespace {

void put_at(TextScreen& s, int column, int row, std::uint8_t colour, const std::string& text) {
    s.text_colour = colour;
    s.set_text_position(column, row);
    s.put_text(text);
}

std::string padded(std::string text, std::size_t width) {
    text.resize(std::max(text.size(), width), ' ');
    return text;
}

// The calibration box of one stick, its instructions, its calibration and the
// line that says how it ended.
void calibrate_in_box(SetupState& state, int stick, int box_row) {
    TextScreen& s = state.screen;
    JoystickCalibration* records = state.config.joystick;
    const std::string n = std::to_string(stick + 1);
    s.draw_box(6, box_row, 65, 4, 0x08, 0x2F);
    put_at(s, 7, box_row + 1, 0x2F, "Joystick " + n + " Calibration:");
    // Only the first stick can take this branch, since calibrate_joysticks checks the second one's
    // flag before calling.
    if (records[stick].present == 0) {
        put_at(s, 8, box_row + 2, 0x2B, "Joystick " + n + " not available for calibration.");
        return;
    }
    put_at(s, 8, box_row + 2, 0x2F, "Move joystick " + n + " to the maximum in each of the four directions,");
    put_at(s, 8, box_row + 3, 0x2F,
           stick == 0 ? "        up, down, left, and right, then press a button"
                      : "        up, down, left, and right, then press a button.");
    put_at(s, 8, box_row + 4, 0x2F, "            or hit <ESC> to disable joystick.");
    state.page.present();
    // Escape clears only the present flag; extremes folded so far remain in the record.
    if (calibrate_joystick(state, records, stick) == 1) records[stick].present = 0;
    const std::string result = records[stick].present ? "   ** Joystick " + n + " Calibrated **"
                                                       : "   ** Joystick " + n + " Disabled **";
    // The first instruction line is 62 characters long, so padding to that width wipes what the
    // shorter result text would leave behind.
    put_at(s, 8, box_row + 2, 0x2E, padded(result, 62));
    put_at(s, 8, box_row + 3, 0x2E, padded("", 62));
    put_at(s, 8, box_row + 4, 0x2E, padded("", 62));
    state.page.present();
}

}  // namespace

void calibrate_joysticks(SetupState& state) {
    TextScreen& s = state.screen;
    JoystickCalibration* records = state.config.joystick;
    s.restore_text_screen();
    s.draw_box(4, 5, 35, 3, 0x08, 0x1F);
    put_at(s, 5, 6, 0x1F, "Joystick Availability:");
    detect_joysticks(state, records);
    for (int j = 0; j < 2; ++j) {
        const std::string n = std::to_string(j + 1);
        put_at(s, 6, 7 + j, 0x1E, records[j].present ? " Joystick " + n + " detected." : " Joystick " + n + " not found.");
    }
    state.page.present();
    state.clock.sleep_ms(500);
    // The first box is drawn even when only the second stick answered, and then says that the
    // first is not available.
    if (records[0].present || records[1].present) {
        calibrate_in_box(state, 0, 12);
        state.clock.sleep_ms(1000);
        // Every button released before the second stick's calibration.
        while ((read_game_port(state) & 0xF0) != 0xF0) {
        }
        // Released buttons read as 1, so after the wait the second calibration remembers 0xC0. A
        // button still held on entry would otherwise end it on release.
        if (records[1].present) calibrate_in_box(state, 1, 19);
    }
    state.clock.sleep_ms(3000);
}

}  // namespace vb
