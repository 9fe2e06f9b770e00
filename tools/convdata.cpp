// convdata: the developer's data converters, each on the files its
// arguments name.
//
//   convdata schedules <old0> <old1> <old2> <directory>
//       the three old schedule files (162 games for 26 teams, for 28 teams,
//       and for three divisions) into 0A.SCH .. 2N.SCH in the directory.
//   convdata league <old league file> <universe file>
//       the old 1993 league file into a universe file (written whole).
//   convdata teams <source directory> <target directory>
//       the 28 old 1993 team files (1993ALE1.V20 .. 1993NLW7.V20) into
//       1993ALE1.t30 .. 1993NLW7.t30 in the target directory; a missing
//       source is noted in the target directory's debug.txt and converted as
//       an empty team.
//   convdata stamp <program directory> <universe>
//       stamps every club's team code into its team file and its players.
//   convdata stadiums <directory> <old configuration>...
//       each old ballpark configuration into <directory>/<its name>.cfg; the
//       files' order is their place in the list.
//   convdata records <table> <records.set>
//       the record-book template from its table (data/records_set.csv).
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/dosfs.h"
#include "tools/lib/converters.h"
#include "tools/lib/disc_records.h"

namespace {

namespace fs = std::filesystem;
using namespace vb;

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s schedules <old0> <old1> <old2> <directory>\n"
                 "       %s league <old league file> <universe file>\n"
                 "       %s teams <source directory> <target directory>\n"
                 "       %s stamp <program directory> <universe>\n"
                 "       %s stadiums <directory> <old configuration>...\n"
                 "       %s records <table> <records.set>\n",
                 program, program, program, program, program, program);
    return 2;
}

int fail(const std::string& text) {
    std::fprintf(stderr, "convdata: %s\n", text.c_str());
    return 1;
}

template <typename T>
bool write_record(const fs::path& path, const T& record) {
    return write_file_atomic(path, {reinterpret_cast<const u8*>(&record), sizeof record});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage(argv[0]);
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "schedules" && args.size() == 4) {
        std::string error;
        if (!convert_old_schedules({args[0], args[1], args[2]}, args[3], error)) return fail(error);
        return 0;
    }
    if (command == "league" && args.size() == 2) {
        std::vector<u8> old(OLD_LEAGUE_BYTES);
        if (!read_whole_file(args[0], old))
            return fail("cannot read " + args[0] + " as an old league file of " + std::to_string(OLD_LEAGUE_BYTES) + " bytes");
        auto universe = std::make_unique<UniverseRecord>();
        convert_1993_league(old, *universe);
        if (!write_record(args[1], *universe)) return fail("cannot write " + args[1]);
        return 0;
    }
    if (command == "teams" && args.size() == 2) {
        std::error_code ec;
        if (!fs::is_directory(args[0], ec)) return fail(args[0] + " is not a directory");
        if (!fs::is_directory(args[1], ec)) return fail(args[1] + " is not a directory");
        std::string error;
        const int written = convert_1993_teams(args[0], args[1], stdout, error);
        if (written < TEAMS_1993) return fail(error + std::to_string(written) + " of " + std::to_string(TEAMS_1993) + " teams written");
        return 0;
    }
    if (command == "stamp" && args.size() == 2) {
        const int written = stamp_team_codes(args[0], args[1]);
        if (written < 0) return fail("cannot read the universe " + args[1] + " under " + args[0]);
        std::printf("%d teams stamped\n", written);
        return 0;
    }
    if (command == "stadiums" && args.size() >= 2) {
        for (std::size_t i = 1; i < args.size(); ++i) {
            const fs::path source = args[i];
            std::string name = source.stem().string();
            for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            if (!valid_dos_name(name, false)) return fail(args[i] + ": the name is not a file name of 1 to 8 letters or digits");
            std::vector<u8> old(OLD_STADIUM_BYTES);
            if (!read_whole_file(source, old))
                return fail("cannot read " + args[i] + " as an old ballpark of " + std::to_string(OLD_STADIUM_BYTES) + " bytes");
            StadiumRecord park;
            convert_old_stadium(old, static_cast<int>(i - 1), park);
            if (!write_record(fs::path(args[0]) / (name + ".cfg"), park)) return fail("cannot write " + name + ".cfg");
        }
        return 0;
    }
    if (command == "records" && args.size() == 2) {
        std::ifstream in(args[0], std::ios::binary);
        if (!in) return fail("cannot read " + args[0]);
        const std::string csv((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        try {
            const std::vector<u8> bytes = make_record_book_template(csv);
            if (!write_file_atomic(args[1], bytes)) return fail("cannot write " + args[1]);
        } catch (const std::exception& e) {
            return fail(e.what());
        }
        return 0;
    }
    return usage(argv[0]);
}
