// The text box score of a stored game.
#include "main/stats/boxtext.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/valtext.h"
#include "generic/yesno.h"
#include "main/shell/print.h"
#include "main/stats/boxscore.h"
#include "main/stats/howscore.h"
#include "platform/dosfs.h"

namespace vb {

namespace {

// Builds the plain-text box score of a game and appends it to a text file or to the printer's
// spool file. box_score_text runs the section writers in page order, and each adds its lines to
// one shared string, reading the counters by side (0 visitor, 1 home) and player slot. The column
// functions turn a printed column into a counter, so player rows and totals rest on the same
// definition; counters kept in two parts are added together here. print_box_score settles the
// destination first, writes the finished text, and then appends the scoring account to the same
// place if the user wants it.
int pair_value(const GameState& g, int side, int counter, int slot) {
    return box_pair(g, side, counter, slot, 0) + box_pair(g, side, counter, slot, 1);
}

// Text beyond 63 characters is cut. The buffer starts zeroed and its last byte is not copied over,
// so the result is terminated even when the name fills it.
std::string title(std::string_view s) {
    std::array<char, 64> buf{};
    const std::size_t n = std::min(s.size(), buf.size() - 1);
    std::copy_n(s.begin(), n, buf.begin());
    title_case(buf);
    return buf.data();
}

// Same 63-character limit as title, but with the capitals of a person's name.
std::string proper(std::string_view s) {
    std::array<char, 64> buf{};
    const std::size_t n = std::min(s.size(), buf.size() - 1);
    std::copy_n(s.begin(), n, buf.begin());
    proper_name_case(buf);
    return buf.data();
}

// Fills up with blanks on the right and never shortens: a caller that needs an exact width has to
// cut the result itself, as write_pitchers does.
std::string pad(std::string s, std::size_t width) {
    if (s.size() < width) s.append(width - s.size(), ' ');
    return s;
}

// A counter in its two-character column and the blank after it; a larger
// value widens the column.
std::string num(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%2d ", v);
    return buf;
}

// Right-justified in three characters with no blank after it, so neighbouring values are kept
// apart by their own leading blanks: 5 takes two and 12 takes one.
std::string three(int v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%3d", v);
    return buf;
}

std::string team_name(const TeamRecord& t) { return title(t.name.view()); }

// The initial of the first name and ". " when there is one, then the last
// name in proper-name capitals.
std::string short_name(const PlayerRecord& p) {
    std::string text;
    const std::string_view first = p.first_name.view();
    // A first name that is empty or starts with a blank gives no initial, and the text is then the
    // last name alone.
    if (!first.empty() && first[0] != ' ') {
        text += static_cast<char>(std::toupper(static_cast<unsigned char>(first[0])));
        text += ". ";
    }
    return text + proper(p.last_name.view());
}

// The last digit counts thirds of an inning, so 62 reads 6.2 and means six and two thirds.
std::string innings_text(int tenths) {
    std::array<char, 16> buf{};
    fixed_point_text(static_cast<std::uint32_t>(tenths), 1, buf);
    return buf.data();
}

// Batting columns of the printed box: AB R H D T HR BI BB SO SB CS E PB.
int batting_value(const GameState& g, int side, int column, int slot) {
    // The case numbers follow the heading line in write_batters. A change of columns has to be
    // made in the heading, in these cases and in BATTING_COLUMNS together, or the numbers stand
    // under the wrong titles.
    switch (column) {
        case 0: return pair_value(g, side, BOX_AT_BATS, slot);
        case 1: return box_counter(g, side, BOX_RUNS, slot);
        case 2: return pair_value(g, side, BOX_HITS, slot);
        case 3: return pair_value(g, side, BOX_DOUBLES, slot);
        case 4: return pair_value(g, side, BOX_TRIPLES, slot);
        case 5: return pair_value(g, side, BOX_HOME_RUNS, slot);
        case 6: return box_counter(g, side, BOX_RUNS_BATTED_IN, slot);
        case 7: return pair_value(g, side, BOX_WALKS, slot);
        case 8: return pair_value(g, side, BOX_STRIKEOUTS, slot);
        case 9: return box_counter(g, side, BOX_STOLEN_BASES, slot);
        case 10: return box_counter(g, side, BOX_CAUGHT_STEALING, slot);
        case 11: return pair_value(g, side, BOX_FIELDING_ERRORS, slot);
        // Column 12 ends up here, and so would a column added to the count without a case of its
        // own.
        default: return box_counter(g, side, BOX_PASSED_BALLS, slot);
    }
}
constexpr int BATTING_COLUMNS = 13;

// Pitching columns after the innings: H D T HR ER R BB SO BK WP.
int pitching_value(const GameState& g, int side, int column, int slot) {
    // Counters kept in two parts go through pair_value; earned runs, runs, balks and wild pitches
    // are single counters. The order has to match the heading in write_pitchers.
    switch (column) {
        case 0: return pair_value(g, side, BOX_HITS_ALLOWED, slot);
        case 1: return pair_value(g, side, BOX_DOUBLES_ALLOWED, slot);
        case 2: return pair_value(g, side, BOX_TRIPLES_ALLOWED, slot);
        case 3: return pair_value(g, side, BOX_HOME_RUNS_ALLOWED, slot);
        case 4: return box_counter(g, side, BOX_EARNED_RUNS, slot);
        case 5: return box_counter(g, side, BOX_RUNS_ALLOWED, slot);
        case 6: return pair_value(g, side, BOX_WALKS_ALLOWED, slot);
        case 7: return pair_value(g, side, BOX_PITCHING_STRIKEOUTS, slot);
        case 8: return box_counter(g, side, BOX_BALKS, slot);
        default: return box_counter(g, side, BOX_WILD_PITCHES, slot);
    }
}
constexpr int PITCHING_COLUMNS = 10;

std::string position_name(int played) {
    // The two codes for pinch players are answered before position_text, which names the remaining
    // ones.
    if (played == 11) return "PR";
    if (played == PLAYED_PINCH) return "PH";
    std::array<char, 8> p{};
    position_text(played, p);
    return p.data();
}

// The name takes 20 characters, the same as the blanks before AB in the heading and the width of
// the TOTALS label, so the two-character numbers line up below their titles.
void write_batters(std::string& out, const GameState& g, const TeamRecord& team, int side) {
    out += team_name(team) + " Batters\n";
    out += "                    AB  R  H  D  T HR BI BB SO SB CS  E PB\n";
    BattingList list;
    build_batting_list(g, side, list);
    for (int i = 0; i < list.count; ++i) {
        const u8 entry = list.entry[static_cast<std::size_t>(i)];
        // The top bit is only the starter mark and has to come off before the entry can index a
        // player: 0x85 is slot 5, a starter.
        const int slot = entry & 0x7F;
        // Substitutes are indented by one blank below the starter whose batting slot they took
        // over.
        std::string name = (entry & BOX_STARTER_BIT) ? "" : " ";
        name += short_name(team.block[0].player[slot]);
        name += " (" + position_name(g.position_played[side][slot]) + ")";
        out += pad(name, 20);
        for (int c = 0; c < BATTING_COLUMNS; ++c) out += num(batting_value(g, side, c, slot));
        out += "\n";
    }
    out += "\nTOTALS              ";
    for (int c = 0; c < BATTING_COLUMNS; ++c) {
        int sum = 0;
        // Sums every slot of the team, not just the listed ones, so a pitcher left out of the list
        // in a designated-hitter game still counts in the totals.
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) sum += batting_value(g, side, c, slot);
        out += num(sum);
    }
    out += "\n\n";
}

void write_pitchers(std::string& out, const GameState& g, const TeamRecord& team, int side) {
    out += team_name(team) + " Pitchers\n";
    out += "                     IP  H  D  T HR ER  R BB SO BK WP\n";
    PitcherList list;
    list_pitchers_in_order(g, side, list);
    const bool won = g.runs[side] > g.runs[1 - side];
    for (int i = 0; i < list.count; ++i) {
        const int slot = list.entry[static_cast<std::size_t>(i)];
        std::string name = short_name(team.block[0].player[slot]);
        // The game keeps one pitcher of record for each side. Whether he won or lost follows from
        // the score, which is why the result is worked out once before the loop.
        if (g.pitcher_of_record[side] == slot) name += won ? " (W)" : " (L)";
        if (g.save_pitcher[side] == slot) name += " (S)";
        // Padding and then cutting gives exactly 19 characters, marks included, so the innings
        // start in the same column on each row.
        name = pad(name, 19).substr(0, 19);
        std::string ip = innings_text(box_counter(g, side, BOX_INNINGS_PITCHED, slot));
        // Right-justifies the innings in four characters: 6.2 gets a blank in front and 10.1 fills
        // the field.
        if (ip.size() < 4) ip.insert(0, 4 - ip.size(), ' ');
        out += name + ip + " ";
        for (int c = 0; c < PITCHING_COLUMNS; ++c) out += num(pitching_value(g, side, c, slot));
        out += "\n";
    }
    out += "\nTOTALS             ";
    int innings = 0;
    // Innings can't be added as plain numbers because their last digit runs from 0 to 2;
    // add_innings does the carrying.
    for (int slot = 0; slot < TEAM_PLAYERS; ++slot)
        innings = add_innings(innings, box_counter(g, side, BOX_INNINGS_PITCHED, slot));
    const std::string ip = innings_text(innings);
    out += ip.size() == 3 ? " " + ip + " " : ip + " ";
    for (int c = 0; c < PITCHING_COLUMNS; ++c) {
        int sum = 0;
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) sum += pitching_value(g, side, c, slot);
        out += num(sum);
    }
    out += "\n\n";
}

