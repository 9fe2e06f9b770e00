// League totals by season from the historical Teams table.
#include "tools/lib/league_totals.h"

#include <lzma.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <stdexcept>
#include <tuple>

namespace vb {

namespace {

// Written among the leading lines of the formatted table. Its '#' at the start of the line is what
// lets parse_commented_csv drop it on the way back in.
constexpr std::string_view SOURCE_LINE = "# Source: Lahman Baseball Database, Sean Lahman, CC BY-SA 3.0 (Teams table).";

// The names stand in the order in which format_league_totals_csv writes its fields, so a column
// added or moved here has to be added or moved there too. parse_league_totals_csv looks columns up
// by name and doesn't depend on the order.
constexpr std::string_view TABLE_HEADER =
    "year,league,teams,team_games,plate_appearances,at_bats,hits,singles,doubles,triples,home_runs,walks,"
    "strikeouts,strikeouts_source,hit_by_pitch,sacrifice_flies,runs,stolen_bases,errors";

// Accepts a field only when from_chars consumes all of it, so "12 ", "1.5" and an empty field
// throw, as do a negative number and one too large for 64 bits. The name passed in what only
// serves the message.
std::int64_t parse_count(std::string_view text, std::string_view what) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || v < 0) {
        throw std::runtime_error("bad " + std::string(what) + " value '" + std::string(text) + "'");
    }
    return v;
}

// Keeps unknown apart from zero: an empty field gives nullopt, while "0" gives a known count of 0.
// Anything else has to pass parse_count.
std::optional<std::int64_t> parse_optional_count(std::string_view text, std::string_view what) {
    if (text.empty()) return std::nullopt;
    return parse_count(text, what);
}

// Column positions of a header row, by name.
class Columns {
public:
    // Holds a reference, not a copy, so the header row must outlive this object. Both users pass
    // rows[0] of a local vector that they don't change afterwards.
    explicit Columns(const std::vector<std::string>& header) : header_(header) {}
    // The column of the first name the header has (releases of the table
    // spell some columns differently: 2B or X2B).
    std::size_t operator()(std::string_view name, std::string_view other_name = {}) const {
        // The whole header is searched for the first name before the second is tried. An omitted
        // second name is skipped, as otherwise it would match a header cell that is empty.
        for (const std::string_view n : {name, other_name}) {
            if (n.empty()) continue;
            const auto it = std::find(header_.begin(), header_.end(), n);
            if (it != header_.end()) return static_cast<std::size_t>(it - header_.begin());
        }
        throw std::runtime_error("missing column '" + std::string(name) + "'");
    }
    // The column of a name, or past the end of every row when the header
    // lacks it (its fields then read as empty).
    std::size_t optional(std::string_view name) const {
        const auto it = std::find(header_.begin(), header_.end(), name);
        return it != header_.end() ? static_cast<std::size_t>(it - header_.begin()) : SIZE_MAX;
    }

private:
    const std::vector<std::string>& header_;
};

// SIZE_MAX is the mark Columns::optional returns for a column the header lacks, and it must be
// tested before the length check, which would throw on it. The empty string is static so that the
// returned reference stays valid. A row too short for a column the header does have is an error,
// not an empty field.
const std::string& field(const std::vector<std::string>& row, std::size_t i) {
    static const std::string absent;
    if (i == SIZE_MAX) return absent;
    if (i >= row.size()) throw std::runtime_error("short row");
    return row[i];
}

// One league-season being added up, with what each team lacked.
struct Accumulator {
    LeagueSeason season;
    // Added up beside the batters' strikeouts in season, because only after the last team is it
    // known which of the two sums can be used.
    std::int64_t pitcher_strikeouts = 0;
    // Each missing flag is set by the first team without a value and never cleared: a sum that
    // lacks one team would look like a league total but be too low.
    bool strikeouts_missing = false;
    bool pitcher_strikeouts_missing = false;
    std::int64_t hit_by_pitch = 0;
    bool hit_by_pitch_missing = false;
    std::int64_t sacrifice_flies = 0;
    bool sacrifice_flies_missing = false;
    std::int64_t runs = 0, stolen_bases = 0, errors = 0;
    bool runs_missing = false, stolen_bases_missing = false, errors_missing = false;
};

