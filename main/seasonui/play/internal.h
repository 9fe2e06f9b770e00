// What the season-play screens share: the poll of a watch view, the run of
// one watch step, team names by code and the element-data builder.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "generic/records.h"
#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb::seasonplay {

// Reads one event and turns it into the view's result: Esc and a held button
// over a title run the menu bar; a held button elsewhere goes to
// mouse_elsewhere (the scoreboard's scroll bar; it returns 13 when it left a
// command in the current element, else 0); Enter (a click too) calls act
// with the current element. The Opt items 571-576 and help (580) stay, so
// does every other key; a menu command is returned.
int poll_watch_view(ProgramState& state, const std::function<int(int element)>& act,
                    const std::function<int()>& mouse_elsewhere = {});

// One watch step of a view on screen n: draw with flags when not 0, poll,
// draw in full once more when the poll's result leaves.
int run_watch_step(ProgramState& state, int screen, int flags, const std::function<int()>& poll);

// The display name of a team code (bit 0x20 the second league); the two
// league names for the all-star teams 253 and 254; "" for an empty code.
std::string team_name_of_code(const UniverseRecord& u, u8 code);

// The text of a season day as the date line shows it.
std::string date_string(std::uint16_t day);
std::string short_date_string(std::uint16_t day);

// The menu of a watch view: disables "Player Info...F1" (when asked), the
// three statistic views, "Print Options...F5" and, when asked, "Select New
// Team(s)...F6".
void mask_watch_menu(ProgramState& state, bool player_info, bool select_teams);

// Draws the button pressed and presents the screen.
void press_button(ProgramState& state, int element);

// Opens the stored box score of a game of note (the special-game file): the
// box score's result, 256 when it was left with DONE; stay when the game is
// not in the file.
int open_watch_box_score(ProgramState& state, const ScheduleEntry& entry);

// Writes element k's six words (w0..w5) at 1 + 6k of a data table that has
// the picture number in word 0.
template <std::size_t N>
constexpr void put_element(std::array<std::uint16_t, N>& d, int k, int w0, int top, int left, int width, int height,
                           int w5) {
    std::uint16_t* w = d.data() + 1 + 6 * k;
    w[0] = static_cast<std::uint16_t>(w0);
    w[1] = static_cast<std::uint16_t>(top);
    w[2] = static_cast<std::uint16_t>(left);
    w[3] = static_cast<std::uint16_t>(width);
    w[4] = static_cast<std::uint16_t>(height);
    w[5] = static_cast<std::uint16_t>(w5);
}

}  // namespace vb::seasonplay
