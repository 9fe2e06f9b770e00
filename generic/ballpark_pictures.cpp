/*
 * Looks ballpark codes up in the header's fixed table: the row found drives the picture numbers
 * computed there, and one test singles out the two ballparks that lack a second close-up.
 */
#include "generic/ballpark_pictures.h"

#include <cctype>

namespace vb {

namespace {

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

}  // namespace

std::vector<std::string> ballpark_picture_codes() {
    std::vector<std::string> r;
    for (const auto& row : BALLPARK_PICTURE_ROWS) r.emplace_back(row.code);
    return r;
}

int ballpark_picture_row(std::string_view code) {
    // A shorter code cannot hold a prefix; it gets row 0, the same as a HARB code.
    if (code.size() < 4) return 0;
    for (std::size_t k = 0; k < BALLPARK_PICTURE_ROWS.size(); ++k)
        if (same_letters(code.substr(0, 4), BALLPARK_PICTURE_ROWS[k].prefix)) return static_cast<int>(k);
    return 0;
}

bool ballpark_has_second_closeup(std::string_view code) {
    return !same_letters(code, "COLISEUM") && !same_letters(code, "HILLTOP");
}

}  // namespace vb
