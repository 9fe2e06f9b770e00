// The driver catalogue (the driver files of the current directory, described
// by AILDRVR.LST), the driver list dialog, and the hardware settings: the
// BLASTER variable, a driver's built-in configuration and the manual steps.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/dosfs.h"
#include "setup/sound_utility.h"

namespace vb {

namespace {

// Builds a catalogue of driver files, lets the user pick an entry, and fills in its hardware
// settings. A scan turns matching files into DriverFile records, apply_driver_list then makes
// entries that point at those records and runs the list's directives on them, so the scan has to
// come first. choose_driver shows the entries of one type and returns the picked one, whose
// settings configure_manually then edits in place. In those settings -1 means that the value is
// not asked for and -2 that it is not known yet. The entries, files and dialog state are shared
// through SoundSetup.
constexpr std::size_t kMaxDriverFileBytes = 1 << 20;
constexpr std::size_t kLineChars = 79;

// Changes only the letters a to z and does not depend on the locale, so bytes above 0x7F in a name
// stay as they are and compare exactly.
std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// Used for directives with an argument behind them. A prefix ending in a space, such as ".E ",
// does not match the bare directive, because apply_driver_list has already trimmed trailing
// blanks.
bool begins_blind(std::string_view line, std::string_view prefix) {
    return line.size() >= prefix.size() && upper(line.substr(0, prefix.size())) == upper(prefix);
}

bool equals_blind(std::string_view a, std::string_view b) {
    return a.size() == b.size() && upper(a) == upper(b);
}

// The lines of a text file as the list reader takes them: at most 79
// characters each (the rest of a longer line comes as a line of its own); a
// last line without a line end is not used.
class LineReader {
public:
    explicit LineReader(std::string text) : text_(std::move(text)) {}
    // A line of 100 characters comes as 79 and then 21. A line of exactly 79 followed by a line
    // end comes whole, and its line end is consumed with it, so no empty line follows. Only "\n"
    // ends a line, so the "\r" of a DOS text stays in the result until the caller trims it.
    bool next(std::string& line) {
        if (at_ >= text_.size()) return false;
        std::size_t n = 0;
        while (n < kLineChars && at_ + n < text_.size() && text_[at_ + n] != '\n') ++n;
        const bool ended = at_ + n < text_.size() && text_[at_ + n] == '\n';
        if (!ended && at_ + n >= text_.size()) {
            at_ = text_.size();
            return false;
        }
        line.assign(text_, at_, n);
        at_ += n + (ended ? 1 : 0);
        return true;
    }

private:
    std::string text_;
    std::size_t at_ = 0;
};

// An empty path counts as a missing file, which is what on_drive_c hands over when no drive C is
// configured. A file that exists but is empty gives an empty string, not nullopt.
std::optional<std::string> read_text_file(const std::filesystem::path& path) {
    if (path.empty() || !regular_file_exists(path)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return text;
}

// The size is checked before the buffer is allocated, and a file that yields fewer bytes than its
// stated size is refused as a whole, so an image is never half filled. A file of zero bytes gives
// an empty image.
std::optional<std::vector<std::uint8_t>> read_driver_bytes(const std::filesystem::path& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxDriverFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return std::nullopt;
    return bytes;
}

// Lowest byte first: 03 01 00 00 reads as 0x103. An image that ends before at + 4 reads as 0,
// which lets make_driver_file ask for the version without a size check of its own.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    if (b.size() < at + 4) return 0;
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::string cut(std::string s, std::size_t n) {
    if (s.size() > n) s.resize(n);
    return s;
}

// The entry is allocated on its own, so the returned reference stays valid when the vector grows.
// It borrows the file, which must outlive it. Setting listed keeps the second pass of
// apply_driver_list from adding the file again, though two sections naming one file still make two
// entries.
DriverEntry& add_entry(DriverCatalogue& c, DriverFile& file) {
    auto e = std::make_unique<DriverEntry>();
    e->file = &file;
    e->io = IoParameters::all(-2);
    e->name = file.display_name;
    file.listed = true;
    c.entries.push_back(std::move(e));
    return *c.entries.back();
}

bool all_minus_one(const IoParameters& io) {
    return io.io_address == -1 && io.irq == -1 && io.dma_8_bit == -1 && io.dma_16_bit == -1;
}

// An environment without a lookup function behaves as if no variable were set. A variable set to
// an empty text still counts as present.
std::optional<std::string> variable(const SoundEnvironment& env, const std::string& name) {
    return env.variable ? env.variable(name) : std::nullopt;
}

std::filesystem::path on_drive_c(const SoundEnvironment& env, std::string_view name) {
    if (env.drive_c.empty()) return {};
    return resolve_dos_path(env.drive_c, name);
}

// One directive line of the list file on the current entry.
void apply_directive(SoundSetup& s, DriverEntry& e, const std::string& line, LineReader& reader) {
    // The line comes in trimmed; the reader is passed along because .NAME and .SPECIAL_TEXT
    // consume the lines after them. The first matching branch wins and an unknown line does
    // nothing. Flags are only added here, so one failed condition marks the entry whatever later
    // directives find. The .IO directives overwrite each other, so their order in the list
    // matters: .IOL after .IOB removes the 16-bit channel, while .IOB after .IOL puts it back.
    const SoundEnvironment& env = s.env;
    auto rest = [&line](std::size_t n) { return line.substr(std::min(n, line.size())); };
    // False both when BLASTER is missing and when its type is not accepted. A BLASTER text without
    // a T setting has type 1, so it passes .T1.
    auto blaster_type = [&env](auto accept) {
        BlasterSettings b;
        return parse_blaster(env, b) && accept(b.t);
    };
    if (equals_blind(line, ".HIGH_DMA_PAIRS")) {
        e.flags |= ENTRY_HIGH_DMA_PAIRS;
    } else if (begins_blind(line, ".E ")) {
        if (!variable(env, rest(3))) e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".C ")) {
        if (!file_contains_text(on_drive_c(env, "CONFIG.SYS"), rest(3))) e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".A ")) {
        if (!file_contains_text(on_drive_c(env, "AUTOEXEC.BAT"), rest(3))) e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".NE ")) {
        if (variable(env, rest(4))) e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".NC ")) {
        if (file_contains_text(on_drive_c(env, "CONFIG.SYS"), rest(4))) e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".NA ")) {
        if (file_contains_text(on_drive_c(env, "AUTOEXEC.BAT"), rest(4))) e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".ND")) {
        e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".T1")) {
        if (!blaster_type([](int t) { return t == 1 || t == 3; })) e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".T2")) {
        if (!blaster_type([](int t) { return t == 2 || t == 4 || t == 5; })) e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".T3")) {
        if (!blaster_type([](int t) { return t >= 6; })) e.flags |= ENTRY_NOT_RECOMMENDED;
    } else if (begins_blind(line, ".IOB")) {
        BlasterSettings b;
        // Without BLASTER the entry keeps the values it had. A setting that is absent from the
        // variable arrives as -1, so configure_manually will not ask for it.
        if (parse_blaster(env, b)) {
            e.io.io_address = static_cast<std::int16_t>(b.a);
            e.io.irq = static_cast<std::int16_t>(b.i);
            e.io.dma_8_bit = static_cast<std::int16_t>(b.d);
            e.io.dma_16_bit = static_cast<std::int16_t>(b.h);
        }
    } else if (begins_blind(line, ".IOD")) {
        IoParameters io = e.io;
        // ENTRY_NO_IO is set when the driver offers no built-in configuration, and also when the
        // one it offers has -1 in all four values, since no step would then have anything to ask.
        if (!driver_default_config(s.ail, io, *e.file)) {
            e.flags |= ENTRY_NO_IO;
        } else {
            e.io = io;
            if (all_minus_one(io)) e.flags |= ENTRY_NO_IO;
        }
    } else if (begins_blind(line, ".ION")) {
        e.flags |= ENTRY_NO_IO;
    } else if (begins_blind(line, ".IOA")) {
        e.io.irq = e.io.dma_8_bit = e.io.dma_16_bit = -1;
    } else if (begins_blind(line, ".IOL")) {
        e.io.dma_16_bit = -1;
    } else if (equals_blind(line, ".NAME")) {
        std::string name;
        // The next line is taken as the name whatever it looks like, even if it starts with "[" or
        // ";". At the end of the list the entry keeps the name from its driver file.
        if (reader.next(name)) {
            trim_trailing_space(name);
            e.name = cut(name, kDriverNameLimit);
        }
    } else if (equals_blind(line, ".SPECIAL_TEXT")) {
        e.special_lines = 0;
        std::string text;
        // The count is tested before the read, so after kSpecialLines lines nothing more is
        // consumed. The end marker then goes back to apply_driver_list as an ordinary line, where
        // it matches no directive.
        for (int i = 0; i < kSpecialLines && reader.next(text); ++i) {
            trim_trailing_space(text);
            if (equals_blind(text, ".END_SPECIAL_TEXT")) break;
            e.special[static_cast<std::size_t>(e.special_lines++)] = special_text_line(text);
        }
    }
}

}  // namespace

