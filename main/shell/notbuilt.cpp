#include "main/shell/notbuilt.h"

#include <array>
#include <iterator>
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

// The screens of later work, by number (a row goes when its screen is built).
// Every screen is built now; the table stays for the menu commands' check.
constexpr std::array<NotBuilt, 0> kNotBuiltScreens{};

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
int not_built_screen_count() { return static_cast<int>(std::size(kNotBuiltScreens)); }
int not_built_screen_at(int i) {
    return i >= 0 && i < not_built_screen_count() ? kNotBuiltScreens[i].screen : -1;
}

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

}  // namespace vb
