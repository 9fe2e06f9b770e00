/*
 * Draws the full-screen pictures, guide and credit pages and pop-up overlays into indexed Canvas
 * objects and turns a Canvas into file bytes through cmp_of. Screens with an element table go
 * through draw_screen_background, which reads the geometry of rows, fields and buttons from the
 * table's data words. Pages without one go through plain_picture, which takes its words from
 * plain_page and borrows the same background for the ordinary pages. Label files are parsed first;
 * element labels are then turned by place_element_labels into the PictureLabel form that
 * draw_label paints. Text positions are computed both where text is drawn and in
 * picture_text_boxes, so the two must stay in step.
 */
#include "tools/lib/disc_pictures.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "generic/elements.h"
#include "main/era/eras.h"
#include "platform/codec.h"
#include "generic/screen_table.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/disc_palette.h"

namespace vb {
namespace {

// Titles of the pictures the screens show, by picture number.
struct Title {
    int number;
    std::string_view text;
};
// Numbers 111..190 are left out because picture_title builds those titles from the ballpark rows.
// The table is searched from the start, so its order is free, but a number entered twice would
// show its first text.
inline constexpr Title kTitles[] = {
    {0, "VINTAGE BASEBALL"},      {1, "STANDINGS"},            {2, "LEAGUE SCHEDULE"},
    {3, "CHOOSE A TEAM"},         {4, "TEAM SCHEDULE"},        {5, "PRE-GAME OPTIONS"},
    {6, "LINE-UP CARDS"},         {7, "LINE-UP"},              {8, "STARTING LINE-UP"},
    {9, "DEFENSE"},               {10, "PLAY LEAGUE GAMES"},   {11, "YES OR NO"},
    {12, "YES OR NO"},            {13, "NEW SEASON"},          {14, "BOX SCORES"},
    {15, "CUT TO MINORS"},        {16, "BOX SCORE OPTIONS"},   {17, "SAVED BOX SCORES"},
    {18, "BOX SCORE"},            {19, "BULLPEN"},             {20, "LINE SCORE"},
    {21, "STADIUM ASSIGNMENT"},   {22, "MAIN MENU"},           {23, "LOAD SAVED GAME"},
    {24, "CHAMPIONS"},            {25, "FILE NAME"},           {26, "NOTES"},
    {27, "ALL-STAR GAME"},        {28, "CREDITS"},             {29, "CREDITS"},
    {30, "CREDITS"},              {31, "CREDITS"},             {32, "VINTAGE BASEBALL"},
    {33, "VINTAGE BASEBALL"},     {34, "LEAGUE PLAY"},         {35, "TEAM PLAY"},
    {36, "PLAY-OFFS"},            {37, "PLAY-OFFS"},           {38, "PLAY-OFFS"},
    {39, "STATISTICAL LEADERS"},  {40, "POSITION"},            {41, "CREATE UNIVERSE"},
    {42, "DIVISIONAL ALIGNMENT"}, {43, "PLAY-OFF SLOTS"},      {44, "UNIVERSES"},
    {45, "ADD OR REMOVE TEAMS"},  {46, "GENERAL MANAGERS"},    {47, "GENERAL MANAGER"},
    {48, "BATTER CALL-UP"},       {49, "PITCHER CALL-UP"},     {50, "SCOUTING"},
    {51, "YEAR IN REVIEW"},       {52, "GENERAL MANAGERS' REVIEW"}, {53, "BATTING ORDER"},
    {54, "STARTING DEFENSE"},     {55, "STARTING DEFENSE"},    {56, "PLAYER ROSTER"},
    {57, "PITCHING STAFF"},        {58, "PITCHING ROTATION"},   {59, "MANAGER PROFILE"},
    {60, "TRADES"},               {61, "CREATE TEAM: BATTERS"}, {62, "CREATE TEAM: PITCHERS"},
    {63, "TEAM NAME"},            {64, "EDIT TEAM NAMES"},     {65, "STADIUMS"},
    {66, "EDIT PLAYER STATISTICS"}, {67, "PICK A PLAYER"},     {68, "IMPORT"},
    {69, "TEAM COLORS"},          {70, "AWARDS"},              {71, "GAME CONFIGURATION"},
    {72, "BATTER"},               {73, "PITCHER"},             {74, "FIELDER"},
    {75, "HELP"},                 {76, "PRINT"},               {77, "EDIT UNIVERSE"},
    {78, "TEAM COLORS"},          {79, "STRATEGY CLIPS"},      {80, "VINTAGE BASEBALL"},
    {81, "VINTAGE BASEBALL"},     {82, "WELCOME"},             {83, "EXHIBITION GAMES"},
    {84, "HINTS"},                {85, "THE MENU BAR"},        {86, "THE MAIN MENU"},
    {87, "THE LEAGUE MENU"},      {88, "THE SEASON MENU"},     {89, "THE SEASON MENU"},
    {90, "THE MANAGER MENU"},     {91, "THE MANAGER MENU"},    {92, "THE UTILITIES MENU"},
    {93, "THE UTILITIES MENU"},   {94, "USING HELP"},          {95, "CREDITS"},
    {96, "GAME OPTIONS"},         {97, "GAME OPTIONS"},        {98, "ADD A BATTER"},        {99, "ADD A PITCHER"},
    {100, "CREDITS"},             {101, "CREDITS"},            {102, "CREDITS"},
    {103, "CREDITS"},             {104, "CREDITS"},
    {105, "ALIGNMENT"},           {106, "STANDINGS"},          {107, "CHOOSE A TEAM"},
    {108, "TIME MACHINE"},        {109, "ABOUT THE TIME MACHINE"}, {110, "VINTAGE BASEBALL"},
    {191, "FROM THE AUTHOR"},     {192, "SELECT A STADIUM"},   {193, "PITCHING ROTATION"},
    {194, "PITCHING ROTATION"},   {195, "PITCHING ROTATION"},  {196, "STARTING PITCHERS"},
    {197, "STARTING PITCHERS"},   {198, "STARTING PITCHERS"},  {199, "VINTAGE BASEBALL"},
};

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold for bytes above 127.
std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// The backdrop of a full-screen picture: a vertical theme gradient, dark
// under the menu bar. (Whole rows of one colour keep the picture small and
// quick to implode.)
void backdrop(Canvas& c) {
    // The product is taken before the division, so the integer level climbs in single steps: 10 at
    // the top, 25 halfway down and 39 on the last row. Dividing first would give level 10 on every
    // row.
    for (int y = 0; y < c.height; ++y) c.fill_rect(0, y, c.width, 1, theme(10 + 30 * y / c.height));
    // Painted after the gradient, so the menu bar's rows replace its first rows. The gradient
    // still counts from row 0, and the first row below the bar is therefore not at level 10.
    c.fill_rect(0, 0, c.width, MENU_BAR_ROWS, pal::BLACK);
}

// The band leaves 30 pixels on each side of the text until it reaches the canvas width less 40,
// where it stops growing; the font is not made smaller for a long title. The text starts 5 pixels
// below y, an offset that picture_text_boxes repeats.
void title_band(Canvas& c, std::string_view title, int y) {
    const RasterFont& f = picture_fonts().title;
    const int w = std::min(c.width - 40, f.text_width(title) + 60);
    const int x = (c.width - w) / 2;
    c.fill_rect(x, y, w, f.height + 10, theme(4));
    c.bevel_rect(x, y, w, f.height + 10, 2, theme(50), pal::BLACK);
    draw_text_centred(c, f, c.width / 2, y + 5, title, pal::GOLD0 + 7, pal::BLACK);
}

// A sunk panel: dark on the top and left, light on the bottom and right.
void sunk_panel(Canvas& c, int x, int y, int w, int h, u8 face) {
    c.fill_rect(x, y, w, h, face);
    // The bevel lies in a 2-pixel ring outside the given rectangle, so the face keeps its full
    // size and the caller must leave room for the ring.
    c.bevel_rect(x - 2, y - 2, w + 4, h + 4, 2, theme(2), theme(58));
}

// The championship trophy: a gold cup with two handles on a stepped base,
// lit from the left.
void draw_trophy(Canvas& c) {
    const int cx = SCREEN_WIDTH / 2;
    // The clamp keeps the index inside the 8 gold steps; a step past either end would land on a
    // bar colour or on the red to yellow ramp.
    auto gold = [](int k) { return static_cast<u8>(pal::GOLD0 + std::clamp(k, 0, 7)); };
    // The handles, behind the cup.
    for (int side : {-1, 1}) {
        c.fill_circle(cx + side * 82, 150, 30, gold(3));
        // The ring is made by painting a smaller disc in one flat theme tone over the gold one.
        // Nothing is cut out, so the gradient does not show through the handle.
        c.fill_circle(cx + side * 82, 150, 20, theme(20));
    }
    // The bowl: rows narrowing toward the stem, brighter on the left.
    for (int y = 100; y < 250; ++y) {
        // The half width falls with the square of the depth: 80 at row 100, 47 at row 200 (10000 /
        // 300 = 33) and 13 at row 242. Row 243 gives 12 and ends the loop, so the bound of 250 is
        // not reached. The stem is 12 pixels to each side and starts at row 240, which overlaps
        // the last bowl rows and leaves no gap.
        const int half = 80 - (y - 100) * (y - 100) / 300;
        if (half <= 12) break;
        c.fill_rect(cx - half, y, 2 * half, 1, gold(4));
        c.fill_rect(cx - half, y, half / 2, 1, gold(6));
        c.fill_rect(cx + half - half / 3, y, half / 3, 1, gold(2));
    }
    // The rim goes on after the bowl, as its lower half covers the first bowl rows; the smaller
    // dark ellipse inside it makes the cup look hollow.
    c.fill_ellipse(cx, 100, 80, 12, gold(7));
    c.fill_ellipse(cx, 100, 70, 8, gold(1));
    // The stem and the base.
    c.fill_rect(cx - 12, 240, 24, 50, gold(4));
    c.fill_rect(cx - 12, 240, 6, 50, gold(6));
    c.fill_rect(cx - 50, 290, 100, 18, gold(5));
    c.fill_rect(cx - 70, 308, 140, 26, theme(6));
    c.frame_rect(cx - 70, 308, 140, 26, gold(3));
    c.fill_rect(cx - 40, 316, 80, 10, gold(6));
}

// The meaning of x follows align: 0 is the left edge of the text, 1 its centre and 2 its right
// edge. The width must be measured in the font that is drawn, so the font is chosen first.
// picture_text_boxes and place_element_labels do the same sum.
void draw_label(Canvas& c, const PictureLabel& l) {
    const RasterFont& f = l.compact ? picture_fonts().compact : picture_fonts().normal;
    int x = l.x;
    if (l.align == 1) x -= f.text_width(l.text) / 2;
    if (l.align == 2) x -= f.text_width(l.text);
    draw_text(c, f, x, l.y, l.text, pal::WHITE, pal::BLACK);
}

}  // namespace

Canvas draw_screen_background(const ScreenPictureLayout& layout) {
    Canvas c(SCREEN_WIDTH, SCREEN_HEIGHT);
    backdrop(c);
    if (!layout.title.empty()) title_band(c, layout.title, MENU_BAR_ROWS + 6);
    // The layout's own table is put at index 0, and the code below relies on that: the transient
    // list holds element numbers of this table and is not applied to the tables from also.
    std::vector<ScreenPictureLayout::ElementTable> tables = {{layout.elements, layout.data}};
    tables.insert(tables.end(), layout.also.begin(), layout.also.end());
    // Two passes: first every frame, then every face, so that rows which
    // touch make one panel (a box two tables share comes out the same).
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t t = 0; t < tables.size(); ++t) {
            const auto words = tables[t].data;
            // Reads one data word, or -1 when the index is outside the table. A cut-off or wrong
            // data_index then fails the geometry test below instead of reading past the end.
            auto word = [&](int at) -> int {
                return at >= 0 && static_cast<std::size_t>(at) < words.size() ? words[static_cast<std::size_t>(at)] : -1;
            };
            for (std::size_t k = 0; k < tables[t].elements.size(); ++k) {
                const ScreenElement& e = tables[t].elements[k];
                // Type 0 marks the end of a table, so entries after it are ignored even if the
                // span is longer.
                if (e.type == 0) break;
                if (t == 0 && std::find(layout.transient.begin(), layout.transient.end(), static_cast<int>(k)) !=
                                  layout.transient.end())
                    continue;
                // An element's data block starts at data_index: word 0 is its fill or button kind,
                // then come top, left, width and height in screen pixels. Rows also use word 6 for
                // their cells and word 7 for the place of their divider list.
                const int w0 = word(e.data_index), top = word(e.data_index + 1), left = word(e.data_index + 2);
                const int width = word(e.data_index + 3), height = word(e.data_index + 4);
                // Zero is a valid top or left but not a valid size. A missing word reads as -1 and
                // is caught here too, so such an element is left out without an error.
                if (top < 0 || left < 0 || width <= 0 || height <= 0) continue;
                if (e.type == ELEMENT_ROW || e.type == ELEMENT_FIELD) {
                    // Rows and fields whose fill is the background show their
                    // text on the picture: they get a panel of a middle tone,
                    // on which both the kit's dark texts and its light
                    // shadowed ones read.
                    if (pass == 0) {
                        // The frame reaches 2 pixels beyond the element. With one row at top 100,
                        // 14 high, and the next at 114, the frames run over each other's rows
                        // 112..115; the faces of the second pass cover those rows, and only the
                        // outer edge of the pair remains.
                        c.bevel_rect(left - 2, top - 2, width + 4, height + 4, 2, theme(2), theme(60));
                        continue;
                    }
                    c.fill_rect(left, top, width, height, w0 == RESTORE_BACKGROUND ? theme(44) : theme(30));
                    if (e.type == ELEMENT_ROW) {
                        // Word 6 is one less than the number of cells, and there is a divider
                        // between neighbours only: a value of 3 gives 4 cells and 3 dividers. If
                        // the word is missing, cells is 0 and none is drawn.
                        const int cells = word(e.data_index + 6) + 1;
                        const int edges = word(e.data_index + 7);
                        for (int j = 0; j + 1 < cells && edges >= 0; ++j) {
                            // Word 7 is itself an index into the same data, where the edges lie
                            // one after another as screen x positions. Edges on or outside the
                            // row's sides are passed over, and so is the -1 of a missing word,
                            // because left is at least 0 here.
                            const int edge = word(edges + j);
                            if (edge > left && edge < left + width) c.fill_rect(edge - 1, top, 1, height, theme(40));
                        }
                    }
                } else if (e.type == ELEMENT_BUTTON && (w0 == BUTTON_BEVEL || w0 == BUTTON_FRAMED) && pass == 0) {
                    // The kit paints these boxes itself; the picture frames them.
                    c.frame_rect(left - 2, top - 2, width + 4, height + 4, pal::BLACK);
                    // Outline and bevel form two rings just outside the element, the black one 2
                    // pixels out and the bevel 1 pixel out, so neither takes anything from the
                    // element's own rectangle.
                    c.bevel_rect(left - 1, top - 1, width + 2, height + 2, 1, theme(2), theme(60));
                } else if (e.type == ELEMENT_BUTTON && w0 != BUTTON_BAR && pass == 1) {
                    // A button the kit does not paint: the picture is the button.
                    c.fill_rect(left, top, width, height, theme(36));
                    c.frame_rect(left, top, width, height, pal::BLACK);
                    c.bevel_rect(left + 1, top + 1, width - 2, height - 2, 2, theme(60), theme(8));
                }
            }
        }
    }
    // Column headers: above their cell of the row, in the small font, on the
    // backdrop just over the row's panel.
    const RasterFont& hf = picture_fonts().small;
    // Headers are looked up in the layout's own table, not in those of also. One that names a
    // missing element, something other than a row, or an empty cell is skipped without an error.
    for (const ColumnHeader& h : layout.headers) {
        const auto g = element_geometry(layout.elements, layout.data, h.element);
        if (!g || g->type != ELEMENT_ROW) continue;
        const CellSpan span = cell_span(*g, h.cell);
        if (span.width <= 0) continue;
        // The row's frame takes the 2 pixels above top, and the 3 here leaves one more clear. For
        // a row at 100 and a font 10 high the text covers 87..96, row 97 stays free and the frame
        // has 98 and 99.
        const int y = g->top - 3 - hf.height;
        const int x = h.right ? span.start + span.width - 4 - hf.text_width(h.text) : span.start + 3;
        draw_text(c, hf, x, y, h.text, pal::GOLD0 + 7, pal::BLACK);
    }
    if (layout.trophy) draw_trophy(c);
    if (layout.bottom_bar) c.fill_rect(0, BOTTOM_BAR_TOP, SCREEN_WIDTH, SCREEN_HEIGHT - BOTTOM_BAR_TOP, pal::BLACK);
    // Labels come last so that neither the trophy nor the bottom bar can cover them.
    for (const PictureLabel& l : layout.labels) draw_label(c, l);
    return c;
}

