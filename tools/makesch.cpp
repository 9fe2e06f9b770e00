// makesch: writes the six prebuilt schedule files of the disc and checks
// .SCH files.
//
//   makesch <directory>
//       writes 0A.SCH .. 2N.SCH into the directory (the disc's extras30\)
//       and checks each of them.
//   makesch --check <file> [--league A|N] [--divisions 7,7,0] [--games 162]
//           [--all-star 107] [--year 1995] [--tolerance 2]
//       checks one file. A file named like one of the six is checked by its
//       own rules unless options are given; any other file by the options,
//       with what is not given taken from the file itself.
//   makesch --find-seeds [first] [count]
//       prints, for each of the six files, the first generator seed from
//       `first` on whose season passes every check (the seeds the files are
//       written with are kept in tools/lib/schedule_files.cpp).
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/lib/schedule_files.h"

namespace {

int usage(const char* program) {
    std::fprintf(stderr,
                 "usage: %s <directory>\n"
                 "       %s --check <file> [--league A|N] [--divisions d1,d2,d3] [--games n]\n"
                 "              [--all-star day] [--year y] [--tolerance n]\n"
                 "       %s --find-seeds [first] [count]\n",
                 program, program, program);
    return 2;
}

bool parse_int(std::string_view text, int& out) {
    if (text.empty()) return false;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9' || v > 100000) return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

bool parse_divisions(std::string_view text, std::array<int, 3>& out) {
    for (int d = 0; d < 3; ++d) {
        const std::size_t comma = text.find(',');
        const std::string_view part = d < 2 ? text.substr(0, comma) : text;
        if ((d < 2 && comma == std::string_view::npos) || !parse_int(part, out[static_cast<std::size_t>(d)]) ||
            out[static_cast<std::size_t>(d)] > 10) {
            return false;
        }
        if (d < 2) text.remove_prefix(comma + 1);
    }
    return true;
}

int report(const std::string& file, const std::vector<std::string>& problems) {
    if (problems.empty()) {
        std::printf("%s: good\n", file.c_str());
        return 0;
    }
    for (const std::string& p : problems) std::printf("%s: %s\n", file.c_str(), p.c_str());
    return 1;
}

int check(int argc, char** argv) {
    const std::string file = argv[2];
    vb::ScheduleFileRules rules;
    bool options = false;
    for (int i = 3; i < argc; i += 2) {
        if (i + 1 >= argc) return usage(argv[0]);
        const std::string_view option = argv[i];
        const std::string_view value = argv[i + 1];
        options = true;
        bool ok = true;
        if (option == "--league") {
            ok = value == "A" || value == "N";
            rules.league = value == "N" ? 1 : 0;
        } else if (option == "--divisions") {
            ok = parse_divisions(value, rules.divisions);
        } else if (option == "--games") {
            ok = parse_int(value, rules.games_per_team);
        } else if (option == "--all-star") {
            ok = parse_int(value, rules.all_star_day);
        } else if (option == "--year") {
            ok = parse_int(value, rules.reference_year);
        } else if (option == "--tolerance") {
            ok = parse_int(value, rules.home_road_tolerance);
        } else {
            ok = false;
        }
        if (!ok) return usage(argv[0]);
    }
    if (!options) {
        if (auto own = vb::prebuilt_rules_for_name(file)) rules = *own;
    }
    return report(file, vb::validate_schedule_path(file, rules));
}

int find_seeds(int argc, char** argv) {
    int first = 1;
    int count = 1000;
    if ((argc > 2 && !parse_int(argv[2], first)) || (argc > 3 && !parse_int(argv[3], count))) return usage(argv[0]);
    int result = 0;
    for (int set = 0; set < vb::PREBUILT_SCHEDULE_SETS; ++set) {
        for (int league = 0; league < 2; ++league) {
            const auto seed = vb::find_prebuilt_schedule_seed(set, league, static_cast<std::uint32_t>(first), count);
            const std::string name = vb::prebuilt_schedule_file_name(set, league);
            if (seed) {
                std::printf("%s: seed %u\n", name.c_str(), *seed);
            } else {
                std::printf("%s: no seed in %d..%d\n", name.c_str(), first, first + count - 1);
                result = 1;
            }
        }
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--check") return check(argc, argv);
    if (argc >= 2 && std::string_view(argv[1]) == "--find-seeds") return find_seeds(argc, argv);
    if (argc != 2 || argv[1][0] == '-') return usage(argv[0]);

    const std::filesystem::path dir = argv[1];
    std::string error;
    if (!vb::write_prebuilt_schedules(dir, &error)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.c_str());
        return 1;
    }
    int result = 0;
    for (int set = 0; set < vb::PREBUILT_SCHEDULE_SETS; ++set) {
        for (int league = 0; league < 2; ++league) {
            const std::string name = vb::prebuilt_schedule_file_name(set, league);
            result |= report((dir / name).string(),
                             vb::validate_schedule_path(dir / name, vb::prebuilt_schedule_rules(set, league)));
        }
    }
    return result;
}