SoundEnvironment process_sound_environment() {
    SoundEnvironment env;
    std::error_code ec;
    env.dir = std::filesystem::current_path(ec);
    // The value is copied into a string at once, because the pointer from getenv may stop being
    // valid when the environment changes. If the current directory cannot be determined, dir is an
    // empty path.
    env.variable = [](const std::string& name) -> std::optional<std::string> {
        const char* v = std::getenv(name.c_str());
        if (!v) return std::nullopt;
        return std::string(v);
    };
    return env;
}

// The test against '\0' is needed because strchr also finds the terminating zero of its search
// string, so a zero byte would otherwise pass for a blank.
void trim_trailing_space(std::string& line) {
    while (!line.empty() && std::strchr(" \t\r\n\v\f", line.back()) && line.back() != '\0') line.pop_back();
}

// Every line gets the same width, with one blank as left margin: longer text is cut and shorter
// text is padded with spaces.
std::string special_text_line(std::string_view line) {
    std::string s = " " + std::string(line);
    s.resize(kSpecialWidth, ' ');
    return s;
}

// Compares piece by piece as LineReader delivers them, ignoring case. A file that cannot be read
// counts as not containing the text, so .C and .A then mark the entry and .NC and .NA do not.
bool file_contains_text(const std::filesystem::path& path, std::string_view text) {
    const auto contents = read_text_file(path);
    if (!contents) return false;
    const std::string wanted = upper(text);
    LineReader reader(*contents);
    std::string line;
    while (reader.next(line))
        if (upper(line).find(wanted) != std::string::npos) return true;
    return false;
}

