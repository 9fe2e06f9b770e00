// Writes a picture of every registered screen and pop-up of the league
// program, each as a user reaches it in a universe in mid-season, and lists
// what the layout checks find on them.
//
//   gallery [--disc DIR] OUT
//
// DIR is the built disc (the build's disc directory by default); OUT gets
// screen-NN-name.png for each screen, popup-name.png for each pop-up that has
// no screen number, and index.txt (how each was reached, then the findings).
#include <fstream>
#include <iostream>
#include <string>

#include "tools/lib/disc_build.h"
#include "tools/lib/gallery.h"

#ifndef VB_DEFAULT_DISC_DIR
#define VB_DEFAULT_DISC_DIR ""
#endif
#ifndef VB_SOURCE_DATA_DIR
#define VB_SOURCE_DATA_DIR ""
#endif

int main(int argc, char** argv) {
    vb::GalleryOptions options;
    options.disc = VB_DEFAULT_DISC_DIR;
    options.data_dir = VB_SOURCE_DATA_DIR;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--disc" && i + 1 < argc) {
            options.disc = argv[++i];
        } else if (!a.empty() && a[0] != '-' && out.empty()) {
            out = a;
        } else {
            std::cerr << "usage: gallery [--disc DIR] OUT\n";
            return 2;
        }
    }
    if (out.empty()) {
        std::cerr << "usage: gallery [--disc DIR] OUT\n";
        return 2;
    }
    options.png_dir = out;
    options.work_dir = std::filesystem::path(out) / "work";
    try {
        const auto shots = vb::run_gallery(options);
        const auto layouts = vb::screen_picture_layouts(options.data_dir);
        std::ofstream index(std::filesystem::path(out) / "index.txt", std::ios::app);
        index << "\nfindings:\n";
        int count = 0;
        for (const auto& shot : shots)
            for (const auto& f : vb::check_layout(shot, layouts)) {
                index << f.line() << (f.detail.empty() ? "" : "   # " + f.detail) << "\n";
                ++count;
            }
        std::filesystem::remove_all(options.work_dir);
        std::cout << shots.size() << " pictures and " << count << " findings in " << out << "\n";
    } catch (const std::exception& e) {
        std::cerr << "gallery: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
