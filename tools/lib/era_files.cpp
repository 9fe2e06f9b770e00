// Era-averages files from league totals.
#include "tools/lib/era_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "main/era/eras.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

constexpr bool platoon_factors_average_to_1000() {
    for (int i = 0; i < 6; ++i) {
        int sum = 0;
        for (const auto& hand : PLATOON_FACTORS) {
            for (const auto& cell : hand) sum += cell[i];
        }
        if (sum != 4000) return false;
    }
    return true;
}
static_assert(platoon_factors_average_to_1000());

struct SpecialLeagueFile {
    int year;
    std::string_view league;
    std::string_view stem;
};
constexpr std::array<SpecialLeagueFile, 4> SPECIAL_LEAGUE_FILES = {{
    {1884, "UA", "1884u"},
    {1890, "PL", "1890p"},
    {1914, "FL", "1914f"},
    {1915, "FL", "1915f"},
}};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The two sets of a file, each summed over the seasons `take` accepts.
template <typename Take>
std::vector<u8> file_of_seasons(const std::vector<LeagueSeason>& seasons, Take take) {
    std::array<PlateAppearanceCounts, 2> sets{};
    for (const LeagueSeason& s : seasons) {
        if (!take(s)) continue;
        if (const auto set = era_file_set_of_league(s.league)) sets[*set].add(s);
    }
    std::vector<PlateAppearanceCounts> present;
    for (const auto& set : sets) {
        if (!set.empty()) present.push_back(set);
    }
    return make_era_file(present);
}

}  // namespace

std::optional<int> era_file_set_of_league(std::string_view league_id) {
    if (league_id == "NL" || league_id == "NA") return 0;
    if (league_id == "AL" || league_id == "AA") return 1;
    return std::nullopt;
}

std::optional<std::uint16_t> historical_league_code(std::string_view league_id) {
    if (league_id == "NL") return LEAGUE_CODE_NL;
    if (league_id == "AL") return LEAGUE_CODE_AL;
    if (league_id == "NA") return LEAGUE_CODE_NA;
    if (league_id == "AA") return LEAGUE_CODE_AA;
    if (league_id == "UA") return LEAGUE_CODE_UA;
    if (league_id == "PL") return LEAGUE_CODE_PL;
    if (league_id == "FL") return LEAGUE_CODE_FL;
    return std::nullopt;
}

void PlateAppearanceCounts::add(const LeagueSeason& season) {
    plate_appearances += season.plate_appearances();
    singles += season.singles();
    doubles += season.doubles;
    triples += season.triples;
    home_runs += season.home_runs;
    walks += season.walks;
    strikeouts += season.strikeouts;
}

// The unit of the rates: events per 10000 plate appearances.
//
// Two users fix it. The pitch model turns a pitcher's counts into a ratio to
// the league in thousandths. With k events in BF batters faced and neutral
// factors (home 100, form 100, day/night 100, clutch 1000) its steps give
// e = 10^5 k / BF, then x 100 / 100 x 100 x 100 / 100 = 10^7 k / BF, then
// x 1000 / 1000 the same, and the ratio is 10^7 (k / BF) / a for the league
// rate a: 1000 for a pitcher exactly at the league rate p = k / BF only when
// a = 10000 p. The early home-run correction of the time machine replaces a
// pre-1920 season's home-run rate with fixed values of 123 to 220 and
// rebuilds home runs with (rate x 425 + 5) / 10 against a base of 4300 to
// 4500 per mille: per 10000 plate appearances those fixed values are the 1.2
// to 2.2 per cent of a lively-ball season, and a dead-ball rate of 25 to 40
// gives a correction factor of about three, as intended. Per 1000 the fixed
// values would be home runs in one plate appearance of six, per 100000 the
// correction would come out below zero; only 10000 fits both.
//
// Rates 0-5 are singles, doubles, triples, home runs, walks and strikeouts,
// each the league count x 10000 / plate appearances times the cell's platoon
// factor, rounded. Rate 6 is the home-run rate again (the pitch model's
// outcome 6 counts home runs); rate 7, which no routine scales or reads as a
// rate, holds the rest of the plate appearances (outs in play, hit batsmen,
// ...), 10000 less rates 0-5.
EraAverages era_averages_from_counts(const PlateAppearanceCounts& counts) {
    EraAverages set{};
    const std::array<std::int64_t, 6> n = {counts.singles, counts.doubles, counts.triples,
                                           counts.home_runs, counts.walks,  counts.strikeouts};
    const std::int64_t pa = counts.plate_appearances;
    for (int hand = 0; hand < 2; ++hand) {
        for (int side = 0; side < 2; ++side) {
            std::int64_t used = 0;
            for (int i = 0; i < 6; ++i) {
                std::int64_t r = 0;
                if (pa > 0) r = (n[i] * 10000 * PLATOON_FACTORS[hand][side][i] + pa * 500) / (pa * 1000);
                r = std::clamp<std::int64_t>(r, 0, 65535);
                set.rate[hand][side][i] = static_cast<std::uint32_t>(r);
                used += r;
            }
            set.rate[hand][side][6] = set.rate[hand][side][3].get();
            set.rate[hand][side][7] = static_cast<std::uint32_t>(std::max<std::int64_t>(10000 - used, 0));
        }
    }
    return set;
}

