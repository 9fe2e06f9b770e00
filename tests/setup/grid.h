// Pictures of page regions for golden comparisons: one string a row, each
// cell's character or attribute through a small legend.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/textpage.h"

namespace vb::testing_grid {

// The caller's legend is tried first, then the box characters, then plain ASCII; everything else
// becomes '?'. The region has to lie within the page, as the coordinates are not checked here.
inline std::vector<std::string> chars(const TextPage& page, int left, int top, int width, int height,
                                      const std::map<int, char>& legend = {}) {
    // Letters stand for corners and joints here, so a page text containing 'a' looks the same as
    // code 0xD5. A legend entry for either code overrides this and tells them apart.
    static const std::map<int, char> kBoxes = {
        {0xD5, 'a'}, {0xB8, 'b'}, {0xD4, 'c'}, {0xBE, 'd'}, {0xCD, '='}, {0xB3, '|'},
        {0xC9, 'A'}, {0xBB, 'B'}, {0xC8, 'C'}, {0xBC, 'D'}, {0xBA, 'I'}, {0xCC, 'L'}, {0xB9, 'R'},
        {0xDA, 'e'}, {0xBF, 'f'}, {0xC0, 'g'}, {0xD9, 'h'}, {0xC4, '-'}, {0xB0, '#'},
        {0xC2, 'T'}, {0xC1, 'U'}, {0xC3, '['}, {0xB4, ']'}, {0xC5, '+'}, {24, '^'}, {25, 'v'}};
    std::vector<std::string> rows;
    for (int r = top; r < top + height; ++r) {
        std::string row;
        for (int c = left; c < left + width; ++c) {
            const int ch = page.char_at(c, r);
            auto it = legend.find(ch);
            if (it != legend.end()) { row.push_back(it->second); continue; }
            auto box = kBoxes.find(ch);
            if (box != kBoxes.end()) row.push_back(box->second);
            else if (ch >= 0x20 && ch < 0x7F) row.push_back(static_cast<char>(ch));
            else row.push_back('?');
        }
        rows.push_back(row);
    }
    return rows;
}

// There is no built-in table for attributes: a value missing from the legend shows as '?', so an
// unexpected colour stands out in the comparison.
inline std::vector<std::string> attrs(const TextPage& page, int left, int top, int width, int height,
                                      const std::map<int, char>& legend) {
    std::vector<std::string> rows;
    for (int r = top; r < top + height; ++r) {
        std::string row;
        for (int c = left; c < left + width; ++c) {
            auto it = legend.find(page.attr_at(c, r));
            row.push_back(it == legend.end() ? '?' : it->second);
        }
        rows.push_back(row);
    }
    return rows;
}

inline void fill(TextPage& page, std::uint8_t ch, std::uint8_t attr) {
    // A cell is two bytes, the character and then its attribute, hence the step of 2.
    for (int i = 0; i < TextPage::kBytes; i += 2) {
        page.bytes()[i] = ch;
        page.bytes()[i + 1] = attr;
    }
}

}  // namespace vb::testing_grid
