#include "tools/lib/disc_pictures.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "platform/codec.h"
#include "tools/lib/league_totals.h"
#include "tools/lib/disc_palette.h"

namespace vb {
namespace {

// Titles of the pictures the screens show, by picture number.
struct Title {
    int number;
    std::string_view text;
};
inline constexpr Title kTitles[] = {
    {0, "VINTAGE BASEBALL"},      {1, "STANDINGS"},            {2, "LEAGUE SCHEDULE"},
    {3, "CHOOSE A TEAM"},         {4, "TEAM SCHEDULE"},        {5, "PRE-GAME OPTIONS"},
    {6, "LINE-UP CARDS"},         {7, "LINE-UP"},              {8, "STARTING LINE-UP"},
    {9, "DEFENSE"},               {10, "PLAY LEAGUE GAMES"},   {11, "YES OR NO"},
    {12, "YES OR NO"},            {13, "NEW SEASON"},          {14, "BOX SCORES"},
    {15, "CUT TO MINORS"},        {16, "BOX SCORE OPTIONS"},   {17, "SAVED BOX SCORES"},
    {18, "BOX SCORE"},            {19, "BULLPEN"},             {20, "LINE SCORE"},
    {21, "STADIUM ASSIGNMENT"},   {22, "MAIN MENU"},           {23, "LOAD SAVED GAME"},
    {24, "CHAMPIONS"},            {25, "FILE NAME"},           {26, "TEXT"},
    {27, "ALL-STAR GAME"},        {28, "CREDITS"},             {29, "CREDITS"},
    {30, "CREDITS"},              {31, "CREDITS"},             {32, "VINTAGE BASEBALL"},
    {33, "VINTAGE BASEBALL"},     {34, "LEAGUE PLAY"},         {35, "TEAM PLAY"},
    {36, "PLAY-OFFS"},            {37, "PLAY-OFFS"},           {38, "PLAY-OFFS"},
    {39, "STATISTICAL LEADERS"},  {40, "POSITION"},            {41, "CREATE UNIVERSE"},
    {42, "DIVISIONAL ALIGNMENT"}, {43, "PLAY-OFF SLOTS"},      {44, "UNIVERSES"},
    {45, "ADD OR REMOVE TEAMS"},  {46, "GENERAL MANAGERS"},    {47, "GENERAL MANAGER"},
    {48, "BATTER CALL-UP"},       {49, "PITCHER CALL-UP"},     {50, "SCOUTING"},
    {51, "YEAR IN REVIEW"},       {52, "GENERAL MANAGERS' REVIEW"}, {53, "BATTING ORDER"},
    {54, "DEFENSE"},              {55, "DEFENSE"},             {56, "TEAM ROSTER"},
    {57, "PLAYER ROSTER"},        {58, "PITCHING ROTATION"},   {59, "MANAGER PROFILE"},
    {60, "TRADES"},               {61, "CREATE TEAM: BATTERS"}, {62, "CREATE TEAM: PITCHERS"},
    {63, "TEAM NAME"},            {64, "EDIT TEAM NAMES"},     {65, "STADIUMS"},
    {66, "EDIT PLAYER STATISTICS"}, {67, "PICK A PLAYER"},     {68, "IMPORT"},
    {69, "TEAM COLORS"},          {70, "AWARDS"},              {71, "GAME CONFIGURATION"},
    {72, "BATTER"},               {73, "PITCHER"},             {74, "FIELDER"},
    {75, "HELP"},                 {76, "PRINT"},               {77, "EDIT UNIVERSE"},
    {78, "TEAM COLORS"},          {79, "STRATEGY CLIPS"},      {80, "VINTAGE BASEBALL"},
    {81, "VINTAGE BASEBALL"},     {98, "ADD A BATTER"},        {99, "ADD A PITCHER"},
    {105, "ALIGNMENT"},           {106, "STANDINGS"},          {107, "CHOOSE A TEAM"},
    {108, "TIME MACHINE"},        {109, "ABOUT THE TIME MACHINE"}, {110, "VINTAGE BASEBALL"},
    {191, "FROM THE AUTHOR"},     {192, "SELECT A STADIUM"},   {193, "PITCHING ROTATION"},
    {194, "PITCHING ROTATION"},   {195, "PITCHING ROTATION"},  {196, "STARTING PITCHERS"},
    {197, "STARTING PITCHERS"},   {198, "STARTING PITCHERS"},  {199, "PHOTOGRAPHS"},
};

std::string upper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

// The backdrop of a full-screen picture: a vertical theme gradient, dark
// under the menu bar. (Whole rows of one colour keep the picture small and
// quick to implode.)
void backdrop(Canvas& c) {
    for (int y = 0; y < c.height; ++y) c.fill_rect(0, y, c.width, 1, theme(10 + 30 * y / c.height));
    c.fill_rect(0, 0, c.width, MENU_BAR_ROWS, pal::BLACK);
}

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
    c.bevel_rect(x - 2, y - 2, w + 4, h + 4, 2, theme(2), theme(58));
}

void draw_label(Canvas& c, const PictureLabel& l) {
    const RasterFont& f = picture_fonts().normal;
    int x = l.x;
    if (l.align == 1) x -= f.text_width(l.text) / 2;
    if (l.align == 2) x -= f.text_width(l.text);
    draw_text(c, f, x, l.y, l.text, pal::WHITE, pal::BLACK);
}

}  // namespace

