/*
 * Turns font images into glyph tables and back, loads those tables from disk and measures text
 * with them. load_fonts sends each file's bytes through a parser and moves the result into
 * FontTables, which the measuring functions then only read. Parsing is all or nothing: a font
 * reaches the tables complete or the load ends in fatal_error. Measuring goes through glyph_index,
 * so a width is that of the glyph really shown, replacement included. Before loading and after
 * free_fonts the tables are empty and widths and heights come out as 0.
 */
#include "generic/font.h"

#include <algorithm>

#include "generic/fatal.h"
#include "generic/files.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

// A font file larger than this cannot be a font of 95 glyphs.
constexpr std::size_t MAX_FONT_FILE = 4u << 20;

// Builds the path shown in the fatal message, not one used to open a file. A separator is added
// only when the root lacks one, and an empty root leaves the DOS path alone.
std::string cd_text(const ProgramState& state, const std::string& dos) {
    std::string text = get_cd_path(state).string();
    if (!text.empty() && text.back() != '/' && text.back() != '\\') text += '/';
    return text + dos;
}

}  // namespace

std::optional<BitmapGlyph> make_bitmap_glyph(int width, int height, std::span<const u8> mask) {
    if (width < 0 || height < 0 || width > 255 || height > 255) return std::nullopt;
    BitmapGlyph g;
    g.width = static_cast<u8>(width);
    g.height = static_cast<u8>(height);
    const std::size_t size = static_cast<std::size_t>(height) * g.row_bytes();
    // The file stores this size in one byte: 40 pixels wide gives 5 bytes a row, so 51 rows (255
    // bytes) fit and 52 (260) are refused.
    if (size > 255) return std::nullopt;
    g.bits.assign(size, 0);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            // The mask has one byte per pixel with no row padding, while the bitmap pads each row
            // to whole bytes. Pixel 10 of a row therefore lands in that row's byte 1 under mask
            // 0x20. Pixels past the end of a short mask stay unlit.
            const std::size_t at = static_cast<std::size_t>(j) * width + i;
            if (at < mask.size() && mask[at] != 0)
                g.bits[static_cast<std::size_t>(j) * g.row_bytes() + i / 8] |= static_cast<u8>(0x80 >> (i % 8));
        }
    return g;
}

