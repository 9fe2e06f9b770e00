// mkdisc: writes the CD tree of the disc.
//
//   mkdisc OUT [--data DIR] [--history DIR]
//
// DIR is the repository's data/ (default: the data/ beside the working
// directory's tools/, that is ./data). OUT is made afresh: a directory that
// already holds a disc (its scrns30\) is replaced; any other non-empty
// directory is refused, so a wrong argument cannot wipe unrelated files.
// --history names a directory of the public historical statistics; when it
// exists the disc also carries the classic seasons made from them.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "tools/lib/disc_build.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    fs::path out, data = "data", history;
    bool bad = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--data" && i + 1 < argc) data = argv[++i];
        else if (a == "--history" && i + 1 < argc) history = argv[++i];
        else if (out.empty() && !a.empty() && a[0] != '-') out = a;
        else bad = true;
    }
    if (out.empty() || bad) {
        std::fprintf(stderr, "usage: %s OUT [--data DIR] [--history DIR]\n", argv[0]);
        return 2;
    }
    try {
        if (fs::exists(out)) {
            const bool empty = fs::is_directory(out) && fs::directory_iterator(out) == fs::directory_iterator();
            if (!empty) {
                if (!fs::is_directory(out / "scrns30")) {
                    std::fprintf(stderr, "%s: %s is not empty and holds no disc; not replaced\n", argv[0],
                                 out.string().c_str());
                    return 1;
                }
                fs::remove_all(out);
            }
        }
        vb::DiscOptions options;
        options.data_dir = data;
        options.history_dir = history;
        options.log_times = true;
        const vb::DiscSummary s = vb::build_disc(out, options);
        std::printf("disc written to %s: %zu files, %llu bytes\n", out.string().c_str(), s.files,
                    static_cast<unsigned long long>(s.bytes));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
