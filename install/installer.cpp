/*
 * Runs the installation as a dialogue on a text page: it asks for a target path, lets the user
 * pick optional voice archives, copies the files from the CD directory and finally writes a
 * default system record. The path step sets the drive, the path, the free space and the
 * destination, and the element and copy steps rely on them, so it has to run first. New files and
 * directories are recorded on two shared lists, from which a failed attempt is undone. File
 * copying, free space, write access and waiting go through replaceable functions in the
 * environment, and keys and drawing through its page.
 */
#include "install/installer.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <optional>
#include <thread>

#include "generic/records.h"
#include "platform/dosfs.h"

namespace vb {

namespace fs = std::filesystem;

namespace {

// The voice archives of the two announcers on the CD (snds30\<stem>.all),
// named in the element list by their first names.
struct Voice {
    // The display name, used in the element list and in the progress line.
    const char* name;
    // The file name without its extension; copy_voice adds ".all" to it.
    const char* stem;
    // The exact number of bytes copy_voice transfers, whatever the size of the file on the CD.
    std::uint64_t bytes;
};
// The order matters: entry i belongs to elements_[1 + i] and to the number key 1 + i, so both
// lists must change together.
constexpr Voice kVoices[2] = {{"NOVA", "nova16", NOVA_ARCHIVE_BYTES}, {"JAX", "jax16", JAX_ARCHIVE_BYTES}};

constexpr std::array<const char*, 5> kPathHelp = {
    "This program will install Vintage Baseball into",
    "the directory displayed below.  Press ENTER to accept",
    "this directory, or type in a new one and press ENTER.",
    "Be sure to include the correct drive letter (usually",
    "C: or D:) at the beginning of your path.",
};
constexpr std::array<const char*, 5> kElementHelp = {
    "Shown below are the various elements you may install onto your hard",
    "disk.  BASE GAME is the minimum installation.  Use the number keys",
    "to add or subtract elements.  Installing announcer voice to the hard",
    "drive is NOT required.  It speeds game play by reducing access time",
    "for the voice files.  Press ENTER to begin the installation.",
};

// Formats a size for the screen; snprintf cuts the result at 31 characters.
std::string format_mb(const char* format, double value) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

bool host_copy_file(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!fs::is_regular_file(from, ec)) return false;
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// An existing directory is required as well as write permission, so a drive mapped to a directory
// that does not exist counts as inaccessible.
bool host_writable(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec) && ::access(dir.c_str(), W_OK) == 0;
}

// The components of a typed DOS path (either separator), empty ones dropped.
std::vector<std::string> path_components(std::string_view path) {
    // Both "\GAMES\VB" and "GAMES//VB\" give GAMES, VB. A path of separators alone gives an empty
    // list, which stands for the drive's root.
    std::vector<std::string> parts;
    std::string part;
    for (char ch : path) {
        if (ch == '\\' || ch == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += ch;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The entry of dir spelled like name without regard to case, if any.
std::optional<fs::path> existing_entry(const fs::path& dir, const std::string& name, DosEntryKind kind) {
    const std::vector<std::string> found = find_dos_entries(dir, name, kind);
    if (found.empty()) return std::nullopt;
    return dir / found.front();
}

}  // namespace

// Fills in only the functions the caller left empty, so a caller's own free-space, write-access,
// copy or wait function stays in force.
void complete_install_environment(InstallEnvironment& env) {
    if (!env.free_bytes) env.free_bytes = [](const fs::path& p, std::uint64_t& bytes) { return free_disk_space(p, bytes); };
    if (!env.writable) env.writable = host_writable;
    if (!env.copy_file) env.copy_file = host_copy_file;
    if (!env.wait) env.wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
}

// Builds the content of system.30 as raw bytes. The assertion stops the build if SystemRecord ever
// differs from 125 bytes, since the copy below would then read or write out of bounds.
std::array<std::uint8_t, 125> init_default_system_record() {
    SystemRecord record;
    default_system_record(record);
    std::array<std::uint8_t, 125> bytes{};
    static_assert(sizeof record == bytes.size());
    std::memcpy(bytes.data(), &record, bytes.size());
    return bytes;
}

// Stores the directory as an absolute, normalised path under the upper-case letter:
// "c:=/games/../cd" sets drives['C'] to /cd. A second setting for a letter replaces the first, and
// a rejected text leaves the map unchanged.
bool parse_drive_setting(std::string_view text, std::map<char, fs::path>& drives) {
    // "C:=DIR" (or "C=DIR").
    if (text.size() < 3 || !std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    std::size_t at = 1;
    if (text[at] == ':') ++at;
    // Rejects a missing "=" and an empty directory: for "C:=" at is 2, and at + 1 reaches the
    // length 3.
    if (at >= text.size() || text[at] != '=' || at + 1 >= text.size()) return false;
    std::error_code ec;
    const fs::path dir = fs::absolute(fs::path(std::string(text.substr(at + 1))), ec);
    if (ec) return false;
    drives[static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])))] = dir.lexically_normal();
    return true;
}

