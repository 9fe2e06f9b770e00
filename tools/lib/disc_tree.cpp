/*
 * Maps DOS paths to host paths under one root and writes whole files there, keeping a log and a
 * byte total of what was written.
 */
#include "tools/lib/disc_tree.h"

#include <fstream>
#include <stdexcept>

namespace vb {

DiscTree::DiscTree(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path DiscTree::host_path(std::string_view dos_path) const {
    std::filesystem::path p = root_;
    std::string part;
    for (char c : dos_path) {
        if (c == '\\' || c == '/') {
            // Empty parts are dropped, so a leading or doubled separator changes nothing and
            // cannot replace the root with an absolute path. Letter case is kept.
            if (!part.empty()) p /= part;
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) p /= part;
    return p;
}

void DiscTree::make_directories() {
    for (std::string_view d : DISC_DIRECTORIES) std::filesystem::create_directories(host_path(d));
}

void DiscTree::write(std::string_view dos_path, std::span<const u8> bytes) {
    const std::filesystem::path p = host_path(dos_path);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    // Checked after close, because buffered bytes may fail only when flushed; a failed open shows
    // up here too. A file that fails is not logged below.
    if (!out) throw std::runtime_error("cannot write " + p.string());
    written_.emplace_back(dos_path);
    bytes_ += bytes.size();
}

void DiscTree::write_text(std::string_view dos_path, std::string_view text) {
    write(dos_path, std::span<const u8>(reinterpret_cast<const u8*>(text.data()), text.size()));
}

}  // namespace vb