void write_line_score(std::string& out, const GameState& g, const TeamRecord& home, const TeamRecord& visitor) {
    const int played = g.inning;
    // Ten innings fit across the page. A longer game shows its last ten: with 12 played the
    // columns run from 3 to 12.
    const int first = played > 10 ? played - 9 : 1;
    const bool nine = played == 9;
    out += std::string(14, ' ');
    // After nine innings the tenth column was not played and is headed X instead of 10.
    for (int k = 0; k < 10; ++k) out += (k == 9 && nine) ? "  X" : three(first + k);
    out += "    R  H  E\n";
    for (int side = 0; side < 2; ++side) {
        out += pad(team_name(side == 0 ? visitor : home), 14);
        for (int k = 0; k < 10; ++k) {
            const int inning = first + k;
            // Innings not played, and those past the end of the stored line score, stay blank but
            // still take three characters so that the totals remain in place.
            if (inning > played || inning >= LINE_SCORE_INNINGS) {
                out += "   ";
                continue;
            }
            const int cumulative = line_score(g, side, inning);
            // The line score holds running totals, so an inning's runs are the difference from the
            // inning before: 3 after four and 5 after five make 2 in the fifth. The first inning
            // has nothing to subtract.
            const int runs = inning == 1 ? cumulative : cumulative - line_score(g, side, inning - 1);
            // The home team that led after eight and a half did not bat. Its
            // total after a half it never played was not written and reads
            // 0, which would show as runs taken away: that half is the X.
            const bool not_batted = side == 1 && inning == played && runs < 0;
            // The second test covers a ninth whose total was written: a home team leading 4 to 2
            // with 4 after both eight and nine has a difference of 0 and gets the X. Had the total
            // been left at 0, the difference would be -4 and the first test would catch it.
            if (not_batted || (side == 1 && nine && inning == 9 && g.runs[1] > g.runs[0] && runs == 0)) {
                out += "  X";
                continue;
            }
            out += three(runs);
        }
        char buf[32];
        std::snprintf(buf, sizeof buf, " -%3d%3d%3d\n", g.runs[side], g.hits[side], g.errors[side]);
        out += buf;
    }
    out += "\n";
}

