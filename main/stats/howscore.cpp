// The how-they-scored report.
#include "main/stats/howscore.h"

#include <algorithm>
#include <array>
#include <string>

#include "generic/valtext.h"

namespace vb {

namespace {

// One call of the report: the game, its two teams and the running totals.
struct Report {
    std::ostream& out;
    const GameState& g;
    const TeamRecord& home;
    const TeamRecord& visitor;
    int runs[2] = {0, 0};  // visitors', home team's, 8 bits each
    int half = 0;
    int plays = 0;         // plays of the current half
    bool fielders_choice = false;

    const PlayLogEntry& play(int n) const { return g.play_log[half][n]; }
    const PlayLogEntry* previous(int n) const { return n > 0 ? &play(n - 1) : nullptr; }
    const PlayLogEntry* next(int n) const { return n + 1 < LOG_PLAYS ? &play(n + 1) : nullptr; }
    int side() const { return log_side(play(0)); }
    const TeamRecord& batting() const { return side() == 0 ? visitor : home; }
    const TeamRecord& fielding() const { return side() == 0 ? home : visitor; }
};

std::string name_of(const TeamRecord& team, int index) {
    if (index < 0 || index >= TEAM_PLAYERS) return {};
    std::array<char, 14> buf{};
    const std::string_view last = team.block[0].player[index].last_name.view();
    for (std::size_t i = 0; i < last.size() && i < 13; ++i) buf[i] = last[i];
    title_case(buf);
    return buf.data();
}

int occupied(const PlayLogEntry& e) {
    int n = 0;
    for (int base = 1; base <= 3; ++base) n += !log_base_empty(e, base);
    return n;
}

// Outs made on play n: its outs less those of the play before, as a byte.
int outs_on_play(const Report& r, int n) {
    const PlayLogEntry* p = r.previous(n);
    return static_cast<u8>(log_outs(r.play(n)) - (p ? log_outs(*p) : 0));
}

bool batter_stays_at_plate(int code) { return code < PLAY_SACRIFICE || code == PLAY_STEAL_HOME; }

bool is_hit_by_pitch(int code) { return code == PLAY_FIELDERS_CHOICE || code == PLAY_HIT_BY_PITCH; }

// Runs on play n, by counting people: those on base and at the plate before
// equal those on base (and at the plate) after, the outs and the runs.
int runs_on_play(const Report& r, int n) {
    const PlayLogEntry& e = r.play(n);
    const int code = log_code(e);
    const int before = occupied(e);
    if (code >= PLAY_HOMER_LEFT_LINE && code < PLAY_GROUND_OUT) return before + 1;
    const PlayLogEntry* nx = r.next(n);
    if (!nx || n >= r.plays) return 0;
    int after = occupied(*nx);
    if (batter_stays_at_plate(code)) ++after;
    const int runs = before + 1 - after - outs_on_play(r, n);
    return runs > 0 ? runs : 0;
}

// The first play of the rally: the last play before the first run that
// began with the bases empty.
int find_rally_start(const Report& r) {
    int s = 0;
    for (int n = 0; n < r.plays; ++n) {
        if (runs_on_play(r, n) > 0) {
            s = n;
            break;
        }
    }
    for (int n = s; n >= 0; --n)
        if (occupied(r.play(n)) == 0) return n;
    return 0;
}

// The last play that scored, looking no further than the third out; -1 when
// no play of the half scored.
int find_last_scoring_play(const Report& r) {
    int last = -1;
    for (int n = 0; n < r.plays; ++n) {
        if (runs_on_play(r, n) > 0) last = n;
        if (log_outs(r.play(n)) == 3) break;
    }
    return last;
}

// The runner a pick-off or a caught stealing puts out: the one the log marks
// with an advance of three, else the lead runner the play can be on (third,
// second, first for a pick-off; second, first for a caught stealing).
int put_out_base(const PlayLogEntry& e, int code) {
    const int top = code == PLAY_PICK_OFF ? 3 : 2;
    for (int base = top; base >= 1; --base)
        if (!log_base_empty(e, base) && log_runner_advance(e, base) == 3) return base;
    for (int base = top; base >= 1; --base)
        if (!log_base_empty(e, base)) return base;
    return 0;
}

// Bits 0-8: for the runners on first, second and third, the bases each
// advanced (0 none, 1..3) or 4 when he was put out; bits 9-10: the base the
// batter stands on after the play.
int compute_play_movements(Report& r, int n) {
    const PlayLogEntry& e = r.play(n);
    const int code = log_code(e);
    int word = 0;
    for (int i = 0; i < 3; ++i) {
        if (log_base_empty(e, i + 1)) continue;
        int advance = log_runner_advance(e, i + 1);
        if (i + advance + 1 > 3) advance = 3 - i;
        word |= advance << (3 * i);
    }
    r.fielders_choice = false;
    const PlayLogEntry* nx = r.next(n);
    if (nx) {
        for (int i = 0; i < 3; ++i) {
            if (log_base_empty(*nx, i + 1) || log_runner(*nx, i + 1) != log_batter(e)) continue;
            word += (i + 1) * 512;
            if (code >= PLAY_GROUND_OUT && code < PLAY_POP_OUT) r.fielders_choice = true;
        }
    }
    int outs = outs_on_play(r, n);
    if (outs > 3) outs = 0;
    if (code == PLAY_PICK_OFF || code == PLAY_CAUGHT_STEALING) {
        // The out of a pick-off or a caught stealing is the runner's, not
        // the batter's, who is still at the plate.
        const int base = put_out_base(e, code);
        if (base > 0 && outs > 0) {
            word = (word & ~(7 << (3 * (base - 1)))) | (4 << (3 * (base - 1)));
            --outs;
        }
        return word;
    }
    if (outs != 0 && (word >> 9) == 0) --outs;
    for (int i = 0; i < 3 && outs > 0; ++i) {
        const int field = (word >> (3 * i)) & 7;
        if (field >= 1 && field < 4 && field + i >= 3) {
            word = (word & ~(7 << (3 * i))) | (4 << (3 * i));
            --outs;
        }
    }
    return word;
}

void write_runner_movements(Report& r, int n, int word) {
    const PlayLogEntry& e = r.play(n);
    const int code = log_code(e);
    auto listed = [&](int i) {
        const int field = (word >> (3 * i)) & 7;
        return (field >= 1 && field <= 3) || (field == 4 && !r.fielders_choice);
    };
    int k = 0;
    for (int i = 0; i < 3; ++i) k += listed(i);
    int done = 0;
    std::string rest;
    for (int i = 2; i >= 0; --i) {
        if (!listed(i)) continue;
        const int field = (word >> (3 * i)) & 7;
        const int d = field + i + 1;
        std::string clause;
        if (done == 0) clause = d < 4 ? "moving " : d == 4 ? "scoring " : "";
        clause += name_of(r.batting(), log_runner(e, i + 1));
        if (d < 4) {
            clause += std::string(" to ") + (d == 2 ? "2nd" : "3rd");
        } else if (d > 4) {
            bool home;
            if (i == 2) home = true;
            else if (i == 1) home = (code >= 12 && code <= 14) || code == PLAY_REACHES_ON_ERROR;
            else home = (code >= 16 && code <= 22) || code == PLAY_REACHES_SECOND_ON_ERROR;
            clause += std::string(" thrown out ") + (home ? "trying to score" : "going for 3rd");
        }
        ++done;
        clause += done == k ? "." : ", ";
        if (done == 1) {
            if (k > 1) r.out << " " << clause << "\n";
            else r.out << " " << clause;
        } else {
            rest += clause;
        }
    }
    if (!rest.empty()) r.out << " " << rest;
}

void write_pitcher_event(Report& r, int n, int word) {
    const PlayLogEntry& e = r.play(n);
    const int code = log_code(e);
    std::string text = code == PLAY_PASSED_BALL ? std::string(play_code_text(code))
                                                : name_of(r.fielding(), log_pitcher(e)) + std::string(play_code_text(code));
    if (code == PLAY_PICK_OFF) {
        const int base = put_out_base(e, code);
        if (base > 0) {
            text += name_of(r.batting(), log_runner(e, base));
            text += base == 1 ? " at 1st." : base == 2 ? " at 2nd." : " at 3rd.";
            // The runner picked off is named on the line itself.
            word &= ~(7 << (3 * (base - 1)));
        }
    }
    r.out << " " << text;
    if (word & 0x1FF) write_runner_movements(r, n, word);
}

void write_batter_event(Report& r, int n, int word) {
    const PlayLogEntry& e = r.play(n);
    const int code = log_code(e);
    std::string text = name_of(r.batting(), log_batter(e));
    if (r.fielders_choice) text += " hits into a fielder's choice";
    else if (is_hit_by_pitch(code)) text += " is hit by the pitch";
    else text += play_code_text(code);
    text += (word & 0x1FF) ? "," : ".";
    r.out << " " << text;
    if (word & 0x1FF) write_runner_movements(r, n, word);
}

void write_runner_event(Report& r, int n) {
    const PlayLogEntry& e = r.play(n);
    const int code = log_code(e);
    int base = 0;
    switch (code) {
        case PLAY_STEAL_THIRD: base = 2; break;
        case PLAY_STEAL_SECOND: base = 1; break;
        case PLAY_CAUGHT_STEALING: base = put_out_base(e, code); break;
        default: base = 3; break;  // squeeze play thrown out, steal of home
    }
    const int runner = base > 0 && !log_base_empty(e, base) ? log_runner(e, base) : -1;
    r.out << " " << name_of(r.batting(), runner) + std::string(play_code_text(code));
}

void write_running_score(Report& r, int side, int runs) {
    // The game ends with the winning run: runners the log shows crossing
    // the plate behind it did not count, so the total stops at the final.
    r.runs[side] = static_cast<u8>(std::min<int>(r.runs[side] + runs, std::max<int>(r.runs[side], r.g.runs[side])));
    const std::string h = std::string(r.home.abbreviation.view()) + " " + std::to_string(r.runs[1]);
    const std::string v = std::string(r.visitor.abbreviation.view()) + " " + std::to_string(r.runs[0]);
    r.out << "  " << (r.runs[1] > r.runs[0] ? h + ", " + v : v + ", " + h) << "\n";
}

void write_scoring_play(Report& r, int side, int n, int offset) {
    const PlayLogEntry& e = r.play(n);
    const int code = log_code(e);
    const int word = compute_play_movements(r, n);
    const int runs = runs_on_play(r, n);
    const PlayLogEntry* p = r.previous(n);
    if (offset == 0) {
        static constexpr const char* kOuts[3] = {"no outs,", "one out,", "two outs,"};
        const int outs = p ? std::min(log_outs(*p), 2) : 0;
        r.out << " " << name_of(r.fielding(), log_pitcher(e)) << " pitching with " << kOuts[outs] << "\n";
    } else if (p && log_pitcher(*p) != log_pitcher(e)) {
        r.out << " " << name_of(r.fielding(), log_pitcher(e)) << " pitching," << "\n";
    }
    switch (code) {
        case PLAY_BALK:
        case PLAY_THROW_AWAY:
        case PLAY_PICK_OFF:
        case PLAY_PASSED_BALL:
        case PLAY_WILD_PITCH: write_pitcher_event(r, n, word); break;
        case PLAY_STEAL_THIRD:
        case PLAY_CAUGHT_STEALING:
        case PLAY_STEAL_SECOND:
        case PLAY_SQUEEZE_OUT:
        case PLAY_STEAL_HOME: write_runner_event(r, n); break;
        default: write_batter_event(r, n, word); break;
    }
    if (runs > 0) write_running_score(r, side, runs);
    else r.out << "\n";
}

void write_scoring_half_inning(Report& r, int h) {
    r.half = h;
    // The plays of the half: entries of the side that bats in it. Entries
    // past the last play are unused, and in a half cut short by the winning
    // run they carry side 0 while the half is the home team's.
    r.plays = 0;
    while (r.plays < LOG_PLAYS && log_side(r.play(r.plays)) == r.side()) ++r.plays;
    r.out << "\n";
    const int inning = r.g.logged_inning[h];
    const char* suffix = inning == 1 ? "st:" : inning == 2 ? "nd:" : inning == 3 ? "rd:" : "th:";
    r.out << (r.side() == 0 ? "Top of the " : "Bottom of the ") << inning << suffix << "\n";
    const int last = find_last_scoring_play(r);
    // A logged half in which no play is found to score shows its heading only.
    if (last < 0) return;
    const int first = find_rally_start(r);
    // The home team's half of the last inning ends with the run that puts it
    // ahead; what the log holds after that play is not of this game.
    const bool deciding = r.side() == 1 && inning == r.g.inning;
    for (int n = first; n <= last; ++n) {
        write_scoring_play(r, r.side(), n, n - first);
        if (deciding && r.runs[1] > r.runs[0]) break;
    }
}

}  // namespace

void write_how_they_scored(std::ostream& out, const GameState& g, const TeamRecord& home, const TeamRecord& visitor) {
    Report r{out, g, home, visitor};
    out << "HOW THEY SCORED..." << "\n";
    const int halves = std::min<int>(g.logged_halves, LOG_HALVES);
    for (int h = 0; h < halves; ++h) write_scoring_half_inning(r, h);
}

}  // namespace vb