// The page is dereferenced here, so env.page must be set beforehand and must outlive the
// installer. The environment is moved into env_, and screen_ is bound through env_, not through
// the emptied parameter.
Installer::Installer(InstallEnvironment env) : env_(std::move(env)), screen_(*env_.page) {
    complete_install_environment(env_);
    // Each size stands twice, as text for the list and as a number for the sums; the two must
    // agree. Only the base game starts selected.
    elements_[0] = {"    BASE GAME", "   11.0 Meg", 11.0, true};
    elements_[1] = {std::string("<1> ") + kVoices[0].name + " Voice", "   17.0 Meg", 17.0, false};
    elements_[2] = {std::string("<2> ") + kVoices[1].name + " Voice", "   22.0 Meg", 22.0, false};
}

void Installer::draw_help_box(int row, int width, const std::array<const char*, 5>& lines) {
    screen_.draw_box(4, row, width, 5, 0x08, 0x6F);
    screen_.text_colour = 0x6F;
    for (int i = 0; i < 5; ++i) {
        screen_.set_text_position(6, row + 1 + i);
        screen_.put_text(lines[i]);
    }
}

void Installer::init_install_screen() { screen_.init_text_screen(INSTALL_TITLE); }

// Presents the page before waiting, so the drawing code need not do so before it asks for a key.
int Installer::read_key() {
    env_.page->present();
    return env_.page->read_key();
}

// Keeps the full text in last_error_ for the caller of the installer, shows it for two seconds,
// then drops keys pressed meanwhile so that they do not answer the next question. The box is not
// erased here.
void Installer::show_error(const std::string& text) {
    last_error_ = text;
    screen_.draw_box(14, 16, 50, 1, 0x08, 0x4F);
    screen_.text_colour = 0x4F;
    screen_.set_text_position(16, 17);
    // The text stays inside the box.
    screen_.put_text(("ERROR: " + text).substr(0, 47));
    env_.page->present();
    env_.wait(2000);
    env_.page->discard_keys();
}

// Returns true with the path in typed on Enter, and false when the user gives up or the keys run
// out. An emptied field is accepted too, and choose_install_path then takes it as the root of the
// default drive.
bool Installer::edit_path(std::string& typed) {
    const std::string fallback = std::string(INSTALL_DEFAULT_DRIVE) + std::string(INSTALL_DEFAULT_PATH);
    // While this is set, typed is empty and the default is displayed. The first printable key
    // replaces the default, Backspace clears it, and Escape leaves the dialogue; after an edit,
    // Escape first brings the default back.
    bool showing_default = true;
    typed.clear();
    for (;;) {
        const std::string shown = showing_default ? fallback : typed;
        screen_.text_colour = 0x1F;
        screen_.set_text_position(5, 17);
        // Blanks the whole field first, or the tail of a longer earlier text would remain after a
        // deletion.
        for (int i = 0; i < 58; ++i) screen_.put_char(' ', 0x1F);
        screen_.text_colour = 0xF1;
        screen_.set_text_position(6, 17);
        screen_.put_text(shown);
        env_.page->set_cursor(6 + static_cast<int>(shown.size()), 17);
        const int key = read_key();
        if (key == kNoMoreKeys) return false;
        // A zero announces a special key whose code follows as a second key; unless that is read
        // too, it would be taken for typed text.
        if (key == 0) {
            read_key();  // function and cursor keys do nothing here
            continue;
        }
        if (key == textkeys::ENTER) {
            if (showing_default) typed = fallback;
            return true;
        }
        if (key == textkeys::ESCAPE) {
            if (showing_default) return false;
            showing_default = true;
            typed.clear();
            continue;
        }
        if (key == textkeys::BACKSPACE) {
            if (showing_default) showing_default = false;
            else if (!typed.empty()) typed.pop_back();
            continue;
        }
        if (key < 32 || key > 126) continue;
        if (showing_default) {
            showing_default = false;
            typed.clear();
        }
        if (typed.size() < INSTALL_PATH_LIMIT) typed += static_cast<char>(key);
    }
}