std::vector<std::string> ballpark_picture_codes() {
    std::vector<std::string> r;
    for (const auto& row : BALLPARK_PICTURE_ROWS) r.emplace_back(row.code);
    return r;
}

Canvas draw_screen_background(const ScreenPictureLayout& layout) {
    Canvas c(SCREEN_WIDTH, SCREEN_HEIGHT);
    backdrop(c);
    if (!layout.title.empty()) title_band(c, layout.title, MENU_BAR_ROWS + 6);
    const auto words = layout.data;
    auto word = [&](int at) -> int {
        return at >= 0 && static_cast<std::size_t>(at) < words.size() ? words[static_cast<std::size_t>(at)] : -1;
    };
    // Two passes: first every frame, then every face, so that rows which
    // touch make one panel.
    for (int pass = 0; pass < 2; ++pass) {
        for (const ScreenElement& e : layout.elements) {
            if (e.type == 0) break;
            const int w0 = word(e.data_index), top = word(e.data_index + 1), left = word(e.data_index + 2);
            const int width = word(e.data_index + 3), height = word(e.data_index + 4);
            if (top < 0 || left < 0 || width <= 0 || height <= 0) continue;
            if (e.type == ELEMENT_ROW || e.type == ELEMENT_FIELD) {
                // Rows and fields whose fill is the background show their text
                // on the picture: they get a panel of a middle tone, on which
                // both the kit's dark texts and its light shadowed ones read.
                if (pass == 0) {
                    c.bevel_rect(left - 2, top - 2, width + 4, height + 4, 2, theme(2), theme(60));
                    continue;
                }
                c.fill_rect(left, top, width, height, w0 == RESTORE_BACKGROUND ? theme(44) : theme(30));
                if (e.type == ELEMENT_ROW) {
                    const int cells = word(e.data_index + 6) + 1;
                    const int edges = word(e.data_index + 7);
                    for (int k = 0; k + 1 < cells && edges >= 0; ++k) {
                        const int edge = word(edges + k);
                        if (edge > left && edge < left + width) c.fill_rect(edge - 1, top, 1, height, theme(40));
                    }
                }
            } else if (e.type == ELEMENT_BUTTON && (w0 == BUTTON_BEVEL || w0 == BUTTON_FRAMED) && pass == 0) {
                // The kit paints these boxes itself; the picture frames them.
                c.frame_rect(left - 2, top - 2, width + 4, height + 4, pal::BLACK);
                c.bevel_rect(left - 1, top - 1, width + 2, height + 2, 1, theme(2), theme(60));
            } else if (e.type == ELEMENT_BUTTON && w0 != BUTTON_BAR && pass == 1) {
                // A button the kit does not paint: the picture is the button.
                c.fill_rect(left, top, width, height, theme(36));
                c.frame_rect(left, top, width, height, pal::BLACK);
                c.bevel_rect(left + 1, top + 1, width - 2, height - 2, 2, theme(60), theme(8));
            }
        }
    }
    if (layout.bottom_bar) c.fill_rect(0, BOTTOM_BAR_TOP, SCREEN_WIDTH, SCREEN_HEIGHT - BOTTOM_BAR_TOP, pal::BLACK);
    for (const PictureLabel& l : layout.labels) draw_label(c, l);
    return c;
}

std::vector<PictureTextBox> picture_text_boxes(const ScreenPictureLayout& layout) {
    std::vector<PictureTextBox> out;
    if (!layout.title.empty()) {
        const RasterFont& f = picture_fonts().title;
        const int w = f.text_width(layout.title);
        out.push_back({layout.title, SCREEN_WIDTH / 2 - w / 2, MENU_BAR_ROWS + 6 + 5, w, f.height});
    }
    const RasterFont& f = picture_fonts().normal;
    for (const PictureLabel& l : layout.labels) {
        const int w = f.text_width(l.text);
        const int x = l.align == 1 ? l.x - w / 2 : l.align == 2 ? l.x - w : l.x;
        out.push_back({l.text, x, l.y, w, f.height});
    }
    return out;
}

