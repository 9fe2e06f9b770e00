// Screen 66, "Import Stats" of the Utilities menu: a browser over the
// directories of the drives C:, D: and E:, which lists the importable files,
// and IMPORT, which hands the chosen file to the importer of its kind.
//
// The drives are directories of this system, set in the program's settings
// file drives.cfg (program directory), one line a drive:
//     C: /home/me/baseball
// A drive without a line, C: excepted, is not there; C: is the user's home
// directory when no line names it. A drive is offered only when its
// directory can be written to.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int IMPORT_SCREEN = 66;
constexpr int IMPORT_PICTURE = 68;
// The browser's list: at most 700 entries of at most 79 characters (the
// entries of the list are 80-byte texts); entries past either bound are not
// listed.
constexpr int IMPORT_ENTRY_LIMIT = 700;
constexpr std::size_t IMPORT_ENTRY_TEXT_LIMIT = 79;
constexpr int IMPORT_ROWS = 10;
// Elements: rows 0-9, the drive buttons 10-12, the drives' caption 13, IMPORT 14.
constexpr int IMPORT_DRIVE_C = 10;
constexpr int IMPORT_DRIVE_CAPTION = 13;
constexpr int IMPORT_BUTTON = 14;
constexpr int IMPORT_NO_DRIVE = 255;

inline constexpr std::string_view IMPORT_SETTINGS_FILE = "drives.cfg";

// The directories of C:, D: and E: from the settings (empty: no such drive).
std::array<std::filesystem::path, 3> import_drive_directories(const ProgramState& state);

// What the screen works on while it is open.
struct ImportScreen {
    std::vector<std::string> entries;  // drive roots "C:\", directories "C:\DIR\", files "C:\DIR\FILE.T30"
    int top = 0;
    int percent = 0;
    int chosen = -1;                // entry, or -1
    int highlighted = NO_ELEMENT;   // row 0..9
    int drive = IMPORT_NO_DRIVE;    // 2 C:, 3 D:, 4 E:
    std::array<bool, 3> available{};
    std::array<std::filesystem::path, 3> drive_dirs;
};
ImportScreen& import_screen_state(ProgramState& state);

// Sets the drives' directories and which of them are there (a directory this
// user may write to).
void probe_import_drives(ProgramState& state);

// The host path of a browser entry ("C:\DIR\FILE.T30" on drive C:'s
// directory); empty for an entry of no available drive.
std::filesystem::path import_entry_path(const ImportScreen& screen, std::string_view entry);

// Expands entry top + row (row -1: the chosen drive's root, as a new list)
// into what its directory holds and returns the new number of entries.
int scan_import_directory(ProgramState& state, int row);
// Closes the gap of a removed entry.
void remove_import_entry(ImportScreen& screen, int index);

const ScreenDescriptor& import_screen();
int handle_import_screen_key(ProgramState& state, int event);

}  // namespace vb