// Tells where the title and the labels fall without drawing anything. It repeats the arithmetic of
// title_band and draw_label, so a change of font, offset or alignment there has to be made here as
// well. Column headers are not in the result.
std::vector<PictureTextBox> picture_text_boxes(const ScreenPictureLayout& layout) {
    std::vector<PictureTextBox> out;
    if (!layout.title.empty()) {
        const RasterFont& f = picture_fonts().title;
        const int w = f.text_width(layout.title);
        out.push_back({layout.title, SCREEN_WIDTH / 2 - w / 2, MENU_BAR_ROWS + 6 + 5, w, f.height});
    }
    for (const PictureLabel& l : layout.labels) {
        const RasterFont& f = l.compact ? picture_fonts().compact : picture_fonts().normal;
        const int w = f.text_width(l.text);
        const int x = l.align == 1 ? l.x - w / 2 : l.align == 2 ? l.x - w : l.x;
        out.push_back({l.text, x, l.y, w, f.height});
    }
    return out;
}

// Each row holds picture, x, y, alignment and text. A bad row throws and nothing is returned, so a
// typing error cannot drop a label unnoticed. Labels of one picture keep the order of their rows,
// which is also the order they are painted in.
std::map<int, std::vector<PictureLabel>> parse_picture_labels(std::string_view text) {
    std::map<int, std::vector<PictureLabel>> out;
    const auto rows = parse_commented_csv(text);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& f = rows[r];
        // A heading is accepted as the first row only; the same word further down is read as a
        // number and throws. The row number in the messages counts from 0 over the parsed rows,
        // heading included.
        if (r == 0 && !f.empty() && f[0] == "picture") continue;
        auto num = [&](std::size_t i, int low, int high) {
            char* end = nullptr;
            const long v = i < f.size() ? std::strtol(f[i].c_str(), &end, 10) : -1;
            // The order of the tests matters: end is still null when the field is missing, so the
            // size is checked before end is read. The empty test is needed because strtol turns an
            // empty field into a valid-looking 0. Trailing characters such as in "12a" leave end
            // short of the terminator, and an overflowing number comes back as an extreme value
            // that the range refuses.
            if (i >= f.size() || f[i].empty() || *end != '\0' || v < low || v > high)
                throw std::runtime_error("picture labels: bad row " + std::to_string(r));
            return static_cast<int>(v);
        };
        if (f.size() != 5 || f[4].empty()) throw std::runtime_error("picture labels: bad row " + std::to_string(r));
        PictureLabel l{num(1, 0, SCREEN_WIDTH - 1), num(2, 0, SCREEN_HEIGHT - 1), f[4], num(3, 0, 2)};
        out[num(0, 0, kPictureCount - 1)].push_back(std::move(l));
    }
    return out;
}

