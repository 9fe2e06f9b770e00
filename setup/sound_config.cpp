// The sound configuration utility: its menu, the configuration of one driver
// (automatic or manual), the driver tests and the INI files DIG.INI and
// MDI.INI.
#include "setup/sound_config.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "platform/dosfs.h"
#include "platform/sdl_backend.h"
#include "setup/sound_utility.h"

namespace vb {

namespace {

constexpr std::size_t kMaxTestFileBytes = 16u << 20;

// The window kit's screen around the utility: the status row, the title rows.
void draw_utility_frame(WindowKit& kit) {
    kit.set_window_cursor(0, 24);
    kit.window_printf("%F Audio Interface Library                 Version %s of %s", 0x71, "3.03", "18-Jun-95");
    kit.put_cell(79, 24, ' ', 0x71);
    kit.set_window_cursor(0, 0);
    kit.window_printf("%F Sound Configuration Utility                                                    ", 0x71);
    kit.window_printf("%F Digital audio and MIDI music drivers: the computer's own sound output          ", 0x71);
}

// Resolves the DOS-style name against env.dir and reads the whole file. A missing file, one over
// the limit or a failed read gives nullopt, on which the players return without sound; an empty
// file is no failure and gives an empty vector.
std::optional<std::vector<std::uint8_t>> read_test_file(const SoundSetup& s, std::string_view name) {
    const std::filesystem::path path = resolve_dos_path(s.env.dir, name);
    if (path.empty() || !regular_file_exists(path)) return std::nullopt;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxTestFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // A file that shrank after its size was taken ends in a short read, which fails the stream, so
    // no half-filled buffer is returned.
    if (!in || (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))))
        return std::nullopt;
    return bytes;
}

// Runs a menu-like dialog to its end: the chosen field, or 0 when cancelled
// (Escape, or the Escape field chosen). The window stays open.
int run_to_choice(SoundSetup& s) {
    int result = 0;
    // A positive result means the dialog goes on, so it is run again; a negative one ends it as
    // cancelled.
    do result = s.dialogs.run_dialog();
    while (result > 0);
    const int chosen = s.kit.dialog.chosen;
    if (result < 0 || chosen == s.kit.dialog.escape_field) return 0;
    return chosen;
}

void show_library_error(SoundSetup& s) {
    s.dialogs.last_error_text = s.ail.AIL_last_error();
    s.dialogs.show_error_box(4);
}

// Installs the digital driver from DIG.INI, not from the entry in memory, so the file must be
// written first and what is heard comes from the saved settings. A step that fails just returns;
// the dialog still asks the user, who can answer Cancel.
void play_test_sample(SoundSetup& s, std::string_view file) {
    AudioLibrary& ail = s.ail;
    ail.AIL_set_preference(8, 1);
    ail.AIL_set_preference(7, 0);
    ail.AIL_set_preference(9, 1);
    if (!ail.AIL_install_DIG_INI()) return;
    if (!ail.AIL_allocate_sample_handle()) return;
    ail.AIL_init_sample();
    const auto data = read_test_file(s, file);
    if (!data) return;
    ail.AIL_set_sample_address(*data);
    ail.AIL_set_sample_loop_count(0);
    ail.AIL_set_sample_playback_rate(22050);
    ail.AIL_set_sample_volume(120);
    ail.AIL_start_sample();
}

void stop_test_sample(SoundSetup& s) {
    s.ail.AIL_stop_sample();
}

// The music driver as MDI.INI now names it, so that the test plays what was
// written.
bool start_midi_driver(SoundSetup& s) {
    s.ail.AIL_startup();
    return s.ail.AIL_install_MDI_INI();
}

void play_test_sequence(SoundSetup& s, std::string_view file) {
    AudioLibrary& ail = s.ail;
    if (!ail.AIL_allocate_sequence_handle()) return;
    const auto data = read_test_file(s, file);
    if (!data) return;
    if (!ail.AIL_init_sequence(*data, 0)) return;
    ail.AIL_set_sequence_loop_count(0);
    ail.AIL_start_sequence();
}

void stop_test_sequence(SoundSetup& s) {
    s.ail.AIL_stop_sequence();
}

// Chooses the library call by the file's type bit, so e.file must be set. Callers pair a null io
// with preference 17 at 1, and pass the manual settings with preference 17 at 0.
bool install_entry(SoundSetup& s, const DriverEntry& e, const IoParameters* io) {
    const std::vector<std::uint8_t>& image = e.file->image;
    return e.file->type & DRIVER_TYPE_MIDI ? s.ail.AIL_install_MDI_driver_image(image, io)
                                           : s.ail.AIL_install_DIG_driver_image(image, io);
}

}  // namespace

