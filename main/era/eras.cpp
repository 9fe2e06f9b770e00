// Eras, their choices and the era-averages files.
#include "main/era/eras.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "generic/fatal.h"
#include "generic/files.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

constexpr std::size_t SET_BYTES = sizeof(EraAverages);
// With 64-byte sets the two accepted sizes are 66 and 130 bytes, the leading 2 being the count.
constexpr std::size_t ONE_SET_FILE = 2 + SET_BYTES;
constexpr std::size_t TWO_SET_FILE = 2 + 2 * SET_BYTES;

// The one-season special leagues, placed after the real years of eras 1 and 2.
struct SpecialLeague {
    int era;
    int choice;
    int year;
    std::string_view stem;
    std::string_view title;
    std::string_view short_text;
};

// Each choice number follows the era's last real year. Era 1 has choices 0 to 21 for 1871 to 1892,
// then 22 and 23 here, and 24 is the average. Era 2 has 0 to 26 for 1893 to 1919, then 27 and 28,
// and 29 is the average. Changing a choice count in ERA_TABLE means checking these numbers too.
constexpr std::array<SpecialLeague, 4> SPECIAL_LEAGUES = {{
    {1, 22, 1884, "1884u", "1884 Union Assoc", "Union Assoc"},
    {1, 23, 1890, "1890p", "1890 Players League", "Players League"},
    {2, 27, 1914, "1914f", "1914 Federal League", "1914 Federal"},
    {2, 28, 1915, "1915f", "1915 Federal League", "1915 Federal"},
}};

const SpecialLeague* special_league_of(int era, int choice) {
    for (const auto& s : SPECIAL_LEAGUES) {
        if (s.era == era && s.choice == choice) return &s;
    }
    return nullptr;
}

const EraInfo& era_info(int era) {
    // An era outside the table is read as the all-time entry, so the index never leaves the array.
    return ERA_TABLE[(era >= 0 && era < ERA_COUNT) ? era : ERA_ALL_TIME];
}

std::filesystem::path cd_data_file(ProgramState& state, std::string_view stem) {
    return resolve_dos_path(get_cd_path(state), "data30\\" + std::string(stem) + ".stk");
}

// The file at path, or the CD's all-time file when that cannot be used; the
// fatal path when neither can.
EraAveragesFile read_cd_era_file(ProgramState& state, const std::filesystem::path& path) {
    if (auto file = load_era_averages_file(path)) return *file;
    // Tried for a malformed file as well as a missing one, since the loader answers nullopt for
    // both.
    if (auto file = load_era_averages_file(cd_data_file(state, "atave"))) return *file;
    // The message names the file as the program asked for it: the CD root and
    // the DOS path below it.
    std::string text = get_cd_path(state).string();
    if (!text.empty() && text.back() != '/' && text.back() != '\\') text += '/';
    // No value is returned after this call, so the function relies on fatal_error not coming back.
    fatal_error(state, text + "data30\\atave.stk", false);
}

}  // namespace

int era_of_year(int year) {
    // Tested first, because year 0 would otherwise pass the next test and land in era 1.
    if (year == 0) return 6;
    if (year < 1893) return 1;
    if (year < 1920) return 2;
    if (year < 1946) return 3;
    // Inclusive, unlike the other limits: 1960 is still era 4 and 1961 is era 5.
    if (year <= 1960) return 4;
    if (year < 1977) return 5;
    return 6;
}

int era_choices(int era) { return era_info(era).choices; }

bool is_era_average_choice(int era, int choice) { return choice == era_choices(era) - 1; }

int era_choice_year(int era, int choice, int current_year) {
    if (era == ERA_ALL_TIME) return current_year;
    const EraInfo& info = era_info(era);
    if (is_era_average_choice(era, choice)) return info.first_year;
    // Looked up before the plain sum, which would be wrong for these choices: era 1, choice 22
    // would give 1871 + 22 = 1893, a year of the next era, instead of 1884. An ordinary choice
    // such as era 3, choice 5 falls through to 1920 + 5 = 1925.
    if (const SpecialLeague* s = special_league_of(era, choice)) return s->year;
    return info.first_year + choice;
}

std::string era_file_stem(int era, int choice) {
    const EraInfo& info = era_info(era);
    // The stem must agree with a file name on the CD; a stem without a usable file ends in the
    // all-time averages, not in an error.
    if (era == ERA_ALL_TIME || is_era_average_choice(era, choice)) return std::string(info.stem);
    if (const SpecialLeague* s = special_league_of(era, choice)) return std::string(s->stem);
    return std::to_string(info.first_year + choice);
}

std::string era_choice_title(int era, int choice) {
    const EraInfo& info = era_info(era);
    if (era == ERA_ALL_TIME || is_era_average_choice(era, choice)) return std::string(info.title);
    if (const SpecialLeague* s = special_league_of(era, choice)) return std::string(s->title);
    return std::to_string(info.first_year + choice);
}

std::string era_choice_short_text(int era, int choice) {
    const EraInfo& info = era_info(era);
    if (era == ERA_ALL_TIME || is_era_average_choice(era, choice)) return "Era Average";
    if (const SpecialLeague* s = special_league_of(era, choice)) return std::string(s->short_text);
    return "<" + std::to_string(info.first_year + choice) + "=";
}

