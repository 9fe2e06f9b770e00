// Stadium import: a ballpark of the other product's CD copied to the hard
// disk under a new numbered stadium code.
//
// Screen 89 ("Select a Stadium") lists the 28 cities whose ballparks that CD
// carries. The chosen one's configuration, wall file, pictures and palette
// are copied into the program's directory (sdms30\, sdms30\hires\,
// sdms30\lores\, scrns30\, extras30\) under the first free number, its
// pictures turned into the program's compressed pictures; it is then an
// ordinary ballpark of sdms30\. The other CD is a directory of its own
// (ProgramState::import_cd_root); when it is not there, the user is asked to
// put it there, and may cancel.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "generic/screen_types.h"
#include "generic/state.h"

namespace vb {

constexpr int STADIUM_IMPORT_SCREEN = 89;
constexpr int STADIUM_IMPORT_CITIES = 28;
// Stadium codes are the numbers 0 to 254.
constexpr int STADIUM_IMPORT_CODES = 255;
// Space the copy needs on the drive (on top of the reserve).
constexpr std::uint64_t IMPORTED_STADIUM_BYTES = 1063;

// City row k (0..27) as the list shows it, and the stem of its ballpark's
// files on the other CD.
std::string_view stadium_import_city(int k);
std::string_view stadium_import_stem(int k);

struct StadiumImport {
    int chosen = 255;  // the chosen row, 255 none
    int first = 0;     // the list's first row shown
    int percent = 0;   // the scroll bar's thumb
};
StadiumImport& stadium_import(ProgramState& state);

const ScreenDescriptor& stadium_import_screen();  // 89

// Runs screen 89 and, with a city chosen, asks for the other CD and copies
// its ballpark. The screen's result when it ended otherwise than with a
// choice; else 5, also when the user cancelled the CD request.
int import_stadium(ProgramState& state);

// 1 when the other CD's directory is there (it holds the directory mako3).
int other_cd_present(const ProgramState& state);
// 1 when sdms30\<stem>.cfg of the program's directory opens for reading.
int stadium_config_exists(const ProgramState& state, std::string_view stem);
// Makes sdms30\, sdms30\hires\, sdms30\lores\ and scrns30\ in the program's
// directory where they are missing.
void make_stadium_directories(const ProgramState& state);

// Copies the ballpark of stem from the other CD at root; the new code, or
// empty when nothing was copied (no disk space, which is told; no free
// number; a stem that is not a file name).
std::string copy_imported_stadium(ProgramState& state, const std::filesystem::path& root, std::string_view stem);

}  // namespace vb