// Each row holds screen, element, place and text. The position is not known yet:
// place_element_labels works it out from the screen's element table, so a label follows its
// element when that moves.
std::map<int, std::vector<ElementLabel>> parse_element_labels(std::string_view text) {
    static constexpr std::pair<std::string_view, LabelPlace> kPlaces[] = {
        {"left", LabelPlace::left},     {"right", LabelPlace::right},   {"above", LabelPlace::above},
        {"inside", LabelPlace::inside}, {"centre", LabelPlace::centre}, {"below", LabelPlace::below},
    };
    std::map<int, std::vector<ElementLabel>> out;
    const auto rows = parse_commented_csv(text);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& f = rows[r];
        if (r == 0 && !f.empty() && f[0] == "screen") continue;
        const auto bad = [&] { return std::runtime_error("element labels: bad row " + std::to_string(r)); };
        // Unlike its counterpart in parse_picture_labels, this helper does not check that the
        // field exists. It may be called only after the test for exactly 4 fields below.
        auto num = [&](std::size_t i, int high) {
            char* end = nullptr;
            const long v = std::strtol(f[i].c_str(), &end, 10);
            if (f[i].empty() || *end != '\0' || v < 0 || v > high) throw bad();
            return static_cast<int>(v);
        };
        if (f.size() != 4 || f[3].empty()) throw bad();
        ElementLabel l{num(1, 255), LabelPlace::left, f[3]};
        // The place must match a listed name exactly, in lower case and without blanks around it;
        // anything else throws.
        const auto* place = std::find_if(std::begin(kPlaces), std::end(kPlaces), [&](const auto& p) { return p.first == f[2]; });
        if (place == std::end(kPlaces)) throw bad();
        l.place = place->second;
        out[num(0, SCREEN_COUNT - 1)].push_back(std::move(l));
    }
    return out;
}