// A 1914 season with code 8 gives "1914f", the same stem as the special league's entry in
// SPECIAL_LEAGUES, so both routes read one file. Codes without a suffix share the plain year file.
std::string player_season_file_stem(const PlayerRecord& player) {
    std::string stem = std::to_string(player.season_year.get());
    switch (player.league_code.get()) {
        case LEAGUE_CODE_UA: stem += 'u'; break;
        case LEAGUE_CODE_PL: stem += 'p'; break;
        case LEAGUE_CODE_FL: stem += 'f'; break;
        default: break;
    }
    return stem;
}

bool league_code_reads_second_set(std::uint16_t league_code) {
    return league_code == LEAGUE_CODE_AL || league_code == LEAGUE_CODE_AA;
}

std::vector<u8> encode_era_averages_file(std::span<const EraAverages> sets) {
    if (sets.empty() || sets.size() > 2) return {};
    std::vector<u8> bytes(2 + sets.size() * SET_BYTES);
    put16(bytes.data(), static_cast<std::uint32_t>(sets.size()));
    for (std::size_t i = 0; i < sets.size(); ++i) {
        // The sets are stored as their raw bytes, so the layout of EraAverages is the file format;
        // changing the record would make existing files unreadable.
        std::memcpy(bytes.data() + 2 + i * SET_BYTES, bytes_of(sets[i]), SET_BYTES);
    }
    return bytes;
}

std::optional<EraAveragesFile> decode_era_averages_file(std::span<const u8> bytes) {
    // Guards the read of the 16-bit count below.
    if (bytes.size() < 2) return std::nullopt;
    const int count = get16(bytes.data());
    // The size must match exactly, so trailing bytes are refused as well as a short file, and the
    // copies below stay inside the buffer.
    if ((count != 1 && count != 2) || bytes.size() != 2 + count * SET_BYTES) return std::nullopt;
    EraAveragesFile file;
    file.count = count;
    std::memcpy(bytes_of(file.first), bytes.data() + 2, SET_BYTES);
    // For two sets this copies from offset 2 + 64 = 66; for one set the offset is 2 again, which
    // makes the second set a copy of the first.
    std::memcpy(bytes_of(file.second), bytes.data() + 2 + (count == 2 ? SET_BYTES : 0), SET_BYTES);
    return file;
}

std::optional<EraAveragesFile> load_era_averages_file(const std::filesystem::path& path) {
    if (path.empty() || !regular_file_exists(path)) return std::nullopt;
    std::error_code ec;
    // The error code form reports a failure through ec instead of throwing, so it too ends in
    // nullopt.
    const auto size = std::filesystem::file_size(path, ec);
    // Checked before the buffer is allocated, so a huge file of the wrong kind is never read into
    // memory. The decoder then checks the size against the count.
    if (ec || (size != ONE_SET_FILE && size != TWO_SET_FILE)) return std::nullopt;
    std::vector<u8> bytes(static_cast<std::size_t>(size));
    if (!read_whole_file(path, bytes)) return std::nullopt;
    return decode_era_averages_file(bytes);
}

void read_era_averages(ProgramState& state, int era, int choice, EraAverages& first_set,
                       EraAverages& second_set) {
    const EraAveragesFile file = read_cd_era_file(state, cd_data_file(state, era_file_stem(era, choice)));
    first_set = file.first;
    second_set = file.second;
}

void read_player_era_averages(ProgramState& state, const PlayerRecord& player, EraAverages& set) {
    const EraAveragesFile file = read_cd_era_file(state, cd_data_file(state, player_season_file_stem(player)));
    // The choice of set is made from the file actually read, so it applies to the fall-back file
    // too.
    set = (file.count == 2 && league_code_reads_second_set(player.league_code.get())) ? file.second : file.first;
}

int leagues_holding_teams(const UniverseRecord& universe) {
    int count = 0;
    for (const LeagueRecord& league : universe.league) {
        for (const auto& stem : league.team_stems) {
            if (!stem.empty()) {
                ++count;
                // One named team is enough; leaving the inner loop here counts the league once.
                break;
            }
        }
    }
    return count;
}

int write_temp_era_averages(ProgramState& state, const UniverseRecord& universe) {
    // A universe without teams plays no game; it is written as one league so
    // that the file stays readable.
    const std::array<EraAverages, 2> sets = {universe.league[0].averages, universe.league[1].averages};
    // Any number other than two is written as a single set, which keeps the count within what the
    // decoder accepts.
    const std::size_t count = leagues_holding_teams(universe) == 2 ? 2 : 1;
    const std::vector<u8> bytes = encode_era_averages_file(std::span(sets.data(), count));
    const std::filesystem::path path = resolve_dos_path(state.program_dir, "data30\\temp.stk");
    if (path.empty() || !write_file_atomic(path, bytes)) return 0;
    return 1;
}

int read_named_era_averages(ProgramState& state, UniverseRecord& universe, std::string_view name) {
    // Tested before the name is joined to a path, so a refused name never reaches the disk.
    if (!valid_dos_name(name, false)) return 0;
    const auto file =
        load_era_averages_file(resolve_dos_path(state.program_dir, "data30\\" + std::string(name) + ".stk"));
    // Leaving here comes before the first assignment, so a failed read changes neither league.
    if (!file) return 0;
    universe.league[0].averages = file->first;
    if (leagues_holding_teams(universe) == 2) universe.league[1].averages = file->second;
    return 1;
}

}  // namespace vb
