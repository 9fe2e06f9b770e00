/*
 * Turns an 8-bit indexed screen buffer and its 6-bit palette into a PCX or PNG file. The PCX path
 * builds the entire image in memory, header, run-length rows and palette, and then writes it with
 * one call, so a short write shows at once. The PNG path gives libpng row pointers into the
 * caller's pixels. Both report success only when closing the file succeeds too.
 */
#include "platform/image_files.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <system_error>

namespace vb {

namespace {

// Low byte first, as PCX header fields are stored: 320 goes in as 0x40, 0x01. Both bytes must
// already exist in b.
void put16(std::vector<u8>& b, std::size_t at, int v) {
    b[at] = static_cast<u8>(v & 0xFF);
    b[at + 1] = static_cast<u8>((v >> 8) & 0xFF);
}

struct FileCloser {
    void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

void encode_pcx_row(std::span<const u8> row, std::vector<u8>& out) {
    std::size_t i = 0;
    while (i < row.size()) {
        const u8 value = row[i];
        std::size_t run = 1;
        while (i + run < row.size() && run < 63 && row[i + run] == value) ++run;
        if (run == 1 && value < 0xC0) {
            out.push_back(value);
        } else {
            // A single byte of 0xC0 or more needs a count too, or a reader would take it for one:
            // 0xC5 is written as 0xC1 0xC5, while five bytes of 0x07 become 0xC5 0x07.
            out.push_back(static_cast<u8>(0xC0 + run));
            out.push_back(value);
        }
        i += run;
    }
}

std::vector<u8> encode_pcx(int height, int width, std::span<const u8> pixels, std::span<const u8> palette) {
    std::vector<u8> out(128, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    // The header holds inclusive right and bottom edges, so a 320 x 200 picture stores 319 and
    // 199.
    put16(out, 8, width - 1);
    put16(out, 10, height - 1);
    put16(out, 12, width);
    put16(out, 14, height);
    out[65] = 1;
    put16(out, 66, width);
    for (int r = 0; r < height; ++r) {
        const std::size_t start = static_cast<std::size_t>(r) * width;
        if (start >= pixels.size()) break;
        encode_pcx_row(pixels.subspan(start, std::min<std::size_t>(width, pixels.size() - start)), out);
    }
    out.push_back(0x0C);
    for (int i = 0; i < 768; ++i)
        out.push_back(static_cast<u8>(i < static_cast<int>(palette.size()) ? (palette[i] & 63) * 4 : 0));
    return out;
}

PcxWrite write_pcx_file(const std::filesystem::path& name, int height, int width, std::span<const u8> pixels,
                        std::span<const u8> palette, bool must_be_new) {
    const std::vector<u8> bytes = encode_pcx(height, width, pixels, palette);
    // "x" opens only a file that does not exist yet, so a shot never replaces another.
    File f(std::fopen(name.c_str(), must_be_new ? "wbx" : "wb"));
    if (!f) {
        std::error_code ec;
        // An exclusive open can fail for several reasons; the file's presence afterwards tells
        // exists from cannot_create.
        return must_be_new && std::filesystem::exists(name, ec) ? PcxWrite::exists : PcxWrite::cannot_create;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f.get()) == bytes.size();
    // Buffered bytes may reach the disk only at fclose, so its result counts as well. release()
    // gives up ownership first, otherwise FileCloser would close the file a second time.
    const bool closed = std::fclose(f.release()) == 0;
    if (!written || !closed) {
        std::error_code ec;
        std::filesystem::remove(name, ec);
        return PcxWrite::write_failed;
    }
    return PcxWrite::ok;
}

bool write_png_file(const std::filesystem::path& name, int width, int height, std::span<const u8> pixels,
                    std::span<const u8> palette) {
    if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height) return false;
    File f(std::fopen(name.c_str(), "wb"));
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // libpng reports errors by longjmp; nothing with a destructor is created
    // between here and the end of the writing.
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    png_color colours[256];
    for (int i = 0; i < 256; ++i) {
        auto c = [&](int k) -> png_byte {
            const std::size_t at = static_cast<std::size_t>(i) * 3 + k;
            const unsigned v = at < palette.size() ? (palette[at] & 63u) : 0u;
            // Repeating the top two bits at the bottom spreads 0..63 over the full 0..255: 63
            // gives 252 | 3 = 255, and 32 gives 128 | 2 = 130.
            return static_cast<png_byte>((v << 2) | (v >> 4));
        };
        colours[i] = png_color{c(0), c(1), c(2)};
    }
    for (int r = 0; r < height; ++r)
        rows[static_cast<std::size_t>(r)] = const_cast<png_bytep>(pixels.data() + static_cast<std::size_t>(r) * width);
    // volatile because it is changed after setjmp; a plain local would have an indeterminate value
    // once longjmp comes back here.
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f.get());
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        png_set_PLTE(png, info, colours, 256);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    const bool closed = std::fclose(f.release()) == 0;
    return ok && closed;
}

}  // namespace vb
