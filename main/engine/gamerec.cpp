/*
 * Holds the play texts and the operations on the game record that need more than a field access.
 * The texts are found by play code through a fixed shift, with one code handled apart. The other
 * functions blank the runners of the play log, point the program state at the two teams' leagues,
 * and rebuild the appearance flags from the line-ups. These last two read team codes, batting
 * orders and current pitchers from the record, so those must be filled in first.
 */
#include "main/engine/gamerec.h"

#include <cstddef>
#include <cstring>

#include "main/engine/gamesetup.h"

namespace vb {

// A text's position is its meaning, so texts that read alike, such as the strikeouts of codes 11
// and 76, each keep their own entry. Inserting or dropping one would shift every later code and
// phrase.
const std::array<std::string_view, PLAY_TEXT_COUNT> PLAY_TEXTS = {
    // 0..7: headings of the how-they-scored report
    "Bottom of the ", "Top of the ", "HOW THEY SCORED...", " pitching with ", "no outs,", "one out,",
    "two outs,", " pitching,",
    // 8..90: play codes 0..82
    " balks", " throws the ball away", " picks off ", " steals 3rd.", " is caught stealing.",
    " steals 2nd.", "Passed ball,", " throws a wild pitch", " sacrifices", " executes the squeeze play",
    " is thrown out on a squeeze play.", " strikes out", " singles to left", " singles to center",
    " singles to right", " singles in the infield", " doubles down the left field line",
    " doubles to left", " doubles to left center", " doubles to center", " doubles to right center",
    " doubles to right", " doubles down the right field line", " triples down the left field line",
    " triples to left", " triples to left center", " triples to center", " triples to right center",
    " triples to right", " triples down the right field line", " homers down the left field line",
    " homers to left", " homers to left center", " homers to center", " homers to right center",
    " homers to right", " homers down the right field line", " grounds to the pitcher",
    " grounds to the catcher", " grounds to first", " grounds to second", " grounds to third",
    " grounds to short", " grounds to left", " grounds to center", " grounds to right",
    " pops to the pitcher", " pops to the catcher", " pops to first", " pops to second",
    " pops to third", " pops to short", " pops to left", " pops to center", " pops to right",
    " lines to the pitcher", " lines to the catcher", " lines to first", " lines to second",
    " lines to third", " lines to short", " lines to left", " lines to center", " lines to right",
    " flies to the pitcher", " flies to the catcher", " flies to first", " flies to second",
    " flies to third", " flies to short", " flies to left", " flies to center", " flies to right",
    " walks", " reaches on an error", " reaches second on an error", " strikes out",
    " is intentionally walked", " grounds into a double play", " fouls out", " steals home.",
    " reaches third on an error", " hits into a fielder's choice",
    // 91..103: connecting phrases
    " at 1st.", " at 2nd.", " at 3rd.", "scoring ", "moving ", " to ", " from ", "1st", "2nd", "3rd",
    " thrown out ", "trying to score", "going for 3rd",
    // 104: play code 96
    " is hit by the pitch",
};

std::string_view play_code_text(int code) {
    // Codes 83 to 95 would land on the connecting phrases at 91 to 103, so they give an empty
    // text; 96 is the one code above 82 with a text, at 104.
    if (code < 0 || code > PLAY_FIELDERS_CHOICE) {
        return code == PLAY_HIT_BY_PITCH ? PLAY_TEXTS[PLAY_HIT_BY_PITCH + 8] : std::string_view{};
    }
    return PLAY_TEXTS[static_cast<std::size_t>(code + 8)];
}

void clear_play_log_runners(GameState& g) {
    // The empty runner is all ones, so the log is ORed eight bytes at a
    // time with the runner bytes (3..5) of four entries, 24 bytes.
    static_assert(EMPTY_RUNNER == 0xFF && sizeof(PlayLogEntry) == 6);
    // The log is 18 x 18 entries of 6 bytes, 1944 in all, or exactly 81 steps of 24; a remainder
    // would make the last step write past it.
    static_assert(sizeof g.play_log % 24 == 0);
    constexpr u8 RUNNER_BYTES[24] = {0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF,
                                     0, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF};
    // The mask is copied from bytes, so it fits the machine's byte order. The log starts at offset
    // 5619, not a multiple of eight, which is why words go in and out through memcpy and not
    // through a cast pointer.
    std::uint64_t mask[3];
    std::memcpy(mask, RUNNER_BYTES, sizeof mask);
    u8* log = bytes_of(g) + offsetof(GameState, play_log);
    for (std::size_t at = 0; at < sizeof g.play_log; at += 24) {
        for (int k = 0; k < 3; ++k) {
            std::uint64_t w;
            std::memcpy(&w, log + at + 8 * k, sizeof w);
            // ORing with 0xFF gives the empty runner, and ORing with 0 keeps the side, pitcher,
            // outs, batter and play code bytes as they were.
            w |= mask[k];
            std::memcpy(log + at + 8 * k, &w, sizeof w);
        }
    }
}

bool game_team_in_league_b(u8 code) {
    if (code == ALL_STAR_TEAM_A) return false;
    if (code == ALL_STAR_TEAM_B) return true;
    return team_in_league_b(code);
}

// The pointers do not follow later changes of the team codes, so this must run again after either
// code is changed.
void select_game_team_buffers(ProgramState& ps) {
    const GameState& g = *ps.game;
    ps.home_league = &ps.universe->league[game_team_in_league_b(g.home_code) ? 1 : 0];
    ps.visiting_league = &ps.universe->league[game_team_in_league_b(g.visitor_code) ? 1 : 0];
}

void reset_game_lineup_flags(ProgramState& ps) {
    GameState& g = *ps.game;
    for (int side = 0; side < GAME_SIDES; ++side) {
        std::memset(g.used[side], 0, sizeof g.used[side]);
        std::memset(g.appearance[side], 0, sizeof g.appearance[side]);
        std::memset(g.position_played[side], 0, sizeof g.position_played[side]);
        for (int slot = 0; slot < LINEUP_SLOTS; ++slot) {
            const u8 p = g.batting_order[side][slot];
            // An empty place holds 255, which would index past the 40 used flags.
            if (p >= TEAM_PLAYERS) continue;
            g.used[side][p] = 1;
            record_player_in_game(g, side, p, slot, 255, false);
        }
        const u8 pitcher = g.current_pitcher[side];
        // The pitcher is recorded after the batters, with 255 for his batting place. If he also
        // bats, he has already been recorded at his slot and is recorded here a second time as the
        // pitcher.
        if (pitcher < TEAM_PLAYERS) {
            g.used[side][pitcher] = 1;
            record_player_in_game(g, side, pitcher, 255, LINEUP_PITCHER, false);
        }
    }
}

}  // namespace vb
