// The ballpark picture table: which full-screen pictures of scrns30\ show a
// built-in ballpark's history and close-ups. Both the stadium history
// screens and the disc builder read it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// Row k (0..15) has the history pages 111 + 3k .. 113 + 3k and the close-ups
// 159 + 2k and 160 + 2k. A ballpark code is matched by its first four
// characters without regard to case; the picture names are made of the
// two-letter code ("sh" + code + page, "cl" + code + view).
struct BallparkPictureRow {
    std::string_view prefix;  // four letters, upper case
    std::string_view code;    // two letters, lower case
};
inline constexpr std::array<BallparkPictureRow, 16> BALLPARK_PICTURE_ROWS = {{
    {"HARB", "hb"}, {"LAKE", "lk"}, {"COLI", "co"}, {"SPOR", "sp"}, {"FENW", "fw"}, {"PRAI", "pr"},
    {"POLO", "pg"}, {"MILW", "mw"}, {"SEAL", "sl"}, {"CANY", "cy"}, {"YANK", "ys"}, {"BAYV", "bv"},
    {"RIVE", "rf"}, {"TIGE", "tg"}, {"HILL", "ht"}, {"BRAV", "bb"},
}};
inline constexpr int FIRST_HISTORY_PICTURE = 111;
inline constexpr int FIRST_CLOSEUP_PICTURE = 159;
inline constexpr int HISTORY_PAGES = 3;

// The two-letter codes in row order, for picture_name().
std::vector<std::string> ballpark_picture_codes();

// The row of a ballpark code: the first whose prefix its first four
// characters match, without regard to case; 0 when none does.
int ballpark_picture_row(std::string_view code);
inline int first_history_picture(std::string_view code) {
    return FIRST_HISTORY_PICTURE + HISTORY_PAGES * ballpark_picture_row(code);
}
inline int first_closeup_picture(std::string_view code) {
    return FIRST_CLOSEUP_PICTURE + 2 * ballpark_picture_row(code);
}

// Two built-in ballparks have one close-up only: "COLISEUM" and "HILLTOP"
// (whole codes, without regard to case).
bool ballpark_has_second_closeup(std::string_view code);

}  // namespace vb
