/*
 * Turns one season's rows from a set of CSV tables into a universe of one or two leagues, with
 * clubs and players filled in. HistoryTables reads the tables once and files their lines by year
 * as views into text it keeps, so it has to outlive the lookups made on it.
 * build_historical_universe picks the leagues and lays out the divisions; player_seasons adds up a
 * player's rows per club, historical_line turns the sums into a record and
 * finish_historical_player spreads that record over the team's blocks. One Random is passed down
 * through all players, so the order in which clubs and players are handled is part of the result.
 */
#include "tools/lib/history.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "generic/files.h"
#include "generic/ladders.h"
#include "generic/stats.h"
#include "generic/ratings.h"
#include "generic/utility.h"
#include "main/engine/lineup.h"
#include "main/era/eras.h"
#include "main/era/timemach.h"
#include "platform/dosfs.h"
#include "tools/lib/era_files.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

// The compressed table wins when both forms are present. The error_code form of exists makes a
// failed lookup count as "not there", so the plain file is still tried and the exception can name
// both paths.
std::string read_table_text(const fs::path& dir, const std::string& table) {
    std::error_code ec;
    const fs::path xz = dir / (table + ".csv.xz");
    if (fs::exists(xz, ec)) return read_xz_file(xz);
    const fs::path plain = dir / (table + ".csv");
    std::ifstream in(plain, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + xz.string() + " or " + plain.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Reads the digits at the start and ignores what follows, so "12x" gives 12. Blank, non-numeric
// and overflowing fields all give 0, which means a caller that must tell a blank from a real 0 has
// to look at the text itself.
std::int64_t number(std::string_view text) {
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc()) return 0;
    return v;
}

// Each line of a table's text after its header, handed to take.
template <typename Take>
void for_each_line(std::string_view text, Take take) {
    // The first line is taken as the header even if it is blank. A last line with no newline is
    // still handed over: end becomes the text's size and the step past it ends the loop. The lines
    // passed to take are views into text, not copies.
    std::size_t at = 0;
    bool header = true;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!header && !line.empty()) take(line);
        header = false;
        at = end + 1;
    }
}

// Pass null for year_column when a table has no season to file its rows by; then the header alone
// is read and rows_by_year stays empty.
void load_table(HistoryTables::Table& t, std::string text, const char* year_column) {
    // The text is moved into the table before anything is cut from it, because the views stored
    // below point into t.text. Changing that string later would leave the rows dangling.
    t.text = std::move(text);
    const std::string_view all = t.text;
    const std::size_t first_end = all.find('\n');
    std::string_view head = all.substr(0, first_end == std::string_view::npos ? all.size() : first_end);
    if (!head.empty() && head.back() == '\r') head.remove_suffix(1);
    std::vector<std::string_view> fields;
    split_csv_line(head, fields);
    for (auto f : fields) t.header.emplace_back(f);
    if (!year_column) return;
    // Only the year field is looked at here (the tables' ids and numbers
    // hold no commas within quotes before it).
    const std::size_t year = t.column(year_column);
    // Neighbouring rows are often of one season, so the last year's list is remembered to save a
    // lookup per row. This relies on the container leaving its elements in place while other years
    // are added.
    std::vector<std::string_view>* last = nullptr;
    int last_year = -1;
    for_each_line(all, [&](std::string_view line) {
        std::size_t at = 0;
        // Steps over as many commas as there are columns before the year. With the year in column
        // 1, the line "abc,1901,2" leaves at on 4, the start of "1901". A line with too few commas
        // ends at npos and is passed over below.
        for (std::size_t k = 0; k < year && at != std::string_view::npos; ++k) {
            at = line.find(',', at);
            if (at != std::string_view::npos) ++at;
        }
        if (at == std::string_view::npos) return;
        // When the year is the last field, find gives npos and the length becomes huge; substr
        // cuts it at the end of the line.
        const int y = static_cast<int>(number(line.substr(at, line.find(',', at) - at)));
        if (y != last_year || !last) {
            last = &t.rows_by_year[y];
            last_year = y;
        }
        last->push_back(line);
    });
}

// Bytes outside printable ASCII are dropped and not replaced, so an accented letter in UTF-8
// vanishes: "José" becomes "JOS". The length is tested after a character is added, so most has to
// be at least 1.
std::string upper_ascii(std::string_view text, std::size_t most) {
    std::string out;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 || u > 126) continue;
        out += static_cast<char>(std::toupper(u));
        if (out.size() == most) break;
    }
    return out;
}

// Cuts the text to N - 1 characters before it reaches the field, so over-long names are shortened
// here and one place stays free.
template <std::size_t N>
void set_text(FixedStr<N>& field, std::string_view text) {
    field.set(text.substr(0, N - 1));
}

// Order of preference among leagues of equal size, and the names.
constexpr std::array<std::string_view, 7> LEAGUE_ORDER = {"NL", "AL", "AA", "NA", "UA", "PL", "FL"};

// Ids not in the list share rank 7, behind all the listed ones.
int league_rank(std::string_view id) {
    for (std::size_t i = 0; i < LEAGUE_ORDER.size(); ++i)
        if (LEAGUE_ORDER[i] == id) return static_cast<int>(i);
    return static_cast<int>(LEAGUE_ORDER.size());
}

// A club's name split into its city and nickname: the nickname is the last
// word, or the last two when the word before names a colour or is one of a
// few words of two-word nicknames ("RED SOX", "DEVIL RAYS"); anything in
// brackets and everything from " OF " on are dropped.
std::pair<std::string, std::string> split_team_name(std::string name) {
    // Upper case comes first so that the search for " OF " and the colour words match whatever
    // case the table uses. "Los Angeles Angels of Anaheim" is cut to "LOS ANGELES ANGELS" and
    // splits into "LOS ANGELES" and "ANGELS".
    name = upper_ascii(name, 64);
    if (const auto p = name.find(" ("); p != std::string::npos) name.erase(p);
    if (const auto p = name.find(" OF "); p != std::string::npos) name.erase(p);
    std::vector<std::string> words;
    std::istringstream in(name);
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return {"", ""};
    // A one-word name serves as both city and nickname, so neither field is left blank.
    if (words.size() == 1) return {words[0], words[0]};
    static const std::set<std::string> two_word = {"RED", "WHITE", "BLUE", "BROWN", "BLACK", "GREEN",
                                                   "GRAY", "GREY", "DEVIL"};
    std::size_t nick = words.size() - 1;
    // Three words are required so that a city remains: "BOSTON RED SOX" has nick moved from 2 to 1
    // and gives "BOSTON" and "RED SOX", while a two-word name keeps its first word as the city.
    if (words.size() >= 3 && two_word.count(words[nick - 1])) --nick;
    std::string city, nickname;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string& part = i < nick ? city : nickname;
        if (!part.empty()) part += ' ';
        part += words[i];
    }
    return {city, nickname};
}