std::optional<BitmapFont> parse_bitmap_font(std::span<const u8> image) {
    if (image.size() < 2) return std::nullopt;
    const int count = image[0] | (image[1] << 8);
    if (count < 1 || count > FONT_GLYPHS) return std::nullopt;
    BitmapFont font;
    std::size_t at = 2;
    for (int i = 0; i < count; ++i) {
        // `at` never passes image.size(), because each advance follows a check, so this unsigned
        // subtraction cannot wrap.
        if (image.size() - at < 3) return std::nullopt;
        BitmapGlyph g;
        g.height = image[at];
        g.width = image[at + 1];
        const std::size_t size = image[at + 2];
        at += 3;
        // Needs height and width set first, since row_bytes() derives from the width. Surplus
        // bytes are kept in bits, so serializing writes them back unchanged.
        if (size < static_cast<std::size_t>(g.height) * g.row_bytes()) return std::nullopt;
        if (image.size() - at < size) return std::nullopt;
        g.bits.assign(image.begin() + static_cast<std::ptrdiff_t>(at),
                      image.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        font.glyphs.push_back(std::move(g));
    }
    if (at != image.size()) return std::nullopt;
    // front() exists because count is at least 1.
    font.height = font.glyphs.front().height;
    return font;
}

// font.height is not written; parsing derives it again from the first glyph. With at most 95
// glyphs the high count byte is 0.
std::optional<std::vector<u8>> serialize_bitmap_font(const BitmapFont& font) {
    if (font.glyphs.empty() || font.glyphs.size() > static_cast<std::size_t>(FONT_GLYPHS)) return std::nullopt;
    std::vector<u8> out;
    out.push_back(static_cast<u8>(font.glyphs.size() & 0xFF));
    out.push_back(static_cast<u8>(font.glyphs.size() >> 8));
    for (const BitmapGlyph& g : font.glyphs) {
        if (g.bits.size() > 255 || g.bits.size() < static_cast<std::size_t>(g.height) * g.row_bytes())
            return std::nullopt;
        out.push_back(g.height);
        out.push_back(g.width);
        out.push_back(static_cast<u8>(g.bits.size()));
        out.insert(out.end(), g.bits.begin(), g.bits.end());
    }
    return out;
}

std::optional<SpriteFont> parse_sprite_font(std::span<const u8> image) {
    auto frames = parse_sprite_frames(image, FONT_GLYPHS);
    if (!frames || frames->empty()) return std::nullopt;
    SpriteFont font;
    font.frames = std::move(*frames);
    // The last frame sets the height here, whereas a bitmap font takes its first glyph's.
    font.height = font.frames.back().height();
    return font;
}

std::vector<u8> serialize_sprite_font(const SpriteFont& font) { return serialize_sprite_frames(font.frames); }

void reset_font_tables(FontTables& fonts) {
    for (BitmapFont& f : fonts.bitmap) f = BitmapFont{};
    for (SpriteFont& f : fonts.sprite) f = SpriteFont{};
}

// Fonts are stored one at a time as they are read. The dereference after each check relies on
// fatal_error not returning.
void load_fonts(FontTables& fonts, ProgramState& state) {
    for (int n = 0; n < BITMAP_FONTS; ++n) {
        const std::string dos = "extras30\\" + std::string(BITMAP_FONT_FILES[n]);
        const auto path = resolve_dos_path(state.program_dir, dos);
        std::optional<BitmapFont> font;
        if (!path.empty())
            if (auto bytes = read_kit_file(path, MAX_FONT_FILE)) font = parse_bitmap_font(*bytes);
        if (!font) fatal_error(state, dos, false);
        fonts.bitmap[n] = std::move(*font);
    }
    for (int n = 0; n < SPRITE_FONTS; ++n) {
        const std::string dos = "anms30\\" + std::string(SPRITE_FONT_FILES[n]);
        // With no CD root the path stays empty, which takes the same fatal route as a missing
        // file.
        const auto path = get_cd_path(state).empty() ? std::filesystem::path{}
                                                     : resolve_dos_path(get_cd_path(state), dos);
        std::optional<SpriteFont> font;
        if (!path.empty())
            if (auto bytes = read_kit_file(path)) font = parse_sprite_font(*bytes);
        if (!font) fatal_error(state, cd_text(state, dos), false);
        fonts.sprite[n] = std::move(*font);
    }
}

void free_fonts(FontTables& fonts) { reset_font_tables(fonts); }

int glyph_index(char c, int glyphs) {
    if (glyphs <= 0) return -1;
    // Where char is signed, a byte such as 0xE9 would be negative; the cast makes it 233, which
    // fails the range test and gets the replacement.
    const int code = static_cast<unsigned char>(c);
    if (code >= FIRST_FONT_CHAR && code <= LAST_FONT_CHAR && code - FIRST_FONT_CHAR < glyphs)
        return code - FIRST_FONT_CHAR;
    // Characters the font cannot show (names from imported files can carry
    // them) are drawn as a question mark, or as a space when even that is missing.
    const int replacement = REPLACEMENT_CHAR - FIRST_FONT_CHAR;
    // '?' is index 31, so a font needs at least 32 glyphs to have it. Index 0, the space, exists
    // because glyphs is above 0 here.
    return replacement < glyphs ? replacement : 0;
}

int font_height(const FontTables& fonts, const TextStyle& style) {
    if (style.font & SPRITE_FONT_BIT) {
        // The low seven bits number the sprite font: 0x82 selects sprite font 2, while 0x8C gives
        // 12, past the last one, and yields 0.
        const int n = style.font & 0x7F;
        return n < SPRITE_FONTS ? fonts.sprite[n].height : 0;
    }
    return style.font < BITMAP_FONTS ? fonts.bitmap[style.font].height : 0;
}

int char_width(const FontTables& fonts, const TextStyle& style, char c) {
    if (style.font & SPRITE_FONT_BIT) {
        const int n = style.font & 0x7F;
        if (n >= SPRITE_FONTS) return 0;
        const auto& frames = fonts.sprite[n].frames;
        const int g = glyph_index(c, static_cast<int>(frames.size()));
        // A font without glyphs gives -1, which must be caught before indexing.
        return g < 0 ? 0 : frames[g].width();
    }
    if (style.font >= BITMAP_FONTS) return 0;
    const auto& glyphs = fonts.bitmap[style.font].glyphs;
    const int g = glyph_index(c, static_cast<int>(glyphs.size()));
    return g < 0 ? 0 : glyphs[g].width;
}

int text_width(const FontTables& fonts, const TextStyle& style, std::string_view text) {
    int w = 0;
    for (char c : text) w += char_width(fonts, style, c);
    return w;
}

void fit_text_to_width(const FontTables& fonts, const TextStyle& style, int width, std::string& text) {
    int sum = 0;
    std::size_t n = 0;
    while (n < text.size() && sum < width) {
        sum += char_width(fonts, style, text[n]);
        ++n;
    }
    // The loop stops once the sum reaches the width, so only the last character can overshoot.
    // With 6-pixel glyphs and width 10 the sums are 6 and 12, and one character is kept.
    if (sum > width) --n;
    text.resize(n);
}

}  // namespace vb