// Writes nothing for an unknown value, leaving the field empty, which parse_optional_count reads
// back as unknown. A known zero is written as "0".
void append_optional(std::string& out, const std::optional<std::int64_t>& v) {
    if (v) out += std::to_string(*v);
}

}  // namespace

// Unknown hit-by-pitch and sacrifice-fly counts add nothing, so the sum can be lower than the true
// number in seasons that lack them.
std::int64_t LeagueSeason::plate_appearances() const {
    return at_bats + walks + hit_by_pitch.value_or(0) + sacrifice_flies.value_or(0);
}

// The result is negative when the extra-base hits exceed the hits. The struct doesn't prevent
// this; the functions that build seasons below refuse such data.
std::int64_t LeagueSeason::singles() const { return hits - doubles - triples - home_runs; }

// Decompresses the whole file into memory by passing it through two 64 KiB buffers. Failure to
// open, read or decode throws, so a caller never gets part of a text.
std::string read_xz_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path.string());

    lzma_stream stream = LZMA_STREAM_INIT;
    // UINT64_MAX sets no limit on the decoder's memory. LZMA_CONCATENATED reads on through several
    // xz streams in one file, and with it the decoder reports the end only after it has been given
    // LZMA_FINISH.
    if (lzma_stream_decoder(&stream, UINT64_MAX, LZMA_CONCATENATED) != LZMA_OK) {
        throw std::runtime_error("cannot start the xz decoder");
    }
    // Frees the decoder's memory on every way out, including the throws in the loop.
    const std::unique_ptr<lzma_stream, void (*)(lzma_stream*)> guard(&stream, lzma_end);

    std::string text;
    std::vector<char> in_buf(1 << 16);
    std::vector<char> out_buf(1 << 16);
    lzma_action action = LZMA_RUN;
    stream.next_out = reinterpret_cast<std::uint8_t*>(out_buf.data());
    stream.avail_out = out_buf.size();
    for (;;) {
        // Input is refilled only once the decoder has used all of it, since reading earlier would
        // overwrite bytes still waiting in the buffer.
        if (stream.avail_in == 0 && action == LZMA_RUN) {
            in.read(in_buf.data(), static_cast<std::streamsize>(in_buf.size()));
            if (in.bad()) throw std::runtime_error("cannot read " + path.string());
            stream.next_in = reinterpret_cast<const std::uint8_t*>(in_buf.data());
            stream.avail_in = static_cast<std::size_t>(in.gcount());
            // The end shows only when a read comes up short. A file of exactly 131072 bytes fills
            // the buffer twice without it; the third read brings 0 bytes and switches to
            // LZMA_FINISH.
            if (in.eof()) action = LZMA_FINISH;
        }
        const lzma_ret ret = lzma_code(&stream, action);
        // Output is taken over when the buffer is full or the data has ended. This comes before
        // the test for the end, or the last, partly filled buffer would be lost.
        if (stream.avail_out == 0 || ret == LZMA_STREAM_END) {
            text.append(out_buf.data(), out_buf.size() - stream.avail_out);
            stream.next_out = reinterpret_cast<std::uint8_t*>(out_buf.data());
            stream.avail_out = out_buf.size();
        }
        if (ret == LZMA_STREAM_END) break;
        // A file cut short ends up here too: with LZMA_FINISH set and no input left, the decoder
        // stops making progress and returns an error instead of looping forever.
        if (ret != LZMA_OK) throw std::runtime_error("bad xz data in " + path.string());
    }
    return text;
}

