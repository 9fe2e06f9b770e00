// Older-edition team images (.V20) laid out byte by byte, for the tests of
// the importers and of the developer's converters.
#pragma once

#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "main/era/import_files.h"

namespace vb::old_team_image {

// An older-edition image laid out byte by byte.
struct Image {
    std::vector<u8> b;
    explicit Image(std::size_t n) : b(n, 0) {}
    void put(std::size_t at, std::string_view text) { std::memcpy(b.data() + at, text.data(), text.size()); }
    void put8(std::size_t at, int v) { b[at] = static_cast<u8>(v); }
    void put16(std::size_t at, int v) {
        b[at] = static_cast<u8>(v);
        b[at + 1] = static_cast<u8>(v >> 8);
    }
};

constexpr std::size_t player_at(int i) { return OLD_TEAM_HEADER_BYTES + OLD_PLAYER_BYTES * static_cast<std::size_t>(i); }

// An old player: a left fielder of 1920, age 30, with every field the
// converter reads set to a value of its own.
inline void old_batter(Image& t, int i, std::string_view last) {
    const std::size_t p = player_at(i);
    t.put(p, last);
    t.put(p + 12, "JOHN");
    t.put8(p + 20, 30);
    t.put8(p + 21, 50);
    t.put8(p + 22, 5);
    t.put8(p + 23, 140);
    t.put8(p + 24, 3);
    t.put16(p + 25, 0x1234);
    t.put8(p + 29, 0x5A);
    t.put8(p + 30, 0x21);
    t.put8(p + 31, 0x36);  // left field, second position second base
    for (int k = 0; k < 5; ++k) t.put8(p + 32 + static_cast<std::size_t>(k), std::array{80, 10, 4, 12, 3}[k]);
    t.put16(p + 37, 200), t.put16(p + 39, 250);  // at bats
    t.put16(p + 41, 60), t.put16(p + 43, 75);    // hits
    t.put16(p + 45, 10), t.put16(p + 47, 12);    // doubles
    t.put8(p + 49, 2), t.put8(p + 50, 3);        // triples
    t.put8(p + 51, 8), t.put8(p + 52, 9);        // home runs: 17, above the 10 runs batted in
    t.put16(p + 53, 20), t.put16(p + 55, 25);    // walks
    t.put16(p + 57, 30), t.put16(p + 59, 40);    // strikeouts
    for (int k = 0; k < 5; ++k) t.put16(p + 61 + 2 * static_cast<std::size_t>(k), std::array{450, 300, 200, 400, 250}[k]);
    t.put8(p + 71, 5), t.put8(p + 72, 2), t.put8(p + 73, 1);
    t.put8(p + 75, 0x54);  // hit-and-run 4, streak 5
    t.put16(p + 77, 200), t.put16(p + 79, 210);  // putouts
    t.put16(p + 81, 5), t.put16(p + 83, 6);      // assists
    t.put8(p + 85, 3), t.put8(p + 86, 4);        // errors
    t.put8(p + 87, 1), t.put8(p + 88, 2);        // double plays
    t.put8(p + 89, 7);
    t.put16(p + 90, 0x0102), t.put16(p + 92, 0x0304);
    for (int k = 0; k < 6; ++k) t.put8(p + 95 + static_cast<std::size_t>(k), k + 1);
    t.put16(p + 101, 1234), t.put16(p + 103, 56), t.put16(p + 105, 78);
    t.put16(p + 107, 300), t.put16(p + 109, 310);  // batters faced
    t.put16(p + 111, 70), t.put16(p + 113, 71);    // hits allowed
    t.put16(p + 115, 11), t.put16(p + 117, 12);    // doubles allowed
    t.put8(p + 119, 1), t.put8(p + 120, 2);        // triples allowed
    t.put16(p + 121, 21), t.put16(p + 123, 22);    // walks allowed
    t.put16(p + 125, 31), t.put16(p + 127, 32);    // strikeouts
    t.put8(p + 129, 5), t.put8(p + 130, 6);        // home runs allowed
    t.put8(p + 131, 9), t.put8(p + 132, 8), t.put8(p + 133, 7);
    t.put8(p + 136, 0x11), t.put8(p + 137, 0x22), t.put8(p + 138, 0x33), t.put8(p + 139, 0x44);
    t.put8(p + 140, 0xF5);
}

// An old team: header fields of their own and players in slots 0..9 but 7.
inline Image old_team(std::string_view name) {
    Image t(OLD_TEAM_BYTES);
    t.put(0, name);
    t.put(16, "OSX");
    for (int k = 0; k < 5; ++k) t.put8(111 + static_cast<std::size_t>(k), 5 + k);
    for (int k = 0; k < 36; ++k) t.put8(122 + static_cast<std::size_t>(k), k < 18 ? k % 9 : 255);
    for (int k = 0; k < 36; ++k) t.put8(158 + static_cast<std::size_t>(k), k < 18 ? 1 + k % 8 : 255);
    for (int k = 0; k < 28; ++k) t.put8(194 + static_cast<std::size_t>(k), 255);
    for (int k = 0; k < 15; ++k) t.put8(222 + static_cast<std::size_t>(k), 255);
    for (int k = 0; k < 8; ++k) t.put8(237 + static_cast<std::size_t>(k), k + 1);
    for (int k = 0; k < 15; ++k) t.put8(245 + static_cast<std::size_t>(k), 5 * k);
    for (int i = 0; i < 10; ++i)
        if (i != 7) old_batter(t, i, "PLAYER" + std::to_string(i));
    // Slot 1: a season byte of 0; slot 2: one past 1994 and all ground balls;
    // slot 3: a pitcher.
    t.put8(player_at(1) + 20, 25), t.put8(player_at(1) + 21, 0);
    t.put8(player_at(2) + 21, 130), t.put16(player_at(2) + 61, 1000);
    t.put8(player_at(3) + 31, 0x00);
    return t;
}

}  // namespace vb::old_team_image