// Makes one level only, so the parent must exist. Just the directories really created are
// recorded; one that was there before is never removed by roll_back.
bool Installer::make_directory(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    if (!fs::create_directory(dir, ec) || ec) return false;
    made_dirs_.push_back(dir);
    return true;
}

// Files go before directories, and directories in reverse order of creation, so that a child is
// gone before its parent. fs::remove leaves a directory that still has entries, and errors are
// ignored. Clearing the lists makes a repeated call harmless.
void Installer::roll_back() {
    std::error_code ec;
    for (auto it = made_files_.rbegin(); it != made_files_.rend(); ++it) fs::remove(*it, ec);
    for (auto it = made_dirs_.rbegin(); it != made_dirs_.rend(); ++it) fs::remove(*it, ec);
    made_files_.clear();
    made_dirs_.clear();
}

// Repeats until a path is usable, then returns 0 with destination_ existing on the disk; returns 1
// when the user gives up. Directories left from an earlier choice, for instance after Escape in
// the element list, are removed before the new path is made.
int Installer::choose_install_path() {
    for (;;) {
        init_install_screen();
        draw_help_box(7, 58, kPathHelp);
        screen_.draw_box(4, 16, 60, 1, 0, 0x1F);
        std::string typed;
        if (!edit_path(typed)) return 1;

        // "X:path" gives drive and path; a path alone is on C:, from its root.
        if (const std::size_t colon = typed.find(':'); colon != std::string::npos) {
            // "D:GAMES\VB" gives "D:" and "GAMES\VB"; the missing leading separator makes no
            // difference, as the components are always followed from the drive's root.
            drive_ = typed.substr(0, colon + 1);
            path_ = typed.substr(colon + 1);
        } else {
            drive_ = std::string(INSTALL_DEFAULT_DRIVE);
            // A bare "VB" becomes "\VB", so the path shown later reads C:\VB if the default drive
            // is C:.
            path_ = (!typed.empty() && (typed[0] == '\\' || typed[0] == '/')) ? typed : "\\" + typed;
        }
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(drive_.empty() ? ' ' : drive_[0])));
        const auto root = env_.drives.find(letter);
        // The length test refuses texts such as ":X" and "AB:X", whose drive parts have one and
        // three characters.
        if (drive_.size() != 2 || root == env_.drives.end() || !env_.writable(root->second)) {
            show_error("Cannot Access Drive");
            continue;
        }
        std::uint64_t bytes = 0;
        // A Meg is 1000000 bytes here. If the query fails, the free space counts as zero and the
        // path is refused below.
        free_mb_ = env_.free_bytes(root->second, bytes) ? static_cast<double>(bytes) / 1000000.0 : 0.0;
        if (free_mb_ < INSTALL_BASE_MB) {
            show_error("Insufficient Space: " + std::to_string(static_cast<int>(INSTALL_BASE_MB)) + " Meg required");
            continue;
        }
        // The path one component at a time: an existing directory (in any
        // letter case) is entered, a missing one made; a name that is not a
        // DOS name, or that cannot be made, undoes what this attempt made.
        roll_back();
        fs::path dir = root->second;
        bool valid = true;
        for (const std::string& part : path_components(path_)) {
            if (!valid_dos_name(part, true)) {
                valid = false;
                break;
            }
            // Goes on with the spelling found on the disk, so typing "games" where "Games" exists
            // does not make a second directory on a case-sensitive host.
            if (auto found = existing_entry(dir, part, DosEntryKind::directories)) {
                dir = *found;
                continue;
            }
            // A directory of this name was ruled out above, so a match here is something else,
            // such as a file, that blocks the name.
            if (existing_entry(dir, part, DosEntryKind::any) || !make_directory(dir / part)) {
                valid = false;
                break;
            }
            dir /= part;
        }
        if (!valid) {
            roll_back();
            show_error(" Invalid Pathname");
            continue;
        }
        destination_ = dir;
        return 0;
    }
}

// With everything selected this is 11.0 + 17.0 + 22.0 = 50.0.
double Installer::total_mb() const {
    double total = 0;
    for (const InstallElement& e : elements_)
        if (e.selected) total += e.size_mb;
    return total;
}

