// The installer: copies the game from the CD to a directory of the hard
// disk. The user types the destination, picks the elements (the base game
// always, the two announcers' voice archives if he likes), and the installer
// makes the directory tree, copies the game's directories and the chosen
// voice archives and writes a default system.30 into the new directory.
//
// On this system a DOS drive letter stands for a host directory given in the
// installer's settings (`--drive C:=DIR`); a path typed after it is made of
// DOS names, created one component at a time under that directory. Every
// copy is made by file-system calls, never through a command interpreter.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textpage.h"
#include "setup/textscreen.h"

namespace vb {

inline constexpr std::string_view INSTALL_TITLE = "Vintage Baseball Install Program";
inline constexpr std::string_view INSTALL_DEFAULT_DRIVE = "C:";
inline constexpr std::string_view INSTALL_DEFAULT_PATH = "\\VINTAGE";
// The longest destination the path editor takes: what fits its box.
inline constexpr std::size_t INSTALL_PATH_LIMIT = 56;
// What the base game needs, in MB (bytes / 1,000,000).
inline constexpr double INSTALL_BASE_MB = 11.0;

// The sizes the installer copies of the two voice archives.
inline constexpr std::uint64_t NOVA_ARCHIVE_BYTES = 16445562;
inline constexpr std::uint64_t JAX_ARCHIVE_BYTES = 21652366;
inline constexpr std::uint64_t VOICE_COPY_PIECE = 4194304;

struct InstallElement {
    std::string name;
    std::string size_text;
    double size_mb = 0;
    bool selected = false;
};

// What the installer runs against; the defaults are the host's.
struct InstallEnvironment {
    TextPage* page = nullptr;
    // The CD: the directory that holds vintage\ and snds30\.
    std::filesystem::path source;
    // Drive letters (upper case) and the host directories they stand for.
    std::map<char, std::filesystem::path> drives;
    // Free bytes of the drive that holds a directory; false when unknown.
    std::function<bool(const std::filesystem::path&, std::uint64_t&)> free_bytes;
    // Root of a drive writable (the access test for write permission).
    std::function<bool(const std::filesystem::path&)> writable;
    // Copies one file whole; false when it could not.
    std::function<bool(const std::filesystem::path& from, const std::filesystem::path& to)> copy_file;
    // A pause of the given milliseconds (the error boxes' two seconds).
    std::function<void(int)> wait;
};

// Fills the missing parts of an environment with the host's services.
void complete_install_environment(InstallEnvironment& env);

class Installer {
public:
    explicit Installer(InstallEnvironment env);

    // The whole program; the exit status (0 installed, 1 left or failed).
    int install_main();

    // 1 when the user left with Escape; 0 when the destination exists.
    int choose_install_path();
    // 1 for Escape (back to the path), 0 for Enter.
    int choose_install_elements();
    // 0 when every file was copied; 1 otherwise (what was made is removed
    // again and the error box has said what failed).
    int copy_game_files();

    const std::array<InstallElement, 3>& elements() const { return elements_; }
    // The destination as typed (drive and path) and as a host directory.
    const std::string& drive() const { return drive_; }
    const std::string& path() const { return path_; }
    const std::filesystem::path& destination() const { return destination_; }
    double free_mb() const { return free_mb_; }
    // The last error box's text (after "ERROR: ").
    const std::string& last_error() const { return last_error_; }

private:
    void init_install_screen();
    // A help box of five lines at column 4 (colour 0x6F, shadowed).
    void draw_help_box(int row, int width, const std::array<const char*, 5>& lines);
    void show_error(const std::string& text);
    int read_key();
    // The line editor of the path; false on Escape over the default.
    bool edit_path(std::string& typed);
    void draw_elements();
    double total_mb() const;
    // Makes a directory (when missing) and remembers it for the roll-back.
    bool make_directory(const std::filesystem::path& dir);
    bool copy_one(const std::filesystem::path& from, const std::filesystem::path& to);
    // Copies the files (not the directories) of a directory of the CD.
    bool copy_directory_files(std::string_view dos_dir, const std::filesystem::path& to);
    bool copy_voice(int which);
    void roll_back();

    InstallEnvironment env_;
    TextScreen screen_;
    std::array<InstallElement, 3> elements_;
    std::string drive_{INSTALL_DEFAULT_DRIVE};
    std::string path_{INSTALL_DEFAULT_PATH};
    std::filesystem::path destination_;
    double free_mb_ = 0;
    std::string last_error_;
    // What this attempt made, in the order it made them, for the roll-back.
    std::vector<std::filesystem::path> made_dirs_;
    std::vector<std::filesystem::path> made_files_;
};

// The installed directory's default system.30 (125 bytes).
std::array<std::uint8_t, 125> init_default_system_record();

// Parses "C:=DIR" into the drive table; false when it is not of that form.
bool parse_drive_setting(std::string_view text, std::map<char, std::filesystem::path>& drives);

}  // namespace vb