DriverFile make_driver_file(std::string_view name, std::vector<std::uint8_t> bytes) {
    DriverFile f;
    f.file_name = upper(name);
    f.image = std::move(bytes);
    // The bytes have been moved into f.image, so from here on the parameter must not be used; this
    // reference is the only view of the image.
    const std::vector<std::uint8_t>& image = f.image;
    // An image too short for the header's device name is named by its file
    // name, and one too short for the signature is of no type.
    if (le32(image, DRIVER_VERSION_OFFSET) >= DRIVER_VERSION && image.size() > DRIVER_NAME_OFFSET) {
        const auto* text = reinterpret_cast<const char*>(image.data() + DRIVER_NAME_OFFSET);
        // strnlen stops at the end of the image, so a name without a terminating zero cannot lead
        // the read past the buffer.
        std::string name(text, strnlen(text, image.size() - DRIVER_NAME_OFFSET));
        // A control character ends the name too: the name becomes a line of
        // the INI file.
        const auto control = std::find_if(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
        name.erase(control, name.end());
        f.display_name = cut(std::move(name), kDriverNameLimit);
    } else {
        f.display_name = cut(f.file_name, kDriverNameLimit);
    }
    // The type comes from the first seven bytes alone, not from the file's extension. With any
    // other signature it keeps its default.
    if (image.size() >= 7) {
        const std::string signature = upper(std::string_view(reinterpret_cast<const char*>(image.data()), 7));
        if (signature == "AIL3MDI") f.type = DRIVER_TYPE_MIDI;
        else if (signature == "AIL3DIG") f.type = DRIVER_TYPE_DIGITAL;
    }
    return f;
}

// Appends to the catalogue without clearing it, so it can be called once per pattern; the result
// counts only the files added by this call.
int scan_driver_files(SoundSetup& s, std::string_view pattern) {
    int found = 0;
    // The directory's files in name order (the host lists them in no fixed
    // order); a file that cannot be read is left out.
    for (const std::string& name : find_dos_entries(s.env.dir, pattern)) {
        auto bytes = read_driver_bytes(s.env.dir / name);
        if (!bytes) continue;
        auto f = std::make_unique<DriverFile>(make_driver_file(name, std::move(*bytes)));
        s.catalogue.files.push_back(std::move(f));
        ++found;
    }
    return found;
}

void apply_driver_list(SoundSetup& s, std::string text) {
    DriverCatalogue& c = s.catalogue;
    // Starting from no entries and no listed marks makes it possible to apply a list again to the
    // same files. Pointers to earlier entries become invalid here.
    c.entries.clear();
    for (auto& f : c.files) f->listed = false;
    LineReader reader(std::move(text));
    DriverEntry* current = nullptr;
    std::string line;
    while (reader.next(line)) {
        trim_trailing_space(line);
        if (line.empty() || line[0] == ';') continue;
        if (line[0] == '[') {
            // A section without "]" names the rest of its line.
            const std::size_t close = line.find(']');
            // For "[SB16.DIG]" the bracket is found at position 9, so the 8 characters from
            // position 1 are the name. Whatever follows the bracket is ignored.
            const std::string name = line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
            // Cleared before the search, so that the directives of a section whose file is not
            // present are skipped instead of landing on the previous entry.
            current = nullptr;
            for (auto& f : c.files) {
                if (equals_blind(f->file_name, name)) {
                    current = &add_entry(c, *f);
                    break;
                }
            }
            continue;
        }
        if (current) apply_directive(s, *current, line, reader);
    }
    // Files the list did not name follow after the listed ones, except those whose name begins
    // with NULL. They are marked as not recommended, so choose_driver does not preselect them
    // unless the INI names them. Their settings come from the driver itself; where it has none,
    // the -2 values stay.
    for (auto& f : c.files) {
        if (f->listed || begins_blind(f->file_name, "NULL")) continue;
        DriverEntry& e = add_entry(c, *f);
        e.flags |= ENTRY_NOT_RECOMMENDED;
        if (!driver_default_config(s.ail, e.io, *f)) e.flags |= ENTRY_NO_IO;
    }
}

bool read_driver_list(SoundSetup& s) {
    DriverCatalogue& c = s.catalogue;
    // Replacing the catalogue destroys the old files and entries, so a DriverEntry pointer kept
    // from an earlier call must not be used afterwards. When the list is missing, the files and
    // counts remain but there are no entries.
    c = DriverCatalogue{};
    c.digital_count = scan_driver_files(s, "*.dig");
    c.midi_count = scan_driver_files(s, "*.mdi");
    if (c.digital_count == 0 && c.midi_count == 0) {
        s.dialogs.show_error_box(1);
        return false;
    }
    const auto list = read_text_file(resolve_dos_path(s.env.dir, "AILDRVR.LST"));
    if (!list) {
        s.dialogs.show_error_box(2);
        return false;
    }
    apply_driver_list(s, *list);
    return true;
}

namespace {

std::string driver_list_dialog_text(std::string_view title) {
    // The nine line ends keep free the nine rows that show_special_text fills, rows 3 to 11. Below
    // them stands a frame 75 columns wide: 69 for the list, 3 for the arrows and 3 vertical lines.
    // Changing one width means changing every row.
    std::string t = "[ES02]" + std::string(9, '\n');
    auto line = [&t](unsigned char a, int n, unsigned char b, unsigned char c) {
        t.push_back(static_cast<char>(a));
        t.append(static_cast<std::size_t>(n), '\xC4');
        t.push_back(static_cast<char>(b));
        t.append(3, '\xC4');
        t.push_back(static_cast<char>(c));
        t.push_back('\n');
    };
    line(0xDA, 69, 0xC2, 0xBF);
    // A title of 20 characters gets 24 blanks in front and is then padded to 67 columns; with the
    // two blanks after [EH] that makes the 69 of the list. The title must not exceed 67 characters
    // for the frame to line up.
    const int before = std::max(0, (68 - static_cast<int>(title.size())) / 2);
    std::string centred = std::string(static_cast<std::size_t>(before), ' ') + std::string(title);
    if (centred.size() < 67) centred.resize(67, ' ');
    t += "\xB3[SH]" + centred + "[EH]  \xB3 \x18 \xB3\n";
    line(0xC3, 69, 0xC5, 0xB4);
    // Five list rows; in the arrow column the fourth is a divider and the fifth holds the down
    // arrow, while the up arrow stands in the title row.
    for (int r = 1; r <= 5; ++r) {
        t += "\xB3" + std::string(69, ' ');
        if (r <= 3) t += "\xB3   \xB3\n";
        else if (r == 4) t += "\xC3\xC4\xC4\xC4\xB4\n";
        else t += "\xB3 \x19 \xB3\n";
    }
    line(0xC0, 69, 0xC1, 0xD9);
    t += "[CJ][FD01][BT08] `Select                          ";
    t += "[FD02][BT25] `Return to Previous Menu";
    return t;
}

void show_special_text(SoundSetup& s, const DriverEntry& e) {
    // Keeps the background of the scheme's base colour in the high four bits and puts 0x0E, yellow
    // in text mode, in the low four.
    const std::uint8_t attr = static_cast<std::uint8_t>((s.kit.scheme().base & 0xF0) | 0x0E);
    auto put = [&](int row, std::string_view text) {
        for (int c = 0; c < kSpecialWidth; ++c)
            s.kit.put_cell(1 + c, row, c < static_cast<int>(text.size()) ? static_cast<unsigned char>(text[c]) : ' ',
                           attr);
    };
    // Rows 3 to 11: 4 - count / 2 blank rows, then the lines, then blanks.
    const int first = 3 + 4 - e.special_lines / 2;
    // With 3 lines, first is 3 + 4 - 1 = 6 and they fill rows 6 to 8; with 9 lines it is 3 and
    // they fill all the rows. The unused rows are written too, which wipes the text of the entry
    // shown before.
    for (int row = 3; row <= 11; ++row) {
        const int line = row - first;
        put(row, line >= 0 && line < e.special_lines ? std::string_view(e.special[static_cast<std::size_t>(line)]) : "");
    }
    s.kit.page().present();
}

}  // namespace

// The result is null when the type has no entries, the window cannot be opened or the user goes
// back. selection and top are indexes among the entries of this type, not in the whole catalogue.
// A selection of -1 asks for a preselection, which is written to both, and may copy the INI's
// settings into an entry, even if the user then cancels.
DriverEntry* choose_driver(SoundSetup& s, std::string_view title, std::uint32_t type, int& selection, int& top) {
    std::vector<DriverEntry*> entries;
    for (auto& e : s.catalogue.entries)
        if (e->file->type & type) entries.push_back(e.get());
    if (entries.empty()) return nullptr;
    // The list holds pointers into the entries' own name strings, and the dialog state points at
    // this array, so neither may change while the dialog runs.
    std::vector<const char*> names;
    for (DriverEntry* e : entries) names.push_back(e->name.c_str());
    const int count = static_cast<int>(entries.size());

    if (selection == -1) {
        const bool midi = (type & DRIVER_TYPE_MIDI) != 0;
        const bool read = midi ? s.mdi_ini_read : s.dig_ini_read;
        const DriverIni& ini = midi ? s.mdi_ini : s.dig_ini;
        int found = -1;
        bool matched = false;
        // A name equal to the INI's device name beats the first recommended entry. If entry 0 is
        // not recommended, entry 1 is and entry 2 matches the INI, found goes from 1 to 2. Among
        // several matches the last is selected, but each takes the INI's settings. If nothing
        // qualifies, selection stays -1 and the list starts at 0.
        for (int i = 0; i < count; ++i) {
            DriverEntry& e = *entries[static_cast<std::size_t>(i)];
            if (read && equals_blind(e.name, ini.device_name)) {
                found = i;
                matched = true;
                e.io = ini.io;
            } else if (!matched && found < 0 && !(e.flags & ENTRY_NOT_RECOMMENDED)) {
                found = i;
            }
        }
        if (found >= 0) {
            selection = found;
            top = found;
        }
    }
    // The list shows the selection on its top row.
    const int start = selection >= 0 && selection < count ? selection : 0;
    s.kit.dialog = DialogState{};
    if (!s.dialogs.render_markup(-1, 3, driver_list_dialog_text(title), STYLE_BLUE_NO_EXTRA_ROW)) return nullptr;
    s.kit.dialog.focused = 1;
    s.dialogs.bind_list(names.data(), count, start, start);
    s.dialogs.draw_scroll_list();
    int result = 0;
    // run_dialog returns a positive value after each move, which gives this loop the chance to
    // show the special text of the newly selected entry before input goes on.
    do {
        const int shown = std::clamp(s.kit.dialog.selected, 0, count - 1);
        show_special_text(s, *entries[static_cast<std::size_t>(shown)]);
        result = s.dialogs.run_dialog();
    } while (result > 0);
    const int chosen = s.kit.dialog.chosen;
    const int escape = s.kit.dialog.escape_field;
    const int picked = std::clamp(s.kit.dialog.selected, 0, count - 1);
    const int list_top = s.kit.dialog.top;
    s.kit.close_window();
    // Field 2 is the "Return to Previous Menu" button of the dialog text, so its number here must
    // follow any renumbering there.
    if (result < 0 || chosen == escape || chosen == 2) return nullptr;
    selection = picked;
    top = list_top;
    return entries[static_cast<std::size_t>(picked)];
}

// The hardware settings.

bool parse_blaster_text(std::string_view raw, BlasterSettings& settings) {
    // "A220 I5 D1 H5 T6" gives address 0x220, IRQ 5, DMA 1 and 5, and type 6. A letter that does
    // not occur leaves -1, except T, which becomes 1. Only the first 127 characters count. False
    // comes back just for an empty text, with settings untouched; a text without any known letter
    // still succeeds.
    std::int32_t v[5] = {-1, -1, -1, -1, -1};
    std::string value = upper(raw.substr(0, std::min<std::size_t>(raw.size(), 127)));
    if (value.empty()) return false;
    static constexpr char kLetters[] = "AIDHT";
    static constexpr int kBases[] = {16, 10, 10, 10, 10};
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t pos = 0; pos < value.size(); ++pos) {
        if (pos != 0 && value[pos] != ' ') continue;
        // At the start and at every space: that one space is skipped and the
        // character after it is a setting's letter (so a second space in a
        // row stands where the letter should, and the setting after it is
        // passed over).
        if (value[pos] == ' ') ++pos;
        // A space at the very end moves pos past the last character, so the bound has to be tested
        // again before the letter is read.
        if (pos >= value.size()) break;
        const char* letter = std::strchr(kLetters, value[pos]);
        if (!letter || value[pos] == '\0') continue;
        const int k = static_cast<int>(letter - kLetters);
        const int base = kBases[k];
        std::uint32_t n = 0;
        // Characters that are no digit of the base are passed over and do not end the number:
        // "I5X7" gives 57. The sum is unsigned, so a number that is too long wraps instead of
        // overflowing a signed type. If a letter occurs twice, the later value stays.
        for (std::size_t j = pos + 1; j < value.size() && std::isalnum(static_cast<unsigned char>(value[j])); ++j) {
            const char* d = std::strchr(kDigits, value[j]);
            const int digit = d ? static_cast<int>(d - kDigits) : 99;
            if (digit < base) n = n * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(digit);
        }
        v[k] = static_cast<std::int32_t>(n);
    }
    if (v[4] == -1) v[4] = 1;
    settings = {v[0], v[1], v[2], v[3], v[4]};
    return true;
}