// A scanner with two states, inside and outside quotes. Commas and line ends inside quotes are
// part of the cell, so one row may span several lines. Rows may differ in width; field() checks
// this when a cell is used.
std::vector<std::vector<std::string>> parse_csv(std::string_view text) {
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    // Tells a blank line, which yields no row, from a line holding only "", which yields a row of
    // one empty cell. The cell and row are empty in both cases, so a flag is needed.
    bool row_has_content = false;
    // Rows of a table are mostly as wide as the one before.
    std::size_t last_width = 0;
    auto end_row = [&] {
        if (row_has_content || !cell.empty() || !row.empty()) {
            row.push_back(std::move(cell));
            last_width = row.size();
            rows.push_back(std::move(row));
        }
        // The row and cell may just have been moved from, which leaves their contents unspecified,
        // so both are cleared before they are used again.
        row.clear();
        row.reserve(last_width);
        cell.clear();
        row_has_content = false;
    };
    // The plain characters between two that mean something are added to the
    // cell a run at a time.
    constexpr std::string_view OUTSIDE_QUOTES = "\",\n\r";
    std::size_t i = 0;
    while (i < text.size()) {
        if (quoted) {
            const std::size_t at = std::min(text.find('"', i), text.size());
            cell.append(text.substr(i, at - i));
            if (at == text.size()) break;
            // Two quotes in a row inside a quoted cell stand for one. For "a""b" the run a is
            // added, the pair adds one quote and skips both characters, then b is added and the
            // last quote closes the cell, giving a"b.
            if (at + 1 < text.size() && text[at + 1] == '"') {
                cell += '"';
                i = at + 2;
            } else {
                quoted = false;
                i = at + 1;
            }
            continue;
        }
        const std::size_t at = std::min(text.find_first_of(OUTSIDE_QUOTES, i), text.size());
        cell.append(text.substr(i, at - i));
        if (at == text.size()) break;
        const char c = text[at];
        if (c == '"') {
            quoted = true;
            row_has_content = true;
        } else if (c == ',') {
            row.push_back(std::move(cell));
            cell.clear();
            row_has_content = true;
        } else if (c == '\n') {
            end_row();
        }
        // A carriage return outside quotes is dropped.
        i = at + 1;
    }
    // Finishes a last row that has no line end. When the text ended with one, nothing is pending
    // and no row is added.
    end_row();
    return rows;
}

