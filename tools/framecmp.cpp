// framecmp WINDOW.xwd FRAME.png [--png OUT.png]
//
// Compares a screen shot of the program's window (an X window dump, as `xwd`
// writes it, of a window of 640N x 480N) with a frame of the headless display
// (the 8-bit palette PNG that `main --frame` writes). The window is read back
// at one pixel in N, which is exact for the window's nearest-pixel scaling.
// Prints how many of the 640 x 480 pixels differ and the first of them; the
// exit status is 0 when none does, 1 when some do, 2 when a file cannot be
// read. --png writes the window's picture, at 640 x 480, for a look.
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

std::uint32_t be32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return (std::uint32_t{d[at]} << 24) | (std::uint32_t{d[at + 1]} << 16) | (std::uint32_t{d[at + 2]} << 8) | d[at + 3];
}

int shift_of(std::uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

// A TrueColor dump of 24 or 32 bits a pixel, as X servers write them.
bool read_xwd(const std::string& path, std::vector<Rgb>& out, std::string& why) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (d.size() < 100) return why = "too short for a window dump", false;
    const std::uint32_t header = be32(d, 0), format = be32(d, 8), width = be32(d, 16), height = be32(d, 20);
    const std::uint32_t order = be32(d, 28), bpp = be32(d, 44), line = be32(d, 48);
    const std::uint32_t rmask = be32(d, 56), gmask = be32(d, 60), bmask = be32(d, 64), colours = be32(d, 76);
    if (format != 2 || (bpp != 32 && bpp != 24)) return why = "not a 24/32-bit ZPixmap dump", false;
    if (width < kWidth || height < kHeight || width % kWidth != 0 || height % kHeight != 0 || width / kWidth != height / kHeight)
        return why = "the window is " + std::to_string(width) + "x" + std::to_string(height) + ", not 640N x 480N", false;
    const std::size_t start = header + std::size_t{colours} * 12;
    if (d.size() < start + std::size_t{line} * height) return why = "the dump's pixels are cut short", false;
    const std::uint32_t scale = width / kWidth;
    const std::uint32_t bytes = bpp / 8;
    out.assign(static_cast<std::size_t>(kWidth) * kHeight, Rgb{});
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::size_t at = start + std::size_t{line} * (y * scale) + std::size_t{bytes} * (x * scale);
            std::uint32_t v = 0;
            for (std::uint32_t i = 0; i < bytes; ++i)
                v |= std::uint32_t{d[at + i]} << (8 * (order == 0 ? i : bytes - 1 - i));
            out[static_cast<std::size_t>(y) * kWidth + x] = Rgb{static_cast<std::uint8_t>((v & rmask) >> shift_of(rmask)),
                                                                static_cast<std::uint8_t>((v & gmask) >> shift_of(gmask)),
                                                                static_cast<std::uint8_t>((v & bmask) >> shift_of(bmask))};
        }
    }
    return true;
}

bool read_png(const std::string& path, std::vector<Rgb>& out, std::string& why) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return why = "cannot read the PNG", false;
    if (image.width != kWidth || image.height != kHeight) {
        png_image_free(&image);
        return why = "the frame is not 640x480", false;
    }
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return why = "cannot decode the PNG", false;
    out.resize(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = Rgb{pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]};
    return true;
}

bool write_png(const std::string& path, const std::vector<Rgb>& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> pixels;
    for (const Rgb& p : picture) pixels.insert(pixels.end(), {p.r, p.g, p.b});
    return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && !(argc == 5 && std::string(argv[3]) == "--png")) {
        std::cerr << "usage: framecmp WINDOW.xwd FRAME.png [--png OUT.png]\n";
        return 2;
    }
    std::vector<Rgb> window, frame;
    std::string why;
    if (!read_xwd(argv[1], window, why)) {
        std::cerr << argv[1] << ": " << why << "\n";
        return 2;
    }
    if (argc == 5 && !write_png(argv[4], window)) std::cerr << argv[4] << ": cannot write\n";
    if (!read_png(argv[2], frame, why)) {
        std::cerr << argv[2] << ": " << why << "\n";
        return 2;
    }
    long differing = 0;
    int first = -1;
    for (std::size_t i = 0; i < frame.size(); ++i) {
        if (window[i] == frame[i]) continue;
        if (first < 0) first = static_cast<int>(i);
        ++differing;
    }
    std::cout << differing << " pixels differ";
    if (first >= 0) {
        const Rgb& a = window[static_cast<std::size_t>(first)];
        const Rgb& b = frame[static_cast<std::size_t>(first)];
        std::printf(", the first at (%d, %d): window %d,%d,%d, frame %d,%d,%d", first % kWidth, first / kWidth, a.r, a.g,
                    a.b, b.r, b.g, b.b);
    }
    std::cout << "\n";
    return differing == 0 ? 0 : 1;
}
