/*
 * Carries a setup run from the cleared text page to the exit status. setup_main tries to load the
 * hardware record and takes either the menu loop or the first-run sequence; both change the one
 * SetupState and end in write_hardware_config. The screens here draw on the state's page and take
 * their keys through read_setup_key. When the keys run out, that function throws SetupInputEnded,
 * which passes through setup_main and so skips the final write.
 */
#include "setup/setup.h"

#include <string>

#include "generic/hwconfig.h"
#include "setup/joystick.h"
#include "setup/sound_config.h"
#include "setup/sound_utility.h"
#include "setup/video_config.h"

namespace vb {

// Presents the page first, so what a caller has drawn is visible before the wait. An extended key
// arrives as two reads, 0 and then a scan code: 0 and 0x50 return kExtendedKey + 0x50, which keeps
// it apart from the plain key 0x50. The input may end at either read.
int read_setup_key(SetupState& state) {
    state.page.present();
    const int key = state.page.read_key();
    if (key == kNoMoreKeys) throw SetupInputEnded();
    if (key != 0) return key;
    const int scan = state.page.read_key();
    if (scan == kNoMoreKeys) throw SetupInputEnded();
    return kExtendedKey + scan;
}

void set_video_mode(SetupState& state, int mode) {
    (void)mode;  // the only mode set is 3, the 80 x 25 colour text page
    auto& bytes = state.page.bytes();
    // The page holds pairs of character and attribute; 0x07 is light grey on black.
    for (int i = 0; i < TextPage::kBytes; i += 2) {
        bytes[i] = ' ';
        bytes[i + 1] = 0x07;
    }
    state.page.set_cursor(0, 0);
    state.page.set_cursor_shape(6, 7);
}

void reset_text_attributes(SetupState& state) {
    VideoHardware& v = state.video;
    (void)v.in(0x3DA);  // resets the attribute controller's flip-flop
    // Port 0x3C0 takes an index and its data in turn, which is why the flip-flop is reset first.
    // Index 0x10 is the mode control register. An index written without bit 0x20 blanks the
    // display, so the last write of 0x20 is needed to bring the picture back.
    v.out(0x3C0, 0x10);
    v.out(0x3C0, 0x04);  // blinking off
    v.out(0x3C0, 0x20);  // display on again
    v.out(0x3D4, 0x0A);
    v.out(0x3D5, 0x2B);  // cursor start line with the cursor-off bit
    // Gives the page the same start line as the register, 0x20 for cursor off plus 0x0B, and keeps
    // its end line.
    state.page.set_cursor_shape(0x2B, state.page.cursor_shape_end());
}

void set_text_cursor(SetupState& state, int column, int row) { state.page.set_cursor(column, row); }

// top must not be negative, as it becomes an index. A selected row outside the visible ones is
// simply not highlighted, so callers scroll top to follow the selection.
void draw_list_rows(SetupState& state, const std::vector<std::string>& texts, int top, int selected,
                    int visible) {
    TextScreen& s = state.screen;
    s.draw_box(4, 6, 35, visible, 0x08, 0x1F);
    s.text_colour = 0x1F;
    for (int i = 0; i < visible && top + i < static_cast<int>(texts.size()); ++i) {
        s.set_text_position(6, 7 + i);
        s.put_text(texts[static_cast<std::size_t>(top + i)]);
        // The bar goes on after the text and changes attributes only, in columns 5 to 38.
        if (top + i == selected) {
            s.set_text_position(5, 7 + i);
            for (int c = 0; c < 34; ++c) s.put_attr_advance(0xF1);
        }
    }
    s.text_colour = 0x1E;
    // The upper mark means that rows are hidden above, the lower one that rows are hidden below.
    // Four texts in four visible rows show neither.
    if (top > 0) {
        s.set_text_position(33, 6);
        s.put_text("More");
    }
    if (top + visible < static_cast<int>(texts.size())) {
        s.set_text_position(33, 7 + visible);
        s.put_text("More");
    }
}

// Each call starts again on the first item. Escape counts only when a configuration file was
// loaded; on other runs it is ignored and the loop waits on.
std::uint16_t setup_main_menu(SetupState& state) {
    TextScreen& s = state.screen;
    s.draw_box(43, 7, 29, 6, 0x08, 0x6F);
    static constexpr const char* kHelp[] = {"Please select configuration", "item from this list. Use",
                                            "the arrows to change the",     "selection, and then press",
                                            "<ENTER> to select that",       "item."};
    s.text_colour = 0x6F;
    for (int i = 0; i < 6; ++i) {
        s.set_text_position(45, 8 + i);
        s.put_text(kHelp[i]);
    }
    const std::vector<std::string> items(kMainMenuTexts, kMainMenuTexts + kMainMenuItems);
    constexpr int kVisible = 4;
    int selected = 0, top = 0;
    draw_list_rows(state, items, top, selected, kVisible);
    for (;;) {
        const int key = read_setup_key(state);
        bool moved = false;
        if (key == kExtendedKey + textkeys::UP && selected > 0) {
            --selected;
            if (selected < top) top = selected;
            moved = true;
        } else if (key == kExtendedKey + textkeys::DOWN && selected < kMainMenuItems - 1) {
            ++selected;
            // Scrolls just far enough to make the selection the last visible row. With four items
            // and four rows top stays 0.
            if (selected >= top + kVisible) top = selected - kVisible + 1;
            moved = true;
        } else if (key == textkeys::ENTER) {
            return static_cast<std::uint16_t>(selected);
        } else if (key == textkeys::ESCAPE && state.config_existed) {
            return kMenuEscape;
        }
        if (moved) draw_list_rows(state, items, top, selected, kVisible);
    }
}

bool write_hardware_config(SetupState& state) {
    if (save_hardware_config(state.dir / HARDWARE_CONFIG_FILE, state.config)) return true;
    // The choices made are lost: say so rather than leave as if it worked.
    TextScreen& s = state.screen;
    s.restore_text_screen();
    s.draw_box(13, 10, 50, 2, 0, 0x4F);
    s.text_colour = 0x4F;
    const std::string line = "Unable to write the file vintage.cfg";
    // Centres the text around column 39: its 36 characters start at 21.
    s.set_text_position(39 - static_cast<int>(line.size()) / 2, 11);
    s.put_text(line);
    s.set_text_position(27, 12);
    s.put_text("Press a key to leave setup");
    // If the keys have run out, this throws and the caller gets no false.
    read_setup_key(state);
    return false;
}

namespace {

// The sound configuration on setup's own page, over the program's directory.
bool configure_sound(SetupState& state) {
    // Both callers drop the result, so a failed sound configuration does not change the exit
    // status.
    SoundEnvironment env = process_sound_environment();
    env.dir = state.dir;
    return run_sound_utility(state.page, state.audio, env);
}

}  // namespace

bool run_setup_first_time(SetupState& state) {
    configure_video(state);
    state.config.cd_audio = state.cd_audio_default;
    // Without a driver catalogue the sound configuration has shown its error
    // box; the video choice is kept and written all the same.
    (void)configure_sound(state);
    calibrate_joysticks(state);
    // The write comes last, so a run whose keys end in an earlier step never reaches it.
    return write_hardware_config(state);
}

namespace {

// vintage.cfg read as a byte image; false when it cannot be opened. A short
// file fills only the bytes it has.
bool read_existing_config(SetupState& state) {
    // Starting from a fresh record gives the bytes a short file lacks their defaults, and gives a
    // first run a default record to fill in.
    state.config = HardwareConfig{};
    return load_hardware_config(state.dir / HARDWARE_CONFIG_FILE, state.config);
}

}  // namespace

int setup_main(SetupState& state) {
    set_video_mode(state, 3);
    reset_text_attributes(state);
    set_text_cursor(state, 1, 24);
    state.screen.set_text_position(1, 24);
    state.screen.text_colour = 0x07;
    state.screen.put_text(" ");
    state.screen.text_colour = 0x7F;
    state.screen.init_text_screen();
    bool written = true;
    if (read_existing_config(state)) {
        state.config_existed = true;
        for (;;) {
            // Drawn again on each round, since the configuration screens use the same page.
            state.screen.init_text_screen();
            const std::uint16_t item = setup_main_menu(state);
            if (item == 0) configure_video(state);
            else if (item == 1) (void)configure_sound(state);
            else if (item == 2) calibrate_joysticks(state);
            else break;
        }
        // DONE and Escape both leave the loop for this write, so Escape keeps the changes made.
        written = write_hardware_config(state);
    } else {
        written = run_setup_first_time(state);
    }
    set_video_mode(state, 3);
    // No key is read after the page is cleared, so it has to be presented here.
    state.page.present();
    return written ? 0 : 1;
}

}  // namespace vb