// The season's counts of one player with one club.
struct PlayerSeason {
    std::string id;
    // Batting: G AB R H 2B 3B HR RBI SB CS BB SO HBP SH SF GIDP.
    std::int64_t games = 0, at_bats = 0, runs = 0, hits = 0, doubles = 0, triples = 0, home_runs = 0, rbi = 0,
                 stolen = 0, caught = 0, walks = 0, strikeouts = 0, hit_by_pitch = 0, sacrifices = 0, gidp = 0;
    bool strikeouts_known = true;  // unrecorded for some early league-seasons
    // Pitching.
    bool pitched = false;
    // outs holds innings as outs, three to the inning, so that several rows can be added without
    // fractions; historical_line turns it into the record's form.
    std::int64_t wins = 0, losses = 0, p_games = 0, starts = 0, complete = 0, shutouts = 0, saves = 0, outs = 0,
                 hits_allowed = 0, earned = 0, home_runs_allowed = 0, walks_allowed = 0, strikeouts_pitched = 0,
                 wild_pitches = 0, hit_batters = 0, balks = 0, batters_faced = 0, runs_allowed = 0;
    // Cleared as soon as one row of the player with the club has a blank count, since the sum
    // would then be too low; historical_line estimates the count instead.
    bool batters_faced_known = true;
    // Games at P, C, 1B, 2B, 3B, SS, LF, CF, RF (appearances), and the
    // fielding lines at P, C, 1B, 2B, 3B, SS and OF (put-outs, assists,
    // errors, double plays), the catcher's passed balls, stolen bases and
    // runners caught.
    std::array<std::int64_t, 9> position_games{};
    std::int64_t all_games = 0, outfield_games = 0;
    std::array<std::array<std::int64_t, 4>, 7> fielding{};
    std::int64_t passed_balls = 0, steals_against = 0, caught_against = 0;

    // sacrifices already holds bunts and flies together, so nothing more needs adding for them.
    std::int64_t plate_appearances() const { return at_bats + walks + hit_by_pitch + sacrifices; }
};

// Position code of a player from his games at each position (pitchers by
// their games pitched); the outfield games of a season without the split go
// to centre field; a player who never took the field plays first base.
std::pair<int, int> positions_of(const PlayerSeason& s) {
    // Works on a copy so that the outfield fallback does not change the season. The array index is
    // itself the position code that is returned.
    std::array<std::int64_t, 9> g = s.position_games;
    if (g[6] + g[7] + g[8] == 0 && s.outfield_games > 0) g[7] = s.outfield_games;
    if (std::all_of(g.begin(), g.end(), [](std::int64_t v) { return v == 0; })) {
        if (s.pitched) return {POS_P, POS_P};
        return {POS_1B, POS_1B};
    }
    // The strict comparison gives ties to the lower code: 40 games each at 1B (2) and 3B (4) make
    // first base the main position and third base the second.
    int best = 0;
    for (int i = 1; i < 9; ++i)
        if (g[static_cast<std::size_t>(i)] > g[static_cast<std::size_t>(best)]) best = i;
    int second = -1;
    for (int i = 0; i < 9; ++i) {
        if (i == best || g[static_cast<std::size_t>(i)] == 0) continue;
        if (second < 0 || g[static_cast<std::size_t>(i)] > g[static_cast<std::size_t>(second)]) second = i;
    }
    // A player with one position gets it twice; historical_line takes two equal codes to mean that
    // there is no second fielding line.
    return {best, second < 0 ? best : second};
}

// The fielding line of a position code: the outfield line for LF, CF, RF.
const std::array<std::int64_t, 4>& fielding_of(const PlayerSeason& s, int position) {
    return s.fielding[static_cast<std::size_t>(std::min(position, 6))];
}

// Splits a count: split 0 takes share per cent, rounded; split 1 the rest.
void put_split(le16 (&field)[2], std::int64_t count, int share) {
    // The clamp comes before the split, so both parts fit 16 bits and add up to the clamped count.
    // Taking the second part by subtraction loses nothing to rounding: 101 at a share of 70 gives
    // (7070 + 50) / 100 = 71 and 30.
    count = std::clamp<std::int64_t>(count, 0, 65535);
    const std::int64_t first = (count * share + 50) / 100;
    field[0] = static_cast<std::uint32_t>(first);
    field[1] = static_cast<std::uint32_t>(count - first);
}

std::uint32_t clamp16(std::int64_t v) { return static_cast<std::uint32_t>(std::clamp<std::int64_t>(v, 0, 65535)); }

// The codes are 0 left, 1 right and 2 both, with anything unrecognised taken as right. They serve
// both as indexes into HISTORY_SPLIT_SHARES and as bits of hands_speed, so the two uses have to
// change together.
int bats_code(std::string_view b) { return b == "L" ? 0 : b == "B" ? 2 : 1; }
int throws_code(std::string_view t) { return t == "L" ? 0 : 1; }

}  // namespace

// Cuts one line into views of its fields, quotes taken off: x,"A, B",3 gives x, then A, B as one
// field, then 3. The views last as long as the line's text. fields is emptied first, so callers
// reuse one vector from row to row. An empty line gives one empty field, and a trailing comma adds
// an empty one at the end.
void split_csv_line(std::string_view line, std::vector<std::string_view>& fields) {
    fields.clear();
    std::size_t at = 0;
    while (true) {
        if (at < line.size() && line[at] == '"') {
            const std::size_t close = line.find('"', at + 1);
            // A quote that is not closed takes the rest of the line as its field; the comma search
            // then starts at the end, finds nothing and stops.
            const std::size_t end = close == std::string_view::npos ? line.size() : close;
            fields.push_back(line.substr(at + 1, end - at - 1));
            // The search starts at the closing quote, so commas inside the quotes are passed over
            // and anything between the quote and the next comma is ignored.
            const std::size_t comma = line.find(',', end);
            if (comma == std::string_view::npos) return;
            at = comma + 1;
            continue;
        }
        const std::size_t comma = line.find(',', at);
        if (comma == std::string_view::npos) {
            fields.push_back(line.substr(at));
            return;
        }
        fields.push_back(line.substr(at, comma - at));
        at = comma + 1;
    }
}