// Treats the first row as the header and each later one as a team, in two passes: add up the teams
// by league and year, then settle which sums are complete enough to keep.
std::vector<LeagueSeason> league_totals_from_teams_csv(std::string_view teams_csv) {
    const auto rows = parse_csv(teams_csv);
    if (rows.empty()) throw std::runtime_error("empty Teams table");
    const Columns col(rows[0]);
    // Columns are looked up before any row is read, so a missing required one throws at once.
    // Without an R, SB or E column each team reads as empty, and that total is unknown for every
    // season.
    const std::size_t c_year = col("yearID"), c_league = col("lgID"), c_games = col("G"), c_ab = col("AB"),
                      c_h = col("H"), c_2b = col("2B", "X2B"), c_3b = col("3B", "X3B"), c_hr = col("HR"), c_bb = col("BB"),
                      c_so = col("SO"), c_hbp = col("HBP"), c_sf = col("SF"), c_soa = col("SOA"),
                      c_r = col.optional("R"), c_sb = col.optional("SB"), c_e = col.optional("E");

    // The ordered map also sorts the result by year and then league id, whatever the order of the
    // input rows.
    std::map<std::pair<int, std::string>, Accumulator> seasons;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        const int year = static_cast<int>(parse_count(field(row, c_year), "yearID"));
        // "NA" is the 1871-75 association's id, not a missing value.
        const std::string& league = field(row, c_league);
        if (league.empty()) throw std::runtime_error("row without a league id");
        Accumulator& a = seasons[{year, league}];
        LeagueSeason& s = a.season;
        s.year = year;
        s.league = league;
        ++s.teams;
        // Adds each team's own games, so a game between two teams of the league counts twice.
        s.team_games += parse_count(field(row, c_games), "G");
        s.at_bats += parse_count(field(row, c_ab), "AB");
        s.hits += parse_count(field(row, c_h), "H");
        s.doubles += parse_count(field(row, c_2b), "2B");
        s.triples += parse_count(field(row, c_3b), "3B");
        s.home_runs += parse_count(field(row, c_hr), "HR");
        s.walks += parse_count(field(row, c_bb), "BB");
        // Adds a known value or marks the sum as incomplete; an empty field here is no error,
        // unlike in the required counts above.
        const auto add_optional = [&](std::size_t c, std::string_view what, std::int64_t& sum, bool& missing) {
            if (auto v = parse_optional_count(field(row, c), what)) sum += *v;
            else missing = true;
        };
        add_optional(c_so, "SO", s.strikeouts, a.strikeouts_missing);
        add_optional(c_soa, "SOA", a.pitcher_strikeouts, a.pitcher_strikeouts_missing);
        add_optional(c_hbp, "HBP", a.hit_by_pitch, a.hit_by_pitch_missing);
        add_optional(c_sf, "SF", a.sacrifice_flies, a.sacrifice_flies_missing);
        add_optional(c_r, "R", a.runs, a.runs_missing);
        add_optional(c_sb, "SB", a.stolen_bases, a.stolen_bases_missing);
        add_optional(c_e, "E", a.errors, a.errors_missing);
    }

    std::vector<LeagueSeason> out;
    out.reserve(seasons.size());
    for (auto& [key, a] : seasons) {
        LeagueSeason s = a.season;
        // One team without batters' strikeouts switches the whole league to the pitchers' sum; the
        // two are never mixed. With SO of 500 and empty, and SOA of 480 and 510, the result is
        // 990, marked as coming from pitching. If a team's SOA is missing as well, the table is
        // refused.
        if (a.strikeouts_missing) {
            if (a.pitcher_strikeouts_missing) {
                throw std::runtime_error("no strikeouts for " + std::to_string(s.year) + " " + s.league);
            }
            s.strikeouts = a.pitcher_strikeouts;
            s.strikeouts_from_pitching = true;
        }
        if (!a.hit_by_pitch_missing) s.hit_by_pitch = a.hit_by_pitch;
        if (!a.sacrifice_flies_missing) s.sacrifice_flies = a.sacrifice_flies;
        if (!a.runs_missing) s.runs = a.runs;
        if (!a.stolen_bases_missing) s.stolen_bases = a.stolen_bases;
        if (!a.errors_missing) s.errors = a.errors;
        // Stops a negative singles count from reaching the written table, where parse_count would
        // reject it on reading.
        if (s.singles() < 0) {
            throw std::runtime_error("extra-base hits above hits in " + std::to_string(s.year) + " " + s.league);
        }
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<LeagueSeason> league_totals_from_directory(const std::filesystem::path& directory) {
    return league_totals_from_teams_csv(read_xz_file(directory / "Teams.csv.xz"));
}

std::string format_league_totals_csv(const std::vector<LeagueSeason>& seasons) {
    std::string out;
    out += "# League batting totals by season: the sums over the teams of each league-season.\n";
    out += SOURCE_LINE;
    out += '\n';
    out += "# plate_appearances = at_bats + walks + hit_by_pitch + sacrifice_flies, the last two where known"
           " (an empty field is unknown).\n";
    out += "# strikeouts_source: batting = the batters' strikeouts; pitching = the league's pitchers' strikeouts,"
           " where the batters' are unrecorded.\n";
    out += "# runs, stolen_bases, errors: the teams' runs scored, stolen bases and fielding errors (empty where"
           " a team's are unrecorded).\n";
    out += TABLE_HEADER;
    out += '\n';
    for (const LeagueSeason& s : seasons) {
        // The plate appearances and singles are computed here from the stored counts, and
        // parse_league_totals_csv checks them again by the same two methods.
        out += std::to_string(s.year) + ',' + s.league + ',' + std::to_string(s.teams) + ',' +
               std::to_string(s.team_games) + ',' + std::to_string(s.plate_appearances()) + ',' +
               std::to_string(s.at_bats) + ',' + std::to_string(s.hits) + ',' + std::to_string(s.singles()) + ',' +
               std::to_string(s.doubles) + ',' + std::to_string(s.triples) + ',' + std::to_string(s.home_runs) +
               ',' + std::to_string(s.walks) + ',' + std::to_string(s.strikeouts) + ',' +
               (s.strikeouts_from_pitching ? "pitching" : "batting") + ',';
        append_optional(out, s.hit_by_pitch);
        out += ',';
        append_optional(out, s.sacrifice_flies);
        for (const auto* v : {&s.runs, &s.stolen_bases, &s.errors}) {
            out += ',';
            append_optional(out, *v);
        }
        out += '\n';
    }
    return out;
}

// Removes whole lines that begin with '#' and hands the rest to parse_csv, so comments may stand
// before the header or between rows. A '#' further along a line is ordinary text.
std::vector<std::vector<std::string>> parse_commented_csv(std::string_view text) {
    std::string body;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (line.empty() || line[0] != '#') {
            body.append(line);
            body.push_back('\n');
        }
        at = end + 1;
    }
    return parse_csv(body);
}