bool parse_blaster(const SoundEnvironment& env, BlasterSettings& settings) {
    const auto value = variable(env, "BLASTER");
    if (!value) return false;
    return parse_blaster_text(*value, settings);
}

bool driver_default_config(AudioLibrary& ail, IoParameters& io, const DriverFile& file) {
    // The driver is installed only for the query, and the configuration has to be fetched before
    // it is uninstalled again. io is written only when the result is true, so callers keep their
    // old values on failure.
    if (!ail.AIL_install_driver(file.image)) return false;
    const bool have = ail.builtin_configurations() >= 1;
    if (have) io = ail.builtin_configuration(0);
    ail.AIL_uninstall_driver();
    return have;
}

int irq_start_position(int irq) {
    // The inverse of kIrqValues, giving the field to focus: IRQ 7 is field 4. IRQ 2 shares field 5
    // with IRQ 9, the row "9/2", and choosing that row stores 9. A value without a row starts at
    // field 1.
    static constexpr int kStart[16] = {1, 1, 5, 1, 2, 3, 1, 4, 1, 5, 6, 7, 8, 1, 1, 9};
    return irq >= 0 && irq < 16 ? kStart[irq] : 1;
}

int dma8_start_position(int dma) {
    static constexpr int kStart[4] = {1, 2, 1, 3};
    return dma >= 0 && dma < 4 ? kStart[dma] : 1;
}