std::vector<u8> make_era_file(std::span<const PlateAppearanceCounts> sets) {
    if (sets.empty() || sets.size() > 2) return {};
    std::vector<EraAverages> averages;
    for (const auto& counts : sets) averages.push_back(era_averages_from_counts(counts));
    return encode_era_averages_file(averages);
}

std::vector<EraFile> build_era_files(const std::vector<LeagueSeason>& seasons) {
    std::vector<EraFile> files;
    if (seasons.empty()) return files;
    const auto [lo, hi] = std::minmax_element(seasons.begin(), seasons.end(),
                                              [](const auto& a, const auto& b) { return a.year < b.year; });
    const int first_year = lo->year;
    const int last_year = hi->year;

    for (int year = first_year; year <= last_year; ++year) {
        auto bytes = file_of_seasons(seasons, [year](const LeagueSeason& s) { return s.year == year; });
        if (!bytes.empty()) files.push_back({std::to_string(year) + ".stk", std::move(bytes)});
    }
    for (const auto& special : SPECIAL_LEAGUE_FILES) {
        PlateAppearanceCounts counts;
        for (const LeagueSeason& s : seasons) {
            if (s.year == special.year && s.league == special.league) counts.add(s);
        }
        if (!counts.empty()) {
            files.push_back({std::string(special.stem) + ".stk", make_era_file(std::span(&counts, 1))});
        }
    }
    for (int era = 1; era < ERA_COUNT; ++era) {
        auto bytes = file_of_seasons(seasons, [era](const LeagueSeason& s) { return era_of_year(s.year) == era; });
        if (!bytes.empty()) files.push_back({lower(ERA_TABLE[era].stem) + ".stk", std::move(bytes)});
    }
    auto all_time = file_of_seasons(seasons, [](const LeagueSeason&) { return true; });
    if (!all_time.empty()) files.push_back({lower(ERA_TABLE[ERA_ALL_TIME].stem) + ".stk", std::move(all_time)});
    return files;
}

std::size_t write_era_files(const std::vector<LeagueSeason>& seasons, const std::filesystem::path& data30_dir) {
    const std::vector<EraFile> files = build_era_files(seasons);
    if (files.empty()) throw std::runtime_error("no league-season to build the era files from");
    std::error_code ec;
    const bool made = std::filesystem::create_directories(data30_dir, ec);
    if (ec || !std::filesystem::is_directory(data30_dir)) {
        throw std::runtime_error("cannot make the directory " + data30_dir.string());
    }
    // Every file goes through its own temporary: all are written first and
    // flushed together, then renamed, and the directory is flushed once. A
    // CD directory used again keeps the files that already hold these bytes;
    // one made just now holds none.
    std::vector<StagedFile> staged;
    std::vector<const EraFile*> changed;
    for (const EraFile& file : files) {
        if (!made && file_holds_bytes(data30_dir / file.name, file.bytes)) continue;
        changed.push_back(&file);
    }
    staged.resize(changed.size());
    auto fail = [&](const EraFile& file) {
        throw std::runtime_error("cannot write " + (data30_dir / file.name).string());
    };
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (!staged[i].write(data30_dir / changed[i]->name, changed[i]->bytes)) fail(*changed[i]);
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (!staged[i].flush()) fail(*changed[i]);
    }
    for (std::size_t i = 0; i < changed.size(); ++i) {
        if (!staged[i].commit_without_flush()) fail(*changed[i]);
    }
    if (!changed.empty()) flush_directory(data30_dir);
    return files.size();
}

std::vector<LeagueSeason> read_league_totals_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());
    // The whole file in one read, its size taken from the end's position.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (!in || size < 0) throw std::runtime_error("cannot read " + path.string());
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    if (in.bad() || in.gcount() != size) throw std::runtime_error("cannot read " + path.string());
    return parse_league_totals_csv(text);
}

}  // namespace vb