void Installer::draw_elements() {
    init_install_screen();
    screen_.draw_box(4, 5, 60, 1, 0x08, 0x2F);
    screen_.text_colour = 0x2F;
    screen_.set_text_position(6, 6);
    screen_.put_text(drive_ + path_);
    screen_.text_colour = 0x2E;
    screen_.set_text_position(12, 5);
    screen_.put_text("Installation Path:");
    screen_.set_text_position(18, 7);
    screen_.put_text("Disk Space Free: " + format_mb("%5.1f", free_mb_) + " Meg");

    draw_help_box(9, 72, kElementHelp);

    screen_.draw_box(4, 17, 60, 5, 0x08, 0x1F);
    screen_.text_colour = 0x19;
    screen_.set_text_position(6, 18);
    screen_.put_text("GAME ELEMENT:");
    screen_.put_text("           REQUIRED SPACE:");
    screen_.put_text("   HD INSTALL?");
    screen_.text_colour = 0x1F;
    for (int i = 0; i < 3; ++i) {
        screen_.set_text_position(6, 19 + i);
        screen_.put_text(elements_[i].name);
        screen_.put_text(elements_[i].size_text);
        screen_.put_text(elements_[i].selected ? "        YES" : "         NO");
    }
    screen_.text_colour = 0x19;
    screen_.set_text_position(12, 22);
    screen_.put_text("Total Space Required:       Meg");
    // Padding to four characters keeps the number aligned in the gap before "Meg": "11.0" fits as
    // it is, "9.5" would get a blank in front.
    std::string total = format_mb("%3.1f", total_mb());
    if (total.size() < 4) total = " " + total;
    screen_.text_colour = 0x1E;
    screen_.set_text_position(35, 22);
    screen_.put_text(total);
}

// Returns 0 on Enter, and 1 on Escape or when the keys run out. The screen is redrawn on each
// pass, which also wipes an error box.
int Installer::choose_install_elements() {
    for (;;) {
        draw_elements();
        const int key = read_key();
        if (key == kNoMoreKeys || key == textkeys::ESCAPE) return 1;
        if (key == textkeys::ENTER) return 0;
        if (key == 0) {
            read_key();
            continue;
        }
        if (key != '1' && key != '2') continue;
        // The key gives index 1 or 2, so the base game at index 0 cannot be switched off.
        InstallElement& e = elements_[key - '0'];
        if (e.selected) {
            e.selected = false;
            continue;
        }
        const double needed = total_mb() + e.size_mb;
        // There must be more space than needed, not just as much: adding the first voice to the
        // base game needs 28.0, and exactly 28.0 free is refused.
        if (needed >= free_mb_) {
            show_error("Insufficient Space: " + std::to_string(static_cast<int>(needed)) + " Meg required");
            continue;
        }
        e.selected = true;
    }
}

bool Installer::copy_one(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    // Has to be asked before the copy, which creates the file. A file that was already there is
    // overwritten but not recorded, so roll_back does not delete it.
    const bool existed = fs::exists(to, ec);
    if (!env_.copy_file(from, to)) {
        show_error("Cannot copy " + from.filename().string());
        return false;
    }
    if (!existed) made_files_.push_back(to);
    return true;
}

// Takes the files of one directory without its subdirectories, so each of those needs its own
// call. The target must already exist, and the first failure ends the copying.
bool Installer::copy_directory_files(std::string_view dos_dir, const fs::path& to) {
    const fs::path from = resolve_dos_path(env_.source, dos_dir);
    std::error_code ec;
    if (from.empty() || !fs::is_directory(from, ec)) {
        show_error("Cannot read " + std::string(dos_dir));
        return false;
    }
    for (const std::string& name : find_dos_entries(from, "*.*", DosEntryKind::files))
        if (!copy_one(from / name, to / name)) return false;
    return true;
}

