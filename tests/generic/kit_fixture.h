// A screen kit over a headless platform, with small fonts and sprite sets
// whose glyphs and frames are easy to find on the pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "generic/font.h"
#include "generic/screen_types.h"
#include "generic/sprite_frames.h"
#include "generic/sprites.h"
#include "generic/state.h"
#include "platform/platform.h"
#include "platform/pointer.h"

namespace vb::kit_test {

// Bitmap font 0: every glyph 5 x 8 with its first column lit, except the
// space (blank), 'i' (1 wide), '#' (5 x 8, all lit) and '?' (7 wide).
// Font 1: the same glyphs, 10 high. Fonts 2 and 3: a single space 4 x 6.
inline BitmapFont test_bitmap_font(int height) {
    BitmapFont font;
    for (int c = 32; c <= 126; ++c) {
        int w = 5;
        if (c == 'i') w = 1;
        if (c == '?') w = 7;
        std::vector<u8> mask(static_cast<std::size_t>(w) * height, 0);
        for (int j = 0; j < height; ++j)
            for (int i = 0; i < w; ++i) {
                const bool lit = c == '#' ? true : (c != ' ' && i == 0);
                mask[static_cast<std::size_t>(j) * w + i] = lit ? 1 : 0;
            }
        font.glyphs.push_back(*make_bitmap_glyph(w, height, mask));
    }
    font.height = height;
    return font;
}

// Sprite fonts: 95 frames 6 wide, 10 high, solid colour 40 + font number,
// drawn 2 rows above the text row.
inline SpriteFont test_sprite_font(int n) {
    SpriteFont font;
    for (int c = 32; c <= 126; ++c)
        font.frames.push_back(make_sprite_frame(6, 10, 255, std::vector<u8>(60, static_cast<u8>(40 + n)), 2));
    font.height = 10;
    return font;
}

inline SpriteFrame solid(int w, int h, u8 colour) {
    return make_sprite_frame(w, h, 255, std::vector<u8>(static_cast<std::size_t>(w) * h, colour));
}

// Sizes of the standing frames the kit uses.
constexpr int ARROW_W = 42, ARROW_H = 16;     // vertical bar arrows
constexpr int THUMB_W = 32, THUMB_H = 20;     // vertical thumb
constexpr int CAP_H = 4;                      // vertical track caps (42 wide)
constexpr int H_ARROW_W = 16;                 // horizontal arrows (42 high)
constexpr int H_THUMB_W = 20, H_THUMB_H = 32; // horizontal thumb
constexpr int CAP_W = 4;                      // horizontal track caps (42 high)
constexpr int POINTER_W = 8, POINTER_H = 12;
constexpr int BOX_W = 340, BOX_H = 120;       // message box

inline std::vector<SpriteFrame> misc_frames() {
    std::vector<SpriteFrame> f(34, solid(1, 1, 1));
    f[misc_frame::UP_ARROW] = solid(ARROW_W, ARROW_H, 50);
    f[misc_frame::DOWN_ARROW] = solid(ARROW_W, ARROW_H, 52);
    f[misc_frame::UP_ARROW_PRESSED] = solid(ARROW_W, ARROW_H, 51);
    f[misc_frame::DOWN_ARROW_PRESSED] = solid(ARROW_W, ARROW_H, 53);
    f[misc_frame::THUMB] = solid(THUMB_W, THUMB_H, 60);
    f[misc_frame::THUMB_DRAG_POINTER] = solid(THUMB_W, THUMB_H, 61);
    f[misc_frame::ARROW_POINTER] = solid(POINTER_W, POINTER_H, 15);
    f[misc_frame::BUSY_POINTER] = solid(POINTER_W, POINTER_H, 16);
    f[misc_frame::TRACK_TOP] = solid(42, CAP_H, 70);
    f[misc_frame::TRACK_BOTTOM] = solid(42, CAP_H, 71);
    f[misc_frame::TRACK_LEFT] = solid(CAP_W, 42, 72);
    f[misc_frame::TRACK_RIGHT] = solid(CAP_W, 42, 73);
    return f;
}

inline std::vector<SpriteFrame> misc2_frames() {
    std::vector<SpriteFrame> f(10, solid(1, 1, 1));
    f[misc2_frame::H_THUMB] = solid(H_THUMB_W, H_THUMB_H, 62);
    f[misc2_frame::LEFT_ARROW] = solid(H_ARROW_W, 42, 54);
    f[misc2_frame::RIGHT_ARROW] = solid(H_ARROW_W, 42, 55);
    f[misc2_frame::LEFT_ARROW_PRESSED] = solid(H_ARROW_W, 42, 56);
    f[misc2_frame::RIGHT_ARROW_PRESSED] = solid(H_ARROW_W, 42, 57);
    // The box: colour 80 inside a one-pixel transparent border.
    std::vector<u8> box(static_cast<std::size_t>(BOX_W) * BOX_H, 80);
    for (int x = 0; x < BOX_W; ++x) box[x] = box[static_cast<std::size_t>(BOX_H - 1) * BOX_W + x] = 255;
    f[misc2_frame::MESSAGE_BOX] = make_sprite_frame(BOX_W, BOX_H, 255, std::move(box));
    return f;
}

// A script that runs dry while the kit waits ends the test with ScriptExhausted.
struct KitTest : ::testing::Test {
    std::unique_ptr<Platform> platform = Platform::create_headless({}, 10000);
    FontTables fonts;
    SpriteSets sprites;
    RunnerState runner;
    ProgramState state;
    Kit kit{*platform, fonts, sprites, runner, &state};

    KitTest() {
        fonts.bitmap[0] = test_bitmap_font(8);
        fonts.bitmap[1] = test_bitmap_font(10);
        for (int n = 2; n < BITMAP_FONTS; ++n) {
            fonts.bitmap[n].glyphs.push_back(*make_bitmap_glyph(4, 6, std::vector<u8>(24, 0)));
            fonts.bitmap[n].height = 6;
        }
        for (int n = 0; n < SPRITE_FONTS; ++n) fonts.sprite[n] = test_sprite_font(n);
        EXPECT_TRUE(add_sprite_set(sprites, 0, serialize_sprite_frames(misc_frames())));
        EXPECT_TRUE(add_sprite_set(sprites, 1, serialize_sprite_frames(misc2_frames())));
        init_mouse_pointer(platform->screen(), standard_arrow(kit));
    }

    Screen& screen() { return platform->screen(); }
    ScriptedInput& input() { return *platform->scripted_input(); }
    std::span<u8> back() { return screen().back_buffer(); }
    u8 at(std::span<const u8> buffer, int x, int y) const {
        return buffer[static_cast<std::size_t>(y) * kScreenWidth + x];
    }
    u8 back_at(int x, int y) { return at(back(), x, y); }
    void fill(std::span<u8> buffer, u8 colour) { std::fill(buffer.begin(), buffer.end(), colour); }
    // Moves the pointer to (x, y) as the mouse handler would.
    void point_at(int x, int y) { set_mouse_position(screen(), x, y); }
    // Takes in script steps until the buttons are as wanted.
    void poll_until_buttons(unsigned buttons) {
        for (int i = 0; i < 100 && platform->mouse_buttons() != buttons; ++i) platform->poll_input();
    }
};

}  // namespace vb::kit_test