// Turns labels tied to elements into labels at pixel positions, one for each input and in the same
// order. dx and dy are the origin of the picture on the screen: with dx 100, an element at screen
// x 130 lies at 30 in the picture. width and height are the picture's own size. A label that does
// not fit throws, so the result holds complete texts inside the picture.
std::vector<PictureLabel> place_element_labels(std::span<const ElementLabel> labels,
                                               std::span<const ScreenElement> elements,
                                               std::span<const std::uint16_t> data, int width, int height, int dx,
                                               int dy) {
    // The distance between an element and a label at its left or right; above, below and inside
    // use half of it. It is also the slack a label within its element must leave: one 100 wide
    // takes at most 94 pixels of text, 3 clear on each side.
    constexpr int kGap = 6;
    const RasterFont& normal = picture_fonts().normal;
    auto word = [&](int at) -> int {
        return at >= 0 && static_cast<std::size_t>(at) < data.size() ? data[static_cast<std::size_t>(at)] : -1;
    };
    std::vector<PictureLabel> out;
    for (const ElementLabel& l : labels) {
        const auto fail = [&] {
            return std::runtime_error("element label '" + l.text + "' of element " + std::to_string(l.element) +
                                      " has no place (" + std::to_string(normal.text_width(l.text)) + " px wide)");
        };
        // The bound is tested before the element is read, and the end marker of the table does not
        // count as an element.
        if (static_cast<std::size_t>(l.element) >= elements.size() || elements[static_cast<std::size_t>(l.element)].type == 0)
            throw fail();
        const int at = elements[static_cast<std::size_t>(l.element)].data_index;
        // Top and left are moved into the picture's coordinates, while width and height need no
        // shift. A data block that runs off the end gives -1 for the height and is refused below.
        const int top = word(at + 1) - dy, left = word(at + 2) - dx, w = word(at + 3), h = word(at + 4);
        if (w <= 0 || h <= 0) throw fail();
        // A label in or beside a row lower than the normal font is set in
        // the compact one, so that it keeps to its row.
        const bool compact = l.place != LabelPlace::above && l.place != LabelPlace::below && h < normal.height;
        const RasterFont& f = compact ? picture_fonts().compact : normal;
        // Centres the text on the element's height: top 100, height 20 and a font 16 high give
        // 102. Only the places left, right, inside and centre use it.
        const int middle = top + (h - f.height) / 2;
        PictureLabel p;
        switch (l.place) {
            // The last value is the alignment draw_label expects. Here x is the right edge, so for
            // an element at 200 the text ends at 194 however long it is.
            case LabelPlace::left: p = {left - kGap, middle, l.text, 2}; break;
            case LabelPlace::right: p = {left + w + kGap, middle, l.text, 0}; break;
            case LabelPlace::above: p = {left + w / 2, top - kGap / 2 - f.height, l.text, 1}; break;
            case LabelPlace::inside: p = {left + kGap / 2, middle, l.text, 0}; break;
            case LabelPlace::centre: p = {left + w / 2, middle, l.text, 1}; break;
            case LabelPlace::below: p = {left + w / 2, top + h + kGap / 2, l.text, 1}; break;
        }
        p.compact = compact;
        const int tw = f.text_width(l.text);
        // Finds the true left edge for the alignment, as draw_label will, so that the test below
        // measures the pixels that are really painted.
        const int x0 = p.align == 0 ? p.x : p.align == 1 ? p.x - tw / 2 : p.x - tw;
        if (x0 < 0 || x0 + tw > width || p.y < 0 || p.y + f.height > height) throw fail();
        // A label within its element must not run out of it.
        if ((l.place == LabelPlace::inside || l.place == LabelPlace::centre) && tw > w - kGap) throw fail();
        out.push_back(std::move(p));
    }
    return out;
}

