/*
 * Small helpers shared by the viewing screens, plus the one way in to a box score. The text
 * helpers change case in a private, NUL-terminated copy and leave the caller's text alone. A
 * viewer stored through set_box_score_viewer takes the place of the built-in box-score screen in
 * each later open_box_score call on the same program state.
 */
#include "main/seasonui/views/common.h"

#include <algorithm>
#include <vector>

#include "generic/runner.h"
#include "generic/valtext.h"
#include "main/seasonui/views/views.h"
#include "main/stats/boxscore.h"
#include "platform/screen.h"

namespace vb::views {

std::string upper(std::string_view text) {
    std::vector<char> b(text.begin(), text.end());
    b.push_back('\0');
    // The returned length sizes the result, so the added terminator stays out of the string.
    const std::size_t n = upper_case(b);
    return std::string(b.data(), n);
}

std::string capitalised(std::string_view text) {
    std::vector<char> b(text.begin(), text.end());
    b.push_back('\0');
    const std::size_t n = capitalise_words(b);
    return std::string(b.data(), n);
}

std::string month_name(int month) {
    static constexpr const char* kNames[] = {"APRIL", "MAY", "JUNE", "JULY", "AUGUST", "SEPTEMBER", "OCTOBER", "NOVEMBER"};
    return month >= 3 && month <= 10 ? kNames[month - 3] : "";
}

void restore_clean_picture(ProgramState& state) {
    Screen& s = state.runner->kit.screen();
    std::copy(s.background_buffer().begin(), s.background_buffer().end(), s.back_buffer().begin());
}

}  // namespace vb::views

namespace vb {

namespace {
// A viewer put in place of the box-score screen for the program state.
struct BoxScoreViewing {
    BoxScoreViewer viewer;
};
}  // namespace

void set_box_score_viewer(ProgramState& state, BoxScoreViewer viewer) {
    state.screens.get<BoxScoreViewing>().viewer = std::move(viewer);
}

int open_box_score(ProgramState& state, int record) {
    const BoxScoreViewer& viewer = state.screens.get<BoxScoreViewing>().viewer;
    // With no viewer set, the call falls through to the built-in screen.
    if (viewer) return viewer(state, record);
    return view_special_box_score(state, record);
}

}  // namespace vb
