/*
 * Builds setup files in memory: a colour test picture with its palette, LBM picture files and the
 * driver files. The picture and palette share one layout, 16 colours to a row of squares, so a
 * square's column gives its hue and its row its brightness. make_lbm_file packs pixel rows, wraps
 * them in big-endian IFF chunks and fills in the outer length last.
 */
#include "tools/lib/disc_setup.h"

namespace vb {
namespace {

void put_be32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<std::uint8_t>(v >> s));
}
void put_be16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}
// Copies exactly four characters without the terminator, so a tag must have at least four, as "PBM
// " does with its space.
void put_tag(std::vector<std::uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

constexpr int kSquareWidth = 40;
constexpr int kSquareHeight = 30;
constexpr std::uint8_t kWhite = 255;

}  // namespace

std::vector<std::uint8_t> test_picture_pixels() {
    std::vector<std::uint8_t> pixels(kScreenBytes);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            const int sx = x % kSquareWidth, sy = y % kSquareHeight;
            const bool frame = sx == 0 || sy == 0 || sx == kSquareWidth - 1 || sy == kSquareHeight - 1;
            // Pixel (85, 40) lies in column 2 of row 1, so its colour is 18.
            const int colour = (y / kSquareHeight) * 16 + x / kSquareWidth;
            pixels[static_cast<std::size_t>(y * kScreenWidth + x)] = frame ? kWhite : static_cast<std::uint8_t>(colour);
        }
    }
    return pixels;
}

Palette test_picture_palette() {
    // Column h is a hue, row v its brightness; colour 0 black, 255 white.
    static constexpr std::uint8_t kHues[16][3] = {
        {63, 63, 63}, {63, 0, 0},  {63, 32, 0}, {63, 63, 0}, {32, 63, 0}, {0, 63, 0},  {0, 63, 32}, {0, 63, 63},
        {0, 32, 63},  {0, 0, 63},  {32, 0, 63}, {63, 0, 63}, {63, 0, 32}, {48, 32, 16}, {32, 48, 48}, {48, 48, 32}};
    Palette p{};
    for (int i = 0; i < 256; ++i) {
        // Brightness runs from 1 to 16, so the first row is dim but not black and the last has the
        // full hue. Colour 18 is hue 2 at 2/16: 7, 4, 0.
        const int v = i / 16 + 1;
        for (int c = 0; c < 3; ++c) p[static_cast<std::size_t>(i * 3 + c)] = static_cast<std::uint8_t>(kHues[i % 16][c] * v / 16);
    }
    // Overrides the formula's values for the two ends; colour 255 would otherwise be 48, 48, 32
    // and the white frames tinted.
    for (int c = 0; c < 3; ++c) {
        p[static_cast<std::size_t>(c)] = 0;
        p[static_cast<std::size_t>(255 * 3 + c)] = 63;
    }
    return p;
}

// Packs one row into runs and literal stretches of at most 128 pixels, so the control byte never
// takes the value 128, which ByteRun1 reserves as a no-op.
std::vector<std::uint8_t> byterun1_row(const std::uint8_t* row, int width) {
    std::vector<std::uint8_t> out;
    int i = 0;
    while (i < width) {
        int run = 1;
        while (i + run < width && run < 128 && row[i + run] == row[i]) ++run;
        if (run >= 2) {
            // A run of 3 gives -2, stored as 254.
            out.push_back(static_cast<std::uint8_t>(1 - run));  // -(run - 1)
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // Literals up to the next run of two or more.
        int n = 1;
        while (i + n < width && n < 128 && !(i + n + 1 < width && row[i + n] == row[i + n + 1])) ++n;
        // Literals stop before the next equal pair, so 5 6 7 7 7 becomes 1 5 6, then 254 7.
        out.push_back(static_cast<std::uint8_t>(n - 1));
        out.insert(out.end(), row + i, row + i + n);
        i += n;
    }
    return out;
}

std::vector<std::uint8_t> make_lbm_file(const std::vector<std::uint8_t>& pixels, const Palette& palette, int width,
                                        int height, bool compress) {
    std::vector<std::uint8_t> body;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
        if (compress) {
            // Each row is packed alone, so no run crosses a row's end.
            const auto packed = byterun1_row(row, width);
            body.insert(body.end(), packed.begin(), packed.end());
        } else {
            body.insert(body.end(), row, row + width);
        }
    }
    std::vector<std::uint8_t> f;
    put_tag(f, "FORM");
    put_be32(f, 0);  // filled in below
    put_tag(f, "PBM ");
    put_tag(f, "BMHD");
    // The 20 bytes are the fields up to the second width and height; adding a field would change
    // this length.
    put_be32(f, 20);
    put_be16(f, static_cast<unsigned>(width));
    put_be16(f, static_cast<unsigned>(height));
    put_be16(f, 0);  // x
    put_be16(f, 0);  // y
    f.push_back(8);  // planes
    f.push_back(0);  // masking
    f.push_back(compress ? 1 : 0);
    f.push_back(0);  // pad
    put_be16(f, 0);  // transparent colour
    f.push_back(1);  // x aspect
    f.push_back(1);  // y aspect
    put_be16(f, static_cast<unsigned>(width));
    put_be16(f, static_cast<unsigned>(height));
    put_tag(f, "CMAP");
    put_be32(f, kPaletteBytes);
    // Widens 6-bit levels to 8 bits by repeating the top bits below, so 63 becomes 255 and not
    // 252.
    for (std::uint8_t c : palette) f.push_back(static_cast<std::uint8_t>((c << 2) | (c >> 4)));
    put_tag(f, "BODY");
    put_be32(f, static_cast<std::uint32_t>(body.size()));
    f.insert(f.end(), body.begin(), body.end());
    // IFF chunks start at even offsets. The pad byte is left out of BODY's own length but counted
    // in FORM's.
    if (body.size() % 2) f.push_back(0);
    // FORM's length leaves out its own tag and length field, 8 bytes.
    const auto form = static_cast<std::uint32_t>(f.size() - 8);
    for (int i = 0; i < 4; ++i) f[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(form >> (24 - 8 * i));
    return f;
}

// Returns file names paired with their contents; writing them is left to the caller.
std::vector<std::pair<std::string, std::vector<std::uint8_t>>> setup_driver_files() {
    return {
        {"headless.mgd", make_svga_driver_file(kHeadlessDriverName, 0x0100, 64)},
        // The detected card of this system: the VESA BIOS, granularity from it.
        {"vesa.mgd", make_svga_driver_file("VESA BIOS SVGA", 0x0100, 0x00FF)},
        {"window.mgd", make_svga_driver_file(kWindowDriverName, 0x0100, 64)},
    };
}

}  // namespace vb
