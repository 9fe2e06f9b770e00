// Screen 75: the display names of the universe and of its two leagues.
#include <array>
#include <cstring>

#include "generic/elements.h"
#include "generic/files.h"
#include "generic/menubar.h"
#include "generic/menubar_draw.h"
#include "generic/runner.h"
#include "generic/screen_table.h"
#include "generic/valtext.h"
#include "main/manager/layout.h"
#include "main/roster/name_editors.h"
#include "main/shell/screen_keys.h"
#include "main/shell/shell.h"
#include "platform/screen.h"

namespace vb {

namespace {

constexpr int FIELDS = 6;

// The six typed copies and the field being typed.
struct UniverseNames {
    std::array<std::array<char, 15>, FIELDS> text{};
    int active = 0;
};
UniverseNames& names_of(ProgramState& state) { return state.screens.get<UniverseNames>(); }

// Even fields are names of up to 14 characters, odd ones abbreviations of up to 3. The longer
// limit is one below the 15-byte buffer, which leaves room for a closing zero.
int limit_of(int k) { return k % 2 == 0 ? 14 : 3; }

// The record's text of field k: display name, abbreviation, then each
// league's name and short name.
std::span<char> record_text(UniverseRecord& u, int k) {
    // The spans point into the record itself, so writing through them changes it. Each carries its
    // array's own size, which bounds the copies in fill_from_record and save_names.
    switch (k) {
        case 0: return u.display_name.c;
        case 1: return u.abbreviation.c;
        case 2: return u.league[0].name.c;
        case 3: return u.league[0].abbreviation.c;
        case 4: return u.league[1].name.c;
        default: return u.league[1].abbreviation.c;
    }
}

// Leaves the active field as it is, so RESTORE brings back the texts without moving the place of
// typing. Without a universe all six texts come out empty.
void fill_from_record(ProgramState& state) {
    UniverseNames& n = names_of(state);
    for (int k = 0; k < FIELDS; ++k) {
        auto& t = n.text[static_cast<std::size_t>(k)];
        t.fill('\0');
        if (!state.universe) continue;
        const std::span<char> from = record_text(*state.universe, k);
        // The buffer was just zeroed and at most 14 bytes go in, so the text stays terminated even
        // where the record's array is full to its last byte.
        std::memcpy(t.data(), from.data(), std::min<std::size_t>(strnlen(from.data(), from.size()), static_cast<std::size_t>(limit_of(k))));
    }
}

// Two columns of three rows: the names on the left, the abbreviations on
// the right; DONE and RESTORE under them.
ScreenLayout make_layout() {
    ScreenLayout l(SCREEN_INFO[UNIVERSE_NAMES_SCREEN].picture);
    // Each row adds its name and then its abbreviation, so row 1 makes elements 2 and 3. limit_of
    // and record_text rely on this order, and the buttons come last so that the numbers below
    // FIELDS are the text fields.
    for (int row = 0; row < 3; ++row) {
        l.field(130 + 60 * row, 250, 200, 24);
        // The offsets count back from the end of the data and so reach the entry just appended;
        // they have to follow their own field call before anything else is added.
        l.data[l.data.size() - 6] = 0;
        l.data[l.data.size() - 1] = 43;
        l.field(130 + 60 * row, 470, 70, 24);
        l.data[l.data.size() - 6] = 0;
        l.data[l.data.size() - 1] = 43;
    }
    l.button(360, 180, 120);
    l.button(360, 340, 120);
    return l;
}
const ScreenLayout g_layout = make_layout();

// Draws all six, since activating one field must also release the one that was pressed before.
void draw_fields(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    const int active = names_of(state).active;
    for (int e = 0; e < FIELDS; ++e) {
        if (e == active) draw_element_pressed(r.kit, e);
        else draw_element(r.kit, e);
    }
}

void draw_all(ProgramState& state) {
    ScreenRunner& r = runner_of(state);
    mask_opt_for_plain_screen(r.menus);
    draw_bottom_bar(r.kit);
    draw_fields(state);
    draw_element(r.kit, UNIVERSE_NAMES_DONE);
    draw_element(r.kit, UNIVERSE_NAMES_RESTORE);
    draw_menu_bar(r.kit, state);
}

void redraw(ProgramState& state) { redraw_current_screen(runner_of(state), UNIVERSE_NAMES_SCREEN, 2); }

void enter_universe_names(ProgramState& state) {
    state.screens.fresh<UniverseNames>();
    fill_from_record(state);
    draw_all(state);
}

void universe_names_text(ProgramState& state, int element, int, TextStyle& style, std::string& text) {
    UniverseNames& n = names_of(state);
    if (element < FIELDS) {
        style = TextStyle{0, 15, 0, ALIGN_LEFT, 0};
        const auto& t = n.text[static_cast<std::size_t>(element)];
        text.assign(t.data(), strnlen(t.data(), t.size()));
        // Only the drawn copy is raised to capitals. The cast to unsigned char is needed because
        // toupper is undefined for negative values.
        for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    } else if (element == UNIVERSE_NAMES_DONE || element == UNIVERSE_NAMES_RESTORE) {
        style = TextStyle{3, 0, NO_SHADOW, ALIGN_CENTRE, 0};
        text = element == UNIVERSE_NAMES_DONE ? "DONE" : "RESTORE";
    }
}

// Writes the typed texts into the universe record, saves and reloads it, and drops the typed
// copies last, since the loop still reads them. Without a universe it leaves the screen with
// nothing written.
int save_names(ProgramState& state) {
    UniverseNames& n = names_of(state);
    if (!state.universe) return UNIVERSE_NAMES_RESULT;
    for (int k = 0; k < FIELDS; ++k) {
        const std::span<char> to = record_text(*state.universe, k);
        // Clearing the whole array first keeps the tail of a longer old name from showing behind a
        // shorter new one.
        std::memset(to.data(), 0, to.size());
        const auto& t = n.text[static_cast<std::size_t>(k)];
        std::memcpy(to.data(), t.data(), std::min(strnlen(t.data(), t.size()), to.size()));
    }
    save_universe(state);
    load_universe(state);
    state.screens.fresh<UniverseNames>();
    return UNIVERSE_NAMES_RESULT;
}

constexpr ScreenKeys kKeys{.help_topic = UNIVERSE_NAMES_SCREEN, .redraw = redraw};

int handle_edit_team_screen_key(ProgramState& state, int event) {
    ScreenRunner& r = runner_of(state);
    UniverseNames& n = names_of(state);
    // Enter acts on the current element, while typed characters go to the active field; moving to
    // another field therefore changes nothing until Enter is pressed there.
    if (event == 13) {
        const int e = r.runner().current_element;
        if (e >= 0 && e < FIELDS) {
            n.active = e;
            draw_fields(state);
            r.kit.screen().present_screen();
        } else if (e == UNIVERSE_NAMES_DONE) {
            draw_element_pressed(r.kit, e);
            r.kit.screen().present_screen();
            return save_names(state);
        } else if (e == UNIVERSE_NAMES_RESTORE) {
            fill_from_record(state);
            draw_all(state);
            r.kit.screen().present_screen();
        }
        return RESULT_STAY;
    }
    // Character codes end here even when the text did not change. Escape (27) and codes from 256
    // up go on to the common screen keys.
    if (event > 0 && event < 256 && event != 27) {
        auto& t = n.text[static_cast<std::size_t>(n.active)];
        if (text_entry_key(t, event, limit_of(n.active))) {
            draw_fields(state);
            r.kit.screen().present_screen();
        }
        return RESULT_STAY;
    }
    return screen_key_result(state, event, kKeys);
}

// Has to stay below g_layout: objects in one source file are initialised in order of definition,
// and this one is built from the layout.
const ScreenDescriptor g_descriptor = g_layout.descriptor(enter_universe_names, universe_names_text, handle_edit_team_screen_key);

}  // namespace

const ScreenDescriptor& universe_names_screen() { return g_descriptor; }

}  // namespace vb
