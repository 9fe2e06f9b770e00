// league_totals: writes the table of league totals by season that the era
// files of the disc are built from.
//
//   league_totals <statistics directory> <output csv>
//
// The directory holds the historical statistics as xz-compressed CSV files
// (Teams.csv.xz is read); the output is data/league_totals.csv.
#include <cstdio>
#include <exception>
#include <fstream>

#include "tools/lib/league_totals.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <statistics directory> <output csv>\n", argv[0]);
        return 2;
    }
    try {
        const auto seasons = vb::league_totals_from_directory(argv[1]);
        const std::string text = vb::format_league_totals_csv(seasons);
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        if (!out) {
            std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
            return 1;
        }
        std::printf("%zu league-seasons written to %s\n", seasons.size(), argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}