// Reads back what format_league_totals_csv writes. The columns for runs, stolen bases and errors
// may be absent, and their values are then unknown.
std::vector<LeagueSeason> parse_league_totals_csv(std::string_view text) {
    const auto rows = parse_commented_csv(text);
    if (rows.empty()) throw std::runtime_error("empty league totals table");
    const Columns col(rows[0]);
    const std::size_t c_year = col("year"), c_league = col("league"), c_teams = col("teams"),
                      c_games = col("team_games"), c_pa = col("plate_appearances"), c_ab = col("at_bats"),
                      c_h = col("hits"), c_1b = col("singles"), c_2b = col("doubles"), c_3b = col("triples"),
                      c_hr = col("home_runs"), c_bb = col("walks"), c_so = col("strikeouts"),
                      c_so_source = col("strikeouts_source"), c_hbp = col("hit_by_pitch"),
                      c_sf = col("sacrifice_flies"), c_r = col.optional("runs"),
                      c_sb = col.optional("stolen_bases"), c_e = col.optional("errors");
    std::vector<LeagueSeason> out;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& row = rows[r];
        LeagueSeason s;
        s.year = static_cast<int>(parse_count(field(row, c_year), "year"));
        s.league = field(row, c_league);
        if (s.league.empty()) throw std::runtime_error("row without a league id");
        s.teams = static_cast<int>(parse_count(field(row, c_teams), "teams"));
        s.team_games = parse_count(field(row, c_games), "team_games");
        s.at_bats = parse_count(field(row, c_ab), "at_bats");
        s.hits = parse_count(field(row, c_h), "hits");
        s.doubles = parse_count(field(row, c_2b), "doubles");
        s.triples = parse_count(field(row, c_3b), "triples");
        s.home_runs = parse_count(field(row, c_hr), "home_runs");
        s.walks = parse_count(field(row, c_bb), "walks");
        s.strikeouts = parse_count(field(row, c_so), "strikeouts");
        const std::string& source = field(row, c_so_source);
        if (source != "batting" && source != "pitching") throw std::runtime_error("bad strikeouts_source");
        s.strikeouts_from_pitching = source == "pitching";
        s.hit_by_pitch = parse_optional_count(field(row, c_hbp), "hit_by_pitch");
        s.sacrifice_flies = parse_optional_count(field(row, c_sf), "sacrifice_flies");
        s.runs = parse_optional_count(field(row, c_r), "runs");
        s.stolen_bases = parse_optional_count(field(row, c_sb), "stolen_bases");
        s.errors = parse_optional_count(field(row, c_e), "errors");
        // These two columns are not stored but serve as a check on the row. With 100 at-bats, 10
        // walks, an empty hit_by_pitch and 2 sacrifice flies, plate_appearances must read 112.
        // Whoever edits a count by hand must therefore update the derived columns too, or the
        // table is refused.
        if (parse_count(field(row, c_pa), "plate_appearances") != s.plate_appearances() ||
            parse_count(field(row, c_1b), "singles") != s.singles()) {
            throw std::runtime_error("inconsistent row for " + std::to_string(s.year) + " " + s.league);
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace vb
