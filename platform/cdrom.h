// The CD: a directory given as the program's argument, and the CD drive
// letter, which is a setting on this system.
//
// The drive query answers from the setting: with a drive letter configured
// there is one CD drive, that one; without, there is no CD drive and the
// first drive's number stays 0, so the letter is 'A' (as when no CD-ROM
// extension answers). The answer is asked once and kept for the run.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vb {

class CdDrive {
public:
    // letter: the configured drive letter ('A'..'Z', either case), or none.
    explicit CdDrive(std::optional<char> letter = std::nullopt);

    // Asks for the CD drives: returns their number and keeps the first one's.
    int detect_cd_drive();
    // The first CD drive's letter, asking once when nothing is kept yet.
    char get_cd_drive_letter();
    // How often the drive query was issued.
    int queries() const { return queries_; }

private:
    std::optional<int> setting_;  // drive number 0 = A
    int cached_ = 255;            // 255: not yet asked
    int queries_ = 0;
};

// The CD root path: the program's first argument when it has at least 3
// characters, else the drive letter followed by ":\" (a DOS root that the
// file layer maps).
std::string get_cd_path(std::string_view argument, char drive_letter);

}  // namespace vb
