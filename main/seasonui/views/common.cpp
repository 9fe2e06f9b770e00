#include "main/seasonui/views/common.h"

#include <algorithm>
#include <vector>

#include "generic/runner.h"
#include "generic/valtext.h"
#include "main/seasonui/views/views.h"
#include "main/shell/notbuilt.h"
#include "platform/screen.h"

namespace vb::views {

std::string upper(std::string_view text) {
    std::vector<char> b(text.begin(), text.end());
    b.push_back('\0');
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
BoxScoreViewer& box_score_viewer() {
    static BoxScoreViewer viewer;
    return viewer;
}
}  // namespace

void set_box_score_viewer(BoxScoreViewer viewer) { box_score_viewer() = std::move(viewer); }

int open_box_score(ProgramState& state, int record) {
    if (box_score_viewer()) return box_score_viewer()(state, record);
    return not_available(state, "box score");
}

}  // namespace vb
