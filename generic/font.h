// The fonts: 4 bitmap fonts (.fnt, one bit per pixel, drawn in a colour with
// an optional one-pixel shadow) and 12 sprite fonts (.ani, ready-made coloured
// glyphs), and the widths of texts in them.
//
// .fnt file, little-endian: a 16-bit glyph count N (1..95), then N glyphs,
// glyph i being character 32 + i:
//   +0 8-bit height in rows
//   +1 8-bit width in pixels
//   +2 8-bit size of the bitmap in bytes
//   +3 size bytes: the rows top to bottom, one bit per pixel, most significant
//      bit first, each row starting on a new byte
// A glyph's size must hold its rows (height x ((width + 7) / 8) bytes; more is
// allowed and not read). A file is used only when it is exactly N whole glyphs
// long; a short, long or malformed file, or one of more than 95 glyphs, is
// refused whole.
//
// A sprite font is an .ani file (generic/sprites.h) of up to 95 frames, frame i
// being character 32 + i.
//
// Fonts by number (bitmap fonts from extras30\ of the program directory, sprite
// fonts from anms30\ of the CD):
//   0 main.fnt     button.ani     6 portfont.ani
//   1 thin.fnt     buttonhi.ani   7 dropgray.ani
//   2 fat.fnt      menu.ani       8 trophy.ani
//   3 smaller.fnt  menuhi.ani     9 big.ani
//   4              title.ani     10 colfont.ani
//   5              flashy.ani    11 timefont.ani
//
// Text is characters 32 to 126. Any other character, and a character past the
// end of a font that holds fewer than 95 glyphs, is drawn and measured as the
// font's replacement glyph: '?' (or the space when the font has no '?'). Names
// read from imported files can carry such characters.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "generic/screen_types.h"
#include "generic/sprites.h"

namespace vb {

constexpr int FONT_GLYPHS = 95;
constexpr int FIRST_FONT_CHAR = 32;
constexpr int LAST_FONT_CHAR = 126;
constexpr char REPLACEMENT_CHAR = '?';
constexpr int BITMAP_FONTS = 4;
constexpr int SPRITE_FONTS = 12;

inline constexpr std::array<std::string_view, BITMAP_FONTS> BITMAP_FONT_FILES = {
    "main.fnt", "thin.fnt", "fat.fnt", "smaller.fnt"};
inline constexpr std::array<std::string_view, SPRITE_FONTS> SPRITE_FONT_FILES = {
    "button.ani", "buttonhi.ani", "menu.ani",  "menuhi.ani", "title.ani",   "flashy.ani",
    "portfont.ani", "dropgray.ani", "trophy.ani", "big.ani", "colfont.ani", "timefont.ani"};

struct BitmapGlyph {
    u8 height = 0;
    u8 width = 0;
    std::vector<u8> bits;  // the bitmap as stored; bits.size() is the size byte

    int row_bytes() const { return (width + 7) / 8; }
    bool bit(int row, int column) const {
        const std::size_t at = static_cast<std::size_t>(row) * row_bytes() + column / 8;
        return at < bits.size() && (bits[at] & (0x80 >> (column % 8))) != 0;
    }
};

struct BitmapFont {
    std::vector<BitmapGlyph> glyphs;  // glyph i: character 32 + i
    int height = 0;                   // the height of the first glyph (the space)
};

struct SpriteFont {
    std::vector<SpriteFrame> frames;  // frame i: character 32 + i
    int height = 0;                   // the height of the last frame of the file
};

struct FontTables {
    std::array<BitmapFont, BITMAP_FONTS> bitmap;
    std::array<SpriteFont, SPRITE_FONTS> sprite;
};

// A glyph from a pixel mask (width x height, row by row, non-zero lit); nullopt
// when the bitmap would not fit the size byte (more than 255 bytes).
std::optional<BitmapGlyph> make_bitmap_glyph(int width, int height, std::span<const u8> mask);

// Reads an .fnt image; nullopt when it is malformed (see above).
std::optional<BitmapFont> parse_bitmap_font(std::span<const u8> image);
// Writes a font as an .fnt image (the inverse of parse_bitmap_font). nullopt
// when the font cannot be written in the format: no glyph or more than 95, or
// a glyph whose bitmap is shorter than its rows or longer than 255 bytes.
std::optional<std::vector<u8>> serialize_bitmap_font(const BitmapFont& font);

// Reads a sprite font (.ani image of 1..95 frames); nullopt when malformed.
std::optional<SpriteFont> parse_sprite_font(std::span<const u8> image);
// Writes a sprite font as an .ani image.
std::vector<u8> serialize_sprite_font(const SpriteFont& font);

// Empties every font.
void reset_font_tables(FontTables& fonts);
// Bitmap fonts 0-3, then sprite fonts 0-11; a file that cannot be read or is
// malformed ends the program ("Unable to access file" and the path).
void load_fonts(FontTables& fonts, ProgramState& state);
void free_fonts(FontTables& fonts);

// The height of a style's font: the sprite font's when bit 7 of the font byte
// is set, else the bitmap font's; 0 for a font number that has no font.
int font_height(const FontTables& fonts, const TextStyle& style);

// Widths in pixels in the style's font.
int char_width(const FontTables& fonts, const TextStyle& style, char c);
int text_width(const FontTables& fonts, const TextStyle& style, std::string_view text);
// Cuts text to its longest prefix not wider than width.
void fit_text_to_width(const FontTables& fonts, const TextStyle& style, int width, std::string& text);

// The glyph index a character is drawn with in a font of `glyphs` glyphs
// (-1 when the font has none).
int glyph_index(char c, int glyphs);

}  // namespace vb
