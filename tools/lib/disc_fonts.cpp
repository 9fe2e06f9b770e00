#include "tools/lib/disc_fonts.h"

#include "tools/lib/disc_palette.h"

namespace vb {
namespace {

inline constexpr BitmapFontDesc kBitmapFonts[] = {
    {"main.fnt", "DejaVuSans-Bold.ttf", 12},
    {"thin.fnt", "DejaVuSansCondensed.ttf", 12},
    {"fat.fnt", "DejaVuSans-Bold.ttf", 15},
    {"smaller.fnt", "DejaVuSansCondensed.ttf", 10},
};

// Sprite fonts by number: 0 button, 1 button highlighted, 2 menu, 3 menu
// highlighted, 4 titles, 5 flashy titles, 6 portrait captions, 7 grey with a
// drop shadow, 8 trophy gold, 9 big, 10 column heads, 11 clock digits.
inline constexpr SpriteFontDesc kSpriteFonts[] = {
    {"button.ani", "DejaVuSans-Bold.ttf", 12, pal::BLACK, pal::BLACK, 255, pal::WHITE},
    {"buttonhi.ani", "DejaVuSans-Bold.ttf", 12, pal::YELLOW, pal::ORANGE, 255, pal::BLACK},
    {"menu.ani", "DejaVuSans-Bold.ttf", 12, pal::BLACK, pal::BLACK, 255, 255},
    {"menuhi.ani", "DejaVuSans-Bold.ttf", 12, pal::WHITE, pal::WHITE, 255, pal::BLACK},
    {"title.ani", "DejaVuSerif-Bold.ttf", 22, pal::GOLD0 + 7, pal::GOLD0 + 2, pal::BLACK, 255},
    {"flashy.ani", "DejaVuSans-Bold.ttf", 20, pal::FIRE0 + 7, pal::FIRE0, pal::BLACK, 255},
    {"portfont.ani", "DejaVuSansCondensed-Bold.ttf", 11, pal::WHITE, pal::GREY0 + 10, 255, pal::BLACK},
    {"dropgray.ani", "DejaVuSans-Bold.ttf", 14, pal::GREY0 + 13, pal::GREY0 + 8, 255, pal::BLACK},
    {"trophy.ani", "DejaVuSerif-Bold.ttf", 18, pal::GOLD0 + 7, pal::GOLD0 + 1, pal::GOLD0, 255},
    {"big.ani", "DejaVuSans-Bold.ttf", 28, pal::WHITE, pal::GREY0 + 9, pal::BLACK, 255},
    {"colfont.ani", "DejaVuSansCondensed-Bold.ttf", 10, pal::CREAM, pal::CREAM, 255, pal::BLACK},
    {"timefont.ani", "DejaVuSansMono-Bold.ttf", 16, pal::GRASS0 + 15, pal::GRASS0 + 9, pal::BLACK, 255},
};

}  // namespace

std::span<const BitmapFontDesc> bitmap_font_descs() { return kBitmapFonts; }
std::span<const SpriteFontDesc> sprite_font_descs() { return kSpriteFonts; }

std::vector<u8> make_fnt(const RasterFont& font) {
    std::vector<u8> out;
    put16(out, 95);
    for (const RasterGlyph& g : font.glyphs) {
        const int row_bytes = (g.width + 7) / 8;
        out.push_back(static_cast<u8>(g.height));
        out.push_back(static_cast<u8>(g.width));
        out.push_back(static_cast<u8>(row_bytes * g.height));
        for (int y = 0; y < g.height; ++y)
            for (int b = 0; b < row_bytes; ++b) {
                u8 v = 0;
                for (int k = 0; k < 8; ++k)
                    if (g.lit(8 * b + k, y)) v |= static_cast<u8>(0x80 >> k);
                out.push_back(v);
            }
    }
    return out;
}

std::vector<AniFrame> make_sprite_font(const RasterFont& font, const SpriteFontDesc& desc) {
    const int pad = (desc.edge != 255 ? 2 : 0) + (desc.shadow != 255 ? 1 : 0);
    const int off = desc.edge != 255 ? 1 : 0;
    std::vector<AniFrame> frames;
    for (const RasterGlyph& g : font.glyphs) {
        AniFrame f;
        f.image = Canvas(g.width + pad, g.height + pad, SPRITE_TRANSPARENT);
        auto ink = [&](int y) {
            if (desc.ink_top == desc.ink_bottom || g.height <= 1) return desc.ink_top;
            return static_cast<u8>(desc.ink_top + (desc.ink_bottom - desc.ink_top) * y / (g.height - 1));
        };
        if (desc.shadow != 255)
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (g.lit(x, y)) f.image.set(x + off + 1, y + off + 1, desc.shadow);
        if (desc.edge != 255)
            for (int y = 0; y < g.height; ++y)
                for (int x = 0; x < g.width; ++x)
                    if (g.lit(x, y))
                        for (int dy = -1; dy <= 1; ++dy)
                            for (int dx = -1; dx <= 1; ++dx) f.image.set(x + off + dx, y + off + dy, desc.edge);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.lit(x, y)) f.image.set(x + off, y + off, ink(y));
        frames.push_back(std::move(f));
    }
    return frames;
}

}  // namespace vb
