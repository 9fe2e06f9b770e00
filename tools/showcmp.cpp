// showcmp FILE.cmp [palette.pal] [--headless] [--png=OUT.png]
//
// Shows a compressed picture in a window until a key, a click or the window's
// close button. A full-screen picture (640 x 480) fills the screen; a smaller
// one is drawn at the top-left corner as an overlay. Without a palette file
// the colours are a grey ramp. With --headless (or when no display can be
// opened) nothing is shown. --png writes what the display shows as a PNG
// picture, in a window as well as headless.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/codec.h"
#include "platform/image_files.h"
#include "platform/palette.h"
#include "platform/platform.h"

namespace {

const char* status_text(vb::PictureStatus s) {
    switch (s) {
        case vb::PictureStatus::ok: return "ok";
        case vb::PictureStatus::cannot_open: return "cannot be opened";
        case vb::PictureStatus::bad_file: return "is not a whole .cmp file";
        case vb::PictureStatus::bad_stream: return "holds damaged picture data";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    vb::PlatformOptions options;
    options.title = "showcmp";
    std::string picture_path;
    std::string palette_path;
    std::string png_path;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        std::string error;
        if (arg.substr(0, 6) == "--png=") {
            png_path = std::string(arg.substr(6));
        } else if (vb::take_platform_option(arg, options, &error)) {
            if (!error.empty()) {
                std::cerr << "showcmp: " << error << "\n";
                return 2;
            }
        } else if (picture_path.empty()) {
            picture_path = std::string(arg);
        } else if (palette_path.empty()) {
            palette_path = std::string(arg);
        } else {
            picture_path.clear();
            break;
        }
    }
    if (picture_path.empty()) {
        std::cerr << "usage: showcmp FILE.cmp [palette.pal] [--headless] [--scale=N] [--png=OUT.png]\n";
        return 2;
    }

    vb::CmpHeader header;
    std::vector<std::uint8_t> pixels;
    const vb::PictureStatus status = vb::read_cmp_file(picture_path, header, pixels);
    if (status != vb::PictureStatus::ok) {
        std::cerr << "showcmp: " << picture_path << " " << status_text(status) << "\n";
        return 1;
    }
    vb::Palette palette{};
    if (!palette_path.empty()) {
        const auto p = vb::read_palette_file(palette_path);
        if (!p) {
            std::cerr << "showcmp: " << palette_path << " is not a 768-byte palette\n";
            return 1;
        }
        palette = *p;
    } else {
        for (int i = 0; i < 256; ++i)
            for (int k = 0; k < 3; ++k) palette[static_cast<std::size_t>(i * 3 + k)] = static_cast<std::uint8_t>(i / 4);
    }
    std::cout << picture_path << ": " << header.width << " x " << header.height << ", " << header.compressed_length
              << " bytes compressed\n";

    options.sound = false;
    options.idle_limit = 0;
    auto platform = vb::Platform::create(options, std::cerr);
    vb::Screen& screen = platform->screen();
    if (header.width == vb::kScreenWidth && header.height == vb::kScreenHeight) {
        vb::copy_bytes(screen.back_buffer(), pixels, pixels.size());
    } else {
        vb::copy_rect_transparent(screen.back_buffer(), pixels, vb::kScreenWidth, header.height, header.width, 0, 0,
                                  header.transparent());
    }
    platform->display().set_palette(palette, 0, 256);
    // No pointer here: the back buffer goes to the display whole.
    screen.request_full_redraw();
    screen.flush_back_buffer(screen.back_buffer());

    if (!png_path.empty()) {
        const vb::Display& shown = platform->display();
        if (!vb::write_png_file(png_path, vb::kScreenWidth, vb::kScreenHeight, shown.video(), shown.palette())) {
            std::cerr << "showcmp: cannot write " << png_path << "\n";
            return 1;
        }
    }
    if (platform->headless()) return 0;

    // Until a key, a click or the window is closed.
    bool was_down = false;
    for (;;) {
        platform->poll_input();
        if (platform->quit_requested() || platform->read_key() != 0) break;
        const bool down = platform->mouse_button_down();
        if (was_down && !down) break;
        was_down = down;
        platform->display().wait_vertical_retrace();
    }
    return 0;
}
