// A small form of the name pop-up: the name is typed into a message box over
// the current screen, which the caller draws again afterwards.
#include "main/shell/gm_name.h"

#include <array>
#include <cctype>
#include <cstring>

#include "generic/msgbox.h"
#include "generic/runner.h"
#include "generic/valtext.h"
#include "platform/platform.h"

namespace vb {

int enter_gm_name(ProgramState& state, TeamRecord& team) {
    ScreenRunner& r = *state.runner;
    std::array<char, GM_NAME_LIMIT + 2> text{};
    const std::string_view start = team.name.view();
    for (std::size_t i = 0; i < start.size() && i < GM_NAME_LIMIT; ++i)
        text[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(start[i])));
    bool shown = false;
    for (;;) {
        if (!shown) {
            message_box(r.kit, "NAME THE GENERAL MANAGER", text.data(), "PRESS ENTER WHEN DONE", 0);
            shown = true;
        }
        // One key at a time, the waiting ones first: a name typed quickly
        // loses no letter.
        int key = r.kit.platform.read_key();
        if (key == 0) {
            r.kit.platform.poll_input();
            key = r.kit.platform.read_key();
        }
        if (key == 13) {
            team.manager.name.set(std::string_view(text.data(), std::strlen(text.data())));
            return RESULT_STAY;
        }
        if (key == 27) return RESULT_NO;
        if (r.kit.platform.quit_requested()) return 6;  // the window closed: Exit to System
        if (key == 0) {
            r.kit.platform.clock().sleep_ms(10);
            continue;
        }
        if (text_entry_key(text, key, GM_NAME_LIMIT)) shown = false;
    }
}

}  // namespace vb