std::map<int, std::vector<PictureLabel>> parse_picture_labels(std::string_view text) {
    std::string body;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line[0] != '#') {
            body.append(line);
            body.push_back('\n');
        }
        at = end + 1;
    }
    std::map<int, std::vector<PictureLabel>> out;
    const auto rows = parse_csv(body);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto& f = rows[r];
        if (r == 0 && !f.empty() && f[0] == "picture") continue;
        auto num = [&](std::size_t i, int low, int high) {
            char* end = nullptr;
            const long v = i < f.size() ? std::strtol(f[i].c_str(), &end, 10) : -1;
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

std::string picture_title(int n) {
    for (const Title& t : kTitles)
        if (t.number == n) return std::string(t.text);
    if (n >= 111 && n <= 158) {
        const auto& row = BALLPARK_PICTURE_ROWS[static_cast<std::size_t>((n - 111) / 3)];
        return "STADIUM HISTORY " + upper(row.prefix) + " - PAGE " + std::to_string((n - 111) % 3 + 1);
    }
    if (n >= 159 && n <= 190) {
        const auto& row = BALLPARK_PICTURE_ROWS[static_cast<std::size_t>((n - 159) / 2)];
        return "CLOSE-UP " + upper(row.prefix) + " " + std::to_string((n - 159) % 2 + 1);
    }
    std::string name = picture_name(n, ballpark_picture_codes());
    if (const auto dot = name.find('.'); dot != std::string::npos) name.resize(dot);
    return upper(name);
}

Canvas plain_picture(int n, const BallparkFacts* park) {
    ScreenPictureLayout layout;
    layout.title = picture_title(n);
    const bool history = n >= 111 && n <= 158, closeup = n >= 159 && n <= 190;
    if (park && history) layout.title = upper(park->name) + " - PAGE " + std::to_string((n - 111) % 3 + 1);
    if (park && closeup) layout.title = upper(park->name) + " - CLOSE-UP " + std::to_string((n - 159) % 2 + 1);
    Canvas c = draw_screen_background(layout);
    // A large framed field below the title, so the plain picture shows where
    // a screen's rows will go, with the picture's file name in its corner.
    sunk_panel(c, 30, 90, SCREEN_WIDTH - 60, 340, theme(22));
    const std::string name = picture_name(n, ballpark_picture_codes());
    draw_text(c, picture_fonts().small, 36, 414, name, theme(50));
    if (park && history && (n - 111) % 3 == 0) {
        int y = 110;
        for (const std::string& line : park->lines) {
            draw_text(c, picture_fonts().normal, 60, y, line, pal::WHITE, pal::BLACK);
            y += 22;
        }
    }
    if (history) {
        // History pages: the two close-up spots and the page arrows.
        c.frame_rect(528, 209, 100, 30, pal::GOLD0 + 5);
        c.frame_rect(528, 420, 100, 30, pal::GOLD0 + 5);
        draw_text_centred(c, picture_fonts().normal, 578, 217, "CLOSE-UP", pal::WHITE, pal::BLACK);
        draw_text_centred(c, picture_fonts().normal, 578, 428, "CLOSE-UP", pal::WHITE, pal::BLACK);
        c.frame_rect(282, 369, 76, 26, pal::GOLD0 + 5);
        c.frame_rect(282, 399, 76, 26, pal::GOLD0 + 5);
        c.fill_triangle(330, 374, 330, 389, 310, 381, pal::WHITE);
        c.fill_triangle(310, 404, 310, 419, 330, 411, pal::WHITE);
    }
    return c;
}

std::vector<Overlay> make_overlays(std::span<const OverlayScreen> screens) {
    struct OverlaySize {
        int number, width, height;
    };
    // Sizes chosen so each fits where its pop-up draws it.
    static constexpr OverlaySize kSizes[] = {
        {3, 560, 360},  {11, 368, 150}, {12, 368, 150}, {40, 140, 330}, {44, 460, 270}, {47, 430, 150},
        {63, 460, 200}, {67, 460, 380}, {76, 340, 150}, {107, 560, 360}, {192, 460, 270},
    };
    std::vector<Overlay> out;
    for (const OverlaySize& s : kSizes) {
        Canvas c(s.width, s.height, pal::SLATE);
        c.frame_rect(0, 0, s.width, s.height, pal::BLACK);
        c.bevel_rect(1, 1, s.width - 2, s.height - 2, 3, pal::GREY0 + 12, pal::GREY0 + 3);
        // Rounded corners are left out through the transparent colour.
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 3 - k; ++j) {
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
        } else {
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
                    const int top = word(e.data_index + 1) - screen.y, left = word(e.data_index + 2) - screen.x;
                    const int width = word(e.data_index + 3), height = word(e.data_index + 4);
                    if (width <= 0 || height <= 0 || top < 0 || left < 0) continue;
                    if (pass == 0)
                        c.bevel_rect(left - 2, top - 2, width + 4, height + 4, 2, pal::GREY0 + 3, pal::GREY0 + 14);
                    else
                        c.fill_rect(left, top, width, height, pal::GREY0 + 9);
                }
        }
        out.push_back(Overlay{s.number, std::move(c)});
    }
    return out;
}

std::vector<u8> cmp_of(const Canvas& c, u8 transparent) {
    return make_cmp_file(c.pixels, c.width, c.height, transparent);
}

}  // namespace vb