int dma16_start_position(int dma) {
    return dma == 6 ? 2 : dma == 7 ? 3 : 1;
}

namespace {

// These tables are indexed by the chosen field minus 1, so their order must match the field
// numbers in the step texts and the start position functions.
constexpr int kIrqValues[] = {3, 4, 5, 7, 9, 10, 11, 12, 15};
constexpr int kDma8Values[] = {0, 1, 3};
constexpr int kDma16Values[] = {5, 6, 7};
// In each pair the first value goes to dma_8_bit and the second to dma_16_bit, although all the
// channels are high ones; -1 stands for a single channel.
constexpr int kDmaPairs[6][2] = {{5, -1}, {6, -1}, {7, -1}, {5, 6}, {6, 7}, {5, 7}};

}  // namespace

int dma_pair_start_position(int dma8, int dma16) {
    // The pair 5 and 6 is found at index 3 and so starts on field 4; a pair not in the table
    // starts on field 1.
    for (int i = 0; i < 6; ++i)
        if (kDmaPairs[i][0] == dma8 && kDmaPairs[i][1] == dma16) return i + 1;
    return 1;
}

namespace {

std::string io_step_text(const std::string& name) {
    // Field 1 is the address, bound by run_step, with the flags for required, upper case and
    // hexadecimal input. In each of the step texts the number after ES equals that of the "Return
    // to Previous Menu" field.
    return "[ES03][CJ][TT]" + name + "[ET]\n" +
           "[LJ][FD01][NN][UC][HX][MD02][CR02]`I/O Address: [CH04]____H\n\n"
           "[CJ][FD02][BT10] `Continue         [FD03][MU01][BT25] `Return to Previous Menu ";
}

std::string irq_step_text(const std::string& name) {
    return "[ES10][CJ][TT]" + name + "[ET]\n" +
           "[LJ] Select IRQ: [FD01][MD02][MU01][BT03] `3\n"
           "[LJ]             [FD02][MD03][MU01][BT03] `4\n"
           "[LJ]             [FD03][MD04][MU02][BT03] `5\n"
           "[LJ]             [FD04][MD05][MU03][BT03] `7\n"
           "[LJ]             [FD05][MD06][MU04][BT05] `9/2\n"
           "[LJ]             [FD06][MD07][MU05][BT04] `10\n"
           "[LJ]             [FD07][MD08][MU06][BT04] `11\n"
           "[LJ]             [FD08][MD09][MU07][BT04] `12\n"
           "[LJ]             [FD09][MD10][MU08][BT04] `15\n\n"
           "[CJ][FD10][MD10][MU09][BT25] `Return to Previous Menu";
}

std::string dma8_step_text(const std::string& name, bool pairs) {
    std::string t = "[CJ][TT]" + name + "[ET]\n";
    if (!pairs)
        return t + "[ES04]"
                   "[LJ] Select 8-bit DMA channel: [FD01][MD02][MU01][BT03] `0\n"
                   "[LJ]                           [FD02][MD03][MU01][BT03] `1\n"
                   "[LJ]                           [FD03][MD04][MU02][BT03] `3\n\n"
                   "[CJ][FD04][MD04][MU03][BT45]           `Return to Previous Menu           ";
    return t + "[ES07]"
               "[LJ] DMA channel configuration:  [FD01][MD02][MU01][BT03] `5\n"
               "[LJ]                             [FD02][MD03][MU01][BT03] `6\n"
               "[LJ]                             [FD03][MD04][MU02][BT03] `7\n"
               "[LJ]                            [FD04][MD05][MU03][BT05] `5/6\n"
               "[LJ]                            [FD05][MD06][MU04][BT05] `6/7\n"
               "[LJ]                            [FD06][MD07][MU05][BT05] `5/7\n\n"
               "[CJ][FD07][MD07][MU06][BT45]           `Return to Previous Menu           ";
}

std::string dma16_step_text(const std::string& name) {
    return "[ES04][CJ][TT]" + name + "[ET]\n" +
           "[LJ] Select 16-bit DMA channel: [FD01][MD02][MU01][BT03] `5\n"
           "[LJ]                            [FD02][MD03][MU01][BT03] `6\n"
           "[LJ]                            [FD03][MD04][MU02][BT03] `7\n\n"
           "[CJ][FD04][MD04][MU03][BT45]           `Return to Previous Menu           ";
}

// Runs a step's dialog to its end: the chosen field, or 0 when cancelled.
int run_step(SoundSetup& s, const std::string& text, int focus, char* io_text = nullptr, std::size_t io_size = 0) {
    // The state is reset first, since a reset after bind_text would discard the binding. The
    // buffer must live until the dialog has ended. Field numbers start at 1, which leaves 0 free
    // to mean cancelled; it is also the result when no window could be opened.
    s.kit.dialog = DialogState{};
    if (io_text) s.dialogs.bind_text(1, io_text, io_size);
    if (!s.dialogs.render_markup(-1, -1, text, STYLE_BLUE)) return 0;
    s.kit.dialog.focused = focus < 1 ? 1 : focus;
    int result = 0;
    do result = s.dialogs.run_dialog();
    while (result > 0);
    const int chosen = s.kit.dialog.chosen;
    const int escape = s.kit.dialog.escape_field;
    s.kit.close_window();
    if (result < 0 || chosen == escape) return 0;
    return chosen;
}

}  // namespace

