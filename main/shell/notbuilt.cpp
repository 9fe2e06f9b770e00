#include "main/shell/notbuilt.h"

#include <array>
#include <string>

#include "generic/runner.h"
#include "generic/screen_table.h"
#include "main/shell/shell.h"

namespace vb {

namespace {

struct NotBuilt {
    int screen;
    std::string_view name;
};

// The screens of later work, by number.
constexpr std::array<NotBuilt, 24> kNotBuiltScreens = {{
    {14, "new season"},
    {15, "stadium view"},
    {17, "box score team list"},
    {18, "box score team list"},
    {20, "bullpen box"},
    {22, "stadium assignment"},
    {34, "saved box scores"},
    {35, "statistical leaders"},
    {41, "play-off slots"},
    {44, "general-manager assignment"},
    {46, "batter call-up"},
    {47, "pitcher call-up"},
    {48, "scouting emphasis"},
    {49, "year in review"},
    {50, "general-manager review"},
    {57, "trades"},
    {63, "stadium list"},
    {66, "import statistics"},
    {67, "awards"},
    {73, "cut report"},
    {85, "stadium history"},
    {86, "stadium close-up"},
    {88, "stadium choice"},
    {89, "stadium import"},
}};

const NotBuilt* find(int n) {
    for (const NotBuilt& e : kNotBuiltScreens)
        if (e.screen == n) return &e;
    return nullptr;
}

}  // namespace

bool screen_not_built(int n) { return find(n) != nullptr; }
std::string_view not_built_screen_name(int n) {
    const NotBuilt* e = find(n);
    return e ? e->name : std::string_view{};
}
int not_built_screen_count() { return static_cast<int>(kNotBuiltScreens.size()); }
int not_built_screen_at(int i) { return kNotBuiltScreens.at(static_cast<std::size_t>(i)).screen; }

void shell_message(ProgramState& state, std::string_view line1, std::string_view line2) {
    ScreenRunner& r = runner_of(state);
    if (r.message_box) r.message_box(line1, line2);
}

int not_available(ProgramState& state, std::string_view what) {
    if (state.runner->shell) shell_of(state).not_available_log.emplace_back(what);
    shell_message(state, NOT_AVAILABLE_TEXT, "");
    return RESULT_NO;
}

int run_shell_screen(ProgramState& state, int n) {
    if (screen_not_built(n)) return not_available(state, not_built_screen_name(n));
    return run_screen(runner_of(state), n);
}

namespace pending {

int choose_stadium(ProgramState& state) { return run_shell_screen(state, 88); }
int show_stadium_history(ProgramState& state, int) { return run_shell_screen(state, 85); }
int start_next_year(ProgramState& state) { return not_available(state, "start new season"); }
int import_stadium(ProgramState& state) { return run_shell_screen(state, 89); }
int enter_batter_callup(ProgramState& state) { return run_shell_screen(state, 46); }

}  // namespace pending

}  // namespace vb
