// sysdefaults [DIR]: writes the installer's default system.30 into DIR (the
// current directory when none is given) unless one is there, the way the
// installer leaves a fresh installation. Exit status 0 when the file is
// there afterwards.
#include <filesystem>
#include <iostream>
#include <span>

#include "generic/records.h"
#include "platform/dosfs.h"

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : ".";
    const std::filesystem::path file = dir / "system.30";
    std::error_code ec;
    if (std::filesystem::exists(file, ec)) return 0;
    vb::SystemRecord s;
    vb::default_system_record(s);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&s);
    if (!vb::write_file_atomic(file, std::span<const std::uint8_t>(bytes, sizeof s))) {
        std::cerr << "sysdefaults: cannot write " << file << "\n";
        return 1;
    }
    return 0;
}
