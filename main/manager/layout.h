// Element tables of the Manager screens, built once: rows of cells, text
// fields and bar buttons with their data words, in element order.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "generic/elements.h"
#include "generic/screen_types.h"

namespace vb {

constexpr std::uint16_t ROW_HIGHLIGHT = 9;

struct ScreenLayout {
    std::vector<ScreenPicture> pictures;
    std::vector<ScreenElement> elements;
    std::vector<std::uint16_t> data;
    std::vector<ColumnHeader> headers;

    // picture: a full-screen picture loaded by the runner, or 0 when the
    // screen's draw callback loads its own.
    explicit ScreenLayout(int picture) {
        data.push_back(static_cast<std::uint16_t>(picture));
        if (picture) pictures.push_back({PICTURE_FULL_SCREEN, 0});
        pictures.push_back({0, 0});
    }
    // A row of cells; edges are the right edges of every cell but the last.
    void row(int top, int left, int width, int height, std::initializer_list<int> edges) {
        const int at = static_cast<int>(data.size());
        const int edge_at = at + 8;
        elements.push_back({ELEMENT_ROW, static_cast<std::int16_t>(at)});
        for (int w : {static_cast<int>(RESTORE_BACKGROUND), top, left, width, height, static_cast<int>(ROW_HIGHLIGHT),
                      static_cast<int>(edges.size()), edge_at})
            data.push_back(static_cast<std::uint16_t>(w));
        for (int e : edges) data.push_back(static_cast<std::uint16_t>(e));
        data.push_back(static_cast<std::uint16_t>(left + width));
    }
    // Column headers over the cells of the row added last, from its first
    // cell on (an empty text leaves its cell without one).
    void head(std::initializer_list<std::string_view> texts, bool right = false) {
        const auto e = static_cast<std::int16_t>(elements.size() - 1);
        std::int16_t cell = 0;
        for (std::string_view t : texts) {
            if (!t.empty()) headers.push_back({e, cell, t, right && cell > 0});
            ++cell;
        }
    }
    void field(int top, int left, int width, int height) {
        elements.push_back({ELEMENT_FIELD, static_cast<std::int16_t>(data.size())});
        for (int w : {static_cast<int>(RESTORE_BACKGROUND), top, left, width, height, static_cast<int>(RESTORE_BACKGROUND)})
            data.push_back(static_cast<std::uint16_t>(w));
    }
    void button(int top, int left, int width) {
        elements.push_back({ELEMENT_BUTTON, static_cast<std::int16_t>(data.size())});
        for (int w : {BUTTON_BAR, top, left, width, 29, 0}) data.push_back(static_cast<std::uint16_t>(w));
    }
    // The element list ends with the span (no end marker is needed), so a
    // finished layout can stay const.
    ScreenDescriptor descriptor(ScreenDrawCallback draw, ScreenTextCallback text, ScreenKeyCallback key) const {
        return ScreenDescriptor{pictures, elements, data, draw, text, key, headers};
    }
};

// The centre of element e, for pointing at it (headless scripts).
inline bool element_centre(const ScreenDescriptor& d, int e, int& x, int& y) {
    const auto g = element_geometry(d, e);
    if (!g) return false;
    x = g->left + g->width / 2;
    y = g->top + (g->type == ELEMENT_BUTTON ? 12 : g->height / 2);
    return true;
}

}  // namespace vb
