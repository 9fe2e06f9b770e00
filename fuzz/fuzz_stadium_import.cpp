// Arbitrary bytes as the files of a ballpark on the other product's CD.
//
// The first byte picks what the rest becomes: 0 the ballpark's configuration
// (the picture names inside it become file names), 1 its low-resolution
// picture, 2 its palette. The import copies the ballpark into a program
// directory; afterwards nothing may exist outside that directory's ballpark,
// picture and palette directories but the fixture's own files.
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "main/era/stadium_import.h"

namespace {

namespace fs = std::filesystem;
using namespace vb;

struct Fixture {
    fs::path root, prog, cd;
    Fixture() {
        std::string templ = (fs::temp_directory_path() / "vb-fuzz-stadium-XXXXXX").string();
        if (!mkdtemp(templ.data())) std::abort();
        root = templ;
        prog = root / "prog";
        cd = root / "cd";
        fs::create_directories(cd / "mako3" / "extras30");
        fs::create_directories(cd / "sdms30" / "lores");
        fs::create_directories(cd / "scrns30");
        write(cd / "scrns30" / "oldpb.lzw", std::string(40, 'p'));
    }
    ~Fixture() {
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    static void write(const fs::path& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Fixture f;
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::error_code ec;
    fs::remove_all(f.prog, ec);
    fs::create_directories(f.prog / "extras30");
    Fixture::write(f.prog / "extras30" / "season.pal", std::string(768, '\1'));
    StadiumRecord park{};
    park.name.set("PARK");
    park.pb_picture.set("OLDPB");
    std::string cfg(reinterpret_cast<const char*>(&park), sizeof park);
    std::string lores(64, 'l'), palette(768, '\2');
    switch (data[0] % 3) {
        case 0: cfg.replace(0, std::min(rest.size(), cfg.size()), rest.substr(0, cfg.size())); break;
        case 1: lores = rest; break;
        default: palette = rest; break;
    }
    Fixture::write(f.cd / "sdms30" / "park.cfg", cfg);
    Fixture::write(f.cd / "sdms30" / "lores" / "park.lzw", lores);
    Fixture::write(f.cd / "mako3" / "extras30" / "park.pal", palette);

    ProgramState state;
    state.program_dir = f.prog;
    state.free_space_provider = [](std::uint64_t& free) {
        free = 1ull << 40;
        return true;
    };
    if (copy_imported_stadium(state, f.cd, "park") != "0") std::abort();
    const std::set<std::string> allowed = {"sdms30", "scrns30", "extras30"};
    for (const auto& e : fs::directory_iterator(f.prog))
        if (!allowed.count(e.path().filename().string())) std::abort();
    for (const auto& e : fs::directory_iterator(f.root))
        if (e.path().filename() != "prog" && e.path().filename() != "cd") std::abort();
    return 0;
}
