#include "standins/onfield_window.h"

#include <algorithm>
#include <cctype>

#include "main/engine/gamerec.h"

namespace vb {

namespace {

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The line under the line score: where the game stands after the half
// innings played so far.
std::string inning_line(const GameState& g) {
    const int played = g.half_counter;
    if (played == 0) return "THE GAME IS ABOUT TO START.";
    const int inning = (played - 1) / 2 + 1;
    return (played % 2 == 1 ? "END OF THE TOP OF INNING " : "END OF INNING ") + std::to_string(inning);
}

// The first line and the last of the terminal's result text: "FINAL ..." and
// the winner.
std::vector<std::string> final_lines(const std::string& result) {
    std::vector<std::string> all;
    std::size_t at = 0;
    while (at < result.size()) {
        std::size_t end = result.find('\n', at);
        if (end == std::string::npos) end = result.size();
        if (end > at) all.push_back(result.substr(at, end - at));
        at = end + 1;
    }
    if (all.size() < 2) return all;
    return {all.front(), all.back()};
}

}  // namespace

LineScoreView field_line_score(const ProgramState& state) {
    const GameState& g = *state.game;
    LineScoreView v;
    v.teams = {upper(field_team_name(state, 0)), upper(field_team_name(state, 1))};
    const int halves = g.half_counter;
    const int innings = std::min((halves + 1) / 2, LINE_SCORE_INNINGS - 1);
    // The home side leads after the visitors' half of the ninth or later:
    // its half is not played.
    const bool home_half_left = halves % 2 == 1 && innings >= 9 && g.runs[1] > g.runs[0];
    v.first_inning = std::max(1, innings - WINDOW_INNINGS + 1);
    for (int side = 0; side < 2; ++side) {
        for (int i = v.first_inning; i <= innings; ++i) {
            std::string cell;
            if (halves > 2 * (i - 1) + side) {
                const int before = i == 1 ? 0 : line_score(g, LINE_VISITOR_RUNS + side, i - 1);
                const int after = line_score(g, LINE_VISITOR_RUNS + side, i);
                cell = std::to_string(static_cast<u8>(after - before));
            } else if (side == 1 && i == innings && home_half_left) {
                cell = "X";
            }
            if (side == 0 || !cell.empty() || i < innings) v.innings[static_cast<std::size_t>(side)].push_back(cell);
        }
        v.runs[static_cast<std::size_t>(side)] = g.runs[side];
        v.hits[static_cast<std::size_t>(side)] = g.hits[side];
        v.errors[static_cast<std::size_t>(side)] = g.errors[1 - side];
    }
    return v;
}

FieldOutcome run_on_field_window(StandinWindow& window, ProgramState& state, std::optional<FieldChoice> choice,
                                 int half_inning_ms) {
    // The window shows at once, before the game's records are read.
    StandinPage page{std::string(FIELD_TITLE), std::nullopt, {"THE GAME COMES ONTO THE FIELD."}, ""};
    window.show(page);
    FieldOutcome out;
    if (!prepare_on_field_game(state, out)) {
        page.lines = wrap_window_text(window, out.text);
        page.prompt = PRESS_A_KEY;
        window.show(page);
        window.wait_for_key();
        return out;
    }
    page.score = field_line_score(state);
    if (!choice) {
        page.lines = {state.game->game_over ? "THE GAME IS OVER." : inning_line(*state.game)};
        page.prompt = FIELD_CHOICES;
        window.show(page);
        for (choice = FieldChoice::play;;) {
            const int key = window.wait_for_key();
            if (key == 'S') choice = FieldChoice::save;
            if (key == 'A') choice = FieldChoice::abandon;
            if (key == 'P' || key == 'S' || key == 'A' || key == 13 || key <= 0) break;
        }
    }
    page.prompt.clear();
    const ProgramState& shown = state;
    // The half innings are shown at their pace from the start of the play:
    // time that has passed already (a slow machine, a scripted pause) is
    // not waited for again. A key or a click while the game is played
    // hurries it on to its final.
    bool hurried = false;
    std::int64_t due = window.now_ms();
    out = finish_on_field_game(state, *choice, [&] {
        page.score = field_line_score(shown);
        if (hurried) return;
        page.lines = {inning_line(*shown.game)};
        window.show(page);
        due += half_inning_ms;
        hurried = !window.pause_until(due);
    });
    page.lines = out.ok && *choice == FieldChoice::play ? final_lines(out.text) : wrap_window_text(window, out.text);
    page.prompt = PRESS_A_KEY;
    window.show(page);
    window.wait_for_key();
    return out;
}

}  // namespace vb