// A missing column throws here, so a table of another layout stops the build instead of being read
// as zeros. Test with has first where a column may be absent.
std::size_t HistoryTables::Table::column(std::string_view name) const {
    const auto it = std::find(header.begin(), header.end(), name);
    if (it == header.end()) throw std::runtime_error("a table lacks the column '" + std::string(name) + "'");
    return static_cast<std::size_t>(it - header.begin());
}

bool HistoryTables::Table::has(std::string_view name) const {
    return std::find(header.begin(), header.end(), name) != header.end();
}

// Reads all six tables up front, so a missing file or key column shows at construction. The five
// season tables are filed by year, while people are looked up by id through an index built at the
// end.
HistoryTables::HistoryTables(const fs::path& dir) {
    load_table(teams_, read_table_text(dir, "Teams"), "yearID");
    load_table(batting_, read_table_text(dir, "Batting"), "yearID");
    load_table(pitching_, read_table_text(dir, "Pitching"), "yearID");
    load_table(fielding_, read_table_text(dir, "Fielding"), "yearID");
    load_table(appearances_, read_table_text(dir, "Appearances"), "yearID");
    load_table(people_, read_table_text(dir, "People"), nullptr);
    const std::size_t id = people_.column("playerID");
    std::vector<std::string_view> fields;
    for_each_line(people_.text, [&](std::string_view line) {
        split_csv_line(line, fields);
        // Rows too short to hold the id are passed over, and a later row with the same id replaces
        // the earlier one. The index points into people_.text, which has to stay as it is.
        if (id < fields.size()) people_by_id_[fields[id]] = line;
    });
}

// The Teams table decides which seasons are offered, since build_historical_universe refuses a
// year without club rows. The league totals need the year too, and that is not tested here.
std::vector<int> HistoryTables::years() const {
    std::vector<int> out;
    for (const auto& [year, rows] : teams_.rows_by_year) out.push_back(year);
    return out;
}

// An unknown id gives an empty view and no exception; person_fields tests for that and falls back
// on the id.
std::string_view HistoryTables::person(std::string_view player_id) const {
    const auto it = people_by_id_.find(player_id);
    return it == people_by_id_.end() ? std::string_view{} : it->second;
}

std::string historical_universe_name(int year) { return std::to_string(year); }
std::string historical_display_name(int year) { return std::to_string(year) + " SEASON"; }

// The names are kept to 14 characters, the same length at which an unlisted id is cut.
std::string historical_league_name(std::string_view id) {
    if (id == "NL") return "NATIONAL LG";
    if (id == "AL") return "AMERICAN LG";
    if (id == "AA") return "AMERICAN ASSN";
    if (id == "NA") return "NATIONAL ASSN";
    if (id == "UA") return "UNION ASSN";
    if (id == "PL") return "PLAYERS LEAGUE";
    if (id == "FL") return "FEDERAL LEAGUE";
    return upper_ascii(id, 14);
}