// Opens its own page and sound device and keeps both alive until the utility returns. Without a
// terminal it runs on a headless page; without a device the null pointer is passed on and the
// error text is dropped.
bool run_sound_configuration() {
    std::unique_ptr<TextPage> page = open_terminal_text_page();
    if (!page) page = std::make_unique<HeadlessTextPage>();
    std::string error;
    std::unique_ptr<Audio> audio = open_sdl_audio(error);
    return run_sound_utility(*page, audio.get(), process_sound_environment());
}

bool run_sound_configuration(TextPage& page, Audio* audio) {
    return run_sound_utility(page, audio, process_sound_environment());
}

bool run_sound_utility(TextPage& page, Audio* audio, const SoundEnvironment& env) {
    WindowKit kit(page);
    AudioLibrary ail(audio, env.dir);
    // Holds references to kit and ail, so it is declared after both and destroyed before them.
    SoundSetup setup(kit, ail, env);
    return run_sound_utility(setup);
}

bool run_sound_utility(SoundSetup& s) {
    s.kit.init_window_kit();
    // The library is serviced while the window kit waits for a key, so a test can go on during its
    // dialog. The lambda holds s by reference, so it is removed again before this returns.
    s.kit.while_waiting = [&s] { s.ail.service(); };
    draw_utility_frame(s.kit);
    s.ail.AIL_startup();
    // Without a catalogue the error box has been shown; the utility ends
    // there and gives the screen back, and the caller goes on.
    const bool catalogue = read_driver_list(s);
    if (catalogue) {
        s.midi_selection = -1;
        s.midi_top = 0;
        s.digital_selection = -1;
        s.digital_top = 0;
        for (;;) {
            // The menu is rebuilt on every pass, so its status lines follow what the last action
            // wrote or deleted. Values other than 1 to 4 leave the loop.
            const int choice = sound_options_menu(s);
            if (choice == 1) configure_driver(s, DRIVER_TYPE_MIDI);
            else if (choice == 2) configure_driver(s, DRIVER_TYPE_DIGITAL);
            else if (choice == 3) delete_driver_ini(s, "MDI.INI");
            else if (choice == 4) delete_driver_ini(s, "DIG.INI");
            else break;
        }
    }
    s.ail.AIL_shutdown();
    s.kit.while_waiting = nullptr;
    s.kit.shutdown_window_kit();
    s.kit.page().present();
    return catalogue;
}

// Turns the chosen field into an action: 1 or 2 to configure music or digital, 3 or 4 to remove
// them, 6 to leave. The INI files are read anew at each call, and one that cannot be read shows as
// None.
int sound_options_menu(SoundSetup& s) {
    s.mdi_ini_read = s.ail.AIL_API_read_INI("MDI.INI", s.mdi_ini);
    s.dig_ini_read = s.ail.AIL_API_read_INI("DIG.INI", s.dig_ini);
    const bool midi = s.catalogue.midi_count > 0;
    const bool digital = s.catalogue.digital_count > 0;

    std::string status = "[CJ][TT]Current Sound Configuration[ET]\n";
    if (midi) {
        if (digital) status += "   ";
        status += "MIDI music: " + (s.mdi_ini_read ? s.mdi_ini.device_name : std::string("None"));
        if (digital) status += "\n";
    }
    if (digital) status += "Digital audio: " + (s.dig_ini_read ? s.dig_ini.device_name : std::string("None"));
    s.kit.dialog = DialogState{};
    const bool status_open = s.dialogs.render_markup(-1, 5, status, STYLE_MAGENTA);

    const bool both = midi && digital;
    std::string menu = both ? "[ES05]" : "[ES03]";
    menu += "[CJ][TT]Sound Configuration Options[ET]\n";
    // Maps field numbers to actions. Slot 0 is a filler because fields start at 1, so the vector's
    // size is the next free number. With both kinds it ends as {0, 1, 2, 3, 4, 5}; with digital
    // drivers alone as {0, 2, 4, 5}, so field 2 there means action 4.
    std::vector<int> meaning{0};
    auto item = [&](int what, const char* text) {
        char number[16];
        std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(meaning.size()));
        menu += std::string("[LJ][FD0") + number + text;
        meaning.push_back(what);
    };
    if (midi) item(1, "][BT43] `Select and configure MIDI music driver    \n");
    if (digital) item(2, "][BT43] `Select and configure digital audio driver \n");
    if (midi) item(3, "][BT43] `No MIDI music                             \n");
    if (digital) item(4, "][BT43] `No digital audio                          \n");
    // Done has its number written out: 5 after four items, 3 after two. It must equal the index
    // its meaning gets in the next push, and match the [ES..] tag above, so an added item changes
    // these together.
    menu += both ? "[LJ][FD05][BT43] `Done                                      "
                 : "[LJ][FD03][BT43] `Done                                      ";
    meaning.push_back(5);

    s.kit.dialog = DialogState{};
    // Stays 6 when the menu window cannot be opened or the menu is cancelled, so the caller's loop
    // ends instead of asking again.
    int choice = 6;
    if (s.dialogs.render_markup(-1, 14, menu, STYLE_BLUE)) {
        s.kit.dialog.focused = s.menu_focus >= 1 && s.menu_focus < static_cast<int>(meaning.size()) ? s.menu_focus : 1;
        const int chosen = run_to_choice(s);
        s.menu_focus = s.kit.dialog.focused;
        s.kit.close_window();
        if (chosen >= 1 && chosen < static_cast<int>(meaning.size())) choice = meaning[static_cast<std::size_t>(chosen)];
        if (choice == 5) choice = 6;
    }
    if (status_open) s.kit.close_window();
    return choice;
}

