// Arbitrary bytes as a statistics provider's text export: the reader builds
// the 28 teams of a universe from them. Unless the input begins with 'R' (a
// raw export), its parts between NUL bytes are the batting, pitching and
// fielding sections, each put after its column header line. Every team it keeps must be a whole
// team: at most 24 batters and 16 pitchers, every player named, finished for
// the import's season and carrying his team's code, and the line-ups naming
// only the team's own players.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <algorithm>
#include <string>
#include <string_view>

#include "main/era/stats_export.h"

using namespace vb;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static auto universe = std::make_unique<UniverseRecord>();
    static auto teams = std::make_unique<std::array<TeamRecord, STATS_IMPORT_TEAMS>>();
    Random rng;
    rng.seed(1);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string text;
    if (!input.empty() && input[0] == 'R') {
        text = input.substr(1);
    } else {
        static constexpr std::string_view heads[3] = {
            "PLAYER         IDTM   G  AB   R   H2B3BHR TB RBI \n", "PLAYER         IDTM W L S GGSCGGFQSSOBSHD \n",
            "PLAYER         IDTM  P  C 1B 2B 3B SS LF CF RF DH\n"};
        std::size_t at = 0;
        for (int k = 0; k < 3; ++k) {
            const std::size_t end = std::min(input.find('\0', at), input.size());
            text += heads[k];
            if (at < input.size()) text += input.substr(at, end - at);
            text += "\n";
            at = end + 1;
        }
    }
    const StatsReadResult r = read_stats_export(text, rng, *universe, *teams);
    if (r.status != StatsReadStatus::read) return 0;
    int players = 0;
    for (const TeamRecord& t : *teams) {
        int batters = 0, pitchers = 0;
        for (const PlayerRecord& p : t.block[0].player) {
            if (!player_slot_used(p)) continue;
            ++players;
            (p.position == POS_P ? pitchers : batters) += 1;
            if (p.season_year.get() != STATS_IMPORT_YEAR || p.team_code != t.team_code || p.position > POS_RF ||
                p.last_name.c[12] != 0)
                std::abort();
        }
        if (batters > STATS_BATTER_LIMIT || pitchers > STATS_PITCHER_LIMIT) std::abort();
        for (const auto& rule : t.batting_order)
            for (const auto& arm : rule)
                for (const u8 k : arm)
                    if (k != 255 && (k >= TEAM_PLAYERS || !player_slot_used(t.block[0].player[k]))) std::abort();
    }
    if (players != r.players) std::abort();
    return 0;
}