namespace {

struct ClubRow {
    // division is blank where the table gives none, which is how an undivided league is recognised
    // further down.
    std::string id, league, division, name, abbreviation;
    int rank = 0;
};

const std::vector<std::string_view>& rows_of(const HistoryTables::Table& t, int year) {
    // A static empty list lets a reference be returned for a year the table lacks, so callers loop
    // over no rows without a test of their own.
    static const std::vector<std::string_view> none;
    const auto it = t.rows_by_year.find(year);
    return it == t.rows_by_year.end() ? none : it->second;
}

// Every player's season with every club of the year, by club then player.
std::map<std::string, std::map<std::string, PlayerSeason>> player_seasons(const HistoryTables& tables, int year) {
    // Ordered maps make players come out by id within a club. Together with the stable sorts
    // later, that fixes who takes which slot and which random draws he gets.
    std::map<std::string, std::map<std::string, PlayerSeason>> clubs;
    // One field list serves all four tables; at and num read whatever row was split into it last.
    // A column beyond the end of a short row reads as blank and counts as 0.
    std::vector<std::string_view> f;
    auto at = [&](std::size_t i) { return i < f.size() ? f[i] : std::string_view{}; };
    auto num = [&](std::size_t i) { return number(at(i)); };
    // Finds or creates the player's season with that club. Several rows for the same player and
    // club therefore add up, a player of two clubs gets two separate seasons, and a row in one
    // table is enough to create him.
    auto entry = [&](std::string_view team, std::string_view id) -> PlayerSeason& {
        PlayerSeason& s = clubs[std::string(team)][std::string(id)];
        s.id = std::string(id);
        return s;
    };
    {
        const auto& t = tables.batting();
        // Column places are looked up once per table and not per row. Doubles and triples may be
        // headed X2B and X3B or 2B and 3B; with neither heading, column throws.
        const std::size_t id = t.column("playerID"), team = t.column("teamID"), g = t.column("G"),
                          ab = t.column("AB"), r = t.column("R"), h = t.column("H"),
                          d = t.has("X2B") ? t.column("X2B") : t.column("2B"),
                          tr = t.has("X3B") ? t.column("X3B") : t.column("3B"), hr = t.column("HR"),
                          rbi = t.column("RBI"), sb = t.column("SB"), cs = t.column("CS"), bb = t.column("BB"),
                          so = t.column("SO"), hbp = t.column("HBP"), sh = t.column("SH"), sf = t.column("SF"),
                          gidp = t.column("GIDP");
        for (std::string_view line : rows_of(t, year)) {
            split_csv_line(line, f);
            PlayerSeason& s = entry(at(team), at(id));
            s.games += num(g);
            s.at_bats += num(ab);
            s.runs += num(r);
            s.hits += num(h);
            s.doubles += num(d);
            s.triples += num(tr);
            s.home_runs += num(hr);
            s.rbi += num(rbi);
            s.stolen += num(sb);
            s.caught += num(cs);
            s.walks += num(bb);
            s.strikeouts += num(so);
            // number turns a blank into 0, so the text is tested here to tell "not recorded" from
            // a true 0. A blank without at-bats is let pass, because there is nothing to estimate
            // from it.
            if (at(so).empty() && num(ab) > 0) s.strikeouts_known = false;
            s.hit_by_pitch += num(hbp);
            s.sacrifices += num(sh) + num(sf);
            s.gidp += num(gidp);
        }
    }
    {
        const auto& t = tables.pitching();
        const std::size_t id = t.column("playerID"), team = t.column("teamID"), w = t.column("W"),
                          l = t.column("L"), g = t.column("G"), gs = t.column("GS"), cg = t.column("CG"),
                          sho = t.column("SHO"), sv = t.column("SV"), ip = t.column("IPouts"), h = t.column("H"),
                          er = t.column("ER"), hr = t.column("HR"), bb = t.column("BB"), so = t.column("SO"),
                          wp = t.column("WP"), hbp = t.column("HBP"), bk = t.column("BK"), bfp = t.column("BFP"),
                          r = t.column("R");
        for (std::string_view line : rows_of(t, year)) {
            split_csv_line(line, f);
            PlayerSeason& s = entry(at(team), at(id));
            // A row in the Pitching table marks him as having pitched, whatever his main position;
            // without it historical_line leaves the pitching fields as they were cleared.
            s.pitched = true;
            s.wins += num(w);
            s.losses += num(l);
            s.p_games += num(g);
            s.starts += num(gs);
            s.complete += num(cg);
            s.shutouts += num(sho);
            s.saves += num(sv);
            s.outs += num(ip);
            s.hits_allowed += num(h);
            s.earned += num(er);
            s.home_runs_allowed += num(hr);
            s.walks_allowed += num(bb);
            s.strikeouts_pitched += num(so);
            s.wild_pitches += num(wp);
            s.hit_batters += num(hbp);
            s.balks += num(bk);
            s.runs_allowed += num(r);
            if (at(bfp).empty()) s.batters_faced_known = false;
            s.batters_faced += num(bfp);
        }
    }
    {
        const auto& t = tables.appearances();
        const std::size_t id = t.column("playerID"), team = t.column("teamID"), all = t.column("G_all"),
                          of = t.column("G_of");
        // The order here has to match the position codes, because positions_of returns an index
        // into position_games as the code.
        const std::array<std::size_t, 9> pos = {t.column("G_p"),  t.column("G_c"),  t.column("G_1b"),
                                                t.column("G_2b"), t.column("G_3b"), t.column("G_ss"),
                                                t.column("G_lf"), t.column("G_cf"), t.column("G_rf")};
        for (std::string_view line : rows_of(t, year)) {
            split_csv_line(line, f);
            PlayerSeason& s = entry(at(team), at(id));
            s.all_games += num(all);
            s.outfield_games += num(of);
            for (std::size_t i = 0; i < 9; ++i) s.position_games[i] += num(pos[i]);
        }
    }
    {
        const auto& t = tables.fielding();
        const std::size_t id = t.column("playerID"), team = t.column("teamID"), p = t.column("POS"),
                          po = t.column("PO"), a = t.column("A"), e = t.column("E"), dp = t.column("DP"),
                          pb = t.column("PB"), sb = t.column("SB"), cs = t.column("CS");
        // The order gives the index into fielding, with the outfield last at 6, where fielding_of
        // sends the codes 6, 7 and 8.
        static const std::array<std::string_view, 7> names = {"P", "C", "1B", "2B", "3B", "SS", "OF"};
        for (std::string_view line : rows_of(t, year)) {
            split_csv_line(line, f);
            const auto which = std::find(names.begin(), names.end(), at(p));
            if (which == names.end()) continue;  // the split outfield rows some releases add
            // The entry is made after the position has been recognised, so a row that is passed
            // over does not add a player to the club.
            PlayerSeason& s = entry(at(team), at(id));
            auto& line_of = s.fielding[static_cast<std::size_t>(which - names.begin())];
            line_of[0] += num(po);
            line_of[1] += num(a);
            line_of[2] += num(e);
            line_of[3] += num(dp);
            // Passed balls and steals are taken from the catcher's rows alone, so figures given
            // with other positions do not mix with his.
            if (at(p) == "C") {
                s.passed_balls += num(pb);
                s.steals_against += num(sb);
                s.caught_against += num(cs);
            }
        }
    }
    return clubs;
}

struct PersonFields {
    // The right-handed defaults stand when the People table leaves the hand blank or lacks the
    // player.
    std::string last, first, bats = "R", throws = "R";
    int birth_year = 0, birth_month = 0, height = 0, weight = 0, debut_year = 0;
};

PersonFields person_fields(const HistoryTables& tables, std::string_view id) {
    PersonFields p;
    const std::string_view line = tables.person(id);
    // A player missing from the People table is named by his id. His other fields keep their
    // defaults, so historical_line gives him age 27 and no experience.
    if (line.empty()) {
        p.last = upper_ascii(id, 12);
        return p;
    }
    const auto& t = tables.people();
    std::vector<std::string_view> f;
    split_csv_line(line, f);
    auto at = [&](const char* name) {
        const std::size_t i = t.column(name);
        return i < f.size() ? f[i] : std::string_view{};
    };
    p.last = upper_ascii(at("nameLast"), 12);
    p.first = upper_ascii(at("nameFirst"), 8);
    if (!at("bats").empty()) p.bats = std::string(at("bats"));
    if (!at("throws").empty()) p.throws = std::string(at("throws"));
    p.birth_year = static_cast<int>(number(at("birthYear")));
    p.birth_month = static_cast<int>(number(at("birthMonth")));
    p.height = static_cast<int>(number(at("height")));
    p.weight = static_cast<int>(number(at("weight")));
    // The debut is a date that begins with its year, so four characters are enough; a blank gives
    // 0, which is read as unknown.
    p.debut_year = static_cast<int>(number(at("debut").substr(0, 4)));
    return p;
}

// The averages a player's own league-season has, as the program reads them
// for his line: the special leagues their own file, the others the year
// file's set of their league.
EraAverages own_season_set(const std::vector<LeagueSeason>& totals, int year, std::string_view league,
                           const std::array<EraAverages, 2>& year_sets) {
    // When the totals hold no set for one of these leagues, the choice falls through to the year
    // file's sets below.
    if (league == "UA" || league == "PL" || league == "FL") {
        if (const auto set = league_season_set(totals, year, league)) return *set;
    }
    // A league without a code reads the first set.
    const auto code = historical_league_code(league);
    return code && league_code_reads_second_set(*code) ? year_sets[1] : year_sets[0];
}

// The season's doubles and triples per hit of a league, for the extra-base
// hits a pitcher allowed, which the data does not count (per mille).
std::pair<std::int64_t, std::int64_t> extra_base_shares(const std::vector<LeagueSeason>& totals, int year,
                                                        std::string_view league) {
    // Whole-number per mille: 10000 hits with 1800 doubles and 400 triples give 180 and 40. The
    // test on hits keeps the division from a zero divisor.
    for (const LeagueSeason& s : totals) {
        if (s.year == year && s.league == league && s.hits > 0)
            return {s.doubles * 1000 / s.hits, s.triples * 1000 / s.hits};
    }
    // Used when the totals have no such league-season with hits: 17 doubles and 3 triples per
    // hundred hits.
    return {170, 30};
}

// One player's historical line from his season with the club.
PlayerRecord historical_line(const PlayerSeason& s, const PersonFields& who, int year, std::string_view league,
                             u8 code, const std::vector<LeagueSeason>& totals) {
    // Counts go in through clamp16 or put_split, so a sum too large for its 16-bit field stops at
    // 65535 and does not wrap.
    const auto [position, second] = positions_of(s);
    PlayerRecord p{};
    // The position goes in before the record is cleared and the other fields after it. The records
    // cleared in finish_historical_player follow the same order, so keep it when adding fields.
    p.position = static_cast<u8>(position);
    clear_player_record(p);
    p.second_position = static_cast<u8>(second);
    set_text(p.last_name, who.last.empty() ? std::string("UNKNOWN") : who.last);
    set_text(p.first_name, who.first);
    int age = 27;
    // The age is taken at mid-year: for the season of 1927, a birth in April 1900 gives 27 and one
    // in August 1900 gives 26. An unknown month is 0 and counts as the first half. Without a birth
    // year the 27 above stands.
    if (who.birth_year > 0) age = year - who.birth_year - (who.birth_month >= 7 ? 1 : 0);
    age = std::clamp(age, 15, 55);
    p.age = static_cast<u8>(age);
    // A known birth year is stored as it is, even when the clamp has changed the age; an unknown
    // one is worked back from the assumed age.
    p.birth_year = static_cast<std::uint32_t>(who.birth_year > 0 ? who.birth_year : year - age);
    p.season_year = static_cast<std::uint32_t>(year);
    p.experience = static_cast<u8>(who.debut_year > 0 ? std::clamp(year - who.debut_year, 0, 30) : 0);
    p.height = static_cast<u8>(std::clamp(who.height, 0, 255));
    p.weight = static_cast<u8>(std::clamp(who.weight, 0, 255));
    p.team_code = code;
    p.league_code = historical_league_code(league).value_or(0);
    const int bats = bats_code(who.bats);
    const int throws = throws_code(who.throws);
    // The mask 0xF1 clears bits 1 to 3 and keeps the rest. Batting goes into bits 1 and 2 and
    // throwing into bit 3: a switch hitter (2) who throws right (1) adds 4 + 8 = 12.
    p.hands_speed = static_cast<u8>((p.hands_speed & 0xF1) | (bats << 1) | (throws << 3));

    // Batting, each count split by the batter's side.
    const int share = HISTORY_SPLIT_SHARES.batter[static_cast<std::size_t>(bats)];
    // The batting and appearance tables may count his games differently, so the larger number is
    // taken.
    p.games = clamp16(std::max(s.games, s.all_games));
    p.runs = clamp16(s.runs);
    p.runs_batted_in = clamp16(s.rbi);
    p.sacrifices = clamp16(s.sacrifices);
    p.stolen_bases = clamp16(s.stolen);
    p.caught_stealing = clamp16(s.caught);
    p.hit_by_pitch = clamp16(s.hit_by_pitch);
    p.grounded_into_dp = clamp16(s.gidp);
    put_split(p.at_bats, s.at_bats, share);
    put_split(p.hits, s.hits, share);
    put_split(p.doubles, s.doubles, share);
    put_split(p.triples, s.triples, share);
    put_split(p.home_runs, s.home_runs, share);
    put_split(p.walks, s.walks, share);
    // Where the batters' strikeouts of a league-season were not recorded,
    // his are estimated at the league's rate (its pitchers' strikeouts per
    // plate appearance).
    std::int64_t strikeouts = s.strikeouts;
    // The estimate replaces the sum altogether, even if some of his rows had a count. If the
    // totals lack the league-season, the recorded sum stays.
    if (!s.strikeouts_known) {
        for (const LeagueSeason& l : totals) {
            if (l.year != year || l.league != league || l.plate_appearances() <= 0) continue;
            // Half the divisor is added so that the division rounds: 410 plate appearances in a
            // league with 3000 strikeouts in 40000 give (1230000 + 20000) / 40000 = 31.
            strikeouts = (s.plate_appearances() * l.strikeouts + l.plate_appearances() / 2) / l.plate_appearances();
        }
    }
    // The strikeouts complete the batting counts and have to be in the record before balls_in_play
    // is asked, because the batted balls below are worked out from it.
    put_split(p.strikeouts, strikeouts, share);
    // Batted balls as the import spreads them: half on the ground, of those
    // half pulled and an eighth of all to the opposite field; the same shares
    // of the balls in the air.
    const std::int64_t bip = balls_in_play(p, 2);
    // With 401 balls in play, 200 are on the ground, 100 of them pulled and 50 to the opposite
    // field. The other 201 are in the air, with 100 pulled and 50 opposite; the subtraction gives
    // the odd ball to the air.
    p.ground_balls = clamp16(bip / 2);
    p.ground_balls_pulled = clamp16(bip / 4);
    p.ground_balls_opposite = clamp16(bip / 8);
    p.fly_balls_pulled = clamp16((bip - bip / 2) / 2);
    p.fly_balls_opposite = clamp16((bip - bip / 2) / 4);

    // Fielding: the first position's line in slot 0, the second's in slot 1.
    for (int k = 0; k < 2; ++k) {
        const int at = k == 0 ? position : second;
        // With a single position the loop stops here, so slot 1 stays as cleared and his fielding
        // is not entered twice.
        if (k == 1 && second == position) break;
        const auto& line = fielding_of(s, at);
        p.putouts[k] = clamp16(line[0]);
        p.assists[k] = clamp16(line[1]);
        p.errors[k] = clamp16(line[2]);
        p.double_plays[k] = clamp16(line[3]);
    }
    p.passed_balls = clamp16(s.passed_balls);
    p.runners_thrown_out = clamp16(s.caught_against);
    // Attempts are the successful steals plus the runners caught, so the runners thrown out above
    // are part of this number.
    p.steal_attempts_against = clamp16(s.steals_against + s.caught_against);

    // Pitching, each count split by the pitcher's hand; the doubles and
    // triples allowed at his league's share of the hits.
    if (s.pitched) {
        // The pitcher's throwing hand picks the share, whereas the batting counts above used his
        // batting side.
        const int pshare = HISTORY_SPLIT_SHARES.pitcher[static_cast<std::size_t>(throws)];
        p.appearances = clamp16(s.p_games);
        p.wins = clamp16(s.wins);
        p.losses = clamp16(s.losses);
        p.complete_games = clamp16(s.complete);
        p.starts = clamp16(s.starts);
        p.shutouts = clamp16(s.shutouts);
        p.saves = clamp16(s.saves);
        // Innings are stored as whole innings times ten plus the outs left over: 200 outs are 66
        // innings and 2 outs, stored as 662. The last digit is therefore 0, 1 or 2 and not a
        // decimal.
        p.innings = clamp16(s.outs / 3 * 10 + s.outs % 3);
        p.earned_runs = clamp16(s.earned);
        p.runs_allowed = clamp16(s.runs_allowed);
        // Without a usable count, the batters faced are taken as outs plus those who reached: 600
        // outs, 180 hits, 50 walks and 5 hit batters make 835.
        const std::int64_t faced = s.batters_faced_known && s.batters_faced > 0
                                       ? s.batters_faced
                                       : s.outs + s.hits_allowed + s.walks_allowed + s.hit_batters;
        put_split(p.batters_faced, faced, pshare);
        put_split(p.hits_allowed, s.hits_allowed, pshare);
        // The shares are per mille, and adding 500 rounds the result: 180 hits at 170 give (30600
        // + 500) / 1000 = 31 doubles.
        const auto [d, t] = extra_base_shares(totals, year, league);
        put_split(p.doubles_allowed, (s.hits_allowed * d + 500) / 1000, pshare);
        put_split(p.triples_allowed, (s.hits_allowed * t + 500) / 1000, pshare);
        put_split(p.home_runs_allowed, s.home_runs_allowed, pshare);
        put_split(p.walks_allowed, s.walks_allowed, pshare);
        put_split(p.pitching_strikeouts, s.strikeouts_pitched, pshare);
        p.balks = clamp16(s.balks);
        p.wild_pitches = clamp16(s.wild_pitches);
        p.hit_batters = clamp16(s.hit_batters);
        // What is left after walks, hit batters, strikeouts and home runs is the balls in play:
        // 835 - 50 - 5 - 100 - 10 = 670. The lower bound of 0 covers recorded counts that do not
        // add up.
        const std::int64_t against = std::max<std::int64_t>(
            0, faced - s.walks_allowed - s.hit_batters - s.strikeouts_pitched - s.home_runs_allowed);
        // The same shares as for his own batted balls: 670 give 335 on the ground, of which 167
        // pulled and 83 opposite, and likewise for the 335 in the air.
        p.ground_balls_against = clamp16(against / 2);
        p.ground_balls_pulled_against = clamp16(against / 4);
        p.ground_balls_opposite_against = clamp16(against / 8);
        p.fly_balls_pulled_against = clamp16((against - against / 2) / 2);
        p.fly_balls_opposite_against = clamp16((against - against / 2) / 4);
    }
    return p;
}

// A historical player put into every block of his team's slot.
void finish_historical_player(Random& rng, TeamRecord& team, int slot, PlayerRecord line,
                              EraAverages own_set, const EraAverages& target_set, int target_era) {
    // His ratings from his own line.
    derive_player_ratings(rng, line);
    // Both the ratings and the conversion further down take rng, so changing the order of these
    // steps, or adding a draw between them, changes the players a given seed produces.
    clamp_player_ratings(line);

    PlayerRecord derived{};
    derived.position = line.position;
    clear_player_record(derived);
    // From here on source stands for the player: it goes into the historical block, is copied into
    // the empty record and is what gets converted. line is a by-value parameter, so the caller's
    // record is not touched.
    PlayerRecord source = line;
    derive_ratings_from_stats(source, derived);
    derived.team_code = team.team_code;

    PlayerRecord empty{};
    empty.position = line.position;
    clear_player_record(empty);
    copy_player(source, empty);
    // The team code is set again after the copy, and likewise after the conversion below, so the
    // finished record belongs to this team whatever those steps wrote there.
    empty.team_code = team.team_code;

    // In force: his line in the averages his league plays to this year.
    PlayerRecord in_force{};
    // own_set describes the season his numbers come from and target_set the averages his league
    // slot plays to. The ratings are clamped again afterwards because the conversion makes new
    // ones.
    convert_player(rng, source, in_force, own_set, target_set, target_era);
    clamp_player_ratings(in_force);
    in_force.team_code = team.team_code;

    // A player has the same slot in all five blocks, which is what ties his records together. The
    // simulated and career blocks start from the same record.
    team.block[BLOCK_HISTORICAL].player[slot] = source;
    team.block[BLOCK_SIMULATED].player[slot] = empty;
    team.block[BLOCK_CAREER].player[slot] = empty;
    team.block[BLOCK_DERIVED].player[slot] = derived;
    team.block[BLOCK_IN_FORCE].player[slot] = in_force;
}

// Division number of a division id: East first, then Central, then West.
int division_order(std::string_view id) {
    // Any other id ranks 3, after West; the sort that uses this then separates such divisions by
    // their ids.
    if (id == "E") return 0;
    if (id == "C") return 1;
    if (id == "W") return 2;
    return 3;
}

}  // namespace

