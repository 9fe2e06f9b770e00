// A statistics provider's text export built line by line for the import
// tests: every field is put into its own columns, numbers right-aligned.
#pragma once

#include <string>
#include <vector>

namespace vb::stats_fixture {

inline const std::string kBattingHeader =
    "PLAYER         IDTM   G  AB   R   H2B3BHR TB RBI SHSF HP BB IBSO SB CS E DP";
inline const std::string kPitchingHeader = "PLAYER         IDTM W L S GGSCGGFQSSOBSHD  IP   BFP  H  R ER HR    BB   SO";
inline const std::string kFieldingHeader = "PLAYER         IDTM  P  C 1B 2B 3B SS LF CF RF DH";
// Closes each of the three sections; Export::text writes it even when a section has no player
// lines.
inline const std::string kEnd = "End of File";

// A line of blanks with fields put in.
struct Line {
    std::string text = std::string(80, ' ');
    // Columns count from 1, so column 45 is index 44. The line grows with blanks when a field
    // would pass its end, and the replacement overwrites as many characters as it writes, so
    // fields already placed further right keep their columns.
    Line& put(int column, const std::string& s) {
        if (text.size() < static_cast<std::size_t>(column - 1) + s.size()) text.resize(column - 1 + s.size(), ' ');
        text.replace(static_cast<std::size_t>(column - 1), s.size(), s);
        return *this;
    }
    // value right-aligned in columns from..to
    Line& num(int from, int to, long value) {
        std::string s = std::to_string(value);
        const int width = to - from + 1;
        if (static_cast<int>(s.size()) > width) s = s.substr(s.size() - static_cast<std::size_t>(width));
        return put(to - static_cast<int>(s.size()) + 1, s);
    }
};

struct Batting {
    std::string name;  // "LAST, F" as the export writes it
    int team = 1;      // export team code 1..28
    int g = 140, ab = 500, r = 70, h = 140, d = 25, t = 4, hr = 15, rbi = 70, sh = 3, sf = 4, bb = 50, so = 90,
        sb = 10, cs = 4, e = 8, dp = 20;
};
struct Pitching {
    std::string name;
    int team = 1;
    int w = 10, l = 8, s = 0, g = 30, gs = 28, cg = 3, sho = 1, ip = 180, thirds = 1, bf = 760, h = 170, r = 80,
        er = 72, hr = 18, bb = 60, so = 130, wp = 5, bk = 1;
};
struct Fielding {
    std::string name;
    int team = 1;
    int games[10] = {};  // P C 1B 2B 3B SS LF CF RF DH
};

// Neighbouring fields may touch: the default hits, doubles, triples and home runs fill columns
// 33-41 as "14025 415", which only the column positions can separate. Columns 42-45, 54-55 and
// 59-60 get no value and stay blank.
inline std::string batting_line(const Batting& b) {
    Line l;
    l.put(1, b.name).num(18, 19, b.team).num(21, 23, b.g).num(25, 27, b.ab).num(29, 31, b.r).num(33, 35, b.h);
    l.num(36, 37, b.d).num(38, 39, b.t).num(40, 41, b.hr).num(46, 48, b.rbi).num(50, 51, b.sh).num(52, 53, b.sf);
    l.num(56, 58, b.bb).num(61, 63, b.so).num(64, 66, b.sb).num(67, 68, b.cs).num(69, 70, b.e).num(71, 73, b.dp);
    return l.text;
}
inline std::string pitching_line(const Pitching& p) {
    Line l;
    l.put(1, p.name).num(18, 19, p.team).num(20, 21, p.w).num(22, 23, p.l).num(24, 25, p.s).num(26, 27, p.g);
    l.num(28, 29, p.gs).num(30, 31, p.cg).num(36, 37, p.sho).num(42, 44, p.ip).put(45, ".").num(46, 46, p.thirds);
    l.num(47, 50, p.bf).num(51, 53, p.h).num(54, 56, p.r).num(57, 59, p.er).num(60, 61, p.hr).num(68, 70, p.bb);
    l.num(73, 75, p.so).num(76, 77, p.wp).num(78, 79, p.bk);
    return l.text;
}
inline std::string fielding_line(const Fielding& f) {
    Line l;
    l.put(1, f.name).num(18, 19, f.team);
    // Entry k takes three columns from 20 + 3k, so P is in 20-22 and DH in 47-49. A position
    // without games stays blank instead of showing 0.
    for (int k = 0; k < 10; ++k)
        if (f.games[k]) l.num(20 + 3 * k, 22 + 3 * k, f.games[k]);
    return l.text;
}

struct Export {
    std::vector<Batting> batting;
    std::vector<Pitching> pitching;
    std::vector<Fielding> fielding;
    std::string text() const {
        std::string out = "STATISTICS EXPORT 1994\n\n" + kBattingHeader + "\n";
        for (const Batting& b : batting) out += batting_line(b) + "\n";
        out += kEnd + "\n\n" + kPitchingHeader + "\n";
        for (const Pitching& p : pitching) out += pitching_line(p) + "\n";
        out += kEnd + "\n\n" + kFieldingHeader + "\n";
        for (const Fielding& f : fielding) out += fielding_line(f) + "\n";
        out += kEnd + "\n";
        return out;
    }
};

// A whole league's export: every club of codes 1..28 with two catchers, one
// player at each other field position, three utility players (14 batters,
// each with a fielding line) and five starters and five relievers.
inline Export full_export() {
    Export x;
    // Values index Fielding::games, from 1 for C to 8 for RF. Pitcher (0) and DH (9) do not occur
    // among the batters.
    constexpr int kPositions[14] = {1, 1, 2, 3, 4, 5, 6, 7, 8, 2, 5, 7, 4, 6};
    for (int team = 1; team <= 28; ++team) {
        for (int k = 0; k < 14; ++k) {
            Batting b;
            // The same names return in every club, so only the team code tells BAT0, A of club 1
            // from BAT0, A of club 2.
            b.name = "BAT" + std::to_string(k) + ", " + std::string(1, static_cast<char>('A' + k));
            b.team = team;
            b.ab = 300 + 17 * k + team;
            // Hits follow from the at bats with a rising average: club 1's first batter has 301 at
            // bats and 301 x 240 / 1000 = 72 hits. That leaves room for the 25 doubles, 4 triples
            // and at most 26 home runs.
            b.h = b.ab * (240 + 3 * k) / 1000;
            b.hr = 2 + (k * 3 + team) % 25;
            b.sb = (k * 7 + team) % 40;
            x.batting.push_back(b);
            Fielding f;
            f.name = b.name;
            f.team = team;
            f.games[kPositions[k]] = 100 + k;
            // Gives each batter a second position three entries further on, wrapping at the end of
            // the table. BAT0 has 100 games at C and 20 at 2B.
            f.games[kPositions[(k + 3) % 14]] += 20;
            x.fielding.push_back(f);
        }
        for (int k = 0; k < 10; ++k) {
            Pitching p;
            p.name = "PIT" + std::to_string(k) + ", " + std::string(1, static_cast<char>('A' + k));
            p.team = team;
            // The first five pitchers keep the defaults of a starter; the other five become
            // relievers without starts.
            if (k >= 5) p.gs = 0, p.g = 55, p.ip = 70, p.bf = 300, p.h = 65, p.bb = 25, p.so = 60, p.cg = 0, p.s = 10;
            p.h += team;
            x.pitching.push_back(p);
            Fielding f;
            f.name = p.name;
            f.team = team;
            // The fielding line repeats the games of the pitching line, so both sections agree
            // about a pitcher.
            f.games[0] = p.g;
            x.fielding.push_back(f);
        }
    }
    return x;
}

}  // namespace vb::stats_fixture