// Steps 1 to 4 ask for address, IRQ, 8-bit and 16-bit DMA. The result is 5 when the user got
// through and 0 when he went back past the first step. Values are stored in the entry as each step
// ends, so going back does not undo them.
int configure_manually(SoundSetup& s, DriverEntry& entry) {
    IoParameters& io = entry.io;
    const bool pairs = (entry.flags & ENTRY_HIGH_DMA_PAIRS) != 0;
    int step = 1;
    bool backwards = false;
    while (step >= 1 && step <= 4) {
        const int value = step == 1 ? io.io_address : step == 2 ? io.irq : step == 3 ? io.dma_8_bit : io.dma_16_bit;
        // A skipped step continues in the direction of travel: with an IRQ of -1, going back from
        // step 3 passes step 2 and reaches step 1. Always stepping forward here would return the
        // user to step 3. With pairs, step 3 has already set both channels, so step 4 has nothing
        // left to ask.
        if (value == -1 || (step == 4 && pairs)) {
            step += backwards ? -1 : 1;
            continue;
        }
        int chosen = 0;
        switch (step) {
        case 1: {
            char text[8] = {};
            // The cast to 16 bits keeps a negative value from printing as eight digits; at most
            // four digits and the zero fit easily in the buffer. An unknown address leaves the
            // field empty.
            if (io.io_address != -2) std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(static_cast<std::uint16_t>(io.io_address)));
            chosen = run_step(s, io_step_text(entry.name), 1, text, sizeof text);
            // Continue is field 2; the address field itself ends nothing.
            if (chosen != 0) io.io_address = static_cast<std::int16_t>(parse_number_in_base(text, 16));
            break;
        }
        case 2:
            chosen = run_step(s, irq_step_text(entry.name), value == -2 ? 1 : irq_start_position(value));
            // Field 4 gives kIrqValues[3], which is 7. Field 10 and a result of 0 are outside the
            // range and leave the IRQ as it was.
            if (chosen >= 1 && chosen <= 9) io.irq = static_cast<std::int16_t>(kIrqValues[chosen - 1]);
            break;
        case 3:
            if (pairs) {
                chosen = run_step(s, dma8_step_text(entry.name, true),
                                  value == -2 ? 1 : dma_pair_start_position(io.dma_8_bit, io.dma_16_bit));
                if (chosen >= 1 && chosen <= 6) {
                    io.dma_8_bit = static_cast<std::int16_t>(kDmaPairs[chosen - 1][0]);
                    io.dma_16_bit = static_cast<std::int16_t>(kDmaPairs[chosen - 1][1]);
                }
            } else {
                chosen = run_step(s, dma8_step_text(entry.name, false), value == -2 ? 1 : dma8_start_position(value));
                if (chosen >= 1 && chosen <= 3) io.dma_8_bit = static_cast<std::int16_t>(kDma8Values[chosen - 1]);
            }
            break;
        case 4:
            chosen = run_step(s, dma16_step_text(entry.name), value == -2 ? 1 : dma16_start_position(value));
            if (chosen >= 1 && chosen <= 3) io.dma_16_bit = static_cast<std::int16_t>(kDma16Values[chosen - 1]);
            break;
        }
        // Only 0 means going back; any chosen field moves on to the next step.
        backwards = chosen == 0;
        step += backwards ? -1 : 1;
    }
    return step;
}

}  // namespace vb
