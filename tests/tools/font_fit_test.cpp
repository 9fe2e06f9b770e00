// The disc's fonts against the texts the system shows: no glyph loses ink to
// its cell, the arrows of the era texts and titles are drawn, and every menu title and
// item and every text a screen gives its elements fits the element, measured
// with the fonts as the disc holds them.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <sstream>

#include "generic/bevelbar.h"
#include "generic/elements.h"
#include "generic/menubar.h"
#include "main/shell/screens.h"
#include "main/shell/shell_fixture.h"
#include "tools/lib/disc_fonts.h"

namespace vb {
namespace {

int lit_pixels(const RasterGlyph& g) {
    int n = 0;
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) n += g.lit(x, y) ? 1 : 0;
    return n;
}

// What the face draws of a glyph, in a cell far taller than its line.
RasterFont uncut(std::string_view face, int size, bool mono) {
    return rasterise_font(dejavu_directory() / face, size, mono, 2 * size);
}

TEST(DiscFonts, EveryGlyphKeepsItsAscentAndDescentInsideTheCell) {
    const std::string chars = "gjpqy_|()[]{}$@QJ,;bdfhklt";
    for (const BitmapFontDesc& d : bitmap_font_descs()) {
        const RasterFont file = disc_raster(d), full = uncut(d.face, d.pixel_size, true);
        for (char c : chars) EXPECT_EQ(lit_pixels(file.glyph(c)), lit_pixels(full.glyph(c))) << d.file << " '" << c << "'";
        // The font's height is the height its text takes, not a line with air.
        EXPECT_LE(file.height, full.height) << d.file;
    }
    for (const SpriteFontDesc& d : sprite_font_descs()) {
        const RasterFont file = disc_raster(d), full = uncut(d.face, d.pixel_size, false);
        for (char c : chars) EXPECT_EQ(lit_pixels(file.glyph(c)), lit_pixels(full.glyph(c))) << d.file << " '" << c << "'";
    }
}

// Solid triangles: the left arrow's ink grows towards its right side, the
// right arrow is its mirror, and both are as tall as the digits, no taller.
void expect_arrows(const RasterFont& f, std::string_view file) {
    const RasterGlyph &left = f.glyph('<'), &right = f.glyph('=');
    auto column_ink = [](const RasterGlyph& g, int x) {
        int n = 0;
        for (int y = 0; y < g.height; ++y) n += g.lit(x, y) ? 1 : 0;
        return n;
    };
    int first = 0, last = left.width - 1;
    while (first < left.width && column_ink(left, first) == 0) ++first;
    while (last > first && column_ink(left, last) == 0) --last;
    ASSERT_LT(first, last) << file;
    EXPECT_LT(column_ink(left, first), column_ink(left, last)) << file;
    ASSERT_EQ(left.width, right.width) << file;
    for (int y = 0; y < left.height; ++y)
        for (int x = 0; x < left.width; ++x)
            EXPECT_EQ(left.lit(x, y), right.lit(left.width - 1 - x, y)) << file << " " << x << "," << y;
    int rows = 0, digit_rows = 0;
    for (int y = 0; y < f.height; ++y) {
        rows += column_ink(left, last) && left.lit(last, y) ? 1 : 0;
        bool lit = false;
        for (int x = 0; x < f.glyph('0').width; ++x) lit = lit || f.glyph('0').lit(x, y);
        digit_rows += lit ? 1 : 0;
    }
    EXPECT_GE(rows, digit_rows - 1) << file;
    EXPECT_LE(rows, digit_rows) << file;
}

TEST(DiscFonts, TheEraAndTitleFontsDrawArrowsForTheirArrowCharacters) {
    int fonts = 0;
    for (const SpriteFontDesc& d : sprite_font_descs()) {
        if (!d.arrows) continue;
        expect_arrows(disc_raster(d), d.file);
        ++fonts;
    }
    // The line-up screens' titles tell the pitcher's hand by an arrow in
    // the thin bitmap font.
    for (const BitmapFontDesc& d : bitmap_font_descs()) {
        if (!d.arrows) continue;
        expect_arrows(disc_raster(d), d.file);
        ++fonts;
    }
    EXPECT_GE(fonts, 2);
}

// The kit's fonts as the disc writes them.
FontTables disc_font_tables() {
    FontTables t;
    const auto bitmaps = bitmap_font_descs();
    for (std::size_t n = 0; n < bitmaps.size(); ++n) t.bitmap[n] = *parse_bitmap_font(bitmap_font_file(bitmaps[n]));
    const auto sprites = sprite_font_descs();
    for (std::size_t n = 0; n < sprites.size(); ++n) t.sprite[n] = *parse_sprite_font(sprite_font_file(sprites[n]));
    return t;
}

const FontTables& fonts() {
    static const FontTables t = disc_font_tables();
    return t;
}

TextStyle sprite(int n) { return TextStyle{static_cast<u8>(SPRITE_FONT_BIT | n), 0, 0, ALIGN_LEFT, 0}; }

TEST(DiscFonts, MenuTitlesAndItemsFitTheBarAndTheirPullDowns) {
    for (const MenuDef& m : MENUS) {
        // Titles, normal and open, between the title piece's ends.
        for (int f : {0, 1}) {
            EXPECT_LE(text_width(fonts(), sprite(f), m.title), m.title_width - 14) << m.title;
            EXPECT_LE(font_height(fonts(), sprite(f)) + (f ? 10 : 7), MENU_BAR_HEIGHT) << m.title;
        }
        // The pull-down opens within the screen.
        EXPECT_LE(m.pulldown_x + PULLDOWN_WIDTH, kScreenWidth) << m.title;
        for (int i = 0; i < m.item_count; ++i) {
            const std::string_view item = m.items[static_cast<std::size_t>(i)];
            // Normal, highlighted and greyed: from x + 7 to the item's right
            // edge (x + 2 + 184) with a pixel to spare, rows 7..23 of the item.
            for (int f : {2, 3, 7}) {
                EXPECT_LE(7 + text_width(fonts(), sprite(f), item), 2 + 184 - 2) << m.title << ": " << item;
                EXPECT_LE(7 + font_height(fonts(), sprite(f)), MENU_ITEM_HEIGHT) << m.title << ": " << item;
            }
        }
    }
}

// A text a screen gives one of its elements.
struct ElementText {
    int screen, element, cell;
    TextStyle style;
    std::string text;
};

// Asks every element (and every cell of a row) of screen n for its text, in
// a child process: a callback that needs state the screen sets up when it is
// entered may fail there, and then the screen's texts are skipped.
std::optional<std::vector<ElementText>> screen_texts(ProgramState& state, const ScreenDescriptor& d, int n) {
    if (!d.text) return std::vector<ElementText>{};
    int fds[2];
    if (::pipe(fds) != 0) return std::nullopt;
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if (FILE* null = std::fopen("/dev/null", "w")) ::dup2(::fileno(null), 2);
        ::alarm(20);
        std::ostringstream out;
        for (int e = 0; element_geometry(d, e) || e < static_cast<int>(d.elements.size()); ++e) {
            const auto g = element_geometry(d, e);
            if (!g) continue;
            for (int c = 0; c <= g->last_cell; ++c) {
                TextStyle s{};
                std::string text;
                d.text(state, e, c, s, text);
                out << e << ' ' << c << ' ' << int(s.font) << ' ' << int(s.shadow) << ' ' << int(s.align) << ' '
                    << text.size() << ' ' << text << '\n';
            }
        }
        const std::string bytes = out.str();
        std::size_t at = 0;
        while (at < bytes.size()) {
            const ssize_t k = ::write(fds[1], bytes.data() + at, bytes.size() - at);
            if (k <= 0) ::_exit(2);
            at += static_cast<std::size_t>(k);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string bytes;
    char buffer[4096];
    for (ssize_t k; (k = ::read(fds[0], buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(k));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    std::vector<ElementText> texts;
    std::istringstream in(bytes);
    ElementText t{n, 0, 0, {}, {}};
    int font = 0, shadow = 0, align = 0;
    std::size_t size = 0;
    while (in >> t.element >> t.cell >> font >> shadow >> align >> size) {
        in.get();
        t.text.assign(size, ' ');
        in.read(t.text.data(), static_cast<std::streamsize>(size));
        t.style = TextStyle{static_cast<u8>(font), 0, static_cast<u8>(shadow), static_cast<u8>(align), 0};
        texts.push_back(t);
    }
    return texts;
}

using ScreenTexts = shell_test::ShellTest;

TEST_F(ScreenTexts, EveryTextFitsItsElement) {
    // The program on the fixture's little disc, then the disc's own fonts.
    start({});
    Kit& kit = *program->kit;
    kit.fonts = fonts();
    const auto& table = shell_screen_table();
    int screens = 0, checked = 0;
    for (int n = 0; n < SCREEN_COUNT; ++n) {
        const ScreenDescriptor& d = table[static_cast<std::size_t>(n)];
        const auto texts = screen_texts(state, d, n);
        if (!texts) continue;
        ++screens;
        for (const ElementText& t : *texts) {
            if (t.text.empty()) continue;
            const auto g = element_geometry(d, t.element);
            TextStyle style = t.style;
            int width = g->width, height = g->height, margin = 4;
            if (g->type == ELEMENT_ROW) width = cell_span(*g, t.cell).width;
            if (g->type == ELEMENT_BUTTON) {
                margin = 6;
                if (g->w0 == BUTTON_BAR) {
                    // Bar buttons draw their own fonts 10 rows down, 13 pressed.
                    style = sprite(1);
                    height = BAR_PIECE_HEIGHT - 13;
                    margin = 6;
                }
            }
            const bool shaded = !(style.font & SPRITE_FONT_BIT) && style.shadow != NO_SHADOW;
            const int w = text_width(kit.fonts, style, t.text) + (shaded ? 1 : 0);
            const int h = font_height(kit.fonts, style) + (shaded ? 1 : 0);
            ++checked;
            EXPECT_LE(w, width - margin) << "screen " << n << " element " << t.element << " cell " << t.cell << " \""
                                         << t.text << "\" font " << int(style.font) << " in " << width;
            EXPECT_LE(h, height) << "screen " << n << " element " << t.element << " \"" << t.text << "\" font "
                                 << int(style.font) << " in " << height << " rows";
        }
    }
    std::cout << screens << " screens, " << checked << " texts\n";
    // Most screens answer without being entered.
    EXPECT_GE(screens, 40);
    EXPECT_GE(checked, 300);
}

}  // namespace
}  // namespace vb