// Returns 1 for automatic, 2 for manual, 3 for another driver, 4 for help. Escape and a window
// that cannot be opened both count as 3, which takes configure_driver back to its list without an
// install.
int driver_options_menu(SoundSetup& s, const DriverEntry& entry) {
    const std::string text =
        "[ES03][CJ][TT]" + entry.name + "[ET]\n" +
        "[LJ][FD01][MD02][MU01][BT57] `Attempt to configure sound driver automatically         \n"
        "[LJ][FD02][MD03][MU01][BT57] `Skip auto-detection and configure sound driver manually \n"
        "[LJ][FD03][MD04][MU02][BT57] `Select a different sound driver                         \n"
        "[LJ][FD04][MD04][MU03][BT57] `Help                                                    ";
    s.kit.dialog = DialogState{};
    if (!s.dialogs.render_markup(-1, -1, text, STYLE_BLUE)) return 3;
    s.kit.dialog.focused = 1;
    const int chosen = run_to_choice(s);
    s.kit.close_window();
    return chosen == 0 ? 3 : chosen;
}

void show_detection_help(SoundSetup& s) {
    const std::string text =
        "[ES01][CJ][TT]Sound Card Detection[ET]\n"
        "\n"
        "You should select the 'Skip auto-detection and configure sound driver\n"
        "manually' option if you know that your PC contains peripherals which\n"
        "are likely to conflict with your sound card's factory default I/O\n"
        "settings.  This option will allow you to enter your sound card's I/O\n"
        "parameters manually, which can also be necessary if the 'Attempt to \n"
        "configure sound driver automatically' option fails to detect your\n"
        "sound card properly.\n"
        "\n"
        "In most cases, you should try the 'Attempt to configure sound driver \n"
        "automatically' option first.  If your PC locks up, or if the message\n"
        "'Sound hardware not found' appears, you wll need to use the 'Skip\n"
        "auto-detection and configure sound driver manually' option instead."
        " \n\n"
        "[CJ][FD01][BT04] `OK ";
    s.kit.dialog = DialogState{};
    if (!s.dialogs.render_markup(-1, -1, text, STYLE_BLUE)) return;
    s.kit.dialog.focused = 1;
    run_to_choice(s);
    s.kit.close_window();
}

// Loops between the driver list and one driver's options until the list is cancelled or a driver
// has been installed and tested. The selection and top references point into the setup, so the
// positions outlast the call, separately for music and digital drivers.
void configure_driver(SoundSetup& s, std::uint32_t type) {
    const bool midi = type == DRIVER_TYPE_MIDI;
    int& selection = midi ? s.midi_selection : s.digital_selection;
    int& top = midi ? s.midi_top : s.digital_top;
    const char* title = midi ? "Available MIDI Drivers" : "Available Digital Audio Drivers";
    for (;;) {
        DriverEntry* entry = choose_driver(s, title, type, selection, top);
        if (!entry) return;
        bool installed = false;
        if (entry->flags & ENTRY_NO_IO) {
            s.ail.AIL_set_preference(17, 1);
            installed = install_entry(s, *entry, nullptr);
            if (!installed) {
                show_library_error(s);
                continue;
            }
        } else {
            bool another = false;
            while (!installed && !another) {
                switch (driver_options_menu(s, *entry)) {
                case 1:
                    s.ail.AIL_set_preference(17, 1);
                    installed = install_entry(s, *entry, nullptr);
                    if (!installed) show_library_error(s);
                    break;
                case 2:
                    // Zero means there is nothing to install. The break leaves the switch, not the
                    // while, so the options menu comes back.
                    if (configure_manually(s, *entry) == 0) break;
                    s.ail.AIL_set_preference(17, 0);
                    installed = install_entry(s, *entry, &entry->io);
                    if (!installed) show_library_error(s);
                    break;
                case 4:
                    show_detection_help(s);
                    break;
                default:
                    another = true;
                    break;
                }
            }
            if (another) continue;
        }
        // The settings the library ended up with are copied before the test, because
        // driver_ini_text writes entry.used and not entry.io.
        entry->used = s.ail.last_io();
        test_sound_driver(s, *entry);
        return;
    }
}

