/*
 * Turns the ballpark table into checked rows, then each row into a binary stadium record and a
 * palette-indexed picture. Parsing checks every numeric range, so the later conversions narrow to
 * bytes without testing again. In build_disc, write_ballparks writes the record as raw bytes and
 * the full picture as raw pixels, and passes the halved picture through cmp_of. A park's position
 * in the table seeds its picture and selects its palette, so reordering rows changes both.
 */
#include "tools/lib/disc_ballparks.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "tools/lib/disc_palette.h"
#include "tools/lib/league_totals.h"

namespace vb {
namespace {

int number(const std::string& s, int low, int high, const std::string& what) {
    char* end = nullptr;
    const long v = std::strtol(s.c_str(), &end, 10);
    // An empty field needs its own test, because strtol then leaves end on the terminator just as
    // a complete number does. The range is checked while the value is still a long, so the cast to
    // int cannot lose anything.
    if (s.empty() || *end != '\0' || v < low || v > high)
        throw std::runtime_error("ballparks table: bad " + what + " '" + s + "'");
    return static_cast<int>(v);
}

}  // namespace

std::vector<BallparkRow> parse_ballparks_csv(std::string_view text) {
    const auto rows = parse_commented_csv(text);
    if (rows.empty() || rows[0].size() != 18 || rows[0][0] != "code")
        throw std::runtime_error("ballparks table: missing header row");
    std::vector<BallparkRow> out;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const auto& f = rows[r];
        if (f.size() != 18) throw std::runtime_error("ballparks table: row " + std::to_string(r) + " has wrong fields");
        BallparkRow b;
        b.code = f[0];
        if (b.code.empty() || b.code.size() > 8) throw std::runtime_error("ballparks table: bad code " + b.code);
        b.name = f[1];
        if (b.name.empty() || b.name.size() > 29) throw std::runtime_error("ballparks table: bad name " + b.name);
        b.dome = number(f[2], 0, 1, "dome") == 1;
        // Fences run from left field (0) through centre (2) to right field (4).
        for (int k = 0; k < 5; ++k) b.fences[static_cast<std::size_t>(k)] = number(f[3 + k], 200, 600, "fence");
        b.wind1 = number(f[8], -20, 20, "wind");
        b.wind2 = number(f[9], -20, 20, "wind");
        b.temp_jan = number(f[10], 0, 120, "temperature");
        b.temp_jul = number(f[11], 0, 120, "temperature");
        b.humidity_jan = number(f[12], 0, 100, "humidity");
        b.humidity_jul = number(f[13], 0, 100, "humidity");
        b.park1 = number(f[14], 0, 65535, "park value");
        b.park2 = number(f[15], 0, 255, "park value");
        b.capacity = number(f[16], 1, 200000, "capacity");
        b.attendance = number(f[17], 0, 100, "attendance");
        out.push_back(std::move(b));
    }
    return out;
}

int monthly_value(int january, int july, int month) {
    // January is the low point, July the high point of the year's swing.
    const double phase = std::cos(month * 3.14159265358979 / 6.0);
    // January 30 and July 80 give 30 for month 0, 55 for months 3 and 9, and 80 for month 6.
    return static_cast<int>(std::lround((january + july) / 2.0 + (january - july) / 2.0 * phase));
}

StadiumRecord make_stadium_record(const BallparkRow& row) {
    StadiumRecord s{};
    s.name.set(row.name);
    s.dome = row.dome ? 1 : 0;
    for (int k = 0; k < 5; ++k) s.fences[k] = static_cast<std::uint32_t>(row.fences[static_cast<std::size_t>(k)]);
    // Going through int8_t keeps the sign as two's complement: -5 is stored as 251.
    s.wind1 = static_cast<u8>(static_cast<std::int8_t>(row.wind1));
    s.wind2 = static_cast<u8>(static_cast<std::int8_t>(row.wind2));
    for (int m = 0; m < 12; ++m) {
        s.weather1[m] = static_cast<u8>(monthly_value(row.temp_jan, row.temp_jul, m));
        s.weather2[m] = static_cast<std::uint32_t>(monthly_value(row.humidity_jan, row.humidity_jul, m));
    }
    s.park_value1 = static_cast<std::uint32_t>(row.park1);
    s.park_value2 = static_cast<u8>(row.park2);
    s.ticket_amount1 = 600;
    s.ticket_amount2 = 600;
    s.reserved1038 = 50;
    s.attendance_rate = static_cast<u8>(row.attendance);
    s.capacity = row.capacity;
    return s;
}