// The table is asked first; numbers in the two ballpark ranges are then computed, and any other
// number gets the general title, so there is no failing case.
std::string picture_title(int n) {
    for (const Title& t : kTitles)
        if (t.number == n) return std::string(t.text);
    if (n >= 111 && n <= 158) {
        // Three pages for each ballpark: 111..158 covers rows 0..15. Picture 116 gives 5 / 3 = 1,
        // the second ballpark, and 5 % 3 + 1 = 3, its third page.
        const auto& row = BALLPARK_PICTURE_ROWS[static_cast<std::size_t>((n - 111) / 3)];
        return "STADIUM HISTORY " + upper(row.prefix) + " - PAGE " + std::to_string((n - 111) % 3 + 1);
    }
    if (n >= 159 && n <= 190) {
        // Two close-ups for each ballpark, again rows 0..15. Picture 162 gives 3 / 2 = 1, the
        // second ballpark, and 3 % 2 + 1 = 2.
        const auto& row = BALLPARK_PICTURE_ROWS[static_cast<std::size_t>((n - 159) / 2)];
        return "CLOSE-UP " + upper(row.prefix) + " " + std::to_string((n - 159) % 2 + 1);
    }
    // The photographs of the title sequence.
    return "VINTAGE BASEBALL";
}

namespace {

// The credit lines: this program, its fonts and the historical figures.
constexpr std::string_view kFontCredit[] = {
    "Text is set in the DejaVu fonts (dejavu-fonts.github.io).",
    "Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved.",
    "DejaVu changes are in the public domain.",
};
// Lines are picked by index, so their order counts. Picture 80 takes only the middle one and words
// the licence itself; a change of licence text has to be made there too.
constexpr std::string_view kDataCredit[] = {
    "The historical statistics are from the",
    "Lahman Baseball Database, Sean Lahman",
    "(licence: Creative Commons Attribution-ShareAlike 3.0).",
};

// The pages of the credits (pictures 100..104 and 95, in the order the
// credits show them) and of the four credit pictures 28..31.
std::vector<std::string> credit_lines(int n) {
    // Copies the views into strings of their own. In each list the first line is the heading,
    // which plain_picture sets in a larger font, and an empty string makes a blank line.
    auto lines = [](std::initializer_list<std::string_view> l) { return std::vector<std::string>(l.begin(), l.end()); };
    switch (n) {
        case 100:
        case 28:
            return lines({"VINTAGE BASEBALL", "A baseball league manager and simulator", "",
                          "Play the seasons of a universe of teams,", "manage their rosters and line-ups,",
                          "and send them through the eras of the game."});
        case 101:
        case 29:
            return lines({"THE PROGRAM", "", "League and season play, schedules and standings,",
                          "box scores, statistics and the record book,", "trades, call-ups and the fantasy draft,",
                          "the time machine and the stadium histories."});
        case 102:
        case 30: return lines({"THE FONTS", "", kFontCredit[0], kFontCredit[1], kFontCredit[2]});
        case 103:
        case 31: return lines({"THE HISTORICAL DATA", "", kDataCredit[0], kDataCredit[1], kDataCredit[2]});
        case 104:
            return lines({"PICTURES, SOUND AND MUSIC", "", "Every picture, sound and tune of this disc",
                          "is drawn or played by the program's own tools."});
        // Among the credit pictures only 95 comes here, the closing page.
        default: return lines({"THANK YOU FOR PLAYING", "", "VINTAGE BASEBALL"});
    }
}

// What the guide pages (pictures 82..94) and the other pages tell.
std::vector<std::string> guide_lines(int n) {
    switch (n) {
        case 32:
            return {"VINTAGE BASEBALL", "", std::string(kDataCredit[0]), std::string(kDataCredit[1]),
                    std::string(kDataCredit[2]), "", std::string(kFontCredit[0])};
        case 80:
            return {"VINTAGE BASEBALL", "", "This program and its disc may be copied and shared.",
                    "The historical statistics of the", std::string(kDataCredit[1]),
                    "are shared under Creative Commons Attribution-ShareAlike 3.0."};
        case 82: return {"Choose a command from the menu bar,", "or press Esc to open it from the keyboard."};
        case 83: return {"An exhibition game pits any two teams", "of any universe against each other."};
        case 84: return {"F1 shows the help of every screen.", "Drag a player to move him between lists."};
        case 85: return {"The menu bar runs along the top of every screen.", "Its Opt menu holds the screen's own commands."};
        case 86: return {"The main menu starts a game, the league,", "the fantasy draft and the stadium histories."};
        case 87: return {"The league menu chooses, creates and edits", "universes and their teams."};
        case 88:
        case 89: return {"The season menu sets up a season,", "plays its games and shows its standings."};
        case 90:
        case 91: return {"The manager menu sets line-ups, the rotation", "and the roster of your team."};
        case 92:
        case 93: return {"The utilities edit players, teams and colours,", "and import statistics."};
        case 94: return {"Choose a topic with the arrow keys", "and press Enter to read it."};
        case 96:
        case 97: return {"Choose who controls each team", "and the options of the game."};
        // Numbers without a text of their own give no lines, and plain_picture then shows the
        // title over an empty panel.
        default: return {};
    }
}

bool is_credit_picture(int n) { return (n >= 28 && n <= 31) || n == 95 || (n >= 100 && n <= 104); }
bool is_photograph(int n) { return n >= 199 && n <= 232; }

// A photograph of the title sequence: an old print of a ballpark (a
// grandstand, the diamond and a batter), each a little different, with its
// caption, the era of the game it stands for.
void draw_photograph(Canvas& c, int n, std::string_view caption) {
    // k runs from 0 to 33. The remainders by 5, 3, 7, 2 and 4 below vary stand, posts, diamond,
    // batter and bat separately, so a given picture number yields the same drawing on each run.
    const int k = n - 199;
    const int x = 70, y = 60, w = SCREEN_WIDTH - 140, h = 330;
    c.fill_rect(x - 12, y - 12, w + 24, h + 24, theme(58));
    c.frame_rect(x - 12, y - 12, w + 24, h + 24, pal::BLACK);
    c.vertical_gradient(x, y, w, h / 3, theme(44), theme(34));
    // The grandstand: a roof line and rows of seats.
    const int stand_top = y + h / 3 - 30 + (k % 5) * 6;
    // stand_top lies between 140 and 164: for picture 203, k is 4 and it is 60 + 110 - 30 + 24 =
    // 164. The height is taken from it, so the stand ends at row 225, where the field begins,
    // wherever its roof is.
    c.fill_rect(x, stand_top, w, y + h / 2 - stand_top, theme(16));
    for (int r = stand_top + 6; r < y + h / 2; r += 7) c.fill_rect(x, r, w, 2, theme(24));
    for (int p = x + 20 + (k % 3) * 15; p < x + w; p += 70) c.fill_rect(p, stand_top - 20, 4, 20, theme(12));
    c.fill_rect(x, stand_top - 22, w, 3, theme(10));
    // The field and the diamond.
    c.vertical_gradient(x, y + h / 2, w, h - h / 2, theme(30), theme(22));
    const int cx = x + w / 2 + ((k % 7) - 3) * 20, base = y + h - 30;
    // Two triangles that share the row base - 70 make a diamond, with corners 70 above and below
    // and 120 to each side. The smaller pair in a darker tone goes over it and leaves a lighter
    // band, the base paths.
    c.fill_triangle(cx, base, cx - 120, base - 70, cx + 120, base - 70, theme(38));
    c.fill_triangle(cx, base - 140, cx - 120, base - 70, cx + 120, base - 70, theme(38));
    c.fill_triangle(cx, base - 12, cx - 96, base - 70, cx + 96, base - 70, theme(26));
    c.fill_triangle(cx, base - 128, cx - 96, base - 70, cx + 96, base - 70, theme(26));
    c.fill_circle(cx, base - 70, 9, theme(40));
    // A batter at the plate.
    const int bx = cx - 18 - (k % 2) * 8, by = base - 6;
    c.fill_circle(bx, by - 58, 7, theme(6));
    c.fill_rect(bx - 6, by - 50, 12, 28, theme(6));
    c.fill_rect(bx - 6, by - 22, 5, 22, theme(6));
    c.fill_rect(bx + 1, by - 22, 5, 22, theme(6));
    // The bat is one line drawn twice, a pixel apart, to make it thicker; k % 4 lowers its tip by
    // up to 18 pixels.
    c.line(bx + 4, by - 46, bx + 30, by - 72 + (k % 4) * 6, theme(4));
    c.line(bx + 5, by - 46, bx + 31, by - 72 + (k % 4) * 6, theme(4));
    c.frame_rect(x, y, w, h, theme(8));
    draw_text_centred(c, picture_fonts().title, SCREEN_WIDTH / 2, y + h + 24, caption, theme(60), pal::BLACK);
}

}  // namespace

