/*
 * Reduces an optional letter to a drive number, answers the drive query from that setting, and
 * picks the root path from an argument or a letter.
 */
#include "platform/cdrom.h"

#include <cctype>

namespace vb {

CdDrive::CdDrive(std::optional<char> letter) {
    if (letter) {
        // The cast matters because toupper is undefined for negative char values.
        const int c = std::toupper(static_cast<unsigned char>(*letter));
        if (c >= 'A' && c <= 'Z') setting_ = c - 'A';
    }
}

int CdDrive::detect_cd_drive() {
    ++queries_;
    cached_ = setting_.value_or(0);
    return setting_ ? 1 : 0;
}

char CdDrive::get_cd_drive_letter() {
    if (cached_ == 255) detect_cd_drive();
    return static_cast<char>('A' + cached_);
}

std::string get_cd_path(std::string_view argument, char drive_letter) {
    if (argument.size() >= 3) return std::string(argument);
    std::string root(1, drive_letter);
    root += ":\\";
    return root;
}

}  // namespace vb
