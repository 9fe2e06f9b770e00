// Screen 73: the scout's report on a prospect before the user cuts him or
// keeps him in the minors pool, a pop-up over the call-up screens: two
// remarks and a verdict, "CUT" and "KEEP".
#include <memory>
#include <string>

#include "generic/elements.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/yesno.h"
#include "main/manager/layout.h"
#include "main/manager/manager_common.h"
#include "main/roster/roster_screens.h"
#include "main/roster/scouting.h"
#include "main/shell/screen_keys.h"
#include "platform/platform.h"

namespace vb {

namespace {

constexpr int CUT_BUTTON = 3;
constexpr int KEEP_BUTTON = 4;

struct CutReportWork {
    CutReport report;
    int overlay = CUT_REPORT_OVERLAY;
};
CutReportWork& work_of(ProgramState& state) { return state.screens.get<CutReportWork>(); }

// Three report lines and the two buttons on the overlay at (136, 110).
ScreenLayout make_layout() {
    ScreenLayout l(0);
    for (int k = 0; k < 3; ++k) l.field(CUT_REPORT_Y + 46 + 34 * k, CUT_REPORT_X + 14, 340, 22);
    l.button(CUT_REPORT_Y + 196, CUT_REPORT_X + 44, 120);
    l.button(CUT_REPORT_Y + 196, CUT_REPORT_X + 204, 120);
    return l;
}
const ScreenLayout g_layout = make_layout();

void draw_cut_report(ProgramState& state) {
    ScreenRunner& r = *state.runner;
    mask_opt_for_plain_screen(r.menus);
    draw_overlay_picture(state, work_of(state).overlay, CUT_REPORT_X, CUT_REPORT_Y);
    for (int e = 0; e <= KEEP_BUTTON; ++e) draw_element(r.kit, e);
    draw_menu_bar(r.kit, state);
}

void cut_report_text(ProgramState& state, int e, int, TextStyle& style, std::string& text) {
    style = TextStyle{0, 6, 0, ALIGN_CENTRE, 0};
    if (e >= 0 && e < 3) text = work_of(state).report.lines[static_cast<std::size_t>(e)];
    else if (e == CUT_BUTTON) text = "CUT";
    else if (e == KEEP_BUTTON) text = "KEEP";
}

// The Opt commands and the help keep the report as it is.
constexpr ScreenKeys kKeys{.help_topic = CUT_REPORT_SCREEN, .own = OPT_HELP, .help_from = HELP_NONE};

int cut_report_key(ProgramState& state, int event) {
    if (event == 13) {
        const int e = state.runner->runner().current_element;
        if (e == CUT_BUTTON) return RESULT_DONE;
        if (e == KEEP_BUTTON) return RESULT_NO;
        return RESULT_STAY;
    }
    const KeyStep step = screen_key_shell(state, event, kKeys);
    return step.done ? step.code : RESULT_STAY;
}

const ScreenDescriptor g_descriptor = g_layout.descriptor(draw_cut_report, cut_report_text, cut_report_key);

}  // namespace

const ScreenDescriptor& cut_report_screen() { return g_descriptor; }

int show_cut_report(ProgramState& state, const TeamRecord& team, const PlayerRecord& player, int overlay,
                    std::uint32_t jitter) {
    CutReportWork& w = state.screens.fresh<CutReportWork>();
    w.overlay = overlay;
    w.report = cut_report_lines(state.rng, team, player, jitter);
    const int result = run_screen(*state.runner, CUT_REPORT_SCREEN);
    state.screens.fresh<CutReportWork>();
    return result;
}

}  // namespace vb
