// Golden pages: the 25 rows of characters (drawn as Unicode, as the terminal
// shows them) and the 25 rows of attributes in hexadecimal, in one text file
// under tests/setup/golden/. VB_UPDATE_GOLDEN=1 writes them anew.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/textpage.h"

namespace vb::testing_grid {

// Covers code points up to 0xFFFF in one to three bytes. For example, 0x2500 becomes E2 94 80: the
// top 4 bits, then 6 and 6.
inline std::string utf8(char32_t c) {
    std::string s;
    if (c < 0x80) s.push_back(static_cast<char>(c));
    else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    return s;
}

// Writes all characters first and all attributes after them, so a difference in colour alone
// leaves the upper half of the file unchanged.
inline std::string page_picture(const TextPage& page) {
    std::ostringstream out;
    for (int r = 0; r < TextPage::kRows; ++r) {
        for (int c = 0; c < TextPage::kColumns; ++c) out << utf8(cp437_to_unicode(page.char_at(c, r)));
        out << '\n';
    }
    // Two hex digits and the terminator need three bytes.
    char hex[4];
    for (int r = 0; r < TextPage::kRows; ++r) {
        for (int c = 0; c < TextPage::kColumns; ++c) {
            std::snprintf(hex, sizeof hex, "%02X", page.attr_at(c, r));
            out << hex;
        }
        out << '\n';
    }
    return out.str();
}

inline void expect_golden(const TextPage& page, const std::string& name) {
    const std::string path = std::string(VB_SETUP_GOLDEN_DIR) + "/" + name + ".txt";
    const std::string picture = page_picture(page);
    // The variable only has to exist; its value is not looked at. In this mode nothing is
    // compared, so the test cannot fail on the picture.
    if (std::getenv("VB_UPDATE_GOLDEN")) {
        std::ofstream(path, std::ios::binary) << picture;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    // A failed ASSERT returns from this function only; the calling test goes on.
    ASSERT_TRUE(in) << "no golden page " << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(picture, golden.str()) << "the page differs from " << path;
}

}  // namespace vb::testing_grid