// Gathers title and text of a page without drawing. park may be null: titles then come from
// picture_title, history pages keep only their first line and close-ups have none.
PlainPage plain_page(int n, const BallparkFacts* park) {
    PlainPage page;
    page.title = picture_title(n);
    const bool history = n >= 111 && n <= 158, closeup = n >= 159 && n <= 190;
    if (park && history) page.title = upper(park->name) + " - PAGE " + std::to_string((n - 111) % 3 + 1);
    if (park && closeup) page.title = upper(park->name) + " - CLOSE-UP " + std::to_string((n - 159) % 2 + 1);
    if (is_credit_picture(n)) {
        page.lines = credit_lines(n);
    } else if (is_photograph(n)) {
        // Steps through the eras from entry 1 and starts again at 1 after the last; entry 0 is not
        // used. Picture 199 shows entry 1. ERA_COUNT must be at least 2, or the remainder would
        // divide by zero.
        const auto& era = ERA_TABLE[static_cast<std::size_t>(1 + (n - 199) % (ERA_COUNT - 1))];
        page.lines.push_back(upper(era.title));
    } else if (n == 110) {
        page.lines = {"A BASEBALL LEAGUE MANAGER AND SIMULATOR", "Press any key"};
    } else if (history) {
        page.lines.emplace_back("CLOSE-UP");
        if (park && (n - 111) % 3 == 0) page.lines.insert(page.lines.end(), park->lines.begin(), park->lines.end());
        if (park && (n - 111) % 3 != 0)
            page.lines.push_back((n - 111) % 3 == 1 ? "The stands, the field and the seasons played here."
                                                    : "The ballpark's great days and its records.");
    } else if (closeup && park) {
        page.lines.push_back(park->name + ((n - 159) % 2 == 0 ? ", from behind home plate" : ", from the outfield"));
    } else {
        page.lines = guide_lines(n);
    }
    return page;
}

