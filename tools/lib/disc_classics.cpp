/*
 * Builds universes of real seasons and packs universe entries into a fixed-size list file. The
 * statistics are loaded once and shared by the years; each year is built, written and only then
 * entered, so a returned entry names a universe that reached the disk.
 */
#include "tools/lib/disc_classics.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "generic/random.h"
#include "tools/lib/history.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/teamgen.h"

namespace vb {

std::vector<u8> make_classics_list(std::span<const ClassicsEntry> entries) {
    constexpr std::size_t slots = 250;
    std::vector<u8> list(4 + slots * 15 + slots * 13, 0);
    const std::size_t count = std::min(entries.size(), slots);
    list[0] = static_cast<u8>(count & 0xFF);
    list[1] = static_cast<u8>(count >> 8);
    for (std::size_t k = 0; k < count; ++k) {
        const ClassicsEntry& e = entries[k];
        // At most 14 of the 15 bytes are filled, so the zero fill leaves a terminator and a longer
        // text is cut. Entry 2 has its description at 4 + 30 = 34 and its name at 4 + 3750 + 26 =
        // 3780.
        std::memcpy(list.data() + 4 + 15 * k, e.description.data(), std::min<std::size_t>(14, e.description.size()));
        std::memcpy(list.data() + 4 + slots * 15 + 13 * k, e.name.data(), std::min<std::size_t>(12, e.name.size()));
    }
    return list;
}

std::vector<ClassicsEntry> write_classic_universes(const std::filesystem::path& program_dir,
                                                   const std::filesystem::path& history_dir,
                                                   std::span<const int> years, std::uint32_t seed) {
    const HistoryTables tables(history_dir);
    const auto totals = league_totals_from_teams_csv(tables.teams().text);
    std::vector<ClassicsEntry> entries;
    for (int year : years) {
        // A fresh generator for each year keeps a season's draws independent of the years before
        // it.
        Random rng(seed);
        HistoricalUniverseResult result = build_historical_universe(tables, totals, year, rng);
        const std::string name = historical_universe_name(year);
        if (!write_universe(result.built, program_dir))
            throw std::runtime_error("the universe " + name + " cannot be written");
        entries.push_back({historical_display_name(year), name});
    }
    return entries;
}

}  // namespace vb