// Saves first and asks afterwards: the INI file is written, the test plays from it, and the answer
// decides whether it stays. Cancelling deletes the file, so that kind is then unconfigured, not
// back at its earlier settings.
void test_sound_driver(SoundSetup& s, DriverEntry& entry) {
    const bool midi = (entry.file->type & DRIVER_TYPE_MIDI) != 0;
    const std::string text =
        "[CJ][TT]" + entry.name + "[ET]\n\n" + "[CJ]Device detected successfully.\n\n" +
        (midi ? "[CJ]You will now hear a music test. \n\n" : "[CJ]You will now hear a test sound. \n\n") +
        "[CJ]Select 'OK' to save your new " + (midi ? "MIDI music " : "digital audio ") + "configuration and \n" +
        "[CJ]return to the main menu.\n\n" + "[CJ]If you do not hear anything, check your volume\n" +
        "[CJ]level and your cables. \n\n" + "[CJ]Select 'Cancel' if the sound does not play.\n\n" +
        "[CJ][FD01][BT04] `OK " + "[FD02][BT07] `Cancel";
    s.kit.dialog = DialogState{};
    const bool open = s.dialogs.render_markup(-1, -1, text, STYLE_BLUE);
    s.kit.dialog.focused = 1;
    const char* ini = midi ? "MDI.INI" : "DIG.INI";
    // A failed write has been reported; the test goes on with what is on disk.
    write_driver_ini(s, entry, ini);
    if (midi) {
        if (start_midi_driver(s)) play_test_sequence(s, "test.xmi");
    } else {
        play_test_sample(s, "test.wav");
    }
    // Escape stands for field 2, Cancel. Unlike the menus, this text carries no [ES..] tag, so the
    // field is set by hand and put back to 0 below.
    s.kit.dialog.escape_field = 2;
    // With no window nobody can confirm the sound, so the preset -1 counts as Cancel and the file
    // just written is removed.
    int result = -1;
    if (open) {
        do result = s.dialogs.run_dialog();
        while (result > 0);
    }
    if (midi) stop_test_sequence(s);
    else stop_test_sample(s);
    const bool cancelled = result < 0 || s.kit.dialog.chosen == 2;
    s.kit.dialog.escape_field = 0;
    if (cancelled) delete_driver_ini(s, ini);
    if (open) s.kit.close_window();
}

std::string driver_ini_text(const DriverEntry& entry) {
    const IoParameters& io = entry.used;
    char line[160];
    std::string t = ";\n;Audio Interface Library V3.03 of 18-Jun-95\n;\n\n";
    t += "DEVICE      " + entry.name + "\n";
    t += "DRIVER      " + entry.file->file_name + "\n";
    // -1 stays a decimal -1; other addresses are hexadecimal with a trailing h, so 544 gives 220h.
    // The cast to 16 bits keeps a negative value to four digits: -2 would give FFFEh.
    if (io.io_address == -1) std::snprintf(line, sizeof line, "IO_ADDR     -1\n");
    else std::snprintf(line, sizeof line, "IO_ADDR     %Xh\n", static_cast<unsigned>(static_cast<std::uint16_t>(io.io_address)));
    t += line;
    std::snprintf(line, sizeof line, "IRQ         %d\nDMA_8_BIT   %d\nDMA_16_BIT  %d\n", io.irq, io.dma_8_bit,
                  io.dma_16_bit);
    t += line;
    return t;
}

bool write_driver_ini(SoundSetup& s, const DriverEntry& entry, std::string_view file_name) {
    const std::string text = driver_ini_text(entry);
    const std::filesystem::path path = resolve_dos_path(s.env.dir, file_name);
    // Written whole through a temporary file, so a failed write leaves the
    // old file; a failure of either kind is reported.
    if (path.empty() ||
        !write_file_atomic(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()))) {
        s.dialogs.show_error_box(5);
        return false;
    }
    return true;
}

void delete_driver_ini(const SoundSetup& s, std::string_view file_name) {
    // Each matching directory entry is removed, so dig.ini and DIG.INI both go where the file
    // system tells them apart. Removal errors land in ec and are dropped, and the loop goes on.
    for (const std::string& name : find_dos_entries(s.env.dir, file_name)) {
        std::error_code ec;
        std::filesystem::remove(s.env.dir / name, ec);
    }
}

}  // namespace vb