Canvas draw_ballpark(const BallparkRow& row, int index) {
    // Each picture has its own generator, so the result doesn't depend on which thread draws it or
    // when.
    DiscRandom rnd(static_cast<std::uint32_t>(index) * 977u + 31u);
    Canvas c(SDM_WIDTH, SDM_HEIGHT);
    const int cx = SDM_WIDTH / 2;
    // The deeper the centre field fence, the higher and further the wall sits.
    const int wall_top = 430 + (row.fences[2] - 400) / 2;
    const int stand_top = 170 + rnd.below(60);
    const int stripe = 24 + rnd.below(24);
    for (int y = 0; y < SDM_HEIGHT; ++y) {
        for (int x = 0; x < SDM_WIDTH; ++x) {
            const double dx = (x - cx) / static_cast<double>(cx);
            // The wall curves: at x = 0, dx is -1 and the wall sits 70 rows lower than in the
            // middle.
            const int wall = wall_top + static_cast<int>(70 * dx * dx);
            u8 p;
            if (y < stand_top + static_cast<int>(40 * dx * dx)) {
                // Sky (or the roof of a dome): 160..191 top to bottom.
                p = static_cast<u8>(160 + 31 * y / std::max(1, stand_top + 40));
                if (row.dome) p = static_cast<u8>(((x / 90 + y / 30) % 2 == 0) ? 132 : 136 + y % 4);
            } else if (y < wall - 24) {
                // Stands: rows of seats, lighter towards the field, with fans.
                const int level = 8 + 20 * (y - stand_top) / std::max(1, wall - stand_top);
                p = static_cast<u8>(128 + level + ((y % 6 < 2) ? 3 : 0));
                if (((x * 7 + y * 13) ^ (x >> 3)) % 17 == 0) p = static_cast<u8>(128 + 30 - (x + y) % 5);
            } else if (y < wall) {
                p = static_cast<u8>(pal::GRASS0 + 1 + (y > wall - 4 ? 3 : 0));  // the outfield wall
            } else {
                // Grass in mowing stripes.
                const int band = ((x - cx) / stripe + (y - wall) / (stripe / 2)) & 1;
                p = static_cast<u8>(200 + 18 * (y - wall) / std::max(1, SDM_HEIGHT - wall) + band * 6);
            }
            c.pixels[static_cast<std::size_t>(y) * SDM_WIDTH + x] = p;
        }
    }
    // The infield: dirt around the diamond, grass inside it, the mound, the
    // bases and the foul lines.
    const int home_y = SDM_HEIGHT - 40, mid_y = home_y - 170;
    c.fill_ellipse(cx, mid_y - 10, 470, 210, 240);
    for (int y = mid_y - 160; y <= home_y; ++y)
        for (int x = cx - 330; x <= cx + 330; ++x)
            if (std::abs(x - cx) / 300.0 + std::abs(y - mid_y) / 135.0 <= 1.0) c.set(x, y, 212);
    c.fill_ellipse(cx, mid_y + 5, 36, 16, 246);
    c.fill_rect(cx - 8, mid_y + 3, 16, 4, pal::WHITE);
    const int bx[4] = {cx, cx + 318, cx, cx - 318}, by[4] = {home_y, mid_y, mid_y - 148, mid_y};
    c.fill_ellipse(cx, home_y, 60, 26, 244);
    for (int k = 0; k < 4; ++k) c.fill_rect(bx[k] - 10, by[k] - 5, 20, 10, pal::WHITE);
    for (int t = 0; t < 900; ++t) {
        const int y = home_y - t * (home_y - wall_top) / 900;
        // From t = 792 the right line starts at x = 2216, past the last column, so fill_rect has
        // to accept coordinates off the canvas.
        c.fill_rect(cx + t * 7 / 5, y, 3, 2, pal::WHITE);
        c.fill_rect(cx - t * 7 / 5, y, 3, 2, pal::WHITE);
    }
    // Distances painted on the wall.
    const RasterFont& f = picture_fonts().title;
    for (int k = 0; k < 5; ++k) {
        const int x = cx + (k - 2) * 430;
        const double dx = (x - cx) / static_cast<double>(cx);
        // Must match the curve in the pixel loop, or the numbers leave the wall; the outermost
        // ones sit 42 rows below the centre one.
        const int wall = wall_top + static_cast<int>(70 * dx * dx);
        draw_text_centred(c, f, x, wall - 24, std::to_string(row.fences[static_cast<std::size_t>(k)]), pal::WHITE);
    }
    return c;
}

Canvas half_size(const Canvas& c) {
    Canvas h(c.width / 2, c.height / 2);
    for (int y = 0; y < h.height; ++y)
        for (int x = 0; x < h.width; ++x) h.pixels[static_cast<std::size_t>(y) * h.width + x] = c.at(2 * x, 2 * y);
    return h;
}

}  // namespace vb