Canvas plain_picture(int n, const BallparkFacts* park) {
    const PlainPage page = plain_page(n, park);
    const RasterFont& body = picture_fonts().normal;
    const bool history = n >= 111 && n <= 158, closeup = n >= 159 && n <= 190;
    if (is_photograph(n)) {
        Canvas c(SCREEN_WIDTH, SCREEN_HEIGHT, theme(2));
        // front() needs a line to be there; plain_page adds exactly one, the era's title, for each
        // photograph number.
        draw_photograph(c, n, page.lines.front());
        draw_text_centred(c, picture_fonts().normal, SCREEN_WIDTH / 2, 20, page.title, theme(50), pal::BLACK);
        return c;
    }
    if (n == 110 || is_credit_picture(n)) {
        // The title and the credits: large words over the theme backdrop.
        Canvas c(SCREEN_WIDTH, SCREEN_HEIGHT);
        for (int y = 0; y < c.height; ++y) c.fill_rect(0, y, c.width, 1, theme(4 + 30 * y / c.height));
        int y = n == 110 ? 150 : 70;
        draw_text_centred(c, picture_fonts().big, SCREEN_WIDTH / 2, y, page.title, pal::GOLD0 + 7, pal::BLACK);
        y += picture_fonts().big.height + 40;
        for (std::size_t i = 0; i < page.lines.size(); ++i) {
            // The heading style is for the first credit line. On picture 110 all lines are body
            // text, since its title already stands above them in the big font.
            const bool head = i == 0 && n != 110;
            const RasterFont& f = head ? picture_fonts().title : body;
            draw_text_centred(c, f, SCREEN_WIDTH / 2, y, page.lines[i], head ? pal::GOLD0 + 5 : pal::WHITE, pal::BLACK);
            y += f.height + 12;
        }
        return c;
    }
    ScreenPictureLayout layout;
    // With a title and no elements the shared drawing yields just the gradient, the menu bar and
    // the title band, and the page's parts are then painted over them.
    layout.title = page.title;
    Canvas c = draw_screen_background(layout);
    // A large framed field below the title, where the page's words go.
    sunk_panel(c, 30, 90, SCREEN_WIDTH - 60, 340, theme(22));
    std::size_t first = 0;
    if (history) {
        // History pages: the two close-up spots and the page arrows.
        first = 1;
        c.frame_rect(528, 209, 100, 30, pal::GOLD0 + 5);
        c.frame_rect(528, 420, 100, 30, pal::GOLD0 + 5);
        draw_text_centred(c, body, 578, 217, page.lines[0], pal::WHITE, pal::BLACK);
        draw_text_centred(c, body, 578, 428, page.lines[0], pal::WHITE, pal::BLACK);
        c.frame_rect(282, 369, 76, 26, pal::GOLD0 + 5);
        c.frame_rect(282, 399, 76, 26, pal::GOLD0 + 5);
        // The first triangle has its tip at x 310 and points left, the second has it at 330 and
        // points right; each is centred on x 320, the middle of its box.
        c.fill_triangle(330, 374, 330, 389, 310, 381, pal::WHITE);
        c.fill_triangle(310, 404, 310, 419, 330, 411, pal::WHITE);
    }
    if (closeup) {
        // A close-up: the stands over the field.
        c.vertical_gradient(40, 100, SCREEN_WIDTH - 80, 150, theme(18), theme(34));
        c.vertical_gradient(40, 250, SCREEN_WIDTH - 80, 130, theme(40), theme(26));
        for (int r = 110; r < 250; r += 9) c.fill_rect(40, r, SCREEN_WIDTH - 80, 2, theme(12));
    }
    // The close-up drawing ends at row 380, so its words start below that; the other pages start
    // near the top of the panel.
    int y = closeup ? 395 : 110;
    for (std::size_t i = first; i < page.lines.size(); ++i) {
        draw_text(c, body, 60, y, page.lines[i], pal::WHITE, pal::BLACK);
        y += body.height + 8;
    }
    return c;
}