// The visitor is printed first although the home record is the first parameter; v belongs to the
// visitor and h to the home team.
std::string pair_text(const TeamRecord& home, const TeamRecord& visitor, int v, int h) {
    return std::string(visitor.abbreviation.view()) + " (" + std::to_string(v) + ") " +
           std::string(home.abbreviation.view()) + " (" + std::to_string(h) + ")";
}

void write_footer(std::string& out, const GameState& g, const TeamRecord& home, const TeamRecord& visitor) {
    std::array<char, 16> buf{};
    fixed_point_text(g.game_time.get(), 2, buf);
    std::string time = buf.data();
    // Hours and minutes: 235 is 2:35. The point is replaced wherever it
    // stands, so a game of ten hours or more still reads right.
    for (char& c : time)
        if (c == '.') c = ':';
    out += "Time: " + time + "                   DP: " + pair_text(home, visitor, g.double_plays[0], g.double_plays[1]) + "\n";
    const std::uint32_t a = g.attendance.get();
    char att[32];
    // The lower group is filled with zeros to three digits, so 12045 reads 12,045 and not 12,45.
    std::snprintf(att, sizeof att, "%u,%03u", a / 1000, a % 1000);
    out += std::string("Attendance: ") + att + "           LOB: " +
           pair_text(home, visitor, g.left_on_base[0], g.left_on_base[1]) + "\n\n";
}

