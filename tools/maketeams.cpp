// maketeams: teams and universes of generated players.
//
//   maketeams SEED YEAR OUTDIR [--universe NAME] [--teams N] [--minors 1] [--names DIR]
//   maketeams SEED YEAR OUTDIR --team STEM [--code N] [--names DIR]
//
// The first form writes OUTDIR/teams30/NAME/NAME.m30 and the team files of a
// universe of two leagues of N teams each (14 by default, in two divisions
// of seven when N is 14), with --minors 1 also its minors pool (minors.pla)
// refilled once. The second writes one team, OUTDIR/STEM.t30, with
// team code N (0 by default; 32 and up for the second league). The players'
// names come from DIR (firstm.txt ... last5.txt), by default the repository's
// data/names30; a universe's teams take their cities, nicknames and
// abbreviations from data/team_names.csv. The same arguments always give the
// same files.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <span>
#include <string>
#include <string_view>

#include "platform/dosfs.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/teamgen.h"

namespace {

int usage() {
    std::cerr << "usage: maketeams SEED YEAR OUTDIR [--universe NAME] [--teams N] [--minors 1] [--names DIR]\n"
                 "       maketeams SEED YEAR OUTDIR --team STEM [--code N] [--names DIR]\n";
    return 2;
}

bool parse_int(std::string_view text, long long low, long long high, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    const std::string s(text);
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (end == nullptr || *end != '\0' || v < low || v > high) return false;
    value = v;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vb;
    if (argc < 4) return usage();
    long long seed = 0, year = 0;
    if (!parse_int(argv[1], 0, 0xFFFFFFFFLL, seed) || !parse_int(argv[2], 1871, 2200, year)) return usage();
    const std::filesystem::path out = argv[3];

    std::string universe_name = "GENUNIV";
    std::string team_stem;
    std::filesystem::path names_dir;
    long long teams = 14, code = 0, minors = 0;
    for (int i = 4; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return usage();
        const std::string_view value = argv[++i];
        if (arg == "--universe") {
            universe_name = std::string(value);
        } else if (arg == "--team") {
            team_stem = std::string(value);
        } else if (arg == "--names") {
            names_dir = std::string(value);
        } else if (arg == "--teams") {
            if (!parse_int(value, 1, LEAGUE_TEAMS, teams)) return usage();
        } else if (arg == "--minors") {
            if (!parse_int(value, 0, 1, minors)) return usage();
        } else if (arg == "--code") {
            if (!parse_int(value, 0, 255, code) || cache_slot_of(static_cast<u8>(code)) < 0) return usage();
        } else {
            return usage();
        }
    }

    NameLists names;
    if (names_dir.empty()) {
        if (!load_repository_name_lists(names)) std::cerr << "maketeams: name lists not found, names left empty\n";
    } else {
        load_name_lists(names_dir, names);
    }

    if (!team_stem.empty()) {
        if (!valid_dos_name(team_stem, false)) {
            std::cerr << "maketeams: bad team stem '" << team_stem << "'\n";
            return 1;
        }
        Random rng(static_cast<std::uint32_t>(seed));
        TeamIdentity identity;
        identity.stem = team_stem;
        identity.name = team_stem;
        identity.abbreviation = team_stem.substr(0, 3);
        identity.team_code = static_cast<u8>(code);
        TeamRecord team;
        generate_team(rng, names, static_cast<int>(year), identity, team);
        std::error_code ec;
        std::filesystem::create_directories(out, ec);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&team);
        // New files are made in lower case.
        std::string file = team_stem + ".t30";
        for (char& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto path = out / file;
        if (ec || !write_file_atomic(path, std::span<const std::uint8_t>(bytes, sizeof team))) {
            std::cerr << "maketeams: cannot write " << path << "\n";
            return 1;
        }
        std::cout << path.string() << "\n";
        return 0;
    }

    if (!valid_dos_name(universe_name, false)) {
        std::cerr << "maketeams: bad universe name '" << universe_name << "'\n";
        return 1;
    }
    UniverseGenOptions options;
    options.name = universe_name;
    options.display_name = universe_name;
    options.teams = {static_cast<int>(teams), static_cast<int>(teams)};
    options.minors_pool = minors == 1;
    options.team_names = load_repository_team_names();
    // The players are moved from the generator's base season to the year's
    // averages, and the leagues take the year's designated-hitter rules.
    if (!true_to_year(options, load_repository_league_totals(), static_cast<int>(year)))
        std::cerr << "maketeams: no league totals for " << year << ", players left at the generator's norms\n";
    if (teams == 14) {
        options.divisions = {{{7, 7, 0}, {7, 7, 0}}};
    } else {
        options.divisions = {{{0, 0, 0}, {0, 0, 0}}};  // one division (or as many of ten as it takes)
    }
    if (!generate_universe(static_cast<std::uint32_t>(seed), static_cast<int>(year), out, names, options)) {
        std::cerr << "maketeams: cannot write the universe under " << out << "\n";
        return 1;
    }
    for (char& c : universe_name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::cout << (out / "teams30" / universe_name).string() << "\n";
    return 0;
}