// Makes one overlay for each entry of kSizes, in that order, even when no screen is given for it;
// such a pop-up has just its box and fixed words. A screen whose number is not in kSizes is
// ignored.
std::vector<Overlay> make_overlays(std::span<const OverlayScreen> screens) {
    struct OverlaySize {
        int number, width, height;
    };
    // Sizes chosen so each fits where its pop-up draws it.
    static constexpr OverlaySize kSizes[] = {
        {3, 560, 360},  {11, 368, 150}, {12, 368, 150}, {15, 368, 260}, {40, 140, 365}, {44, 340, 270}, {47, 430, 150},
        {63, 460, 200}, {67, 490, 380}, {72, 460, 380}, {73, 460, 380}, {74, 460, 380}, {76, 340, 190},
        {107, 560, 360}, {192, 340, 270},
    };
    std::vector<Overlay> out;
    for (const OverlaySize& s : kSizes) {
        // Overlays are drawn in interface colours, not in theme tones: those are the same in every
        // palette, so a pop-up looks alike over any screen.
        Canvas c(s.width, s.height, pal::SLATE);
        c.frame_rect(0, 0, s.width, s.height, pal::BLACK);
        c.bevel_rect(1, 1, s.width - 2, s.height - 2, 3, pal::GREY0 + 12, pal::GREY0 + 3);
        // Rounded corners are left out through the transparent colour.
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 3 - k; ++j) {
                // Row k clears 3 - k pixels from each side, so the corners lose 3, 2 and 1 pixels,
                // 6 in all. This comes after the frame and bevel, which would otherwise paint the
                // corners again.
                c.set(j, k, 255);
                c.set(s.width - 1 - j, k, 255);
                c.set(j, s.height - 1 - k, 255);
                c.set(s.width - 1 - j, s.height - 1 - k, 255);
            }
        }
        if (s.number == 11 || s.number == 12) {
            // The Yes and No buttons carry their words; their pressed images
            // are frames 0 and 1 of misc.ani at the same places.
            for (int b = 0; b < 2; ++b) {
                const int x = b == 0 ? 102 : 191, y = 97;
                c.fill_rect(x, y, 75, 28, pal::LIGHT);
                c.frame_rect(x, y, 75, 28, pal::BLACK);
                c.bevel_rect(x + 1, y + 1, 73, 26, 2, pal::WHITE, pal::DARK);
                draw_text_centred(c, picture_fonts().normal, x + 37, y + 7, b == 0 ? "YES" : "NO", pal::BLACK);
            }
        } else if ((s.number < 72 || s.number > 74) && s.number != 192) {
            // (A card's portrait and its first row take its top: the name
            // and the buttons tell which card it is. The stadium list draws
            // its title itself.)
            draw_text_centred(c, picture_fonts().normal, s.width / 2, 8, picture_title(s.number), pal::GOLD0 + 7,
                              pal::BLACK);
        }
        for (const OverlayScreen& screen : screens) {
            if (screen.number != s.number) continue;
            auto word = [&](int at) -> int {
                return at >= 0 && static_cast<std::size_t>(at) < screen.data.size()
                           ? screen.data[static_cast<std::size_t>(at)]
                           : -1;
            };
            for (int pass = 0; pass < 2; ++pass)
                for (const ScreenElement& e : screen.elements) {
                    if (e.type == 0) break;
                    if (e.type != ELEMENT_ROW && e.type != ELEMENT_FIELD) continue;
                    // Element positions are screen coordinates and the canvas starts at the
                    // pop-up's corner: a row at 120 in a pop-up placed at y 100 is drawn at 20.
                    // The test for negative values must follow the subtraction, to leave out
                    // elements above or left of the pop-up.
                    const int top = word(e.data_index + 1) - screen.y, left = word(e.data_index + 2) - screen.x;
                    const int width = word(e.data_index + 3), height = word(e.data_index + 4);
                    if (width <= 0 || height <= 0 || top < 0 || left < 0) continue;
                    if (pass == 0)
                        c.bevel_rect(left - 2, top - 2, width + 4, height + 4, 2, pal::GREY0 + 3, pal::GREY0 + 14);
                    else
                        c.fill_rect(left, top, width, height, pal::GREY0 + 9);
                }
            // Labels are drawn without any shift, so they must already be in the overlay's
            // coordinates, and after both passes, so that the row faces do not cover them.
            for (const PictureLabel& l : screen.labels) draw_label(c, l);
        }
        out.push_back(Overlay{s.number, std::move(c)});
    }
    return out;
}

// transparent is the index that is to be see-through in the file. For the canvases of
// make_overlays it has to be 255, the value their corners are set to.
std::vector<u8> cmp_of(const Canvas& c, u8 transparent) {
    return make_cmp_file(c.pixels, c.width, c.height, transparent);
}

}  // namespace vb