// Appends text to the file at path through a temporary, so that a failed
// write leaves the earlier contents whole.
bool append_to_file(const std::filesystem::path& path, const std::string& text) {
    // destination gives an empty path for a name it refuses, and this is where that turns into a
    // failed write.
    if (path.empty()) return false;
    std::string data;
    if (regular_file_exists(path)) {
        std::ifstream in(path, std::ios::binary);
        // An existing file that can't be opened ends the attempt; going on would replace its
        // contents with the new text alone.
        if (!in) return false;
        data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    data += text;
    return write_file_atomic(path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()));
}

std::filesystem::path destination(ProgramState& state, std::string_view name) {
    // An empty name means the printer, whose output is collected in the spool file.
    if (name.empty()) return resolve_dos_path(state.program_dir, PRINTER_SPOOL_FILE);
    if (!valid_dos_name(name, false)) return {};
    return resolve_dos_path(state.program_dir, std::string(name) + ".txt");
}

}  // namespace

void list_pitchers_in_order(const GameState& g, int side, PitcherList& list) {
    list.entry.fill(255);
    list.count = 0;
    // Without the designated hitter the pitchers share the batting slot of
    // the pitcher and their appearance numbers leave gaps for the pinch
    // hitters between them, so every number is looked at.
    for (int j = 1; j < 16; ++j) {
        for (int slot = 0; slot < TEAM_PLAYERS; ++slot) {
            if (!g.used[side][slot] || g.position_played[side][slot] != LINEUP_PITCHER) continue;
            if ((g.appearance[side][slot] >> 4) != j) continue;
            list.entry[static_cast<std::size_t>(list.count++)] = static_cast<u8>(slot);
        }
    }
}

int add_innings(int sum, int innings) {
    sum += innings;
    // Both last digits are at most 2, so their sum is at most 4 and one carry is enough. Adding 7
    // takes away three thirds and adds one inning: 12 + 11 = 23 becomes 30, and 62 + 12 = 74
    // becomes 81.
    if (sum % 10 > 2) sum += 7;
    return sum;
}

std::string box_score_text(const GameState& g, const TeamRecord& home, const TeamRecord& visitor) {
    std::string out;
    std::array<char, 40> date{};
    date_text(g.day.get(), date);
    const std::string v = title(visitor.name.view()) + " " + std::to_string(g.runs[0]);
    const std::string h = title(home.name.view()) + " " + std::to_string(g.runs[1]);
    // The winner comes first in the heading; with equal scores the visitor does.
    const std::string heading = (g.runs[0] < g.runs[1] ? h + ", " + v : v + ", " + h) + " / " + title(date.data());
    out += "\n" + heading + "\n\n";
    write_batters(out, g, visitor, 0);
    write_pitchers(out, g, visitor, 0);
    write_batters(out, g, home, 1);
    write_pitchers(out, g, home, 1);
    write_line_score(out, g, home, visitor);
    write_footer(out, g, home, visitor);
    return out;
}

bool write_box_score_text(ProgramState& state, const GameState& g, const TeamRecord& home, const TeamRecord& visitor,
                          std::string_view name) {
    return append_to_file(destination(state, name), box_score_text(g, home, visitor));
}

int print_box_score(ProgramState& state, const GameState& g, const TeamRecord& home, const TeamRecord& visitor) {
    std::string name;
    const int code = ask_print_destination(state, name);
    // A result with the stay bit is reduced to plain RESULT_STAY; another code, such as a menu
    // command, goes back to the caller unchanged. Nothing has been written in either case.
    if (code != RESULT_DONE) return (code & RESULT_STAY) ? RESULT_STAY : code;
    // When the box score can't be written, the question about the scoring account is not asked.
    if (!write_box_score_text(state, g, home, visitor, name)) return RESULT_STAY;
    // The account of how the runs scored follows the box score on request.
    const int answer = ask_yes_no(state, "ADD HOW THEY SCORED,", "THE ACCOUNT OF EVERY RALLY,", "TO THE BOX SCORE?");
    if (answer == RESULT_DONE) {
        std::ostringstream report;
        write_how_they_scored(report, g, home, visitor);
        append_to_file(destination(state, name), report.str());
    } else if (answer != RESULT_NO && !(answer & RESULT_STAY)) {
        // An answer that is neither yes, no nor stay is passed on to the caller; the box score
        // itself has already been written by then.
        return answer;
    }
    return RESULT_STAY;
}

}  // namespace vb
