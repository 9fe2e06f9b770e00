// makehistory: universes of real seasons from the public historical
// statistics.
//
//   makehistory [--out DIR] [--seed N] DATA_DIR YEAR...
//
// DATA_DIR holds the tables Teams, Batting, Pitching, Fielding, Appearances
// and People as .csv.xz files (as they are published) or plain .csv files.
// Each YEAR is a season (1927), a range of seasons (1901-1910) or "all"; for
// each the universe teams30/<year>/ is written under the program directory
// DIR (the working directory by default): the season's two leagues and their
// clubs, every player with his season's statistics, line-ups and staffs made
// by the computer's builder. N seeds the few draws the data cannot give
// (the pitching ratings of players who never pitched); the same data and
// seed always give the same files. What a season's universe leaves out is
// printed.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "tools/lib/history.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/teamgen.h"

namespace {

int usage() {
    std::cerr << "usage: makehistory [--out DIR] [--seed N] DATA_DIR YEAR...\n"
                 "       YEAR: a season (1927), a range (1901-1910) or all\n";
    return 2;
}

bool parse_year(const std::string& text, int& year) {
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || end == nullptr || *end != '\0' || v < 1800 || v > 2200) return false;
    year = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path out = ".";
    fs::path data;
    std::uint32_t seed = 1;
    std::vector<std::string> wanted;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (a == "--seed" && i + 1 < argc) {
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        } else if (!a.empty() && a[0] == '-') {
            return usage();
        } else if (data.empty()) {
            data = a;
        } else {
            wanted.push_back(a);
        }
    }
    if (data.empty() || wanted.empty()) return usage();
    try {
        const vb::HistoryTables tables(data);
        const std::vector<int> available = tables.years();
        std::set<int> years;
        for (const std::string& w : wanted) {
            if (w == "all") {
                years.insert(available.begin(), available.end());
                continue;
            }
            int first = 0, last = 0;
            const auto dash = w.find('-');
            if (dash == std::string::npos ? !parse_year(w, first) || !parse_year(w, last)
                                          : !parse_year(w.substr(0, dash), first) || !parse_year(w.substr(dash + 1), last) ||
                                                last < first)
                return usage();
            if (dash == std::string::npos) last = first;
            for (int y = first; y <= last; ++y) years.insert(y);
        }
        const auto totals = vb::league_totals_from_teams_csv(tables.teams().text);
        int written = 0;
        for (int year : years) {
            vb::Random rng(seed);
            vb::HistoricalUniverseResult result = vb::build_historical_universe(tables, totals, year, rng);
            for (const std::string& note : result.notes) std::cout << "makehistory: " << note << "\n";
            if (!vb::write_universe(result.built, out)) {
                std::cerr << "makehistory: cannot write the universe of " << year << " under " << out << "\n";
                return 1;
            }
            std::cout << (out / "teams30" / vb::historical_universe_name(year)).string() << "\n";
            ++written;
        }
        if (written == 0) return usage();
    } catch (const std::exception& e) {
        std::cerr << "makehistory: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