// Throws when the Teams table or the league totals lack the year, before anything is built.
// Leagues, clubs and players that do not fit are left out and mentioned in result.notes, so a
// caller should show the notes.
HistoricalUniverseResult build_historical_universe(const HistoryTables& tables,
                                                   const std::vector<LeagueSeason>& totals, int year, Random& rng) {
    HistoricalUniverseResult result;
    const auto& rows = rows_of(tables.teams(), year);
    if (rows.empty()) throw std::runtime_error("the Teams table has no season " + std::to_string(year));
    const auto year_sets = season_year_sets(totals, year);
    if (!year_sets) throw std::runtime_error("the league totals have no season " + std::to_string(year));

    // The clubs and their leagues.
    const auto& t = tables.teams();
    const std::size_t c_league = t.column("lgID"), c_team = t.column("teamID"), c_div = t.column("divID"),
                      c_rank = t.column("Rank"), c_name = t.column("name");
    // Where the table has no teamIDBR column the team id stands in; a blank field in a single row
    // falls back the same way below.
    const std::size_t c_br = t.has("teamIDBR") ? t.column("teamIDBR") : c_team;
    std::map<std::string, std::vector<ClubRow>> leagues;
    std::vector<std::string_view> f;
    for (std::string_view line : rows) {
        split_csv_line(line, f);
        auto at = [&](std::size_t i) { return i < f.size() ? std::string(f[i]) : std::string(); };
        ClubRow c;
        c.id = at(c_team);
        c.league = at(c_league);
        c.division = at(c_div);
        c.rank = static_cast<int>(number(at(c_rank)));
        c.name = at(c_name);
        c.abbreviation = upper_ascii(at(c_br).empty() ? c.id : at(c_br), 3);
        leagues[c.league].push_back(c);
    }
    std::vector<std::string> kept;
    for (const auto& [id, clubs] : leagues) kept.push_back(id);
    // Larger leagues come first and ties go by league_rank. With NL, AL and FL at eight clubs
    // each, the order is NL, AL, FL and the last is dropped. The brackets on leagues add nothing
    // to the map, as the ids were taken from it.
    std::sort(kept.begin(), kept.end(), [&](const std::string& a, const std::string& b) {
        if (leagues[a].size() != leagues[b].size()) return leagues[a].size() > leagues[b].size();
        return league_rank(a) < league_rank(b);
    });
    if (kept.size() > 2) {
        std::string dropped;
        for (std::size_t i = 2; i < kept.size(); ++i) dropped += (dropped.empty() ? "" : ", ") + kept[i];
        result.notes.push_back(std::to_string(year) + " had " + std::to_string(kept.size()) +
                               " leagues: the two with the most teams (" + kept[0] + ", " + kept[1] +
                               ") are kept, " + dropped + " left out");
        kept.resize(2);
    }
    // The league of the year file's second set (AL, AA) plays second.
    std::array<std::string, 2> slot_league;
    // The second slot stays an empty string, which the loop over the leagues takes to mean that no
    // league plays there.
    if (kept.size() == 1) {
        slot_league[0] = kept[0];
    } else {
        // Swaps the pair when either league belongs in the other slot: AL kept first for its size
        // and NL second become NL, AL. The slot number can then serve as the index into year_sets.
        const bool first_is_second_set = era_file_set_of_league(kept[0]) == 1 || era_file_set_of_league(kept[1]) == 0;
        slot_league = first_is_second_set ? std::array<std::string, 2>{kept[1], kept[0]}
                                          : std::array<std::string, 2>{kept[0], kept[1]};
    }

    result.built.universe = std::make_unique<UniverseRecord>();
    UniverseRecord& u = *result.built.universe;
    // The record is zeroed as raw bytes, so this has to come before any field is filled in.
    std::memset(&u, 0, sizeof u);
    const std::string name = historical_universe_name(year);
    // The code is Y and two digits, with a zero put in front where needed: 1905 gives "Y05" and
    // 1927 gives "Y27".
    const std::string code = "Y" + std::string(year % 100 < 10 ? "0" : "") + std::to_string(year % 100);
    set_text(u.directory, name);
    set_text(u.display_name, historical_display_name(year));
    set_text(u.abbreviation, code);
    u.era_year = static_cast<std::uint32_t>(year);
    u.first_year = static_cast<std::uint32_t>(year);
    u.season_year = static_cast<std::uint32_t>(year);

    const auto clubs = player_seasons(tables, year);
    const int era = era_of_year(year);
    // Shared by both leagues, so an abbreviation used in the first is seen as taken in the second.
    std::set<std::string> abbreviations;
    // Runs on from the first league into the second, so the pool lists the clubs of both without a
    // gap.
    int number_in_pool = 0;
    int league_count = 0;
    for (int l = 0; l < 2; ++l) {
        LeagueRecord& league = u.league[l];
        // The empty markers and the averages are set before the test for a missing league, so an
        // unused second league also reads as having no teams. The memset fills byte by byte, which
        // suits tables of one-byte team slots.
        std::memset(league.standings, NO_TEAM, sizeof league.standings);
        std::memset(league.postseason, NO_TEAM, sizeof league.postseason);
        for (auto& entry : league.schedule) blank_schedule_entry(entry);
        league.averages = (*year_sets)[static_cast<std::size_t>(l)];
        const std::string& id = slot_league[static_cast<std::size_t>(l)];
        if (id.empty()) continue;
        ++league_count;
        set_text(league.name, historical_league_name(id));
        set_text(league.abbreviation, id);
        // The rule goes by the league's id and not by its slot; leagues other than AL and NL play
        // without the designated hitter.
        league.designated_hitter =
            id == "AL" ? designated_hitter_rules(year)[1] : id == "NL" ? designated_hitter_rules(year)[0] : 0;

        // Divisions as the season had them, in rank order; an undivided
        // league of more than ten clubs is spread over as few divisions of
        // at most ten as hold it, by rank.
        std::vector<ClubRow> league_clubs = leagues[id];
        // The cut follows the order of the table's rows, because it is made before the clubs are
        // sorted.
        if (league_clubs.size() > static_cast<std::size_t>(LEAGUE_TEAMS)) {
            result.notes.push_back(id + " " + std::to_string(year) + ": only the first 30 clubs are kept");
            league_clubs.resize(LEAGUE_TEAMS);
        }
        // Puts the clubs of a division side by side, which the grouping below depends on, and
        // orders them by rank within it.
        std::sort(league_clubs.begin(), league_clubs.end(), [](const ClubRow& a, const ClubRow& b) {
            if (division_order(a.division) != division_order(b.division))
                return division_order(a.division) < division_order(b.division);
            if (a.division != b.division) return a.division < b.division;
            return a.rank < b.rank;
        });
        std::vector<std::vector<ClubRow>> divisions;
        std::set<std::string> division_ids;
        for (const ClubRow& c : league_clubs) division_ids.insert(c.division);
        // The table's divisions are used when there are two or three of them and no club has a
        // blank one; otherwise the league is spread by count.
        const bool divided = division_ids.size() > 1 && division_ids.size() <= 3 && !division_ids.count("");
        if (divided) {
            for (const ClubRow& c : league_clubs) {
                // A change of id starts a new division. front is valid here because a division
                // gets its first club straight after it is added.
                if (divisions.empty() || divisions.back().front().division != c.division) divisions.emplace_back();
                divisions.back().push_back(c);
            }
        }
        if (!divided || std::any_of(divisions.begin(), divisions.end(), [](const auto& d) { return d.size() > 10; })) {
            // Rounds up to tens: 12 clubs need 21 / 10 = 2 divisions and 25 need 34 / 10 = 3. With
            // at most 30 clubs the count does not pass 3. One division of more than ten clubs is
            // enough to throw away the table's own grouping.
            const int count = static_cast<int>(league_clubs.size() + 9) / 10;
            divisions.assign(static_cast<std::size_t>(std::max(count, 1)), {});
            const int teams = static_cast<int>(league_clubs.size());
            int k = 0;
            for (int d = 0; d < count; ++d) {
                // The remainder goes to the first divisions: 25 clubs in 3 make 9, 8 and 8.
                const int size = teams / count + (d < teams % count ? 1 : 0);
                for (int i = 0; i < size; ++i) divisions[static_cast<std::size_t>(d)].push_back(league_clubs[static_cast<std::size_t>(k++)]);
            }
        }
        std::array<u8, 3> sizes = {0, 0, 0};
        for (std::size_t d = 0; d < divisions.size() && d < 3; ++d) sizes[d] = static_cast<u8>(divisions[d].size());
        std::memcpy(league.division_sizes, sizes.data(), 3);
        // The universe keeps its own copy of the sizes for each league, so the two have to be
        // written together.
        std::memcpy(l == 0 ? u.division_sizes_a : u.division_sizes_b, sizes.data(), 3);

        for (std::size_t d = 0; d < divisions.size() && d < 3; ++d) {
            for (std::size_t k = 0; k < divisions[d].size(); ++k, ++number_in_pool) {
                const ClubRow& club = divisions[d][k];
                // Slots are ten to a division: the third club of the second division is 10 * 1 + 2
                // = 12. This works because no division holds more than ten clubs by now; an
                // eleventh would take the next division's first slot.
                const int slot = static_cast<int>(10 * d + k);
                // The team code is the slot plus a bit for the second league, so the same slot in
                // both leagues gives different codes. The standings below hold the plain slot.
                const u8 team_code = static_cast<u8>(slot | (l == 1 ? LEAGUE_B_BIT : 0));
                const auto [city, nickname] = split_team_name(club.name);
                std::string abbreviation = club.abbreviation;
                // A blank or already used abbreviation is replaced by the first three characters
                // of the club's id.
                if (abbreviation.empty() || abbreviations.count(abbreviation)) abbreviation = upper_ascii(club.id, 3);
                abbreviations.insert(abbreviation);
                const std::string stem = upper_ascii(club.id, 8);

                // The clubs are in rank order, so the standings open in the order in which the
                // season finished.
                league.standings[d][k] = static_cast<u8>(slot);
                set_text(league.team_names[slot], nickname);
                set_text(league.team_abbreviations[slot], abbreviation);
                set_text(league.team_universe_codes[slot], code);
                set_text(league.team_stems[slot], stem);
                // Clubs beyond the pool's size are still built and keep their place in the league;
                // they are just not listed in the pool.
                if (number_in_pool < TEAM_POOL_SIZE) set_text(u.team_pool[number_in_pool], stem);

                auto team = std::make_unique<TeamRecord>();
                make_new_team(*team);
                set_text(team->name, nickname);
                set_text(team->home_town, city);
                set_text(team->abbreviation, abbreviation);
                set_text(team->stem, stem);
                set_text(team->universe_code, code);
                // All clubs get the same stadium, whatever their home park was.
                set_text(team->stadium, "fenway");
                team->team_code = team_code;
                team->league = static_cast<u8>(l);
                team->division = static_cast<u8>(d);
                team->era_class = static_cast<u8>(era);

                // The club's batters by plate appearances, its pitchers by
                // outs pitched.
                std::vector<const PlayerSeason*> batters, pitchers;
                // A club without player rows still becomes a team, with no players put in. The
                // lists hold pointers into clubs, which is not changed while they are in use.
                if (const auto it = clubs.find(club.id); it != clubs.end()) {
                    for (const auto& [pid, s] : it->second) {
                        // The main position decides the group, not whether he pitched: someone
                        // with more outfield games than games on the mound is listed with the
                        // batters and keeps his pitching numbers.
                        if (positions_of(s).first == POS_P) pitchers.push_back(&s);
                        else batters.push_back(&s);
                    }
                }
                // The stable sort leaves equal players in the order of their ids, so the same
                // tables give the same slots each time.
                std::stable_sort(batters.begin(), batters.end(), [](auto* a, auto* b) {
                    return a->plate_appearances() > b->plate_appearances();
                });
                std::stable_sort(pitchers.begin(), pitchers.end(), [](auto* a, auto* b) { return a->outs > b->outs; });
                // The limits of 24 and 16 keep the slot below 40. The surplus is counted for the
                // note before the lists are cut, and the sorts above make sure that the players
                // with the least playing time are the ones dropped.
                const std::size_t batters_left = batters.size() > 24 ? batters.size() - 24 : 0;
                const std::size_t pitchers_left = pitchers.size() > 16 ? pitchers.size() - 16 : 0;
                if (batters_left + pitchers_left > 0)
                    result.notes.push_back(stem + ": " + std::to_string(batters_left) + " batters and " +
                                           std::to_string(pitchers_left) + " pitchers of the fewest games left out");
                batters.resize(std::min<std::size_t>(batters.size(), 24));
                pitchers.resize(std::min<std::size_t>(pitchers.size(), 16));
                int player_slot = 0;
                // Batters come first and pitchers follow straight on: 20 batters and 12 pitchers
                // take slots 0 to 19 and 20 to 31.
                for (const auto* group : {&batters, &pitchers}) {
                    for (const PlayerSeason* s : *group) {
                        PlayerRecord line = historical_line(*s, person_fields(tables, s->id), year, id, team_code, totals);
                        // The averages his numbers come from and those of the league slot can
                        // differ: a player of UA, PL or FL may have a set of his own league, while
                        // the slot holds one of the year file's two.
                        finish_historical_player(rng, *team, player_slot++, line,
                                                 own_season_set(totals, year, id, *year_sets),
                                                 (*year_sets)[static_cast<std::size_t>(l)], era);
                    }
                }
                // The lineup is made once all the club's players are in their slots, since it
                // takes the filled team.
                set_computer_lineup(u, *team);
                result.built.teams.push_back(std::move(team));
            }
        }
    }
    // This is 1 or 2, the number of slots that got a league.
    u.league_count = static_cast<u8>(league_count);
    return result;
}

}  // namespace vb