// Copies exactly v.bytes: a shorter archive fails on reading, and anything beyond that length is
// left out. The snds30 directory must have been made before.
bool Installer::copy_voice(int which) {
    const Voice& v = kVoices[which];
    screen_.text_colour = 0x2F;
    screen_.set_text_position(8, 11);
    // The trailing blanks cover the rest of the longer base game message on the same row.
    screen_.put_text(std::string("Copying ") + v.name + " voice...            ");
    env_.page->present();
    const std::string file = std::string(v.stem) + ".all";
    const fs::path from = resolve_dos_path(env_.source, "snds30\\" + file);
    const fs::path to = destination_ / "snds30" / file;
    std::ifstream in(from, std::ios::binary);
    if (from.empty() || !in) {
        show_error("Cannot read snds30\\" + file);
        return false;
    }
    std::error_code ec;
    const bool existed = fs::exists(to, ec);
    std::ofstream out(to, std::ios::binary | std::ios::trunc);
    if (!out) {
        show_error("Cannot write snds30\\" + file);
        return false;
    }
    // Recorded as soon as the file is open, so that roll_back also removes a half-written copy.
    if (!existed) made_files_.push_back(to);
    std::vector<char> piece(VOICE_COPY_PIECE);
    for (std::uint64_t left = v.bytes; left > 0;) {
        // The last piece is cut to what is left; with pieces of 100, 250 bytes would go as 100,
        // 100 and 50.
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece.size()));
        if (!in.read(piece.data(), static_cast<std::streamsize>(n)) || !out.write(piece.data(), static_cast<std::streamsize>(n))) {
            show_error("Cannot copy snds30\\" + file);
            return false;
        }
        left -= n;
    }
    // Closing flushes the stream's buffer, so a write error such as a full disk may show only now;
    // hence the second check.
    out.close();
    if (!out) {
        show_error("Cannot write snds30\\" + file);
        return false;
    }
    return true;
}

// Stops at the first failure, undoes the attempt and returns 1. The recorded lists still hold the
// directories made for the chosen path, so those go as well.
int Installer::copy_game_files() {
    screen_.text_colour = 0x2F;
    screen_.set_text_position(8, 11);
    screen_.put_text("Copying base game elements...      ");
    env_.page->present();
    const fs::path extras = destination_ / "extras30";
    const fs::path teams = destination_ / "teams30";
    const fs::path universe = teams / "VINTAGE";
    // The directories the programs expect, each in the case they name it;
    // data30\ holds the era averages the league program saves (temp.stk).
    bool ok = copy_directory_files("vintage", destination_) && make_directory(extras) &&
              copy_directory_files("vintage\\extras30", extras) && make_directory(teams) &&
              make_directory(universe) && copy_directory_files("vintage\\teams30\\VINTAGE", universe);
    // sdms30 has to come before its two subdirectories, because make_directory creates a single
    // level, and snds30 must exist before the voices are copied.
    for (const char* sub : {"snds30", "sdms30", "sdms30/hires", "sdms30/lores", "data30"}) {
        if (!ok) break;
        if (!make_directory(destination_ / sub)) {
            show_error(std::string("Cannot make ") + sub);
            ok = false;
        }
    }
    for (int i = 0; ok && i < 2; ++i)
        if (elements_[1 + i].selected) ok = copy_voice(i);
    if (!ok) {
        roll_back();
        return 1;
    }
    // A configuration left by an earlier demonstration version.
    std::error_code ec;
    if (auto old = existing_entry(destination_, "zemo3.cfg", DosEntryKind::files)) fs::remove(*old, ec);
    return 0;
}

// Returns 0 when installed and 1 otherwise. Leaving the element list or a failed copy leads back
// to the path question, and giving up there ends the program. Exhausted keys also end there, so an
// unattended run cannot loop forever.
int Installer::install_main() {
    env_.wait(1500);
    init_install_screen();
    for (;;) {
        init_install_screen();
        if (choose_install_path() != 0) return 1;
        if (choose_install_elements() != 0) continue;
        screen_.draw_box(4, 9, 72, 5, 0x08, 0x2F);
        screen_.text_colour = 0x2F;
        screen_.set_text_position(6, 10);
        screen_.put_text("Install program now copying file...");
        if (copy_game_files() != 0) continue;
        break;
    }
    const std::array<std::uint8_t, 125> record = init_default_system_record();
    // Reuses the spelling of an existing system.30, so a case-sensitive host does not end up with
    // two. As this comes after the copying, the default record also replaces one brought along
    // from the CD.
    const fs::path existing = existing_entry(destination_, "system.30", DosEntryKind::files).value_or(destination_ / "system.30");
    if (!write_file_atomic(existing, record)) {
        show_error("Cannot write system.30");
        return 1;
    }
    screen_.text_colour = 0x2F;
    screen_.set_text_position(6, 10);
    screen_.put_text("    Vintage Baseball successfully installed.       ");
    screen_.set_text_position(8, 11);
    screen_.put_text("    To start game, type VINTAGE <return>. ");
    read_key();
    return 0;
}

}  // namespace vb
