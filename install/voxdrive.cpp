/*
 * Copies one announcer's voice archive from the CD tree to the hard disk, reporting progress and
 * failures as text and as an exit status. voxdrive_main fills in a missing stream or free-space
 * function, turns its single argument into a file stem and hands over to copy_announcer. That
 * function checks space, archive, list and length before it makes a directory or file, then copies
 * in pieces to a temporary file and renames it into place. It supplies no defaults itself, so a
 * direct caller must set both the stream and free_bytes.
 */
#include "install/voxdrive.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "platform/dosfs.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

std::string upper(std::string s) {
    // toupper is undefined for negative values other than EOF, so the character goes through
    // unsigned char first.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Replaces the contents of bytes. An empty file still returns true, so the caller must check the
// size.
bool read_all(const fs::path& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

// The whole name must match once upper-cased: "Jax" gives "jax16", while "JAX16" gives an empty
// stem.
std::string announcer_stem(const std::string& name) {
    const std::string u = upper(name);
    if (u == "JAX") return "jax16";
    if (u == "NOVA") return "nova16";
    return "";
}

int copy_announcer(const std::string& stem, VoxEnvironment& env) {
    std::ostream& out = *env.out;
    std::uint64_t free = 0;
    // A failed space query counts as too little space.
    if (!env.free_bytes(env.target, free) || free < VOXDRIVE_SPACE_NEEDED) {
        out << "\nNot enough hard disk space available.  22 MB needed." << std::flush;
        return 1;
    }
    // A lookup may come back empty, so the messages use names built separately from the CD root.
    const fs::path archive = resolve_dos_path(env.cd_root, "snds30\\" + stem + ".all");
    const fs::path list = resolve_dos_path(env.cd_root, "snds30\\" + stem + ".lst");
    const std::string archive_name = (env.cd_root / "snds30" / (stem + ".all")).string();
    const std::string list_name = (env.cd_root / "snds30" / (stem + ".lst")).string();
    std::ifstream in(archive, std::ios::binary);
    if (archive.empty() || !regular_file_exists(archive) || !in) {
        out << "\nCan't find file: " << archive_name << std::flush;
        return 1;
    }
    // The list is read before anything is made on the hard disk, so a
    // missing or damaged list leaves nothing behind.
    std::vector<std::uint8_t> bytes;
    if (list.empty() || !regular_file_exists(list) || !read_all(list, bytes)) {
        out << "\nCan't find file: " << list_name << std::flush;
        return 1;
    }
    // Guards the four indexed reads below: the list needs at least 1444 + 4 = 1448 bytes.
    if (bytes.size() < VOXDRIVE_LENGTH_OFFSET + 4) {
        out << "\nFile too short: " << list_name << std::flush;
        return 1;
    }
    // Little-endian whatever the host's byte order: bytes 00 00 10 00 give 0x00100000, or 1048576.
    const std::uint32_t raw = static_cast<std::uint32_t>(bytes[VOXDRIVE_LENGTH_OFFSET]) |
                              static_cast<std::uint32_t>(bytes[VOXDRIVE_LENGTH_OFFSET + 1]) << 8 |
                              static_cast<std::uint32_t>(bytes[VOXDRIVE_LENGTH_OFFSET + 2]) << 16 |
                              static_cast<std::uint32_t>(bytes[VOXDRIVE_LENGTH_OFFSET + 3]) << 24;
    // Read as signed, so FF FF FF FF becomes -1 and is refused below.
    const std::int64_t length = static_cast<std::int32_t>(raw);
    std::error_code ec;
    const std::uint64_t archive_size = fs::file_size(archive, ec);
    // A length below the archive's size is accepted, and only that many leading bytes are copied.
    if (ec || length < 0 || static_cast<std::uint64_t>(length) > archive_size) {
        out << "\nThe announcer's length in " << list_name << " does not fit " << archive_name << std::flush;
        return 1;
    }

    const fs::path dir_found = resolve_dos_path(env.target, "snds30");
    const fs::path dir = dir_found.empty() ? env.target / "snds30" : dir_found;
    // create_directory makes one level only, so env.target must already exist.
    if (!fs::is_directory(dir, ec) && (!fs::create_directory(dir, ec) || ec)) {
        out << "\nCan't make directory: " << dir.string() << std::flush;
        return 1;
    }
    const fs::path target_found = resolve_dos_path(dir.parent_path(), dir.filename().string() + "\\" + stem + ".all");
    const fs::path target = target_found.empty() ? dir / (stem + ".all") : target_found;
    // Written beside the target and renamed over it only when whole, so an
    // earlier good copy survives a failure.
    const fs::path temp = dir / ("." + stem + ".all.tmp");
    // Truncation discards a temporary file left by an interrupted run.
    std::ofstream copy(temp, std::ios::binary | std::ios::trunc);
    if (!copy) {
        out << "\nCan't create file: " << target.string() << std::flush;
        return 1;
    }
    std::vector<char> buffer(VOXDRIVE_PIECE);
    out << "\nCopying announcer..." << std::flush;
    // A length of 2500000 goes in pieces of 1000000, 1000000 and 500000, printing three dots; a
    // length of 0 skips the loop.
    for (std::int64_t left = length; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(left, VOXDRIVE_PIECE));
        // A short read sets the stream's fail state, so an archive that ends early counts as a
        // failure and its partial piece is not written.
        if (!in.read(buffer.data(), static_cast<std::streamsize>(n)) ||
            !copy.write(buffer.data(), static_cast<std::streamsize>(n))) {
            copy.close();
            fs::remove(temp, ec);
            out << "\nCopy failed: " << archive_name << std::flush;
            return 1;
        }
        left -= static_cast<std::int64_t>(n);
        out << "." << std::flush;
    }
    copy.flush();
    copy.close();
    // Tested after the close, since buffered data may fail to be written only then.
    bool ok = static_cast<bool>(copy);
    if (ok) {
        // Flushed to the disk before the rename.
        if (FILE* f = std::fopen(temp.c_str(), "rb")) {
            // fsync works on the file, not on one descriptor's writes, so reopening it for reading
            // is enough.
            ok = ::fsync(fileno(f)) == 0;
            std::fclose(f);
        }
    }
    if (ok) fs::rename(temp, target, ec);
    // ec holds the rename's result here, and is looked at only when the rename was tried.
    if (!ok || ec) {
        fs::remove(temp, ec);
        out << "\nCan't write file: " << target.string() << std::flush;
        return 1;
    }
    out << "\nOperation completed successfully." << std::flush;
    return 0;
}

int voxdrive_main(const std::vector<std::string>& args, VoxEnvironment env) {
    // env is a by-value copy, so these defaults don't reach the caller's object.
    if (!env.out) env.out = &std::cout;
    if (!env.free_bytes) env.free_bytes = [](const fs::path& p, std::uint64_t& b) { return free_disk_space(p, b); };
    std::ostream& out = *env.out;
    if (args.size() != 1) {
        out << "\nCopy Announcer to Hard Drive Utility"
            << "\n\nThis utility will copy the play by play portion of an announcer to"
            << "\nto your hard drive.  This should speed up play during the action."
            << "\nEach announcer copied creates a file in the SNDS30 directory and requires"
            << "\napproximately 25 Meg of space.  If you want to free up hard disk space"
            << "\nat a later date just delete any or all of the files in that directory."
            << "\n\nSyntax: VOXDRIVE 'announcer first name'"
            << "\nExamples: voxdrive JAX or voxdrive NOVA\n"
            << std::flush;
        return 2;
    }
    const std::string stem = announcer_stem(args[0]);
    if (stem.empty()) {
        out << "\nAnnouncer name not valid.  Valid Names are JAX or NOVA." << std::flush;
        return 2;
    }
    return copy_announcer(stem, env);
}

}  // namespace vb
