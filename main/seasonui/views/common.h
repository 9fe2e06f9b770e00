// What the season's viewing screens share: letter case of their texts, the
// element-data builders of their layouts and the usual handling of print and
// help results.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb::views {

std::string upper(std::string_view text);
std::string capitalised(std::string_view text);
// "APRIL" .. "NOVEMBER" for the months 3 .. 10 of the calendar; "" otherwise.
std::string month_name(int month);

// True for a result that ends a screen: no stay bit.
inline bool ends_screen(int result) { return (result & 0x4000) == 0; }

// Copies the screen's clean picture (the background buffer) into the back buffer.
void restore_clean_picture(ProgramState& state);

// Element data builders: a field or button of six words, a row of eight
// words with its right-edge table placed elsewhere.
template <std::size_t N>
struct DataBuilder {
    std::array<std::uint16_t, N> d{};
    std::size_t at = 0;
    constexpr std::int16_t put6(int w0, int top, int left, int width, int height, int w5) {
        const std::size_t start = at;
        const int words[6] = {w0, top, left, width, height, w5};
        for (int w : words) d[at++] = static_cast<std::uint16_t>(w);
        return static_cast<std::int16_t>(start);
    }
    constexpr std::int16_t put_row(int top, int left, int width, int height, int last_cell, int edges_index) {
        const std::int16_t start = put6(0xFFFF, top, left, width, height, 0xFFFF);
        d[at++] = static_cast<std::uint16_t>(last_cell);
        d[at++] = static_cast<std::uint16_t>(edges_index);
        return start;
    }
};

}  // namespace vb::views
